/*
 * Ties each setting to its record key, default and choices, and guards the round and turn counts
 * twice. Applying the start record writes the default over a bad count and logs it. Rounds() and
 * Turns() check again on each read, so they hold their range even if no start record was applied.
 */
#include "games/cornhole/rules/config.h"

#include "engine/core/log.h"

namespace Tivra3PrimeCornhole {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;

void DataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    // The defaults and choices here restate kDefaultRounds, kMostRounds and their turn
    // counterparts as literals, so a change to one needs the other.
    fields.Add("RoundsPerGame", RoundsPerGame, StartRecordOverrideAttribute("ROUNDS", 2, "1,2,3,4,5,6"));
    fields.Add("TurnsPerRound", TurnsPerRound, StartRecordOverrideAttribute("TURNS", 6, "1,2,3,4,5,6"));
    fields.Add("FirstThrowOverride", FirstThrowOverride,
               StartRecordOverrideAttribute("FIRSTTHROWOVERRIDE", 0, "0,1,2"));
    fields.Add("FirstFieldSideOverride", FirstFieldSideOverride,
               StartRecordOverrideAttribute("FIRSTFIELDSIDEOVERRIDE", 0, "0,1,2"));
    fields.Add("PlayerBoardSideOverride", PlayerBoardSideOverride,
               StartRecordOverrideAttribute("PLAYERBOARDSIDEOVERRIDE", 0, "0,1,2"));
    fields.Add("DisableOpponent", DisableOpponent, StartRecordOverrideAttribute("DISABLEOPPONENT", 0, "0,1"));
    fields.Add("GameTime", GameTime, StartRecordOverrideAttribute("T", 900, "60,120,300,900"));
    // The only key with a join record attribute. Its choices repeat kBoardLooks after "random" and
    // must be kept in step with it.
    fields.Add(
        "Board", Board,
        JoinRecordOverrideAttribute("BOARD", "random", "random,hangover,highway,lavalamp,lighthouse,spike,woodcut"));
}

namespace {

// A count outside 1 to `most` takes its default, with a line in the log.
void KeepInRange(DataLockerInt& count, int most, int fallback, const char* key) {
    const int value = count.Get();
    if (value < 1 || value > most) {
        tivra::Log::Warning(std::string("Cornhole: ") + key + " " + std::to_string(value) + " is outside 1 to " +
                            std::to_string(most) + "; the game plays " + std::to_string(fallback));
        // ROUNDS of 0 or 9 becomes 2, while 6 is kept.
        count.Set(fallback);
    }
}

}  // namespace

void DataLockerConfig::OverrideStartRecordDefaults(const tivra::Value& startRecord) {
    // The base call goes first so that the checks below see the values the record brought in.
    DataLockerBase::OverrideStartRecordDefaults(startRecord);
    KeepInRange(RoundsPerGame, kMostRounds, kDefaultRounds, "ROUNDS");
    KeepInRange(TurnsPerRound, kMostTurns, kDefaultTurns, "TURNS");
}

int DataLockerConfig::Rounds() const {
    const int value = RoundsPerGame.Get();
    // Falls back without storing or logging anything.
    return value >= 1 && value <= kMostRounds ? value : kDefaultRounds;
}

int DataLockerConfig::Turns() const {
    const int value = TurnsPerRound.Get();
    return value >= 1 && value <= kMostTurns ? value : kDefaultTurns;
}

}  // namespace Tivra3PrimeCornhole
