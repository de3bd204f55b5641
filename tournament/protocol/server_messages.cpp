#include "tournament/protocol/server_messages.h"

#include <array>

namespace TivProtoBroker {
namespace {

constexpr std::array kAccept = {
    MsgField<&MSG_ServerAcceptJoinSuperTournament::ApproxLobbyTimeRemaining>("ApproxLobbyTimeRemaining", 42494804),
    MsgField<&MSG_ServerAcceptJoinSuperTournament::VariablePrizeInfo>("VariablePrizeInfo", 1384242291),
};

constexpr std::array kReject = {
    MsgField<&MSG_ServerRejectJoinSuperTournament::ErrorCode>("ErrorCode", 1556562457),
    MsgField<&MSG_ServerRejectJoinSuperTournament::RejectReason>("RejectReason", 241024595),
};

constexpr std::array kMissedCut = {
    MsgField<&MSG_ServerMissedCut::TotalScore>("TotalScore", 997221122),
    MsgField<&MSG_ServerMissedCut::ScoreCutoff>("ScoreCutoff", 1251215735),
    MsgField<&MSG_ServerMissedCut::Rank>("Rank", 977823920),
    MsgField<&MSG_ServerMissedCut::RankCutoff>("RankCutoff", 1175528241),
};

constexpr std::array kTimeSync = {
    MsgField<&MSG_ServerTimeSync::ServerClientTimeDiff>("ServerClientTimeDiff", 20100),
    MsgField<&MSG_ServerTimeSync::TimeSyncCounter>("TimeSyncCounter", 20110),
};

constexpr std::array kShutdown = {
    MsgField<&MSG_ServerShutdownError::ErrorCode>("ErrorCode", 1122848918),
    MsgField<&MSG_ServerShutdownError::ErrorMessage>("ErrorMessage", 980237690),
};

constexpr std::array kSendEmoji = {
    MsgField<&MSG_ServerSendEmoji::OriginPlayerId>("OriginPlayerId", 21004),
    MsgField<&MSG_ServerSendEmoji::EmojiIndex>("EmojiIndex", 21005),
};

}  // namespace

const MessageSchema MSG_ServerAcceptJoinSuperTournament::kSchema = {
    "MSG_ServerAcceptJoinSuperTournament", EPBMessageType::ServerAcceptJoinSuperTournament, kAccept};
const MessageSchema MSG_ServerRejectJoinSuperTournament::kSchema = {
    "MSG_ServerRejectJoinSuperTournament", EPBMessageType::ServerRejectJoinSuperTournament, kReject};
const MessageSchema MSG_ServerMissedCut::kSchema = {"MSG_ServerMissedCut", EPBMessageType::ServerMissedCut, kMissedCut};
const MessageSchema MSG_ServerTimeSync::kSchema = {"MSG_ServerTimeSync", EPBMessageType::ServerTimeSync, kTimeSync};
const MessageSchema MSG_ServerShutdownError::kSchema = {"MSG_ServerShutdownError", EPBMessageType::ServerShutdownError,
                                                        kShutdown};
const MessageSchema MSG_ServerSendEmoji::kSchema = {"MSG_ServerSendEmoji", EPBMessageType::None, kSendEmoji};

}  // namespace TivProtoBroker
