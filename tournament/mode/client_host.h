#pragma once
// What the tournament client asks of the scene around it: the backend's answers, the windows it shows, the host's
// SDK and the round's game. The tournament scene implements it; tests give a small one of their own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/net/tls_link.h"
#include "sdk/api/record_fields.h"
#include "sdk/api/services.h"
#include "tournament/mode/client_states.h"
#include "tournament/protocol/tournament_types.h"

namespace TivSuperTournament {

using BackendError = std::function<void(const std::string& code, const std::string& message)>;

// The backend's game session: where the tournament server of an instance runs.
struct GameSession {
    std::string game_session_id;
    std::string ip;
    std::uint16_t port = 0;
    std::string dns_name;
    static const std::vector<Tivra3PrimeAPI::RecordField<GameSession>>& Fields();
    // "(id: {0}) {1}:{2} - {3}"
    std::string ToString() const;
};

// The state of the player's entry, asked before reconnecting.
struct EntryStatus {
    enum class EInstanceStatus { OPEN = 0, CLOSING = 1, CLOSED = 2, REFUND = 3, IN_PROGRESS = 4 };

    std::string id;
    std::string tournament_id;
    std::string score;
    std::string tournament_instance_status;
    static const std::vector<Tivra3PrimeAPI::RecordField<EntryStatus>>& Fields();

    // The status named without regard to case; a text that names none reads as OPEN.
    EInstanceStatus TournamentInstanceStatus() const;
    bool IsPlayable() const {
        return TournamentInstanceStatus() == EInstanceStatus::OPEN ||
               TournamentInstanceStatus() == EInstanceStatus::IN_PROGRESS;
    }
    bool HasScore() const { return !score.empty(); }
    // -1 and false without a score; 0 and false for a score that is no whole number.
    bool TryGetScore(std::int32_t& scoreInt) const;
    std::string ToString() const;
    static constexpr int TimeOut() { return 4; }
};

struct UserData {
    std::string username;
    std::string avatar_url;
    static const std::vector<Tivra3PrimeAPI::RecordField<UserData>>& Fields();
};

// The bots the test console asks the server for, carried by the join when the debug tools are on.
struct DebugBotSettings {
    TivProtoBroker::EBotMode botMode = TivProtoBroker::EBotMode::Absolute;
    std::int32_t botCount = 0;
    std::int32_t botJoinTime = 0;
    std::int32_t botEmojiCount = 0;
    std::int32_t botScoreMin = 0;
    std::int32_t botScoreMax = 0;
    std::int32_t botScoreUpdateCount = 0;
    std::int32_t botScoreTimeMin = 0;
    std::int32_t botScoreTimeMax = 0;
    std::int32_t botDisconnectFirstPercent = 0;
    std::int32_t botDisconnectLaterPercent = 0;
    float botRelativeCenter = 0.55f;
    bool ghostRecord = false;
    bool ghostPlay = false;
};

// What the test console chose before the link: the server, the tournament's size and lobby time (a size below 2 or
// a time of 0 or less leaves the records' own), and the bots.
struct TestConsoleChoices {
    int serverOverride = 0;
    std::string remoteAddress;
    std::uint16_t remotePort = 0;
    std::int32_t maxPlayers = -1;
    float openDuration = -1;
    std::optional<DebugBotSettings> bots;
};

// What the join record and the host's records say about this tournament.
struct ClientSettings {
    tivra::TlsSettings tls;  // the pinned authority and the server's name
    std::string userId;
    std::string tournamentInstanceId;
    std::string tournamentEntryInstanceId;
    std::string authToken;
    std::string gameName;  // "STGAMENAME"
    TivProtoBroker::ESuperTournamentTimeSyncMode timeSyncMode = TivProtoBroker::ESuperTournamentTimeSyncMode::Loose;
    std::int32_t maxSlots = 0;  // the tournament information's; above 1 it replaces playerMax
    std::int32_t playerMax = 8;
    std::int32_t playerMin = 2;
    float openDuration = 120;
    std::int32_t cutoffPercent = 50;
    float roundDuration = 90;
    bool oneRoundMode = false;
    std::int32_t disconnectTimeThreshold = 0;
    std::uint16_t applicationPlatform = 11;  // Android 11, iPhone 8, web player 17
    TivProtoBroker::ESuperTournamentType tournamentType = TivProtoBroker::ESuperTournamentType::None;  // "STTYPE"
    // The debug settings' server: 0 the backend's game session (always, in a build), 1 this device at port 63979,
    // 2 the address and port below.
    int serverOverride = 0;
    std::string overrideRemoteHostAddress;
    std::uint16_t overrideRemoteHostPort = 0;
    // The test console opens before the link: the client connects when its start button is pressed.
    bool waitForTestConsole = false;
    // The console's bots, for the join; unset, the join's bot fields keep their defaults.
    std::optional<DebugBotSettings> debugBots;
    // A test client of the debug tools that plays beside the player on this device: it never names itself the
    // process's client, nor the client of a round's game.
    bool simulated = false;
};

class ClientHost {
public:
    virtual ~ClientHost() = default;

