/*
 * Works out a light's direction and the fog's strength, and has both component types enter the
 * World3D registry when enabled and leave it when disabled. FogAmount asks FogOn first, so fog
 * that is off gives 0 in any mode.
 */
#include "engine/render3d/light.h"

#include <algorithm>
#include <cmath>

#include "engine/render3d/world_3d.h"
#include "engine/scene/scene_object.h"

namespace tivra {

Vec3 Light::Direction() const {
    Vec3 d = Owner().TransformDirection(Vec3(0, 0, 1));
    // An object scaled to nothing has no direction to normalise; straight down stands in.
    float len = glm::length(d);
    return len > 1e-9f ? d / len : Vec3(0, -1, 0);
}

void Light::OnEnable() {
    World3D::Register(this);
}
void Light::OnDisable() {
    World3D::Unregister(this);
}

bool Environment::FogOn() const {
    return fogMode == FogMode::Linear ? fogEnd > fogStart : fogDensity > 0;
}

float Environment::FogAmount(float distance) const {
    if (!FogOn())
        return 0;
    switch (fogMode) {
        case FogMode::Exponential:
            return 1 - std::exp(-fogDensity * std::max(distance, 0.0f));
        case FogMode::ExponentialSquared: {
            const float d = fogDensity * std::max(distance, 0.0f);
            return 1 - std::exp(-d * d);
        }
        default:
            // With fog from 10 to 30, a point at 15 gives 0.25.
            return std::clamp((distance - fogStart) / std::max(fogEnd - fogStart, 1e-3f), 0.0f, 1.0f);
    }
}

void Environment::OnEnable() {
    World3D::Register(this);
}
void Environment::OnDisable() {
    World3D::Unregister(this);
}

}  // namespace tivra
