#pragma once
// The records a round's game gets: copies of the host's, with the round's seed, and for a player who starts late a
// game time cut to what is left of the round.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/value.h"

namespace TivSuperTournament {

struct RoundRecords {
    tivra::Value joinRecord;
    tivra::Value startRecord;
};

// The game's time under `timeKey`, from the join record, else the start record; none when neither holds a number.
std::optional<double> ConfiguredTime(const std::string& timeKey, const tivra::Value& joinRecord,
                                     const tivra::Value& startRecord);

// When the game's time is longer than what is left of the round, the record that holds it gets the whole seconds
// left, never fewer than 10. False when neither record holds the time.
bool TryOverrideGameTime(float roundRemainTime, const std::string& timeKey, tivra::Value& joinRecord,
                         tivra::Value& startRecord);

// The host's records are copied and left as they are; the copy of the start record holds the round's seed as the
// decimal text of an unsigned number. `remaining`, when given, cuts the game's time.
RoundRecords MakeRoundRecords(const tivra::Value& hostJoin, const tivra::Value& hostStart, std::uint32_t roundSeed,
                              std::optional<float> remaining, const std::string& timeKey = "T");

}  // namespace TivSuperTournament
