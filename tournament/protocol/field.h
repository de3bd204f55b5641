#pragma once

// Field kinds and their value encodings. Messages and replicated records describe their fields once, in tables
// built from these pieces; the one codec in codec.h reads, writes and prints every table.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "tournament/protocol/byte_reader.h"
#include "tournament/protocol/byte_writer.h"
#include "tournament/protocol/fixed_string.h"
#include "tournament/protocol/var_int.h"

namespace TivProtoBroker {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Vec3Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    friend bool operator==(const Vec3Int&, const Vec3Int&) = default;
};

enum class FieldKind : std::uint8_t {
    VarInt,      // key negated, U32 var-int of the value's 32 bits, no length
    Float,       // little-endian single
    Double,      // little-endian double
    Bool,        // one byte, any non-zero byte is true
    Text,        // optional string as a fixed-512 string
    Fixed128,    // fixed-capacity string, 125 bytes
    Fixed512,    // fixed-capacity string, 509 bytes
    TextList,    // optional list: u16 count, then fixed-512 strings
    Vector,      // three floats
    IntVector,   // three S32 var-ints
    Int32,       // records only: i32 big-endian
    String,      // records only: std::string as a fixed-512 string
    List,        // records only: list with element versions
    KeySet,      // records only: the keys of a dictionary
    Dictionary,  // records only: entries with sub-patches
};

// Every kind but var-int carries its key positive, followed by a u16 length.
constexpr bool HasLength(FieldKind kind) {
    return kind != FieldKind::VarInt;
}

// The vector's omission threshold on its squared length, in single precision.
inline constexpr float kVectorEpsilonSquared = 9.9999994e-11f;

namespace FieldCodec {

template <class T>
std::uint32_t ToRaw(T value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::uint32_t>(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return static_cast<std::uint32_t>(value);
    }
}

template <class T>
T FromRaw(std::uint32_t raw) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(raw));
    } else {
        return static_cast<T>(raw);
    }
}

// Fixed strings: u16 little-endian byte count, then the bytes. A count above the capacity reads as empty and
// consumes only the count.
void WriteFixed(ByteWriter& writer, std::string_view text, std::size_t capacity);
std::string ReadFixed(ByteReader& reader, std::size_t capacity);

void AppendNumber(std::string& out, double value);
void AppendNumber(std::string& out, float value);
void AppendQuoted(std::string& out, std::string_view text);

