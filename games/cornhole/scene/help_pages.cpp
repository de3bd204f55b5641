/*
 * Fills a how-to-play pager with pages, each a title, a text and a small moving picture of the
 * board. The pager hands back the area of a new page and the picture is built into it. A page's
 * bag coordinates serve twice: they place the bag, and they shape the clip that throws it there.
 * An animator on the area then moves the child named Bag.
 */
#include "games/cornhole/scene/help_pages.h"

#include <memory>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeCornhole {

using tivra::Color;
using tivra::Ui;

namespace {

using Prop = tivra::AnimatedProperty;

// Gives every key flat tangents, so the motion eases in and out at each one, and two equal
// neighbours hold still between them.
tivra::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<tivra::Keyframe> frames;
    for (const auto& [t, v] : keys) {
        frames.push_back({t, v, 0, 0});
    }
    return tivra::AnimationCurve(frames);
}

// The page's throw, looping while the page is shown: the bag rests at the foot of the picture, flies up the lane
// over its arc (nearest the eye at the top, so largest) and comes down where the page's rule puts it, sliding a
// little on; one that is holed drops through and is gone, to come back for the next throw.
tivra::AnimationClip ThrowMotion(tivra::Vec2 rest, bool holed) {
    tivra::AnimationClip clip;
    clip.name = "Play";
    clip.loop = true;
    clip.length = kHelpThrowSeconds;
    constexpr float kLeave = 0.35f, kLand = 1.15f, kSettle = 1.4f;
    // The keys are offsets from the bag's resting place, so 0 is that place. Taking rest.y off
    // -110 starts each throw at the same height near the foot: a rest of (30, 80) gives (-12,
    // -190), which is (18, -110) in the picture.
    const tivra::Vec2 from(-rest.x * 0.4f, -110 - rest.y);
    // A bag that stays lands 8 short and slides up to its rest by 1.4 seconds; a holed one lands
    // right on it.
    const tivra::Vec2 slide = holed ? tivra::Vec2(0) : tivra::Vec2(0, 8);
    clip.Track("Bag", Prop::PositionX,
               Keys({{0, from.x}, {kLeave, from.x}, {kLand, -slide.x}, {kSettle, 0}, {kHelpThrowSeconds, 0}}));
    clip.Track("Bag", Prop::PositionY,
               Keys({{0, from.y}, {kLeave, from.y}, {kLand, -slide.y}, {kSettle, 0}, {kHelpThrowSeconds, 0}}));
    const float mid = (kLeave + kLand) / 2;
    // The peak falls halfway through the flight, at 0.75 seconds. A holed bag shrinks to 0.2 and
    // is cut to nothing a hundredth of a second later; its curve ends at 0, so it stays gone until
    // the loop starts over at 0.9.
    const auto arc = holed ? Keys({{0, 0.9f}, {kLeave, 0.9f}, {mid, 1.5f}, {kLand, 1}, {kSettle, 0.2f}, {1.41f, 0}})
                           : Keys({{0, 0.9f}, {kLeave, 0.9f}, {mid, 1.5f}, {kLand, 1}, {kHelpThrowSeconds, 1}});
    clip.Track("Bag", Prop::ScaleX, arc).Track("Bag", Prop::ScaleY, arc);
    return clip;
}

