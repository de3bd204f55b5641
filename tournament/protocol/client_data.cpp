/*
 * Builds a one-line text for a queued raw message, giving the payload as a byte count and never
 * its content.
 */
#include "tournament/protocol/client_data.h"

#include "tournament/protocol/field.h"

namespace TivProtoBroker {

std::string ClientData::PlayerMessage::ToString() const {
    std::string text = "PlayerMessage[Cmd:" + std::to_string(Cmd) + " Type:" + EnumName(Type) + " Time:";
    FieldCodec::AppendNumber(text, Time);
    return text + " Payload:" + std::to_string(Payload.size()) + " bytes]";
}

}  // namespace TivProtoBroker
