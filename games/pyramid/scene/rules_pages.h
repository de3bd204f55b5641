#pragma once
// The pages of the rules: their titles and texts, the clip each may stream, and the picture of each made of the
// game's own stones, with the animation that shows its move. The pager and the clip maker both build them here.

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeStonerise {

struct RulesPage {
    const char* title;
    const char* text;
    // The streamed clip of the page, when the build made one.
    const char* video;
};

// The size of a page's clip, in points of the page.
inline constexpr tivra::Vec2 kRulesClipSize{448, 288};

int RulesPageCount();
const RulesPage& RulesPageAt(int page);
// Makes the page's picture under `art` (about 450 x 290 points, its centre the picture's) and returns the looping
// clip that shows its move, for an animator on `art`.
tivra::AnimationClip BuildRulesPicture(tivra::Ui art, int page);

// A stone drawn in the interface: its face, the pair's rim and its sign.
tivra::Ui MiniStone(tivra::Ui parent, const std::string& glyph, const std::string& backing, tivra::Vec2 at,
                    float scale = 1.2f, bool back = false, const std::string& name = "Stone");
// One of the bundle's pictures, by its name.
void Picture(tivra::Ui parent, const std::string& name, tivra::Vec2 at, tivra::Vec2 size);

}  // namespace Tivra3PrimeStonerise