// A page's picture: the board with its hole, and a bag where the page's rule puts it, thrown there again and again
// while the page is shown.
void BoardPicture(Ui area, float bagX, float bagY, Color bag, bool holed) {
    Ui board = area.Child("Board");
    board.At({0.5f, 0.5f}, {0, 0}, {150, 250});
    board.Box({.top = Color::Hex(0xd9a866),
               .bottom = Color::Hex(0xa8733a),
               .radius = 10,
               .borderWidth = 4,
               .border = Color::Hex(0x6b4320),
               .shadow = true});
    Ui hole = board.Child("Hole");
    // The anchor is 0.8 of the board's 250 height, 75 above its middle, so a holed bag has to rest
    // near there; the SCORE page uses 76.
    hole.At({0.5f, 0.8f}, {0, 0}, {46, 46});
    hole.Box({.top = Color::Hex(0x1b120a), .bottom = Color::Hex(0x2b1d10), .radius = 23});
    // Made after the board, so that it draws over it. The name must match the one in the clip's
    // tracks, or the throw moves nothing.
    Ui b = area.Child("Bag");
    b.At({0.5f, 0.5f}, {bagX, bagY}, holed ? tivra::Vec2(30, 30) : tivra::Vec2(44, 44));
    b.Box({.top = bag, .bottom = bag, .radius = 10, .borderWidth = 2, .border = Color(0, 0, 0, 0.4f), .shadow = true});
    area.Object()->AddComponent<tivra::Mask>()->showGraphic = false;
    auto idle = std::make_shared<tivra::AnimationClip>();
    idle->name = "Idle";
    auto throwing = std::make_shared<tivra::AnimationClip>(ThrowMotion({bagX, bagY}, holed));
    auto* animator = area.Object()->AddComponent<tivra::Animator>();
    // Real time keeps the throw running while the game's time is slowed or stopped.
    animator->unscaledTime = true;
    // The idle clip has no tracks, so nothing moves the bag in that state. The starting state is
    // given by the clip's name, so the two strings must agree.
    animator->controller = tivra::AnimatorController::Triggered({idle, throwing}, "Idle");
    auto* motion = area.Object()->AddComponent<Tivra3PrimeCommon::HelpPageVideo>();
    motion->start = Tivra3PrimeCommon::HelpPageVideo::Start::WhenEnabled;
    motion->startDelay = 0;
    motion->animator = tivra::Ref(animator);
}

}  // namespace

// Bag positions count from the middle of the picture. With a board of 150 by 250 and a bag 44
// across, the bag lies wholly on the board while x stays within 53 of the middle and y within 103.
void AddHelpPages(Tivra3PrimeCommon::HowToPlayPager& pager) {
    const Color blue = Color::Hex(0x2f6fd6);
    const Color orange = Color::Hex(0xd8842a);
    BoardPicture(pager.AddPage("AIM", "Drag on the board to place your aim, then press THROW."), 0, 30, blue, false);
    BoardPicture(pager.AddPage("PULL AND FLICK",
                               "Press the handle, pull it down to throw higher, then flick it up through the gate. "
                               "Flick at a slant to spin the bag."),
                 0, -40, blue, false);
    BoardPicture(pager.AddPage("TIME IT",
                               "Flick as the gate's two markers meet in its middle for a Perfect throw. "
                               "Early or late sends the bag short or long."),
                 30, 80, blue, false);
    BoardPicture(pager.AddPage("SCORE",
                               "On the board: 100. In the hole: 300. Knock Thokk's bags off for more. "
                               "Every good thing in one turn raises the multiplier."),
                 0, 76, blue, true);
    BoardPicture(pager.AddPage("BEAT THOKK",
                               "Thokk throws between your bags. Each bag he sinks costs you 300, "
                               "but never below zero for the round."),
                 -20, 0, orange, false);
}

// Works as the basic pages do. The last page's bag rests lowest, at y -60, so it travels only 50
// up from the common start at -110.
void AddAdvancedTips(Tivra3PrimeCommon::HowToPlayPager& pager) {
    const Color blue = Color::Hex(0x2f6fd6);
    const Color orange = Color::Hex(0xd8842a);
    BoardPicture(pager.AddPage("STICKY OR SMOOTH",
                               "The bubble beside the pull says which side of the bag faces up. FLIP turns it: the "
                               "sticky side stops where it lands, the smooth side slides on."),
                 0, 20, blue, false);
    BoardPicture(pager.AddPage("STANCE",
                               "Slide STANCE to throw from the left or the right of the box, and come at the hole "
                               "past Thokk's bags."),
                 -40, 40, blue, false);
    BoardPicture(pager.AddPage("TILT AND LOFT",
                               "While you pull, the handle shows the bag's tilt and loft and the kind of throw it "
                               "makes. Pull deeper for a sky bag, twist for a cut."),
                 25, 60, blue, false);
    BoardPicture(pager.AddPage("BULLY AND BUMP",
                               "Knock Thokk's bags off the board for a bully, nudge your own towards the hole for a "
                               "bump. Both raise the turn's multiplier."),
                 -30, -60, orange, false);
}

}  // namespace Tivra3PrimeCornhole
