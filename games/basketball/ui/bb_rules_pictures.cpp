/*
 * Builds the small animated pictures of the rules pages: named boxes and labels, plus an
 * AnimationClip that moves them. BuildRulesPicture picks the power-bar scene or the rack scene,
 * which places its parts and then adds tracks to the clip. Tracks find parts by path, such as
 * "Bar/Needle" or "Ball0", so a child's name and the path that animates it must change together. A
 * part needs Fadeable before its "alpha" is tracked. The clip's length is set before any track is
 * added, because Climb and Pop read it for their last key.
 */
#include "games/basketball/ui/bb_rules_pictures.h"

#include <algorithm>
#include <vector>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/screen_stack.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Ui;
using Prop = tivra::AnimatedProperty;

namespace {

// Band centres and needle targets are shares of this height: 0.55 means 115.5 up from the foot.
constexpr float kBarHeight = 210;
// Where the needle rests before a press, as a share of the bar.
constexpr float kNeedleRest = 0.04f;

// Callers list the pairs as time and value, in rising time; the other two fields of each keyframe
// stay zero.
tivra::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<tivra::Keyframe> frames;
    for (const auto& [t, v] : keys) {
        frames.push_back({t, v, 0, 0});
    }
    return tivra::AnimationCurve(frames);
}

// Gives a part the GroupAlpha that "alpha" tracks drive, bound to a CanvasGroup on the same
// object.
void Fadeable(tivra::SceneObject* part) {
    auto* fade = part->AddComponent<Tivra3PrimeCommon::GroupAlpha>();
    fade->group = tivra::Ref(part->AddComponent<tivra::CanvasGroup>());
}

void Bar(Ui picture, bool bank) {
    Ui track = picture.Child("Bar");
    track.At({0.5f, 0.5f}, {-40, 0}, {46, kBarHeight});
    track.Box({.top = Color(0.08f, 0.06f, 0.16f, 0.9f),
               .bottom = Color(0.16f, 0.1f, 0.3f, 0.9f),
               .radius = 14,
               .borderWidth = 2.5f,
               .border = Color(1, 1, 1, 0.55f)});
    auto band = [&](const char* name, float centre, float height, Color top, Color bottom) {
        Ui b = track.Child(name);
        // The offset takes off half the band's own height, so bands of different heights can share
        // a centre: Hoop starts at 115.5 - 20 = 95.5 and Swish at 115.5 - 7 = 108.5.
        b.At({0.5f, 0}, {0, centre * kBarHeight - height * 0.5f}, {38, height});
        b.Box({.top = top, .bottom = bottom, .radius = 6});
        Fadeable(b.Object());
    };
    if (bank) {
        band("Bank", 0.8f, 34, Color::Hex(0x4ad2ff), Color::Hex(0x1b7fd1));
    }
    band("Hoop", 0.55f, 40, Color::Hex(0xffa53a), Color::Hex(0xff6a1f));
    band("Swish", 0.55f, 14, Color::Hex(0xfff6a0), Color::Hex(0xffd23a));
    Ui n = track.Child("Needle");
    n.At({0.5f, 0}, {0, kNeedleRest * kBarHeight}, {66, 8});
    n.Box({.top = Color::White(), .bottom = Color::Hex(0xd8dcff), .radius = 4, .shadow = true});
}

// The needle climbs from its rest while the finger holds, from `start` to `stop` seconds, and stays where it was let
// go.
void Climb(tivra::AnimationClip& clip, float to, float start, float stop) {
    // Position tracks hold offsets from where the part was placed, so the rest share is taken off
    // first: a target of 0.55 gives 0.51 * 210 = 107.1.
    const float rise = (to - kNeedleRest) * kBarHeight;
    clip.Track("Bar/Needle", Prop::PositionY, Keys({{0, 0}, {start, 0}, {stop, rise}, {clip.length, rise}}));
}

void Balls(Ui picture, int count, int money) {
    for (int i = 0; i < count; ++i) {
        Ui b = picture.Child(tivra::Format("Ball{0}", i));
        // Integer division puts the middle ball of an odd count at 0: three balls stand at -52, 0
        // and 52.
        b.At({0.5f, 0.5f}, {float(i - count / 2) * 52.0f, -10}, {46, 46});
        // The last `money` balls are gold: with 5 and 1 only Ball4 is, and with 0 none.
        const bool gold = i >= count - money;
        b.Box({.top = gold ? Color::Hex(0xffe27a) : Color::Hex(0xffa25a),
               .bottom = gold ? Color::Hex(0xd99a12) : Color::Hex(0xc4521a),
               .radius = 23,
               .borderWidth = 2,
               .border = Color::Hex(0x2a160c),
               .shadow = true});
        Fadeable(b.Object());
    }
}

