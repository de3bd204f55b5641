#include "games/fieldgoal/ui/rules_pictures.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/screen_stack.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Color;
using tivra::Ui;
using tivra::Vec2;
using Prop = tivra::AnimatedProperty;

namespace {

// Where the ball sits on its tee, and where it passes over the crossbar.
constexpr Vec2 kTee{0, -78};
constexpr float kOverTheBar = 62;
const Color kPostYellow = Color::Hex(0xffd23a);

tivra::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<tivra::Keyframe> frames;
    for (const auto& [t, v] : keys) {
        frames.push_back({t, v, 0, 0});
    }
    return tivra::AnimationCurve(frames);
}

void Fadeable(tivra::SceneObject* part) {
    auto* fade = part->AddComponent<Tivra3PrimeCommon::GroupAlpha>();
    fade->group = tivra::Ref(part->AddComponent<tivra::CanvasGroup>());
}

Ui Piece(Ui picture, const char* name, Vec2 at, Vec2 size, const tivra::BoxLook& look) {
    Ui p = picture.Child(name);
    p.At({0.5f, 0.5f}, at, size);
    p.Box(look);
    return p;
}

// The uprights on their crossbar and post, far down the field.
void Posts(Ui picture) {
    const tivra::BoxLook yellow{.top = kPostYellow, .bottom = Color::Hex(0xe0a400), .radius = 2, .shadow = true};
    Piece(picture, "Post", {0, 2}, {6, 42}, yellow);
    Piece(picture, "Crossbar", {0, 24}, {104, 6}, yellow);
    Piece(picture, "LeftUpright", {-49, 62}, {6, 76}, yellow);
    Piece(picture, "RightUpright", {49, 62}, {6, 76}, yellow);
}

// The ball on its tee, its laces up.
Ui Ball(Ui picture, Vec2 at = kTee) {
    Ui ball = Piece(picture, "Ball", at, {24, 34},
                    {.top = Color::Hex(0xa8642e),
                     .bottom = Color::Hex(0x6b3a1a),
                     .radius = 12,
                     .borderWidth = 1.5f,
                     .border = Color::Hex(0x3a1e0c),
                     .shadow = true});
    Ui laces = ball.Child("Laces");
    laces.At({0.5f, 0.5f}, {0, 2}, {4, 14});
    laces.Box({.top = Color::White(), .bottom = Color::Hex(0xe8e8e8), .radius = 2});
    return ball;
}

// The player's fingertip, seen through the glass.
void Finger(Ui picture) {
    Ui f = Piece(picture, "Finger", kTee, {36, 36},
                 {.top = Color(1, 1, 1, 0.75f),
                  .bottom = Color(0.85f, 0.9f, 1, 0.75f),
                  .radius = 18,
                  .borderWidth = 2,
                  .border = Color::White()});
    Fadeable(f.Object());
}

void Words(Ui picture, const char* text, float y, Color colour) {
    Ui w = picture.Child("Words");
    w.At({0.5f, 0.5f}, {0, y}, {300, 40});
    Tivra3PrimeCommon::TextLabel(w, "Text", text, 22, colour, tivra::TextAlign::Center);
    Fadeable(w.Object());
}

// The call comes in with a bounce at `at` and stays to the end.
void Pop(tivra::AnimationClip& clip, const std::string& path, float at) {
    clip.Track(path, "alpha", Keys({{0, 0}, {at, 0}, {at + 0.1f, 1}, {clip.length, 1}}));
    const auto bounce = Keys({{0, 0.6f}, {at, 0.6f}, {at + 0.15f, 1.2f}, {at + 0.3f, 1}});
    clip.Track(path, Prop::ScaleX, bounce).Track(path, Prop::ScaleY, bounce);
}

// The finger comes down on the ball, pulls it by `pull` from `start` to `release` and lifts off.
void Pull(tivra::AnimationClip& clip, Vec2 pull, float start, float release) {
    clip.Track("Finger", "alpha",
               Keys({{0, 0}, {start - 0.2f, 0}, {start, 1}, {release, 1}, {release + 0.15f, 0}, {clip.length, 0}}));
    clip.Track("Finger", Prop::PositionX, Keys({{0, 0}, {start, 0}, {release, pull.x}, {clip.length, pull.x}}));
    clip.Track("Finger", Prop::PositionY, Keys({{0, 0}, {start, 0}, {release, pull.y}, {clip.length, pull.y}}));
}

