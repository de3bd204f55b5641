#pragma once

#include <cstdint>
#include <string>

namespace TivSuperTournament {

// The link to the tournament server.
enum class EConnectionState : std::int32_t {
    Init = 0,
    Connecting = 1,
    WaitingForServerHandshake = 2,
    Connected = 3,
    Disconnected = 4,
    ReconnectingA_VerifyTournamentStatus = 5,
    ReconnectingB_ConnectToGameServer = 6,
    Reconnecting_Failed = 7,
};

// Where the player stands in the tournament.
enum class EClientState : std::int32_t {
    Init = 0,
    FetchingUserData = 1,
    DebugMenu = 2,
    JoiningSuperTournament = 3,
    JoiningSuperTournamentB = 4,
    OpenLobby = 5,
    PreGame = 6,
    LoadingGame = 7,
    FailedLoadGame = 8,
    PlayingGame = 9,
    ReturningFromGame = 10,
    InterGame = 11,
    MissedCut = 12,
    FinalWinner = 13,
    Aborted = 14,
    PreExiting = 15,
    Exiting = 16,
    Rejected = 17,
    ServerError = 18,
};

enum class ESendCompletedGameMessageReason : std::int32_t { ReturnToContainer = 0, ClientBot = 1, Early = 2 };

// How the tournament ended for the player, as the analytics report it.
enum class SuperTournamentEndReason : std::int32_t {
    Success = 0,
    QuitInLobby = 1,
    QuitBeforeCut = 2,
    QuitBeforeRoundEnds = 3,
    NotEnoughPlayers = 4,
    TimeOut = 5,
    Error = 6,
};

std::string EnumName(EConnectionState state);
std::string EnumName(EClientState state);

}  // namespace TivSuperTournament
