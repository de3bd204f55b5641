#pragma once
// The one small helper the golf views share to hang a drawn mesh under an object.

#include <string>

#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGolf {

// A child of `parent` named `name` that draws `mesh` in `material`.
inline tivra::SceneObject* MeshChild(tivra::SceneObject& parent, const std::string& name, tivra::MeshPtr mesh,
                                     tivra::LitMaterialPtr material, bool castShadows = true) {
    tivra::SceneObject* object = parent.CreateChild(name);
    auto* renderer = object->AddComponent<tivra::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material = std::move(material);
    renderer->castShadows = castShadows;
    return object;
}

}  // namespace Tivra3PrimeGolf
