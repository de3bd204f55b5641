#pragma once

#include <cstdint>
#include <string_view>

namespace TivProtoBroker {

// The message catalogue. The value is the first field of every packet.
enum class EPBMessageType : std::uint16_t {
    None = 0,
    Poke = 1,
    Ack = 2,
    ClientHandshake = 3,
    ServerHandshake = 4,
    ClientJoinSuperTournament = 5,
    ServerAcceptJoinSuperTournament = 6,
    ServerRejectJoinSuperTournament = 7,
    ClientJoinConfirm = 8,
    ServerDataPatch = 9,
    ClientPatchAck = 10,
    ClientScoreUpdate = 11,
    ClientCompletedSuperTournamentGame = 12,
    ClientSendEmoji = 13,
    ServerMissedCut = 14,
    ServerFinalWinner = 15,
    ClientTimeSync = 16,
    ServerTimeSync = 17,
    ClientMessageBatch = 18,
    ServerMessageBatchAck = 19,
    ServerMessageBatch = 20,
    ClientMessageBatchAck = 21,
    ClientQuitSuperTournament = 22,
    ServerShutdownError = 23,
    ClientSudoRequestKickPlayer = 24,
    ClientSudoRequestBotConfigUpdate = 25,
    ClientSudoRequestManualRoundStart = 26,
    ClientLocalPlayerAction = 27,
    ClientHardSyncStartReady = 28,
    LAST_BASIC_MESSAGE = 999,
    // Set aside for two sports games; nothing here writes or reads them.
    Golf_FIRST_MESSAGE = 1000,
    Golf_GameSequence,
    Golf_BeginShot,
    Golf_PlanningState,
    Golf_ExecuteIdleState,
    Golf_ExecuteState,
    Golf_PuttingIdleState,
    Golf_PuttingState,
    Golf_TakeShot,
    Golf_ShotComplete,
    Golf_LAST_MESSAGE,
    FG_FIRST_MESSAGE = 2000,
    FG_PreKick,
    FG_TakeKick,
    FG_ShotComplete,
    FG_LAST_MESSAGE,
};

// The enumerator's name, or the number for a value the catalogue does not list.
std::string EnumName(EPBMessageType type);

// Whether a client may put the type on the wire: the unused, marker and reserved values never are.
bool IsSendableByClient(EPBMessageType type);

}  // namespace TivProtoBroker
