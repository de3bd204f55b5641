/*
 * Forwards a message's writing, reading and text to the codec, passing the object as its base, so
 * shared code serves the message classes through the virtual Schema().
 */
#include "tournament/protocol/base_message.h"

#include "tournament/protocol/codec.h"
#include "tournament/protocol/proto_log.h"

namespace TivProtoBroker {

void BaseMessage::Write(ByteWriter& writer) const {
    ProtoBrokerAuto::SendMsg(*this, writer);
}

void BaseMessage::ReadInto(ByteReader& reader) {
    ProtoBrokerAuto::RecvMsg(*this, reader);
}

std::string BaseMessage::ToString() const {
    return ProtoBrokerAuto::MessageText(*this);
}

void BaseMessage::VerbLog(std::string_view text) {
    ProtoLog::Write(text);
}

}  // namespace TivProtoBroker
