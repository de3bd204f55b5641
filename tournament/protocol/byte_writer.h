#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace TivProtoBroker {

// Appends to a byte buffer of fixed capacity. Copies share the buffer but keep their own position, so an encoder
// can write a placeholder, go on, and later overwrite it through the copy it kept (back-patching). A write that
// does not fit writes nothing and is counted.
class ByteWriter {
public:
    explicit ByteWriter(std::size_t capacity);

    void WriteByte(std::uint8_t value);
    void WriteBytes(std::span<const std::uint8_t> bytes);
    void WriteU16BE(std::uint16_t value);
    void WriteU16LE(std::uint16_t value);
    void WriteI32BE(std::int32_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);

    // Bytes written so far from the start of the buffer.
    std::size_t Length() const { return position; }
    std::size_t Capacity() const { return capacity; }
    int FailedWrites() const { return failedWrites; }
    bool HasFailedWrites() const { return failedWrites > 0; }

    // The bytes from the start of the buffer up to this writer's position.
    std::span<const std::uint8_t> Data() const;
    std::vector<std::uint8_t> Bytes() const;

private:
    void Put(const std::uint8_t* bytes, std::size_t count);

    std::shared_ptr<std::vector<std::uint8_t>> buffer;
    std::size_t capacity;
    std::size_t position = 0;
    int failedWrites = 0;
};

}  // namespace TivProtoBroker
