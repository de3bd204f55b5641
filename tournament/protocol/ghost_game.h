#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "tournament/protocol/client_messages.h"

namespace TivProtoBroker {

// A recording of one player's action messages, saved as an i32 big-endian count followed by that many action
// bodies in ascending ActionId order.
class GhostGame {
public:
    static constexpr std::size_t kScratchCapacity = 10485760;

    std::map<std::int32_t, MSG_ClientLocalPlayerAction> Actions;
    std::int32_t ConsumptionProgress = 0;

    std::vector<std::uint8_t> Encode() const;
    // Adds the recording's actions; false, with a log line, for a damaged recording or a repeated ActionId.
    bool Decode(std::span<const std::uint8_t> bytes);

    // Replaces the file; false when the recording does not fit the scratch buffer or the file cannot be written.
    bool Save(const std::string& path) const;
    bool Load(const std::string& path);
};

}  // namespace TivProtoBroker
