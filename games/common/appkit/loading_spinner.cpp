/*
 * Adds to an angle and to the image's own alpha each frame, beginning from the transparent white
 * set on creation.
 */
#include "games/common/appkit/loading_spinner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace Tivra3PrimeAppKit {

tivra::Image* LoadingSpinner::Image() {
    return Owner().GetComponent<tivra::Image>();
}

void LoadingSpinner::OnCreate() {
    if (tivra::Image* image = Image()) {
        image->color = tivra::Color(1, 1, 1, 0);
    }
}

void LoadingSpinner::OnUpdate() {
    Step(tivra::Time::DeltaTime());
}

void LoadingSpinner::Step(float dt) {
    // The remainder keeps the angle small however long it turns: 359 plus 3 becomes 2.
    m_rot = std::fmod(m_rot + m_rotRate * dt, 360.0f);
    Owner().SetLocalRotation(tivra::AngleAxis(m_rot, tivra::Vec3(0, 0, 1)));
    if (tivra::Image* image = Image()) {
        // At the default rate of 2 the image is opaque after half a second.
        image->color = tivra::Color(1, 1, 1, std::min(1.0f, image->color.a + dt * m_fadeRate));
    }
}

}  // namespace Tivra3PrimeAppKit
