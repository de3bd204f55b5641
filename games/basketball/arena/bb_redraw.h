#pragma once
// The arena's meshes drawn afresh each frame (the net's cords, the balls' trails and sparks): the renderer's mesh,
// made on first use and emptied for the frame's drawing.

#include <memory>

#include "engine/render3d/mesh.h"
#include "engine/render3d/mesh_renderer.h"

namespace Tivra3PrimeBasketball {

inline tivra::Mesh* RedrawMesh(tivra::MeshRenderer* renderer) {
    if (!renderer) {
        return nullptr;
    }
    if (!renderer->mesh) {
        renderer->mesh = std::make_shared<tivra::Mesh>();
    }
    tivra::Mesh& m = *renderer->mesh;
    m.positions.clear();
    m.normals.clear();
    m.uvs.clear();
    m.colors.clear();
    m.indices.clear();
    return &m;
}

}  // namespace Tivra3PrimeBasketball
