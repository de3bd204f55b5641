#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "tournament/protocol/byte_reader.h"
#include "tournament/protocol/byte_writer.h"
#include "tournament/protocol/field.h"
#include "tournament/protocol/message_type.h"

namespace TivProtoBroker {

class BaseMessage;

// One row of a message's field table, in wire order.
struct MessageField {
    const char* name;
    std::int32_t key;
    FieldKind kind;
    const ValueOps<BaseMessage>* ops;
    bool secret = false;  // shown masked in log texts

    constexpr MessageField Secret() const {
        MessageField copy = *this;
        copy.secret = true;
        return copy;
    }
};

struct MessageSchema {
    const char* name;
    EPBMessageType type;  // None for a class that has no message type
    std::span<const MessageField> fields;
};

namespace MsgFields {
namespace detail {

template <auto Member, FieldKind Kind>
constexpr MessageField Row(const char* name, std::int32_t key) {
    using T = typename FieldCodec::MemberTraits<decltype(Member)>::Type;
    static_assert(FieldCodec::DefaultKind<T>() == Kind, "the member's type does not travel as this kind");
    return {name, key, Kind, &ValueOpsFor<BaseMessage, Member, Kind>::ops};
}

}  // namespace detail

// Field descriptors of message bodies, one per kind. Each names how its field travels; the member's C++ type must
// be the one that kind carries, so a row that pairs them wrongly does not compile.

// Key negated, U32 var-int of the value's 32 bits, no length; written when not 0.
template <auto Member>
constexpr MessageField RepVarInt(const char* name, std::int32_t key) {
    return detail::Row<Member, FieldKind::VarInt>(name, key);
}
// One byte; written when true.
template <auto Member>
constexpr MessageField RepBool(const char* name, std::int32_t key) {
    return detail::Row<Member, FieldKind::Bool>(name, key);
}
// IEEE single, little-endian; written when not 0.
template <auto Member>
constexpr MessageField RepFloat(const char* name, std::int32_t key) {
    return detail::Row<Member, FieldKind::Float>(name, key);
}
// IEEE double, little-endian; written when not 0.
template <auto Member>
constexpr MessageField RepDouble(const char* name, std::int32_t key) {
    return detail::Row<Member, FieldKind::Double>(name, key);
}
// Text as a fixed-512 string; written when present, empty or not.
template <auto Member>
constexpr MessageField RepString(const char* name, std::int32_t key) {
    return detail::Row<Member, FieldKind::Text>(name, key);
}
// Fixed-capacity strings; written when not empty.
template <auto Member>
constexpr MessageField RepString128(const char* name, std::int32_t key) {
    return detail::Row<Member, FieldKind::Fixed128>(name, key);
}
template <auto Member>
constexpr MessageField RepString512(const char* name, std::int32_t key) {
    return detail::Row<Member, FieldKind::Fixed512>(name, key);
}
// u16 count, then fixed-512 strings; written when present.
template <auto Member>
constexpr MessageField RepStringList_MESSAGES_ONLY(const char* name, std::int32_t key) {
    return detail::Row<Member, FieldKind::TextList>(name, key);
}
// Three floats; written when the squared length is not below the threshold.
template <auto Member>
constexpr MessageField RepVector3(const char* name, std::int32_t key) {
    return detail::Row<Member, FieldKind::Vector>(name, key);
}
// Three S32 var-ints; written when any is not 0.
template <auto Member>
constexpr MessageField RepVector3Int(const char* name, std::int32_t key) {
    return detail::Row<Member, FieldKind::IntVector>(name, key);
}

}  // namespace MsgFields

// Base of every message class. The classes hold data and a field table; the codec does the rest.
class BaseMessage {
public:
    virtual ~BaseMessage() = default;

    // Set by the reader: the byte after the last field was the terminator.
    bool AppearsValid = false;

    virtual const MessageSchema& Schema() const = 0;

    EPBMessageType Type() const { return Schema().type; }
    // Appends the body: field count, the fields that differ from their defaults, terminator.
    void Write(ByteWriter& writer) const;
    // Fills the fields from a body; fields absent from it keep their values.
    void ReadInto(ByteReader& reader);
    // "MSG_Name[Field:value ...]", secrets masked.
    std::string ToString() const;

    static void VerbLog(std::string_view text);
};

// Gives a message class its static Read.
template <class Self>
class Message : public BaseMessage {
public:
    const MessageSchema& Schema() const override { return Self::kSchema; }

    static Self Read(ByteReader& reader) {
        Self message;
        message.ReadInto(reader);
        return message;
    }
};

}  // namespace TivProtoBroker
