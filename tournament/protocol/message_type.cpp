/*
 * Two independent lookups over the message types: EnumName turns a value into text, and
 * IsSendableByClient answers whether a client may send it. Both are plain switches without shared
 * state, and both answer for a number outside the catalogue: EnumName returns its digits,
 * IsSendableByClient returns false. A new enumerator has to be added to each switch by hand where
 * it applies.
 */
#include "tournament/protocol/message_type.h"

#include <string>

namespace TivProtoBroker {

std::string EnumName(EPBMessageType type) {
    switch (type) {
// The # operator makes the case label and the returned text from one token, so the two cannot
// drift apart: TIV_CASE(Poke) returns "Poke".
#define TIV_CASE(name)         \
    case EPBMessageType::name: \
        return #name;
        TIV_CASE(None)
        TIV_CASE(Poke)
        TIV_CASE(Ack)
        TIV_CASE(ClientHandshake)
        TIV_CASE(ServerHandshake)
        TIV_CASE(ClientJoinSuperTournament)
        TIV_CASE(ServerAcceptJoinSuperTournament)
        TIV_CASE(ServerRejectJoinSuperTournament)
        TIV_CASE(ClientJoinConfirm)
        TIV_CASE(ServerDataPatch)
        TIV_CASE(ClientPatchAck)
        TIV_CASE(ClientScoreUpdate)
        TIV_CASE(ClientCompletedSuperTournamentGame)
        TIV_CASE(ClientSendEmoji)
        TIV_CASE(ServerMissedCut)
        TIV_CASE(ServerFinalWinner)
        TIV_CASE(ClientTimeSync)
        TIV_CASE(ServerTimeSync)
        TIV_CASE(ClientMessageBatch)
        TIV_CASE(ServerMessageBatchAck)
        TIV_CASE(ServerMessageBatch)
        TIV_CASE(ClientMessageBatchAck)
        TIV_CASE(ClientQuitSuperTournament)
        TIV_CASE(ServerShutdownError)
        TIV_CASE(ClientSudoRequestKickPlayer)
        TIV_CASE(ClientSudoRequestBotConfigUpdate)
        TIV_CASE(ClientSudoRequestManualRoundStart)
        TIV_CASE(ClientLocalPlayerAction)
        TIV_CASE(ClientHardSyncStartReady)
        TIV_CASE(LAST_BASIC_MESSAGE)
        TIV_CASE(Golf_FIRST_MESSAGE)
        TIV_CASE(Golf_GameSequence)
        TIV_CASE(Golf_BeginShot)
        TIV_CASE(Golf_PlanningState)
        TIV_CASE(Golf_ExecuteIdleState)
        TIV_CASE(Golf_ExecuteState)
        TIV_CASE(Golf_PuttingIdleState)
        TIV_CASE(Golf_PuttingState)
        TIV_CASE(Golf_TakeShot)
        TIV_CASE(Golf_ShotComplete)
        TIV_CASE(Golf_LAST_MESSAGE)
        TIV_CASE(FG_FIRST_MESSAGE)
        TIV_CASE(FG_PreKick)
        TIV_CASE(FG_TakeKick)
        TIV_CASE(FG_ShotComplete)
        TIV_CASE(FG_LAST_MESSAGE)
#undef TIV_CASE
    }
    // An enum with a fixed 16-bit type can hold any 16-bit number, listed or not, so 29 lands here
    // and gives "29". The cast is needed because a scoped enum does not convert to a number by
    // itself.
    return std::to_string(static_cast<unsigned>(type));
}

bool IsSendableByClient(EPBMessageType type) {
    switch (type) {
        case EPBMessageType::Poke:
        case EPBMessageType::ClientHandshake:
        case EPBMessageType::ClientJoinSuperTournament:
        case EPBMessageType::ClientJoinConfirm:
        case EPBMessageType::ClientPatchAck:
        case EPBMessageType::ClientScoreUpdate:
        case EPBMessageType::ClientCompletedSuperTournamentGame:
        case EPBMessageType::ClientSendEmoji:
        case EPBMessageType::ClientTimeSync:
        case EPBMessageType::ClientMessageBatch:
        case EPBMessageType::ClientQuitSuperTournament:
        case EPBMessageType::ClientSudoRequestKickPlayer:
        case EPBMessageType::ClientSudoRequestBotConfigUpdate:
        case EPBMessageType::ClientSudoRequestManualRoundStart:
        case EPBMessageType::ClientLocalPlayerAction:
        case EPBMessageType::ClientHardSyncStartReady:
            return true;
        // The name prefix does not decide: Poke passes, while Ack and ClientMessageBatchAck end
        // here with the Server types, the markers and unlisted numbers.
        default:
            return false;
    }
}

}  // namespace TivProtoBroker
