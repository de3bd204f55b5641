/*
 * Tracks a 16-bit version per variable, and when each was last sent and acknowledged. Local
 * changes advance a version by one, while versions from a patch are taken only if CompareCounter
 * finds them newer, so repeated or late patches change nothing. AdvanceTransmitTimes records a
 * sending, ApplyPatch on an acknowledgement copies that time over, and TestTransmitTimes uses both
 * to decide whether a variable may be sent again.
 */
#include "tournament/protocol/var_table.h"

#include "tournament/protocol/globals.h"
#include "tournament/protocol/proto_log.h"

namespace TivProtoBroker {

std::int32_t FullKey(VarId id) {
    // Unsigned arithmetic lets the product wrap without undefined behaviour. Context 2 and key
    // 3000 give 66 ^ 3000 = 3066; different ids can share a result, and in this code it only
    // labels log text.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(id.key) ^
                                     (static_cast<std::uint32_t>(id.context) * 33u));
}

std::uint16_t VarTable::Peek(VarId id) const {
    auto it = versions.find(id);
    // Looks up without inserting, so an unknown variable reads as version 0 and the table stays
    // unchanged.
    return it == versions.end() ? 0 : it->second;
}

void VarTable::Advance(std::int32_t context, std::int32_t varKey) {
    auto& version = versions[{context, varKey}];
    // Wraps from 65535 to 0, which the counter comparison still treats as one step newer.
    version = static_cast<std::uint16_t>(version + 1);
}

bool VarTable::Advance(std::int32_t context, std::int32_t varKey, std::uint16_t version, std::string* text) {
    const VarId id{context, varKey};
    // Creates the entry at version 0 if it is missing, even when the offered version is then
    // refused.
    auto& stored = versions[id];
    // An equal version is not newer, and neither is one exactly 32768 steps ahead.
    const bool newer = ProtoBrokerGlobals::CompareCounter(version, stored) > 0;
    if (text) {
        *text += (newer ? "  Advancing Var: " : " Not Advancing Var: ") + std::to_string(FullKey(id)) + " " +
                 std::to_string(stored) + " -> " + std::to_string(version) + "\n";
    }
    if (newer) {
        stored = version;
    }
    return newer;
}

bool VarTable::HasNewer(std::int32_t context, std::int32_t varKey, VarTable& other) {
    return ProtoBrokerGlobals::CompareCounter(Get(context, varKey), other.Get(context, varKey)) > 0;
}

int VarTable::ApplyPatch(const DataPatch& patch, bool isClientAck, std::string* text) {
    int advanced = 0;
    for (const auto& [id, version] : patch.VarTable.Versions()) {
        auto& stored = versions[id];
        if (ProtoBrokerGlobals::CompareCounter(version, stored) > 0) {
            if (text) {
                *text += "  Advancing Var: " + std::to_string(FullKey(id)) + " " + std::to_string(stored) + " -> " +
                         std::to_string(version) + "\n";
            }
            stored = version;
            if (isClientAck) {
                auto sent = LastSendTimes.try_emplace(id, kNever).first;
                // Stores when the acknowledged variable was last sent, not when the
                // acknowledgement arrived; one with no recorded sending gets kNever. Versions that
                // do not advance leave the times alone.
                lastRecvTimes[id] = sent->second;
            }
            ++advanced;
        } else if (text) {
            *text += " Not Advancing Var: " + std::to_string(FullKey(id)) + " " + std::to_string(version) +
                     " <= " + std::to_string(stored) + "\n";
        }
    }
    return advanced;
}

bool VarTable::TestTransmitTimes(std::int32_t context, std::int32_t varKey, const ServerRepThrottle& throttle,
                                 float now, bool debug) {
    const VarId id{context, varKey};
    // A first query adds kNever entries to both time maps, so asking is not free of side effects.
    const float lastSend = LastSendTimes.try_emplace(id, kNever).first->second;
    const float lastRecv = lastRecvTimes.try_emplace(id, kNever).first->second;
    const float sinceSend = now - lastSend;
    const float sinceRecv = now - lastRecv;
    if (debug) {
        ProtoLog::Write("varKeyFull: " + std::to_string(FullKey(id)) + " timeSinceSend:" + std::to_string(sinceSend) +
                        " timeSinceRecv: " + std::to_string(sinceRecv));
    }
    // Both intervals must be strictly exceeded; a time exactly equal to the interval still holds
    // the variable back.
    return sinceRecv > throttle.SendAfterArriveInterval && sinceSend > throttle.SendAttemptInterval;
}

void VarTable::AdvanceTransmitTimes(const DataPatch& patch, float now) {
    for (const auto& [id, version] : patch.VarTable.Versions()) {
        // Only the ids in the patch matter here, not their versions. It has to run for each patch
        // sent, or the send interval would be measured from an older time.
        LastSendTimes[id] = now;
    }
}

}  // namespace TivProtoBroker
