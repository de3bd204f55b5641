#pragma once
// What a card draws while it moves, with full effects: a faint trail behind it, and the blurred backs a dealt or
// thrown card leaves along its flight. Built hidden; the game's board lights them when a card is on its way.

#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/color.h"

namespace tivra {
class SceneObject;
class SpriteRenderer;
class TrailRenderer;
}  // namespace tivra

namespace Tivra3PrimeCommon {

struct CardMotionEffects {
    tivra::Ref<tivra::TrailRenderer> trail;
    std::vector<tivra::Ref<tivra::SpriteRenderer>> blur;

    // Under `card`, `width` across: a trail half the card wide in `tint` (its alpha the trail's start, fading to
    // nothing), not emitting, and three hidden ghosts of `backPicture`, both behind the card.
    static CardMotionEffects Build(tivra::SceneObject* card, float width, tivra::Color tint, const char* backPicture);
};

}  // namespace Tivra3PrimeCommon
