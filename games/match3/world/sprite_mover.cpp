/*
 * Runs one object through a two-phase cycle, a slide and then a wait; both phases share a single
 * timer, which returns to zero at each change of phase.
 */
#include "games/match3/world/sprite_mover.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeMatch3 {

void SpriteMover::OnStart() {
    if (!sprite) {
        tivra::Log::Error("SpriteMover on " + Owner().Name() + " has no sprite to move");
        SetEnabled(false);
    }
}

void SpriteMover::OnUpdate() {
    tivra::SceneObject* moved = sprite.TryGet();
    if (!moved) {
        return;
    }
    if (!isMoving && !isWaiting) {
        isMoving = true;
        elapsedTime = 0;
    }
    elapsedTime += tivra::Time::DeltaTime();
    if (isMoving) {
        // A duration of zero or less gives u = 1, so the object jumps straight to the end; 0.5 s
        // into a 2 s slide gives 0.25.
        const float u = animationDuration > 0 ? std::clamp(elapsedTime / animationDuration, 0.0f, 1.0f) : 1.0f;
        moved->SetLocalPosition(startPosition + (endPosition - startPosition) * u);
        if (u >= 1) {
            isMoving = false;
            isWaiting = true;
            elapsedTime = 0;
        }
    } else if (elapsedTime >= waitDuration) {
        // The next slide starts from the start again.
        isWaiting = false;
        isMoving = true;
        elapsedTime = 0;
    }
}

}  // namespace Tivra3PrimeMatch3
