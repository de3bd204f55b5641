#include "tournament/protocol/codec.h"

#include "tournament/protocol/proto_log.h"
#include "tournament/protocol/settings.h"
#include "tournament/protocol/var_int.h"

namespace TivProtoBroker {
namespace {

const MessageField* FindField(const MessageSchema& schema, std::int32_t key) {
    for (const auto& field : schema.fields) {
        if (field.key == key) {
            return &field;
        }
    }
    return nullptr;
}

}  // namespace

void ProtoBrokerAuto::SendMsg(const BaseMessage& message, ByteWriter& writer) {
    ByteWriter countSlot = writer;
    writer.WriteU16BE(0);
    std::uint16_t count = 0;
    for (const auto& field : message.Schema().fields) {
        if (field.ops->isDefault(message)) {
            continue;
        }
        if (!HasLength(field.kind)) {
            VarInt::WriteVarIntS32(writer, -field.key);
            field.ops->write(message, writer);
        } else {
            const std::size_t start = writer.Length();
            VarInt::WriteVarIntS32(writer, field.key);
            ByteWriter lengthSlot = writer;
            writer.WriteU16BE(0);
            field.ops->write(message, writer);
            lengthSlot.WriteU16BE(static_cast<std::uint16_t>(writer.Length() - start));
        }
        ++count;
    }
    countSlot.WriteU16BE(count);
    writer.WriteByte(ProtoBrokerSettings::ValidMsgTerminator);
}

void ProtoBrokerAuto::RecvMsg(BaseMessage& message, ByteReader& reader) {
    const auto& schema = message.Schema();
    const std::uint16_t count = reader.ReadU16BE();
    for (std::uint16_t i = 0; i < count; ++i) {
        if (reader.Remaining() == 0) {
            break;  // every further field would read as key 0 with length 0 and change nothing
        }
        const std::size_t start = reader.Position();
        const std::int32_t k = VarInt::ReadVarIntS32(reader);
        const auto key = static_cast<std::int32_t>(k < 0 ? 0u - static_cast<std::uint32_t>(k) : k);
        std::uint16_t length = 0;
        if (k >= 0) {
            length = reader.ReadU16BE();
        }
        // A known key is read by its kind whatever its sign; a length that came with it is not used.
        if (const MessageField* field = FindField(schema, key)) {
            field->ops->read(message, reader, nullptr);
        } else if (k < 0) {
            const std::uint64_t value = VarInt::ReadVarIntU64(reader);
            if (ProtoLog::Enabled()) {
                ProtoLog::Write("Unknown VarInt Var Received: " + std::to_string(key) + " = " + std::to_string(value));
            }
        } else {
            if (ProtoLog::Enabled()) {
                ProtoLog::Write("Unknown Var Received: " + std::to_string(key) + " length:" + std::to_string(length) +
                                " seeking to " + std::to_string(start + length));
            }
            if (start + length < reader.Position()) {
                // A length that does not cover its own key and length field would read the same bytes again, once
                // for every field the count announced: the body is damaged and nothing after it is read.
                message.AppearsValid = false;
                return;
            }
            reader.Seek(start + length);
        }
    }
    message.AppearsValid = reader.ReadByte() == ProtoBrokerSettings::ValidMsgTerminator;
}

std::string ProtoBrokerAuto::MessageText(const BaseMessage& message) {
    const auto& schema = message.Schema();
    std::string text = schema.name;
    text += '[';
    bool first = true;
    for (const auto& field : schema.fields) {
        text += first ? "" : " ";
        first = false;
        text += field.name;
        text += ':';
        if (field.secret) {
            text += field.ops->isDefault(message) ? "\"\"" : "<hidden>";
        } else {
            field.ops->print(message, text);
        }
    }
    return text + ']';
}

}  // namespace TivProtoBroker
