#include "engine/core/value.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/format.h"

namespace tivra {

namespace {

const Value& NullValue() {
    static const Value null;
    return null;
}

const char* KindName(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::Null:
            return "null";
        case Value::Kind::Bool:
            return "bool";
        case Value::Kind::Int:
            return "integer";
        case Value::Kind::Double:
            return "number";
        case Value::Kind::String:
            return "string";
        case Value::Kind::Array:
            return "array";
        case Value::Kind::Object:
            return "object";
    }
    return "?";
}

[[noreturn]] void WrongKind(Value::Kind have, const char* want) {
    throw JsonError(std::string("expected ") + want + ", found " + KindName(have));
}

}  // namespace

void Value::Detach() {
    if (auto* a = std::get_if<std::shared_ptr<Array>>(&data); a && a->use_count() > 1) {
        *a = std::make_shared<Array>(**a);
    } else if (auto* o = std::get_if<std::shared_ptr<Object>>(&data); o && o->use_count() > 1) {
        *o = std::make_shared<Object>(**o);
    }
}

bool Value::AsBool() const {
    if (!IsBool()) {
        WrongKind(kind(), "bool");
    }
    return std::get<bool>(data);
}

int64_t Value::AsInt() const {
    if (IsInt()) {
        return std::get<int64_t>(data);
    }
    if (IsDouble()) {
        double d = std::get<double>(data);
        if (std::isfinite(d) && d == std::floor(d) && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18) {
            return int64_t(d);
        }
        throw JsonError("number is not a whole number in range");
    }
    WrongKind(kind(), "integer");
}

double Value::AsDouble() const {
    if (IsDouble()) {
        return std::get<double>(data);
    }
    if (IsInt()) {
        return double(std::get<int64_t>(data));
    }
    WrongKind(kind(), "number");
}

const std::string& Value::AsString() const {
    if (!IsString()) {
        WrongKind(kind(), "string");
    }
    return std::get<std::string>(data);
}

const Value::Array& Value::AsArray() const {
    if (!IsArray()) {
        WrongKind(kind(), "array");
    }
    return *std::get<std::shared_ptr<Array>>(data);
}

Value::Array& Value::AsArray() {
    if (!IsArray()) {
        WrongKind(kind(), "array");
    }
    Detach();
    return *std::get<std::shared_ptr<Array>>(data);
}

const Value::Object& Value::AsObject() const {
    if (!IsObject()) {
        WrongKind(kind(), "object");
    }
    return *std::get<std::shared_ptr<Object>>(data);
}

Value::Object& Value::AsObject() {
    if (!IsObject()) {
        WrongKind(kind(), "object");
    }
    Detach();
    return *std::get<std::shared_ptr<Object>>(data);
}

bool Value::BoolOr(bool fallback) const {
    return IsBool() ? std::get<bool>(data) : fallback;
}

int64_t Value::IntOr(int64_t fallback) const {
    try {
        return IsNumber() ? AsInt() : fallback;
    } catch (const JsonError&) {
        return fallback;
    }
}

double Value::DoubleOr(double fallback) const {
    return IsNumber() ? AsDouble() : fallback;
}

std::string Value::StringOr(const std::string& fallback) const {
    return IsString() ? std::get<std::string>(data) : fallback;
}

Value& Value::operator[](const std::string& key) {
    if (IsNull()) {
        data = std::make_shared<Object>();
    }
    return AsObject()[key];
}

const Value& Value::operator[](const std::string& key) const {
    const Value* found = Find(key);
    return found ? *found : NullValue();
}

const Value* Value::Find(const std::string& key) const {
    if (!IsObject()) {
        return nullptr;
    }
    return AsObject().get(key);
}

const Value& Value::operator[](size_t index) const {
    const Array& array = AsArray();
    if (index >= array.size()) {
        throw JsonError("array index " + std::to_string(index) + " out of range");
    }
    return array[index];
}

Value& Value::operator[](size_t index) {
    Array& array = AsArray();
    if (index >= array.size()) {
        throw JsonError("array index " + std::to_string(index) + " out of range");
    }
    return array[index];
}

