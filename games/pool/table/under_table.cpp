#include "games/pool/table/under_table.h"

#include <cmath>
#include <memory>

#include "engine/gfx/camera.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "games/pool/physics/table_info.h"

namespace Tivra3PrimePool {

namespace {
// Well over the table: the views from above, not the flights low over the cloth.
constexpr float kOverTheTop = 1.0f;
// Inside the apron's outline by this much.
constexpr float kInside = 0.02f;
}  // namespace

bool UnderTable::Hidden(tivra::Vec3 eye) {
    // The apron's half width and half length: 2 cm inside the rails' outer edges.
    const float x = TableInfo::kHalfWidth + TableInfo::kCushionDepth + TableInfo::kRailWidth - 0.02f;
    const float z = TableInfo::kHalfLength + TableInfo::kCushionDepth + TableInfo::kRailWidth - 0.02f;
    return eye.y > kOverTheTop && std::fabs(eye.x) < x - kInside && std::fabs(eye.z) < z - kInside;
}

tivra::MeshPtr UnderTable::StandIn(const tivra::Mesh& shape) {
    auto mesh = std::make_shared<tivra::Mesh>();
    mesh->name = "hidden " + shape.name;
    const tivra::Bounds& b = shape.LocalBounds();
    const uint32_t a = mesh->AddVertex(b.min, {0, 1, 0});
    const uint32_t c = mesh->AddVertex(b.max, {0, 1, 0});
    const uint32_t m = mesh->AddVertex((b.min + b.max) * 0.5f, {0, 1, 0});
    mesh->AddTriangle(a, m, c);
    mesh->Changed();
    return mesh;
}

void UnderTable::Add(tivra::MeshRenderer& part) {
    if (!part.mesh) {
        return;
    }
    // The copies of one shape share one stand-in, and so still draw in one call.
    tivra::MeshPtr standIn;
    for (const Part& p : parts) {
        if (p.shape == part.mesh) {
            standIn = p.standIn;
        }
    }
    if (!standIn) {
        standIn = StandIn(*part.mesh);
    }
    part.shadowMesh = part.mesh;
    parts.push_back({tivra::Ref(&part), part.mesh, standIn});
}

void UnderTable::Choose() {
    const tivra::Camera* c = camera.TryGet();
    const bool hidden = c && c->IsActiveAndEnabled() && Hidden(c->Owner().Position());
    for (const Part& p : parts) {
        if (tivra::MeshRenderer* r = p.renderer.TryGet()) {
            r->mesh = hidden ? p.standIn : p.shape;
        }
    }
}

void UnderTable::OnEnable() {
    // After every late update, the camera rig's among them: the camera stands where it is drawn from.
    stage = tivra::Engine::Get().AddStage(tivra::FrameStage::Layout, [this] { Choose(); });
}

void UnderTable::OnDisable() {
    if (stage >= 0) {
        tivra::Engine::Get().RemoveStage(stage);
        stage = -1;
    }
    for (const Part& p : parts) {
        if (tivra::MeshRenderer* r = p.renderer.TryGet()) {
            r->mesh = p.shape;
        }
    }
}

}  // namespace Tivra3PrimePool
