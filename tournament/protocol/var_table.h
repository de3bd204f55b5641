#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

namespace TivProtoBroker {

// One variable of a record tree: the record's (or list's) context and the variable key (or element index).
// Tables are keyed by both, so that variables of different records never share an entry.
struct VarId {
    std::int32_t context = 0;
    std::int32_t key = 0;
    friend auto operator<=>(const VarId&, const VarId&) = default;
};

// The single number the log shows for a variable: key ^ (context * 33).
std::int32_t FullKey(VarId id);

struct ServerRepThrottle {
    float SendAttemptInterval = 0.0f;      // between two sends of a variable to a client
    float SendAfterArriveInterval = 0.0f;  // after the send time of the last acknowledged version
};

class DataPatch;

// Versions per variable. On a receiver: the patch id that last set each variable (element versions for list
// elements). On a writer: change counters in the record tree, and per client what the client has acknowledged,
// with the times of sends and acknowledgements.
class VarTable {
public:
    static constexpr float kNever = std::numeric_limits<float>::lowest();

    // Absent reads 0 and enters 0.
    std::uint16_t& operator[](VarId id) { return versions[id]; }
    std::uint16_t Get(std::int32_t context, std::int32_t varKey) { return versions[{context, varKey}]; }
    std::uint16_t Peek(VarId id) const;

    // Raises the counter by one, wrapping at 16 bits.
    void Advance(std::int32_t context, std::int32_t varKey);
    // Stores version when it is newer in the serial order; text, when given, gets a log line.
    bool Advance(std::int32_t context, std::int32_t varKey, std::uint16_t version, std::string* text = nullptr);
    // Stores version as it is (a sent patch records what it carried).
    void Set(VarId id, std::uint16_t version) { versions[id] = version; }

    // Whether this table's version of the variable is newer than other's.
    bool HasNewer(std::int32_t context, std::int32_t varKey, VarTable& other);
    // Takes over every newer version of patch; with isClientAck the variables' receive times become their send
    // times. Answers how many advanced.
    int ApplyPatch(const DataPatch& patch, bool isClientAck, std::string* text = nullptr);
    // Whether both throttles let the variable go now.
    bool TestTransmitTimes(std::int32_t context, std::int32_t varKey, const ServerRepThrottle& throttle, float now,
                           bool debug = false);
    // Every variable of a patch just sent was sent now.
    void AdvanceTransmitTimes(const DataPatch& patch, float now);

    const std::map<VarId, std::uint16_t>& Versions() const { return versions; }

    std::map<VarId, float> LastSendTimes;
    std::map<VarId, float> lastRecvTimes;

private:
    std::map<VarId, std::uint16_t> versions;
};

// A patch as sent: its id and, per variable written, the version it carried.
class DataPatch {
public:
    std::uint16_t Id = 0;
    TivProtoBroker::VarTable VarTable;
};

}  // namespace TivProtoBroker
