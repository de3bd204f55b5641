#include "games/pool/ui/help_pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/screen_stack.h"
#include "games/pool/table/ball_texture.h"
#include "games/pool/table/table_builder.h"

namespace Tivra3PrimePool {

using tivra::Color;
using tivra::Ui;
using tivra::Vec2;
using Prop = tivra::AnimatedProperty;

namespace {

// The table in points of the picture: the cloth's half sizes inside the rail, and the balls' size on it.
constexpr Vec2 kCloth{182, 94};
constexpr float kBall = 22;
const Vec2 kPockets[] = {{-176, 88}, {0, 91}, {176, 88}, {-176, -88}, {0, -91}, {176, -88}};
enum Pocket { TopLeft, TopSide, TopRight, BottomLeft, BottomSide, BottomRight };

const Color kGreenRing = Color::Hex(0x3dff8a);
const Color kRedRing = Color::Hex(0xff3b4e);

tivra::Ref<tivra::Label> Words(Ui parent, const std::string& name, const std::string& text, float size, Color colour) {
    Ui child = parent.Child(name);
    auto label = child.Add<tivra::Label>();
    label->SetText(text);
    label->style.family = "Inter";
    label->style.size = size;
    label->style.color = colour;
    label->color = colour;
    label->style.weight = tivra::FontWeight::Black;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->raycastTarget = false;
    return label;
}

void Fadeable(tivra::SceneObject* part) {
    auto* fade = part->AddComponent<Tivra3PrimeCommon::GroupAlpha>();
    fade->group = tivra::Ref(part->AddComponent<tivra::CanvasGroup>());
}

tivra::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<tivra::Keyframe> frames;
    for (const auto& [t, v] : keys) {
        frames.push_back({t, v, 0, 0});
    }
    return tivra::AnimationCurve(frames);
}

// A ball's way across the cloth: it rests, then each roll leaves at speed and slows to a stop at its end. The
// object stands placed at `start`, and its tracks move it from there.
struct Roll {
    float from, to;
    Vec2 at;
};

void Rolls(tivra::AnimationClip& clip, const std::string& path, Vec2 start, std::vector<Roll> rolls) {
    std::vector<tivra::Keyframe> xs{{0, start.x, 0, 0}}, ys{{0, start.y, 0, 0}};
    Vec2 here = start;
    for (const Roll& roll : rolls) {
        const Vec2 speed = (roll.at - here) * (2 / std::max(0.01f, roll.to - roll.from));
        if (roll.from > xs.back().time + 0.001f) {
            xs.push_back({roll.from, here.x, 0, speed.x});
            ys.push_back({roll.from, here.y, 0, speed.y});
        } else {
            xs.back().outTangent = speed.x;
            ys.back().outTangent = speed.y;
        }
        xs.push_back({roll.to, roll.at.x, 0, 0});
        ys.push_back({roll.to, roll.at.y, 0, 0});
        here = roll.at;
    }
    for (size_t i = 0; i < xs.size(); ++i) {
        xs[i].value -= start.x;
        ys[i].value -= start.y;
    }
    clip.Track(path, Prop::PositionX, tivra::AnimationCurve(xs));
    clip.Track(path, Prop::PositionY, tivra::AnimationCurve(ys));
}

// A ball that drops into a pocket as it reaches it: it shrinks away and is gone.
void Drops(tivra::AnimationClip& clip, const std::string& path, float at) {
    const auto shrink = Keys({{0, 1}, {at, 1}, {at + 0.16f, 0.2f}});
    clip.Track(path, Prop::ScaleX, shrink).Track(path, Prop::ScaleY, shrink);
    clip.Track(path, Prop::Active, Keys({{0, 1}, {at + 0.159f, 1}, {at + 0.16f, 0}}));
}

// The glowing ring of the game's markers round a pocket, faded through its group.
std::string Ring(Ui picture, const std::string& name, Vec2 at, Color colour, float size = 46) {
    Ui ring = picture.Child(name);
    ring.At({0.5f, 0.5f}, at, {size, size});
    auto image = ring.Add<tivra::Image>();
    image->sprite = tivra::Sprite::FromTexture(GlowRingTexture());
    image->color = colour;
    image->raycastTarget = false;
    Fadeable(ring.Object());
    return name;
}

// A flash of the ring as a ball drops: it shows, swells and fades.
void Flash(tivra::AnimationClip& clip, const std::string& ring, float at) {
    clip.Track(ring, "alpha", Keys({{0, 0}, {at, 0}, {at + 0.08f, 1}, {at + 0.7f, 0}}));
    const auto swell = Keys({{at, 0.6f}, {at + 0.5f, 1.3f}});
    clip.Track(ring, Prop::ScaleX, swell).Track(ring, Prop::ScaleY, swell);
}

// A word that pops up over the table and fades.
void Callout(Ui picture, tivra::AnimationClip& clip, const std::string& name, const std::string& text, Color colour,
             Vec2 at, float from) {
    Ui word = picture.Child(name);
    word.At({0.5f, 0.5f}, at, {220, 40});
    auto label = Words(word, "Text", text, 26, colour);
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = Color(0, 0, 0, 0.75f);
    Fadeable(word.Object());
    clip.Track(name, "alpha", Keys({{0, 0}, {from, 0}, {from + 0.1f, 1}, {from + 0.9f, 1}, {from + 1.2f, 0}}));
    const auto pop = Keys({{from, 0.6f}, {from + 0.15f, 1.15f}, {from + 0.3f, 1}});
    clip.Track(name, Prop::ScaleX, pop).Track(name, Prop::ScaleY, pop);
}

// The cue behind the cue ball, along the shot: drawn back, struck through at `strike` and drawn away after.
void Cue(Ui picture, tivra::AnimationClip& clip, Vec2 ball, Vec2 direction, float strike) {
    constexpr float kLength = 190;
    // The tip's distance behind the ball's centre along the shot.
    auto along = [&](float gap) { return ball - direction * (kBall / 2 + gap + kLength / 2); };
    const Vec2 rest = along(6), back = along(34), through = along(-2), away = along(60);
    Ui cue = picture.Child("Cue");
    cue.At({0.5f, 0.5f}, rest, {kLength, 7});
    cue.Box({.top = Color::Hex(0xe9c98e), .bottom = Color::Hex(0x9a6a32), .radius = 3.5f, .shadow = true})
        ->raycastTarget = false;
    Ui tip = cue.Child("Tip");
    tip.At({1, 0.5f}, {-3, 0}, {6, 7});
    tip.Box({.top = Color::Hex(0x5fb4ff), .bottom = Color::Hex(0x2a6fc0), .radius = 2});
    const float degrees = std::atan2(direction.y, direction.x) * 180 / 3.14159265f;
    cue.Object()->SetLocalRotation(glm::angleAxis(glm::radians(degrees), tivra::Vec3(0, 0, 1)));
    Rolls(clip, "Cue", rest,
          {{0.15f, strike - 0.12f, back}, {strike - 0.12f, strike, through}, {strike + 0.25f, strike + 0.7f, away}});
    clip.Track("Cue", Prop::Active, Keys({{0, 1}, {strike + 0.7f, 1}, {strike + 0.71f, 0}}));
}

// A dotted guide from the cue ball to where it meets its ball, gone as the shot is struck.
void Guide(Ui picture, tivra::AnimationClip& clip, Vec2 from, Vec2 to, float strike) {
    Ui guide = picture.Child("Guide");
    guide.Rect().Stretch();
    const Vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const int dots = std::max(1, int(length / 12));
    for (int i = 1; i < dots; ++i) {
        Ui dot = guide.Child("Dot");
        dot.At({0.5f, 0.5f}, from + d * (float(i) / float(dots)), {4, 4});
        dot.Box({.top = Color(1, 1, 1, 0.85f), .bottom = Color(1, 1, 1, 0.85f), .radius = 2});
    }
    Ui ghost = guide.Child("Ghost");
    ghost.At({0.5f, 0.5f}, to, {kBall, kBall});
    ghost.Box({.top = Color(1, 1, 1, 0),
               .bottom = Color(1, 1, 1, 0),
               .radius = kBall / 2,
               .borderWidth = 1.5f,
               .border = Color(1, 1, 1, 0.8f)});
    clip.Track("Guide", Prop::Active, Keys({{0, 1}, {strike - 0.001f, 1}, {strike, 0}}));
}

Vec2 Unit(Vec2 v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y);
    return l > 0 ? v / l : Vec2(1, 0);
}

