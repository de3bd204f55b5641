#pragma once
// The input telemetry's channel: play's pieces raise what the player did (an aim, a shot, a rack tap, a powerup's
// use) and every new score total; the input log hears them.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/event.h"

namespace Tivra3PrimeBubblePopper {

struct AntiCheatSO {
    tivra::Event<int> ScoreChanged;
    tivra::Event<glm::vec2> AimDragStarted;
    tivra::Event<glm::vec2> AimDragContinued;
    // The shot's colour name, the barrel's direction and the last aim input.
    tivra::Event<std::string, glm::vec2, glm::vec2> AimFired;
    tivra::Event<glm::vec2> PowerupDragStarted;
    tivra::Event<glm::vec2> PowerupDragContinued;
    tivra::Event<int, glm::vec2> HopperTapped;
    tivra::Event<int, glm::vec2> PowerupTapped;
    // The powerup's display name, the screen point and whether it was dragged there.
    tivra::Event<std::string, glm::vec2, bool> PowerupApplied;
};

}  // namespace Tivra3PrimeBubblePopper
