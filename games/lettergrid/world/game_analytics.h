#pragma once
// The letter grid's analytics events, through the SDK's analytics service (which prefixes the game's name).

#include <string>

#include "engine/core/value.h"

namespace Tivra3PrimeLexitileJumblex {

class GameAnalytics {
public:
    void SendEvent(const std::string& eventName, const std::string& parametr);
    void SendEvent(const std::string& eventName, const tivra::Value& details);
    void SendEvent(const std::string& eventName, bool value);
    void SendEvent(const std::string& eventName, float value);
};

}  // namespace Tivra3PrimeLexitileJumblex
