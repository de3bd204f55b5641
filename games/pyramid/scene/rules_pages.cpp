/*
 * Supplies the words of the help pages and builds a small animated scene for each out of the
 * game's own pictures. A pager takes the range from RulesPageCount, reads a page with RulesPageAt,
 * and hands a parent to BuildRulesPicture, which adds named stones and icons under it and returns
 * a clip. The clip's tracks address those children by name, so the name given to MiniStone or
 * Picture has to match the one in the Track call. Position keys are offsets from where a part was
 * placed. Nothing is remembered between calls.
 */
#include "games/pyramid/scene/rules_pages.h"

#include "engine/anim/animation_clip.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "games/common/art/art_library.h"
#include "games/pyramid/ui/how_to_play_page.h"

namespace Tivra3PrimeStonerise {

using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::ArtLibrary;
using Prop = tivra::AnimatedProperty;

namespace {

// The order matters: an entry's index is also the case number in BuildRulesPicture, so moving or
// inserting a page means renumbering the cases to match.
constexpr RulesPage kPages[] = {
    {"MATCH THE SIGNS",
     "Every sign comes twice: in colour on a plain stone, and as a seal. Tap two free stones that show the same sign "
     "to clear them.",
     "rules_0.mp4"},
    {"CROWNS GO ALONE",
     "A stone with a crown clears on its own: one tap takes it away. A stone is free when no stone lies on it.",
     "rules_1.mp4"},
    {"DRAW FROM THE PILE",
     "Tap the pile to turn three stones; the newest is free to match. When the pile is empty, tap it to turn them all "
     "back: that costs 50 points while your score is above 0.",
     "rules_2.mp4"},
    {"THE HOLD CELL",
     "Park one stone in the hold cell to uncover the stone under it. While the cell is empty, a stone and the stone it "
     "covers can be matched together.",
     "rules_3.mp4"},
    // The rules open before the entry says which way up its pyramid stands, so the goal is told for both: the top
    // row is the capstone of an upright pyramid and the wide row of an inverted one.
    {"CLEAR THE TOP ROW",
     "Clear the top row of the pyramid to win. Matches in a row without drawing score more, and the time left earns "
     "a bonus. Study first: the clock starts at your first move.",
     "rules_4.mp4"}};

// A curve through (time, value) keys that eases in and out of each.
tivra::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<tivra::Keyframe> frames;
    for (const auto& [t, v] : keys) {
        // The two zeros are the key's slopes. The curve is level at each key, so neighbouring keys
        // with equal values hold still between them, as with {1.4, 0}, {2.4, 0} for a stone that
        // stays invisible for a second.
        frames.push_back({t, v, 0, 0});
    }
    return tivra::AnimationCurve(frames);
}

// Makes a part fadeable by a clip's "alpha" track.
void Fadeable(Ui part) {
    // The canvas group fades the stone together with its rim and sign, and FadeGroup points at
    // that group. A part that gets an "alpha" track below has to pass through here first; parts
    // that only move or scale do not.
    auto* fade = part.Object()->AddComponent<FadeGroup>();
    fade->group = part.Add<tivra::CanvasGroup>();
}

}  // namespace

// A stone drawn in the interface, for the help pages: its face, the pair's rim and its sign.
Ui MiniStone(Ui parent, const std::string& glyph, const std::string& backing, Vec2 at, float scale, bool back,
             const std::string& name) {
    Ui stone = parent.Child(name);
    // A stone measures 72 x 88 points before scaling, so a scale of 1.2 gives 86.4 x 105.6. The
    // offset `at` is not scaled.
    stone.At({0.5f, 0.5f}, at, Vec2(72, 88) * scale);
    auto face = stone.Add<tivra::Image>();
    face->sprite = ArtLibrary::Ui(back ? "stone_back" : "stone_face");
    face->raycastTarget = false;
    // A face-down stone shows nothing but its back, so `glyph` and `backing` are ignored and may
    // be empty.
    if (back) {
        return stone;
    }
    // Crowned stones pass an empty backing and get no rim.
    if (!backing.empty()) {
        auto rim = stone.Child("Rim").Add<tivra::Image>();
        rim->sprite = ArtLibrary::Ui(backing);
        rim->raycastTarget = false;
    }
    // The sign is added after the rim so that it is drawn over it, and sits 2 points above the
    // centre.
    Ui sign = stone.Child("Sign");
    sign.At({0.5f, 0.5f}, {0, 2}, Vec2(50, 50) * scale);
    auto picture = sign.Add<tivra::Image>();
    picture->sprite = ArtLibrary::Ui(glyph);
    picture->raycastTarget = false;
    return stone;
}

// The name serves twice, as the picture to load and as the child's name, which is how the
// "icon_check" track finds its icon.
void Picture(Ui parent, const std::string& name, Vec2 at, Vec2 size) {
    Ui spot = parent.Child(name);
    spot.At({0.5f, 0.5f}, at, size);
    auto image = spot.Add<tivra::Image>();
    image->sprite = ArtLibrary::Ui(name);
    image->raycastTarget = false;
}

