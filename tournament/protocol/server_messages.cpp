/*
 * Binds the fields of six server messages to names and numeric keys, and gives each message class
 * the kSchema it declares. Each row takes the member as a template argument, so the tables are
 * built at compile time without a message object. A schema then joins three things: the message's
 * name, its EPBMessageType and its table.
 */
#include "tournament/protocol/server_messages.h"

#include <array>

namespace TivProtoBroker {
namespace {

using namespace MsgFields;

// The element type of std::array is deduced from the rows, so the helpers must all yield one type,
// although here one row binds a float and the other a fixed string.
constexpr std::array kAccept = {
    RepFloat<&MSG_ServerAcceptJoinSuperTournament::ApproxLobbyTimeRemaining>("ApproxLobbyTimeRemaining", 42494804),
    RepString512<&MSG_ServerAcceptJoinSuperTournament::VariablePrizeInfo>("VariablePrizeInfo", 1384242291),
};

// Both members are std::optional<std::string>, so an absent text can be told from an empty one.
constexpr std::array kReject = {
    RepString<&MSG_ServerRejectJoinSuperTournament::ErrorCode>("ErrorCode", 1556562457),
    RepString<&MSG_ServerRejectJoinSuperTournament::RejectReason>("RejectReason", 241024595),
};

constexpr std::array kMissedCut = {
    RepVarInt<&MSG_ServerMissedCut::TotalScore>("TotalScore", 997221122),
    RepVarInt<&MSG_ServerMissedCut::ScoreCutoff>("ScoreCutoff", 1251215735),
    RepVarInt<&MSG_ServerMissedCut::Rank>("Rank", 977823920),
    RepVarInt<&MSG_ServerMissedCut::RankCutoff>("RankCutoff", 1175528241),
};

constexpr std::array kTimeSync = {
    RepDouble<&MSG_ServerTimeSync::ServerClientTimeDiff>("ServerClientTimeDiff", 20100),
    RepVarInt<&MSG_ServerTimeSync::TimeSyncCounter>("TimeSyncCounter", 20110),
};

constexpr std::array kShutdown = {
    RepString<&MSG_ServerShutdownError::ErrorCode>("ErrorCode", 1122848918),
    RepString<&MSG_ServerShutdownError::ErrorMessage>("ErrorMessage", 980237690),
};

constexpr std::array kSendEmoji = {
    RepVarInt<&MSG_ServerSendEmoji::OriginPlayerId>("OriginPlayerId", 21004),
    RepVarInt<&MSG_ServerSendEmoji::EmojiIndex>("EmojiIndex", 21005),
};

}  // namespace

// The schemas are defined outside the unnamed namespace because a static member's definition must
// stand in a namespace that encloses its class.
const MessageSchema MSG_ServerAcceptJoinSuperTournament::kSchema = {
    "MSG_ServerAcceptJoinSuperTournament", EPBMessageType::ServerAcceptJoinSuperTournament, kAccept};
const MessageSchema MSG_ServerRejectJoinSuperTournament::kSchema = {
    "MSG_ServerRejectJoinSuperTournament", EPBMessageType::ServerRejectJoinSuperTournament, kReject};
const MessageSchema MSG_ServerMissedCut::kSchema = {"MSG_ServerMissedCut", EPBMessageType::ServerMissedCut, kMissedCut};
const MessageSchema MSG_ServerTimeSync::kSchema = {"MSG_ServerTimeSync", EPBMessageType::ServerTimeSync, kTimeSync};
const MessageSchema MSG_ServerShutdownError::kSchema = {"MSG_ServerShutdownError", EPBMessageType::ServerShutdownError,
                                                        kShutdown};
// None stands here in place of a type of its own, unlike in the five schemas above.
const MessageSchema MSG_ServerSendEmoji::kSchema = {"MSG_ServerSendEmoji", EPBMessageType::None, kSendEmoji};

}  // namespace TivProtoBroker
