#pragma once
// The ballpark: the grass and the infield's dirt, the mound, the plate and the bases with their chalk lines, the
// outfield wall with the six billboards' posts, stands of generated crowd rows on three sides, light towers and a
// sky dome that turns slowly.

#include <vector>

#include "engine/core/object.h"
#include "engine/render3d/lit_material.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBaseball {

struct Ballpark {
    tivra::Ref<tivra::SceneObject> root;
    tivra::Ref<tivra::SceneObject> sky;
    // Each stand's spectators, who move with the crowd's excitement.
    std::vector<tivra::Ref<class CrowdQuad>> stands;
};

Ballpark BuildBallpark(tivra::Scene& scene);

}  // namespace Tivra3PrimeBaseball
