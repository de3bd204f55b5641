/*
 * Enums describing a tournament's type, time synchronization and bot mode, with fixed underlying
 * widths and explicit values, plus their conversions to text.
 */
#pragma once

#include <cstdint>
#include <string>

namespace TivProtoBroker {

enum class ESuperTournamentType : std::uint16_t { None = 0, FiftyFifty = 1, Progressive = 2, VariablePrize = 3 };
enum class ESuperTournamentTimeSyncMode : std::uint16_t { None = 0, Loose = 1, Hard = 2 };
enum class EBotMode : std::int32_t { None = 0, Absolute = 1, Relative = 2 };

std::string EnumName(ESuperTournamentType value);
std::string EnumName(ESuperTournamentTimeSyncMode value);
std::string EnumName(EBotMode value);

}  // namespace TivProtoBroker
