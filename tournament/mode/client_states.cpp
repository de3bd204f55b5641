/*
 * Turns connection and client states into readable names through two overloads of one function.
 * Each indexes a table by the enum's numeric value, so a table must list its names in the order of
 * the values in the header, which run from 0 without gaps. A value outside its table comes back as
 * its number in text, so an unknown state still gives a usable string.
 */
#include "tournament/mode/client_states.h"

#include <array>

namespace TivSuperTournament {

std::string EnumName(EConnectionState state) {
    // The size is written by hand: a name too many fails to compile, but one too few leaves a null
    // pointer at the end, which must not be made into a std::string.
    static constexpr std::array<const char*, 8> kNames = {"Init",
                                                          "Connecting",
                                                          "WaitingForServerHandshake",
                                                          "Connected",
                                                          "Disconnected",
                                                          "ReconnectingA_VerifyTournamentStatus",
                                                          "ReconnectingB_ConnectToGameServer",
                                                          "Reconnecting_Failed"};
    // The unsigned cast lets one comparison cover both ends: -1 becomes a huge index, fails the
    // test and comes back as "-1", while 3 gives "Connected".
    const auto index = static_cast<std::size_t>(state);
    return index < kNames.size() ? kNames[index] : std::to_string(static_cast<int>(state));
}

std::string EnumName(EClientState state) {
    static constexpr std::array<const char*, 19> kNames = {"Init",
                                                           "FetchingUserData",
                                                           "DebugMenu",
                                                           "JoiningSuperTournament",
                                                           "JoiningSuperTournamentB",
                                                           "OpenLobby",
                                                           "PreGame",
                                                           "LoadingGame",
                                                           "FailedLoadGame",
                                                           "PlayingGame",
                                                           "ReturningFromGame",
                                                           "InterGame",
                                                           "MissedCut",
                                                           "FinalWinner",
                                                           "Aborted",
                                                           "PreExiting",
                                                           "Exiting",
                                                           "Rejected",
                                                           "ServerError"};
    // Here 18 gives "ServerError", the last name, and 19 comes back as "19".
    const auto index = static_cast<std::size_t>(state);
    return index < kNames.size() ? kNames[index] : std::to_string(static_cast<int>(state));
}

}  // namespace TivSuperTournament
