/*
 * Implements the var-int and zig-zag coding on top of ByteWriter and ByteReader. Signed calls map
 * the value to an unsigned code and hand it to the unsigned ones, and 32-bit writing shares the
 * 64-bit loop. Reading keeps separate loops because the two widths allow different numbers of
 * bytes.
 */
#include "tournament/protocol/var_int.h"

#include "tournament/protocol/proto_log.h"

namespace TivProtoBroker {

void VarInt::WriteVarIntU32(ByteWriter& writer, std::uint32_t value) {
    WriteVarIntU64(writer, value);
}

void VarInt::WriteVarIntU64(ByteWriter& writer, std::uint64_t value) {
    // Values up to 127 skip the loop, so zero still takes one byte.
    while (value > 127) {
        writer.WriteByte(static_cast<std::uint8_t>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    writer.WriteByte(static_cast<std::uint8_t>(value));
}

void VarInt::WriteVarIntS32(ByteWriter& writer, std::int32_t value) {
    WriteVarIntU32(writer, EncodeZigZag32(value));
}

void VarInt::WriteVarIntS64(ByteWriter& writer, std::int64_t value) {
    WriteVarIntU64(writer, EncodeZigZag64(value));
}

std::uint32_t VarInt::ReadVarIntU32(ByteReader& reader) {
    std::uint32_t result = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = reader.ReadByte();
        result |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return result;
        }
        // Shift 28 belongs to the fifth byte. If that one still announces another, the value
        // cannot fit the format and the bits gathered so far are dropped.
        if (shift == 28) {
            ProtoLog::Error("Failed to ReadVarIntU64");
            return 0;
        }
    }
}

std::uint64_t VarInt::ReadVarIntU64(ByteReader& reader) {
    std::uint64_t result = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = reader.ReadByte();
        result |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return result;
        }
        // Shift 63 belongs to the tenth byte, of which only the lowest bit fits in the result.
        if (shift == 63) {
            ProtoLog::Error("Failed to ReadVarIntU64");
            return 0;
        }
    }
}

std::int32_t VarInt::ReadVarIntS32(ByteReader& reader) {
    return DecodeZigZag32(ReadVarIntU32(reader));
}

std::int64_t VarInt::ReadVarIntS64(ByteReader& reader) {
    return DecodeZigZag64(ReadVarIntU64(reader));
}

std::uint32_t VarInt::EncodeZigZag32(std::int32_t value) {
    // The right shift gives all ones for a negative value and zero otherwise. For -2, 0xFFFFFFFC ^
    // 0xFFFFFFFF is 3; shifting left as unsigned avoids signed overflow.
    return (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
}

std::uint64_t VarInt::EncodeZigZag64(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

std::int32_t VarInt::DecodeZigZag32(std::uint32_t value) {
    // The low bit holds the sign, and 0 - 1 in unsigned arithmetic is the all-ones mask: code 3
    // gives 1 ^ 0xFFFFFFFF, which is -2.
    return static_cast<std::int32_t>((value >> 1) ^ (0u - (value & 1u)));
}

std::int64_t VarInt::DecodeZigZag64(std::uint64_t value) {
    return static_cast<std::int64_t>((value >> 1) ^ (0ull - (value & 1ull)));
}

}  // namespace TivProtoBroker
