#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace TivProtoBroker {

// Reads from a byte span it does not own. A read past the end yields zeros, is counted and leaves the position
// where it was; so does a seek past the end. Decoders rely on that instead of checking every step.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    std::uint8_t ReadByte();
    std::uint16_t ReadU16BE();
    std::uint16_t ReadU16LE();
    std::int32_t ReadI32BE();
    float ReadFloat();
    double ReadDouble();
    // Reads count bytes as a string; an empty string when they are not all there.
    std::string ReadString(std::size_t count);

    void Seek(std::size_t newPosition);

    std::size_t Position() const { return position; }
    std::size_t Length() const { return bytes.size(); }
    std::size_t Remaining() const { return bytes.size() - position; }
    int FailedReads() const { return failedReads; }
    bool HasFailedReads() const { return failedReads > 0; }

private:
    // Copies count bytes into out, or zeros when they are not all there.
    bool Take(std::uint8_t* out, std::size_t count);

    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
    int failedReads = 0;
};

}  // namespace TivProtoBroker
