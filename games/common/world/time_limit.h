#pragma once
// The time limit a start record gives a game. The clock, its warnings and the score's whole seconds hold a day with
// room to spare; a longer limit is a bad record value that ends the launch with the configuration's error rather than
// overflowing the clock's whole seconds. A limit that is not a positive number of seconds at all (zero, negative, or
// not a number) would end the entry the moment it began, or never: every game plays its default time instead, as it
// does for a record without the key, and says so in the log.

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/value.h"

namespace Tivra3PrimeCommon {

inline constexpr double kLongestTimeLimitSeconds = 24.0 * 60 * 60;

// An empty text for a usable limit, else what is wrong with it, naming the record key.
inline std::string TimeLimitError(std::string_view key, double seconds) {
    if (!(seconds > 0) || seconds > kLongestTimeLimitSeconds) {
        return tivra::Format("{0} {1} is not a time limit of a day or less", std::string(key),
                             tivra::ShortestDouble(seconds));
    }
    return "";
}

// The seconds of a record value: a JSON number or a numeric text (blanks around it allowed); NaN for anything else.
inline double TimeLimitSeconds(const tivra::Value& value) {
    double seconds = 0;
    if (value.IsNumber()) {
        return value.AsDouble();
    }
    if (value.IsString() && tivra::ParseDouble(tivra::Trim(value.AsString()), seconds)) {
        return seconds;
    }
    return std::nan("");
}

// The start record as a game applies it: without the key when its value is not a positive number of seconds, so
// that the game's default holds.
inline tivra::Value WithUsableTimeLimit(const tivra::Value& startRecord, const std::string& key = "T") {
    const tivra::Value* value = startRecord.IsObject() ? startRecord.Find(key) : nullptr;
    if (!value || TimeLimitSeconds(*value) > 0) {
        return startRecord;
    }
    tivra::Log::Warning("the start record's " + key + " of " + tivra::ToJson(*value) +
                        " is not a positive number of seconds; the game plays its default time");
    tivra::Value usable = startRecord;
    usable.AsObject().erase(key);
    return usable;
}

}  // namespace Tivra3PrimeCommon
