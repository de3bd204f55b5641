#pragma once

#include <cstdint>
#include <string>

#include "tournament/protocol/base_message.h"
#include "tournament/protocol/byte_reader.h"
#include "tournament/protocol/byte_writer.h"
#include "tournament/protocol/rep_data.h"
#include "tournament/protocol/var_table.h"

namespace TivProtoBroker {

struct PatchResult {
    bool ok = false;
    std::uint16_t patchId = 0;  // the id used, also on failure
};

// The one codec of the protocol. It reads, writes and prints every message and record through their field
// tables: message bodies, data patches (both halves) and debug dumps.
class ProtoBrokerAuto {
public:
    // Bodies: u16 field count, fields that differ from their defaults, terminator. Reading never fails: short
    // input reads as zeros, unknown keys are skipped and logged.
    static void SendMsg(const BaseMessage& message, ByteWriter& writer);
    static void RecvMsg(BaseMessage& message, ByteReader& reader);
    static std::string MessageText(const BaseMessage& message);

    static constexpr std::uint16_t kMaxPatchVariables = 1024;
    static constexpr std::uint32_t kMaxListIndex = 4096;

    // Applies a patch to a record; patchId 0 reads the id from the stream. A patch fails, to be left
    // unacknowledged, when it has more than 1024 variables at any level, a list index of 4096 or more, a key
    // count beyond the bytes left, a length that does not cover its own key, or ends early. What was applied
    // before the failure stays applied.
    static PatchResult RecvPatch(BaseRepData& record, ByteReader& reader, std::uint16_t patchId);

    // Writer half: appends the variables the client still lacks and may be sent now, recording what was sent
    // in patch. Variables that do not fit are left for a later patch. True when anything was written.
    static bool SendPatch(BaseRepData& record, VarTable& clientTable, DataPatch& patch, ByteWriter& writer,
                          const ServerRepThrottle& throttle, float now, bool isSubPatch = false);
    // Whether SendPatch would write anything (key sets aside).
    static bool HasPatch(BaseRepData& record, VarTable& clientTable, const ServerRepThrottle& throttle, float now,
                         bool isInGame);

    // One line per variable, "Name[version]: value", children indented by four spaces a level.
    static void GenerateVarVersionTableText(const BaseRepData& record, std::string& text, int indent = 0);
    // The same without versions: equal for a writer's records and a receiver's that caught up.
    static std::string ValuesText(const BaseRepData& record);
};

}  // namespace TivProtoBroker
