/*
 * Carries objects let out of opened props up the screen in bubbles. An opening event from the
 * world's flow reaches OnInteractiveObjectOpened, which decides whether a bubble forms and queues
 * a flight; Update then moves the flights each frame until the object arrives or is no longer
 * active. A flight names its object by index into the level's list, and a moveDuration of zero
 * marks it as finished. GameEnded pops what is still flying.
 */
#include "games/hiddenobject/world/interactive_bubbles.h"

#include <algorithm>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/core/exact_math.h"
#include "framework/util/proto_utility.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/level_view.h"

namespace Tivra3PrimeHiddenObject {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

}  // namespace

InteractiveBubbleSystem::~InteractiveBubbleSystem() {
    DeinitializeSystem();
}

void InteractiveBubbleSystem::InitializeSystem() {
    // Seeding anew at each initialization makes the rolls repeat for the same seed; the token
    // check keeps a second call from listening twice.
    stream = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(world.seedHolder.GetSeed());
    if (openedToken < 0) {
        openedToken = world.flow.InteractiveObjectOpened.Add([this](int object) { OnInteractiveObjectOpened(object); });
    }
}

void InteractiveBubbleSystem::DeinitializeSystem() {
    if (openedToken >= 0) {
        world.flow.InteractiveObjectOpened.Remove(openedToken);
        openedToken = -1;
    }
    flights.clear();
}

void InteractiveBubbleSystem::OnInteractiveObjectOpened(int object) {
    HiddenObject& o = world.level.objects[size_t(object)];
    if (!o.active) {
        return;
    }
    // The power-ups hear of the release even when the game is over or no bubble forms.
    world.powerUps.ObjectReleased(object);
    // The bubbles end with the game: what the end's show lets out of its props stays in them.
    if (world.IsGameOver()) {
        return;
    }
    // While the power-up time scale is below 1 the roll is skipped altogether, so the stream
    // doesn't advance for those objects.
    if (world.timer.PowerupTimeScale.Value() >= 1 &&
        !TivProto::ProtoUtility::RandomRoll(*stream, double(world.config->InteractiveObjectBubbleChance))) {
        return;
    }
    // A bubble carries it up and away, its arc bending towards the middle of the screen.
    const float a = world.level.tilt * kDegToRad;
    const glm::vec3 up{0, tivra::exact::Cos(a), tivra::exact::Sin(a)};
    ObjectBubbleFlight b;
    b.containedObject = object;
    b.startPosition = o.position;
    b.targetPosition = b.startPosition + up * verticalMoveDistance;
    b.midPosition = (b.startPosition + b.targetPosition) * 0.5f;
    // A middle without a screen point counts as the right half, so the arc bends towards negative
    // x.
    const std::optional<glm::vec2> s = world.camera.WorldToScreen(b.midPosition);
    const float side = s && s->x < world.camera.screen.x * 0.5f ? 1.0f : -1.0f;
    b.midPosition += glm::vec3(side * horizontalMoveDistance, 0, 0);
    b.moveDuration = glm::length(b.targetPosition - b.startPosition) / moveSpeed;
    o.IsInBubble = true;
    flights.push_back(b);
    world.audio.Play(world.audioConfig.SoundNarwhalBubbleAppears);
    if (LevelView* view = world.levelView.TryGet()) {
        view->SetInBubble(object, true);
    }
}

void InteractiveBubbleSystem::Update(double delta) {
    // Finished flights are just marked inside the loop and erased after it, so the loop's
    // references stay valid.
    for (ObjectBubbleFlight& b : flights) {
        MoveFlyout(b, float(delta));
    }
    flights.erase(
        std::remove_if(flights.begin(), flights.end(), [](const ObjectBubbleFlight& b) { return b.moveDuration <= 0; }),
        flights.end());
}

void InteractiveBubbleSystem::MoveFlyout(ObjectBubbleFlight& b, float delta) {
    HiddenObject& o = world.level.objects[size_t(b.containedObject)];
    if (!o.active) {
        // Found or removed on the way.
        b.moveDuration = 0;
        return;
    }
    b.elapsedMoveTime += delta;
    const float t = b.moveDuration > 0 ? b.elapsedMoveTime / b.moveDuration : 2;
    if (t <= 1) {
        const float u = std::clamp(t, 0.0f, 1.0f);
        // A quadratic curve: at u = 0.5 the middle point weighs one half, so a bend of 1.2 moves
        // the object 0.6 sideways.
        o.position = (1 - u) * (1 - u) * b.startPosition + 2 * (1 - u) * u * b.midPosition + u * u * b.targetPosition;
        return;
    }
    DestinationReached(b);
}

void InteractiveBubbleSystem::DestinationReached(ObjectBubbleFlight& b) {
    // Floated away: gone.
    world.level.objects[size_t(b.containedObject)].IsInBubble = false;
    world.Despawn(b.containedObject);
    b.moveDuration = 0;
}

void InteractiveBubbleSystem::GameEnded() {
    for (const ObjectBubbleFlight& b : flights) {
        if (world.level.objects[size_t(b.containedObject)].active) {
            world.PopBubbleAtTheEnd(b.containedObject);
            world.audio.Play(world.audioConfig.SoundNarwhalBubblePop);
        }
    }
    flights.clear();
}

}  // namespace Tivra3PrimeHiddenObject
