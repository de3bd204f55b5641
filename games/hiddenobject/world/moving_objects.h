#pragma once
// The fish that swim over the floor. A seeded roll on every cell of the grid decides where one swims; its kind, height,
// speed, size and first heading come from the same stream, made afresh from the seed each time, so a seed's sea is
// the same and the other draws never see it. A fish swims while it is seen, turns back once as it leaves the view and
// waits there until the view reaches it again.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/hiddenobject/rules/game_system.h"
#include "games/hiddenobject/world/moving_goal_objects.h"

namespace tivra {
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

// One swimming decoration.
class MovingObject : public tivra::Component {
public:
    tivra::Ref<tivra::SpriteRenderer> objectRenderer;
    tivra::Ref<HiddenWorld> world;
    // A shoal of tiny fish glides without a ripple or a sway.
    bool isTinyFish = false;
    float moveSpeedModifier = 1;
    float waveSpeedModifier = 10;
    glm::vec3 moveDirection{1, 0, 0};
    float moveSpeed = 0;
    bool movedLastFrame = false;
    // Its picture's world size, for the test of whether the camera sees it, and where in its sway it is.
    glm::vec2 size{1, 0.5f};
    float sway = 0;

    // Its speed (scaled by its kind's own) and its ripple; a flipped one starts swimming the other way.
    void Initialize(float speed, bool spawnFlipped);
    // Swims `delta` seconds of the game's time.
    void Move(float delta);
    // Turns round: the other way, its picture mirrored.
    void Flip();
    tivra::SpriteRenderer* ObjectRenderer() const;

private:
    bool Visible() const;
};

// The game system that spawns the fish as the game is set up, swims them every frame and takes them away at its end.
class MovingObjectsHandler : public GameSystem {
public:
    explicit MovingObjectsHandler(HiddenWorld& world) : world(world) {}

    // The ranges of a fish's height over the floor, its speed and its size, set by its setup step.
    SpawnParameter spawnHeight, moveSpeed, size;

    void InitializeSystem() override;
    // Every fish goes, the last spawned first.
    void DeinitializeSystem() override;
    // One frame, by the game's time on both its scales.
    void Update(double delta);
    const std::vector<tivra::Ref<MovingObject>>& MovingObjects() const { return movingObjects; }

private:
    HiddenWorld& world;
    std::vector<tivra::Ref<MovingObject>> movingObjects;
};

}  // namespace Tivra3PrimeHiddenObject
