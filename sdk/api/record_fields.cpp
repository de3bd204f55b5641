/*
 * Turns floats into JSON numbers and host text into typed values, with parsers that trim first and
 * report bad text by returning false.
 */
#include "sdk/api/record_fields.h"

#include <cmath>

#include "engine/core/format.h"

namespace Tivra3PrimeAPI {

tivra::Value FloatValue(float v) {
    double d = 0;
    // Going through the shortest text picks the double nearest to the printed decimal; infinities
    // and NaN have no such text and are widened directly.
    if (!std::isfinite(v) || !tivra::ParseDouble(tivra::ShortestFloat(v), d)) {
        return tivra::Value(double(v));
    }
    return tivra::Value(d);
}

bool ParseFloatText(std::string_view text, float& out) {
    // A host's number is finite: "inf" and "nan" are no amount.
    float parsed = 0;
    if (!tivra::ParseFloat(tivra::Trim(text), parsed) || !std::isfinite(parsed)) {
        return false;
    }
    // Written only on success, so the caller's earlier value survives bad text.
    out = parsed;
    return true;
}

bool ParseIntText(std::string_view text, int32_t& out) {
    return tivra::ParseInt32(tivra::Trim(text), out);
}

bool ParseBoolText(std::string_view text, bool& out) {
    std::string lower = tivra::ToLower(tivra::Trim(text));
    if (lower == "true" || lower == "false") {
        out = lower == "true";
        return true;
    }
    return false;
}

}  // namespace Tivra3PrimeAPI
