/*
 * Creates a card's trail and blur ghosts as its children, switched off, and returns refs to them
 * for the caller to light.
 */
#include "games/common/cards/card_motion.h"

#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/common/decor/world_text.h"

namespace Tivra3PrimeCommon {

CardMotionEffects CardMotionEffects::Build(tivra::SceneObject* card, float width, tivra::Color tint,
                                           const char* backPicture) {
    CardMotionEffects effects;
    auto* trail = card->CreateChild("Trail")->AddComponent<tivra::TrailRenderer>();
    trail->time = 0.08f;
    trail->minVertexDistance = 0.03f;
    trail->startWidth = width * 0.5f;
    trail->endWidth = 0;
    trail->startColor = tint;
    // Keeps the tint's colour and drops only its alpha, so the tail fades without changing hue.
    trail->endColor = tivra::Color(tint.r, tint.g, tint.b, 0);
    trail->sortingOrder = -4;
    trail->emitting = false;
    effects.trail = tivra::Ref(trail);
    for (int k = 0; k < 3; ++k) {
        // Order -3 puts the ghosts over the trail at -4.
        auto* ghost = WorldPicture(card, "Blur", backPicture, width, -3);
        ghost->Owner().SetActive(false);
        effects.blur.push_back(tivra::Ref(ghost));
    }
    return effects;
}

}  // namespace Tivra3PrimeCommon
