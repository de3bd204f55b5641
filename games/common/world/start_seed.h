#pragma once
// The seed a start record gives a game: every draw of the entry comes from it. The host may send it as a JSON number
// or as a numeric text, as the SDK reads it; every game reads it here, the same way. A missing, zero, negative,
// fractional or too large one is a bad record value and ends the launch (the host hears "iSeed cannot be zero").

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/value.h"

namespace Tivra3PrimeCommon {

// The seed from 1 to 2^32 - 1, or nothing for a value that is not one: a whole JSON number, or a text of one
// (blanks around it allowed).
inline std::optional<uint32_t> SeedValue(const tivra::Value& value) {
    double number = 0;
    if (value.IsNumber()) {
        number = value.AsDouble();
    } else if (value.IsString()) {
        int64_t parsed = 0;
        if (!tivra::ParseInt(tivra::Trim(value.AsString()), parsed)) {
            return std::nullopt;
        }
        number = double(parsed);
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(number) || number != std::floor(number) || number < 1 || number > double(UINT32_MAX)) {
        return std::nullopt;
    }
    return uint32_t(number);
}

// Throws std::invalid_argument for a start record without a usable seed; whenAbsent, when given, is the seed of a
// record that has no "Seed" at all.
inline uint32_t StartSeed(const tivra::Value& startRecord, std::optional<uint32_t> whenAbsent = std::nullopt) {
    const tivra::Value* seedValue = startRecord.IsObject() ? startRecord.Find("Seed") : nullptr;
    if (!seedValue && whenAbsent) {
        return *whenAbsent;
    }
    std::optional<uint32_t> seed = seedValue ? SeedValue(*seedValue) : std::nullopt;
    if (!seed) {
        throw std::invalid_argument("iSeed cannot be zero");
    }
    return *seed;
}

}  // namespace Tivra3PrimeCommon
