#pragma once
// The moving pictures of the rules' pages, drawn from the game's own pieces: the power bar with its bands and
// needle, the rack's balls, the calls that greet a shot. A page plays its picture live, its motion run by an
// animator, and the build draws the same picture into the clip that the page streams over it
// (clips/make_rules_clips.cpp).

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeBasketball {

// A clip's size in pixels, which is the picture's in points of the page.
inline constexpr tivra::Vec2 kRulesClipSize{360, 250};

enum class RulesClip {
    HoldAndRelease,  // the needle climbs while the finger holds and stops in the band
    Swish,           // the needle stops on the bright centre: a swish
    BankBonus,       // the needle stops in the blue band while the board glows
    MoneyBalls,      // the rack comes in, its gold ball last
    QuickPickup,     // a swipe takes the next ball from the rack
    SuddenDeath,     // the needle overshoots the band: one miss ends it
    BlindAndSwish,   // the bands fade away while the needle climbs
    PerfectGame,     // every ball of the shoot-out made
};
inline constexpr int kRulesClipCount = 8;

// The framed slab a page shows its clip on; the clip's ground is its colour.
tivra::BoxLook RulesClipSlab();

// The clip's file, as the build writes it and the page's player streams it.
std::string RulesClipFile(RulesClip clip);

// Builds the picture under `picture` (its centre the picture's) and returns its motion, for an animator on it.
tivra::AnimationClip BuildRulesPicture(tivra::Ui picture, RulesClip clip);

}  // namespace Tivra3PrimeBasketball
