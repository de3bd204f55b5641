/*
 * Holds the texts of two six-page sets, the rules and the tips, and builds for each page a small
 * bubble picture with a clip that plays one move in it. Each page function places named parts
 * under `art`, then adds tracks that find those parts by the same names, so a part and its tracks
 * must be renamed together. Piece, Words, Launcher and Walls do the placing; Pop, Show and FlyPath
 * write the common motions. A move runs shot, pop and caption early in the clip, and popped
 * bubbles go back to their places while they are faded out, so the loop hides the reset.
 */
#include "games/bubbles/scene/rules_pages.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/path_keys.h"
#include "games/common/ui/screen_stack.h"

namespace Tivra3PrimeBubblePopper {

using tivra::AnimationClip;
using tivra::Color;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::ArtLibrary;
using Tivra3PrimeCommon::EasedKeys;
using Tivra3PrimeCommon::FlyPath;
using Prop = tivra::AnimatedProperty;

namespace {

// A page's index here is its number in BuildRulesPicture's switch, so reordering one means
// reordering the other. Each text is one string joined from adjacent literals, which is why the
// pieces end in a space.
constexpr RulesPage kPages[] = {
    {"AIM AND SHOOT",
     "Drag above the launcher to aim: the line shows the path, bouncing off the walls. Let go to shoot. Tap the rack "
     "to pick another bubble.",
     "rules_aim.mp4"},
    {"POP THREE",
     "Join three or more of a colour to pop them. Bubbles left hanging drop too. Each bubble of a shot is worth more "
     "than the one before.",
     "rules_pop.mp4"},
    {"ONE HOPPER",
     "No new rows: clear the board with the bubbles you have. Your score is the share of the board cleared, and a "
     "cleared board earns a time bonus.",
     "rules_hopper.mp4"},
    {"MEET THE QUOTA",
     "Each hopper comes with a quota of popping shots. Miss it and new rows push the board down. Don't let it reach "
     "the line!",
     "rules_quota.mp4"},
    {"CLEAR COLOURS",
     "Take the last bubble of a colour out of play for a combo. Clear the board for a big colour bonus.",
     "rules_colours.mp4"},
    {"POWERUPS",
     "Pop a bubble carrying a powerup while touching it to collect it. Tap a slot to load it onto the next shot: "
     "bombs, lightning, wild colours, multipliers and grease.",
     "rules_powerups.mp4"},
};

// Matched by index to the switch in BuildTipsPicture, as kPages is to the one in
// BuildRulesPicture.
constexpr RulesPage kTips[] = {
    {"BIG SHOTS PAY",
     "Every bubble of a shot is worth more than the one before: one shot of nine beats three shots of three. Hit the "
     "bubble that holds a whole cluster up and the ones below drop with it.",
     "tips_big.mp4"},
    {"BANK ON THE WALLS",
     "A shot off a wall reaches gaps a straight one cannot. Follow the line: it shows the first bounce.",
     "tips_walls.mp4"},
    {"FINISH A COLOUR",
     "Clearing the last bubble of a colour earns a combo, and more for two or more colours at once. Count the rack "
     "too: a colour left only in the hopper still counts.",
     "tips_finish.mp4"},
    {"PLAN THE RACK",
     "Your hopper is all you get. Turn the rack to save a colour for the shot it fits, and clear the board early for "
     "the time bonus.",
     "tips_rack.mp4"},
    {"KEEP THE QUOTA",
     "A met quota reloads the hopper freely; a missed one pushes rows in. Save a sure pop for the hopper's last shot.",
     "tips_quota.mp4"},
    {"SPEND YOUR POWERUPS",
     "A full slot turns a new powerup into points only. Use them early: a bomb in a crowd or lightning up a tall "
     "column.",
     "tips_powerups.mp4"},
};

// Board rows of the pictures: a bubble is 44 points, rows 38 apart, odd rows half a bubble over.
constexpr float kBubble = 44;
constexpr float kTopRow = 80;
// 38 points down and 22 across puts the centres of two diagonal neighbours about 43.9 apart, so
// 44-point bubbles just touch. A third row would come at 42 - 38 = 4, the height several pages
// write out directly.
constexpr float kSecondRow = 42;
// Flights are written as `target - kLauncher` because their keys are offsets from where the bubble
// was placed, not positions in the picture.
constexpr Vec2 kLauncher{0, -88};

// Lets the clip fade a part by its "alpha".
void Fadeable(Ui part, float alpha = 1) {
    // The group does the fading for the part and what is inside it; GroupAlpha is what an "alpha"
    // track drives, and it needs the group handed to it. A part whose alpha a clip animates must
    // pass through here first. `alpha` is the look before the clip plays.
    auto group = part.Add<tivra::CanvasGroup>();
    group->alpha = alpha;
    auto fade = part.Add<Tivra3PrimeCommon::GroupAlpha>();
    fade->group = group;
}

// One of the bundle's pictures as a named part of the picture, fadeable.
Ui Piece(Ui parent, const std::string& sprite, Vec2 at, const std::string& name, float size = kBubble) {
    // The name, place and fade sit on the outer part and the image on a child, "Face", so moving,
    // scaling or fading the named part carries the image along. The image is no raycast target, so
    // it doesn't catch the pointer.
    Ui piece = parent.Child(name);
    piece.At({0.5f, 0.5f}, at, {size, size});
    piece.Picture(ArtLibrary::Ui(sprite), "Face")->raycastTarget = false;
    Fadeable(piece);
    return piece;
}

// A centred text that a clip can fade. Captions that Show brings in start at alpha 0, matching its
// first key; a text that is there from the start takes 1.
Ui Words(Ui parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size, float points, Color color,
         float alpha) {
    Ui part = parent.Child(name);
    part.At({0.5f, 0.5f}, at, size);
    Tivra3PrimeCommon::TextLabel(part, "Text", text, points, color, tivra::TextAlign::Center);
    Fadeable(part, alpha);
    return part;
}

// The launcher with its loaded bubble, "Shot".
void Launcher(Ui art, const std::string& loaded) {
    Ui launcher = art.Child("Launcher");
    launcher.At({0.5f, 0.5f}, kLauncher + Vec2(0, -6), {76, 76});
    launcher.Picture(ArtLibrary::Ui("launcher"), "Face")->raycastTarget = false;
    // The loaded bubble is a child of `art`, not of the launcher, so it flies off alone and tracks
    // reach it as plain "Shot".
    Piece(art, loaded, kLauncher, "Shot");
}

// The board's side walls, which a shot bounces off.
void Walls(Ui art) {
    // Each wall is 8 wide, so its inner face is at 166 from the centre. A 44-point bubble touches
    // it with its centre at 144.
    for (const float x : {-170.0f, 170.0f}) {
        Ui wall = art.Child(x < 0 ? "LeftWall" : "RightWall");
        wall.At({0.5f, 0.5f}, {x, 0}, {8, 224});
        wall.Box({.top = Color(0.6f, 0.85f, 1, 0.7f), .bottom = Color(0.3f, 0.55f, 0.9f, 0.5f), .radius = 4})
            ->raycastTarget = false;
    }
}

// The part swells and is gone at `at`, and fades back in from `back`.
void Pop(AnimationClip& clip, const std::string& path, float at, float back) {
    // Scale snaps back within 0.01 s at `back`, when alpha is still about 0, so the shrinking
    // isn't seen. The bubble is gone by `at` + 0.15 and whole again at `back` + 0.3, which has to
    // fit in the clip's length: with 1.8 and 2.7 it vanishes at 1.95 and is full at 3.0 of 3.2 s.
    // A part that also flies must be home before `back`.
    clip.Track(path, Prop::ScaleX, EasedKeys({{at, 1}, {at + 0.15f, 1.35f}, {back, 1.35f}, {back + 0.01f, 1}}))
        .Track(path, Prop::ScaleY, EasedKeys({{at, 1}, {at + 0.15f, 1.35f}, {back, 1.35f}, {back + 0.01f, 1}}))
        .Track(path, "alpha", EasedKeys({{at, 1}, {at + 0.15f, 0}, {back, 0}, {back + 0.3f, 1}}));
}

// Fades a part in over a moment at `in` and out again at `out`.
void Show(AnimationClip& clip, const std::string& path, float in, float out) {
    // Fully visible from `in` + 0.2 to `out` and gone at `out` + 0.25, so `out` must come later
    // than `in` + 0.2 to keep the keys in order.
    clip.Track(path, "alpha", EasedKeys({{in, 0}, {in + 0.2f, 1}, {out, 1}, {out + 0.25f, 0}}));
}

// The blue shot banks off the left wall and settles under Top0 and Top1, at x -110 and -66, which
// makes three blues.
AnimationClip AimAndShoot(Ui art) {
    Walls(art);
    const char* row[] = {"bubble_blue", "bubble_blue", "bubble_red", "bubble_green", "bubble_yellow", "bubble_purple"};
    for (int i = 0; i < 6; ++i) {
        Piece(art, row[i], {-110 + kBubble * float(i), kTopRow}, "Top" + std::to_string(i));
    }
    Launcher(art, "bubble_blue");
    // The aim line: to the left wall, and off it to the gap under the two blue bubbles.
    const Vec2 bounce{-146, -10};
    // Half-way between the two blues, (-110 - 66) / 2 = -88, one row down, so the shot touches
    // both.
    const Vec2 target{-88, kSecondRow};
    AnimationClip clip;
    clip.length = 3.2f;
    // Dots 0 to 4 divide the way to the wall into fifths, with dot 4 on the bounce itself. Dots 5
    // and 6 stand at one and two thirds of the second leg, leaving the target free.
    for (int i = 0; i < 7; ++i) {
        const Vec2 at = i < 5 ? kLauncher + (bounce - kLauncher) * (float(i + 1) / 5)
                              : bounce + (target - bounce) * (float(i - 4) / 3);
        const std::string name = "Aim" + std::to_string(i);
        // Piece makes its part fully visible, so the dot is hidden here to agree with the track's
        // first key.
        Piece(art, "bubble_blank", at, name, 12).Object()->GetComponent<tivra::CanvasGroup>()->alpha = 0;
        // The dots light up one after another, 0.06 s apart: the first is full at 0.35 and the
        // last at 0.71. They then fade together from 1.0 to 1.15, just as the shot leaves at 1.1.
        clip.Track(
            name, "alpha",
            EasedKeys({{0.2f + 0.06f * float(i), 0}, {0.35f + 0.06f * float(i), 0.9f}, {1.0f, 0.9f}, {1.15f, 0}}));
    }
    FlyPath(clip, "Shot", {{1.1f, {0, 0}}, {1.4f, bounce - kLauncher}, {1.7f, target - kLauncher}}, 2.6f);
    // The shot lands at 1.7 and pops with its two matches at 1.8. Its flight ends with a return at
    // 2.6, ahead of the fade back in at 2.7.
    for (const char* popped : {"Top0", "Top1", "Shot"}) {
        Pop(clip, popped, 1.8f, 2.7f);
    }
    return clip;
}

AnimationClip PopThree(Ui art) {
    Walls(art);
    Piece(art, "bubble_yellow", {-66, kTopRow}, "Left");
    Piece(art, "bubble_green", {-22, kTopRow}, "Green0");
    Piece(art, "bubble_green", {22, kTopRow}, "Green1");
    Piece(art, "bubble_yellow", {66, kTopRow}, "Right");
    // Under the greens only: it drops once they pop. The yellow beside it still hangs from the left.
    Piece(art, "bubble_purple", {0, kSecondRow}, "Hanging");
    Piece(art, "bubble_yellow", {-44, kSecondRow}, "Held");
    Launcher(art, "bubble_green");
    AnimationClip clip;
    clip.length = 3.2f;
    // Lands at (44, 42), under Green1 at x 22, so the greens are three in a row of touching
    // bubbles.
    FlyPath(clip, "Shot", {{0.6f, {0, 0}}, {1.0f, Vec2(44, kSecondRow) - kLauncher}}, 2.6f);
    for (const char* popped : {"Green0", "Green1", "Shot"}) {
        Pop(clip, popped, 1.1f, 2.7f);
    }
    // Begins to fall at 1.3, once the greens are gone at 1.25. A drop of 170 from y 42 ends at
    // -128, below the picture, and the part jumps home at 2.6 while its alpha is 0 until 2.7.
    clip.Track("Hanging", Prop::PositionY, EasedKeys({{1.3f, 0}, {1.8f, -170}, {2.6f, -170}, {2.61f, 0}}))
        .Track("Hanging", "alpha", EasedKeys({{1.55f, 1}, {1.8f, 0}, {2.7f, 0}, {3.0f, 1}}));
    return clip;
}

AnimationClip OneHopper(Ui art) {
    Walls(art);
    const char* top[] = {"bubble_purple", "bubble_purple", "bubble_cyan", "bubble_cyan"};
    for (int i = 0; i < 4; ++i) {
        Piece(art, top[i], {-44 + kBubble * float(i), kTopRow}, "Top" + std::to_string(i));
    }
    Piece(art, "bubble_pink", {-22, kSecondRow}, "Pink0");
    Piece(art, "bubble_pink", {22, kSecondRow}, "Pink1");
    // The whole load, in a row under the board: nothing more comes.
    const char* load[] = {"bubble_pink", "bubble_purple", "bubble_cyan", "bubble_orange"};
    for (int i = 0; i < 4; ++i) {
        // Load3, the orange one, has no track: it is still lying there when the board is clear.
        Piece(art, load[i], {-66 + 44 * float(i), -88}, "Load" + std::to_string(i), 38);
    }
    Words(art, "Cleared", "BOARD CLEARED", {0, 0}, {300, 40}, 24, Color::Hex(0xffd54f), 0);
    AnimationClip clip;
    clip.length = 3.8f;
    // `targets`, `starts` and `pops` share an index, one entry for each shot. The second target is
    // the place Pink0 held, free because the first shot has popped both pinks by then.
    const Vec2 targets[] = {{0, 4}, {-22, kSecondRow}, {66, kSecondRow}};
    const float starts[] = {0.4f, 1.2f, 2.0f};
    const std::vector<std::vector<const char*>> pops = {
        {"Pink0", "Pink1", "Load0"}, {"Top0", "Top1", "Load1"}, {"Top2", "Top3", "Load2"}};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Load" + std::to_string(i);
        // Repeats the place given to the bubble when the row was laid out, since the flight's
        // offset is measured from it. Change the two together.
        const Vec2 from{-66 + 44 * float(i), -88};
        // Each shot flies for 0.35 s and pops 0.1 s after landing. The first lands at 0.75, pops
        // at 0.85 and is gone at 1.0, before the next leaves at 1.2.
        FlyPath(clip, name, {{starts[i], {0, 0}}, {starts[i] + 0.35f, targets[i] - from}}, 3.3f);
        for (const char* popped : pops[size_t(i)]) {
            Pop(clip, popped, starts[i] + 0.45f, 3.35f);
        }
    }
    // The last pop starts at 2.45 and is over at 2.6, the moment the caption comes in. It is gone
    // again at 3.45, while the board fades back.
    Show(clip, "Cleared", 2.6f, 3.2f);
    return clip;
}

AnimationClip MeetTheQuota(Ui art) {
    Walls(art);
    Ui line = art.Child("LosingLine");
    line.At({0.5f, 0.5f}, {0, -44}, {330, 4});
    line.Box({.top = Color::Hex(0xff6b6b), .bottom = Color::Hex(0xd83a3a), .radius = 2})->raycastTarget = false;
    // The board moves as one, the shot that missed with it.
    Ui board = art.Child("Board");
    const char* rows[2][5] = {{"bubble_red", "bubble_blue", "bubble_orange", "bubble_blue", "bubble_red"},
                              {"bubble_blue", "bubble_red", "bubble_red", "bubble_orange", ""}};
    // The second row is shifted by 22, so its first bubble, at -66, lies between those at -88 and
    // -44 above. An empty name ends a row.
    for (int r = 0; r < 2; ++r) {
        for (int i = 0; i < 5 && rows[r][i][0]; ++i) {
            Piece(board, rows[r][i], {-88 + kBubble * float(i) + (r ? 22.0f : 0.0f), r ? kSecondRow : kTopRow},
                  "Row" + std::to_string(r) + std::to_string(i));
        }
    }
    const char* pushed[] = {"bubble_orange", "bubble_green", "bubble_blue", "bubble_green", "bubble_orange"};
    Ui newRow = board.Child("NewRow");
    for (int i = 0; i < 5; ++i) {
        // Laid one row above the top one, at 80 + 38 = 118. When the board moves down by 38 the
        // new row arrives at 80, the top row's old height.
        Piece(newRow, pushed[i], {-110 + kBubble * float(i) + 22, kTopRow + 38}, "Bubble" + std::to_string(i));
    }
    // One fade on the row hides or shows its five bubbles together; they keep their own full
    // alpha.
    Fadeable(newRow, 0);
    // Built by hand because Launcher() would put "Shot" under `art`. Here the shot belongs to
    // "Board" so that it sinks with it, and its tracks use the path "Board/Shot".
    Ui launcher = art.Child("Launcher");
    launcher.At({0.5f, 0.5f}, kLauncher + Vec2(0, -6), {76, 76});
    launcher.Picture(ArtLibrary::Ui("launcher"), "Face")->raycastTarget = false;
    Piece(board, "bubble_green", kLauncher, "Shot");
    // The two texts share one place, so their tracks must hand over: "Left" goes from 0.9 to 1.0
    // as "Missed" comes in from 0.95, and it returns at 3.2, after "Missed" has gone at 2.85.
    Words(art, "Left", "1 SHOT LEFT", {100, -92}, {132, 40}, 15, Color(0.75f, 0.92f, 1, 1), 1);
    Words(art, "Missed", "QUOTA MISSED", {100, -92}, {132, 40}, 15, Color::Hex(0xff8a80), 0);
    AnimationClip clip;
    clip.length = 3.8f;
    // The green lands beside a blue and matches nothing on the board, so no Pop follows. It stays
    // where it stuck.
    FlyPath(clip, "Board/Shot", {{0.4f, {0, 0}}, {0.8f, Vec2(-88, 4) - kLauncher}}, 3.25f);
    // The shot is hidden from 3.2 to 3.3 to cover its return to the launcher at 3.25, while the
    // board is still rising.
    clip.Track("Board/Shot", "alpha", EasedKeys({{3.0f, 1}, {3.2f, 0}, {3.3f, 0}, {3.6f, 1}}));
    clip.Track("Left", "alpha", EasedKeys({{0.9f, 1}, {1.0f, 0}, {3.2f, 0}, {3.5f, 1}}));
    Show(clip, "Missed", 0.95f, 2.6f);
    // One row's height down and later back up. The stuck shot goes from y 4 to -34, so its lower
    // edge, at -56, is past the line at -44.
    clip.Track("Board", Prop::PositionY, EasedKeys({{1.4f, 0}, {1.9f, -38}, {3.0f, -38}, {3.4f, 0}}));
    clip.Track("Board/NewRow", "alpha", EasedKeys({{1.4f, 0}, {1.9f, 1}, {3.0f, 1}, {3.2f, 0}}));
    // The line swells twice, starting at 1.9, the moment the board has finished its step down.
    clip.Track("LosingLine", Prop::ScaleY, EasedKeys({{1.9f, 1}, {2.05f, 2.2f}, {2.2f, 1}, {2.35f, 2.2f}, {2.5f, 1}}));
    return clip;
}

AnimationClip ClearColours(Ui art) {
    Walls(art);
    const char* row[] = {"bubble_blue", "bubble_red", "bubble_red", "bubble_blue", "bubble_green"};
    for (int i = 0; i < 5; ++i) {
        Piece(art, row[i], {-88 + kBubble * float(i), kTopRow}, "Top" + std::to_string(i));
    }
    // Keeps a second green on the board, so that red is the only colour the shot finishes.
    Piece(art, "bubble_green", {66, kSecondRow}, "Under");
    Launcher(art, "bubble_red");
    // The row of the board's colours, red struck out as its last bubble goes.
    const char* colors[] = {"bubble_red", "bubble_blue", "bubble_green"};
    for (int i = 0; i < 3; ++i) {
        Piece(art, colors[i], {-150 + 32 * float(i), -96}, "Color" + std::to_string(i), 26);
    }
    Ui strike = art.Child("Strike");
    // Centred on Color0 and 34 wide against its 26, so the stroke sticks out 4 points at either
    // side.
    strike.At({0.5f, 0.5f}, {-150, -96}, {34, 5});
    strike.Box({.top = Color::White(), .bottom = Color(0.85f, 0.9f, 1, 1), .radius = 2})->raycastTarget = false;
    Words(art, "Cleared", "COLOR CLEARED!", {0, 0}, {300, 40}, 24, Color::Hex(0xffd54f), 0);
    AnimationClip clip;
    clip.length = 3.4f;
    // Lands under Top1 and Top2, at x -44 and 0: half-way is -22, one row down.
    FlyPath(clip, "Shot", {{0.5f, {0, 0}}, {0.9f, Vec2(-22, kSecondRow) - kLauncher}}, 2.8f);
    for (const char* popped : {"Top1", "Top2", "Shot"}) {
        Pop(clip, popped, 1.0f, 2.9f);
    }
    // The stroke is hidden by a width of 0 rather than by alpha, so it needs no Fadeable. It grows
    // out from its middle at 1.2, after the reds have gone at 1.15.
    clip.Track("Strike", Prop::ScaleX, EasedKeys({{1.2f, 0}, {1.45f, 1}, {2.9f, 1}, {3.1f, 0}}));
    clip.Track("Color0", "alpha", EasedKeys({{1.2f, 1}, {1.45f, 0.45f}, {2.9f, 0.45f}, {3.1f, 1}}));
    Show(clip, "Cleared", 1.2f, 2.5f);
    // The scale ends at 1 and isn't brought back to 0.6; the text is invisible from 2.75, so the
    // jump when the clip starts over doesn't show.
    clip.Track("Cleared", Prop::ScaleX, EasedKeys({{1.2f, 0.6f}, {1.4f, 1.15f}, {1.6f, 1}}))
        .Track("Cleared", Prop::ScaleY, EasedKeys({{1.2f, 0.6f}, {1.4f, 1.15f}, {1.6f, 1}}));
    return clip;
}

AnimationClip Powerups(Ui art) {
    Walls(art);
    const char* top[] = {"bubble_red", "bubble_green", "bubble_yellow", "bubble_blue"};
    for (int i = 0; i < 4; ++i) {
        Piece(art, top[i], {-66 + kBubble * float(i), kTopRow}, "Top" + std::to_string(i));
    }
    Piece(art, "bubble_purple", {-44, kSecondRow}, "Left");
    Piece(art, "bubble_cyan", {44, kSecondRow}, "Right");
    Launcher(art, "bubble_blue");
    for (const float x : {112.0f, 156.0f}) {
        Ui slot = art.Child(x < 130 ? "Slot0" : "Slot1");
        slot.At({0.5f, 0.5f}, {x, -92}, {44, 44});
        slot.Picture(ArtLibrary::Ui("powerup_slot"), "Face")->raycastTarget = false;
    }
    Piece(art, "powerup_bomb", {112, -92}, "Bomb", 36);
    // Placed in the gap between "Left" and "Right", where the bomb goes off, and hidden until
    // then.
    Ui ring = Piece(art, "pop_ring", {0, kSecondRow}, "Ring", 60);
    ring.Object()->GetComponent<tivra::CanvasGroup>()->alpha = 0;
    AnimationClip clip;
    clip.length = 3.4f;
    // Tapped, the slot's bomb goes onto the loaded bubble, then flies with it into the crowd.
    const Vec2 from{112, -92};
    // The offsets start from the slot. Two equal keys, at 0.75 and 1.0, hold the bomb at the
    // launcher for a moment before it flies.
    FlyPath(clip, "Bomb",
            {{0.4f, {0, 0}}, {0.75f, kLauncher - from}, {1.0f, kLauncher - from}, {1.35f, Vec2(0, kSecondRow) - from}},
            2.8f);
    clip.Track("Bomb", Prop::ScaleX, EasedKeys({{0.4f, 1}, {0.75f, 1.2f}}))
        .Track("Bomb", Prop::ScaleY, EasedKeys({{0.4f, 1}, {0.75f, 1.2f}}))
        .Track("Bomb", "alpha", EasedKeys({{1.4f, 1}, {1.5f, 0}, {2.8f, 0}, {3.1f, 1}}));
    // The loaded bubble fades where it stands as the bomb arrives over it. It has no flight of its
    // own: what travels into the crowd is the "Bomb" part.
    clip.Track("Shot", "alpha", EasedKeys({{0.7f, 1}, {0.8f, 0}, {2.8f, 0}, {3.1f, 1}}));
    // The ring flashes in as the bomb goes and spreads from 60 * 0.4 = 24 to 60 * 3.2 = 192 points
    // while it fades. Its scale is left large at the end, unseen at alpha 0.
    clip.Track("Ring", "alpha", EasedKeys({{1.38f, 0}, {1.42f, 1}, {1.8f, 0}}))
        .Track("Ring", Prop::ScaleX, EasedKeys({{1.4f, 0.4f}, {1.8f, 3.2f}}))
        .Track("Ring", Prop::ScaleY, EasedKeys({{1.4f, 0.4f}, {1.8f, 3.2f}}));
    int k = 0;
    // Listed from the blast outwards, each starting 0.05 s after the one before. The four that
    // touch the gap go first, from 1.45 to 1.60, and the far corners, Top0 and Top3, last at 1.65
    // and 1.70.
    for (const char* popped : {"Left", "Right", "Top1", "Top2", "Top0", "Top3"}) {
        Pop(clip, popped, 1.45f + 0.05f * float(k++), 2.9f);
    }
    return clip;
}

AnimationClip BigShotsPay(Ui art) {
    Walls(art);
    for (int i = 0; i < 4; ++i) {
        Piece(art, "bubble_blue", {-66 + kBubble * float(i), kTopRow}, "Top" + std::to_string(i));
    }
    // A cluster that hangs from the blues alone: one shot takes it all.
    const char* hanging[] = {"bubble_red", "bubble_yellow", "bubble_red"};
    for (int i = 0; i < 3; ++i) {
        Piece(art, hanging[i], {-44 + kBubble * float(i), kSecondRow}, "Hang" + std::to_string(i));
    }
    // Hang3 and Hang4 form a third row, at y 4, and continue the numbering so that one loop drops
    // all five.
    Piece(art, "bubble_green", {-22, 4}, "Hang3");
    Piece(art, "bubble_green", {22, 4}, "Hang4");
    Launcher(art, "bubble_blue");
    Words(art, "Points", "+ 10  20  30  40  50 ...", {0, -30}, {300, 36}, 20, Color::Hex(0xffd54f), 0);
    AnimationClip clip;
    clip.length = 3.6f;
    // Off the left wall to the end of the blue row.
    FlyPath(clip, "Shot",
            {{0.5f, {0, 0}}, {0.85f, Vec2(-150, -10) - kLauncher}, {1.15f, Vec2(-88, kSecondRow) - kLauncher}}, 3.0f);
    for (const char* popped : {"Top0", "Top1", "Top2", "Top3", "Shot"}) {
        Pop(clip, popped, 1.25f, 3.1f);
    }
    // The cluster starts down at 1.4, exactly when the blues popped at 1.25 are gone. Each bubble
    // takes 0.05 s longer than the one before, so they don't fall as a block. They go home at 3.0
    // and fade in from 3.1.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Hang" + std::to_string(i);
        clip.Track(name, Prop::PositionY,
                   EasedKeys({{1.4f, 0}, {1.9f + 0.05f * float(i), -190}, {3.0f, -190}, {3.01f, 0}}))
            .Track(name, "alpha", EasedKeys({{1.6f, 1}, {1.95f, 0}, {3.1f, 0}, {3.4f, 1}}));
    }
    Show(clip, "Points", 1.3f, 2.7f);
    return clip;
}

