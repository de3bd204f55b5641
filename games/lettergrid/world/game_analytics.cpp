/*
 * Turns each SendEvent overload into a name and a details value, and hands both to the SDK's event
 * queue through Queue. Without an SDK instance the event is dropped silently.
 */
#include "games/lettergrid/world/game_analytics.h"

#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLexitileJumblex {
namespace {

void Queue(const std::string& name, tivra::Value details) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetAnalytics().QueueEvent(name, std::move(details));
    }
}

// Wraps a single value in an object under the given name. The callers pass the event's own name,
// so SendEvent("x", true) queues "x" with {"x": true}.
tivra::Value One(const std::string& name, tivra::Value value) {
    tivra::Value details = tivra::Value::MakeObject();
    details[name] = std::move(value);
    return details;
}

}  // namespace

void GameAnalytics::SendEvent(const std::string& eventName, const std::string& parametr) {
    Queue(eventName, One(eventName, parametr));
}

void GameAnalytics::SendEvent(const std::string& eventName, const tivra::Value& details) {
    Queue(eventName, details);
}

void GameAnalytics::SendEvent(const std::string& eventName, bool value) {
    Queue(eventName, One(eventName, value));
}

void GameAnalytics::SendEvent(const std::string& eventName, float value) {
    Queue(eventName, One(eventName, double(value)));
}

}  // namespace Tivra3PrimeLexitileJumblex
