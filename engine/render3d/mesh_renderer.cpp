/*
 * Keeps a renderer registered with the 3D world while it is enabled, and gives it a material of
 * its own on request. Enabling it again takes a new, higher sequence number.
 */
#include "engine/render3d/mesh_renderer.h"

#include "engine/render3d/world_3d.h"
#include "engine/scene/scene_object.h"

namespace tivra {
namespace {
uint64_t nextSequence = 1;
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh)
        return {};
    return mesh->LocalBounds().Transformed(Owner().LocalToWorld());
}

LitMaterial& MeshRenderer::OwnMaterial() {
    // A material assigned since the last copy no longer matches `own`, so it is copied afresh.
    if (!material || material.get() != own) {
        material = material ? std::make_shared<LitMaterial>(*material) : std::make_shared<LitMaterial>();
        own = material.get();
    }
    return *material;
}

void MeshRenderer::OnEnable() {
    sequence = nextSequence++;
    World3D::Register(this);
}

void MeshRenderer::OnDisable() {
    World3D::Unregister(this);
}

}  // namespace tivra