AnimationClip BankOnTheWalls(Ui art) {
    Walls(art);
    const char* row[] = {"bubble_green", "bubble_red", "bubble_blue", "bubble_red", "bubble_purple", "bubble_red"};
    for (int i = 0; i < 6; ++i) {
        Piece(art, row[i], {-110 + kBubble * float(i), kTopRow}, "Top" + std::to_string(i));
    }
    const char* under[] = {"bubble_green", "bubble_blue", "bubble_red", "bubble_purple"};
    for (int i = 0; i < 4; ++i) {
        Piece(art, under[i], {-88 + kBubble * float(i), kSecondRow}, "Under" + std::to_string(i));
    }
    // The gap between the greens lies behind these: a straight shot meets them first.
    Piece(art, "bubble_red", {-66, 4}, "Block0");
    Piece(art, "bubble_blue", {-22, 4}, "Block1");
    Launcher(art, "bubble_green");
    AnimationClip clip;
    clip.length = 3.2f;
    // At x -144 the bubble's edge is at -166, right on the wall's inner face.
    const Vec2 bounce{-144, -30};
    // Half a bubble left of Top0 and one row down, 44 from Under0: the shot touches both greens at
    // once.
    const Vec2 target{-132, kSecondRow};
    // As on the aiming page, but with four dots to the wall, the last on the bounce, and two at
    // one and two thirds of the way to the target.
    for (int i = 0; i < 6; ++i) {
        const Vec2 at = i < 4 ? kLauncher + (bounce - kLauncher) * (float(i + 1) / 4)
                              : bounce + (target - bounce) * (float(i - 3) / 3);
        const std::string name = "Aim" + std::to_string(i);
        Piece(art, "bubble_blank", at, name, 12).Object()->GetComponent<tivra::CanvasGroup>()->alpha = 0;
        clip.Track(
            name, "alpha",
            EasedKeys({{0.2f + 0.06f * float(i), 0}, {0.35f + 0.06f * float(i), 0.9f}, {1.0f, 0.9f}, {1.15f, 0}}));
    }
    FlyPath(clip, "Shot", {{1.1f, {0, 0}}, {1.45f, bounce - kLauncher}, {1.7f, target - kLauncher}}, 2.6f);
    for (const char* popped : {"Top0", "Under0", "Shot"}) {
        Pop(clip, popped, 1.8f, 2.7f);
    }
    return clip;
}

