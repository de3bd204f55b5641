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

// A row for member Member; its kind follows from the member's type unless given.
template <auto Member,
          FieldKind Kind = FieldCodec::DefaultKind<typename FieldCodec::MemberTraits<decltype(Member)>::Type>()>
constexpr MessageField MsgField(const char* name, std::int32_t key) {
    return {name, key, Kind, &ValueOpsFor<BaseMessage, Member, Kind>::ops};
}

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
