#pragma once

#include <cstdint>

#include "tournament/protocol/byte_reader.h"
#include "tournament/protocol/byte_writer.h"

namespace TivProtoBroker {

// Variable-length integers: 7-bit groups, least significant first, bit 7 set while another byte follows.
// Signed values go through zig-zag first so that small negatives stay short.
class VarInt {
public:
    enum class EType : std::uint8_t { U32 = 0, U64 = 1, S32 = 2, S64 = 3 };

    static void WriteVarIntU32(ByteWriter& writer, std::uint32_t value);
    static void WriteVarIntU64(ByteWriter& writer, std::uint64_t value);
    static void WriteVarIntS32(ByteWriter& writer, std::int32_t value);
    static void WriteVarIntS64(ByteWriter& writer, std::int64_t value);

    // A value longer than 5 (10) bytes logs and yields 0, leaving the reader after the last byte allowed.
    static std::uint32_t ReadVarIntU32(ByteReader& reader);
    static std::uint64_t ReadVarIntU64(ByteReader& reader);
    static std::int32_t ReadVarIntS32(ByteReader& reader);
    static std::int64_t ReadVarIntS64(ByteReader& reader);

    static std::uint32_t EncodeZigZag32(std::int32_t value);
    static std::uint64_t EncodeZigZag64(std::int64_t value);
    static std::int32_t DecodeZigZag32(std::uint32_t value);
    static std::int64_t DecodeZigZag64(std::uint64_t value);
};

}  // namespace TivProtoBroker
