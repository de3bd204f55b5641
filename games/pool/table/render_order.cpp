/*
 * Each component looks for its renderer on its own object at the start and writes the queue into
 * that renderer's material; without a renderer it logs a warning and changes nothing. The value is
 * read only then, so it must be set before the object starts.
 */
#include "games/pool/table/render_order.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimePool {

void MaterialRenderOrderOverride::OnStart() {
    auto* renderer = Owner().GetComponent<tivra::MeshRenderer>();
    if (!renderer) {
        tivra::Log::Warning("[MaterialRenderOrderOverride] " + Owner().Path() + " has no mesh renderer");
        return;
    }
    renderer->OwnMaterial().renderQueue = indexOverrideValue;
}

void SpriteMaterialRenderOrderOverride::OnStart() {
    auto* renderer = Owner().GetComponent<tivra::SpriteRenderer>();
    if (!renderer) {
        tivra::Log::Warning("[SpriteMaterialRenderOrderOverride] " + Owner().Path() + " has no sprite renderer");
        return;
    }
    // A copy of its own: the sprites that shared the material keep their queue.
    renderer->material = renderer->material ? std::make_shared<tivra::Material>(*renderer->material)
                                            : std::make_shared<tivra::Material>();
    // The material is never null here, since a sprite without one has just been given a default
    // one.
    renderer->material->renderQueue = indexOverrideValue;
}

}  // namespace Tivra3PrimePool
