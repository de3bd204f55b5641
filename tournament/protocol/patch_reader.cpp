// The receiving half of data patches.

#include <algorithm>
#include <vector>

#include "tournament/protocol/codec.h"
#include "tournament/protocol/globals.h"
#include "tournament/protocol/proto_log.h"
#include "tournament/protocol/var_int.h"

namespace TivProtoBroker {
namespace {

using G = ProtoBrokerGlobals;

// Tells failures within one patch from earlier ones on the same reader. If 2 reads had failed
// before the patch, Failed() turns true at the third.
struct ReadState {
    ByteReader& reader;
    int baseline;  // failed reads before the patch began
    bool Failed() const { return reader.FailedReads() > baseline; }
};

// A plain variable applies when this patch is newer than the one that last set it.
struct VersionGate final : StoreGate {
    VersionGate(BaseRepData& record, std::int32_t key, std::uint16_t patchId)
        : record(record), key(key), patchId(patchId) {}
    // Not a mere question: Advance moves the stored version when patchId is newer. applied keeps
    // the answer so that the caller can decide afterwards whether to emit; it is mutable because
    // the method is const.
    bool Allow() const override {
        applied = record.VarTable.Advance(record.Context, key, patchId);
        return applied;
    }
    BaseRepData& record;
    std::int32_t key;
    std::uint16_t patchId;
    mutable bool applied = false;
};

bool ReadList(BaseRepData& record, const ProtoRepField& field, ReadState& in) {
    const ListOps& list = *field.list;
    // Elements are versioned under a context of their own. Under the record's context, index 5
    // would share a version with a variable whose key is 5.
    const std::int32_t listContext = G::CombineHashCodes(record.Context, field.key);
    const std::uint16_t count = in.reader.ReadU16BE();
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint32_t index = VarInt::ReadVarIntU32(in.reader);
        if (in.Failed()) {
            return false;
        }
        // Tested before growTo, because the index comes from the stream and decides how far the
        // list grows.
        if (index >= ProtoBrokerAuto::kMaxListIndex) {
            ProtoLog::Error("List index out of bounds: " + std::to_string(index) + " in " + field.name);
            return false;
        }
        // The list grows to hold the index even when the element turns out not to be newer.
        list.growTo(record, index + 1);
        const std::uint16_t elementVersion = in.reader.ReadU16BE();
        const std::uint32_t raw = list.signedElements ? static_cast<std::uint32_t>(VarInt::ReadVarIntS32(in.reader))
                                                      : VarInt::ReadVarIntU32(in.reader);
        if (in.Failed()) {
            return false;
        }
        // Each element carries its own version, so the patch id plays no part here. The value is
        // read before this test in either case, which leaves the reader at the start of the next
        // element.
        if (record.VarTable.Advance(listContext, static_cast<std::int32_t>(index), elementVersion)) {
            list.set(record, index, raw);
        }
    }
    return true;
}

bool ReadKeySet(BaseRepData& record, const ProtoRepField& field, ReadState& in, std::uint16_t patchId) {
    const std::uint32_t count = VarInt::ReadVarIntU32(in.reader);
    // Each key takes at least one byte.
    if (in.Failed() || count > in.reader.Remaining()) {
        ProtoLog::Error("Key count beyond the patch: " + std::to_string(count) + " in " + field.name);
        return false;
    }
    std::vector<std::int32_t> keys;
    // The check above bounds this allocation: a count of 1000000 with 20 bytes left is turned away
    // before memory is reserved.
    keys.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        keys.push_back(static_cast<std::int32_t>(VarInt::ReadVarIntU32(in.reader)));
    }
    if (in.Failed()) {
        return false;
    }
    // Versioned like a plain variable, so that a late patch cannot remove newer entries.
    if (!record.VarTable.Advance(record.Context, field.key, patchId)) {
        // A stale key set is no failure: its keys are already read, so the reader stands at the
        // next variable.
        return true;
    }
    // unique drops only neighbouring duplicates and WasRemoved uses a binary search, so both need
    // sorted keys: {7, 3, 7} is held as {3, 7}.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    field.dict->retain(record, keys, patchId);
    // Must come after retain, because the move gives the keys away.
    record.heldKeySets[field.key] = std::move(keys);
    return true;
}

// An entry missing from the dictionary that a key set no older than this patch left out was removed; a late
// patch must not bring it back.
bool WasRemoved(BaseRepData& record, const DictOps& dict, std::int32_t key, std::uint16_t patchId) {
    auto held = record.heldKeySets.find(dict.keySetKey);
    if (held == record.heldKeySets.end()) {
        return false;
    }
    const std::uint16_t keySetVersion = record.VarTable.Peek({record.Context, dict.keySetKey});
    // Say the held set {1, 2} has version 10 and entry 3 is missing. Patch 11 is newer and may
    // create it; patches 9 and 10 are not, and since 3 is not in the set it counts as removed.
    if (G::CompareCounter(patchId, keySetVersion) > 0) {
        return false;
    }
    return !std::binary_search(held->second.begin(), held->second.end(), key);
}

