/*
 * Pushing and popping move the same cursor, so a caller that has pushed bits must call Reset
 * before popping them from the start; WriteUpdates ignores the cursor and starts at the first bit.
 */
#include "tournament/protocol/proto_bit_array.h"

#include <algorithm>

namespace TivProtoBroker {

void ProtoBitArray::Push(bool bit) {
    if (bitCounter >= blocks.size()) {
        blocks.push_back(bit ? 1 : 0);
    } else {
        // After a Reset, pushes overwrite in place and keep the tail: three pushes, Reset and one
        // push leave Count at 3.
        blocks[bitCounter] = bit ? 1 : 0;
    }
    bitCounter += stride;
}

bool ProtoBitArray::Pop() {
    if (bitCounter >= blocks.size()) {
        return false;
    }
    const bool bit = blocks[bitCounter] != 0;
    bitCounter += stride;
    return bit;
}

void ProtoBitArray::WriteUpdates(ByteWriter& writer) const {
    // The count has 16 bits; a longer array sends its first 65535 bits.
    const std::size_t count = std::min<std::size_t>(blocks.size(), 0xFFFF);
    writer.WriteU16BE(static_cast<std::uint16_t>(count));
    writer.WriteBytes({blocks.data(), count});
}

void ProtoBitArray::ReadUpdates(ByteReader& reader) {
    Clear();
    const std::uint16_t count = reader.ReadU16BE();
    const std::string bytes = reader.ReadString(count);
    blocks.assign(bytes.begin(), bytes.end());
}

}  // namespace TivProtoBroker
