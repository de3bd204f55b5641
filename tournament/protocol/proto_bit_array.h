#pragma once

#include <cstdint>
#include <vector>

#include "tournament/protocol/byte_reader.h"
#include "tournament/protocol/byte_writer.h"

namespace TivProtoBroker {

// Bits stored one to a byte, with one cursor for reading and writing. On the wire: u16 big-endian byte count,
// then the bytes.
class ProtoBitArray {
public:
    void Push(bool bit);
    // The bit at the cursor; false, without moving, at the end.
    bool Pop();
    void Reset() { bitCounter = 0; }
    void Clear() {
        blocks.clear();
        bitCounter = 0;
    }
    void WriteUpdates(ByteWriter& writer) const;
    // Clears, then reads; the cursor ends at 0. A count beyond the bytes left leaves the array empty.
    void ReadUpdates(ByteReader& reader);

    std::size_t Count() const { return blocks.size(); }

    std::vector<std::uint8_t> blocks;
    std::size_t bitCounter = 0;
    static constexpr std::size_t stride = 1;
};

}  // namespace TivProtoBroker
