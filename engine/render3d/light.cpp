#include "engine/render3d/light.h"

#include "engine/render3d/world_3d.h"
#include "engine/scene/scene_object.h"

namespace tivra {

Vec3 Light::Direction() const {
    Vec3 d = Owner().TransformDirection(Vec3(0, 0, 1));
    float len = glm::length(d);
    return len > 1e-9f ? d / len : Vec3(0, -1, 0);
}

void Light::OnEnable() {
    World3D::Register(this);
}
void Light::OnDisable() {
    World3D::Unregister(this);
}

void Environment::OnEnable() {
    World3D::Register(this);
}
void Environment::OnDisable() {
    World3D::Unregister(this);
}

}  // namespace tivra