AnimationClip FinishAColour(Ui art) {
    Walls(art);
    // Top1 and Top2 are the only yellows here, so the yellow shot that lands between them leaves
    // none.
    const char* row[] = {"bubble_purple", "bubble_yellow", "bubble_yellow", "bubble_purple", "bubble_blue"};
    for (int i = 0; i < 5; ++i) {
        Piece(art, row[i], {-88 + kBubble * float(i), kTopRow}, "Top" + std::to_string(i));
    }
    Launcher(art, "bubble_yellow");
    Words(art, "Cleared", "COLOR CLEARED!", {0, 10}, {300, 36}, 22, Color::Hex(0xffd54f), 0);
    Words(art, "Combo", "COMBO +10,000", {0, -26}, {300, 30}, 18, Color::White(), 0);
    AnimationClip clip;
    clip.length = 3.4f;
    FlyPath(clip, "Shot", {{0.5f, {0, 0}}, {0.9f, Vec2(-22, kSecondRow) - kLauncher}}, 2.8f);
    for (const char* popped : {"Top1", "Top2", "Shot"}) {
        Pop(clip, popped, 1.0f, 2.9f);
    }
    // The captions come in one after the other, at 1.1 and 1.4, and leave together from 2.5.
    Show(clip, "Cleared", 1.1f, 2.5f);
    Show(clip, "Combo", 1.4f, 2.5f);
    return clip;
}