// The table from above: the rail, the game's cloth and its six pockets.
void Table(Ui picture) {
    Ui rail = picture.Child("Rail");
    rail.At({0.5f, 0.5f}, {0, 0}, kHelpClipSize);
    rail.Box({.top = Color::Hex(0x6a3418), .bottom = Color::Hex(0x3e1c0b), .radius = 14})->raycastTarget = false;
    Ui cloth = picture.Child("Cloth");
    cloth.At({0.5f, 0.5f}, {0, 0}, kCloth * 2.0f);
    auto felt = cloth.Add<tivra::Image>();
    felt->sprite = tivra::Sprite::FromTexture(ClothTexture(Color::White()));
    felt->color = ClothColor(0);
    felt->raycastTarget = false;
    // The head string and the foot spot, faint on the cloth.
    Ui line = cloth.Child("HeadString");
    line.At({0.5f, 0.5f}, {-kCloth.x / 2, 0}, {1.5f, kCloth.y * 2});
    line.Box({.top = Color(1, 1, 1, 0.18f), .bottom = Color(1, 1, 1, 0.18f), .radius = 0});
    for (const Vec2& p : kPockets) {
        Ui pocket = picture.Child("Pocket");
        pocket.At({0.5f, 0.5f}, p, {25, 25});
        pocket.Box({.top = Color::Hex(0x050506),
                    .bottom = Color::Hex(0x17171a),
                    .radius = 12.5f,
                    .borderWidth = 2,
                    .border = Color::Hex(0x2a2a2e)});
    }
}

