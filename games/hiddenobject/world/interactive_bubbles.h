#pragma once
// The bubbles that may carry an object out of an opened prop: a seeded roll decides (every object takes one while
// the clock-stop slows the power-ups' time), and the bubble rises up the object's leaning axis on an arc that bends
// towards the middle of the screen, on the game's time scale alone. An object that reaches the top is gone; one found
// or removed on the way ends its flight; at the game's end every bubble still flying pops and its object falls.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "games/hiddenobject/rules/game_system.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

// One bubble's flight, carrying one hidden object.
struct ObjectBubbleFlight {
    int containedObject = -1;
    glm::vec3 startPosition{0}, midPosition{0}, targetPosition{0};
    float moveDuration = 0, elapsedMoveTime = 0;
};

class InteractiveBubbleSystem : public GameSystem {
public:
    explicit InteractiveBubbleSystem(HiddenWorld& world) : world(world) {}
    ~InteractiveBubbleSystem();

    // A bubble's speed, how far it rises and how far its arc bends sideways, in world units.
    float moveSpeed = 1.6f, verticalMoveDistance = 3.5f, horizontalMoveDistance = 1.2f;

    // Draws from a stream of its own and listens to the props as they open.
    void InitializeSystem() override;
    void DeinitializeSystem() override;
    void OnInteractiveObjectOpened(int object);
    // One frame of the game's time scale.
    void Update(double delta);
    // The game ended: every bubble in flight pops and drops its object.
    void GameEnded();
    std::vector<ObjectBubbleFlight>& Flights() { return flights; }

private:
    // Advances one flight by `delta` seconds, already on the game's time scale.
    void MoveFlyout(ObjectBubbleFlight& flight, float delta);
    // Arrived: the object floated away.
    void DestinationReached(ObjectBubbleFlight& flight);

    HiddenWorld& world;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> stream;
    std::vector<ObjectBubbleFlight> flights;
    int openedToken = -1;
};

}  // namespace Tivra3PrimeHiddenObject
