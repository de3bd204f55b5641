#pragma once
// Waiting in the app's tests for what the tournament and its rounds load and show, in the player's own frames.

#include <functional>
#include <string>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "sdk/testing/player.h"

namespace tivra_app::tests {

inline bool SceneLoaded(const std::string& name) {
    return tivra::Engine::Get().Scenes().Find(name) != nullptr;
}

// Steps six frames at a time until the condition holds, at most `seconds` of the session's time; the condition's
// last answer.
inline bool StepUntil(Tivra3PrimeAPI::Testing::Player& player, const std::function<bool()>& condition, double seconds) {
    for (int frame = 0; frame < int(seconds * 60); frame += 6) {
        if (condition()) {
            return true;
        }
        player.Step(6);
    }
    return condition();
}

}  // namespace tivra_app::tests