std::string BallName(int id) {
    return id == 0 ? "CueBall" : "Ball" + std::to_string(id);
}

void Ball(Ui picture, int id, Vec2 at) {
    HelpBall(picture, id, at, kBall, 10, BallName(id));
}

// A shot that pockets `id` from `at` into `pocket`: the cue ball, `cueBack` behind the contact along the line and
// `cueSide` aside, meets it at `strike` + 0.2 s and rolls on a little; or, a `scratch`, runs after it into the same
// pocket. Returns when the ball drops.
float PocketShot(Ui picture, tivra::AnimationClip& clip, int id, Vec2 at, Vec2 pocket, float cueBack, Vec2 cueSide,
                 float strike, bool scratch = false) {
    const Vec2 toPocket = Unit(pocket - at);
    const Vec2 contact = at - toPocket * kBall;
    const Vec2 cueStart = contact - toPocket * cueBack + cueSide;
    Guide(picture, clip, cueStart, contact, strike);
    Ball(picture, id, at);
    Ball(picture, 0, cueStart);
    Cue(picture, clip, cueStart, Unit(contact - cueStart), strike);
    const float hit = strike + 0.2f;
    const float drop = hit + 0.7f;
    Rolls(clip, BallName(id), at, {{hit, drop + 0.1f, pocket + toPocket * 4.0f}});
    Drops(clip, BallName(id), drop);
    if (scratch) {
        Rolls(clip, BallName(0), cueStart, {{strike, hit, contact}, {hit, drop + 0.5f, pocket + toPocket * 4.0f}});
        Drops(clip, BallName(0), drop + 0.4f);
    } else {
        const Vec2 onward = contact + (pocket - at) * 0.12f;
        Rolls(clip, BallName(0), cueStart, {{strike, hit, contact}, {hit, hit + 0.9f, onward}});
    }
    return drop;
}

tivra::AnimationClip BreakPicture(Ui picture) {
    tivra::AnimationClip clip;
    clip.length = 3.4f;
    // The rack at the foot spot, its apex towards the cue ball.
    struct Racked {
        int id;
        Vec2 at, to;
    };
    const float step = kBall * 0.87f;
    const std::vector<Racked> rack = {{1, {74, 0}, {146, 52}},
                                      {9, {74 + step, 11}, {120, 78}},
                                      {2, {74 + step, -11}, {176, -88}},
                                      {10, {74 + 2 * step, 22}, {40, 70}},
                                      {8, {74 + 2 * step, 0}, {150, -10}},
                                      {3, {74 + 2 * step, -22}, {60, -76}}};
    Guide(picture, clip, {-120, 0}, {74 - kBall, 0}, 0.7f);
    for (const Racked& r : rack) {
        Ball(picture, r.id, r.at);
    }
    Ball(picture, 0, {-120, 0});
    Cue(picture, clip, {-120, 0}, {1, 0}, 0.7f);
    const float hit = 0.85f;
    Rolls(clip, BallName(0), {-120, 0}, {{0.7f, hit, {74 - kBall, 0}}, {hit, hit + 1.0f, {10, -18}}});
    for (const Racked& r : rack) {
        const float spread = 0.9f + 0.12f * float(r.id % 4);
        Rolls(clip, BallName(r.id), r.at, {{hit, hit + spread, r.to}});
    }
    // The 2 runs to the bottom right pocket and drops.
    Drops(clip, BallName(2), hit + 0.9f + 0.12f * 2 - 0.1f);
    Flash(clip, Ring(picture, "Flash", kPockets[BottomRight], kGreenRing), hit + 1.0f);
    return clip;
}