AnimationClip PlanTheRack(Ui art) {
    Walls(art);
    const char* row[] = {"bubble_pink", "bubble_cyan", "bubble_cyan", "bubble_orange"};
    for (int i = 0; i < 4; ++i) {
        Piece(art, row[i], {-66 + kBubble * float(i), kTopRow}, "Top" + std::to_string(i));
    }
    Ui rack = art.Child("RackRing");
    rack.At({0.5f, 0.5f}, {0, -88}, {96, 96});
    rack.Picture(ArtLibrary::Ui("hopper_rack"), "Face")->raycastTarget = false;
    // The rack turns: the cyan comes round to the launcher and goes where it fits.
    Piece(art, "bubble_orange", {0, -52}, "Loaded", 34);
    Piece(art, "bubble_cyan", {-36, -100}, "Saved", 34);
    Piece(art, "bubble_pink", {36, -100}, "Other", 34);
    AnimationClip clip;
    clip.length = 3.6f;
    // Each bubble moves one place round the ring.
    FlyPath(clip, "Loaded", {{0.5f, {0, 0}}, {0.9f, Vec2(36, -100) - Vec2(0, -52)}}, 3.0f);
    FlyPath(clip, "Other", {{0.5f, {0, 0}}, {0.9f, Vec2(-36, -100) - Vec2(36, -100)}}, 3.0f);
    // Up to the launcher's place by 0.9, a wait there until 1.3, then on to the board by 1.7.
    FlyPath(clip, "Saved",
            {{0.5f, {0, 0}},
             {0.9f, Vec2(0, -52) - Vec2(-36, -100)},
             {1.3f, Vec2(0, -52) - Vec2(-36, -100)},
             {1.7f, Vec2(22, kSecondRow) - Vec2(-36, -100)}},
            3.0f);
    clip.Track("Saved", Prop::ScaleX, EasedKeys({{1.3f, 1}, {1.7f, 1.3f}, {3.0f, 1.3f}, {3.01f, 1}}))
        .Track("Saved", Prop::ScaleY, EasedKeys({{1.3f, 1}, {1.7f, 1.3f}, {3.0f, 1.3f}, {3.01f, 1}}));
    for (const char* popped : {"Top1", "Top2", "Saved"}) {
        Pop(clip, popped, 1.8f, 3.1f);
    }
    return clip;
}

