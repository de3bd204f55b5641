#pragma once
// The moving pictures of the how-to-play pages, drawn on a small top view of the game's own table with its balls:
// a break, a ball pocketed, a foul, the chaos bonus pocket, and so on as each page teaches. A page shows its picture
// live, its motion played by an animator, and the build draws the same picture into the clip that the page streams
// over it (clips/make_help_clips.cpp).

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimePool {

// A clip's size in pixels, which is the table's in points of the page.
inline constexpr tivra::Vec2 kHelpClipSize{392, 216};

enum class HelpClip {
    Break,        // the cue ball breaks the rack and a ball drops
    GroupBall,    // a solid is pocketed among the stripes: the group is chosen
    LowestFirst,  // the cue ball meets the 1 first and pockets it
    EightBall,    // the 8 goes down last, into a side pocket
    NineBall,     // the 9 clears the table
    Foul,         // the cue ball follows its ball into a pocket
    BonusPocket,  // a ball into the green pocket, past the red one
    PocketsMove,  // the red pocket turns green and a new red one is drawn
};
inline constexpr int kHelpClipCount = 8;

// The framed slab the page shows a clip on; the clip's ground, round the rail's corners, is its colour.
tivra::BoxLook HelpClipSlab();

// The clip's file, as the build writes it and the page's player streams it.
std::string HelpClipFile(HelpClip clip);

// Builds the picture under `picture` (its centre the table's) and returns its motion, for an animator on it.
tivra::AnimationClip BuildHelpPicture(tivra::Ui picture, HelpClip clip);

// A ball as the pages and the start screen's card draw it: solids in their colour, stripes white with a coloured
// band, the number on a disc; `size` across, its parts in proportion, its number never under `minNumber` points.
void HelpBall(tivra::Ui parent, int id, tivra::Vec2 at, float size = 58, float minNumber = 15,
              const std::string& name = "Ball");

}  // namespace Tivra3PrimePool
