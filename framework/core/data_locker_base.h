#pragma once
// A game's configuration record: value fields bound to join- and start-record keys. Each record lists its fields
// once, in ListFields(), which serves the binder, the current-values report and the launcher's editor.
//
//     class DataLockerConfig : public TivProto::DataLockerBase {
//     public:
//         DataLockerInt gameTime{600};
//         DataLockerIntArray bonuses{{15, 20, 25}};
//     protected:
//         void ListFields(DataLockerFields& fields) override {
//             fields.Add("gameTime", gameTime, JoinRecordOverrideAttribute("T", 600, "300,600"));
//             fields.Add("bonuses", bonuses, JoinRecordOverrideAttribute("BONUSES", "15,20,25", "5,10|15,20,25"));
//         }
//     };
//     auto config = DataLockerBase::Create<DataLockerConfig>(joinRecord);
//
// A field ends with, in rising precedence: its declaration default, its binding defaults (the start binding's
// after the join binding's), the join record's value, and, once OverrideStartRecordDefaults runs, the start
// record's value. A record value that does not convert leaves the field as it was.

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/core/value.h"
#include "framework/core/data_locker_array.h"
#include "framework/core/data_locker_type.h"

namespace TivProto {

// A record key (capital letters only), a default (a number, a text or null for none) and the launcher's
// choices: values separated by commas, or for arrays whole alternatives separated by '|'.
class RecordOverrideBinding {
public:
    const std::string& Key() const { return key; }
    const tivra::Value& DefaultValue() const { return defaultValue; }
    const std::string& DebugOptions() const { return debugOptions; }

protected:
    // Throws std::invalid_argument for an empty key or one with anything but capital letters.
    RecordOverrideBinding(const char* recordName, std::string key, tivra::Value defaultValue, std::string debugOptions);

private:
    std::string key;
    tivra::Value defaultValue;
    std::string debugOptions;
};

class JoinRecordOverrideAttribute : public RecordOverrideBinding {
public:
    explicit JoinRecordOverrideAttribute(std::string key, tivra::Value defaultValue = {}, std::string debugOptions = "")
        : RecordOverrideBinding("Join", std::move(key), std::move(defaultValue), std::move(debugOptions)) {}
};

class StartRecordOverrideAttribute : public RecordOverrideBinding {
public:
    explicit StartRecordOverrideAttribute(std::string key, tivra::Value defaultValue = {},
                                          std::string debugOptions = "")
        : RecordOverrideBinding("Start", std::move(key), std::move(defaultValue), std::move(debugOptions)) {}
};

using DataLockerFieldRef = std::variant<DataLockerInt*, DataLockerBool*, DataLockerDouble*, DataLockerString*,
                                        DataLockerIntArray*, DataLockerFloatArray*, DataLockerStringArray*, double*>;

struct DataLockerField {
    std::string name;
    DataLockerFieldRef field;
    std::optional<JoinRecordOverrideAttribute> join;
    std::optional<StartRecordOverrideAttribute> start;
};

// The table a record fills in ListFields(), in declaration order.
class DataLockerFields {
public:
    template <typename F>
    DataLockerFields& Add(std::string name, F& field) {
        entries.push_back({std::move(name), &field, std::nullopt, std::nullopt});
        return *this;
    }
    template <typename F>
    DataLockerFields& Add(std::string name, F& field, JoinRecordOverrideAttribute join) {
        entries.push_back({std::move(name), &field, std::move(join), std::nullopt});
        return *this;
    }
    template <typename F>
    DataLockerFields& Add(std::string name, F& field, StartRecordOverrideAttribute start) {
        entries.push_back({std::move(name), &field, std::nullopt, std::move(start)});
        return *this;
    }
    template <typename F>
    DataLockerFields& Add(std::string name, F& field, JoinRecordOverrideAttribute join,
                          StartRecordOverrideAttribute start) {
        entries.push_back({std::move(name), &field, std::move(join), std::move(start)});
        return *this;
    }
    const std::vector<DataLockerField>& Entries() const { return entries; }

private:
    std::vector<DataLockerField> entries;
};

class DataLockerBase {
public:
    DataLockerBool SkipStartScreen{DataLockerDeferred{}};
    DataLockerBool SkipEndScreen{DataLockerDeferred{}};
    DataLockerBool SkipRules{DataLockerDeferred{}};

    virtual ~DataLockerBase() = default;

    // Makes the record and binds it to the join record (an empty object when the host sent none).
    template <typename T>
    static std::unique_ptr<T> Create(const tivra::Value& joinRecord) {
        auto record = std::make_unique<T>();
        record->Bind(joinRecord);
        return record;
    }

    // The binder, for a record that lives as a member: numbers the base fields after the record's own, then
    // applies the binding defaults and the join record's values.
    void Bind(const tivra::Value& joinRecord);

    // Applies the start record's values of the start bindings. Games call the base first, then set fields of
    // their own kinds.
    virtual void OverrideStartRecordDefaults(const tivra::Value& startRecord);

    // Every field with its bindings: the record's own fields, then the inherited ones.
    std::vector<DataLockerField> DescribeFields();

    static std::vector<std::string> GetOverrideableJoinRecordParams(DataLockerBase& record);
    static std::vector<std::string> GetOverrideableStartRecordParams(DataLockerBase& record);

    // Start-binding key to the current value as text; doubles always with '.'.
    tivra::OrderedMap<std::string, std::string> GetCurrentValues();

    void LogJoinRecordParameters() {}
    void LogStartRecordParameters() {}

    // Converts and applies one record value; false (and the field unchanged) when it does not convert.
    static bool ApplyValue(const DataLockerFieldRef& field, const tivra::Value& value);

protected:
    // Lists this record's own fields. A record derived from another config lists its own and then calls its
    // parent's ListFields.
    virtual void ListFields(DataLockerFields& fields) {}
};

}  // namespace TivProto