// The count follows the table, so an added entry is counted at once; its picture still needs a
// case of its own in BuildRulesPicture.
int RulesPageCount() {
    return int(std::size(kPages));
}

// An index outside the table is pulled to the nearest page: -1 gives the first and 9 gives the
// last.
const RulesPage& RulesPageAt(int page) {
    return kPages[std::clamp(page, 0, RulesPageCount() - 1)];
}

// Children are drawn in the order they are made, so each case creates first what has to lie
// underneath. The clips end with their parts back in the starting pose, so the loop has no visible
// jump.
tivra::AnimationClip BuildRulesPicture(Ui art, int page) {
    switch (page) {
        case 0: {
            // The sun stone slides onto its seal and both crumble; the moon stays.
            Fadeable(MiniStone(art, "glyph_0_match", "backing_0", {0, 20}, 1.2f, false, "Seal"));
            MiniStone(art, "glyph_1", "backing_1", {100, 20}, 1.2f, false, "Moon");
            // Drawn last, so that it slides over its seal.
            Fadeable(MiniStone(art, "glyph_0", "backing_0", {-100, 20}, 1.2f, false, "Sun"));
            Picture(art, "icon_check", {-50, -80}, {40, 40});
            Picture(art, "icon_close", {50, -80}, {40, 40});
            {
                tivra::AnimationClip clip;
                clip.length = 3;
                // The sun is placed at -100 and the seal at 0, so an offset of 100 lands one on
                // the other at 1.1 s. Both then swell and fade until 1.4 s. The sun slips back
                // between 2.4 and 2.45 s, when its alpha has barely begun to rise from 0, so the
                // return is hardly seen.
                clip.Track("Sun", Prop::ScaleX,
                           Keys({{0.3f, 1}, {0.5f, 1.12f}, {1.1f, 1.12f}, {1.4f, 1.3f}, {2.4f, 1.3f}, {2.5f, 1}}))
                    .Track("Sun", Prop::ScaleY,
                           Keys({{0.3f, 1}, {0.5f, 1.12f}, {1.1f, 1.12f}, {1.4f, 1.3f}, {2.4f, 1.3f}, {2.5f, 1}}))
                    .Track("Sun", Prop::PositionX, Keys({{0.5f, 0}, {1.1f, 100}, {2.4f, 100}, {2.45f, 0}}))
                    .Track("Sun", "alpha", Keys({{1.1f, 1}, {1.4f, 0}, {2.4f, 0}, {2.8f, 1}}))
                    .Track("Seal", Prop::ScaleX, Keys({{1.1f, 1}, {1.4f, 1.3f}, {2.4f, 1.3f}, {2.5f, 1}}))
                    .Track("Seal", Prop::ScaleY, Keys({{1.1f, 1}, {1.4f, 1.3f}, {2.4f, 1.3f}, {2.5f, 1}}))
                    .Track("Seal", "alpha", Keys({{1.1f, 1}, {1.4f, 0}, {2.4f, 0}, {2.8f, 1}}))
                    .Track("icon_check", Prop::ScaleX, Keys({{1.2f, 1}, {1.4f, 1.4f}, {1.7f, 1}}))
                    .Track("icon_check", Prop::ScaleY, Keys({{1.2f, 1}, {1.4f, 1.4f}, {1.7f, 1}}));
                return clip;
            }
        }
        case 1: {
            Fadeable(MiniStone(art, "king_2", "", {0, 0}, 1.5f, false, "Crown"));
            {
                tivra::AnimationClip clip;
                clip.length = 2.6f;
                // The crown shrinks to 0.9 as if pressed, then swells, rises and fades by 0.95 s.
                // While it is invisible it jumps from 40 to 90 points up, between 1.84 and 1.85 s,
                // and from there a small copy drops into place as it fades in.
                clip.Track("Crown", Prop::ScaleX,
                           Keys({{0.5f, 1}, {0.65f, 0.9f}, {0.9f, 1.35f}, {1.8f, 1.35f}, {1.85f, 0.6f}, {2.3f, 1}}))
                    .Track("Crown", Prop::ScaleY,
                           Keys({{0.5f, 1}, {0.65f, 0.9f}, {0.9f, 1.35f}, {1.8f, 1.35f}, {1.85f, 0.6f}, {2.3f, 1}}))
                    .Track("Crown", "alpha", Keys({{0.7f, 1}, {0.95f, 0}, {1.85f, 0}, {2.2f, 1}}))
                    .Track("Crown", Prop::PositionY,
                           Keys({{0.6f, 0}, {0.95f, 40}, {1.84f, 40}, {1.85f, 90}, {2.3f, 0}}));
                return clip;
            }
        }
        case 2: {
            MiniStone(art, "", "", {-130, 0}, 1.1f, true, "Pile");
            // Three stones leave the pile one after another and turn over as they land.
            const char* drawn[3][3] = {{"glyph_3", "backing_3", "First"},
                                       {"glyph_5_match", "backing_5", "Second"},
                                       {"glyph_2", "backing_2", "Third"}};
            const float places[3] = {-20, 20, 60};
            tivra::AnimationClip draw;
            draw.length = 3.2f;
            for (int i = 0; i < 3; ++i) {
                Ui stone = MiniStone(art, drawn[i][0], drawn[i][1], {places[i], 0}, 1.1f, false, drawn[i][2]);
                Fadeable(stone);
                // The stones start 0.3 s apart, at 0.4, 0.7 and 1.0 s, and each takes 0.35 s to
                // arrive, so one sets off just before the previous one lands.
                const float t = 0.4f + 0.3f * float(i);
                // The offset that puts a stone on the pile at -130. For the first, placed at -20,
                // it is -110.
                const float back = -130 - places[i];
                // Each stone stays transparent until its turn, appears as a thin edge at the pile,
                // and widens to full width on the way. From 2.7 to 3.0 s the three go back
                // together while fading out.
                draw.Track(drawn[i][2], Prop::PositionX, Keys({{t, back}, {t + 0.35f, 0}, {2.7f, 0}, {3.0f, back}}))
                    .Track(drawn[i][2], Prop::ScaleX, Keys({{t, 0.05f}, {t + 0.35f, 1}}))
                    .Track(drawn[i][2], "alpha", Keys({{t - 0.01f, 0}, {t, 1}, {2.7f, 1}, {3.0f, 0}}));
            }
            // The pile dips to 0.92 just as the first stone leaves at 0.4 s.
            draw.Track("Pile", Prop::ScaleY, Keys({{0.35f, 1}, {0.45f, 0.92f}, {0.6f, 1}}));
            return draw;
        }
        case 3: {
            Picture(art, "cell_slot", {80, 0}, {100, 120});
            MiniStone(art, "glyph_4_match", "backing_4", {-70, -25}, 1.1f, false, "Under");
            MiniStone(art, "glyph_4", "backing_4", {-70, 25}, 1.1f, false, "Over");
            {
                // The top stone flies to the cell; the seal under it is free and brightens.
                tivra::AnimationClip clip;
                clip.length = 3;
                // The stone lies at (-70, 25) and the cell at (80, 0), so the offset (150, -25)
                // centres it in the cell. The key of 30 at 0.8 s bends the path into an arc.
                clip.Track("Over", Prop::PositionX, Keys({{0.5f, 0}, {1.1f, 150}, {2.4f, 150}, {2.8f, 0}}))
                    .Track("Over", Prop::PositionY, Keys({{0.5f, 0}, {0.8f, 30}, {1.1f, -25}, {2.4f, -25}, {2.8f, 0}}))
                    .Track("Under", Prop::ScaleX, Keys({{1.1f, 1}, {1.3f, 1.15f}, {1.6f, 1}}))
                    .Track("Under", Prop::ScaleY, Keys({{1.1f, 1}, {1.3f, 1.15f}, {1.6f, 1}}));
                return clip;
            }
        }
        case 4: {
            Fadeable(MiniStone(art, "glyph_0", "backing_0", {0, 50}, 0.9f, false, "Capstone"));
            MiniStone(art, "glyph_2_match", "backing_2", {-36, 0}, 0.9f, false, "Left");
            MiniStone(art, "glyph_3", "backing_3", {36, 0}, 0.9f, false, "Right");
            MiniStone(art, "glyph_1_match", "backing_1", {-72, -50}, 0.9f, false, "A");
            MiniStone(art, "king_1", "", {0, -50}, 0.9f, false, "B");
            MiniStone(art, "glyph_5", "backing_5", {72, -50}, 0.9f, false, "C");
            {
                // The capstone rises, swells and is gone: the pyramid is won.
                tivra::AnimationClip clip;
                clip.length = 2.8f;
                // The capstone stays opaque while it rises to 30 points and grows to 1.5, and only
                // then fades, from 1.0 to 1.3 s. It returns to its place from 2.2 to 2.6 s as it
                // fades in again.
                clip.Track("Capstone", Prop::PositionY, Keys({{0.4f, 0}, {1.0f, 30}, {2.2f, 30}, {2.6f, 0}}))
                    .Track("Capstone", Prop::ScaleX, Keys({{0.4f, 1}, {1.0f, 1.5f}, {2.2f, 1.5f}, {2.6f, 1}}))
                    .Track("Capstone", Prop::ScaleY, Keys({{0.4f, 1}, {1.0f, 1.5f}, {2.2f, 1.5f}, {2.6f, 1}}))
                    .Track("Capstone", "alpha", Keys({{1.0f, 1}, {1.3f, 0}, {2.2f, 0}, {2.6f, 1}}));
                return clip;
            }
        }
        default:
            // A page without a case adds nothing under `art` and gives an empty clip; unlike
            // RulesPageAt, the index is not clamped here.
            return {};
    }
}

}  // namespace Tivra3PrimeStonerise