void Words(Ui picture, const char* text, float y, Color colour) {
    Ui w = picture.Child("Words");
    // Centred 85 to the right and 170 wide, the words span 0 to 170, clear of the needle, whose
    // right edge is at -7.
    w.At({0.5f, 0.5f}, {85, y}, {170, 44});
    Tivra3PrimeCommon::TextLabel(w, "Text", text, 18, colour, tivra::TextAlign::Center);
    Fadeable(w.Object());
}

// The call comes in with a bounce at `at` and stays to the end.
void Pop(tivra::AnimationClip& clip, const std::string& path, float at) {
    // The last key sits at clip.length to hold the words in view, so `at` + 0.1 has to fall before
    // the clip's end.
    clip.Track(path, "alpha", Keys({{0, 0}, {at, 0}, {at + 0.1f, 1}, {clip.length, 1}}));
    const auto bounce = Keys({{0, 0.6f}, {at, 0.6f}, {at + 0.15f, 1.2f}, {at + 0.3f, 1}});
    clip.Track(path, Prop::ScaleX, bounce).Track(path, Prop::ScaleY, bounce);
}

// A short swell of `path` at `at`, as a band or a ball lights up.
void Pulse(tivra::AnimationClip& clip, const std::string& path, float at, float size = 1.3f) {
    // The swell ends at scale 1 again after 0.35 seconds, leaving the part at its own size.
    const auto swell = Keys({{0, 1}, {at, 1}, {at + 0.12f, size}, {at + 0.35f, 1}});
    clip.Track(path, Prop::ScaleX, swell).Track(path, Prop::ScaleY, swell);
}

tivra::AnimationClip NeedlePicture(Ui picture, RulesClip which) {
    tivra::AnimationClip clip;
    clip.length = 3;
    switch (which) {
        case RulesClip::Swish:
            Bar(picture, false);
            Words(picture, "SWISH!", 30, Color::Hex(0xfff6a0));
            // The climb's stop time is also the start of the pulse and the call below, so they
            // answer the release; change the three together.
            Climb(clip, 0.55f, 0.3f, 1.4f);
            Pulse(clip, "Bar/Swish", 1.4f, 1.5f);
            Pop(clip, "Words", 1.4f);
            break;
        case RulesClip::BankBonus:
            Bar(picture, true);
            Words(picture, "+BONUS", 60, Color::Hex(0x5dffb0));
            // The bank band glows as the board does while its bonus is on.
            clip.Track("Bar/Bank", "alpha", Keys({{0, 0.55f}, {0.4f, 1}, {0.8f, 0.55f}, {1.2f, 1}, {1.6f, 1}}));
            Climb(clip, 0.8f, 0.3f, 1.6f);
            Pulse(clip, "Bar/Bank", 1.6f);
            Pop(clip, "Words", 1.6f);
            break;
        case RulesClip::SuddenDeath:
            Bar(picture, false);
            Words(picture, "ONE MISS ENDS IT", 0, Color::Hex(0xff8a8a));
            // 0.93 stops the needle at 195.3, well past the Hoop band's top at 135.5 but still
            // inside the 210 bar.
            Climb(clip, 0.93f, 0.3f, 1.3f);
            Pop(clip, "Words", 1.3f);
            break;
        case RulesClip::BlindAndSwish: {
            Bar(picture, false);
            Words(picture, "FEEL THE BEAT", 0, Color::Hex(0xe9d6ff));
            // A blind spot hides its bands while the needle climbs, and shows them again once it is let go.
            const auto blind = Keys({{0, 1}, {0.3f, 1}, {0.8f, 0}, {1.6f, 0}, {1.9f, 1}});
            clip.Track("Bar/Hoop", "alpha", blind).Track("Bar/Swish", "alpha", blind);
            Climb(clip, 0.55f, 0.3f, 1.5f);
            // The words come in at 1.6, just after the needle stops at 1.5 and as the bands begin
            // to return.
            Pop(clip, "Words", 1.6f);
            break;
        }
        // HoldAndRelease lands here, as would any kind without a case of its own.
        default:
            Bar(picture, false);
            Words(picture, "RELEASE!", 30, Color::White());
            Climb(clip, 0.55f, 0.3f, 1.5f);
            Pop(clip, "Words", 1.5f);
            break;
    }
    return clip;
}

