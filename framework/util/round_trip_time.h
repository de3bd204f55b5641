#pragma once
// UTC times in the round-trip text form "2030-01-01T00:00:00.0000000Z".

#include <cstdint>
#include <optional>
#include <string>

namespace TivProto {

std::string FormatRoundTripTime(int64_t utcMilliseconds);
// Also reads the form without fraction or with an offset of "+00:00"; nothing for any other text.
std::optional<int64_t> ParseRoundTripTime(const std::string& text);

}  // namespace TivProto
