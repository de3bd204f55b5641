/*
 * Builds one mode's rules popup as a tree of UI objects. The mode picks a list of page texts, and
 * each entry becomes a page with a heading, a picture, body text, progress pips and buttons. A
 * page's picture string is either a keyword for a drawn scene or a phrase spelled out in tiles.
 * The builder only creates and wires the objects: the popup component receives the pages' parent,
 * and each page component its own buttons and pip factory.
 */
#include "games/wordwheel/scene/how_to_play_pages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/settings_lines.h"

namespace RotawordTivra3Prime::Client {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;

namespace {

const Color kInk = Color::Hex(0x1b1f3b);
const Color kGold = Color::Hex(0xffd34a);
// The box each page's picture stands in.
const Vec2 kPictureSize{440, 220};

// Holds bare pointers and owns nothing, so the strings must outlive the page list; PagesOf fills
// it with string literals, which do.
struct PageText {
    const char* title;
    const char* text;
    // The picture: tiles ("$" a hidden one, "_" the highlighted one), or one of "wheel", "vowels", "picks".
    const char* picture;
};

// Left at their defaults, the last two arguments give a box with no border: width 0 and a clear
// colour.
tivra::BoxLook Look(Color top, Color bottom, float radius, float border = 0, Color borderColor = Color::Clear()) {
    tivra::BoxLook look;
    look.top = top;
    look.bottom = bottom;
    look.radius = radius;
    look.borderWidth = border;
    look.border = borderColor;
    return look;
}

// Draws one board square centred at an offset from the parent's middle. Kind 0 is a white tile, 1
// the highlighted one with an orange border, and anything else the teal of an unused cell.
void Tile(Ui parent, Vec2 at, Vec2 size, const std::string& letter, int kind) {
    Ui tile = parent.Child("Tile");
    tile.At({0.5f, 0.5f}, at, size);
    tile.Rect().pivot = {0.5f, 0.5f};
    if (kind == 0) {
        tile.Box(Look(Color::Hex(0xffffff), Color::Hex(0xdfe6f2), 6));
    } else if (kind == 1) {
        tile.Box(Look(Color::Hex(0xfff2a8), Color::Hex(0xffd34a), 6, 3, Color::Hex(0xe07a00)));
    } else {
        tile.Box(Look(Color::Hex(0x13a58c), Color::Hex(0x0b6b63), 6));
    }
    if (!letter.empty()) {
        // The letter scales with the tile, so shrunken rows stay in proportion: a tile 50 high
        // gets a letter of size 31.
        Tivra3PrimeCommon::TextLabel(tile, "Letter", letter, size.y * 0.62f, kInk, tivra::TextAlign::Center,
                                     tivra::FontWeight::ExtraBold);
    }
}

// Compares the keywords first and treats any other string as a phrase, so a misspelled keyword is
// drawn as tiles instead of failing.
void BuildPicture(Ui area, const std::string& picture) {
    if (picture == "wheel") {
        Ui wheel = area.Child("Wheel");
        wheel.At({0.5f, 0.5f}, {-90, 0}, {170, 170});
        wheel.Rect().pivot = {0.5f, 0.5f};
        auto face = wheel.Add<tivra::Image>();
        face->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("wheel_face");
        face->preserveAspect = true;
        face->raycastTarget = false;
        Ui pointer = area.Child("Pointer");
        // The wheel's top edge is 85 above the middle, so a pointer 32 high centred at 86
        // straddles the rim.
        pointer.At({0.5f, 0.5f}, {-90, 86}, {24, 32});
        pointer.Rect().pivot = {0.5f, 0.5f};
        auto p = pointer.Add<tivra::Image>();
        p->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("wheel_pointer");
        p->preserveAspect = true;
        p->raycastTarget = false;
        const char* word = "P$PP$R";
        for (int i = 0; i < 6; ++i) {
            std::string c(1, word[i]);
            // Two rows of three: i % 3 gives x of 60, 100 or 140, and i / 3 gives y of 26 or -30,
            // all clear of the wheel on the left.
            Tile(area, {60 + float(i % 3) * 40, 26 - float(i / 3) * 56}, {36, 50}, c == "$" ? "" : c, 0);
        }
        // Without this return the keyword itself would also be spelled out as a row of tiles.
        return;
    }
    if (picture == "vowels") {
        const char* vowels = "AEIOU";
        for (int i = 0; i < 5; ++i) {
            Ui key = area.Child("Key");
            key.At({0.5f, 0.5f}, {(float(i) - 2) * 70, 0}, {60, 70});
            key.Rect().pivot = {0.5f, 0.5f};
            // Only index 1, the E, is drawn lit, as the vowel being bought; the others look
            // disabled.
            key.Box(Look(i == 1 ? Color::Hex(0xfff1b8) : Color::Hex(0x3a3166),
                         i == 1 ? Color::Hex(0xf7c948) : Color::Hex(0x251d4a), 12));
            Tivra3PrimeCommon::TextLabel(key, "Letter", std::string(1, vowels[i]), 34,
                                         i == 1 ? kInk : Color(1, 1, 1, 0.4f), tivra::TextAlign::Center,
                                         tivra::FontWeight::ExtraBold);
        }
        Ui price = area.Child("Price");
        price.At({0.5f, 0}, {0, 8}, {300, 30});
        price.Rect().pivot = {0.5f, 0.5f};
        Tivra3PrimeCommon::TextLabel(price, "Text", "$250 a vowel", 20, kGold, tivra::TextAlign::Center);
        return;
    }
    if (picture == "picks") {
        const char* given = "RSTLNE";
        for (int i = 0; i < 6; ++i) {
            // Subtracting 2.5, the middle of indexes 0 to 5, centres the row: x runs from -110 to
            // 110.
            Tile(area, {(float(i) - 2.5f) * 44, 40}, {38, 52}, std::string(1, given[i]), 0);
        }
        for (int i = 0; i < 4; ++i) {
            // The player's picks: C, D and M as plain tiles, then the vowel A highlighted at index
            // 3.
            Tile(area, {(float(i) - 1.5f) * 60, -40}, {50, 50}, i < 3 ? std::string(1, "CDM"[i]) : "A", i == 3 ? 1 : 0);
        }
        return;
    }
    // A row of tiles 40 apart, closer where a long phrase would reach past the picture's rounded edges.
    std::string tiles = picture;
    // Phrases of up to 10 characters keep the full step of 40. The 13 characters of "PIE$E OF
    // $A_E" get 416 / 13 = 32. The max with 1 avoids dividing by zero for an empty phrase.
    const float step = std::min(40.0f, (kPictureSize.x - 24) / float(std::max<size_t>(tiles.size(), 1)));
    const float width = float(tiles.size()) * step;
    for (size_t i = 0; i < tiles.size(); ++i) {
        char c = tiles[i];
        // A space still takes a tile, the teal kind, so words stay apart as on the board.
        int kind = c == '_' ? 1 : (c == ' ' ? 2 : 0);
        std::string letter = (c == '$' || c == '_' || c == ' ') ? "" : std::string(1, c);
        // Half a step in from the row's left edge is the first tile's centre: -208 + 16 = -192 at
        // step 32. Tiles shrink by the same ratio, here 0.8, to keep their gaps even.
        Tile(area, {-width / 2 + step / 2 + float(i) * step, 0}, Vec2(36, 52) * (step / 40), letter, kind);
    }
}

// Returns the pages in reading order. The four pages built first are shared between modes; toss-up
// uses none of them. Amounts such as $250 are plain text here and in the vowel picture, so a
// change to the rules needs both edited.
std::vector<PageText> PagesOf(int mode) {
    const PageText spin{"SPIN THE WHEEL",
                        "Tap SPIN and pick a consonant: each one in the puzzle wins the wedge's value. Choose "
                        "before the ring runs out, or the turn is lost.",
                        "wheel"};
    const PageText vowel{"BUY A VOWEL", "A vowel costs $250 and shows every place it sits in the puzzle.", "vowels"};
    const PageText solve{"SOLVE IT",
                         "Tap SOLVE and type the missing letters; tap a square to move to it. Solve quickly: the "
                         "speed bonus drops every second you take.",
                         "PIE$E OF $A_E"};
    const PageText bonus{
        "BONUS ROUND", "R S T L N E are shown. Pick three consonants and a vowel, then solve it for $1,000.", "picks"};
    switch (mode) {
        case 1:
            return {spin,
                    {"QUICK SOLVE",
                     "Spin once, then solve early! Every consonant you type that was still hidden pays $1,000 on "
                     "top.",
                     "Q$I$K W_N"},
                    solve,
                    bonus};
        case 2:
            return {{"TOSS-UP", "Letters appear one at a time. Tap SOLVE as soon as you know the answer.", "T$SS $P"},
                    {"BE QUICK",
                     "The round's prize shrinks as the letters come, and a wrong answer ends the round with nothing.",
                     "F$ST _"},
                    {"THREE ROUNDS", "Up to three puzzles; every solved one adds its prize to your score.", "R$UND 3"}};
        case 3:
            return {{"DAILY PUZZLE", "One main puzzle and one bonus puzzle. Each one you solve scores 1,000.", "D$ILY"},
                    spin,
                    vowel,
                    bonus};
        // Classic, and also any mode number outside 1 to 3.
        default:
            return {spin, vowel, solve, bonus};
    }
}

}  // namespace

// Creates everything under the given parent and returns the popup component that sits on the new
// root object.
RotawordHowToPlayPopUp* BuildHowToPlayPopup(tivra::SceneObject* parent, int mode) {
    Ui root(parent->CreateChild("HowToPlay" + RotawordHowToPlayPopUp::ModeName(mode)));
    root.Rect().Stretch();
    Ui panel = root.Modal("Window");
    panel.Rect().SetSize({480, 700});
    // The modal's panel sits inside a screen object; the popup takes that parent as its canvas,
    // and the panel itself as the part it moves and fades.
    tivra::SceneObject* screen = panel.Object()->Parent();
    auto* popup = root.Object()->AddComponent<RotawordHowToPlayPopUp>();
    popup->_targetGameMode = mode;
    popup->window.canvas = Ref<tivra::SceneObject>(screen);
    popup->window.popupTransform = Ref<tivra::RectTransform>(&panel.Rect());
    popup->window.cg = Ref<tivra::CanvasGroup>(panel.Object()->AddComponent<tivra::CanvasGroup>());
    Ui title = panel.Child("Title");
    title.At({0.5f, 1}, {0, -52}, {300, 50});
    title.Rect().pivot = {0.5f, 0.5f};
    Tivra3PrimeCommon::SettingsTitle(title, "HOW TO PLAY")->style.size = 34;
    auto close = panel.SecondaryButton("Close");
    close->Owner().GetComponent<tivra::RectTransform>()->Place({1, 1}, {-58, -36}, {96, 56}).pivot = {0.5f, 0.5f};
    // The raw popup pointer is usable here because the button lives beneath the object that holds
    // the popup.
    close->onClick.Add(close.Get(), [popup] { popup->Hide(); });
    Ui pages = panel.Child("Pages");
    popup->_pagesParent = Ref<tivra::SceneObject>(pages.Object());
    // The title doubles as the page object's name, so titles should stay distinct within a mode.
    for (const PageText& page : PagesOf(mode)) {
        Ui pageUi = pages.Child(page.title);
        auto* pageView = pageUi.Object()->AddComponent<HowToPlayPage>();
        Ui heading = pageUi.Child("Heading");
        heading.At({0.5f, 1}, {0, -118}, {420, 40});
        heading.Rect().pivot = {0.5f, 0.5f};
        Tivra3PrimeCommon::TextLabel(heading, "Text", page.title, 28, kGold, tivra::TextAlign::Center,
                                     tivra::FontWeight::ExtraBold);
        Ui area = pageUi.Child("Picture");
        // Offsets count from the page's top: the picture spans 160 to 380 and the body text starts
        // at 385, so a taller picture means moving the body too.
        area.At({0.5f, 1}, {0, -270}, kPictureSize);
        area.Rect().pivot = {0.5f, 0.5f};
        area.Box(Look(Color(0, 0, 0, 0.25f), Color(0, 0, 0, 0.35f), 18));
        BuildPicture(area, page.picture);
        Ui body = pageUi.Child("Body");
        body.At({0.5f, 1}, {0, -450}, {420, 130});
        body.Rect().pivot = {0.5f, 0.5f};
        Tivra3PrimeCommon::TextLabel(body, "Text", page.text, 22, Color::White(), tivra::TextAlign::Center,
                                     tivra::FontWeight::SemiBold);
        Ui pips = pageUi.Child("Pips");
        pips.At({0.5f, 0}, {0, 128}, {200, 18});
        pips.Rect().pivot = {0.5f, 0.5f};
        pageView->_progressPipParent = Ref<tivra::SceneObject>(pips.Object());
        // Makes one pip on request under whichever parent it is given. Each pip starts at that
        // parent's centre; this function does no spacing. It captures nothing, so it can outlive
        // this call.
        pageView->makeDot = [](tivra::SceneObject* parentObject) {
            Ui dot(parentObject->CreateChild("Dot"));
            dot.At({0.5f, 0.5f}, {0, 0}, {16, 16});
            dot.Rect().pivot = {0.5f, 0.5f};
            auto image = dot.Add<tivra::Image>();
            image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("disc");
            image->raycastTarget = false;
            return dot.Object();
        };
        pageView->_previousPageButton = pageUi.SecondaryButton("Back");
        pageView->_previousPageButton->Owner()
            .GetComponent<tivra::RectTransform>()
            ->Place({0, 0}, {110, 64}, {170, 64})
            .pivot = {0.5f, 0.5f};
        pageView->_nextPageButton = pageUi.SecondaryButton("Next");
        pageView->_nextPageButton->Owner()
            .GetComponent<tivra::RectTransform>()
            ->Place({1, 0}, {-110, 64}, {170, 64})
            .pivot = {0.5f, 0.5f};
        // Shares the lower right corner with Next: measured from the right edge, PLAY covers 24 to
        // 224 and Next 25 to 195. Both are built on each page, and neither is hidden here.
        pageView->_startGameButton = pageUi.PrimaryButton("PLAY");
        pageView->_startGameButton->Owner()
            .GetComponent<tivra::RectTransform>()
            ->Place({1, 0}, {-124, 64}, {200, 76})
            .pivot = {0.5f, 0.5f};
    }
    return popup;
}

}  // namespace RotawordTivra3Prime::Client
