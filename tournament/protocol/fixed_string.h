#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tournament/protocol/utf16.h"

namespace TivProtoBroker {

// A string of at most Capacity UTF-8 bytes. A longer text is cut at the last whole character that fits, silently,
// as the wire format asks.
template <std::size_t Capacity>
class FixedString {
public:
    static constexpr std::size_t kCapacity = Capacity;

    FixedString() = default;
    FixedString(std::string_view text) : value(CutUtf8(text, Capacity)) {}         // NOLINT: converts like a string
    FixedString(const char* text) : FixedString(std::string_view(text)) {}         // NOLINT
    FixedString(const std::string& text) : FixedString(std::string_view(text)) {}  // NOLINT

    const std::string& Value() const { return value; }
    std::size_t Length() const { return value.size(); }
    bool IsEmpty() const { return value.empty(); }

    friend bool operator==(const FixedString&, const FixedString&) = default;

private:
    std::string value;
};

// Named after the capacities of the buffers that carry them, two bytes of which hold the length.
using FixedString128 = FixedString<125>;
using FixedString512 = FixedString<509>;

}  // namespace TivProtoBroker
