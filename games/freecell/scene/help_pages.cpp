#include "games/freecell/scene/help_pages.h"

#include <string>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/art/art_library.h"
#include "games/common/cards/card_value.h"
#include "games/common/ui/labels.h"
#include "games/freecell/ui/help_clip.h"

namespace Tivra3PrimeSolitaireFreecell {

using tivra::Color;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::ArtLibrary;

namespace {

int C(int suit, int rank) {
    return suit * 13 + rank;
}

// A small card drawn in the interface; a negative value is a locked cell, -2 an open slot.
tivra::SceneObject* MiniCard(Ui parent, int value, Vec2 at) {
    Ui card = parent.Child("Card");
    card.At({0.5f, 0.5f}, at, {64, 90});
    card.Add<tivra::CanvasGroup>();
    auto image = card.Add<tivra::Image>();
    image->sprite = ArtLibrary::Ui(value < 0 ? "cell_slot" : "card_face");
    image->preserveAspect = false;
    image->raycastTarget = false;
    if (value == -1) {
        Ui lock = card.Child("Lock");
        lock.Rect().Stretch();
        lock.Add<tivra::CanvasGroup>();
        lock.Picture(ArtLibrary::Ui("cell_lock"), "Lock")->raycastTarget = false;
        return card.Object();
    }
    if (value < 0) {
        return card.Object();
    }
    const Color ink = Tivra3PrimeCommon::IsRed(value) ? Color::Hex(0xd62d4f) : Color::Hex(0x18203c);
    static const char* suits[] = {"suit_clubs", "suit_diamonds", "suit_hearts", "suit_spades"};
    // Rank and suit side by side in the corner, so that a card half covered by the next still says what it is.
    Ui corner = card.Child("Rank");
    corner.At({0, 1}, {3, -4}, {32, 26});
    Tivra3PrimeCommon::TextLabel(corner, "Text", Tivra3PrimeCommon::RankShort(Tivra3PrimeCommon::RankOf(value)), 20,
                                 ink, tivra::TextAlign::Center)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch();
    Ui small = card.Child("Suit");
    small.At({1, 1}, {-6, -8}, {18, 18});
    small.Picture(ArtLibrary::Ui(suits[Tivra3PrimeCommon::SuitOf(value)]), "Pip")->raycastTarget = false;
    Ui big = card.Child("Big");
    big.At({0.5f, 0.5f}, {0, -10}, {34, 34});
    big.Picture(ArtLibrary::Ui(suits[Tivra3PrimeCommon::SuitOf(value)]), "Pip")->raycastTarget = false;
    return card.Object();
}

// The clock of the heads-up panel, its time and the bonus beside it that the clip springs up when it stops.
HelpClip::Clock BuildClock(Ui parent, const HelpClock& c) {
    HelpClip::Clock clock{.fromSeconds = c.fromSeconds, .secondsPerTick = c.secondsPerTick, .stops = c.stops};
    Ui panel = parent.Child("Clock");
    panel.At({0.5f, 0.5f}, c.at, {180, 88});
    panel.Box({.top = Color::Hex(0x26336e), .bottom = Color::Hex(0x151d4a), .radius = 16, .shadow = true});
    Ui caption = panel.Child("Caption");
    caption.At({0, 1}, {16, -8}, {120, 22});
    Tivra3PrimeCommon::TextLabel(caption, "Text", "TIME", 16, Color(1, 1, 1, 0.75f), tivra::TextAlign::Left,
                                 tivra::FontWeight::ExtraBold);
    Ui value = panel.Child("Value");
    value.At({0, 0}, {16, 8}, {150, 54});
    clock.time = Tivra3PrimeCommon::BigNumber(value, "Text", "", 44, Color::White(), Color::Hex(0xd9ccff),
                                              tivra::TextAlign::Left);
    const int bonus = clock.SecondsAt(c.stops) * c.bonusPerSecond;
    Ui gain = parent.Child("Bonus");
    gain.At({0.5f, 0.5f}, {c.at.x + 185, c.at.y}, {150, 88});
    Ui gainCaption = gain.Child("Caption");
    gainCaption.At({0.5f, 1}, {0, -4}, {150, 22});
    Tivra3PrimeCommon::TextLabel(gainCaption, "Text", "TIME BONUS", 16, Color::Hex(0xfff1a6), tivra::TextAlign::Center,
                                 tivra::FontWeight::ExtraBold);
    Ui gainValue = gain.Child("Value");
    gainValue.At({0.5f, 0}, {0, 6}, {150, 56});
    Tivra3PrimeCommon::BigNumber(gainValue, "Text", "+" + std::to_string(bonus), 44, Color::Hex(0xfff1a6),
                                 Color::Hex(0xffa726), tivra::TextAlign::Center);
    clock.bonus = tivra::Ref(gain.Object());
    return clock;
}

// The four Aces fly home one after another.
HelpPage AcesHomePage(std::string title, std::string text) {
    return {std::move(title),
            std::move(text),
            {{-2, {-150, 55}},
             {-2, {-50, 55}},
             {-2, {50, 55}},
             {-2, {150, 55}},
             {C(0, 0), {-120, -60}},
             {C(1, 0), {-40, -60}},
             {C(2, 0), {40, -60}},
             {C(3, 0), {120, -60}}},
            {{4, 0.4f, {-150, 55}, 0.45f},
             {5, 0.75f, {-50, 55}, 0.45f},
             {6, 1.1f, {50, 55}, 0.45f},
             {7, 1.45f, {150, 55}, 0.45f}},
            3.4f,
            "help_2.mp4"};
}

// Turbo deals with the Twos home as well: each Ace flies home and its Two lands on it.
HelpPage TurboHomePage(std::string text) {
    HelpPage page{"TURBO", std::move(text), {}, {}, 3.6f, "help_turbo.mp4"};
    for (int suit = 0; suit < 4; ++suit) {
        page.cards.push_back({-2, {-150.0f + 100 * suit, 60}});
    }
    for (int rank = 0; rank < 2; ++rank) {
        for (int suit = 0; suit < 4; ++suit) {
            // The Twos lie over the lower halves of the Aces, so both ranks show before they leave.
            page.cards.push_back({C(suit, rank), {-120.0f + 80 * suit, -45.0f - 40 * rank}});
        }
    }
    for (int rank = 0; rank < 2; ++rank) {
        for (int suit = 0; suit < 4; ++suit) {
            const int piece = 4 + 4 * rank + suit;
            page.moves.push_back({piece, 0.3f + 1.1f * rank + 0.22f * suit, {-150.0f + 100 * suit, 60}, 0.42f});
        }
    }
    return page;
}

}  // namespace

std::vector<HelpPage> HelpPagesFor(int mode) {
    const std::string home = mode == 1 ? "Today's deal starts with the Aces at home. Build each suit up to the King."
                             : mode == 2
                                 ? "Turbo starts with the Aces and Twos at home and a short clock: every second "
                                   "left is worth more."
                                 : "Build each suit from the Ace up to the King. Tap a card to send it home, or "
                                   "use the Home button.";
    return {
        // A run of two, the black Eight and red Seven, goes onto the red Nine.
        {"BUILD DOWN",
         "Lay a card on one a rank higher of the other colour. Runs in order move together when there is room for "
         "them.",
         {{C(3, 9), {-90, 50}}, {C(2, 8), {-90, 15}}, {C(0, 7), {90, 50}}, {C(1, 6), {90, 15}}},
         {{2, 0.7f, {-90, -20}}, {3, 0.7f, {-90, -55}}},
         3.2f,
         "help_0.mp4"},
        // The Queen parks in the open cell, then a locked cell opens.
        {"FREE CELLS",
         "Park any single card in an open cell. Locked cells open when you tap them or drop a card on them, but "
         "every open one costs a fifth of your later points.",
         {{-2, {-150, 50}}, {-1, {-50, 50}}, {-1, {50, 50}}, {-1, {150, 50}}, {C(2, 11), {-150, -60}}},
         {{4, 0.5f, {-150, 50}}, {1, 1.6f, {0, 0}, 0.45f, 0, 1.5f, tivra::Ease::OutCubic, true}},
         3.6f,
         "help_1.mp4"},
        mode == 2 ? TurboHomePage(home) : AcesHomePage(mode == 1 ? "DAILY DEAL" : "GO HOME", home),
        // The clock runs while the two Kings rise into place, the last cards home; it stops as the second lands,
        // and the seconds left turn into the time bonus.
        {"BEAT THE CLOCK",
         "Points for every card freed and every card home. Finish early for a time bonus; stuck? End the game to "
         "keep a share of it.",
         {{C(0, 12), {-45, -100}}, {C(2, 12), {45, -100}}},
         {{0, 0.3f, {-45, -30}, 0.6f, 1, 1, tivra::Ease::OutBack},
          {1, 0.5f, {45, -30}, 0.6f, 1, 1, tivra::Ease::OutBack}},
         3.2f,
         "help_3.mp4",
         HelpClock{.at = {-70, 95}, .fromSeconds = 90, .secondsPerTick = 0.1f, .stops = 1.1f}},
    };
}

std::vector<HelpPage> PagesWithClips() {
    std::vector<HelpPage> pages = HelpPagesFor(0);
    pages.push_back(HelpPagesFor(2).at(2));
    return pages;
}

HelpClip* BuildHelpPicture(Ui picture, const HelpPage& page) {
    std::vector<tivra::SceneObject*> pieces;
    pieces.reserve(page.cards.size());
    for (const HelpCard& c : page.cards) {
        pieces.push_back(MiniCard(picture, c.value, c.at));
    }
    auto* clip = picture.Object()->AddComponent<HelpClip>();
    clip->loop = page.loop;
    if (page.clock) {
        clip->clock = BuildClock(picture, *page.clock);
    }
    for (const ClipMove& m : page.moves) {
        tivra::SceneObject* piece = pieces.at(size_t(m.piece));
        if (m.lock) {
            piece = piece->Find("Lock");
        }
        // A piece starts each loop where it was laid, whole and fully seen; a later move goes on from the last.
        Vec2 from = m.lock ? Vec2(0, 0) : page.cards.at(size_t(m.piece)).at;
        float alphaFrom = 1, scaleFrom = 1;
        for (auto it = clip->steps.rbegin(); it != clip->steps.rend(); ++it) {
            if (it->piece.TryGet() == piece) {
                from = it->to;
                alphaFrom = it->alphaTo;
                scaleFrom = it->scaleTo;
                break;
            }
        }
        clip->steps.push_back({tivra::Ref(piece), m.start, m.duration, from, m.lock ? Vec2(0, 0) : m.to, scaleFrom,
                               m.scaleTo, alphaFrom, m.alphaTo, m.ease});
    }
    return clip;
}

}  // namespace Tivra3PrimeSolitaireFreecell