AnimationClip KeepTheQuota(Ui art) {
    Walls(art);
    const char* row[] = {"bubble_red", "bubble_orange", "bubble_orange", "bubble_blue", "bubble_red"};
    for (int i = 0; i < 5; ++i) {
        Piece(art, row[i], {-88 + kBubble * float(i), kTopRow}, "Top" + std::to_string(i));
    }
    Launcher(art, "bubble_orange");
    Words(art, "Left", "1 SHOT LEFT", {100, -92}, {132, 40}, 15, Color(0.75f, 0.92f, 1, 1), 1);
    Words(art, "Met", "QUOTA MET!", {100, -92}, {132, 40}, 15, Color::Hex(0x7dff9a), 0);
    Words(art, "Reload", "FREE RELOAD", {0, 0}, {300, 36}, 22, Color::Hex(0xffd54f), 0);
    AnimationClip clip;
    clip.length = 3.4f;
    FlyPath(clip, "Shot", {{0.5f, {0, 0}}, {0.9f, Vec2(-22, kSecondRow) - kLauncher}}, 2.8f);
    for (const char* popped : {"Top1", "Top2", "Shot"}) {
        Pop(clip, popped, 1.0f, 2.9f);
    }
    // "Left" gives way to "Met" in the same spot: it is out at 1.15 as the other comes in from
    // 1.1, and comes back at 2.9, after "Met" has gone at 2.85.
    clip.Track("Left", "alpha", EasedKeys({{1.05f, 1}, {1.15f, 0}, {2.9f, 0}, {3.2f, 1}}));
    Show(clip, "Met", 1.1f, 2.6f);
    Show(clip, "Reload", 1.5f, 2.6f);
    return clip;
}