// The ball flies from the tee at `from` seconds, over the bar at `to`, shrinking into the distance; `bend` is its
// sideways path as keys of (seconds, points).
void Flight(tivra::AnimationClip& clip, float from, float to, std::initializer_list<std::pair<float, float>> bend) {
    const float rise = kOverTheBar - kTee.y;
    clip.Track("Ball", Prop::PositionY, Keys({{0, 0}, {from, 0}, {to, rise}, {clip.length, rise}}));
    const auto shrink = Keys({{0, 1}, {from, 1}, {to, 0.4f}, {clip.length, 0.4f}});
    clip.Track("Ball", Prop::ScaleX, shrink).Track("Ball", Prop::ScaleY, shrink);
    if (bend.size() > 0) {
        clip.Track("Ball", Prop::PositionX, Keys(bend));
    }
}

tivra::AnimationClip PullBackPicture(Ui picture) {
    tivra::AnimationClip clip;
    clip.length = 3;
    Posts(picture);
    Ball(picture);
    Finger(picture);
    Words(picture, "IT'S GOOD!", -20, Color::Hex(0xfff3a0));
    Pull(clip, {0, -30}, 0.4f, 1.1f);
    Flight(clip, 1.15f, 1.9f, {});
    Pop(clip, "Words", 1.9f);
    return clip;
}

tivra::AnimationClip AimPicture(Ui picture) {
    tivra::AnimationClip clip;
    clip.length = 3;
    Posts(picture);
    // The wind's streaks blow across the field from the left.
    for (int i = 0; i < 3; ++i) {
        const float y = -30 + 22.0f * float(i);
        const std::string path = tivra::Format("Streak{0}", i);
        Ui streak = Piece(picture, path.c_str(), {-150, y}, {46, 4},
                          {.top = Color(0.8f, 0.93f, 1, 0.8f), .bottom = Color(0.6f, 0.8f, 1, 0.8f), .radius = 2});
        Fadeable(streak.Object());
        const float lag = 0.35f * float(i);
        clip.Track(path, Prop::PositionX, Keys({{0, 0}, {lag, 0}, {lag + 1.4f, 300}, {clip.length, 300}}));
        clip.Track(path, "alpha", Keys({{0, 0}, {lag, 0}, {lag + 0.2f, 1}, {lag + 1.2f, 1}, {lag + 1.4f, 0}}));
    }
    Ball(picture);
    Finger(picture);
    Words(picture, "MIND THE WIND", -20, Color::Hex(0xc9e6ff));
    // Pulled down and to the right, the kick starts off to the left and the wind brings it back to the middle.
    Pull(clip, {26, -28}, 0.4f, 1.1f);
    Flight(clip, 1.15f, 1.95f, {{0, 0}, {1.15f, 0}, {1.55f, -30}, {1.95f, -4}, {clip.length, -4}});
    Pop(clip, "Words", 1.95f);
    return clip;
}

tivra::AnimationClip NeedlePicture(Ui picture) {
    tivra::AnimationClip clip;
    clip.length = 3;
    Ui meter = Piece(picture, "Meter", {0, 10}, {260, 26},
                     {.top = Color(0.08f, 0.12f, 0.1f, 0.9f),
                      .bottom = Color(0.14f, 0.2f, 0.16f, 0.9f),
                      .radius = 13,
                      .borderWidth = 2,
                      .border = Color(1, 1, 1, 0.6f)});
    Ui middle = meter.Child("Middle");
    middle.At({0.5f, 0.5f}, {0, 0}, {18, 22});
    middle.Box({.top = Color::Hex(0xfff3a0), .bottom = Color::Hex(0xffb627), .radius = 4});
    Ui needle = meter.Child("Needle");
    needle.At({0.5f, 0.5f}, {-115, 0}, {6, 40});
    needle.Box({.top = Color::White(), .bottom = Color::Hex(0xd8dcff), .radius = 3, .shadow = true});
    Ball(picture);
    Words(picture, "CLEAN KICK!", -30, Color::Hex(0xfff3a0));
    // Back and forth while the finger holds, let go as it crosses the middle.
    clip.Track("Meter/Needle", Prop::PositionX,
               Keys({{0, 0}, {0.6f, 230}, {1.2f, 0}, {1.8f, 115}, {clip.length, 115}}));
    const auto swell = Keys({{0, 1}, {1.8f, 1}, {1.95f, 1.5f}, {2.2f, 1}});
    clip.Track("Meter/Middle", Prop::ScaleX, swell).Track("Meter/Middle", Prop::ScaleY, swell);
    Flight(clip, 1.85f, 2.6f, {});
    Pop(clip, "Words", 1.85f);
    return clip;
}

