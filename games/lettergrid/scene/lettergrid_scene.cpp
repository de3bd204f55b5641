/*
 * Builds the game's whole scene in code: sounds, pools, world, backdrop, in-round screen, result,
 * menu, help and settings. BuildLettergridScene creates the managers and the world first, because
 * the window builders take references to them from a shared `Built` record, where each builder
 * also leaves its own window. Small helpers place elements, pictures and texts, and functions such
 * as BuildTile and BuildWordRow are handed over as templates for pieces made during play. At the
 * end the windows are joined through one UI component, so each must exist by then.
 */
#include "games/lettergrid/scene/lettergrid_scene.h"
#include "games/common/world/game_contract.h"

#include <array>

#include "bundles/lettergridtivra3prime_scene.h"
#include "engine/anim/animator.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/modal.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_line.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "framework/pools/prefab.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/scene/card_theme.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/ui/tool_tip.h"
#include "games/lettergrid/ui/decor.h"
#include "games/lettergrid/ui/game.h"
#include "games/lettergrid/ui/menus.h"
#include "games/lettergrid/ui/shape_arrangement.h"
#include "games/lettergrid/ui/ui_root.h"

namespace Tivra3PrimeLexitileJumblex {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeCommon::ArtLibrary;
using Tivra3PrimeCommon::TextLabel;

namespace {

// Used for the pictures and both sound players alike, so that they all read the same bundle.
constexpr const char* kBundle = "lettergridtivra3prime_scene";
// The objects the backdrop's camera draws.
constexpr int kBackdropLayer = 10;
constexpr Color kCream = Color::Hex(0xfff3d6);
constexpr Color kGold = Color::Hex(0xffd35a);
constexpr Color kInk = Color::Hex(0x2a1a0e);
// The licence line of each dictionary; the first needs none.
const char* kDictionaryLegalese[2] = {
    "", "Word list from SCOWL (Spell Checker Oriented Word Lists), size 70, copyright 2000-2011 Kevin Atkinson"};

// Places an element by its centre, `offset` from the anchor point of its parent.
Ui& Centred(Ui& element, Vec2 anchor, Vec2 offset, Vec2 size) {
    // With the pivot in the middle an offset runs to the element's centre: {46, -46} from a top
    // left anchor puts the centre 46 right and 46 down, whatever the size. Upward is positive.
    element.At(anchor, offset, size);
    element.Rect().pivot = {0.5f, 0.5f};
    return element;
}

// A picture that fills its element.
Ref<tivra::Image> Art(Ui& element, std::string_view name) {
    // The image is handed back so that callers can adjust it, chiefly to clear `raycastTarget` on
    // pictures that lie over something meant to take the touch.
    auto image = element.Add<tivra::Image>();
    image->sprite = ArtLibrary::Ui(name);
    return image;
}

// Shared by the heads-up panel, the found words and the result card. BuildLettergridScene repeats
// the top, bottom and border colours for the shared cards, so a change here needs one there.
tivra::BoxLook PanelLook() {
    return {.top = Color::Hex(0x3b2a7a),
            .bottom = Color::Hex(0x22154d),
            .radius = 26,
            .borderWidth = 2,
            .border = Color(1, 1, 1, 0.16f),
            .shadow = true};
}

Ref<tivra::Label> Text(Ui parent, const std::string& name, const std::string& text, float size, Color color,
                       tivra::TextAlign align = tivra::TextAlign::Center,
                       tivra::FontWeight weight = tivra::FontWeight::Bold) {
    return TextLabel(parent, name, text, size, color, align, weight);
}

// A window: a holder that stays on, and the screen beneath it that showing and hiding switch.
template <class W>
W* MakeWindow(Ui parent, const std::string& name, Ui& screen) {
    // `screen` is an output: callers pass in a copy of the column and get back the new child to
    // build on. The component sits on the holder, not on the child, so hiding the screen leaves
    // the object that carries the component active. W must have a `_window` member.
    Ui holder = parent.Child(name);
    W* window = holder.Object()->AddComponent<W>();
    screen = holder.Child(name + "Screen");
    window->_window = Ref(screen.Object());
    return window;
}

// A round icon button, named for inspection.
Ref<tivra::Button> IconButton(Ui parent, const std::string& name, const char* icon, Vec2 anchor, Vec2 offset) {
    Ui b = parent.Child(name);
    Centred(b, anchor, offset, {64, 64});
    b.Box({.top = Color::Hex(0x6b74e8),
           .bottom = Color::Hex(0x3f45b8),
           .radius = 32,
           .lip = 4,
           .lipColor = Color::Hex(0x272a7a),
           .gloss = 0.25f});
    auto button = b.Add<tivra::Button>();
    button->label = name;
    Ui picture = b.Child("Icon");
    Centred(picture, {0.5f, 0.5f}, {0, 2}, {34, 34});
    // The icon lets touches through to the button's own box beneath it.
    Art(picture, icon)->raycastTarget = false;
    return button;
}

// A round button at an end of the word line, a touch wide, on a face of its own colour.
Ref<tivra::Button> LineButton(Ui line, const std::string& name, const char* icon, Vec2 anchor, Vec2 offset, Color top,
                              Color bottom) {
    Ui b = line.Child(name);
    Centred(b, anchor, offset, {56, 56});
    // The lip takes the bottom colour, so a caller needs to name two colours and not three for
    // each button.
    b.Box({.top = top, .bottom = bottom, .radius = 28, .lip = 3, .lipColor = bottom, .gloss = 0.25f});
    auto button = b.Add<tivra::Button>();
    button->label = name;
    Ui picture = b.Child("Icon");
    Centred(picture, {0.5f, 0.5f}, {0, 1}, {28, 28});
    Art(picture, icon)->raycastTarget = false;
    return button;
}

// The template for one board tile, run by the field through `_tileTemplate`. It makes every part a
// tile may need and leaves letter and value blank; the Tile component keeps references to the
// parts, so that they can be filled and switched later without searching the tree by name.
Tile* BuildTile(tivra::SceneObject* parent) {
    Ui root(parent->CreateChild("Tile"));
    Centred(root, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* tile = root.Object()->AddComponent<Tile>();
    Ui face = root.Child("Face");
    Centred(face, {0.5f, 0.5f}, {0, 0}, {94, 94});
    tile->_image = face.Add<tivra::Image>();
    tile->piece = face.Add<tivra::Inspectable>();
    Ui selection = root.Child("Selection");
    Centred(selection, {0.5f, 0.5f}, {0, 0}, {80, 80});
    Art(selection, "tile_selection");
    tile->_selection = Ref(selection.Object());
    Ui used = root.Child("Used");
    Centred(used, {0.5f, 0.5f}, {0, 0}, {94, 94});
    Art(used, "tile_used");
    tile->_used = Ref(used.Object());
    Ui overlay = root.Child("UsedOverlay");
    overlay.Fill();
    tile->_usedOverlay = Ref(overlay.Object());
    tile->_text = Text(root, "Letter", "", 56, kInk, tivra::TextAlign::Center, tivra::FontWeight::Black);
    tile->_text->style.family = "League Spartan";
    tile->_text->style.wrap = false;
    // Stretch takes its insets as left, bottom, right, top. The 4 at the bottom lifts the letter's
    // middle by 2.
    tile->_text->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 4, 0, 0);
    Ui points = root.Child("Points");
    Centred(points, {0.5f, 0.5f}, {36, -36}, {22, 22});
    tile->_points = Text(points, "Value", "", 18, kInk);
    tile->_points->style.wrap = false;
    Ui mark = root.Child("Mark");
    Centred(mark, {0.5f, 0.5f}, {-30, 30}, {42, 42});
    tile->_type = mark.Add<tivra::Image>();
    // The mark has no sprite yet, so it starts switched off. `_type` refers to the image on it.
    mark.Object()->SetActive(false);
    return tile;
}

// The template for a line of the found words, run with the list's content as parent. It sets a
// height and no position: placing the rows is left to the list.
Word* BuildWordRow(tivra::SceneObject* content) {
    Ui row(content->CreateChild("Word"));
    row.Height(40);
    row.Box({.top = Color(1, 1, 1, 0.10f), .bottom = Color(1, 1, 1, 0.05f), .radius = 12});
    auto* word = row.Object()->AddComponent<Word>();
    word->_word = Text(row, "Text", "", 24, kCream, tivra::TextAlign::Left);
    // The word ends 80 from the right edge and the points end 16 from it, so points up to 64 wide
    // stay clear of a long word.
    word->_word->Owner().GetComponent<tivra::RectTransform>()->Stretch(16, 0, 80, 0);
    word->_score = Text(row, "Points", "", 24, kGold, tivra::TextAlign::Right);
    word->_score->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 0, 16, 0);
    return word;
}

// The template for points that fly up from the board. Its text is blank until its user sets it,
// and it is made at the centre of whatever parent it is given.
PopupPoints* BuildPopupPoints(tivra::SceneObject* parent) {
    Ui root(parent->CreateChild("Points"));
    Centred(root, {0.5f, 0.5f}, {0, 0}, {160, 70});
    auto* popup = root.Object()->AddComponent<PopupPoints>();
    popup->_label = Tivra3PrimeCommon::BigNumber(root, "Text", "", 52, Color::Hex(0xfff27a), Color::Hex(0xffa020),
                                                 tivra::TextAlign::Center);
    return popup;
}

// Makes a score plate for the total, the rounds and the help page's example. Both looks are stored
// on the component, so that marking a plate as selected means swapping the look of `_background`.
// Here it starts unselected, with dots in place of a number.
Score* BuildScore(Ui parent, const std::string& name, float size) {
    Ui holder = parent.Child(name);
    // The width goes on the holder, which is what a row lays out; the plate inside simply fills
    // it.
    holder.Width(size);
    Ui rect = holder.Child("Plate");
    rect.Fill();
    auto* score = holder.Object()->AddComponent<Score>();
    score->selected = {.top = Color::Hex(0xffe27a),
                       .bottom = Color::Hex(0xffb21f),
                       .radius = 14,
                       .lip = 3,
                       .lipColor = Color::Hex(0xb8740e)};
    score->unSelected = {.top = Color::Hex(0x5a4c9a),
                         .bottom = Color::Hex(0x3e3378),
                         .radius = 14,
                         .lip = 3,
                         .lipColor = Color::Hex(0x241c4e)};
    score->_background = rect.Box(score->unSelected);
    score->_rect = Ref(rect.Object());
    score->_text = Text(rect, "Value", "...", 26, kInk, tivra::TextAlign::Center, tivra::FontWeight::ExtraBold);
    score->_text->style.wrap = false;
    // With wrapping off and automatic size on, a long number shrinks to the plate's width and
    // stays on one line.
    score->_text->style.autoSize = true;
    return score;
}

// Carries what has been built so far from one builder to the next. The pointers own nothing and
// are null until their step has run, and the record itself lives on BuildLettergridScene's stack:
// callbacks must capture the objects or a Ref to them, not this record.
struct Built {
    LexitileProtoWorld* world = nullptr;
    Game* game = nullptr;
    GameWindow* gameWindow = nullptr;
    ResultWindow* result = nullptr;
    MenuWindow* menu = nullptr;
    HelpWindow* help = nullptr;
    OptionsWindow* options = nullptr;
    TouchInput* touch = nullptr;
    TivProto::PoolsManager* pools = nullptr;
};

// The heads-up panel and the score plate under it; hands back both, which the layout moves.
std::pair<Ui, Ui> BuildGameHud(Ui area, GameWindow* w, Built& b) {
    // The heads-up panel: settings, the round, the clock and the total; a score plate a round below.
    Ui hud = area.Child("Hud");
    // Anchored to both top corners, so the panel follows the area's width: a size of -20 means 20
    // narrower than the area, which gives 540 in an area 560 wide. The pivot at the top makes -10
    // the gap above the panel.
    hud.Rect().anchorMin = {0, 1};
    hud.Rect().anchorMax = {1, 1};
    hud.Rect().pivot = {0.5f, 1};
    hud.Rect().sizeDelta = {-20, 176};
    hud.Rect().anchoredPosition = {0, -10};
    hud.Box(PanelLook());
    w->_optionsBtn = IconButton(hud, "Menu", "icon_pause", {0, 1}, {46, -46});
    Ui header = hud.Child("Round");
    Centred(header, {0.5f, 1}, {0, -22}, {200, 30});
    auto* round = header.Object()->AddComponent<Round>();
    // Tells this label apart from the Round components in the result rows, which leave the flag as
    // it is.
    round->_isHeader = true;
    round->_text =
        Text(header, "Text", "", 22, Color::Hex(0xc9bdf5), tivra::TextAlign::Center, tivra::FontWeight::SemiBold);
    w->_roundLabel = Ref(round);
    Ui clock = hud.Child("Clock");
    Centred(clock, {0.5f, 1}, {0, -62}, {150, 48});
    auto* timer = clock.Object()->AddComponent<Timer>();
    timer->_world = Ref(b.world);
    timer->_text = Tivra3PrimeCommon::BigNumber(clock, "Time", "1:00", 44, Color::White(), Color::Hex(0xd8d0ff),
                                                tivra::TextAlign::Center);
    Ui bar = hud.Child("TimeBar");
    Centred(bar, {0.5f, 1}, {0, -96}, {220, 10});
    bar.Box({.top = Color::Hex(0x140c30), .bottom = Color::Hex(0x140c30), .radius = 5});
    Ui barFill = bar.Child("Fill");
    // Inset by 1 on each side, so that the dark track shows as a thin edge around the gold.
    barFill.Rect().Stretch(1, 1, 1, 1);
    timer->_fill = barFill.Add<tivra::Image>();
    timer->_fill->color = kGold;
    timer->_fill->fill = tivra::FillMethod::Horizontal;
    // The bar starts empty, although the clock's text already reads 1:00 as a placeholder.
    timer->_fill->fillAmount = 0;
    timer->_fill->raycastTarget = false;
    w->_timer = Ref(timer);
    Ui totalBox = hud.Child("Total");
    Centred(totalBox, {1, 1}, {-74, -48}, {130, 70});
    Text(totalBox, "Caption", "TOTAL", 16, Color::Hex(0xc9bdf5))
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Place({0.5f, 1}, {0, -2}, {130, 20});
    Ui totalValue = totalBox.Child("Value");
    Centred(totalValue, {0.5f, 0}, {0, 22}, {120, 40});
    Score* total = BuildScore(totalValue, "Score", 120);
    // The plate was built 120 wide for a row, but here it has no row around it and must be
    // stretched over its box.
    total->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    w->_totalScoreLabel = Ref(total);
    Ui rounds = hud.Child("Rounds");
    Centred(rounds, {0.5f, 0}, {0, 34}, {470, 48});
    rounds.Row({.gap = 10, .stretch = true, .fit = false});
    // Plates are made for the largest number of rounds the screen can show, since the real number
    // comes with the start record, after the scene is built. Index 0 belongs to round 1.
    for (int i = 0; i < DataLockerConfig::kScoreLabels; ++i) {
        w->_scoreLabels.push_back(Ref(BuildScore(rounds, "Round" + std::to_string(i + 1), 84)));
    }
    Ui meter = area.Child("PrizeMeter");
    meter.Rect().anchorMin = {0, 1};
    meter.Rect().anchorMax = {1, 1};
    meter.Rect().sizeDelta = {-60, 34};
    meter.Rect().anchoredPosition = {0, -206};
    Ui track = meter.Child("Track");
    // The 130 kept free on the right is for the prize amount, which is aligned to that edge.
    track.Rect().Stretch(0, 6, 130, 6);
    track.Box({.top = Color::Hex(0x140c30), .bottom = Color::Hex(0x1e1446), .radius = 11});
    Ui fillArea = track.Child("Fill");
    fillArea.Rect().Stretch(2, 2, 2, 2);
    auto fill = fillArea.Add<tivra::Image>();
    fill->color = kGold;
    fill->fill = tivra::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    auto amount =
        Text(meter, "Prize", "$0.00", 26, Color::Hex(0x5ee08a), tivra::TextAlign::Right, tivra::FontWeight::ExtraBold);
    auto* prize = meter.Object()->AddComponent<Tivra3PrimeCommon::PrizeMeter>();
    prize->options.placeSteps = true;
    prize->fill = fill;
    prize->amount = amount;
    // The shared meter names its sounds "SoundPayoutUp", "SoundPayoutDown" and "SoundPayoutMax"; this game's keys
    // are the same without the prefix.
    prize->playSound = [sound = Ref(b.world->_soundManager)](const char* key) {
        std::string_view k(key);
        if (k.substr(0, 5) == "Sound") {
            k.remove_prefix(5);
        }
        if (sound) {
            sound->PlaySound(k);
        }
    };
    auto* display = meter.Object()->AddComponent<Tivra3PrimeCommon::PayoutDisplay>();
    display->meter = Ref(prize);
    // The bar and the place follow a total shown at once; a change while the meter is hidden is shown at once.
    display->options.immediate = Tivra3PrimeCommon::PayoutDisplayOptions::Immediate::Follow;
    display->options.delay = Tivra3PrimeCommon::PayoutDisplayOptions::Delay::Call;
    display->options.ignoreWhileHidden = true;
    display->options.immediateWhileHidden = true;
    // Hidden to begin with, the state for which the two options about a hidden meter above are
    // set.
    meter.Object()->SetActive(false);
    w->payoutDisplay = Ref(display);
    return {hud, meter};
}

Ui BuildWordLine(Ui area, GameWindow* w) {
    // The word being traced.
    Ui line = area.Child("WordLine");
    // Stretched across the top like the panel above it, but placed by its middle: with a height of
    // 62, the line runs from 231 to 293 below the area's top.
    line.Rect().anchorMin = {0, 1};
    line.Rect().anchorMax = {1, 1};
    line.Rect().sizeDelta = {-40, 62};
    line.Rect().anchoredPosition = {0, -262};
    line.Box({.top = Color::Hex(0xfff6e0),
              .bottom = Color::Hex(0xf0dcb0),
              .radius = 31,
              .lip = 4,
              .lipColor = Color::Hex(0xb88a4a)});
    // Either end of the line holds a button for the word being traced: drop it, or submit it as it stands.
    w->_abortBtn =
        LineButton(line, "Clear Word", "icon_close", {0, 0.5f}, {31, 0}, Color::Hex(0xd9534f), Color::Hex(0xa8322e));
    w->_completeBtn =
        LineButton(line, "Enter Word", "icon_check", {1, 0.5f}, {-31, 0}, Color::Hex(0x3fb45a), Color::Hex(0x23803a));
    Ui wordText = line.Child("Word");
    // Each button's centre is 31 from its end and its radius is 28, so it reaches 59 inward. An
    // inset of 64 leaves 5 between button and word.
    wordText.Rect().Stretch(64, 0, 64, 0);
    auto* panel = wordText.Object()->AddComponent<WordPanel>();
    panel->_text = Text(wordText, "Text", "", 34, kInk, tivra::TextAlign::Center, tivra::FontWeight::Black);
    panel->_text->style.family = "League Spartan";
    panel->_text->style.wrap = false;
    panel->_text->style.autoSize = true;
    w->_wordPanel = Ref(panel);
    // Both handlers keep a bare pointer to the panel. Panel and buttons are parts of the same word
    // line, so they should be created and removed together.
    w->_abortBtn->onClick.Add(panel, [panel] { panel->Abort(); });
    w->_completeBtn->onClick.Add(panel, [panel] { panel->Complete(); });
    w->_hintWordRoot = Ref(line.Object());
    return line;
}

Ui BuildBoard(Ui area, GameWindow* w, Built& b) {
    // The board, between the word line and the found words; the field takes touches a little beyond the tiles.
    Ui board = area.Child("Board");
    // The insets are measured against the neighbours. Below, the found words reach 12 + 206 = 218,
    // and 226 leaves a gap of 8. Above, the word line ends at 293, and 304 leaves 11. Changing the
    // height of either means changing these numbers too.
    board.Rect().Stretch(14, 226, 14, 304);
    auto* field = board.Object()->AddComponent<Field>();
    // Nothing is drawn, but the box gives the field a surface that can receive touches over its
    // whole area, between the tiles as well as on them.
    board.Add<tivra::RoundedBox>()->look = {.top = Color::Clear(), .bottom = Color::Clear()};
    field->_world = Ref(b.world);
    Ui back = board.Child("Background");
    Centred(back, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto backImage = Art(back, "board_back");
    backImage->type = tivra::SpriteDrawMode::Sliced;
    // The frame lies over the field's box and would otherwise take the touches meant for it.
    backImage->raycastTarget = false;
    field->_background = Ref(back.Object());
    Ui content = board.Child("Tiles");
    Centred(content, {0.5f, 0.5f}, {0, 0}, {400, 400});
    field->_tileContent = Ref(content.Object());
    // The function itself is handed over, not a finished tile, so the field can make as many as
    // the round's grid needs.
    field->_tileTemplate = BuildTile;
    // Created while the content is still empty, so the line is the first child and the tiles made
    // later follow it.
    Ui pathLine = content.Child("Path");
    pathLine.Fill();
    auto lineGraphic = pathLine.Add<tivra::UiLine>();
    lineGraphic->color = Color(1, 0.62f, 0.18f, 0.75f);
    lineGraphic->width = 16;
    field->_lineRenderer = lineGraphic;
    field->radiusTouchMultiply = 0.9f;
    // A reference, so that the assignments below fill the world's own sprite table and not a copy.
    // Plain tiles have two faces to vary between; each bonus type has one face and one mark, and
    // the two must stay paired by type.
    SpriteData& sprites = b.world->_spriteData;
    sprites._defaultTiles = {ArtLibrary::Ui("tile_plain_a"), ArtLibrary::Ui("tile_plain_b")};
    sprites._dlTiles = {ArtLibrary::Ui("tile_double_letter")};
    sprites._tlTiles = {ArtLibrary::Ui("tile_triple_letter")};
    sprites._dwTiles = {ArtLibrary::Ui("tile_double_word")};
    sprites._twTiles = {ArtLibrary::Ui("tile_triple_word")};
    sprites._dlMark = ArtLibrary::Ui("mark_double_letter");
    sprites._tlMark = ArtLibrary::Ui("mark_triple_letter");
    sprites._dwMark = ArtLibrary::Ui("mark_double_word");
    sprites._twMark = ArtLibrary::Ui("mark_triple_word");
    w->_field = Ref(field);
    return board;
}

Ui BuildFoundWords(Ui area, GameWindow* w) {
    // The found words.
    Ui words = area.Child("Words");
    // Fixed to the bottom edge with its pivot there, so the panel stands 12 above the foot of the
    // area however tall that is.
    words.Rect().anchorMin = {0, 0};
    words.Rect().anchorMax = {1, 0};
    words.Rect().pivot = {0.5f, 0};
    words.Rect().sizeDelta = {-20, 206};
    words.Rect().anchoredPosition = {0, 12};
    words.Box(PanelLook());
    auto* list = words.Object()->AddComponent<WordsList>();
    Ui count = words.Child("Count");
    Centred(count, {0, 1}, {130, -24}, {240, 32});
    auto* countLabel = count.Object()->AddComponent<CountLabel>();
    countLabel->_text = Text(count, "Text", "WORDS FOUND: 0", 20, kCream, tivra::TextAlign::Left);
    countLabel->Set(0);
    list->_countLabel = Ref(countLabel);
    Ui all = words.Child("AllLetters");
    Centred(all, {1, 1}, {-120, -24}, {220, 32});
    auto* allLetters = all.Object()->AddComponent<AllLetterDisplay>();
    allLetters->_text = Text(all, "Text", "ALL LETTERS", 20, kGold, tivra::TextAlign::Right);
    allLetters->_text->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 0, 38, 0);
    Ui tick = all.Child("Tick");
    Centred(tick, {1, 0.5f}, {-16, 0}, {30, 30});
    Art(tick, "tick");
    allLetters->_tick = Ref(tick.Object());
    // Called after the text and the tick have been assigned, so that Set finds the parts it works
    // on. The count label above is handled in the same order.
    allLetters->Set(false);
    list->_allLetterDisplay = Ref(allLetters);
    Ui scroll = words.Child("List");
    // The 48 at the top keeps the list under the two captions, whose boxes end 40 below the
    // panel's edge.
    scroll.Rect().Stretch(12, 12, 12, 48);
    // The call returns the element that holds the rows, not the scrolling frame, and that is the
    // one the list must add rows to.
    Ui listContent = scroll.ScrollView("Scroll", {.gap = 6, .padding = 4});
    list->scrollContent = Ref(listContent.Object());
    list->_wordTemplate = BuildWordRow;
    w->_wordsList = Ref(list);
    return words;
}

// The parent of each piece matters. The skip button belongs to the play area and follows its
// insets; message, time warning and flying points belong to the screen and are hidden with it; the
// tips hang on the canvas, so hiding the screen does not reach them.
void BuildOverBoard(Ui screen, Ui area, Ui canvas, GameWindow* w, Built& b) {
    // Over the board: the countdown's skip, the centre message, the time warnings, the flying points, the tips.
    Ui skip = area.Child("SkipHolder");
    Centred(skip, {0.5f, 0}, {0, 110}, {220, 64});
    auto skipButton = skip.SecondaryButton("Skip");
    skipButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    // The window is the button's listener and is captured as a bare pointer, so it must exist for
    // as long as the button can be pressed.
    skipButton->onClick.Add(w, [w] { w->Skip(); });
    // The button starts hidden, while its holder stays active to keep its place.
    skipButton->Owner().SetActive(false);
    w->_skipper = skipButton;
    Ui popupRoot = screen.Child("Message");
    // Narrower than the board, so that a long message shrinks to stand inside its frame.
    Centred(popupRoot, {0.5f, 0.5f}, {0, -30}, {440, 220});
    auto* popup = popupRoot.Object()->AddComponent<PopUp>();
    Ui dim = popupRoot.Child("Back");
    // At 1400 wide the band runs far past the message's 440 and the column's 560, so it reads as a
    // stripe across the screen and not as a box.
    Centred(dim, {0.5f, 0.5f}, {0, 0}, {1400, 190});
    dim.Box({.top = Color(0.05f, 0.02f, 0.15f, 0.65f), .bottom = Color(0.05f, 0.02f, 0.15f, 0.65f), .radius = 0});
    // The band covers part of the board, so it must let touches through.
    dim.Object()->GetComponent<tivra::RoundedBox>()->raycastTarget = false;
    popup->_background = Ref(dim.Object());
    Ui message = popupRoot.Child("Label");
    message.Fill();
    popup->_text = Tivra3PrimeCommon::BigNumber(message, "Text", "", 96, Color::Hex(0xfff27a), Color::Hex(0xff9f1a),
                                                tivra::TextAlign::Center);
    // A long word of praise shrinks to stand on one line rather than break.
    popup->_text->style.autoSize = true;
    popup->_text->style.wrap = false;
    popup->_label = Ref(message.Object());
    w->_popUp = Ref(popup);
    Ui timeRoot = screen.Child("TimeWarning");
    Centred(timeRoot, {0.5f, 0.5f}, {0, 120}, {440, 90});
    auto* timeWarning = timeRoot.Object()->AddComponent<PopupTime>();
    Ui timeLabel = timeRoot.Child("Label");
    timeLabel.Fill();
    timeWarning->_label = Ref(timeLabel.Object());
    timeWarning->_text = Tivra3PrimeCommon::BigNumber(timeLabel, "Text", "", 54, Color::White(), Color::White(),
                                                      tivra::TextAlign::Center);
    // Both colours of the number are white, so the gradient is turned off and a single colour is
    // enough to tint the text.
    timeWarning->_text->effects.gradient = false;
    w->_popupTime = Ref(timeWarning);
    Ui layer = screen.Child("FlyingPoints");
    layer.Fill();
    w->_popupScoreLayer = Ref(layer.Object());
    w->_popupPointsTemplate = BuildPopupPoints;
    Ui tips = canvas.Child("Tooltips");
    auto* hints = tips.Object()->AddComponent<Tivra3PrimeCommon::HintFXManager>();
    // The hints draw their tips from the scene's pools, which must therefore exist before this
    // window is built.
    hints->pools = Ref(b.pools);
    // The function is run whenever a new tip has to be made. It captures nothing and uses
    // constants alone, so it stays valid after this builder has returned.
    hints->template_ToolTip = TivProto::MakePrefab("ToolTip", [](tivra::SceneObject* parent) {
        // A word of praise on a cream slip, with no close button: it goes by itself.
        return Tivra3PrimeCommon::BuildToolTip(parent, {.frameSize = {280, 64},
                                                        .frameTop = Color::Hex(0xfff7e0),
                                                        .frameBottom = Color::Hex(0xfff0c8),
                                                        .frameBorder = Color::Hex(0xb8862e),
                                                        .arrowSize = 22,
                                                        .arrow = Color::Hex(0xfff0c8),
                                                        .textSize = 24,
                                                        .text = kInk,
                                                        .textWeight = tivra::FontWeight::Bold,
                                                        .textInset = {12, 6},
                                                        .closeButton = false});
    });
    w->HintFXManager = Ref(hints);
}

// Assembles the in-round screen from its parts. The window component must come first, since each
// part stores its own references in it, and the layout comes last, since it needs all five blocks.
void BuildGameWindow(Ui column, Ui canvas, Built& b) {
    Ui screen = column;
    GameWindow* w = MakeWindow<GameWindow>(column, "Game", screen);
    b.gameWindow = w;
    w->_world = Ref(b.world);
    Ui area = screen.Child("PlayArea");
    w->_safeAreaGO = Ref(area.Object());
    // The insets are applied to the play area alone. Message, warnings and flying points hang on
    // the screen, outside it, and keep the screen's full size.
    area.Add<ClearOfInsets>();
    const auto [hud, meter] = BuildGameHud(area, w, b);
    Ui line = BuildWordLine(area, w);
    Ui board = BuildBoard(area, w, b);
    Ui words = BuildFoundWords(area, w);
    BuildOverBoard(screen, area, canvas, w, b);
    auto* layout = area.Object()->AddComponent<GameLayout>();
    layout->hud = Ref(hud.Object());
    layout->meter = Ref(meter.Object());
    layout->wordLine = Ref(line.Object());
    layout->board = Ref(board.Object());
    layout->words = Ref(words.Object());
    // Looks the component up on the column, so BuildLettergridScene must have added ColumnWidth
    // before any window is made.
    layout->column = Ref(column.Object()->GetComponent<ColumnWidth>());
}

// The card's sliding blocks: the total as it counts, then a row a round with its words, score and bonus.
void BuildRoundRows(Ui center, ResultWindow* w, Built& b) {
    Ui slider = center.Child("Blocks");
    // The 170 at the bottom clears the total row, which is centred 140 above the card's foot and
    // 56 high, and so reaches up to 168.
    slider.Rect().Stretch(0, 170, 0, 0);
    // Intro and records fill the same space and slide in and out of it, and the mask cuts off
    // whatever lies outside. The cast below only keeps the unused variable from raising a warning.
    auto* mask = slider.Object()->AddComponent<tivra::Mask>();
    (void)mask;
    Ui intro = slider.Child("Intro");
    intro.Rect().Stretch();
    Text(intro, "Caption", "TOTAL SCORE", 24, Color::Hex(0xc9bdf5))
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Place({0.5f, 0.5f}, {0, 60}, {400, 30});
    Ui introValue = intro.Child("Total");
    Centred(introValue, {0.5f, 0.5f}, {0, 0}, {400, 90});
    w->_introTotal = Tivra3PrimeCommon::BigNumber(introValue, "Value", "0", 86, Color::Hex(0xffe27a),
                                                  Color::Hex(0xffa51f), tivra::TextAlign::Center);
    w->_introTotalBlock = Ref(intro.Object());
    Ui records = slider.Child("Records");
    records.Rect().Stretch();
    Ui rows = records.Child("Rows");
    rows.Rect().Stretch(18, 0, 18, 20);
    rows.Column({.gap = 8, .align = tivra::LayoutAlign::Center, .stretch = true, .fit = false});
    // Titles and rows are packed from the top, so that any spare room gathers at the bottom of the
    // card.
    rows.Object()->GetComponent<tivra::LayoutGroup>()->mainAlign = tivra::LayoutAlign::Start;
    Ui titles = rows.Child("Titles");
    // The titles' positions of 0.55, 0.75 and 0.92 of the width are repeated by the cells of every
    // row below. Move a column in both places, or its heading no longer stands over its numbers.
    titles.Height(30);
    Text(titles, "Round", "ROUND", 17, Color::Hex(0xc9bdf5), tivra::TextAlign::Left)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(14, 0, 260, 0);
    Text(titles, "Words", "WORDS", 17, Color::Hex(0xc9bdf5))
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Place({0.55f, 0.5f}, {0, 0}, {90, 30});
    Text(titles, "Score", "SCORE", 17, Color::Hex(0xc9bdf5))
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Place({0.75f, 0.5f}, {0, 0}, {90, 30});
    Text(titles, "All", "ALL", 17, Color::Hex(0xc9bdf5))
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Place({0.92f, 0.5f}, {0, 0}, {70, 30});
    // One row for each round the game can show, in round order, as with the plates of the heads-up
    // panel: index 0 of `_roundResults` is round 1. How many rounds are really played is not known
    // here.
    for (int i = 0; i < DataLockerConfig::kScoreLabels; ++i) {
        Ui row = rows.Child("Row" + std::to_string(i + 1));
        row.Height(52);
        row.Box({.top = Color(1, 1, 1, 0.12f), .bottom = Color(1, 1, 1, 0.06f), .radius = 14});
        auto* result = row.Object()->AddComponent<RoundResult>();
        result->_world = Ref(b.world);
        // One group over the whole row lets its box and all its texts fade together.
        result->_group = row.Add<tivra::CanvasGroup>();
        Ui name = row.Child("Name");
        name.Rect().Stretch(14, 0, 250, 0);
        auto* roundName = name.Object()->AddComponent<Round>();
        roundName->_text = Text(name, "Text", "", 22, kCream, tivra::TextAlign::Left);
        result->_round = Ref(roundName);
        // Makes a cell centred at a fraction of the row's width. It refers to this iteration's
        // `row` and must not be kept beyond it.
        auto cell = [&row](const char* n, float x, float width) {
            Ui c = row.Child(n);
            Centred(c, {x, 0.5f}, {0, 0}, {width, 44});
            return c;
        };
        result->_words = Text(cell("Words", 0.55f, 90), "Value", "0", 26, kCream);
        result->_score = Text(cell("Score", 0.75f, 110), "Value", "0", 26, kGold, tivra::TextAlign::Center,
                              tivra::FontWeight::ExtraBold);
        // The bonus column reads on a cream pill: a dash in brown until the round's count shows it.
        Ui allCell = cell("All", 0.92f, 72);
        allCell.Box({.top = Color::Hex(0xfff3d6), .bottom = Color::Hex(0xf0dcb0), .radius = 14});
        allCell.Object()->GetComponent<tivra::RoundedBox>()->raycastTarget = false;
        result->_allLetter = Text(allCell, "Value", "-", 22, kCream);
        w->_roundResults.push_back(Ref(result));
    }
    w->_recordsBlock = Ref(records.Object());
}

// The total under the rounds, and the plates of today's and the all-time best.
void BuildBestPlates(Ui center, ResultWindow* w, Built& b) {
    Ui totalRow = center.Child("TotalRow");
    Centred(totalRow, {0.5f, 0}, {0, 140}, {440, 56});
    Text(totalRow, "Caption", "TOTAL", 24, Color::Hex(0xc9bdf5), tivra::TextAlign::Left)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(10, 0, 200, 0);
    Ui totalValue = totalRow.Child("Value");
    totalValue.Rect().Stretch(200, 0, 10, 0);
    w->_totalScore = Tivra3PrimeCommon::BigNumber(totalValue, "Value", "0", 50, Color::Hex(0xffe27a),
                                                  Color::Hex(0xffa51f), tivra::TextAlign::Right);
    // Makes one plate; the caption and the horizontal place are what differ. At 0.27 and 0.73 of a
    // card 490 wide the centres are about 225 apart, so two plates 200 wide leave some 25 between
    // them.
    auto plate = [&](const char* name, const char* caption, float x) {
        Ui p = center.Child(name);
        Centred(p, {x, 0}, {0, 62}, {200, 76});
        p.Box({.top = Color(0, 0, 0, 0.25f), .bottom = Color(0, 0, 0, 0.3f), .radius = 16});
        auto* h = p.Object()->AddComponent<Highscore>();
        h->_world = Ref(b.world);
        Ui contour = p.Child("Contour");
        // A negative inset makes the glow stand out by 3 on every side of the plate.
        contour.Fill(-3);
        auto c = Art(contour, "plate_glow");
        c->type = tivra::SpriteDrawMode::Sliced;
        // Fully transparent at first. The plate keeps `_contour`, so the glow can be shown by
        // raising its alpha.
        c->color = Color(1, 1, 1, 0);
        c->raycastTarget = false;
        h->_contour = c;
        Text(p, "Caption", caption, 16, Color::Hex(0xc9bdf5))
            ->Owner()
            .GetComponent<tivra::RectTransform>()
            ->Place({0.5f, 1}, {0, -16}, {190, 22});
        Ui value = p.Child("Value");
        Centred(value, {0.5f, 0}, {0, 26}, {190, 40});
        h->_score =
            Text(value, "Text", "0", 30, Color::White(), tivra::TextAlign::Center, tivra::FontWeight::ExtraBold);
        Ui badge = p.Child("Badge");
        Centred(badge, {0, 0.5f}, {18, 0}, {34, 34});
        Art(badge, "badge_star");
        h->_s = Ref(badge.Object());
        return h;
    };
    w->_dailyHighScore = Ref(plate("Daily", "TODAY'S BEST", 0.27f));
    w->_lifetimeHighScore = Ref(plate("Lifetime", "ALL-TIME BEST", 0.73f));
}

// The new best's line, the continue and skip buttons, and play again with its price, placed from the screen's middle
// as the card is, so that they stand under its foot on any height; hands back the three, which the wide arrangement
// moves.
std::array<Ui, 3> BuildResultButtons(Ui screen, ResultWindow* w) {
    // Works out where the card ends: it is centred at -10 and 580 high, so its foot is at -300.
    // The line of the new best runs from -322 to -368 and the buttons from -378 to -462.
    Ui best = screen.Child("NewBest");
    Centred(best, {0.5f, 0.5f}, {0, -345}, {360, 46});
    w->_newHighScoreLabel = Text(best, "Text", "NEW BEST SCORE!", 30, Color::Hex(0x5ee08a), tivra::TextAlign::Center,
                                 tivra::FontWeight::Black);
    Ui buttons = screen.Child("Buttons");
    Centred(buttons, {0.5f, 0.5f}, {0, -420}, {320, 84});
    auto go = buttons.PrimaryButton("CONTINUE");
    go->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    w->_continue = go;
    // A separate group on the button allows it to be faded without touching the skip button in the
    // same holder.
    w->_continueCanvas = Ref(go->Owner().AddComponent<tivra::CanvasGroup>());
    auto skip = buttons.SecondaryButton("Skip");
    // Skip shares the holder with CONTINUE. The insets reduce it from 320 by 84 to 240 by 64, so
    // it looks like the lesser choice.
    skip->Owner().GetComponent<tivra::RectTransform>()->Stretch(40, 10, 40, 10);
    w->_skip = skip;
    Ui again = screen.Child("PlayAgain");
    Centred(again, {0.5f, 0.5f}, {0, -324}, {320, 70});
    auto playAgain = again.SecondaryButton("PLAY AGAIN");
    playAgain->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    w->_playAgainButton = playAgain;
    w->_playAgainCanvas = Ref(playAgain->Owner().AddComponent<tivra::CanvasGroup>());
    Ui price = again.Child("Price");
    Centred(price, {0.5f, 1}, {0, 18}, {200, 28});
    w->_playAgainMessage = Text(price, "Text", "", 20, kCream);
    // The button alone is switched off. Its holder stays on, and the price above it shows nothing
    // because its text is still blank.
    playAgain->Owner().SetActive(false);
    // The caller unpacks the three by position, so the order here has to match the names there.
    return {best, buttons, again};
}

void BuildResultWindow(Ui column, Ui canvas, Built& b) {
    Ui screen = column;
    ResultWindow* w = MakeWindow<ResultWindow>(column, "Result", screen);
    // `screen` is by now the child made by MakeWindow, not the column. Result and menu are blocks
    // of fixed size in the middle, unlike the in-round screen, and FitHeight is given the range of
    // heights they are meant for.
    Centred(screen, {0.5f, 0.5f}, {0, 0}, {560, 1000});
    auto fit = screen.Add<Tivra3PrimeCommon::FitHeight>();
    fit->shortest = 900;
    fit->tallest = 1400;
    b.result = w;
    w->_world = Ref(b.world);
    Ui header = screen.Child("Header");
    // Upright the title stands just over the card's top, which stays where it is however many rounds the card holds.
    Centred(header, {0.5f, 0.5f}, {0, 371}, {480, 110});
    // Title and card have a group each, so that they can appear at different moments.
    w->headerCanvasGroup = header.Add<tivra::CanvasGroup>();
    Tivra3PrimeCommon::BigNumber(header, "Title", "GAME OVER", 76, Color::Hex(0xffe27a), Color::Hex(0xffa51f),
                                 tivra::TextAlign::Center);
    w->_gameOverHeader = Ref(header.Object());
    Ui center = screen.Child("Body");
    Centred(center, {0.5f, 0.5f}, {0, -10}, {490, 580});
    center.Box(PanelLook());
    w->_center = center.Add<tivra::CanvasGroup>();
    BuildRoundRows(center, w, b);
    BuildBestPlates(center, w, b);
    const auto [best, buttons, again] = BuildResultButtons(screen, w);
    // On a window wider than tall the title and the buttons stand on the left, the card of rounds on the right.
    auto shape = screen.Add<ShapeArrangement>();
    shape->column = Ref(column.Object()->GetComponent<ColumnWidth>());
    shape->wideSize = {1060, 620};
    // Each entry holds an element, its upright place and its wide place, every place being anchor,
    // offset and size. The upright numbers repeat those used when the element was made, so change
    // both. In the wide form the title ends at about 516 of 1060 and the card begins at about 518,
    // which leaves hardly any room to widen either.
    shape->parts = {
        {Ref(header.Object()), {{0.5f, 0.5f}, {0, 371}, {480, 110}}, {{0.26f, 0.5f}, {0, 170}, {480, 110}}},
        {Ref(center.Object()), {{0.5f, 0.5f}, {0, -10}, {490, 580}}, {{0.72f, 0.5f}, {0, 0}, {490, 580}}},
        {Ref(best.Object()), {{0.5f, 0.5f}, {0, -345}, {360, 46}}, {{0.26f, 0.5f}, {0, 80}, {360, 46}}},
        {Ref(again.Object()), {{0.5f, 0.5f}, {0, -324}, {320, 70}}, {{0.26f, 0.5f}, {0, -50}, {320, 70}}},
        {Ref(buttons.Object()), {{0.5f, 0.5f}, {0, -420}, {320, 84}}, {{0.26f, 0.5f}, {0, -150}, {320, 84}}},
    };
    w->shape = shape;
    // The places above carry the card's full height of 580, so after every arrangement the window
    // has to fit the card to its rounds again. The Ref is tested first, because the window may
    // already be gone when the callback runs.
    shape->onArranged = [w = Ref(w)] {
        if (ResultWindow* window = w.TryGet()) {
            window->FitCardToRounds();
        }
    };
    // A child of the canvas and not of the column, so that the fireworks can use the full width of
    // a wide screen.
    Ui party = canvas.Child("Fireworks");
    party.Fill();
    auto* fireworks = party.Object()->AddComponent<Tivra3PrimeCommon::Fireworks>();
    // The name of the requested sound is ignored: whatever the fireworks ask for is played as
    // "ScoreDing".
    fireworks->playSound = [sound = Ref(b.world->_soundManager)](const char*) {
        if (sound) {
            sound->PlayWithOverlay("ScoreDing");
        }
    };
    // The window knows the fireworks only through this callback, and a call after they are gone
    // does nothing.
    w->celebrate = [f = Ref(fireworks)] {
        if (f) {
            f->Launch(6);
        }
    };
}

// Has no screen of its own as the windows from MakeWindow do. The shared settings screen is built
// directly on the canvas, and the OptionsWindow on the holder takes charge of it through Use. The
// null sounds keep the shared screen from adding its own to the game's click.
void BuildOptionsWindow(Ui canvas, Built& b) {
    Ui holder = canvas.Child("Options");
    holder.Fill();
    auto* w = holder.Object()->AddComponent<OptionsWindow>();
    b.options = w;
    w->_world = Ref(b.world);
    // The family's settings screen, in this game's words; every button click sounds through the game's own click.
    auto* screen = Tivra3PrimeCommon::SettingsScreen::Build(
        canvas, {.title = "Settings",
                 .effectsSwitch = false,
                 .pauses = false,
                 .runningBody = OptionsWindow::kAbortMessage,
                 .runningTitle = "End Early?",
                 .hapticsVibration = Tivra3PrimeAPI::Tivra3VibrationType::Rigid,
                 .resume = "Keep Playing",
                 .resumeInMenu = "Close",
                 .openSound = nullptr,
                 .closeSound = nullptr,
                 .endGameSound = nullptr,
                 .sliderSound = nullptr,
                 .toggleOnSound = nullptr,
                 .toggleOffSound = nullptr,
                 .choiceSound = nullptr});
    w->Use(*screen);
    // Over the whole screen while the dialog grows in or goes.
    Ui block(&screen->Owner());
    Ui blocker = block.Child("Block");
    blocker.Fill();
    // An image that cannot be seen still catches touches, which is how this one keeps them from
    // whatever lies beneath.
    blocker.Add<tivra::Image>()->color = Color::Clear();
    w->_block = Ref(blocker.Object());
    // The dialog opens with the family's sound for it.
    auto* opening = screen->Owner().AddComponent<PlaySoundWhenShown>();
    opening->soundToPlay = TivProto::Sound2dKey(std::string(SharedSounds::kSettingsOpen.id));
    opening->UseWorld(*b.world);
}

// A page's demonstration grid: four tiles in a bent row, the hand over them and the traced line.
void BuildDemo(Ui page) {
    Ui area = page.Child("Demo");
    Centred(area, {0.5f, 0.5f}, {0, 0}, {360, 300});
    auto* demo = area.Object()->AddComponent<FirstSlide>();
    Ui lineHolder = area.Child("Line");
    lineHolder.Fill();
    auto line = lineHolder.Add<tivra::UiLine>();
    line->color = Color(1, 0.62f, 0.18f, 0.8f);
    line->width = 14;
    demo->_lineRenderer = line;
    const char* letters[4] = {"W", "O", "R", "D"};
    // Neighbours are 92 apart across and 90 up or down, so tiles of 88 stand corner to corner
    // without touching. Each step is a diagonal one, which the game's neighbour rule allows.
    const Vec2 at[4] = {{-138, 50}, {-46, -40}, {46, 50}, {138, -40}};
    for (int i = 0; i < 4; ++i) {
        Ui tile = area.Child(std::string("Tile") + letters[i]);
        Centred(tile, {0.5f, 0.5f}, at[i], {88, 88});
        auto* animated = tile.Object()->AddComponent<AnimatedTile>();
        Art(tile, "tile_plain_a")->raycastTarget = false;
        Ui selection = tile.Child("Selection");
        Centred(selection, {0.5f, 0.5f}, {0, 0}, {80, 80});
        Art(selection, "tile_selection")->raycastTarget = false;
        selection.Object()->SetActive(false);
        animated->_selection = Ref(selection.Object());
        animated->_text =
            Text(tile, "Letter", letters[i], 44, kInk, tivra::TextAlign::Center, tivra::FontWeight::Black);
        animated->_text->style.family = "League Spartan";
        // Added in the order of the word, W to D, which is also the order from left to right.
        demo->_tiles.push_back(Ref(animated));
    }
    // The line was created before the tiles and is moved behind them in the list of siblings here.
    // The hand is created afterwards and so still comes last: tiles, line, hand.
    lineHolder.Object()->SetAsLastSibling();
    Ui hand = area.Child("Hand");
    Centred(hand, {0.5f, 0.5f}, {0, 0}, {80, 96});
    // Replaces the centre pivot given by Centred with a point near the upper left of the picture.
    // The ring below is centred on the same point, so moving the hand to a tile puts that point
    // and the ring on the tile together.
    hand.Rect().pivot = {0.32f, 0.92f};
    auto* pointer = hand.Object()->AddComponent<Hand>();
    Ui ring = hand.Child("Ring");
    Centred(ring, {0.32f, 0.92f}, {0, 0}, {60, 60});
    Art(ring, "ring")->raycastTarget = false;
    ring.Object()->SetActive(false);
    pointer->_circle = Ref(ring.Object());
    Art(hand, "hand")->raycastTarget = false;
    demo->_hand = Ref(pointer);
}

// A page's example tile with its mark, for the bonus page.
void BonusExample(Ui page, const char* face, const char* mark, const char* letter, const char* caption, Vec2 at) {
    // The caption doubles as the holder's name, so two examples on a page should not share one.
    Ui holder = page.Child(caption);
    Centred(holder, {0.5f, 0.5f}, at, {170, 130});
    Ui tile = holder.Child("Tile");
    Centred(tile, {0.5f, 1}, {0, -40}, {76, 76});
    Art(tile, face)->raycastTarget = false;
    // The label is not kept, so its font family is set at once on the returned reference.
    Text(tile, "Letter", letter, 44, kInk, tivra::TextAlign::Center, tivra::FontWeight::Black)->style.family =
        "League Spartan";
    Ui m = tile.Child("Mark");
    Centred(m, {0, 1}, {8, -8}, {32, 32});
    Art(m, mark)->raycastTarget = false;
    Ui c = holder.Child("Caption");
    Centred(c, {0.5f, 0}, {0, 14}, {170, 28});
    Text(c, "Text", caption, 18, kCream);
}

void BuildHelpWindow(Ui canvas, Built& b) {
    Ui holder = canvas.Child("Help");
    holder.Fill();
    auto* w = holder.Object()->AddComponent<HelpWindow>();
    b.help = w;
    w->_world = Ref(b.world);
    // The family's pager; every button click sounds through the game's own click.
    auto* pager = Tivra3PrimeCommon::HowToPlayPager::Build(canvas, {.size = {480, 700},
                                                                    .titleColour = Color::Hex(0xffe27a),
                                                                    .pip = Color(1, 1, 1, 0.35f),
                                                                    .pageSound = nullptr,
                                                                    .closeSound = nullptr,
                                                                    .hidePreviousOnFirstPage = true});
    // The rule is attached to the pager's panel and not to a page, so it stays in place while the
    // pages change.
    Ui rule = Ui(pager->panel.TryGet()).Child("Rule");
    rule.Fill();
    auto line = rule.Add<tivra::UiLine>();
    line->points = {{-200, 218}, {200, 218}};
    line->width = 3;
    line->color = Color(1, 0.83f, 0.35f, 1);
    // Moved ahead of everything the pager has already put in the panel, so that it does not end up
    // on top of it.
    rule.Object()->SetAsFirstSibling();
    w->_line = line;
    BuildDemo(pager->AddPage("How to Play",
                             "Tap letters next to each other, then tap the last one again. Or drag "
                             "across them and let go. The buttons beside the word enter or clear it."));
    // The text repeats a rule found in WordDB::GetWordPoints, 5 points for each tile past four, so
    // six tiles earn 10 extra. If the rule changes, this page has to follow.
    Ui bonus =
        pager->AddPage("Bonus Tiles",
                       "Marked tiles multiply a letter or the whole word. Longer words earn 5 more a letter past "
                       "four.");
    // Two rows of two: holders 170 wide with centres 190 apart leave 20 between them, and rows 135
    // apart leave 5 between heights of 130. The factors in the captions are those of
    // GetLetterMultiply and GetWordMultiply.
    BonusExample(bonus, "tile_double_letter", "mark_double_letter", "A", "Letter x2", {-95, 45});
    BonusExample(bonus, "tile_triple_letter", "mark_triple_letter", "Z", "Letter x3", {95, 45});
    BonusExample(bonus, "tile_double_word", "mark_double_word", "E", "Word x2", {-95, -90});
    BonusExample(bonus, "tile_triple_word", "mark_triple_word", "T", "Word x3", {95, -90});
    // The rounds and the all-letter bonus come with the start record, after the pages have been read: the page
    // names neither.
    Ui rounds = pager->AddPage("Rounds",
                               "Each round has a new board and its own clock. Use every letter in a round once for "
                               "the all-letter bonus!");
    Ui demoRounds = rounds.Child("Rounds");
    Centred(demoRounds, {0.5f, 0.5f}, {0, 0}, {400, 90});
    demoRounds.Row({.gap = 12, .stretch = true, .fit = false});
    // Sample plates for a game under way: a finished round, the current one and one still to come.
    for (const char* label : {"120", "85", "..."}) {
        Score* s = BuildScore(demoRounds, label, 110);
        s->_text->SetText(label);
        // The label is turned into a string because comparing two `const char*` would compare
        // addresses and not text.
        s->_background->look = std::string(label) == "85" ? s->selected : s->unSelected;
    }
    // Handed over when all three pages are in place, so the window takes charge of a complete
    // pager.
    w->Use(*pager);
}

void BuildMenuWindow(Ui column, Built& b) {
    Ui screen = column;
    MenuWindow* w = MakeWindow<MenuWindow>(column, "Menu", screen);
    Centred(screen, {0.5f, 0.5f}, {0, 0}, {560, 1000});
    auto fit = screen.Add<Tivra3PrimeCommon::FitHeight>();
    fit->shortest = 900;
    fit->tallest = 1400;
    b.menu = w;
    w->_world = Ref(b.world);
    Ui logo = screen.Child("Logo");
    Centred(logo, {0.5f, 0.68f}, {0, 0}, {370, 190});
    Art(logo, "logo")->raycastTarget = false;
    Ui tagline = screen.Child("Tagline");
    // Shares the logo's anchor, so the two move together on any height. The logo reaches 95 below
    // that point and the tagline starts at 102.
    Centred(tagline, {0.5f, 0.68f}, {0, -120}, {440, 36});
    Text(tagline, "Text", "F I N D   T H E   W O R D S", 20, Color::Hex(0xc9bdf5), tivra::TextAlign::Center,
         tivra::FontWeight::SemiBold);
    Ui buttons = screen.Child("Buttons");
    Centred(buttons, {0.5f, 0.26f}, {0, 0}, {420, 220});
    w->_buttonsGroup = buttons.Add<tivra::CanvasGroup>();
    Ui start = buttons.Child("Start");
    Centred(start, {0.5f, 1}, {0, -46}, {300, 88});
    w->_startBtn = start.PrimaryButton("PLAY");
    w->_startBtn->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    // PLAY and the help button each have a group inside the group of all the buttons, so either
    // can be faded alone or everything at once.
    w->_startCanvas = Ref(start.Object()->AddComponent<tivra::CanvasGroup>());
    Ui help = buttons.Child("Help");
    Centred(help, {0.5f, 0}, {-98, 50}, {190, 68});
    w->_helpBtn = help.SecondaryButton("How to play");
    w->_helpBtn->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    w->_helpCanvas = Ref(help.Object()->AddComponent<tivra::CanvasGroup>());
    Ui options = buttons.Child("Options");
    Centred(options, {0.5f, 0}, {98, 50}, {190, 68});
    w->_optionBtn = options.SecondaryButton("Settings");
    w->_optionBtn->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui copyright = screen.Child("Copyright");
    Centred(copyright, {0.5f, 0}, {0, 40}, {500, 60});
    w->copyrightCanvas = copyright.Add<tivra::CanvasGroup>();
    w->_copyright =
        Text(copyright, "Text", "", 15, Color(1, 1, 1, 0.6f), tivra::TextAlign::Center, tivra::FontWeight::Regular);
    auto* licence = copyright.Object()->AddComponent<Copyright>();
    licence->_world = Ref(b.world);
    licence->copyrightText = w->_copyright;
    // The order must match `_dictionaries` in BuildLettergridScene: the second line belongs to
    // grid_words_1.
    licence->dictionaryLegalese = {kDictionaryLegalese[0], kDictionaryLegalese[1]};
    Ui loader = screen.Child("Loader");
    // Uses the buttons' anchor: their box ends 110 below it and this text begins at 130, so the
    // two do not overlap.
    Centred(loader, {0.5f, 0.26f}, {0, -150}, {300, 40});
    Text(loader, "Text", "Getting your game ready...", 22, kCream);
    w->_loader = Ref(loader.Object());
    // On a window wider than tall the title stands on the left and the buttons on the right, at the size they have
    // in portrait.
    auto shape = screen.Add<ShapeArrangement>();
    shape->column = Ref(column.Object()->GetComponent<ColumnWidth>());
    shape->wideSize = {1000, 520};
    shape->parts = {
        {Ref(logo.Object()), {{0.5f, 0.68f}, {0, 0}, {370, 190}}, {{0.28f, 0.5f}, {0, 70}, {370, 190}}},
        {Ref(tagline.Object()), {{0.5f, 0.68f}, {0, -120}, {440, 36}}, {{0.28f, 0.5f}, {0, -50}, {440, 36}}},
        {Ref(buttons.Object()), {{0.5f, 0.26f}, {0, 0}, {420, 220}}, {{0.74f, 0.5f}, {0, 20}, {420, 220}}},
        {Ref(copyright.Object()), {{0.5f, 0}, {0, 40}, {500, 60}}, {{0.5f, 0}, {0, 30}, {900, 40}}},
        {Ref(loader.Object()), {{0.5f, 0.26f}, {0, -150}, {300, 40}}, {{0.74f, 0.5f}, {0, -130}, {300, 40}}},
    };
}

// The backdrop, drawn by a camera of its own under every screen: the background picture over its whole view and a
// pattern of letter tiles drifting slowly across it; then the falling letters on the canvas, within the safe area.
void BuildBackground(tivra::Scene& scene, Ui canvas) {
    tivra::SceneObject* cameraObject = scene.CreateObject("BackdropCamera");
    auto* camera = cameraObject->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Orthographic;
    // The design screen's height at the world's 0.01 units a point.
    camera->orthographicSize = 5.85f;
    // A depth below zero makes this camera draw before those at zero or above, so the rest of the
    // game appears over it.
    camera->depth = -1;
    camera->background = Color::Hex(0x170d38);
    // A mask with the single bit of layer 10. Anything meant for the backdrop must have its
    // `layer` set to match, as picture and pattern do below, or this camera leaves it out.
    camera->cullingMask = 1u << kBackdropLayer;
    cameraObject->SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<CamResize>();

    tivra::SceneObject* back = scene.CreateObject("Backdrop");
    back->layer = kBackdropLayer;
    auto* picture = back->AddComponent<tivra::SpriteRenderer>();
    picture->sprite = ArtLibrary::World("background");
    // Lower than the pattern's -90, which puts the picture behind the pattern.
    picture->sortingOrder = -100;
    back->AddComponent<FillView>()->view = Ref(camera);

    tivra::SceneObject* pattern = scene.CreateObject("LetterPattern");
    pattern->layer = kBackdropLayer;
    pattern->SetLocalScale(0.9f);
    auto* tiles = pattern->AddComponent<tivra::SpriteRenderer>();
    tiles->sprite = ArtLibrary::World("bg_letter_pattern");
    tiles->drawMode = tivra::SpriteDrawMode::Tiled;
    auto* drift = pattern->AddComponent<Tivra3PrimeCommon::MaterialBasicScroll>();
    // Down and a little to the right, a tile in about forty seconds.
    drift->scrollVector = {0.012f, -0.025f};
    drift->color = Color(1, 1, 1, 0.05f);
    drift->sortingOrder = -90;
    // The pattern moves all the time, so it is told which view it has to keep covered.
    drift->coverView = Ref(camera);

    Ui fallArea = canvas.Child("FallingLetters");
    fallArea.Fill();
    fallArea.Add<SafeAreaResizer>();
    auto* fall = fallArea.Object()->AddComponent<Fall>();
    // Three empty layers that all fill the same area. The tiles are left to Fall, which makes them
    // from the template below.
    for (int i = 0; i < 3; ++i) {
        Ui layer = fallArea.Child("Layer" + std::to_string(i));
        layer.Fill();
        fall->_layers.push_back(Ref(layer.Object()));
    }
    fall->_tileTemplate = [](tivra::SceneObject* parent) {
        Ui tile(parent->CreateChild("FallingTile"));
        Centred(tile, {0.5f, 0.5f}, {0, 0}, {120, 120});
        auto group = tile.Add<tivra::CanvasGroup>();
        // Falling tiles pass across the menus, so neither the group nor the picture may take a
        // touch.
        group->blocksRaycasts = false;
        Art(tile, "falling_tile")->raycastTarget = false;
        auto* falling = tile.Object()->AddComponent<FalledTile>();
        falling->_label =
            Text(tile, "Letter", "A", 78, Color::Hex(0x3a2560), tivra::TextAlign::Center, tivra::FontWeight::Black);
        falling->_label->style.family = "League Spartan";
        // The tile was made before its label: it draws its letter now.
        falling->SetRandomLetter();
        // Hands back the tile's group rather than its FalledTile, so the caller receives the part
        // that controls the opacity of the whole tile.
        return group.TryGet();
    };
}

}  // namespace