AnimationClip SpendYourPowerups(Ui art) {
    Walls(art);
    // A tall column: lightning takes it whole.
    const char* colors[] = {"bubble_red", "bubble_green", "bubble_blue", "bubble_yellow"};
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < 3; ++i) {
            // The middle row moves half a bubble right, so its cells are at -22, 22 and 66 and
            // those of the other two rows at -44, 0 and 44.
            const float x = -44 + kBubble * float(i) + ((r & 1) ? 22.0f : 0.0f);
            Piece(art, colors[(r + i) % 4], {x, kTopRow - 38 * float(r)},
                  "Cell" + std::to_string(r) + std::to_string(i));
        }
    }
    Launcher(art, "bubble_blue");
    Ui strike = art.Child("Strike");
    // 190 high around y 20, so the flash runs from -75, near the launcher, to 115, above the top
    // row.
    strike.At({0.5f, 0.5f}, {0, 20}, {6, 190});
    strike.Box({.top = Color::Hex(0xfff6b0), .bottom = Color::Hex(0x7fd6ff), .radius = 3})->raycastTarget = false;
    Fadeable(strike, 0);
    Piece(art, "powerup_lightning", kLauncher, "Bolt", 40);
    AnimationClip clip;
    clip.length = 3.2f;
    // The loaded bubble fades out first and leaves the bolt alone at the launcher before it takes
    // off at 0.5.
    clip.Track("Shot", "alpha", EasedKeys({{0.3f, 1}, {0.4f, 0}, {2.7f, 0}, {3.0f, 1}}));
    FlyPath(clip, "Bolt", {{0.5f, {0, 0}}, {0.9f, Vec2(0, kTopRow + 20) - kLauncher}}, 2.6f);
    clip.Track("Bolt", "alpha", EasedKeys({{0.95f, 1}, {1.1f, 0}, {2.6f, 0}, {2.9f, 1}}));
    // The dip to 0.4 between two peaks makes the flash flicker.
    clip.Track("Strike", "alpha", EasedKeys({{0.5f, 0}, {0.55f, 1}, {0.7f, 0.4f}, {0.8f, 1}, {1.2f, 0}}));
    // Up the middle: the bubbles it passes go one after the other.
    const char* struck[] = {"Cell21", "Cell11", "Cell01"};
    for (int k = 0; k < 3; ++k) {
        Pop(clip, struck[k], 0.55f + 0.1f * float(k), 2.7f);
    }
    return clip;
}

}  // namespace

