// The sending half of data patches: which variables a client still lacks, written as one patch that fits.

#include <cstring>
#include <utility>
#include <vector>

#include "tournament/protocol/codec.h"
#include "tournament/protocol/globals.h"
#include "tournament/protocol/proto_log.h"
#include "tournament/protocol/var_int.h"

namespace TivProtoBroker {
namespace {

using G = ProtoBrokerGlobals;

// What one pass measures a record against: the client's versions, the throttle and the current
// time. The versions that get written are noted in patch.VarTable, not here.
struct WriteContext {
    VarTable& client;
    const ServerRepThrottle& throttle;
    float now;
};

// The throttle is asked only about a variable whose version is newer than the client's.
bool IsDirty(BaseRepData& record, std::int32_t key, WriteContext& out) {
    return record.VarTable.HasNewer(record.Context, key, out.client) &&
           out.client.TestTransmitTimes(record.Context, key, out.throttle, out.now);
}

// An ungrouped field matches nothing, not even itself, so callers test field.group first. strcmp
// compares the text, since equal names need not share an address.
bool SameGroup(const ProtoRepField& a, const ProtoRepField& b) {
    return a.group && b.group && std::strcmp(a.group, b.group) == 0;
}

// A group is dirty when any member is; then every member goes.
bool IsGroupDirty(BaseRepData& record, const ProtoRepField& field, WriteContext& out) {
    // In a group of two where only the second changed, asking about the first gives true as well,
    // so its unchanged value goes along.
    for (const auto& member : record.Schema().fields) {
        if (SameGroup(member, field) && IsDirty(record, member.key, out)) {
            return true;
        }
    }
    return false;
}

// A list goes only when its throttle lets it: for a grouped list, that of any member of the group; in game, a list
// kept back in game waits for the last member's alone.
bool ListThrottlePasses(BaseRepData& record, const ProtoRepField& field, WriteContext& out, bool isInGame) {
    if (!field.group) {
        return out.client.TestTransmitTimes(record.Context, field.key, out.throttle, out.now);
    }
    const ProtoRepField* last = nullptr;
    bool any = false;
    for (const auto& member : record.Schema().fields) {
        if (SameGroup(member, field)) {
            last = &member;
            // The test stands left of || so that it runs for each member, even once any is true.
            any = out.client.TestTransmitTimes(record.Context, member.key, out.throttle, out.now) || any;
        }
    }
    if (isInGame && field.dontRepInGame) {
        // last is not null here: field comes from the record's own schema and has a group, so it
        // has at least matched itself.
        return out.client.TestTransmitTimes(record.Context, last->key, out.throttle, out.now);
    }
    return any;
}

// Elements are versioned and throttled one by one, so a change at index 2 does not resend the rest
// of the list.
bool ElementPending(BaseRepData& record, std::int32_t listContext, std::int32_t index, WriteContext& out) {
    return record.VarTable.HasNewer(listContext, index, out.client) &&
           out.client.TestTransmitTimes(listContext, index, out.throttle, out.now);
}

// Writes key and (for every kind but var-int) a length around body into a copy of writer. The copy replaces the
// writer only when everything fit and body wrote something.
template <class Body>
bool WriteVariable(ByteWriter& writer, const ProtoRepField& field, Body&& body) {
    // Copies of a ByteWriter write to the same bytes, each from its own position; the slots filled
    // in later depend on that. After a failure writer keeps its old position, and the next
    // variable overwrites what was left behind.
    ByteWriter copy = writer;
    const int failedBefore = copy.FailedWrites();
    const std::size_t start = copy.Length();
    bool wrote;
    if (!HasLength(field.kind)) {
        // The negated key tells RecvPatchAt that no length follows: key 4001 goes out as -4001.
        VarInt::WriteVarIntS32(copy, -field.key);
        wrote = body(copy);
    } else {
        VarInt::WriteVarIntS32(copy, field.key);
        ByteWriter lengthSlot = copy;
        copy.WriteU16BE(0);
        wrote = body(copy);
        // Counts the key and the length field too, because the reader seeks from the start of the
        // key: 2 bytes of key, 2 of length and a body of 12 give 16. Above 65535 the number would
        // not fit its two bytes, so the variable is left out.
        const std::size_t length = copy.Length() - start;
        if (length > 0xFFFF) {
            return false;
        }
        lengthSlot.WriteU16BE(static_cast<std::uint16_t>(length));
    }
    if (!wrote || copy.FailedWrites() != failedBefore) {
        return false;
    }
    writer = copy;
    return true;
}

bool SendRecord(BaseRepData& record, DataPatch& patch, ByteWriter& writer, WriteContext& out, bool isSubPatch);

bool WriteList(BaseRepData& record, const ProtoRepField& field, DataPatch& patch, ByteWriter& writer,
               WriteContext& out) {
    const ListOps& list = *field.list;
    const std::int32_t listContext = G::CombineHashCodes(record.Context, field.key);
    // Held back until WriteVariable succeeds, so that no version is noted for an element that did
    // not go out.
    std::vector<std::pair<VarId, std::uint16_t>> sent;
    bool visitedAll = true;
    const std::size_t start = writer.Length();
    const bool wrote = WriteVariable(writer, field, [&](ByteWriter& w) {
        // Remembers where the count belongs, as the number of elements is known only after the
        // loop.
        ByteWriter countSlot = w;
        w.WriteU16BE(0);
        std::uint16_t count = 0;
        for (std::size_t index = 0; index < list.count(record); ++index) {
            const auto element = static_cast<std::int32_t>(index);
            if (!ElementPending(record, listContext, element, out)) {
                continue;
            }
            const std::uint16_t version = record.VarTable.Get(listContext, element);
            ByteWriter e = w;
            VarInt::WriteVarIntU32(e, static_cast<std::uint32_t>(index));
            e.WriteU16BE(version);
            const std::uint32_t raw = list.get(record, index);
            if (list.signedElements) {
                VarInt::WriteVarIntS32(e, static_cast<std::int32_t>(raw));
            } else {
                VarInt::WriteVarIntU32(e, raw);
            }
            // The first element that does not fit ends the list; the rest follow in a later patch.
            if (e.FailedWrites() != w.FailedWrites() || e.Length() - start > 0xFFFF || count == 0xFFFF) {
                // If 5 elements are pending and 3 fit, the count is 3. The other two get no
                // version in the patch, so acknowledging it cannot mark them as received.
                visitedAll = false;
                break;
            }
            w = e;
            ++count;
            sent.emplace_back(VarId{listContext, element}, version);
        }
        countSlot.WriteU16BE(count);
        return count > 0;
    });
    if (!wrote) {
        return false;
    }
    for (const auto& [id, version] : sent) {
        patch.VarTable.Set(id, version);
    }
    // Comes before the Get below, so that the patch notes the list's version as it stands after
    // the step. A list cut short skips the step.
    if (visitedAll) {
        record.VarTable.Advance(record.Context, field.key);
    }
    patch.VarTable.Set({record.Context, field.key}, record.VarTable.Get(record.Context, field.key));
    return true;
}

bool WriteEntries(BaseRepData& record, const ProtoRepField& field, DataPatch& patch, ByteWriter& writer,
                  WriteContext& out) {
    const DictOps& dict = *field.dict;
    // Sub-patches of the entries that stayed. They are merged into patch only once the dictionary
    // as a whole was written.
    std::vector<DataPatch> kept;
    const std::size_t start = writer.Length();
    const bool wrote = WriteVariable(writer, field, [&](ByteWriter& w) {
        ByteWriter countSlot = w;
        w.WriteU16BE(0);
        std::uint16_t count = 0;
        for (std::int32_t key : dict.keys(record)) {
            BaseRepData* child = dict.find(record, key);
            // A trial position for one entry. SendRecord leaves out variables that do not fit, so
            // an entry may go with only part of its changes; the failure count of e then shows
            // whether its key and variable count found room.
            ByteWriter e = w;
            e.WriteI32BE(key);
            DataPatch childPatch;
            childPatch.Id = patch.Id;
            // An entry stays only when its sub-patch wrote something and the whole entry fit.
            if (!SendRecord(*child, childPatch, e, out, true) || e.FailedWrites() != w.FailedWrites() ||
                e.Length() - start > 0xFFFF || count == 0xFFFF) {
                // Unlike a list, the loop goes on, as a later, smaller entry may still fit.
                // Dropping e and childPatch discards both the bytes and the versions of this one.
                continue;
            }
            w = e;
            ++count;
            kept.push_back(std::move(childPatch));
        }
        countSlot.WriteU16BE(count);
        return count > 0;
    });
    if (!wrote) {
        return false;
    }
    for (const auto& childPatch : kept) {
        patch.VarTable.ApplyPatch(childPatch, false);
    }
    patch.VarTable.Set({record.Context, field.key}, record.VarTable.Get(record.Context, field.key));
    return true;
}

bool WriteScalar(BaseRepData& record, const ProtoRepField& field, DataPatch& patch, ByteWriter& writer) {
    const bool wrote = WriteVariable(writer, field, [&](ByteWriter& w) {
        if (field.kind == FieldKind::KeySet) {
            const auto keys = field.dict->keys(record);
            VarInt::WriteVarIntU32(w, static_cast<std::uint32_t>(keys.size()));
            for (std::int32_t key : keys) {
                // Keys travel as unsigned and ReadKeySet casts them back: -1 goes out as
                // 4294967295.
                VarInt::WriteVarIntU32(w, static_cast<std::uint32_t>(key));
            }
        } else {
            field.value->write(record, w);
        }
        // True even for an empty key set, since a count of 0 is what tells the client that the
        // last entry is gone.
        return true;
    });
    if (wrote) {
        // The version as it stands, not a serial step from 0: any counter value must be acknowledgeable.
        patch.VarTable.Set({record.Context, field.key}, record.VarTable.Get(record.Context, field.key));
    }
    return wrote;
}

bool SendRecord(BaseRepData& record, DataPatch& patch, ByteWriter& writer, WriteContext& out, bool isSubPatch) {
    if (!isSubPatch) {
        writer.WriteU16BE(patch.Id);
    }
    ByteWriter countSlot = writer;
    writer.WriteU16BE(0);
    std::uint16_t count = 0;
    const auto fields = record.Schema().fields;
    // A field that does not fit is passed over and the next one tried. The cap is the reader's own
    // limit: RecvPatchAt refuses a patch with a higher count.
    for (std::size_t i = 0; i < fields.size() && count < ProtoBrokerAuto::kMaxPatchVariables; ++i) {
        const ProtoRepField& field = fields[i];
        bool wrote = false;
        switch (field.kind) {
            case FieldKind::List:
                // With false here, dontRepInGame does not narrow the throttle; only HasPatchAt
                // passes on the caller's isInGame.
                wrote = ListThrottlePasses(record, field, out, false) && WriteList(record, field, patch, writer, out);
                break;
            case FieldKind::Dictionary:
                // No dirty test on the dictionary itself: it goes when at least one entry has
                // something to send.
                wrote = WriteEntries(record, field, patch, writer, out);
                break;
            default: {
                const bool dirty = field.group ? IsGroupDirty(record, field, out) : IsDirty(record, field.key, out);
                wrote = dirty && WriteScalar(record, field, patch, writer);
                break;
            }
        }
        count += wrote ? 1 : 0;
    }
    countSlot.WriteU16BE(count);
    // On false the writer has still moved past the count, and past the id of a top-level patch.
    // WriteEntries then drops its trial copy.
    return count > 0;
}

// Stops at the first variable that is due. It writes nothing and does not weigh space, so
// SendPatch can still return false after a true from here.
bool HasPatchAt(BaseRepData& record, WriteContext& out, bool isInGame) {
    for (const auto& field : record.Schema().fields) {
        switch (field.kind) {
            // A key set is passed over as a reason for a patch, yet SendRecord writes it when it
            // is dirty.
            case FieldKind::KeySet:
                break;
            case FieldKind::List: {
                if (!ListThrottlePasses(record, field, out, isInGame)) {
                    break;
                }
                const std::int32_t listContext = G::CombineHashCodes(record.Context, field.key);
                for (std::size_t index = 0; index < field.list->count(record); ++index) {
                    if (ElementPending(record, listContext, static_cast<std::int32_t>(index), out)) {
                        return true;
                    }
                }
                break;
            }
            case FieldKind::Dictionary:
                for (std::int32_t key : field.dict->keys(record)) {
                    if (HasPatchAt(*field.dict->find(record, key), out, isInGame)) {
                        return true;
                    }
                }
                break;
            default:
                if (field.group ? IsGroupDirty(record, field, out) : IsDirty(record, field.key, out)) {
                    return true;
                }
                break;
        }
    }
    return false;
}

}  // namespace

// Afterwards patch.VarTable holds the versions that were written, entries included; false means
// that no variable went out.
bool ProtoBrokerAuto::SendPatch(BaseRepData& record, VarTable& clientTable, DataPatch& patch, ByteWriter& writer,
                                const ServerRepThrottle& throttle, float now, bool isSubPatch) {
    WriteContext out{clientTable, throttle, now};
    return SendRecord(record, patch, writer, out, isSubPatch);
}

bool ProtoBrokerAuto::HasPatch(BaseRepData& record, VarTable& clientTable, const ServerRepThrottle& throttle, float now,
                               bool isInGame) {
    WriteContext out{clientTable, throttle, now};
    return HasPatchAt(record, out, isInGame);
}

}  // namespace TivProtoBroker
