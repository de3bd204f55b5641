#pragma once
// The ballpark: the grass and the infield's dirt, the mound, the plate and the bases with their chalk lines, the
// outfield wall with the six billboards' posts, stands of generated crowd rows on three sides, light towers and a
// sky dome that turns slowly.

#include <vector>

#include "engine/core/object.h"
#include "engine/render3d/bounds.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBaseball {

struct Ballpark {
    tivra::Ref<tivra::SceneObject> root;
    tivra::Ref<tivra::SceneObject> sky;
    // The sky's clouds, a mesh for each part of the way round, and the bounds of them all in the sky's space.
    std::vector<tivra::Ref<tivra::MeshRenderer>> clouds;
    tivra::Bounds cloudBounds;
    // Each stand's spectators, who move with the crowd's excitement.
    std::vector<tivra::Ref<class CrowdQuad>> stands;
};

Ballpark BuildBallpark(tivra::Scene& scene);
// Turns the sky by `degrees` about the vertical. The key light's shadow is fitted over the clouds' bounds as over
// one mesh of them all, as it turns.
void TurnSky(Ballpark& park, float degrees);

}  // namespace Tivra3PrimeBaseball
