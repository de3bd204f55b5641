#pragma once
// The tournament's own configuration, read from the "ST" keys of the join record, and what the client takes of it.

#include <string>

#include "framework/core/data_locker_base.h"
#include "tournament/mode/client_host.h"
#include "tournament/protocol/tournament_types.h"

namespace TivSuperTournament {

using TivProto::DataLockerBool;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;
using TivProto::DataLockerString;

class DataLockerConfig : public TivProto::DataLockerBase {
public:
    explicit DataLockerConfig(const tivra::Value& joinRecord);

    // "FIFTY_FIFTY" and "VARIABLE_PRIZE" name their kinds, anything else none.
    TivProtoBroker::ESuperTournamentType SuperTournamentType() const;
    // "HARD", exactly, is hard; anything else loose.
    TivProtoBroker::ESuperTournamentTimeSyncMode SuperTournamentTimeSyncMode() const;
    // "ON" or "FORCEON".
    bool AreEmojisAllowed() const;
    TivProtoBroker::EBotMode BotModeValue() const;

    // The client's settings: these keys, the host's ids and token, and the tournament's slots (above 1 they are the
    // player maximum).
    ClientSettings ToClientSettings(ClientSettings base, std::int32_t maxSlots) const;

    DataLockerString SuperTournamentTypeStr{""};
    DataLockerString SuperTournamentTimeSyncModeStr{""};
    DataLockerString GameName{""};
    DataLockerInt PlayerMax{0};
    DataLockerInt PlayerMin{0};
    DataLockerDouble MatchmakingTime{0};
    DataLockerInt CutoffPercent{0};
    DataLockerInt RoundDuration{0};
    DataLockerString Tutorial{""};
    DataLockerString EmojisEnabled{""};
    DataLockerBool InTheMoneyCalloutEnabled{false};
    DataLockerBool OneRoundMode{false};
    DataLockerString ProgressiveLobbySchedule{""};
    DataLockerInt DisconnectTimeThreshold{0};
    DataLockerString BotMode{""};
    DataLockerInt ServerBots{0};
    DataLockerInt ClientBots{0};
    DataLockerInt BotJoinTime{0};
    DataLockerInt BotScoreUpdateCount{0};
    DataLockerInt BotScoreMin{0};
    DataLockerInt BotScoreMax{0};
    DataLockerInt BotScoreTimeMin{0};
    DataLockerInt BotScoreTimeMax{0};
    DataLockerBool DisableDebugMenu{false};
    DataLockerDouble BotRelativeCenter{0};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

}  // namespace TivSuperTournament
