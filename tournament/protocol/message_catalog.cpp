/*
 * Maps a message type, usually taken from a packet header, to a new message object of the matching
 * class. The caller gets it through the base type and then fills it, as the fuzzer does with
 * ReadInto.
 */
#include "tournament/protocol/message_catalog.h"

#include "tournament/protocol/client_messages.h"
#include "tournament/protocol/server_messages.h"

namespace TivProtoBroker {

std::unique_ptr<BaseMessage> CreateMessage(EPBMessageType type) {
    // Each message that is to be created by type needs its own case here. Since a default exists,
    // compilers usually do not warn about an enumerator left out, and its packets would be treated
    // as unknown.
    switch (type) {
        case EPBMessageType::ClientHandshake:
            // The pointer converts to the base type and passes ownership to the caller.
            return std::make_unique<MSG_ClientHandshake>();
        case EPBMessageType::ClientJoinSuperTournament:
            return std::make_unique<MSG_ClientJoinSuperTournament>();
        case EPBMessageType::ServerAcceptJoinSuperTournament:
            return std::make_unique<MSG_ServerAcceptJoinSuperTournament>();
        case EPBMessageType::ServerRejectJoinSuperTournament:
            return std::make_unique<MSG_ServerRejectJoinSuperTournament>();
        case EPBMessageType::ClientJoinConfirm:
            return std::make_unique<MSG_ClientJoinConfirm>();
        case EPBMessageType::ClientPatchAck:
            return std::make_unique<MSG_ClientPatchAck>();
        case EPBMessageType::ClientScoreUpdate:
            return std::make_unique<MSG_ClientScoreUpdate>();
        case EPBMessageType::ClientCompletedSuperTournamentGame:
            return std::make_unique<MSG_ClientCompletedSuperTournamentGame>();
        case EPBMessageType::ClientSendEmoji:
            return std::make_unique<MSG_ClientSendEmoji>();
        case EPBMessageType::ServerMissedCut:
            return std::make_unique<MSG_ServerMissedCut>();
        case EPBMessageType::ClientTimeSync:
            return std::make_unique<MSG_ClientTimeSync>();
        case EPBMessageType::ServerTimeSync:
            return std::make_unique<MSG_ServerTimeSync>();
        case EPBMessageType::ClientQuitSuperTournament:
            return std::make_unique<MSG_ClientQuitSuperTournament>();
        case EPBMessageType::ServerShutdownError:
            return std::make_unique<MSG_ServerShutdownError>();
        case EPBMessageType::ClientSudoRequestKickPlayer:
            return std::make_unique<MSG_ClientSudoRequestKickPlayer>();
        case EPBMessageType::ClientSudoRequestBotConfigUpdate:
            return std::make_unique<MSG_ClientSudoRequestBotConfigUpdate>();
        // Here the enumerator and the class differ in name: the class has no "Request".
        case EPBMessageType::ClientSudoRequestManualRoundStart:
            return std::make_unique<MSG_ClientSudoManualRoundStart>();
        case EPBMessageType::ClientLocalPlayerAction:
            return std::make_unique<MSG_ClientLocalPlayerAction>();
        case EPBMessageType::ClientHardSyncStartReady:
            return std::make_unique<MSG_ClientHardSyncStartReady>();
        // ReadMessageHeader casts any 16-bit number to the enum, so values without an enumerator
        // arrive here too, as does None from a packet shorter than six bytes. ServerDataPatch also
        // ends here, because its body is a patch for RecvPatch and not a message. Callers must
        // test for null before using the result.
        default:
            return nullptr;
    }
}

}  // namespace TivProtoBroker
