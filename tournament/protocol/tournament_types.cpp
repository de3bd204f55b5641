/*
 * Turns the tournament enums into text. Each overload returns the enumerator's name, or the
 * decimal number when the value has none, so the result is never empty. The names are repeated by
 * hand, so a new enumerator needs its own case here.
 */
#include "tournament/protocol/tournament_types.h"

namespace TivProtoBroker {

std::string EnumName(ESuperTournamentType value) {
    switch (value) {
        case ESuperTournamentType::None:
            return "None";
        case ESuperTournamentType::FiftyFifty:
            return "FiftyFifty";
        case ESuperTournamentType::Progressive:
            return "Progressive";
        case ESuperTournamentType::VariablePrize:
            return "VariablePrize";
    }
    // Scoped enums do not convert to integers by themselves, hence the cast; a value of 9 comes
    // out as "9".
    return std::to_string(static_cast<unsigned>(value));
}

std::string EnumName(ESuperTournamentTimeSyncMode value) {
    switch (value) {
        case ESuperTournamentTimeSyncMode::None:
            return "None";
        case ESuperTournamentTimeSyncMode::Loose:
            return "Loose";
        case ESuperTournamentTimeSyncMode::Hard:
            return "Hard";
    }
    return std::to_string(static_cast<unsigned>(value));
}

std::string EnumName(EBotMode value) {
    switch (value) {
        case EBotMode::None:
            return "None";
        case EBotMode::Absolute:
            return "Absolute";
        case EBotMode::Relative:
            return "Relative";
    }
    return std::to_string(static_cast<int>(value));
}

}  // namespace TivProtoBroker
