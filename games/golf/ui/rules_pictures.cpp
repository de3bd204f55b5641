/*
 * Builds small looping scenes out of plain boxes and labels, and returns the animation clip that
 * moves them. BuildRulesPicture picks a scene function; each lays down the course, adds its own
 * parts, and then writes tracks that find those parts by name. A part's name and its track's path
 * must therefore stay equal. Flight keys are offsets from where a part was placed, so moving a
 * ball's start or the flag means reworking the offsets. Each flight goes home shortly before the
 * clip ends, so that the loop starts clean.
 */
#include "games/golf/ui/rules_pictures.h"

#include <algorithm>
#include <vector>

#include "engine/ui/canvas.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/path_keys.h"
#include "games/common/ui/screen_stack.h"

namespace Tivra3PrimeGolf {

using tivra::AnimationClip;
using tivra::Color;
using tivra::Ui;
using tivra::Vec2;
using Prop = tivra::AnimatedProperty;

namespace ClipArt {

tivra::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    return Tivra3PrimeCommon::EasedKeys(keys);
}

Ui Part(Ui parent, const char* name, Vec2 at, Vec2 size, tivra::BoxLook look) {
    Ui part = parent.Child(name);
    part.At({0.5f, 0.5f}, at, size);
    // The box is decoration, so it must not take touches meant for the page.
    part.Box(look)->raycastTarget = false;
    return part;
}

// The canvas group does the fading, and GroupAlpha beside it is what an "alpha" track drives. A
// part that has such a track needs this call first.
void Fadeable(Ui part, float alpha) {
    auto group = part.Add<tivra::CanvasGroup>();
    group->alpha = alpha;
    auto fade = part.Add<Tivra3PrimeCommon::GroupAlpha>();
    fade->group = group;
}

Ui Words(Ui parent, const char* name, const std::string& text, Vec2 at, float points, Color color) {
    Ui part = parent.Child(name);
    // The box is 380 wide, just inside the picture's 400, and the text is centred in it; a longer
    // tip needs a smaller point size.
    part.At({0.5f, 0.5f}, at, {380, 34});
    Tivra3PrimeCommon::TextLabel(part, "Text", text, points, color, tivra::TextAlign::Center);
    return part;
}

// Sky and ground meet at y = 5 and together fill the picture's 230 points, from -115 to 115. The
// green, cup, pole and flag are all placed from `flag`, the cup's centre, so one argument moves
// the whole hole.
void Course(Ui art, Vec2 flag, bool putting) {
    Part(art, "Sky", {0, 60}, {400, 110}, {.top = Color::Hex(0x8fc8f2), .bottom = Color::Hex(0xd7ecfa), .radius = 0});
    Part(art, "Ground", {0, -55}, {400, 120},
         {.top = Color::Hex(0x4f9c3c), .bottom = Color::Hex(0x2f6f27), .radius = 0});
    Part(art, "Green", flag + Vec2(0, -4), putting ? Vec2(340, 96) : Vec2(150, 40),
         {.top = Color::Hex(0x7fd36a), .bottom = Color::Hex(0x5bb84a), .radius = putting ? 48.0f : 20.0f});
    Part(art, "Cup", flag, {14, 7}, {.top = Color::Hex(0x101010), .bottom = Color::Hex(0x303030), .radius = 4});
    // Centred 30 up and 60 tall, the pole has its foot at the cup's centre and its top at 60.
    Part(art, "Pole", flag + Vec2(0, 30), {3, 60},
         {.top = Color::White(), .bottom = Color::Hex(0xdddddd), .radius = 1});
    // The cloth spans 1 to 27 to the right of the cup and 44 to 60 above it, so its top is level
    // with the pole's.
    Part(art, "Flag", flag + Vec2(14, 52), {26, 16},
         {.top = Color::Hex(0xe8453a), .bottom = Color::Hex(0xb72a20), .radius = 3});
}

namespace {

// The name is the path that tracks use, so a picture with several balls needs a different one for
// each. Every ball is fadeable from the start, which lets Sinks work on it.
Ui BallNamed(Ui art, const char* name, Vec2 at) {
    Ui ball = Part(art, name, at, {14, 14},
                   {.top = Color::White(),
                    .bottom = Color::Hex(0xd0d0d0),
                    .radius = 7,
                    .borderWidth = 1,
                    .border = Color::Hex(0x505050)});
    Fadeable(ball, 1);
    return ball;
}

}  // namespace

Ui Ball(Ui art, Vec2 at) {
    return BallNamed(art, "Ball", at);
}

void Fly(AnimationClip& clip, const char* path, std::initializer_list<std::pair<float, Vec2>> keys, float home) {
    Tivra3PrimeCommon::FlyPath(clip, path, keys, home);
}

}  // namespace ClipArt