tivra::AnimationClip RackPicture(Ui picture, RulesClip which) {
    tivra::AnimationClip clip;
    clip.length = 3;
    if (which == RulesClip::QuickPickup) {
        Balls(picture, 3, 0);
        Words(picture, "SWIPE >>", 60, Color::Hex(0x9ff0ff));
        // The swipe's streak runs towards the rack, the next ball leaves it for the hands and the rest move up.
        Ui streak = picture.Child("Streak");
        streak.At({0.5f, 0.5f}, {0, -70}, {200, 6});
        streak.Box({.top = Color::Hex(0x9ff0ff), .bottom = Color::Hex(0x4ad2ff), .radius = 3});
        Fadeable(streak.Object());
        clip.Track("Streak", Prop::ScaleX, Keys({{0, 0}, {0.5f, 0}, {0.85f, 1}}));
        clip.Track("Streak", "alpha", Keys({{0, 0}, {0.5f, 1}, {1.1f, 1}, {1.4f, 0}}));
        Pop(clip, "Words", 0.5f);
        clip.Track("Ball0", Prop::PositionY, Keys({{0, 0}, {0.9f, 0}, {1.3f, 90}}));
        clip.Track("Ball0", "alpha", Keys({{0, 1}, {1.0f, 1}, {1.3f, 0}}));
        // The other two wait until Ball0 has faded out at 1.3, then move left by 52, the spacing
        // used in Balls, so Ball1 ends in Ball0's place.
        clip.Track("Ball1", Prop::PositionX, Keys({{0, 0}, {1.3f, 0}, {1.6f, -52}}));
        clip.Track("Ball2", Prop::PositionX, Keys({{0, 0}, {1.3f, 0}, {1.6f, -52}}));
        return clip;
    }
    const bool perfect = which == RulesClip::PerfectGame;
    const int count = perfect ? 3 : 5;
    Balls(picture, count, 1);
    Words(picture, perfect ? "+1,000" : "x2", 60, Color::Hex(0xffe27a));
    // The balls come in one after another; a perfect game lights each as it is made.
    for (int i = 0; i < count; ++i) {
        const std::string ball = tivra::Format("Ball{0}", i);
        // Starts are 0.2, 0.6 and 1.0 for a perfect game, and 0.2 to 1.2 in steps of 0.25 for the
        // money rack. Each ball settles 0.3 later, so the last is at rest by 1.3 or 1.5, before
        // the words come in.
        const float at = 0.2f + (perfect ? 0.4f : 0.25f) * float(i);
        clip.Track(ball, "alpha", Keys({{0, 0}, {at, 0}, {at + 0.1f, 1}}));
        clip.Track(ball, Prop::ScaleX, Keys({{0, 0.4f}, {at, 0.4f}, {at + 0.15f, 1.15f}, {at + 0.3f, 1}}));
        clip.Track(ball, Prop::ScaleY, Keys({{0, 0.4f}, {at, 0.4f}, {at + 0.15f, 1.15f}, {at + 0.3f, 1}}));
    }
    if (!perfect) {
        Pulse(clip, tivra::Format("Ball{0}", count - 1), 1.6f);
    }
    Pop(clip, "Words", perfect ? 1.6f : 1.8f);
    return clip;
}

}  // namespace

tivra::BoxLook RulesClipSlab() {
    return {.top = Color::Hex(0x231440),
            .bottom = Color::Hex(0x120a26),
            .radius = 16,
            .borderWidth = 2,
            .border = Color(1, 0.65f, 0.23f, 0.45f)};
}

std::string RulesClipFile(RulesClip clip) {
    // The names follow the order of RulesClip, as the value is the index: SuddenDeath is 5 and
    // gives "rules_sudden.mp4". A new kind needs its name at the same place and a higher
    // kRulesClipCount; a slot left without a name would be null, which std::string cannot be built
    // from.
    static const char* const kFiles[kRulesClipCount] = {"rules_hold",        "rules_swish",  "rules_bank",
                                                        "rules_money",       "rules_pickup", "rules_sudden",
                                                        "rules_blind_swish", "rules_perfect"};
    // A value outside the enum is clamped to the first or last file instead of reading past the
    // array.
    return std::string(kFiles[std::clamp(int(clip), 0, kRulesClipCount - 1)]) + ".mp4";
}

// A new kind that shows the rack has to be listed here, or it falls through to the needle picture.
tivra::AnimationClip BuildRulesPicture(Ui picture, RulesClip clip) {
    switch (clip) {
        case RulesClip::MoneyBalls:
        case RulesClip::QuickPickup:
        case RulesClip::PerfectGame:
            return RackPicture(picture, clip);
        default:
            return NeedlePicture(picture, clip);
    }
}

}  // namespace Tivra3PrimeBasketball
