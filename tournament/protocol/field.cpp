/*
 * Encodes strings for the wire and prints values as text, keeping no state between calls.
 * WriteFixed and ReadFixed are two ends of one encoding and need the same capacity. The Append
 * functions add to the caller's string for AppendValue.
 */
#include "tournament/protocol/field.h"

#include <array>
#include <charconv>

namespace TivProtoBroker::FieldCodec {

void WriteFixed(ByteWriter& writer, std::string_view text, std::size_t capacity) {
    // Cutting comes before counting, so count and bytes agree and the 16-bit cast loses nothing at
    // capacities such as 509.
    const std::string_view cut = CutUtf8(text, capacity);
    writer.WriteU16LE(static_cast<std::uint16_t>(cut.size()));
    writer.WriteBytes({reinterpret_cast<const std::uint8_t*>(cut.data()), cut.size()});
}

std::string ReadFixed(ByteReader& reader, std::size_t capacity) {
    const std::uint16_t count = reader.ReadU16LE();
    if (count > capacity) {
        return {};
    }
    return reader.ReadString(count);
}

void AppendNumber(std::string& out, double value) {
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

// Widening to double would print 0.1f as 0.10000000149011612 instead of 0.1.
void AppendNumber(std::string& out, float value) {
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        // As signed char, UTF-8 bytes from 0x80 up would be negative and count as control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace TivProtoBroker::FieldCodec