namespace {

using namespace ClipArt;

const Color kCaption = Color::White();
const Color kDeep = Color::Hex(0x1d3f22);

// The fill is fully transparent, leaving just the border visible.
tivra::BoxLook Ring(Color border, float width = 2) {
    return {
        .top = Color(1, 1, 1, 0), .bottom = Color(1, 1, 1, 0), .radius = 12, .borderWidth = width, .border = border};
}

// The ball sinks: it fades out at `at` and is back at the loop's end.
void Sinks(AnimationClip& clip, const char* path, float at) {
    // Reads clip.length, so the length must be set before the call. For the keys to stay in order,
    // `at` must be below length - 0.35. With at = 2.9 and length 3.6 the ball fades out by 3.05,
    // stays hidden until 3.4 and is back at 3.6.
    clip.Track(path, "alpha", Keys({{0, 1}, {at, 1}, {at + 0.15f, 0}, {clip.length - 0.2f, 0}, {clip.length, 1}}));
}

AnimationClip Round(Ui art) {
    Course(art, {120, -40}, false);
    Words(art, "Tip", "Fewest strokes: par or better scores big", {0, -96}, 18, kCaption);
    Ball(art, {-160, -90});
    AnimationClip clip;
    clip.length = 3.6f;
    // The last offset is the way from ball to cup: (-160, -90) plus (280, 50) is (120, -40), the
    // flag given to Course. It is reached at 2.9, just as the ball begins to sink.
    Fly(clip, "Ball",
        {{0.3f, {0, 0}},
         {0.9f, {110, 120}},
         {1.5f, {230, 62}},
         {1.8f, {252, 52}},
         {2.4f, {252, 52}},
         {2.9f, {280, 50}}},
        3.4f);
    Sinks(clip, "Ball", 2.9f);
    return clip;
}

AnimationClip Aim(Ui art) {
    Course(art, {90, -35}, false);
    Words(art, "Tip", "Tap or drag the course to move the aim", {0, -96}, 18, kCaption);
    Ui aim = Part(art, "Aim", {-50, -30}, {34, 14}, Ring(Color::White()));
    Fadeable(aim, 1);
    Ui tap = Part(art, "Tap", {90, -35}, {22, 22},
                  {.top = Color(1, 1, 1, 0.55f), .bottom = Color(1, 1, 1, 0.35f), .radius = 11});
    Fadeable(tap, 0);
    Ball(art, {-160, -90});
    AnimationClip clip;
    clip.length = 3.0f;
    clip.Track("Tap", "alpha", Keys({{0, 0}, {0.5f, 0}, {0.6f, 1}, {1.0f, 1}, {1.2f, 0}}));
    // The ring sets off at 0.6, when the tap mark is fully lit, and (-50, -30) plus (140, -5)
    // brings it to the tap at (90, -35).
    Fly(clip, "Aim", {{0.6f, {0, 0}}, {1.1f, {140, -5}}}, 2.7f);
    return clip;
}

AnimationClip Swing(Ui art) {
    Course(art, {130, -40}, false);
    Words(art, "Tip", "Pull down; let go on the green band", {0, -96}, 18, kCaption);
    Part(art, "Pad", {-130, 0}, {80, 140}, {.top = Color::Hex(0x24402c, 0.9f), .bottom = Color::Hex(0x0f2416, 0.9f)});
    Part(art, "Handle", {-130, 40}, {36, 36},
         {.top = Color::White(),
          .bottom = Color::Hex(0xd0d0d0),
          .radius = 18,
          .borderWidth = 2,
          .border = Color::Hex(0x505050)});
    Part(art, "Meter", {60, 80}, {200, 18}, {.top = Color::Hex(0x2b2b2b, 0.85f), .bottom = Color::Hex(0x111111)});
    Part(art, "Band", {60, 80}, {26, 18}, {.top = Color::Hex(0x7cff6b), .bottom = Color::Hex(0x3fbf3a)});
    Part(art, "Needle", {60, 80}, {4, 30}, {.top = Color::White(), .bottom = Color::Hex(0xeeeeee)});
    Ball(art, {20, -85});
    AnimationClip clip;
    clip.length = 3.4f;
    // The handle is held 80 points down until 1.3 and springs back by 1.4. Its travel, 40 to -40
    // with a radius of 18, stays inside the pad's 140 points of height.
    Fly(clip, "Handle", {{0.2f, {0, 0}}, {0.9f, {0, -80}}, {1.3f, {0, -80}}, {1.4f, {0, 0}}}, 3.2f);
    // The needle comes back to 0 at 1.3, the moment the handle is let go; the ball leaves at 1.35.
    // These three tracks have to be retimed together.
    clip.Track("Needle", Prop::PositionX,
               Keys({{0, 0}, {0.4f, 0}, {0.7f, -90}, {1.05f, 90}, {1.3f, 0}, {3.2f, 0}, {3.3f, 0}}));
    Fly(clip, "Ball", {{1.35f, {0, 0}}, {1.9f, {60, 110}}, {2.5f, {100, 48}}, {2.8f, {110, 45}}}, 3.2f);
    return clip;
}

AnimationClip Putt(Ui art) {
    Course(art, {120, -30}, true);
    Words(art, "Slope", "slope  vvv", {0, 80}, 18, kDeep);
    Words(art, "Tip", "Pull back as far as the putt is long", {0, -96}, 18, kCaption);
    Ui pull = Part(art, "Pull", {-160, -40}, {60, 6}, {.top = Color::Hex(0xffe066), .bottom = Color::Hex(0xffa34a)});
    Fadeable(pull, 1);
    Ball(art, {-120, -40});
    AnimationClip clip;
    clip.length = 3.4f;
    // The band stretches from 0.3 to 1.0, holds, and snaps short between 1.1 and 1.2, while the
    // ball starts at 1.15, in the middle of the snap.
    clip.Track("Pull", Prop::ScaleX, Keys({{0, 0.05f}, {0.3f, 0.05f}, {1.0f, 1}, {1.1f, 1}, {1.2f, 0.05f}}));
    clip.Track("Pull", "alpha", Keys({{0, 0}, {0.3f, 1}, {1.1f, 1}, {1.2f, 0}}));
    // The middle key bends the roll for the slope: a straight line to (240, 10) would be under 5
    // up at x = 110, not 26.
    Fly(clip, "Ball", {{1.15f, {0, 0}}, {1.8f, {110, 26}}, {2.4f, {240, 10}}}, 3.2f);
    Sinks(clip, "Ball", 2.45f);
    return clip;
}

AnimationClip Clock(Ui art) {
    Course(art, {110, -40}, false);
    Words(art, "Time", "TIME", {-150, 96}, 18, kDeep);
    Part(art, "Clock", {30, 96}, {260, 12}, {.top = Color::Hex(0xffe066), .bottom = Color::Hex(0xffa34a), .radius = 6});
    Words(art, "Tip", "The clock runs on while the ball rolls", {0, -96}, 18, kCaption);
    Ball(art, {-150, -80});
    AnimationClip clip;
    clip.length = 3.4f;
    // Runs down until 3.2, after the ball has stopped at 2.8, and refills by 3.4, the clip's
    // length, so the loop shows no jump.
    clip.Track("Clock", Prop::ScaleX, Keys({{0, 1}, {3.2f, 0.15f}, {3.4f, 1}}));
    Fly(clip, "Ball", {{0.2f, {0, 0}}, {1.4f, {160, 40}}, {2.8f, {255, 42}}}, 3.2f);
    return clip;
}

AnimationClip Targets(Ui art) {
    Course(art, {140, -40}, false);
    Words(art, "Tip", "Land in the rings for their points", {0, -96}, 18, kCaption);
    Part(art, "Target", {10, -62}, {64, 24}, Ring(Color::Hex(0xffe066), 3));
    // Same place and size as the outlined target, and invisible until its track lights it.
    Ui lit = Part(art, "TargetLit", {10, -62}, {64, 24},
                  {.top = Color::Hex(0xffe066, 0.8f), .bottom = Color::Hex(0xffa34a, 0.8f), .radius = 12});
    Fadeable(lit, 0);
    Ball(art, {-160, -90});
    AnimationClip clip;
    clip.length = 3.2f;
    Fly(clip, "Ball", {{0.2f, {0, 0}}, {0.8f, {90, 90}}, {1.3f, {170, 28}}, {1.6f, {220, 50}}, {2.0f, {290, 48}}},
        3.0f);
    // Lighting up straddles 1.3, when the ball's offset (170, 28) puts it on the target's centre
    // at (10, -62).
    clip.Track("TargetLit", "alpha", Keys({{0, 0}, {1.25f, 0}, {1.35f, 1}, {2.2f, 1}, {2.6f, 0}}));
    return clip;
}

AnimationClip Speed(Ui art) {
    Course(art, {110, -40}, false);
    Words(art, "Points", "12,000 less 100 a second", {-60, 96}, 18, kDeep);
    Part(art, "Bar", {140, 96}, {100, 12}, {.top = Color::Hex(0x7cff6b), .bottom = Color::Hex(0x3fbf3a), .radius = 6});
    Words(art, "Tip", "Hole out fast: every second costs", {0, -96}, 18, kCaption);
    Ball(art, {-160, -90});
    AnimationClip clip;
    clip.length = 3.2f;
    // The bar is full at both ends of the clip, so its refill after 2.6 joins the next loop
    // smoothly.
    clip.Track("Bar", Prop::ScaleX, Keys({{0, 1}, {2.6f, 0.55f}, {3.2f, 1}}));
    Fly(clip, "Ball", {{0.1f, {0, 0}}, {0.6f, {100, 110}}, {1.1f, {240, 52}}, {1.5f, {255, 50}}, {1.9f, {270, 50}}},
        3.0f);
    Sinks(clip, "Ball", 1.9f);
    return clip;
}

AnimationClip PuttingGreen(Ui art) {
    Course(art, {140, -30}, true);
    Words(art, "Tip", "Holed scores most; a miss scores by how close", {0, -96}, 17, kCaption);
    BallNamed(art, "Near", {40, -34});
    BallNamed(art, "Middle", {-40, -40});
    BallNamed(art, "Far", {-150, -46});
    AnimationClip clip;
    clip.length = 3.6f;
    // The three balls take turns: 0.2 to 0.8, 1.0 to 1.8 and 2.0 to 3.0. Near and Middle both end
    // on the cup at (140, -30) and sink there.
    Fly(clip, "Near", {{0.2f, {0, 0}}, {0.8f, {100, 4}}}, 3.4f);
    Sinks(clip, "Near", 0.8f);
    Fly(clip, "Middle", {{1.0f, {0, 0}}, {1.8f, {180, 10}}}, 3.4f);
    Sinks(clip, "Middle", 1.8f);
    // This one stops at (112, -24), 28 points to the left of the cup, so it has no Sinks and stays
    // in view as the miss.
    Fly(clip, "Far", {{2.0f, {0, 0}}, {3.0f, {262, 22}}}, 3.4f);
    return clip;
}

AnimationClip DailyPutt(Ui art) {
    Course(art, {150, -30}, true);
    Words(art, "Slope", "slope  vvv", {0, 80}, 18, kDeep);
    Words(art, "Tip", "One putt of the day: roll it in", {0, -96}, 18, kCaption);
    Ball(art, {-170, -44});
    AnimationClip clip;
    clip.length = 3.6f;
    // From (-170, -44) the last offset reaches the cup at (150, -30), and the middle key again
    // bows the path upward.
    Fly(clip, "Ball", {{0.5f, {0, 0}}, {1.6f, {170, 34}}, {2.8f, {320, 14}}}, 3.4f);
    Sinks(clip, "Ball", 2.85f);
    return clip;
}

AnimationClip Turbo(Ui art) {
    Course(art, {120, -40}, false);
    Words(art, "Tip", "One shot: the closer to the cup, the more", {0, -96}, 18, kCaption);
    // The line runs from x = 95 to 121, joining the ball's resting place at x = 96 to the cup at
    // 120. It fades in from 2.1, once the ball has stopped at 2.0.
    Ui measure =
        Part(art, "Measure", {108, -46}, {26, 3}, {.top = Color::Hex(0xffe066), .bottom = Color::Hex(0xffe066)});
    Fadeable(measure, 0);
    Ball(art, {-160, -90});
    AnimationClip clip;
    clip.length = 3.4f;
    Fly(clip, "Ball", {{0.3f, {0, 0}}, {0.9f, {110, 120}}, {1.5f, {240, 52}}, {2.0f, {256, 44}}}, 3.2f);
    clip.Track("Measure", "alpha", Keys({{0, 0}, {2.1f, 0}, {2.3f, 1}, {3.0f, 1}, {3.2f, 0}}));
    return clip;
}

}  // namespace

