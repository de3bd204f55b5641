/*
 * Decodes numbers and strings from borrowed bytes, which must outlive the reader. The numeric
 * reads go through Take, which checks the bounds and moves the position, so a decoder can run to
 * its end and then ask HasFailedReads().
 */
#include "tournament/protocol/byte_reader.h"

#include <bit>
#include <cstring>

namespace TivProtoBroker {

bool ByteReader::Take(std::uint8_t* out, std::size_t count) {
    // Compared with what remains, because position + count could wrap for a huge count.
    if (count > Remaining()) {
        ++failedReads;
        std::memset(out, 0, count);
        return false;
    }
    std::memcpy(out, bytes.data() + position, count);
    position += count;
    return true;
}

std::uint8_t ByteReader::ReadByte() {
    std::uint8_t value;
    Take(&value, 1);
    return value;
}

std::uint16_t ByteReader::ReadU16BE() {
    std::uint8_t b[2];
    Take(b, 2);
    return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

std::uint16_t ByteReader::ReadU16LE() {
    std::uint8_t b[2];
    Take(b, 2);
    return static_cast<std::uint16_t>((b[1] << 8) | b[0]);
}

std::int32_t ByteReader::ReadI32BE() {
    std::uint8_t b[4];
    Take(b, 4);
    // Widened to unsigned first, as a byte of 0x80 or more shifted by 24 would not fit an int.
    const std::uint32_t bits =
        (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]};
    return static_cast<std::int32_t>(bits);
}

float ByteReader::ReadFloat() {
    std::uint8_t b[4];
    Take(b, 4);
    std::uint32_t bits = 0;
    // The last byte is the most significant: 00 00 80 3F builds 0x3F800000, which is 1.0.
    for (int i = 3; i >= 0; --i) {
        bits = (bits << 8) | b[i];
    }
    return std::bit_cast<float>(bits);
}

double ByteReader::ReadDouble() {
    std::uint8_t b[8];
    Take(b, 8);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) {
        bits = (bits << 8) | b[i];
    }
    return std::bit_cast<double>(bits);
}

std::string ByteReader::ReadString(std::size_t count) {
    // Checked before the string is built, so an overlong count allocates nothing.
    if (count > Remaining()) {
        ++failedReads;
        return {};
    }
    std::string text(reinterpret_cast<const char*>(bytes.data() + position), count);
    position += count;
    return text;
}

void ByteReader::Seek(std::size_t newPosition) {
    // Seeking to exactly the size is allowed and leaves nothing to read.
    if (newPosition > bytes.size()) {
        ++failedReads;
        return;
    }
    position = newPosition;
}

}  // namespace TivProtoBroker
