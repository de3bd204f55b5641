// Golf's help clips, drawn as the game is built: the rules pages' pictures as the pages play them, then the
// advanced tips, a ball's flight or roll over a small course of the game's own colours, one tip a clip. The content
// stand-in's manifest names the tips.
//
//     make_page_clips BUNDLE_FOLDER OUT_FOLDER

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/ui/rounded_box.h"
#include "games/common/clips/page_clips.h"
#include "games/golf/ui/rules_pictures.h"

namespace {

using namespace Tivra3PrimeGolf::ClipArt;
using tivra::AnimationClip;
using tivra::Color;
using tivra::Ui;
using tivra::Vec2;

const char* const kClips[] = {"tips_wind.mp4", "tips_stance.mp4", "tips_putt_read.mp4"};
constexpr int kTips = int(std::size(kClips));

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
    Fly(clip, "Ball", {{0.4f, {0, 0}}, {1.1f, {90, 28}}, {1.8f, {180, 26}}, {2.4f, {250, 10}}, {2.6f, {250, 10}}},
        3.2f);
    clip.Track("Ball", "alpha", Keys({{2.45f, 1}, {2.6f, 0}, {3.2f, 0}, {3.3f, 1}}));
    return clip;
}

}  // namespace

int main(int argc, char** argv) {
    using Tivra3PrimeGolf::RulesClip;
    const tivra::BoxLook slab = Tivra3PrimeGolf::RulesClipSlab();
    const Tivra3PrimeCommon::PageClipSet set{
        .tool = "make_page_clips",
        .bundle = "golftivra3prime_scene",
        .scene = "PageClips",
        .worldUnitsPerPoint = 0.01f,
        .size = Tivra3PrimeGolf::kRulesClipSize,
        .groundTop = slab.top,
        .groundBottom = slab.bottom,
        .pages = Tivra3PrimeGolf::kRulesClipCount + kTips,
        .file =
            [](int page) {
                return page < Tivra3PrimeGolf::kRulesClipCount
                           ? Tivra3PrimeGolf::RulesClipFile(RulesClip(page))
                           : std::string(kClips[page - Tivra3PrimeGolf::kRulesClipCount]);
            },
        .motion =
            [](Ui picture, int page) {
                if (page < Tivra3PrimeGolf::kRulesClipCount) {
                    return Tivra3PrimeGolf::BuildRulesPicture(picture, RulesClip(page));
                }
                const int tip = page - Tivra3PrimeGolf::kRulesClipCount;
                return tip == 0 ? Wind(picture) : tip == 1 ? Stance(picture) : PuttRead(picture);
            },
    };
    return Tivra3PrimeCommon::MakePageClips(argc, argv, set);
}