tivra::BoxLook RulesClipSlab() {
    return {.top = Color::Hex(0x2f6f27),
            .bottom = Color::Hex(0x1d4a18),
            .radius = 14,
            .borderWidth = 2,
            .border = Color(1, 1, 1, 0.35f)};
}

std::string RulesClipFile(RulesClip clip) {
    // Indexed by the enum's value, so the names must keep the order of RulesClip, and the count
    // must grow with both. Clamping keeps a stray value inside the table: -1 gives the first name,
    // 10 the last.
    static const char* const kFiles[kRulesClipCount] = {
        "rules_round",   "rules_aim",   "rules_swing",         "rules_putt",       "rules_clock",
        "rules_targets", "rules_speed", "rules_putting_green", "rules_daily_putt", "rules_turbo"};
    return std::string(kFiles[std::clamp(int(clip), 0, kRulesClipCount - 1)]) + ".mp4";
}

AnimationClip BuildRulesPicture(Ui picture, RulesClip clip) {
    switch (clip) {
        case RulesClip::Round:
            return Round(picture);
        case RulesClip::Aim:
            return Aim(picture);
        case RulesClip::Swing:
            return Swing(picture);
        case RulesClip::Putt:
            return Putt(picture);
        case RulesClip::Clock:
            return Clock(picture);
        case RulesClip::Targets:
            return Targets(picture);
        case RulesClip::Speed:
            return Speed(picture);
        case RulesClip::PuttingGreen:
            return PuttingGreen(picture);
        case RulesClip::DailyPutt:
            return DailyPutt(picture);
        case RulesClip::Turbo:
            return Turbo(picture);
    }
    // Reached only by a value outside the enumeration, which gets the Round picture.
    return Round(picture);
}

}  // namespace Tivra3PrimeGolf