// The order of the steps carries the dependencies: pictures, then managers, then the world, then
// the column, then the windows, and last the links between them. A step moved up would read a
// pointer from `b` that is still null.
void BuildLettergridScene(tivra::Scene& scene) {
    // Must come before anything that asks ArtLibrary for a picture, which the backdrop and the
    // windows do as they are built. The second value is the world's size of one point.
    ArtLibrary::Configure(kBundle, 0.01f);
    // Set before the help and settings screens are built, so that the theme is in place for the
    // shared cards. The colours are those of PanelLook.
    Tivra3PrimeCommon::ApplyCardTheme(
        {.top = Color::Hex(0x3b2a7a), .bottom = Color::Hex(0x22154d), .border = Color(1, 1, 1, 0.16f)});
    Built b;
    tivra::SceneObject* root = scene.CreateObject("Lettergrid");
    root->CreateChild("GameTimer")->AddComponent<TivProto::ProtoTimer>();
    b.pools = root->CreateChild("Pools")->AddComponent<TivProto::PoolsManager>();
    auto* player = root->CreateChild("Sound")->AddComponent<Tivra3PrimeCommon::SoundPlayer>();
    player->bundle = kBundle;
    auto* sounds = root->CreateChild("SoundManager")->AddComponent<SoundManager>();
    sounds->player = Ref(player);
    // The family's shared sounds, which the world finds with their data as its managers.
    tivra::SceneObject* sharedObject = root->CreateChild("SharedSounds");
    auto* sharedData = sharedObject->AddComponent<TivProto::ProtoDataManager>();
    auto* shared = sharedObject->AddComponent<SharedSounds>();
    shared->bundle = kBundle;
    sharedData->masterProtoDataLibrary = std::make_shared<TivProto::MasterProtoDataLibrary>();
    // The data manager is given the library held by the sound component next to it, so that
    // component has to be created first.
    sharedData->masterProtoDataLibrary->protoDataLibraries = {shared->library};
    sounds->shared = Ref(shared);
    // Added after the managers, so that they are already there when the world looks for them.
    b.world = Tivra3PrimeCommon::AddSceneRoot<LexitileProtoWorld>(*root);
    b.world->_soundManager = Ref(sounds);
    b.world->_haptics = Ref(root->AddComponent<Haptics>());
    b.touch = root->AddComponent<TouchInput>();
    b.world->_touchInput = Ref(b.touch);
    b.game = root->AddComponent<Game>();
    b.game->_world = Ref(b.world);
    // World and game refer to each other, so the second link can be made only now that both exist.
    b.world->_game = Ref(b.game);
    // The position in this list is the dictionary's number. WordDB builds its list name from such
    // a number, "grid_words_" and then 0 or 1, so a new dictionary goes at the end.
    b.game->_dictionaries = {tivra::bundles::lettergridtivra3prime_scene::texts::grid_words_0,
                             tivra::bundles::lettergridtivra3prime_scene::texts::grid_words_1};
    b.game->_diceSettings = tivra::bundles::lettergridtivra3prime_scene::texts::dice_settings;
    root->AddComponent<SfxClick>()->_world = Ref(b.world);
    // Created before the screens, so that they find the interface root through the world as they are.
    auto* initializator = root->AddComponent<WorldInitializator>();
    initializator->_lexitileWorld = Ref(b.world);

    Ui canvas = Ui::Screen(scene, "Canvas");
    BuildBackground(scene, canvas);
    // A portrait column: on a wide window it keeps its width and the background fills the sides.
    Ui column = canvas.Child("Column");
    // Both anchors lie on the middle of the width but span the full height, so the column is as
    // tall as the canvas and takes its width of 560 from the size alone.
    column.Rect().anchorMin = {0.5f, 0};
    column.Rect().anchorMax = {0.5f, 1};
    column.Rect().sizeDelta = {560, 0};
    // Needed before the three windows in the column are built, since each of them looks this
    // component up for its arrangement.
    column.Add<ColumnWidth>();
    column.Add<DimensionChangeObserver>();
    BuildGameWindow(column, canvas, b);
    BuildResultWindow(column, canvas, b);
    BuildMenuWindow(column, b);
    // Help and settings are built on the canvas after the column, so they come after every screen
    // in it and are not confined to its width.
    BuildHelpWindow(canvas, b);
    BuildOptionsWindow(canvas, b);

    // The screens find one another, the game and the touch switch through the interface root and the world.
    auto* ui = canvas.Object()->AddComponent<UI>();
    ui->_menu = Ref(b.menu);
    ui->_game = Ref(b.gameWindow);
    ui->_options = Ref(b.options);
    ui->_result = Ref(b.result);
    ui->_help = Ref(b.help);
    // One interface root for either shape of screen: the in-round screen arranges itself for a wide one.
    initializator->_verticalUI = Ref(ui);
    initializator->_horizontalUI = Ref(ui);
    b.menu->_isOpenOnStart = false;
    // Connects the heads-up panel's pause button to the window's ShowOption. The window is
    // captured as a pointer of its own, since `b` ends with this function.
    b.gameWindow->_optionsBtn->onClick.Add(b.gameWindow, [w = b.gameWindow] { w->ShowOption(); });
}

}  // namespace Tivra3PrimeLexitileJumblex
