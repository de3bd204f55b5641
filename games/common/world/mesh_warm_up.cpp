#include "games/common/world/mesh_warm_up.h"

#include <vector>

#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/world_3d.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeCommon {

void MeshWarmUp::OnUpdate() {
    if (!pending) {
        return;
    }
    pending = false;
    tivra::Camera* c = camera.TryGet();
    tivra::Scene* scene = Owner().GetScene();
    if (!c || !scene) {
        return;
    }
    // Every mesh of the scene, shown or not yet; those in view are ready already and cost next to nothing again.
    std::vector<tivra::WarmCase> cases;
    for (tivra::MeshRenderer* r : scene->FindComponents<tivra::MeshRenderer>(true)) {
        if (r->mesh) {
            cases.push_back(tivra::WarmCase::Of(*r));
            cases.back().unshadowedToo = unshadowedToo;
            cases.back().inLoad = blendedInLoad && cases.back().material->mode != tivra::SurfaceMode::Opaque;
        }
    }
    tivra::World3D::WarmUp(*c, std::move(cases), tivra::World3D::WarmTiming::CasesOverFrames, msPerFrame);
}

}  // namespace Tivra3PrimeCommon
