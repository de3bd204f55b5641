#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tournament/protocol/event.h"
#include "tournament/protocol/field.h"
#include "tournament/protocol/var_table.h"

namespace TivProtoBroker {

class BaseRepData;

// Access to a list variable: elements travel as var-ints, signed (zig-zag) or not.
struct ListOps {
    bool signedElements;
    std::size_t (*count)(const BaseRepData&);
    void (*growTo)(BaseRepData&, std::size_t count);  // appends default values up to count
    void (*set)(BaseRepData&, std::size_t index, std::uint32_t raw);
    std::uint32_t (*get)(const BaseRepData&, std::size_t index);
    void (*print)(const BaseRepData&, std::size_t index, std::string&);
};

// Access to a dictionary of child records, shared by its key-set and its entries variables.
struct DictOps {
    const char* SingleName;  // "player", "round", "action"
    std::int32_t keySetKey;
    std::int32_t entriesKey;
    BaseRepData* (*find)(BaseRepData&, std::int32_t key);
    BaseRepData* (*create)(BaseRepData&, std::int32_t key);
    // A child that belongs to no dictionary, to read and drop an entry that must not be kept.
    std::unique_ptr<BaseRepData> (*detached)(BaseRepData&, std::int32_t key);
    std::vector<std::int32_t> (*keys)(const BaseRepData&);
    // Removes the entries not in sortedKeys, except those that a patch newer than patchId created.
    void (*retain)(BaseRepData&, const std::vector<std::int32_t>& sortedKeys, std::uint16_t patchId);
};

// One row of a record's field table. Rows stand in the order a writer sends them; members of a group stand
// together.
struct ProtoRepField {
    const char* name;
    std::int32_t key;
    FieldKind kind;
    const ValueOps<BaseRepData>* value = nullptr;
    const ListOps* list = nullptr;
    const DictOps* dict = nullptr;
    Event& (*changed)(BaseRepData&) = nullptr;  // raised when a patch applies the variable
    const char* group = nullptr;                // variables of one group are sent together
    bool dontRepInGame = false;

    constexpr ProtoRepField RepGroup(const char* name) const {
        ProtoRepField copy = *this;
        copy.group = name;
        return copy;
    }
    constexpr ProtoRepField DontRepInGame() const {
        ProtoRepField copy = *this;
        copy.dontRepInGame = true;
        return copy;
    }
    template <auto EventMember>
    constexpr ProtoRepField OnRep() const {
        ProtoRepField copy = *this;
        copy.changed = [](BaseRepData& record) -> Event& {
            using Owner = typename FieldCodec::MemberTraits<decltype(EventMember)>::Owner;
            return static_cast<Owner&>(record).*EventMember;
        };
        return copy;
    }
};

struct RecordSchema {
    const char* name;
    std::span<const ProtoRepField> fields;

    const ProtoRepField* Find(std::int32_t key) const {
        for (const auto& field : fields) {
            if (field.key == key) {
                return &field;
            }
        }
        return nullptr;
    }
};

// Base of every replicated record. Records are not copied: their containers point back at them.
class BaseRepData {
public:
    static constexpr std::uint8_t FalseByte = 0;
    static constexpr std::uint8_t TrueByte = 1;

    BaseRepData(std::int32_t id, std::int32_t context) : Id(id), Context(context) {}
    virtual ~BaseRepData() = default;
    BaseRepData(const BaseRepData&) = delete;
    BaseRepData& operator=(const BaseRepData&) = delete;

    virtual const RecordSchema& Schema() const = 0;

    void EmitChanged() { Changed.Emit(); }
    // Writer side: the variable changed, so its counter moves on.
    void SetDirty(std::int32_t varKey) { VarTable.Advance(Context, varKey); }

    std::int32_t Id;
    std::int32_t Context;
    TivProtoBroker::VarTable VarTable;
    Event Changed;

    // Receiver side: per key-set variable, the keys it last applied. A late patch must not bring back an entry
    // that a newer key set removed.
    std::map<std::int32_t, std::vector<std::int32_t>> heldKeySets;
    // Receiver side: the patch that created this record in its parent's dictionary. A key set older than that
    // patch was written before the record existed and must not remove it.
    std::uint16_t createdByPatch = 0;
};

template <class T>
class RepData : public BaseRepData {
public:
    using BaseRepData::BaseRepData;
    const RecordSchema& Schema() const override { return T::kSchema; }
};

}  // namespace TivProtoBroker