tivra::AnimationClip ShotPicture(Ui picture, int id, Vec2 at, Pocket pocket, std::vector<std::pair<int, Vec2>> others) {
    tivra::AnimationClip clip;
    clip.length = 3.2f;
    for (const auto& [other, where] : others) {
        Ball(picture, other, where);
    }
    const Vec2 side = pocket == TopSide || pocket == BottomSide ? Vec2(-40, 0) : Vec2(0, 0);
    const float drop = PocketShot(picture, clip, id, at, kPockets[pocket], 110, side, 0.8f);
    Flash(clip, Ring(picture, "Flash", kPockets[pocket], kGreenRing), drop);
    return clip;
}

tivra::AnimationClip FoulPicture(Ui picture) {
    tivra::AnimationClip clip;
    clip.length = 3.4f;
    Ball(picture, 4, {-40, 40});
    Ball(picture, 12, {30, -50});
    // A hard follow shot: the 6 drops, and the cue ball runs after it into the same pocket.
    const Vec2 pocket = kPockets[TopRight];
    const float drop = PocketShot(picture, clip, 6, {120, 50}, pocket, 120, {0, 0}, 0.7f, true);
    Flash(clip, Ring(picture, "Flash", pocket, kRedRing), drop + 0.4f);
    Callout(picture, clip, "Foul", "FOUL", Color::Hex(0xff6b78), {0, 8}, drop + 0.45f);
    return clip;
}

tivra::AnimationClip BonusPicture(Ui picture) {
    tivra::AnimationClip clip;
    clip.length = 3.2f;
    const std::string green = Ring(picture, "BonusRing", kPockets[TopRight], kGreenRing);
    const std::string red = Ring(picture, "PenaltyRing", kPockets[BottomLeft], kRedRing);
    // Both rings pulse gently while the shot is lined up.
    const auto pulse = Keys({{0, 0.75f}, {0.5f, 1}, {1, 0.75f}, {1.5f, 1}, {2, 0.75f}, {2.5f, 1}, {3.2f, 0.75f}});
    clip.Track(green, "alpha", pulse).Track(red, "alpha", pulse);
    Ball(picture, 7, {-60, -40});
    Ball(picture, 13, {40, -60});
    const float drop = PocketShot(picture, clip, 11, {110, 46}, kPockets[TopRight], 120, {0, -20}, 0.8f);
    Flash(clip, Ring(picture, "Flash", kPockets[TopRight], kGreenRing, 60), drop);
    Callout(picture, clip, "Bonus", "BONUS", Color::Hex(0x7dffb0), {0, 8}, drop + 0.05f);
    return clip;
}

tivra::AnimationClip PocketsMovePicture(Ui picture) {
    tivra::AnimationClip clip;
    clip.length = 3.6f;
    // A ball into the green pocket ends the turn; then the red pocket turns green, the old green goes out, and a
    // new red pocket is drawn at the side.
    const std::string green = Ring(picture, "BonusRing", kPockets[BottomRight], kGreenRing);
    const std::string red = Ring(picture, "PenaltyRing", kPockets[TopLeft], kRedRing);
    const std::string turned = Ring(picture, "TurnedRing", kPockets[TopLeft], kGreenRing);
    const std::string next = Ring(picture, "NewPenaltyRing", kPockets[BottomSide], kRedRing);
    Ball(picture, 5, {-40, 10});
    Ball(picture, 14, {60, 40});
    const float drop = PocketShot(picture, clip, 10, {110, -50}, kPockets[BottomRight], 110, {0, 24}, 0.5f);
    Flash(clip, Ring(picture, "Flash", kPockets[BottomRight], kGreenRing, 60), drop);
    const float turn = drop + 0.6f, drawn = turn + 0.6f;
    clip.Track(green, "alpha", Keys({{0, 1}, {turn, 1}, {turn + 0.3f, 0}}));
    clip.Track(red, "alpha", Keys({{0, 1}, {turn, 1}, {turn + 0.3f, 0}}));
    clip.Track(turned, "alpha", Keys({{0, 0}, {turn, 0}, {turn + 0.3f, 1}}));
    const auto pop = Keys({{turn, 1}, {turn + 0.15f, 1.3f}, {turn + 0.35f, 1}});
    clip.Track(turned, Prop::ScaleX, pop).Track(turned, Prop::ScaleY, pop);
    clip.Track(next, "alpha", Keys({{0, 0}, {drawn, 0}, {drawn + 0.2f, 1}}));
    const auto grow = Keys({{0, 0.2f}, {drawn, 0.2f}, {drawn + 0.2f, 1.3f}, {drawn + 0.4f, 1}});
    clip.Track(next, Prop::ScaleX, grow).Track(next, Prop::ScaleY, grow);
    return clip;
}

}  // namespace