template <class T>
void AppendValue(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        out += EnumName(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendNumber(out, value);
    } else if constexpr (std::is_integral_v<T>) {
        out += std::to_string(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendQuoted(out, value);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (value) {
            AppendQuoted(out, *value);
        } else {
            out += "null";
        }
    } else if constexpr (std::is_same_v<T, std::optional<std::vector<std::string>>>) {
        if (!value) {
            out += "null";
            return;
        }
        out += '[';
        for (std::size_t i = 0; i < value->size(); ++i) {
            out += i ? ", " : "";
            AppendQuoted(out, (*value)[i]);
        }
        out += ']';
    } else if constexpr (std::is_same_v<T, Vec3>) {
        out += '(';
        AppendNumber(out, value.x);
        out += ", ";
        AppendNumber(out, value.y);
        out += ", ";
        AppendNumber(out, value.z);
        out += ')';
    } else if constexpr (std::is_same_v<T, Vec3Int>) {
        out += '(' + std::to_string(value.x) + ", " + std::to_string(value.y) + ", " + std::to_string(value.z) + ')';
    } else {
        AppendQuoted(out, value.Value());  // fixed strings
    }
}

// The value encoding of one kind for one C++ type.
template <FieldKind Kind, class T>
struct KindCodec {
    static void Write(ByteWriter& w, const T& v) {
        if constexpr (Kind == FieldKind::VarInt) {
            VarInt::WriteVarIntU32(w, ToRaw(v));
        } else if constexpr (Kind == FieldKind::Float) {
            w.WriteFloat(v);
        } else if constexpr (Kind == FieldKind::Double) {
            w.WriteDouble(v);
        } else if constexpr (Kind == FieldKind::Bool) {
            w.WriteByte(v ? 1 : 0);
        } else if constexpr (Kind == FieldKind::Text) {
            WriteFixed(w, v ? std::string_view(*v) : std::string_view(), FixedString512::kCapacity);
        } else if constexpr (Kind == FieldKind::String) {
            WriteFixed(w, v, FixedString512::kCapacity);
        } else if constexpr (Kind == FieldKind::Fixed128 || Kind == FieldKind::Fixed512) {
            WriteFixed(w, v.Value(), T::kCapacity);
        } else if constexpr (Kind == FieldKind::TextList) {
            const std::size_t count = v ? v->size() : 0;
            w.WriteU16BE(static_cast<std::uint16_t>(count > 0xFFFF ? 0xFFFF : count));
            for (std::size_t i = 0; i < count && i < 0xFFFF; ++i) {
                WriteFixed(w, (*v)[i], FixedString512::kCapacity);
            }
        } else if constexpr (Kind == FieldKind::Vector) {
            w.WriteFloat(v.x);
            w.WriteFloat(v.y);
            w.WriteFloat(v.z);
        } else if constexpr (Kind == FieldKind::IntVector) {
            VarInt::WriteVarIntS32(w, v.x);
            VarInt::WriteVarIntS32(w, v.y);
            VarInt::WriteVarIntS32(w, v.z);
        } else if constexpr (Kind == FieldKind::Int32) {
            w.WriteI32BE(v);
        } else {
            static_assert(Kind == FieldKind::VarInt, "no value encoding for this kind");
        }
    }

    static T Read(ByteReader& r) {
        if constexpr (Kind == FieldKind::VarInt) {
            return FromRaw<T>(VarInt::ReadVarIntU32(r));
        } else if constexpr (Kind == FieldKind::Float) {
            return r.ReadFloat();
        } else if constexpr (Kind == FieldKind::Double) {
            return r.ReadDouble();
        } else if constexpr (Kind == FieldKind::Bool) {
            return r.ReadByte() != 0;
        } else if constexpr (Kind == FieldKind::Text) {
            return ReadFixed(r, FixedString512::kCapacity);
        } else if constexpr (Kind == FieldKind::String) {
            return ReadFixed(r, FixedString512::kCapacity);
        } else if constexpr (Kind == FieldKind::Fixed128 || Kind == FieldKind::Fixed512) {
            return T(ReadFixed(r, T::kCapacity));
        } else if constexpr (Kind == FieldKind::TextList) {
            std::vector<std::string> list;
            const std::uint16_t count = r.ReadU16BE();
            for (std::uint16_t i = 0; i < count && !r.HasFailedReads(); ++i) {
                list.push_back(ReadFixed(r, FixedString512::kCapacity));
            }
            return list;
        } else if constexpr (Kind == FieldKind::Vector) {
            Vec3 v;
            v.x = r.ReadFloat();
            v.y = r.ReadFloat();
            v.z = r.ReadFloat();
            return v;
        } else if constexpr (Kind == FieldKind::IntVector) {
            Vec3Int v;
            v.x = VarInt::ReadVarIntS32(r);
            v.y = VarInt::ReadVarIntS32(r);
            v.z = VarInt::ReadVarIntS32(r);
            return v;
        } else {
            static_assert(Kind == FieldKind::Int32, "no value encoding for this kind");
            return r.ReadI32BE();
        }
    }

    // Defaults are not sent in message bodies. The test compares with zero, never with an initial value.
    static bool IsDefault(const T& v) {
        if constexpr (Kind == FieldKind::VarInt) {
            return ToRaw(v) == 0;
        } else if constexpr (Kind == FieldKind::Float || Kind == FieldKind::Double) {
            return v == 0;  // -0.0 counts as 0, NaN does not
        } else if constexpr (Kind == FieldKind::Bool) {
            return !v;
        } else if constexpr (Kind == FieldKind::Text || Kind == FieldKind::TextList) {
            return !v.has_value();
        } else if constexpr (Kind == FieldKind::Fixed128 || Kind == FieldKind::Fixed512) {
            return v.IsEmpty();
        } else if constexpr (Kind == FieldKind::String) {
            return v.empty();
        } else if constexpr (Kind == FieldKind::Vector) {
            return v.x * v.x + v.y * v.y + v.z * v.z < kVectorEpsilonSquared;
        } else if constexpr (Kind == FieldKind::IntVector) {
            return v.x == 0 && v.y == 0 && v.z == 0;
        } else {
            return v == 0;
        }
    }
};

template <class T>
constexpr FieldKind DefaultKind() {
    if constexpr (std::is_same_v<T, bool>) {
        return FieldKind::Bool;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return FieldKind::VarInt;
    } else if constexpr (std::is_same_v<T, float>) {
        return FieldKind::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        return FieldKind::Double;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return FieldKind::Text;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return FieldKind::String;
    } else if constexpr (std::is_same_v<T, FixedString128>) {
        return FieldKind::Fixed128;
    } else if constexpr (std::is_same_v<T, FixedString512>) {
        return FieldKind::Fixed512;
    } else if constexpr (std::is_same_v<T, std::optional<std::vector<std::string>>>) {
        return FieldKind::TextList;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return FieldKind::Vector;
    } else {
        static_assert(std::is_same_v<T, Vec3Int>, "no field kind for this type");
        return FieldKind::IntVector;
    }
}

template <class>
struct MemberTraits;
template <class C, class T>
struct MemberTraits<T C::*> {
    using Owner = C;
    using Type = T;
};

}  // namespace FieldCodec

// Decides, once a value was read whole, whether it is stored.
struct StoreGate {
    virtual bool Allow() const = 0;

protected:
    ~StoreGate() = default;
};

// Type-erased access to one scalar field of an object whose static type is Base.
template <class Base>
struct ValueOps {
    void (*write)(const Base&, ByteWriter&);
    // Reads the value always, so that the stream stays aligned. Without a gate the value is stored as read (zeros
    // for missing bytes); with one, only when it was read whole and the gate allows it.
    void (*read)(Base&, ByteReader&, const StoreGate* gate);
    bool (*isDefault)(const Base&);
    void (*print)(const Base&, std::string&);
};

template <class Base, auto Member, FieldKind Kind>
struct ValueOpsFor {
    using Owner = typename FieldCodec::MemberTraits<decltype(Member)>::Owner;
    using T = typename FieldCodec::MemberTraits<decltype(Member)>::Type;
    using Codec = FieldCodec::KindCodec<Kind, T>;

    static constexpr ValueOps<Base> ops = {
        [](const Base& b, ByteWriter& w) { Codec::Write(w, static_cast<const Owner&>(b).*Member); },
        [](Base& b, ByteReader& r, const StoreGate* gate) {
            const int before = r.FailedReads();
            T value = Codec::Read(r);
            if (!gate || (r.FailedReads() == before && gate->Allow())) {
                static_cast<Owner&>(b).*Member = std::move(value);
            }
        },
        [](const Base& b) { return Codec::IsDefault(static_cast<const Owner&>(b).*Member); },
        [](const Base& b, std::string& out) { FieldCodec::AppendValue(out, static_cast<const Owner&>(b).*Member); },
    };
};

}  // namespace TivProtoBroker
