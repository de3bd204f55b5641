/*
 * Logs an exception thrown by an event listener, naming its owner when Object::Find still finds
 * it.
 */
#include "engine/core/event.h"

namespace tivra::detail {

void LogListenerFailure(ObjectId owner, const char* what) {
    Object* object = Object::Find(owner);
    Log::Exception(std::string("in an event listener of ") + (object ? object->DescribeForLog() : "no object") + ": " +
                   what);
}

}  // namespace tivra::detail