// Declared early because records nest: RecvPatchAt reads a dictionary through ReadEntries, which
// calls it again for each entry.
PatchResult RecvPatchAt(BaseRepData& record, ByteReader& reader, std::uint16_t patchId);

bool ReadEntries(BaseRepData& record, const ProtoRepField& field, ReadState& in, std::uint16_t patchId) {
    const DictOps& dict = *field.dict;
    const std::uint16_t count = in.reader.ReadU16BE();
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::int32_t key = in.reader.ReadI32BE();
        if (in.Failed()) {
            return false;
        }
        BaseRepData* child = dict.find(record, key);
        std::unique_ptr<BaseRepData> dropped;
        if (!child) {
            if (WasRemoved(record, dict, key, patchId)) {
                // An entry has no length field of its own, so its bytes can be passed only by
                // parsing them. They go into a detached record that is destroyed at the end of
                // this loop turn.
                dropped = dict.detached(record, key);
                child = dropped.get();
            } else {
                child = dict.create(record, key);
                child->createdByPatch = patchId;
            }
        }
        if (!RecvPatchAt(*child, in.reader, patchId).ok) {
            return false;
        }
    }
    return true;
}

PatchResult RecvPatchAt(BaseRepData& record, ByteReader& reader, std::uint16_t patchId) {
    ReadState in{reader, reader.FailedReads()};
    // An id of 0 asks for the id to be read from the stream; a nonzero one is used as given, which
    // suits entries, as SendRecord writes no id for them.
    if (patchId == 0) {
        patchId = reader.ReadU16BE();
    }
    const std::uint16_t count = reader.ReadU16BE();
    if (in.Failed() || count > ProtoBrokerAuto::kMaxPatchVariables) {
        return {false, patchId};
    }
    const RecordSchema& schema = record.Schema();
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t start = reader.Position();
        const std::int32_t k = VarInt::ReadVarIntS32(reader);
        // The sign of k carries the format: negative means a var-int value without a length field,
        // so -4001 stands for key 4001. Subtracting as unsigned avoids the overflow of negating
        // the smallest int32.
        const auto key = static_cast<std::int32_t>(k < 0 ? 0u - static_cast<std::uint32_t>(k) : k);
        std::uint16_t length = 0;
        if (k >= 0) {
            length = reader.ReadU16BE();
        }
        if (in.Failed()) {
            return {false, patchId};
        }
        const ProtoRepField* field = schema.Find(key);
        bool ok = true;
        if (!field) {
            if (k < 0) {
                const std::uint64_t value = VarInt::ReadVarIntU64(reader);
                if (ProtoLog::Enabled()) {
                    ProtoLog::Write("Unknown VarInt Var Received: " + std::to_string(key) + " = " +
                                    std::to_string(value));
                }
            } else {
                if (ProtoLog::Enabled()) {
                    ProtoLog::Write("Unknown Var Received: " + std::to_string(key) + " length:" +
                                    std::to_string(length) + " seeking to " + std::to_string(start + length));
                }
                // A length must cover its own key and length field; anything less would read bytes again.
                ok = start + length >= reader.Position();
                // With start at 100 and 4 bytes of key and length, the reader stands at 104. A
                // length of 10 seeks to 110; a length of 3 gives 103 and fails the patch.
                if (ok) {
                    reader.Seek(start + length);
                }
            }
        } else {
            switch (field->kind) {
                case FieldKind::List:
                    ok = ReadList(record, *field, in);
                    break;
                case FieldKind::KeySet:
                    ok = ReadKeySet(record, *field, in, patchId);
                    break;
                case FieldKind::Dictionary:
                    ok = ReadEntries(record, *field, in, patchId);
                    break;
                default: {
                    // The version moves only for a value read whole, so that a value cut short is not lost.
                    const VersionGate gate(record, key, patchId);
                    field->value->read(record, reader, &gate);
                    // A value refused as stale raises no event.
                    if (gate.applied && field->changed) {
                        field->changed(record).Emit();
                    }
                    break;
                }
            }
        }
        if (!ok || in.Failed()) {
            return {false, patchId};
        }
    }
    // Reached only when every variable was read. After an early return, the variables already
    // applied stay applied and this call does not happen.
    record.EmitChanged();
    return {true, patchId};
}

}  // namespace

PatchResult ProtoBrokerAuto::RecvPatch(BaseRepData& record, ByteReader& reader, std::uint16_t patchId) {
    return RecvPatchAt(record, reader, patchId);
}

}  // namespace TivProtoBroker
