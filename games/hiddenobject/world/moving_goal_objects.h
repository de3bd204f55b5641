#pragma once
// Goal objects of the wandering kinds wander round the spot they were placed on: each picks a point inside a small
// circle round its spot in its own upright plane (never under the floor), glides there eased at its own seeded
// speed, and picks the next. One seeded stream draws every speed and destination, so a seed wanders the same way;
// an object off the screen, in a bubble or still shut in a prop stands still and draws nothing.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "games/hiddenobject/rules/game_system.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

// A range a value is drawn from.
struct SpawnParameter {
    float Min = 0, Max = 0;
};

// One wandering goal object: its hidden object, its spot, the leg it is on and how far along.
struct MovingGoalObject {
    int parentObject = -1;
    glm::vec3 origin{0}, startPosition{0}, targetPosition{0};
    float moveSpeed = 0, moveDuration = 0, elapsedTime = 0;
};

class MovingGoalObjectsSystem : public GameSystem {
public:
    explicit MovingGoalObjectsSystem(HiddenWorld& world) : world(world) {}

    // The speeds a wanderer is given and the radius it wanders in.
    SpawnParameter moveSpeed{0.15f, 0.3f};
    float moveDistance = 0.35f;

    // Every goal object of a wandering kind placed so far starts wandering; those placed later do not.
    void InitializeSystem() override;
    void DeinitializeSystem() override { objectsToMove.clear(); }
    // One frame, by the game's time on both its scales.
    void Update(double delta);
    // A point round the spot: one draw of the stream gives both its angle and its distance.
    glm::vec3 GetNextDestination(glm::vec3 origin);
    void PickNextDestination(MovingGoalObject& o, glm::vec3 from);
    bool CanMove(const MovingGoalObject& o) const;
    void Move(MovingGoalObject& o, float delta);
    const std::vector<MovingGoalObject>& ObjectsToMove() const { return objectsToMove; }

private:
    HiddenWorld& world;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> stream;
    std::vector<MovingGoalObject> objectsToMove;
};

}  // namespace Tivra3PrimeHiddenObject
