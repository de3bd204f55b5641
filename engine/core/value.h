#pragma once
// A plain JSON-like value: what records, messages, settings and bundles' indexes are read into.
// Objects keep their keys in insertion order, and whole numbers stay integers.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/ordered_map.h"

namespace tivra {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Value {
public:
    using Array = std::vector<Value>;
    using Object = OrderedMap<std::string, Value>;
    enum class Kind { Null, Bool, Int, Double, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data(b) {}
    Value(int i) : data(int64_t{i}) {}
    Value(unsigned i) : data(int64_t{i}) {}
    Value(int64_t i) : data(i) {}
    Value(long long i) : data(int64_t(i)) {}
    Value(uint64_t i) : data(int64_t(i)) {}
    Value(double d) : data(d) {}
    Value(float f) : data(double(f)) {}
    Value(const char* s) : data(std::string(s)) {}
    Value(std::string s) : data(std::move(s)) {}
    Value(std::string_view s) : data(std::string(s)) {}
    Value(Array a) : data(std::make_shared<Array>(std::move(a))) {}
    Value(Object o) : data(std::make_shared<Object>(std::move(o))) {}

    static Value MakeArray() { return Value(Array{}); }
    static Value MakeObject() { return Value(Object{}); }

    Kind kind() const { return Kind(data.index()); }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsBool() const { return kind() == Kind::Bool; }
    bool IsInt() const { return kind() == Kind::Int; }
    bool IsDouble() const { return kind() == Kind::Double; }
    bool IsNumber() const { return IsInt() || IsDouble(); }
    bool IsString() const { return kind() == Kind::String; }
    bool IsArray() const { return kind() == Kind::Array; }
    bool IsObject() const { return kind() == Kind::Object; }

    // Strict readers: they throw JsonError on the wrong kind.
    bool AsBool() const;
    int64_t AsInt() const;  // a double converts only when it is whole and in range
    double AsDouble() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Object& AsObject() const;
    Object& AsObject();

    // Lenient readers: the fallback on a missing or unconvertible value.
    bool BoolOr(bool fallback) const;
    int64_t IntOr(int64_t fallback) const;
    double DoubleOr(double fallback) const;
    std::string StringOr(const std::string& fallback) const;

    // Object access. operator[] on a null value makes it an object; a missing key reads as null.
    Value& operator[](const std::string& key);
    const Value& operator[](const std::string& key) const;
    const Value* Find(const std::string& key) const;
    bool Has(const std::string& key) const { return Find(key) != nullptr; }
    // Array access, checked.
    const Value& operator[](size_t index) const;
    Value& operator[](size_t index);
    void Push(Value v);
    size_t Size() const;

    // The value as text the way records carry it: strings as they are, numbers and booleans as JSON writes them.
    std::string ToText() const;

    bool operator==(const Value& other) const;

private:
    // Arrays and objects are shared copy-on-write so that values copy cheaply.
    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>>
        data;
    void Detach();
};

// Throws JsonError with the position on malformed text, also on text nested deeper than 256 levels.
Value ParseJson(std::string_view text);
// The same, with a null value for text that is no JSON: for readers that treat bad text as absent.
Value ParseJsonOrNull(std::string_view text);
// Compact JSON; doubles in their shortest form that reads back the same.
std::string ToJson(const Value& value);
std::string ToPrettyJson(const Value& value);

}  // namespace tivra