int TipsPageCount() {
    return int(std::size(kTips));
}

const RulesPage& TipsPageAt(int page) {
    // Out-of-range numbers give the nearest page: -1 the first and 6 the last. The clamp needs a
    // table with at least one page. The reference is to a constant table, so it stays valid.
    return kTips[std::clamp(page, 0, TipsPageCount() - 1)];
}

AnimationClip BuildTipsPicture(Ui art, int page) {
    switch (page) {
        case 0:
            return BigShotsPay(art);
        case 1:
            return BankOnTheWalls(art);
        case 2:
            return FinishAColour(art);
        case 3:
            return PlanTheRack(art);
        case 4:
            return KeepTheQuota(art);
        case 5:
            return SpendYourPowerups(art);
        default:
            // Unlike TipsPageAt, an unknown page isn't clamped: nothing is added under `art` and
            // the clip is empty.
            return {};
    }
}

int RulesPageCount() {
    return int(std::size(kPages));
}

const RulesPage& RulesPageAt(int page) {
    return kPages[std::clamp(page, 0, RulesPageCount() - 1)];
}

// The caller hands over an `art` without parts from an earlier call, since parts are only added
// here and the tracks look them up by name.
AnimationClip BuildRulesPicture(Ui art, int page) {
    switch (page) {
        case 0:
            return AimAndShoot(art);
        case 1:
            return PopThree(art);
        case 2:
            return OneHopper(art);
        case 3:
            return MeetTheQuota(art);
        case 4:
            return ClearColours(art);
        case 5:
            return Powerups(art);
        default:
            // RulesPageAt(6) still gives the last page's text, but here page 6 gives no picture,
            // so a caller should keep the number below RulesPageCount().
            return {};
    }
}

}  // namespace Tivra3PrimeBubblePopper
