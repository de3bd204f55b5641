// The advanced tips' clips, drawn as the game is built: a ball's flight or roll over a small course of the game's
// own colours, one tip a clip. The content stand-in's manifest names them.
//
//     make_tips_clips BUNDLE_FOLDER OUT_FOLDER

#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rounded_box.h"
#include "games/common/clips/page_clips.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/screen_stack.h"

namespace {

using tivra::AnimationClip;
using tivra::Color;
using tivra::Ui;
using tivra::Vec2;
using Prop = tivra::AnimatedProperty;

// Parts and words are placed from the clip's centre, so with this size x runs from -200 to 200 and
// y from -115 to 115.
constexpr Vec2 kClipSize{400, 230};
// The place in this list is the page number by which main picks both the file and the motion. Page
// 0 is Wind, page 1 Stance and any later page PuttRead, so a fourth name needs a branch of its own
// there.
const char* const kClips[] = {"tips_wind.mp4", "tips_stance.mp4", "tips_putt_read.mp4"};

tivra::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<tivra::Keyframe> frames;
    for (const auto& [t, v] : keys) {
        frames.push_back({t, v, 0, 0});
    }
    return tivra::AnimationCurve(frames);
}

// The name is also the path an animation track finds the part by: renaming "Ball" or "Aim" means
// changing the tracks too.
Ui Part(Ui parent, const char* name, Vec2 at, Vec2 size, tivra::BoxLook look) {
    Ui part = parent.Child(name);
    part.At({0.5f, 0.5f}, at, size);
    part.Box(look)->raycastTarget = false;
    return part;
}

// Ball and Aim both pass through here, as they are the two parts whose "alpha" a clip tracks.
void Fadeable(Ui part, float alpha) {
    auto group = part.Add<tivra::CanvasGroup>();
    group->alpha = alpha;
    auto fade = part.Add<Tivra3PrimeCommon::GroupAlpha>();
    fade->group = group;
}

Ui Words(Ui parent, const char* name, const std::string& text, Vec2 at, float points, Color color) {
    Ui part = parent.Child(name);
    part.At({0.5f, 0.5f}, at, {360, 34});
    Tivra3PrimeCommon::TextLabel(part, "Text", text, points, color, tivra::TextAlign::Center);
    return part;
}

// Sky, a fairway with its green, and the flag at the green's middle.
void Course(Ui art, Vec2 flag, bool putting) {
    // Sky covers y from 5 to 115 and Ground from -115 to 5, so the two meet without a gap and fill
    // the clip.
    Part(art, "Sky", {0, 60}, {400, 110}, {.top = Color::Hex(0x8fc8f2), .bottom = Color::Hex(0xd7ecfa), .radius = 0});
    Part(art, "Ground", {0, -55}, {400, 120},
         {.top = Color::Hex(0x4f9c3c), .bottom = Color::Hex(0x2f6f27), .radius = 0});
    // The radius is half the height in both cases (48 of 96, 20 of 40), which makes the ends full
    // half circles.
    Part(art, "Green", flag + Vec2(0, -4), putting ? Vec2(340, 96) : Vec2(150, 40),
         {.top = Color::Hex(0x7fd36a), .bottom = Color::Hex(0x5bb84a), .radius = putting ? 48.0f : 20.0f});
    Part(art, "Cup", flag, {14, 7}, {.top = Color::Hex(0x101010), .bottom = Color::Hex(0x303030), .radius = 4});
    // A pole 60 tall, centred 30 above the flag point, has its foot in the cup. The flag's centre
    // at 14, 52 puts its left edge at the pole and its top level with the pole's.
    Part(art, "Pole", flag + Vec2(0, 30), {3, 60},
         {.top = Color::White(), .bottom = Color::Hex(0xdddddd), .radius = 1});
    Part(art, "Flag", flag + Vec2(14, 52), {26, 16},
         {.top = Color::Hex(0xe8453a), .bottom = Color::Hex(0xb72a20), .radius = 3});
}

Ui Ball(Ui art, Vec2 at) {
    Ui ball = Part(art, "Ball", at, {14, 14},
                   {.top = Color::White(),
                    .bottom = Color::Hex(0xd0d0d0),
                    .radius = 7,
                    .borderWidth = 1,
                    .border = Color::Hex(0x505050)});
    Fadeable(ball, 1);
    return ball;
}

