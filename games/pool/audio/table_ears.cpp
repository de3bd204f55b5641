#include "games/pool/audio/table_ears.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/scene/scene_object.h"
#include "games/pool/physics/table_info.h"

namespace Tivra3PrimePool {

tivra::Vec3 TableEars::Ears(tivra::Vec3 eye, tivra::Quat rotation) {
    const tivra::Vec3 forward = rotation * tivra::Vec3(0, 0, 1);
    const float cloth = TableInfo::kBallRadius;
    tivra::Vec3 at{eye.x, cloth, eye.z};
    // A view that looks down meets the cloth ahead; one that looks level or up is heard from under the camera.
    if (forward.y < -1e-3f && eye.y > cloth) {
        at = eye + forward * ((eye.y - cloth) / -forward.y);
    }
    at.x = std::clamp(at.x, -TableInfo::kHalfWidth, TableInfo::kHalfWidth);
    at.z = std::clamp(at.z, -TableInfo::kHalfLength, TableInfo::kHalfLength);
    return at;
}

void TableEars::OnEnable() {
    Place();
}

void TableEars::OnLateUpdate() {
    Place();
}

void TableEars::Place() {
    const tivra::SceneObject& camera = Owner();
    tivra::Audio::GetMixer().SetListener(Ears(camera.Position(), camera.Rotation()),
                                         camera.TransformDirection({1, 0, 0}));
}

}  // namespace Tivra3PrimePool
