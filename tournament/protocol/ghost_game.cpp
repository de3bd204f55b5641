/*
 * Turns a map of recorded actions into one byte block and back, and moves that block to and from a
 * file. Save runs Encode and writes the result; Load reads the whole file and hands it to Decode.
 * Both directions share the Actions map, which Decode extends without clearing.
 */
#include "tournament/protocol/ghost_game.h"

#include <fstream>
#include <iterator>

#include "tournament/protocol/proto_log.h"

namespace TivProtoBroker {

std::vector<std::uint8_t> GhostGame::Encode() const {
    ByteWriter writer(kScratchCapacity);
    writer.WriteI32BE(static_cast<std::int32_t>(Actions.size()));
    for (const auto& [id, action] : Actions) {
        action.Write(writer);
    }
    // An empty result can only mean overflow, since a recording without actions still encodes to
    // its four count bytes. Save relies on this.
    if (writer.HasFailedWrites()) {
        return {};
    }
    return writer.Bytes();
}

bool GhostGame::Decode(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    const std::int32_t count = reader.ReadI32BE();
    // Every body takes at least three bytes, so a count beyond that cannot be real.
    for (std::int32_t i = 0; i < count; ++i) {
        // Tested before each body, so a damaged count ends the loop early instead of running up to
        // two billion times.
        if (reader.Remaining() < 3) {
            ProtoLog::Error("Action history ends after " + std::to_string(i) + " of " + std::to_string(count) +
                            " actions");
            return false;
        }
        auto action = MSG_ClientLocalPlayerAction::Read(reader);
        const std::int32_t actionId = action.ActionId;
        // The key may also come from an earlier Decode, so loading one recording twice fails at
        // its first action. Actions added before a failure stay in the map.
        if (!Actions.try_emplace(actionId, std::move(action)).second) {
            ProtoLog::Error("Action history repeats ActionId " + std::to_string(actionId));
            return false;
        }
    }
    // Catches a last body that starts with three bytes or more but is cut off inside.
    if (reader.HasFailedReads()) {
        ProtoLog::Error("Action history read past its end");
        return false;
    }
    return true;
}

bool GhostGame::Save(const std::string& path) const {
    const auto bytes = Encode();
    // Checked before the file is opened, because opening truncates it: an oversized recording
    // leaves the old file intact.
    if (bytes.empty()) {
        ProtoLog::Error("Action history does not fit " + std::to_string(kScratchCapacity) + " bytes");
        return false;
    }
    ProtoLog::Write("Writing Action History to :" + path + " len:" + std::to_string(bytes.size()));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

bool GhostGame::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ProtoLog::Error("Cannot read action history " + path);
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ProtoLog::Write("Reading Action History to :" + path + " " + std::to_string(bytes.size()));
    return Decode(bytes);
}

}  // namespace TivProtoBroker