void Value::Push(Value v) {
    if (IsNull()) {
        data = std::make_shared<Array>();
    }
    AsArray().push_back(std::move(v));
}

size_t Value::Size() const {
    if (IsArray()) {
        return AsArray().size();
    }
    if (IsObject()) {
        return AsObject().size();
    }
    return 0;
}

std::string Value::ToText() const {
    return IsString() ? AsString() : ToJson(*this);
}

bool Value::operator==(const Value& other) const {
    if (kind() != other.kind()) {
        return false;
    }
    switch (kind()) {
        case Kind::Array:
            return AsArray() == other.AsArray();
        case Kind::Object:
            return AsObject() == other.AsObject();
        default:
            return data == other.data;
    }
}

namespace {

Value FromNlohmann(const nlohmann::ordered_json& json) {
    using Type = nlohmann::ordered_json::value_t;
    switch (json.type()) {
        case Type::null:
        case Type::discarded:
            return {};
        case Type::boolean:
            return json.get<bool>();
        case Type::number_integer:
            return json.get<int64_t>();
        case Type::number_unsigned: {
            uint64_t u = json.get<uint64_t>();
            if (u > uint64_t(INT64_MAX)) {
                return double(u);
            }
            return int64_t(u);
        }
        case Type::number_float:
            return json.get<double>();
        case Type::string:
            return json.get<std::string>();
        case Type::array: {
            Value::Array array;
            array.reserve(json.size());
            for (const auto& item : json) {
                array.push_back(FromNlohmann(item));
            }
            return array;
        }
        case Type::object: {
            Value::Object object;
            for (const auto& [key, item] : json.items()) {
                object.set(key, FromNlohmann(item));
            }
            return object;
        }
        case Type::binary:
            break;
    }
    throw JsonError("unsupported JSON value");
}

void WriteString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
}

void Write(std::string& out, const Value& value, int indent, int depth) {
    auto newline = [&](int level) {
        if (indent > 0) {
            out += '\n';
            out.append(size_t(indent * level), ' ');
        }
    };
    switch (value.kind()) {
        case Value::Kind::Null:
            out += "null";
            break;
        case Value::Kind::Bool:
            out += value.AsBool() ? "true" : "false";
            break;
        case Value::Kind::Int:
            out += std::to_string(value.AsInt());
            break;
        case Value::Kind::Double: {
            double d = value.AsDouble();
            // JSON has no infinities or NaN; they are written as null, as most writers do.
            out += std::isfinite(d) ? ShortestDouble(d) : "null";
            break;
        }
        case Value::Kind::String:
            WriteString(out, value.AsString());
            break;
        case Value::Kind::Array: {
            out += '[';
            bool first = true;
            for (const Value& item : value.AsArray()) {
                out += first ? "" : ",";
                first = false;
                newline(depth + 1);
                Write(out, item, indent, depth + 1);
            }
            if (!first) {
                newline(depth);
            }
            out += ']';
            break;
        }
        case Value::Kind::Object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.AsObject()) {
                out += first ? "" : ",";
                first = false;
                newline(depth + 1);
                WriteString(out, key);
                out += indent > 0 ? ": " : ":";
                Write(out, item, indent, depth + 1);
            }
            if (!first) {
                newline(depth);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

Value ParseJson(std::string_view text) {
    try {
        return FromNlohmann(nlohmann::ordered_json::parse(text.begin(), text.end()));
    } catch (const nlohmann::json::exception& error) {
        throw JsonError(error.what());
    }
}

Value ParseJsonOrNull(std::string_view text) {
    auto parsed = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    return parsed.is_discarded() ? Value() : FromNlohmann(parsed);
}

std::string ToJson(const Value& value) {
    std::string out;
    Write(out, value, 0, 0);
    return out;
}

std::string ToPrettyJson(const Value& value) {
    std::string out;
    Write(out, value, 2, 0);
    return out;
}

}  // namespace tivra