// The ball through (time, offset) points, back at its start once it has rested.
void Fly(AnimationClip& clip, const char* path, std::initializer_list<std::pair<float, Vec2>> keys, float home) {
    // Points are offsets from where Ball placed the ball, not places in the clip. In Wind the last
    // one, (220, 50), added to the start (-160, -90) gives (60, -40), the flag handed to Course.
    // Move a flag or a start and the last point must move with it.
    std::vector<tivra::Keyframe> xs, ys;
    for (const auto& [t, p] : keys) {
        xs.push_back({t, p.x, 0, 0});
        ys.push_back({t, p.y, 0, 0});
    }
    // A second key with the resting value holds the ball still until home; the next, a hundredth
    // of a second later, puts it back, so it jumps instead of gliding. The list must not be empty,
    // and home must come after its last time and before the clip's end.
    xs.push_back({home, xs.back().value, 0, 0});
    xs.push_back({home + 0.01f, 0, 0, 0});
    ys.push_back({home, ys.back().value, 0, 0});
    ys.push_back({home + 0.01f, 0, 0, 0});
    clip.Track(path, Prop::PositionX, tivra::AnimationCurve(xs))
        .Track(path, Prop::PositionY, tivra::AnimationCurve(ys));
}

// Into a crosswind: aim off upwind, and the wind brings the ball back to the flag.
AnimationClip Wind(Ui art) {
    Course(art, {60, -40}, false);
    Words(art, "Wind", "WIND  >>>", {-110, 96}, 20, Color::Hex(0x1d3f8f));
    Ui aim = Part(art, "Aim", {-20, -30}, {30, 12},
                  {.top = Color(1, 1, 1, 0),
                   .bottom = Color(1, 1, 1, 0),
                   .radius = 6,
                   .borderWidth = 2,
                   .border = Color::White()});
    Fadeable(aim, 1);
    Words(art, "Tip", "Aim into the wind", {0, -96}, 20, Color::White());
    Ball(art, {-160, -90});
    AnimationClip clip;
    clip.length = 3.2f;
    Fly(clip, "Ball", {{0.3f, {0, 0}}, {0.9f, {70, 120}}, {1.5f, {160, 150}}, {2.1f, {212, 58}}, {2.4f, {220, 50}}},
        3.0f);
    // The ring fades while the ball comes in and is full again at 3.1, so the clip ends at 3.2
    // looking as it began.
    clip.Track("Aim", "alpha", Keys({{0, 1}, {1.8f, 1}, {2.1f, 0}, {3.0f, 0}, {3.1f, 1}}));
    return clip;
}

// A low stance: the same club flies lower and runs on.
AnimationClip Stance(Ui art) {
    Course(art, {110, -40}, false);
    Words(art, "Tip", "Low stance: under the wind, more roll", {0, -96}, 18, Color::White());
    Ball(art, {-160, -90});
    AnimationClip clip;
    clip.length = 3.2f;
    // The highest point is 70 above the start against 150 in Wind, and the last stretch runs 40
    // along the ground against 8 there.
    Fly(clip, "Ball", {{0.3f, {0, 0}}, {0.9f, {90, 60}}, {1.4f, {170, 70}}, {1.8f, {230, 44}}, {2.6f, {270, 50}}},
        3.0f);
    return clip;
}

// A putt across a slope: start it above the cup and let it break down into it.
AnimationClip PuttRead(Ui art) {
    Course(art, {120, -30}, true);
    Words(art, "Slope", "slope  vvv", {0, 80}, 18, Color::Hex(0x1d3f22));
    Words(art, "Tip", "Read the slope: putt above the cup", {0, -96}, 18, Color::White());
    Ball(art, {-130, -40});
    AnimationClip clip;
    clip.length = 3.4f;
    // The ball climbs to y -12 (-40 + 28), above the cup at -30, then drops to it. The repeated
    // last point keeps it on the cup while it fades.
    Fly(clip, "Ball", {{0.4f, {0, 0}}, {1.1f, {90, 28}}, {1.8f, {180, 26}}, {2.4f, {250, 10}}, {2.6f, {250, 10}}},
        3.2f);
    // The ball is invisible when Fly moves it back at 3.2, and shows again at its start by 3.3.
    clip.Track("Ball", "alpha", Keys({{2.45f, 1}, {2.6f, 0}, {3.2f, 0}, {3.3f, 1}}));
    return clip;
}

}  // namespace

int main(int argc, char** argv) {
    const Tivra3PrimeCommon::PageClipSet set{
        .tool = "make_tips_clips",
        .bundle = "golftivra3prime_scene",
        .scene = "TipsClips",
        .worldUnitsPerPoint = 0.01f,
        .size = kClipSize,
        .groundTop = Color::Hex(0x2f6f27),
        .groundBottom = Color::Hex(0x1d4a18),
        .pages = int(std::size(kClips)),
        .file = [](int page) { return std::string(kClips[page]); },
        .motion = [](Ui picture,
                     int page) { return page == 0   ? Wind(picture)
                                        : page == 1 ? Stance(picture)
                                                    : PuttRead(picture); },
    };
    return Tivra3PrimeCommon::MakePageClips(argc, argv, set);
}
