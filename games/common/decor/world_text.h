#pragma once
// Labels and pictures placed in the world beside a board's cards: ranks on empty slots, pile counts, signs. A
// label is drawn at a hundredth of its size in points, so that its text stays sharp at world scale.

#include <string>

#include "engine/core/math.h"
#include "engine/text/text_layout.h"

namespace tivra {
class Label;
class SceneObject;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeCommon {

// What sets one game's world labels apart from another's.
struct WorldTextLook {
    tivra::FontWeight weight = tivra::FontWeight::Bold;
    std::string family;      // empty: the label's own
    float outlineWidth = 0;  // 0: no outline
    tivra::Color outlineColor;
};

// A centred, unwrapped label on a child `name` of `parent` at `at`, in a box of `box` world units, its letters
// `size` units high; touches pass through it.
tivra::Label* WorldText(tivra::SceneObject* parent, const char* name, tivra::Vec3 at, tivra::Vec2 box, float size,
                        tivra::Color color, int order, const WorldTextLook& look = {});

// The art library's `picture` on a child `name` of `parent`, scaled to `width` world units.
tivra::SpriteRenderer* WorldPicture(tivra::SceneObject* parent, const char* name, const char* picture, float width,
                                    int order);

}  // namespace Tivra3PrimeCommon
