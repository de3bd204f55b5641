#include "games/lettercubes/cards/stack_warm_up.h"

#include <utility>
#include <vector>

#include "engine/gfx/camera.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/world_3d.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeLexitileCubes {

void StackWarmUp::OnUpdate() {
    if (!pending) {
        return;
    }
    pending = false;
    StackView* view = stack.TryGet();
    tivra::Camera* camera = view ? view->camera.TryGet() : nullptr;
    if (!camera) {
        return;
    }
    std::vector<tivra::WarmCase> cases = view->WarmCases();
    if (cases.empty()) {
        return;
    }
    // The key light's map is made for what casts in the scene: a stand-in body casts for the warm-up alone, and is
    // hidden and let go before this frame draws.
    tivra::SceneObject* standIn = Owner().GetScene()->CreateObject("WarmUpBody");
    standIn->layer = cases.front().layer;
    const tivra::Mat4& model = cases.front().model;
    standIn->SetPosition(tivra::Vec3(model[3]));
    standIn->SetLocalScale(glm::length(tivra::Vec3(model[0])));
    auto* body = standIn->AddComponent<tivra::MeshRenderer>();
    body->mesh = cases.front().mesh;
    body->shadowMesh = cases.front().shadowMesh;
    body->material = cases.front().material;
    tivra::World3D::WarmUp(*camera, std::move(cases), tivra::World3D::WarmTiming::CasesOverFrames);
    standIn->SetActive(false);
    tivra::Destroy(standIn);
}

}  // namespace Tivra3PrimeLexitileCubes
