#pragma once
// The scene object that the host sends its messages to. It announces the runtime once, and forwards each
// message to the entry point of the same name.

#include <string>

#include "engine/scene/component.h"

namespace Tivra3PrimeAPI {

class NativeBridge : public tivra::Component {
public:
    static constexpr const char* LOAD_GAME_KEY = "loadGame";
    static constexpr const char* START_GAME_KEY = "startGameReady";
    static constexpr const char* RESET_KEY = "reset";

    void loadGame(const std::string& loadString);
    void provideJoinRecord(const std::string& joinRecordString);
    void startGameReady(const std::string& startGameReadyString);
    void reset();

    // A host message by method name, as the host addresses it; false for a method the bridge doesn't have.
    static bool IsMessage(const std::string& method);
    // Delivers a message to the bridge object of that name; an error raised by it is logged as an exception.
    static void Deliver(const std::string& objectName, const std::string& method, const std::string& text);
    // The announced object's name.
    static std::string ObjectName();

protected:
    void OnStart() override;
};

}  // namespace Tivra3PrimeAPI
