/*
 * Encodes numbers and raw bytes into a buffer that grows as needed up to a fixed capacity. The
 * writes all end in Put, which drops one that doesn't fit as a whole and counts it, so a value is
 * never cut in half.
 */
#include "tournament/protocol/byte_writer.h"

#include <bit>
#include <cstring>

namespace TivProtoBroker {

// The capacity is only a limit; nothing is reserved up front.
ByteWriter::ByteWriter(std::size_t capacity)
    : buffer(std::make_shared<std::vector<std::uint8_t>>()), capacity(capacity) {}

void ByteWriter::Put(const std::uint8_t* bytes, std::size_t count) {
    // With capacity 10 and position 8, four bytes are refused but a later two still fit. The
    // subtraction relies on position never passing capacity.
    if (count > capacity - position) {
        ++failedWrites;
        return;
    }
    if (buffer->size() < position + count) {
        buffer->resize(position + count);
    }
    // An empty span may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (count > 0) {
        std::memcpy(buffer->data() + position, bytes, count);
    }
    position += count;
}

void ByteWriter::WriteByte(std::uint8_t value) {
    Put(&value, 1);
}

void ByteWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    Put(bytes.data(), bytes.size());
}

void ByteWriter::WriteU16BE(std::uint16_t value) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    Put(bytes, 2);
}

void ByteWriter::WriteU16LE(std::uint16_t value) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    Put(bytes, 2);
}

void ByteWriter::WriteI32BE(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
                                   static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
    Put(bytes, 4);
}

void ByteWriter::WriteFloat(float value) {
    auto bits = std::bit_cast<std::uint32_t>(value);
    std::uint8_t bytes[4];
    // Lowest byte first, the order ReadFloat expects: 1.0 goes out as 00 00 80 3F.
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(bits);
        bits >>= 8;
    }
    Put(bytes, 4);
}

void ByteWriter::WriteDouble(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    std::uint8_t bytes[8];
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(bits);
        bits >>= 8;
    }
    Put(bytes, 8);
}

std::span<const std::uint8_t> ByteWriter::Data() const {
    // A view into the buffer: a later write that grows it can leave the span dangling, so use
    // Bytes() for a copy to keep.
    return {buffer->data(), position};
}

std::vector<std::uint8_t> ByteWriter::Bytes() const {
    auto data = Data();
    return {data.begin(), data.end()};
}

}  // namespace TivProtoBroker
