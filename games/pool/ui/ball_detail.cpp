/*
 * Gives each ball the sphere mesh that suits its size on the screen and a bounding box that
 * doesn't turn with it. The late update measures a ball through the camera, then sets both on its
 * renderer.
 */
#include "games/pool/ui/ball_detail.h"

#include <glm/geometric.hpp>

#include "engine/gfx/camera.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/table_builder.h"

namespace Tivra3PrimePool {

float BallDetail::PixelsAcross(const tivra::Camera& camera, tivra::Vec3 centre) {
    // Its edge as the camera sees it: across the view, at the centre's depth.
    const tivra::Vec3 across = camera.Owner().TransformDirection(tivra::Vec3(1, 0, 0));
    // Both points go through the same projection, so distance and field of view are already in the
    // result; an edge 20 pixels from the middle gives 40.
    const tivra::Vec2 middle = camera.WorldToScreen(centre);
    const tivra::Vec2 edge = camera.WorldToScreen(centre + glm::normalize(across) * TableInfo::kBallRadius);
    return 2 * glm::length(edge - middle);
}

tivra::Bounds BallDetail::SphereBounds(tivra::Vec3 centre) {
    tivra::Bounds b;
    b.Add(centre - tivra::Vec3(TableInfo::kBallRadius));
    b.Add(centre + tivra::Vec3(TableInfo::kBallRadius));
    return b;
}

void BallDetail::OnLateUpdate() {
    const tivra::Camera* c = camera.TryGet();
    tivra::SceneObject* parent = balls.TryGet();
    if (!c || !parent) {
        return;
    }
    if (!fine) {
        fine = BallMesh();
        small = BallSmallMesh();
    }
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        tivra::SceneObject* ball = parent->Child(i);
        auto* r = ball ? ball->GetComponent<tivra::MeshRenderer>() : nullptr;
        // Meshes are compared by pointer, so a child drawing anything else keeps its mesh and its
        // bounds.
        if (!r || (r->mesh != fine && r->mesh != small)) {
            continue;
        }
        const tivra::Vec3 centre = ball->Position();
        // Exactly 40 pixels takes the fine sphere, 39.9 the small one.
        r->mesh = PixelsAcross(*c, centre) >= kFinePixels ? fine : small;
        r->wholeBounds = SphereBounds(centre);
    }
}

}  // namespace Tivra3PrimePool
