#pragma once
// The rules' pages that show a move: their titles and texts, the clip each streams, and the picture of each made
// of the game's own bubbles, with the animation that plays its move. The pager and the clip maker both build them
// here, so the clip is the page's own picture in motion.

#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/ui/ui.h"
#include "games/bubbles/rules/config.h"

namespace Tivra3PrimeBubblePopper {

struct RulesPage {
    const char* title;
    const char* text;
    // The streamed clip of the page, as the build writes it.
    const char* video;
};

// The size of a page's clip, in points of the page.
inline constexpr tivra::Vec2 kRulesClipSize{400, 230};

int RulesPageCount();
const RulesPage& RulesPageAt(int page);
// The pro tips' pages; each has its clip. Which pages a mode's rules and tips show is the mode tuning's.
int TipsPageCount();
const RulesPage& TipsPageAt(int page);
tivra::AnimationClip BuildTipsPicture(tivra::Ui art, int page);

// Makes the page's picture under `art` (about 400 x 230 points, its centre the picture's) and returns the clip
// that plays its move once, ending as it began so that it loops, for an animator on `art`.
tivra::AnimationClip BuildRulesPicture(tivra::Ui art, int page);

}  // namespace Tivra3PrimeBubblePopper
