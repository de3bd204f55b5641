#pragma once
// The moving pictures of the rules' pages, drawn from the game's own pieces: the ball on its tee, the uprights, the
// player's finger, the needle's meter, the yard lines and the clock. A page plays its picture live, its motion run
// by an animator, and the build draws the same picture into the clip that the page streams over it
// (clips/make_rules_clips.cpp).

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeFieldGoalKicker {

// A clip's size in pixels, which is the picture's in points of the page.
inline constexpr tivra::Vec2 kRulesClipSize{360, 230};

enum class RulesClip {
    PullBack,      // the finger pulls the ball straight down and lets go: it sails through the uprights
    Aim,           // the pull leans to one side while the wind blows; the ball bends back between the posts
    Needle,        // the needle swings across its meter and is caught on the middle: a clean kick
    StepBack,      // each kick made moves the ball back five yards
    BeatTheClock,  // the kicks run out with time on the clock, which pays the bonus
};
inline constexpr int kRulesClipCount = 5;

// The framed slab a page shows its clip on; the clip's ground is its colour.
tivra::BoxLook RulesClipSlab();

// The clip's file, as the build writes it and the page's player streams it.
std::string RulesClipFile(RulesClip clip);

// Builds the picture under `picture` (its centre the picture's) and returns its motion, for an animator on it.
tivra::AnimationClip BuildRulesPicture(tivra::Ui picture, RulesClip clip);

}  // namespace Tivra3PrimeFieldGoalKicker
