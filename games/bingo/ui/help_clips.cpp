#include "games/bingo/ui/help_clips.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/screen_style.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/screen_stack.h"

namespace Tivra3PrimeLoteria {

using Prop = tivra::AnimatedProperty;
using tivra::Color;
using tivra::Ui;
using tivra::Vec2;
using namespace Style;

namespace {

constexpr Vec2 kCardSize{76, 92};
// The highest a rising points label's middle goes above the picture's middle: its top 90 points up, clear of the
// page's title over a picture about 230 high.
constexpr float kPointsHighest = 90 - 22;

tivra::AnimationCurve Keys(std::vector<std::pair<float, float>> keys) {
    std::vector<tivra::Keyframe> frames;
    for (const auto& [t, v] : keys) {
        frames.push_back({t, v, 0, 0});
    }
    return tivra::AnimationCurve(frames);
}

// Steps rather than eases: a daub is on or off.
tivra::AnimationCurve Switch(float at, bool from) {
    return Keys({{0, from ? 1.0f : 0.0f}, {at - 0.001f, from ? 1.0f : 0.0f}, {at, from ? 0.0f : 1.0f}});
}

void Fadeable(tivra::SceneObject* part) {
    auto* fade = part->AddComponent<Tivra3PrimeCommon::GroupAlpha>();
    fade->group = tivra::Ref(part->AddComponent<tivra::CanvasGroup>());
}

// A card of the deck at `at`, in a slot of its own name; returns the slot's path.
std::string Card(Ui picture, const std::string& name, Vec2 at, Vec2 size, const DeckManager& deck, int id) {
    Ui slot = picture.Child(name);
    slot.At({0.5f, 0.5f}, at, size);
    CardFace face;
    BingoScreens::BuildFace(slot, face, size, false);
    Anchor(face.root.Get(), {0, 0}, {1, 1});
    BingoScreens::ShowFaceOf(face, deck, id);
    // Too small for a name at a size that reads: the number and a larger picture.
    face.HideName();
    if (tivra::Image* image = face.picture.TryGet()) {
        Anchor(&image->Owner(), {0.1f, 0.08f}, {0.9f, 0.78f});
    }
    return name;
}

// A small board of two by two behind its cards, the cell `i` counted from the top left.
std::vector<std::string> Board(Ui picture, Vec2 centre, const std::vector<int>& ids, const DeckManager& deck,
                               std::vector<Vec2>& cells) {
    Ui back = picture.Child("Board");
    back.At({0.5f, 0.5f}, centre, {kCardSize.x * 2 + 28, kCardSize.y * 2 + 28});
    Box(back, {.top = Color::Hex(0x5a3290), .bottom = Color::Hex(0x3a1d62), .radius = 16, .shadow = true});
    std::vector<std::string> paths;
    for (size_t i = 0; i < ids.size(); ++i) {
        const Vec2 at =
            centre + Vec2{(float(i % 2) - 0.5f) * (kCardSize.x + 8), (0.5f - float(i / 2)) * (kCardSize.y + 8)};
        cells.push_back(at);
        paths.push_back(Card(picture, "Cell" + std::to_string(i), at, kCardSize, deck, ids[i]));
    }
    return paths;
}

// The called card's plate on the left, the card popping in on it.
std::string Called(Ui picture, tivra::AnimationClip& clip, const DeckManager& deck, int id, float at) {
    Ui plate = picture.Child("Plate");
    plate.At({0.5f, 0.5f}, {-118, 0}, {kCardSize.x + 34, kCardSize.y + 58});
    Box(plate, {.top = Color::Hex(0x2a1a4a),
                .bottom = Color::Hex(0x180c2e),
                .radius = 14,
                .borderWidth = 2,
                .border = Color(kGold.r, kGold.g, kGold.b, 0.6f)});
    const std::string card = Card(picture, "CalledCard", {-118, 8}, kCardSize, deck, id);
    const auto pop = Keys({{0, 0}, {at, 0}, {at + 0.18f, 1.12f}, {at + 0.3f, 1}});
    clip.Track(card, Prop::ScaleX, pop).Track(card, Prop::ScaleY, pop);
    return card;
}

// A finger that comes in from the lower right, taps `target` at `tapAt` and leaves.
void Finger(Ui picture, tivra::AnimationClip& clip, Vec2 target, float tapAt) {
    Ui finger = picture.Child("Finger");
    finger.At({0.5f, 0.5f}, {0, 0}, {56, 68});
    auto image = finger.Add<tivra::Image>();
    image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("finger");
    image->preserveAspect = true;
    image->raycastTarget = false;
    // The image's fingertip stands a little left of its middle, at its top.
    const Vec2 tip = target + Vec2{8, -30};
    const Vec2 from{230, -160};
    clip.Track("Finger", Prop::PositionX,
               Keys({{0, from.x},
                     {tapAt - 0.45f, from.x},
                     {tapAt - 0.05f, tip.x},
                     {tapAt + 0.45f, tip.x},
                     {tapAt + 0.85f, from.x}}));
    clip.Track("Finger", Prop::PositionY,
               Keys({{0, from.y},
                     {tapAt - 0.45f, from.y},
                     {tapAt - 0.05f, tip.y + 10},
                     {tapAt + 0.05f, tip.y},
                     {tapAt + 0.2f, tip.y + 10},
                     {tapAt + 0.45f, tip.y + 10},
                     {tapAt + 0.85f, from.y}}));
}

// Points that rise from `at` and fade.
void Points(Ui picture, tivra::AnimationClip& clip, const std::string& name, Vec2 at, const std::string& text,
            float from) {
    Ui points = picture.Child(name);
    points.At({0.5f, 0.5f}, at, {140, 44});
    Tivra3PrimeCommon::BigNumber(points, "Label", text, 32, Color::Hex(0xfff3b0), kGoldDeep, tivra::TextAlign::Center);
    Fadeable(points.Object());
    clip.Track(name, "alpha", Keys({{0, 0}, {from, 0}, {from + 0.1f, 1}, {from + 0.8f, 1}, {from + 1.1f, 0}}));
    // They rise 40 points, less from a top-row card: the rising label keeps inside the picture, under the page's
    // title.
    const float top = std::max(at.y, std::min(at.y + 40, kPointsHighest));
    clip.Track(name, Prop::PositionY, Keys({{from, at.y}, {from + 1.1f, top}}));
}

tivra::AnimationClip DaubPicture(Ui picture, const DeckManager& deck, int daubPoints) {
    tivra::AnimationClip clip;
    clip.length = 3.4f;
    Called(picture, clip, deck, 9, 0.2f);
    std::vector<Vec2> cells;
    const std::vector<std::string> board = Board(picture, {78, 0}, {0, 9, 24, 40}, deck, cells);
    const float tapAt = 1.3f;
    // The daub lands on the called card's cell as the finger touches it.
    clip.Track(board[1] + "/Card/Daub", Prop::Active, Switch(tapAt, false));
    const auto squash = Keys({{tapAt, 1}, {tapAt + 0.08f, 0.9f}, {tapAt + 0.22f, 1.05f}, {tapAt + 0.32f, 1}});
    clip.Track(board[1], Prop::ScaleX, squash).Track(board[1], Prop::ScaleY, squash);
    Finger(picture, clip, cells[1], tapAt);
    Points(picture, clip, "Points", cells[1], "+" + std::to_string(daubPoints), tapAt + 0.05f);
    return clip;
}

tivra::AnimationClip SkipPicture(Ui picture, const DeckManager& deck, const std::string& caption, int skipPoints) {
    tivra::AnimationClip clip;
    clip.length = 3.4f;
    const std::string called = Called(picture, clip, deck, 33, 0.2f);
    std::vector<Vec2> cells;
    Board(picture, {78, 18}, {0, 12, 24, 40}, deck, cells);
    // The skip button under the board; the finger presses it and the called card leaves the plate.
    const Vec2 at{78, -92};
    Ui skip = picture.Child("Skip");
    skip.At({0.5f, 0.5f}, at, {150, 40});
    Box(skip, PrimaryLook());
    Tivra3PrimeCommon::TextLabel(skip, "Caption", caption, 19, kInk, tivra::TextAlign::Center);
    const float tapAt = 1.4f;
    const auto squash = Keys({{tapAt - 0.02f, 1}, {tapAt + 0.06f, 0.9f}, {tapAt + 0.2f, 1}});
    clip.Track("Skip", Prop::ScaleX, squash).Track("Skip", Prop::ScaleY, squash);
    Finger(picture, clip, at, tapAt);
    clip.Track(called, Prop::PositionX, Keys({{tapAt + 0.1f, -118}, {tapAt + 0.45f, -300}}));
    Points(picture, clip, "Points", {-118, 0}, "+" + std::to_string(skipPoints), tapAt + 0.1f);
    return clip;
}

tivra::AnimationClip LinePicture(Ui picture, const DeckManager& deck) {
    tivra::AnimationClip clip;
    const std::vector<int> ids{2, 11, 20, 29};
    const float first = 0.35f, apart = 0.4f;
    const float lineAt = first + apart * float(ids.size() - 1) + 0.35f;
    clip.length = lineAt + 1.9f;
    Ui back = picture.Child("Board");
    back.At({0.5f, 0.5f}, {0, -14}, {(kCardSize.x + 8) * 4 + 20, kCardSize.y + 24});
    Box(back, {.top = Color::Hex(0x5a3290), .bottom = Color::Hex(0x3a1d62), .radius = 16, .shadow = true});
    for (size_t i = 0; i < ids.size(); ++i) {
        const Vec2 at{(float(i) - 1.5f) * (kCardSize.x + 8), -14};
        const std::string card = Card(picture, "Cell" + std::to_string(i), at, kCardSize, deck, ids[i]);
        const float daubAt = first + apart * float(i);
        clip.Track(card + "/Card/Daub", Prop::Active, Switch(daubAt, false));
        // Once the line is whole, each card glows and bounces, a little after the one before.
        clip.Track(card + "/Card/Glow", Prop::Active, Switch(lineAt, false));
        const float bounce = lineAt + 0.07f * float(i);
        const auto pulse = Keys({{bounce, 1}, {bounce + 0.12f, 1.1f}, {bounce + 0.3f, 1}});
        clip.Track(card, Prop::ScaleX, pulse).Track(card, Prop::ScaleY, pulse);
    }
    Ui banner = picture.Child("Buena");
    banner.At({0.5f, 0.5f}, {0, 82}, {300, 60});
    Tivra3PrimeCommon::BigNumber(banner, "Label", "¡BUENA!", 44, Color::Hex(0xfff3b0), kGoldDeep,
                                 tivra::TextAlign::Center);
    const auto grow = Keys({{0, 0}, {lineAt + 0.1f, 0}, {lineAt + 0.3f, 1.2f}, {lineAt + 0.45f, 1}});
    clip.Track("Buena", Prop::ScaleX, grow).Track("Buena", Prop::ScaleY, grow);
    return clip;
}

}  // namespace

std::string HelpClipFile(HelpClip clip, const std::string& cardsCode, const std::string& menuCode) {
    const std::string cards = cardsCode == "es" ? "es" : "en";
    switch (clip) {
        case HelpClip::Daub:
            return "HowTo_Daub_" + cards + ".mp4";
        case HelpClip::Skip:
            return "HowTo_Skip_" + cards + "_" + (menuCode == "es" ? "es" : "en") + ".mp4";
        case HelpClip::Line:
            return "HowTo_Line_" + cards + ".mp4";
    }
    return "";
}

tivra::AnimationClip BuildHelpPicture(Ui picture, HelpClip clip, const DeckManager& deck,
                                      const std::string& skipCaption, int daubPoints, int skipPoints) {
    switch (clip) {
        case HelpClip::Daub:
            return DaubPicture(picture, deck, daubPoints);
        case HelpClip::Skip:
            return SkipPicture(picture, deck, skipCaption, skipPoints);
        case HelpClip::Line:
            return LinePicture(picture, deck);
    }
    return {};
}

}  // namespace Tivra3PrimeLoteria
