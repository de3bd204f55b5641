/*
 * Implements the JSON-like Value: access checked by kind, containers shared until written to, and
 * reading and writing of JSON text. Arrays and objects sit behind shared pointers, and the mutable
 * accessors call Detach before they hand out a reference. Parsing runs the library's event parser
 * into ValueBuilder, which assembles the tree on its own stack; writing walks the tree recursively
 * into one string. The As methods throw JsonError on a wrong kind, while the Or methods give the
 * fallback.
 */
#include "engine/core/value.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/format.h"

namespace tivra {

namespace {

// How deeply arrays and objects may nest in text that is read: deeper text is unreadable, as malformed text is.
constexpr int kMaxJsonDepth = 256;

// One null for the whole process, so that const lookups can return a reference when nothing is
// found.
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

// Gives this value a container of its own when others share it, so a write doesn't show in them.
// The copy is one level deep: nested containers stay shared and detach when they are reached for
// writing themselves. A reference from a mutable accessor must not be kept across a copy of the
// value, since writing through it doesn't pass here again.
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
        // The bounds are -2^63 and 2^63. The lower one fits an int64_t and is allowed; the upper
        // is one more than the largest and is not. With this check 3.0 gives 3, while 3.5, NaN and
        // 1e19 throw; casting a value out of range would be undefined.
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
        // Whole numbers beyond 2^53 may be rounded here.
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
    // A number can still fail to be whole or in range: 3.5 passes IsNumber, AsInt throws, and the
    // fallback is returned.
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
    // A null turns into an object on first use, so v["a"]["b"] = 1 builds both levels from an
    // empty value. Other kinds that aren't objects throw in AsObject.
    if (IsNull()) {
        data = std::make_shared<Object>();
    }
    return AsObject()[key];
}

// A missing key or a value that is no object reads as null, so chained const lookups need no check
// at each step.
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

// Stricter than the lookup by key: both a value that is no array and an index past the end throw.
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
    // As with keys, a null becomes the container that is needed.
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

// A string comes out bare, without quotes or escapes; other kinds come out as compact JSON.
std::string Value::ToText() const {
    return IsString() ? AsString() : ToJson(*this);
}

bool Value::operator==(const Value& other) const {
    // Kinds must match, so the integer 1 and the double 1.0 are unequal.
    if (kind() != other.kind()) {
        return false;
    }
    switch (kind()) {
        case Kind::Array:
            // Compared by contents: comparing data would only ask whether both point to the same
            // container.
            return AsArray() == other.AsArray();
        case Kind::Object:
            return AsObject() == other.AsObject();
        default:
            return data == other.data;
    }
}

namespace {

// Builds a Value straight from the parser's events, with no tree of the parser's own in between. Its stack is
// explicit, so no depth of input can exhaust the call stack here; a document nested deeper than kMaxJsonDepth is
// refused as unreadable, so that no reader's recursion over the value (writing, copying, freeing) can either.
class ValueBuilder {
public:
    using Json = nlohmann::json;

    // In these handlers true lets the parser go on and false stops it.
    bool null() { return Add(Value()); }
    bool boolean(bool b) { return Add(Value(b)); }
    bool number_integer(Json::number_integer_t i) { return Add(Value(int64_t(i))); }
    bool number_unsigned(Json::number_unsigned_t u) {
        // Above INT64_MAX the number is kept as a double, possibly rounded: 9223372036854775808
        // becomes a Double, 9223372036854775807 stays an Int.
        return Add(u > uint64_t(INT64_MAX) ? Value(double(u)) : Value(int64_t(u)));
    }
    bool number_float(Json::number_float_t d, const Json::string_t&) { return Add(Value(double(d))); }
    bool string(Json::string_t& s) { return Add(Value(std::move(s))); }
    // JSON text has no binary values, but the parser's handler interface asks for this method.
    bool binary(Json::binary_t&) {
        error = "unsupported JSON value";
        return false;
    }
    bool start_object(std::size_t) { return Open(Value::MakeObject()); }
    bool key(Json::string_t& k) {
        // The name waits in the slot of the innermost open object until Add stores its value.
        keys.back() = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Value::MakeArray()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        error = ex.what();
        return false;
    }

    Value root;
    std::string error;

private:
    bool Open(Value container) {
        // 256 containers may be open at once; the 257th is refused.
        if (open.size() >= size_t(kMaxJsonDepth)) {
            error = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        open.push_back(std::move(container));
        // Arrays get a slot too, though they don't use it, so that both stacks keep the same
        // height.
        keys.emplace_back();
        return true;
    }

    // Pops the finished container first, so that Add puts it into its parent. For {"a":[1]}, the
    // array closes and is stored under "a" in the object; then the object closes, the stack is
    // empty, and it becomes the root.
    bool Close() {
        Value done = std::move(open.back());
        open.pop_back();
        keys.pop_back();
        return Add(std::move(done));
    }

    bool Add(Value v) {
        if (open.empty()) {
            root = std::move(v);
        } else if (open.back().IsArray()) {
            open.back().AsArray().push_back(std::move(v));
        } else {
            open.back().AsObject().set(keys.back(), std::move(v));
        }
        return true;
    }

    std::vector<Value> open;
    std::vector<std::string> keys;
};

// False, with the builder's error, for text that is not one readable JSON value.
bool Build(std::string_view text, ValueBuilder& builder) {
    // The parser also refuses text that follows the first value.
    bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (!parsed && builder.error.empty()) {
        builder.error = "unreadable JSON";
    }
    return parsed;
}

// The length of the well-formed UTF-8 sequence at the start of s, or 0 for a byte that starts none (a stray
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF or a sequence cut short).
size_t Utf8SequenceLength(std::string_view s) {
    // The text must not be empty, as the first byte is read unchecked.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
        // be a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F would
        // pass U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so no byte past the end is read.
    if (s.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// JSON text is UTF-8: a byte that starts no well-formed sequence is written as U+FFFD, the replacement character.
void WriteString(std::string& out, const std::string& s) {
    out += '"';
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(std::string_view(s).substr(i));
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                // Moves on by one byte only, so that good text after a broken sequence is kept: E2
                // 82 41 gives two replacement characters and then "A".
                ++i;
            } else {
                out.append(s, i, length);
                i += length;
            }
            continue;
        }
        ++i;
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

// Appends the value to out. An indent of 0 gives compact text; depth is the level of the value
// itself, so its items go one level further in and its closing bracket back to depth.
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
            // An empty container stays on one line, as [] or {}.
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
    ValueBuilder builder;
    if (!Build(text, builder)) {
        throw JsonError(builder.error);
    }
    // The root is a member of the builder, so without the move it would be copied.
    return std::move(builder.root);
}

// The text "null" and unreadable text give the same result here; callers that must tell them apart
// need ParseJson.
Value ParseJsonOrNull(std::string_view text) {
    ValueBuilder builder;
    return Build(text, builder) ? std::move(builder.root) : Value();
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
