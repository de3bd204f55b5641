#pragma once
// The moving pictures of golf's help pages, drawn from the game's own colours: a small course of sky, fairway and
// green with its flag, the ball's flights and rolls over it, the aim ring, the pull pad and its needle, the clock.
// A rules page plays its picture live, its motion run by an animator, and the build draws the same picture into the
// clip that the page streams over it; the advanced tips' clips are drawn from the same pieces
// (clips/make_page_clips.cpp).

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/anim/animation_clip.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeGolf {

// A clip's size in pixels, which is the picture's in points of the page.
inline constexpr tivra::Vec2 kRulesClipSize{400, 230};

enum class RulesClip {
    Round,         // a drive onto the green and a putt into the cup
    Aim,           // a tap moves the aim ring, and the flight line follows it
    Swing,         // the pad pulled down, let go as the needle crosses the band: the ball flies
    Putt,          // the putt pulled back, leaning for the slope, and rolled in
    Clock,         // the clock runs down while the ball rolls
    Targets,       // the ball bounces through a range target, which lights
    Speed,         // a hole played against the clock, the points falling as it runs
    PuttingGreen,  // putts from further and further out, each one scoring
    DailyPutt,     // one long putt of the day, rolled in
    Turbo,         // one drive that finishes by the cup, its distance measured
};
inline constexpr int kRulesClipCount = 10;

// The framed slab a page shows its clip on; the clip's ground is its colour.
tivra::BoxLook RulesClipSlab();

// The clip's file, as the build writes it and the page's player streams it.
std::string RulesClipFile(RulesClip clip);

// Builds the picture under `picture` (its centre the picture's) and returns its motion, for an animator on it.
tivra::AnimationClip BuildRulesPicture(tivra::Ui picture, RulesClip clip);

// The pieces the pictures are made of, for the advanced tips' clips too.
namespace ClipArt {

tivra::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys);
// A plain box of the look at `at` (points from the picture's centre), catching no touch.
tivra::Ui Part(tivra::Ui parent, const char* name, tivra::Vec2 at, tivra::Vec2 size, tivra::BoxLook look);
// A part whose opacity a track named "alpha" sets.
void Fadeable(tivra::Ui part, float alpha);
tivra::Ui Words(tivra::Ui parent, const char* name, const std::string& text, tivra::Vec2 at, float points,
                tivra::Color color);
// Sky, a fairway with its green (a wide one for putting), and the flag at the cup.
void Course(tivra::Ui art, tivra::Vec2 flag, bool putting);
tivra::Ui Ball(tivra::Ui art, tivra::Vec2 at);
// The part at `path` through (time, offset) points, back at its start a moment after `home`.
void Fly(tivra::AnimationClip& clip, const char* path, std::initializer_list<std::pair<float, tivra::Vec2>> keys,
         float home);

}  // namespace ClipArt

}  // namespace Tivra3PrimeGolf
