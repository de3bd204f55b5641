#pragma once
// The tournament's three calls to the backend: who the player is, where the tournament server of an instance
// runs, and what state the player's entry is in. Each is a routine for a component to run; each outcome is one
// call of onSuccess or onError, and an answer without a record is an error, for the callers need one.

#include <functional>
#include <string>

#include "engine/scene/routine.h"
#include "tournament/mode/client_host.h"

namespace TivSuperTournament {

// The text of an empty answer's error.
inline constexpr const char* kEmptyAnswerCode = "EMPTY_RESPONSE";

struct APIGameSessionRequest {
    struct APISessionRequest {
        std::string tournament_instance_id;
        // The request's JSON, as it is posted.
        std::string ToString() const;
    };
    using APISessionResponse = GameSession;
    static constexpr const char* Path = "/api/public/tournaments/multiplayer/session";
    static constexpr int TimeOut = 30;
    static tivra::Routine FetchGameSession(std::string tournamentInstanceId,
                                           std::function<void(const GameSession&)> onSuccess, BackendError onError);
    // Transport failures get the game-session codes: NGS003 timed out, NGS002 no connection, NGS001 other.
    static void ErrorWrapper(const std::string& errorCode, const std::string& errorMessage,
                             const BackendError& finalCallback);
};

struct APITournamentEntryInstanceStatus {
    using APITournamentInstanceEntryDetails = EntryStatus;
    static constexpr const char* Path = "/api/public/entries/";
    static tivra::Routine FetchTournamentStatus(std::string tournamentEntryInstanceId,
                                                std::function<void(const EntryStatus&)> onSuccess,
                                                BackendError onError);
};

struct APIUserData {
    using UserDataResponse = UserData;
    static constexpr const char* Path = "/api/public/me";
    static tivra::Routine FetchUserData(std::function<void(const UserData&)> onSuccess, BackendError onError);
};

}  // namespace TivSuperTournament