    // The backend (each answers once, with the record or an error).
    virtual void FetchUserData(std::function<void(const UserData&)> onSuccess, BackendError onError) = 0;
    virtual void FetchGameSession(const std::string& tournamentInstanceId,
                                  std::function<void(const GameSession&)> onSuccess, BackendError onError) = 0;
    virtual void FetchEntryStatus(const std::string& entryId, std::function<void(const EntryStatus&)> onSuccess,
                                  BackendError onError) = 0;

    // The windows. A retry is offered only when given.
    virtual void ShowErrorWindow(const std::string& message, const std::string& code, const std::string& details,
                                 std::function<void()> onRetry, const std::string& title) = 0;
    virtual void HideErrorWindowCodes(const std::vector<std::string>& codes) = 0;
    // The way out of a tournament that can't go on; its button records `endReason`.
    virtual void ShowSafeExit(const std::string& title, const std::string& message, const std::string& button,
                              SuperTournamentEndReason endReason) = 0;
    virtual float RoundStartAnimationLength() { return 3.0f; }
    // How much longer than its length the round-start animation runs.
    virtual float RoundStartAnimationOverrun() { return 0; }
    // The server's estimate of the lobby's time left, as it accepts a join or a rejoin.
    virtual void SetApproxLobbyTime(float seconds) {}
    // A short message over the screen.
    virtual void ShowGlobalMessage(const std::string& text, float seconds) {}
    // The result banners close at once, unless a missed-cut one is open.
    virtual void CloseCalloutsUnlessLost() {}
    // The screens' wrap-up of a round's results, as the next round comes: whether it runs, and its start (its big
    // moves after `delay` seconds, the tokens' own animations held for `animBlockTime`).
    virtual bool IsWrappingUp() const { return false; }
    virtual void StartWrapItUp(float delay, float animBlockTime) {}
    // The round's game's own time, as the host's records set it (its time key), or none.
    virtual std::optional<float> ConfiguredGameTime(const std::string& gameName) { return std::nullopt; }

    // The host's SDK: its start record (the callback gets its seed), the final score and the hand-back.
    virtual void RequestStartRecord(std::function<void(std::uint32_t seed)> onReady) = 0;
    virtual void SubmitFinalScore(std::int32_t rankScore, bool aborted) = 0;
    virtual void ReturnToHost(bool isError, const std::string& errorMessage) = 0;

    // The round's game: loaded with the round's seed and, for a late start, the time left to play (0: the
    // game's own time). Whether the build has it: a missing one leaves the tournament.
    virtual bool HasGame(const std::string& gameName) { return true; }
    // The client hears back through OnRoundGameLoaded, or OnPrimeError when the load fails.
    virtual void LoadRoundGame(const std::string& gameName, std::uint32_t seed, float remainingTime) = 0;
    virtual bool RoundGameLoaded() const = 0;
    // Loads the round's game again with the records it had.
    virtual void RetryRoundGameLoad() {}
    // Ends the round's game: with its working score when the round's soft close passed (`soft`), else as it
    // stands because the server moved on. The game then returns as it would by itself.
    virtual void CutRoundGame(bool soft, std::int32_t workingScore) = 0;
    // Leaving the tournament: unloads a round's game that is still loaded, without its return, and puts the host's
    // SDK back.
    virtual void EnsureExitGame() = 0;
    // The player's tournament is over: the gameplay video stops (a few seconds later, so that the end is in it),
    // and the screen may sleep again as the device's own setting says.
    virtual void StopReplayRecording() {}
    virtual void RestoreScreenSleep() {}
    // The tournament scene's own quality settings, again after a round's game set its own.
    virtual void ApplyQualitySettings() {}
    // The host SDK's protected value store, where the client keeps the round's scores; a host without one keeps
    // them in a plain store of its own.
    virtual Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& GetSafeDataLocker() { return ownValues; }
    // The host's analytics queue (the tournament's two reports go there when the player leaves).
    virtual void QueueAnalyticsEvent(const std::string& name, const tivra::Value& event) {}
    // The frame-rate profiler: its report queued under `key`, and a new measure begun; the start of a game's load.
    virtual void RecordPerformanceProfiler(const std::string& key) {}
    virtual void StartPerformanceProfiler() {}
    virtual void RecordStartGameLoad() {}

private:
    Tivra3PrimeAPI::Tivra3PrimeValueStore ownValues;
};

}  // namespace TivSuperTournament
