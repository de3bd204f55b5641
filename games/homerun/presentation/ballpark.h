#pragma once
// The ballpark: the grass and the infield's dirt, the mound, the plate and the bases with their chalk lines, the
// outfield wall with the six billboards' posts, stands of generated crowd rows on three sides, light towers and a
// sky dome that turns slowly.

#include <vector>

#include "engine/render3d/lit_material.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBaseball {

struct Ballpark {
    tivra::SceneObject* root = nullptr;
    tivra::SceneObject* sky = nullptr;
    // Each stand's spectators, who move with the crowd's excitement.
    std::vector<class CrowdQuad*> stands;
};

Ballpark BuildBallpark(tivra::Scene& scene);

}  // namespace Tivra3PrimeBaseball
