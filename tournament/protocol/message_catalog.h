#pragma once

#include <memory>

#include "tournament/protocol/base_message.h"
#include "tournament/protocol/message_type.h"

namespace TivProtoBroker {

// A new, zeroed message object for a type that has a message class, or none.
std::unique_ptr<BaseMessage> CreateMessage(EPBMessageType type);

}  // namespace TivProtoBroker
