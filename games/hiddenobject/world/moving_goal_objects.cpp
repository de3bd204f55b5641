/*
 * Builds a list of wanderers from the level's objects and carries each one along eased legs inside
 * the half circle above its spot. Setup draws a speed and a first leg per object; each frame then
 * moves those that may move, and a finished leg picks the next one. Wanderers refer to their
 * objects by index into the level, so the list is good only for the level it was built from.
 */
#include "games/hiddenobject/world/moving_goal_objects.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/exact_math.h"
#include "framework/util/proto_utility.h"
#include "games/hiddenobject/world/hidden_world.h"

namespace Tivra3PrimeHiddenObject {

using TivProto::ProtoUtility;

namespace {

// The glide's ease from one point to the next.
float MoveCurve(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void MovingGoalObjectsSystem::InitializeSystem() {
    stream = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(world.seedHolder.GetSeed());
    objectsToMove.clear();
    const Level& level = world.level;
    for (int object : level.HiddenObjects) {
        const HiddenObject& o = level.objects[size_t(object)];
        if (!o.active || o.enclosed || !o.ObjectInfo.wanders) {
            continue;
        }
        MovingGoalObject m;
        m.parentObject = object;
        // The speed is drawn before the first destination, both from the one stream, so changing
        // this order or the filter above shifts the draws that later wanderers get from the same
        // seed.
        m.moveSpeed = ProtoUtility::RandomFloat(*stream, moveSpeed.Min, moveSpeed.Max);
        m.origin = o.position;
        PickNextDestination(m, o.position);
        objectsToMove.push_back(m);
    }
}

glm::vec3 MovingGoalObjectsSystem::GetNextDestination(glm::vec3 origin) {
    if (!stream) {
        return origin;
    }
    // u = 0.25 gives half of moveDistance at a quarter turn, straight up; u = 0.75 points down,
    // and the fabs below turns it up again, so y never falls under the origin's.
    const float u = ProtoUtility::RandomFloat01(*stream);
    const float r = std::sqrt(u) * moveDistance;
    const float a = 6.2831853f * u;
    return origin + glm::vec3(r * tivra::exact::Cos(a), std::fabs(r * tivra::exact::Sin(a)), 0);
}

void MovingGoalObjectsSystem::PickNextDestination(MovingGoalObject& o, glm::vec3 from) {
    o.startPosition = from;
    // Legs are aimed round the fixed origin, not round where the object now stands, so it cannot
    // drift away over many legs.
    o.targetPosition = GetNextDestination(o.origin);
    o.elapsedTime = 0;
    o.moveDuration = o.moveSpeed > 0 ? glm::length(o.targetPosition - o.startPosition) / o.moveSpeed : 0;
}

bool MovingGoalObjectsSystem::CanMove(const MovingGoalObject& m) const {
    const HiddenObject& o = world.level.objects[size_t(m.parentObject)];
    return o.active && !o.IsInBubble && !o.enclosed;
}

void MovingGoalObjectsSystem::Move(MovingGoalObject& m, float delta) {
    HiddenObject& o = world.level.objects[size_t(m.parentObject)];
    if (!world.IsVisibleOnScreen(o.Box(world.level.tilt)) || m.moveDuration <= 0) {
        return;
    }
    m.elapsedTime += delta;
    const float c = MoveCurve(m.elapsedTime / m.moveDuration);
    o.position = m.startPosition + (m.targetPosition - m.startPosition) * c;
    if (m.elapsedTime / m.moveDuration >= 1) {
        PickNextDestination(m, o.position);
    }
}

void MovingGoalObjectsSystem::Update(double delta) {
    for (MovingGoalObject& m : objectsToMove) {
        if (CanMove(m)) {
            Move(m, float(delta));
        }
    }
}

}  // namespace Tivra3PrimeHiddenObject
