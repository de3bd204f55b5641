/*
 * Turns the host's two records into a round's own pair, and reads or shortens the game time they
 * carry. MakeRoundRecords copies first, then writes the seed, then lets TryOverrideGameTime edit
 * the copies in place. Both time functions look in the join record before the start record and
 * read the value through NumberOf, so a time counts whether it is stored as a number or as text.
 */
#include "tournament/mode/round_records.h"

#include <charconv>
#include <cmath>
#include <exception>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace TivSuperTournament {

namespace {

// A null pointer gives none, so callers can pass the result of Find directly. Text " 1.5 " is
// trimmed and read as 1.5; "90s" gives none because reading stops before the end.
std::optional<double> NumberOf(const tivra::Value* value) {
    if (!value) {
        return std::nullopt;
    }
    if (value->IsNumber()) {
        return value->AsDouble();
    }
    if (value->IsString()) {
        // Read the same whatever the device's language: a point before the decimals, and the whole text a number.
        double number = 0;
        const std::string text = tivra::Trim(value->AsString());
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // from_chars also accepts "inf" and "nan", which isfinite refuses here.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(number)) {
            return number;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> ConfiguredTime(const std::string& timeKey, const tivra::Value& joinRecord,
                                     const tivra::Value& startRecord) {
    // A join record that has the key decides alone: if its value is no number the answer is none,
    // and the start record is not asked.
    if (joinRecord.IsObject() && joinRecord.Has(timeKey)) {
        return NumberOf(joinRecord.Find(timeKey));
    }
    if (startRecord.IsObject()) {
        return NumberOf(startRecord.Find(timeKey));
    }
    return std::nullopt;
}

bool TryOverrideGameTime(float roundRemainTime, const std::string& timeKey, tivra::Value& joinRecord,
                         tivra::Value& startRecord) {
    try {
        tivra::Value* record = joinRecord.IsObject() && joinRecord.Has(timeKey)     ? &joinRecord
                               : startRecord.IsObject() && startRecord.Has(timeKey) ? &startRecord
                                                                                    : nullptr;
        if (!record) {
            return false;
        }
        const std::optional<double> configured = NumberOf(record->Find(timeKey));
        if (configured && *configured > roundRemainTime) {
            // With 90 configured and 42.7 seconds left the record gets "42"; with 3.2 left it gets
            // "10". The time is written as text even if it was a number before.
            const double seconds = std::floor(std::max(double(roundRemainTime), 10.0));
            (*record)[timeKey] = tivra::Value(tivra::Format("{0}", static_cast<long long>(seconds)));
        }
        // True means that the key was found, even when its value was short enough to stay or could
        // not be read.
        return true;
    } catch (const std::exception& e) {
        tivra::Log::Error(tivra::Format("Failed to set game time for round.\n{0}", e.what()));
        return false;
    }
}

RoundRecords MakeRoundRecords(const tivra::Value& hostJoin, const tivra::Value& hostStart, std::uint32_t roundSeed,
                              std::optional<float> remaining, const std::string& timeKey) {
    RoundRecords records{hostJoin.IsObject() ? hostJoin : tivra::Value::MakeObject(),
                         hostStart.IsObject() ? hostStart : tivra::Value::MakeObject()};
    records.startRecord["Seed"] = tivra::Value(std::to_string(roundSeed));
    if (remaining) {
        TryOverrideGameTime(*remaining, timeKey, records.joinRecord, records.startRecord);
    }
    return records;
}

}  // namespace TivSuperTournament
