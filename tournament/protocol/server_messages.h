#pragma once

// Messages the tournament server sends and the client reads. Field tables in server_messages.cpp.

#include <cstdint>
#include <optional>
#include <string>

#include "tournament/protocol/base_message.h"

namespace TivProtoBroker {

class MSG_ServerAcceptJoinSuperTournament : public Message<MSG_ServerAcceptJoinSuperTournament> {
public:
    static const MessageSchema kSchema;

    float ApproxLobbyTimeRemaining = 0.0f;
    FixedString512 VariablePrizeInfo;  // JSON; empty for tournaments without variable prizes
};

class MSG_ServerRejectJoinSuperTournament : public Message<MSG_ServerRejectJoinSuperTournament> {
public:
    static const MessageSchema kSchema;

    std::optional<std::string> ErrorCode;
    std::optional<std::string> RejectReason;
};

class MSG_ServerMissedCut : public Message<MSG_ServerMissedCut> {
public:
    static const MessageSchema kSchema;

    std::int32_t TotalScore = 0;
    std::int32_t ScoreCutoff = 0;
    std::int32_t Rank = 0;
    std::int32_t RankCutoff = 0;
};

class MSG_ServerTimeSync : public Message<MSG_ServerTimeSync> {
public:
    static const MessageSchema kSchema;

    double ServerClientTimeDiff = 0.0;
    std::int32_t TimeSyncCounter = 0;
};

class MSG_ServerShutdownError : public Message<MSG_ServerShutdownError> {
public:
    static const MessageSchema kSchema;

    std::optional<std::string> ErrorCode;
    std::optional<std::string> ErrorMessage;
};

// No message type carries it; it is kept so that its keys stay reserved.
class MSG_ServerSendEmoji : public Message<MSG_ServerSendEmoji> {
public:
    static const MessageSchema kSchema;

    std::int32_t OriginPlayerId = 0;
    std::int32_t EmojiIndex = 0;
};

}  // namespace TivProtoBroker