tivra::BoxLook HelpClipSlab() {
    return {.top = Color::Hex(0x2a1850),
            .bottom = Color::Hex(0x140a2e),
            .radius = 16,
            .borderWidth = 2,
            .border = Color(0.25f, 0.94f, 1, 0.45f)};
}

std::string HelpClipFile(HelpClip clip) {
    static const char* const kFiles[kHelpClipCount] = {"help_break", "help_group", "help_lowest", "help_eight",
                                                       "help_nine",  "help_foul",  "help_bonus",  "help_pockets_move"};
    return std::string(kFiles[std::clamp(int(clip), 0, kHelpClipCount - 1)]) + ".mp4";
}

tivra::AnimationClip BuildHelpPicture(Ui picture, HelpClip clip) {
    Table(picture);
    switch (clip) {
        case HelpClip::Break:
            return BreakPicture(picture);
        case HelpClip::GroupBall:
            return ShotPicture(picture, 3, {100, 40}, TopRight, {{10, {-30, 50}}, {11, {40, -60}}, {1, {-90, -30}}});
        case HelpClip::LowestFirst:
            return ShotPicture(picture, 1, {90, 44}, TopRight, {{4, {-20, -50}}, {7, {60, -30}}});
        case HelpClip::EightBall:
            return ShotPicture(picture, 8, {20, 50}, TopSide, {});
        case HelpClip::NineBall:
            return ShotPicture(picture, 9, {-100, -44}, BottomLeft, {});
        case HelpClip::Foul:
            return FoulPicture(picture);
        case HelpClip::BonusPocket:
            return BonusPicture(picture);
        case HelpClip::PocketsMove:
            return PocketsMovePicture(picture);
    }
    return BreakPicture(picture);
}

void HelpBall(Ui parent, int id, Vec2 at, float size, float minNumber, const std::string& name) {
    const float k = size / 58;
    Ui ball = parent.Child(name);
    ball.At({0.5f, 0.5f}, at, {size, size});
    const Color c = BallColor(id);
    const bool white = id > 8 || id == 0;
    ball.Box({.top = white ? Color::Hex(0xf7f4ea) : c,
              .bottom = white ? Color::Hex(0xcfc9ba) : Color(c.r * 0.65f, c.g * 0.65f, c.b * 0.65f, 1),
              .radius = 29 * k,
              .borderWidth = 2.0f * std::min(1.0f, k * 2),
              .border = Color(1, 1, 1, 0.3f),
              .shadow = true});
    if (id > 8) {
        // A stripe: the colour's band across the white ball, rounded so that it stays inside it, and the number's
        // white disc on it.
        Ui band = ball.Child("Stripe");
        band.At({0.5f, 0.5f}, {0, 0}, {54 * k, 30 * k});
        band.Box({.top = c, .bottom = Color(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1), .radius = 15 * k});
        Ui disc = ball.Child("Disc");
        disc.At({0.5f, 0.5f}, {0, 0}, {26 * k, 26 * k});
        disc.Box({.top = Color::Hex(0xfbf8f0), .bottom = Color::Hex(0xe2ddd0), .radius = 13 * k});
    }
    if (id != 0) {
        // Dark solids carry a light number, as the balls' own discs do.
        const bool light = id > 8 || id == 1 || id == 5;
        auto number = Words(ball, "Number", std::to_string(id), std::max(minNumber, (id > 8 ? 17 : 22) * k),
                            light ? Color::Hex(0x14161c) : Color::White());
        number->style.wrap = true;
    }
}

}  // namespace Tivra3PrimePool
