/*
 * Sets the rotation afresh each frame from the share of the turn that has passed.
 */
#include "games/match3/world/rotate_z.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeMatch3 {

void RotateZ::OnUpdate() {
    time += tivra::Time::DeltaTime();
    // With rotSpeed 2 and time 0.5 the share is 0.25, a turn of -90 degrees; a rotSpeed of zero or
    // less holds the object unturned.
    const float u = rotSpeed > 0 ? time / rotSpeed : 0;
    Owner().SetLocalRotation(tivra::AngleAxis(-360 * std::clamp(u, 0.0f, 1.0f), {0, 0, 1}));
    if (u > 1) {
        time = 0;
    }
}

}  // namespace Tivra3PrimeMatch3