tivra::AnimationClip StepBackPicture(Ui picture) {
    tivra::AnimationClip clip;
    clip.length = 3;
    Posts(picture);
    // The yard lines of three spots, five yards apart, nearest at the foot.
    const char* const yards[] = {"20", "25", "30"};
    for (int i = 0; i < 3; ++i) {
        const float y = -50 - 26.0f * float(i);
        Piece(picture, tivra::Format("Line{0}", i).c_str(), {0, y - 18}, {300, 3},
              {.top = Color(1, 1, 1, 0.7f), .bottom = Color(1, 1, 1, 0.7f), .radius = 1});
        Ui number = picture.Child(tivra::Format("Yards{0}", i));
        number.At({0.5f, 0.5f}, {-140, y - 8}, {40, 20});
        Tivra3PrimeCommon::TextLabel(number, "Text", yards[i], 14, Color(1, 1, 1, 0.85f), tivra::TextAlign::Center);
    }
    Ball(picture, {0, -50});
    Words(picture, "+5 YARDS", -4, Color::Hex(0x9ff0ff));
    // A make, and the ball steps back a line; another, and another line.
    clip.Track("Ball", Prop::PositionY, Keys({{0, 0}, {0.8f, 0}, {1.1f, -26}, {1.9f, -26}, {2.2f, -52}}));
    Pop(clip, "Words", 1.1f);
    return clip;
}

tivra::AnimationClip ClockPicture(Ui picture) {
    tivra::AnimationClip clip;
    clip.length = 3;
    constexpr float kBarWidth = 220;
    Ui bar = Piece(picture, "Clock", {0, 60}, {kBarWidth + 6, 20},
                   {.top = Color(0.08f, 0.1f, 0.16f, 0.9f),
                    .bottom = Color(0.14f, 0.16f, 0.24f, 0.9f),
                    .radius = 10,
                    .borderWidth = 2,
                    .border = Color(1, 1, 1, 0.6f)});
    Ui fill = bar.Child("Fill");
    fill.At({0.5f, 0.5f}, {0, 0}, {kBarWidth, 14});
    fill.Box({.top = Color::Hex(0x7dff9a), .bottom = Color::Hex(0x2fbf56), .radius = 7});
    // Three kicks left, each taken in turn while the clock runs.
    for (int i = 0; i < 3; ++i) {
        tivra::SceneObject* ball = Ball(picture, {-40 + 40.0f * float(i), -50}).Object();
        const std::string path = tivra::Format("Kick{0}", i);
        ball->SetName(path);
        Fadeable(ball);
        const float at = 0.5f + 0.45f * float(i);
        clip.Track(path, "alpha", Keys({{0, 1}, {at, 1}, {at + 0.2f, 0}, {clip.length, 0}}));
        clip.Track(path, Prop::PositionY, Keys({{0, 0}, {at, 0}, {at + 0.2f, 60}, {clip.length, 60}}));
    }
    Words(picture, "TIME BONUS!", 10, Color::Hex(0x7dff9a));
    // The clock runs down from full to the time left as the last kick goes, then stops.
    const float left = 0.4f;
    clip.Track("Clock/Fill", Prop::ScaleX, Keys({{0, 1}, {1.6f, left}, {clip.length, left}}));
    const float shift = -(1 - left) * kBarWidth / 2;
    clip.Track("Clock/Fill", Prop::PositionX, Keys({{0, 0}, {1.6f, shift}, {clip.length, shift}}));
    Pop(clip, "Words", 1.8f);
    return clip;
}

}  // namespace

tivra::BoxLook RulesClipSlab() {
    return {.top = Color::Hex(0x2f8a40),
            .bottom = Color::Hex(0x1b5a28),
            .radius = 16,
            .borderWidth = 2,
            .border = Color(1, 1, 1, 0.45f)};
}

std::string RulesClipFile(RulesClip clip) {
    static const char* const kFiles[kRulesClipCount] = {"rules_pull", "rules_aim", "rules_needle", "rules_step_back",
                                                        "rules_clock"};
    return std::string(kFiles[std::clamp(int(clip), 0, kRulesClipCount - 1)]) + ".mp4";
}

tivra::AnimationClip BuildRulesPicture(Ui picture, RulesClip clip) {
    switch (clip) {
        case RulesClip::Aim:
            return AimPicture(picture);
        case RulesClip::Needle:
            return NeedlePicture(picture);
        case RulesClip::StepBack:
            return StepBackPicture(picture);
        case RulesClip::BeatTheClock:
            return ClockPicture(picture);
        default:
            return PullBackPicture(picture);
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
