#pragma once
// Records read from the host's JSON by field name. Each record lists its fields once, in a table of
// (JSON key, member); the same table reads, writes and lets a launcher show the record.
//
// Reading rule: unknown keys are ignored, a missing key leaves the member as constructed, and a value of the
// wrong kind is ignored too (a text member takes a number or a boolean as its JSON text).

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace Tivra3PrimeAPI {

template <typename T>
struct RecordField {
    std::string name;
    std::function<void(T&, const tivra::Value&)> read;
    std::function<tivra::Value(const T&)> write;
};

template <typename T>
concept Record = requires { T::Fields(); };

inline void ReadMember(std::string& out, const tivra::Value& v) {
    if (v.IsString()) {
        out = v.AsString();
    } else if (v.IsNull()) {
        out.clear();
    } else if (v.IsNumber() || v.IsBool()) {
        out = v.ToText();
    }
}
inline void ReadMember(int32_t& out, const tivra::Value& v) {
    if (v.IsInt() || v.IsDouble()) {
        // In range before it is converted: a number past an int's range (or NaN) has no int to compare with.
        double d = v.AsDouble();
        if (d >= -2147483648.0 && d <= 2147483647.0 && d == double(int32_t(d))) {
            out = int32_t(d);
        }
    }
}
inline void ReadMember(float& out, const tivra::Value& v) {
    // Only what a float holds: a number past its range would read as an infinity.
    if (v.IsNumber() && std::fabs(v.AsDouble()) <= 3.4028234663852886e38) {
        out = float(v.AsDouble());
    }
}
inline void ReadMember(bool& out, const tivra::Value& v) {
    if (v.IsBool()) {
        out = v.AsBool();
    }
}
template <Record R>
void ReadRecord(R& out, const tivra::Value& object);
template <Record R>
void ReadMember(R& out, const tivra::Value& v) {
    if (v.IsObject()) {
        ReadRecord(out, v);
    } else if (v.IsNull()) {
        out = R{};
    }
}
template <typename E>
void ReadMember(std::vector<E>& out, const tivra::Value& v) {
    if (v.IsNull()) {
        out.clear();
    }
    if (!v.IsArray()) {
        return;
    }
    out.clear();
    for (const tivra::Value& item : v.AsArray()) {
        E element{};
        ReadMember(element, item);
        out.push_back(std::move(element));
    }
}

inline tivra::Value WriteMember(const std::string& v) {
    return tivra::Value(v);
}
inline tivra::Value WriteMember(int32_t v) {
    return tivra::Value(v);
}
// A float is written in its shortest single-precision form (0.1f as 0.1, not 0.10000000149011612).
tivra::Value FloatValue(float v);
inline tivra::Value WriteMember(float v) {
    return FloatValue(v);
}
inline tivra::Value WriteMember(bool v) {
    return tivra::Value(v);
}
template <Record R>
tivra::Value WriteRecord(const R& record);
template <Record R>
tivra::Value WriteMember(const R& v) {
    return WriteRecord(v);
}
template <typename E>
tivra::Value WriteMember(const std::vector<E>& v) {
    tivra::Value array = tivra::Value::MakeArray();
    for (const E& e : v) {
        array.Push(WriteMember(e));
    }
    return array;
}

template <typename T, typename M>
RecordField<T> Field(std::string name, M T::* member) {
    return RecordField<T>{std::move(name),
                          [member](T& record, const tivra::Value& v) { ReadMember(record.*member, v); },
                          [member](const T& record) { return WriteMember(record.*member); }};
}

template <Record R>
void ReadRecord(R& out, const tivra::Value& object) {
    if (!object.IsObject()) {
        return;
    }
    for (const RecordField<R>& field : R::Fields()) {
        if (const tivra::Value* v = object.Find(field.name)) {
            field.read(out, *v);
        }
    }
}

template <Record R>
tivra::Value WriteRecord(const R& record) {
    tivra::Value object = tivra::Value::MakeObject();
    for (const RecordField<R>& field : R::Fields()) {
        object[field.name] = field.write(record);
    }
    return object;
}

// Number and boolean texts as the host sends them.
bool ParseFloatText(std::string_view text, float& out);
bool ParseIntText(std::string_view text, int32_t& out);
// Case-insensitive "true" or "false", surrounding white space allowed.
bool ParseBoolText(std::string_view text, bool& out);

}  // namespace Tivra3PrimeAPI
