#include "games/freecell/scene/freecell_scene.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/theme.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "framework/ui/how_to_play_swipe_detector.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/cards/card_value.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/layout/camera_fit.h"
#include "games/freecell/cards/board_view.h"
#include "games/freecell/ui/freecell_screens.h"
#include "games/freecell/ui/freecell_ui.h"
#include "games/freecell/ui/glyph_background.h"
#include "games/freecell/ui/sliding_popup.h"
#include "games/freecell/world/game_proto_world.h"
#include "games/freecell/world/input_handler.h"

namespace Tivra3PrimeSolitaireFreecell {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::ArtLibrary;

namespace {

constexpr const char* kBundle = "freecelltivra3prime_scene";
// A card's face is 80 points wide and 0.56 world units.
constexpr float kWorldUnitsPerPoint = 0.56f / 80;

const Color kInk = Color::Hex(0x0a1630);
const Color kGlow = Color::Hex(0x7ff3e0);

// Deep indigo and teal for this game: the shared theme with its own palette.
void ApplyPalette() {
    tivra::Theme& theme = tivra::Theme::Current();
    theme = tivra::Theme::Default();
    theme.panel.top = Color::Hex(0x1d2a63);
    theme.panel.bottom = Color::Hex(0x0f1638);
    theme.panel.border = Color(0.5f, 0.95f, 0.9f, 0.35f);
}

Ref<tivra::Label> Words(Ui parent, const std::string& name, const std::string& text, float size, Color color,
                        tivra::TextAlign align = tivra::TextAlign::Center,
                        tivra::FontWeight weight = tivra::FontWeight::Bold) {
    Ui child = parent.Child(name);
    auto label = child.Add<tivra::Label>();
    label->SetText(text);
    label->style.family = "Inter";
    label->style.size = size;
    label->style.color = color;
    label->color = color;
    label->style.weight = weight;
    label->style.align = align;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.wrap = true;
    label->raycastTarget = false;
    return label;
}

// Big display type with a cool gradient and a soft drop.
Ref<tivra::Label> Display(Ui parent, const std::string& name, const std::string& text, float size, Color top,
                          Color bottom, tivra::TextAlign align = tivra::TextAlign::Center) {
    auto label = Words(parent, name, text, size, Color::White(), align, tivra::FontWeight::Black);
    label->style.family = "League Spartan";
    label->effects.gradient = true;
    label->effects.gradientTop = top;
    label->effects.gradientBottom = bottom;
    label->effects.shadow = true;
    label->effects.shadowOffset = {0, -3};
    return label;
}

Ref<tivra::Button> ButtonAt(Ui parent, const std::string& spot, bool primary, const std::string& caption) {
    Ui place = parent.Child(spot);
    auto button = primary ? place.PrimaryButton(caption) : place.SecondaryButton(caption);
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    return button;
}

// An icon button of the HUD: the picture above its caption.
Ref<tivra::Button> HudButton(Ui bar, const std::string& name, const char* icon, const std::string& caption, Vec2 anchor,
                             Vec2 offset) {
    Ui spot = bar.Child(name + "Spot");
    spot.At(anchor, offset, {118, 84});
    auto button = spot.SecondaryButton("");
    button->label = caption;
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui face(&button->Owner());
    Ui picture = face.Child("Icon");
    picture.At({0.5f, 1}, {0, -8}, {38, 38});
    picture.Picture(ArtLibrary::Ui(icon), "Picture")->raycastTarget = false;
    Words(face, "Caption", caption, 16, Color::White())
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(4, 4, 4, 52);
    return button;
}

// Slides a modal's panel in and out; the component stays on the screens' object, which is always active.
Ref<SlidingPopup> Slide(FreecellScreens& screens, Ui panel) {
    tivra::SceneObject* root = panel.Object()->Parent();
    auto* popup = screens.Owner().AddComponent<SlidingPopup>();
    popup->root = Ref(root);
    popup->popupTransform = Ref(panel.Object()->GetComponent<tivra::RectTransform>());
    popup->cg = Ref(root->AddComponent<tivra::CanvasGroup>());
    popup->animationDuration = 0.22f;
    popup->useUnscaledTime = true;
    return Ref(popup);
}

// Turns the help pages on a swipe across them.
class HelpSwipe : public tivra::Component, public tivra::PointerDownHandler, public tivra::PointerUpHandler {
public:
    Ref<FreecellScreens> screens;
    void OnPointerDown(tivra::PointerEvent& e) override {
        start = e.position;
        startTime = float(tivra::Time::UnscaledNow());
    }
    void OnPointerUp(tivra::PointerEvent& e) override {
        using Detector = TivProto::HowToPlaySwipeDetector;
        const auto swipe = Detector::Detect(start, startTime, e.position, float(tivra::Time::UnscaledNow()));
        if (FreecellScreens* s = screens.TryGet(); s && swipe != Detector::SwipeResult::None) {
            s->Swipe(swipe == Detector::SwipeResult::Left);
        }
    }

private:
    Vec2 start{0, 0};
    float startTime = 0;
};

// A tap anywhere on the end screen finishes its count-ups.
class EndScreenTap : public tivra::Component, public tivra::PointerDownHandler {
public:
    Ref<FreecellScreens> screens;
    void OnPointerDown(tivra::PointerEvent&) override {
        if (FreecellScreens* s = screens.TryGet()) {
            s->SkipEndRows();
        }
    }
};

// The world: camera, the glyph background and the layer the board is built on.
void BuildTable(tivra::Scene& scene, FreecellScreens& screens) {
    tivra::SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<tivra::Camera>();
    camera->orthographicSize = 4.5f;
    camera->background = Color::Hex(0x070b22);
    auto* fit = cameraObject->AddComponent<Tivra3PrimeCommon::CameraFit>();
    fit->cam = Ref(camera);
    // The top of the view stays put: taller screens gain room below the board.
    fit->options.gameCenterPortraitMode = {0, 4.5f, 0};
    fit->options.landscapeOffset = {0, -0.3f, -1.5f};
    fit->options.intermediateAbove = 1.0f;
    fit->options.landscapeAbove = 1.0f;
    screens.camera = Ref(camera);
    screens.cameraFit = Ref(fit);

    tivra::SceneObject* back = scene.CreateObject("Background");
    back->SetLocalPosition({0, 0, 5});
    auto* sky = back->AddComponent<tivra::SpriteRenderer>();
    sky->sprite = ArtLibrary::World("bg_glyphs");
    sky->sortingOrder = -100;
    if (sky->sprite && sky->sprite->Size().y > 0) {
        back->SetLocalScale(26.0f / sky->sprite->Size().y);
    }
    auto* glyphs = back->AddComponent<GlyphBackground>();
    // A loose grid of glyphs, each with its own phase and pace: the same field on every launch.
    const char* names[] = {"glyph_ring", "glyph_star", "glyph_wave", "glyph_key"};
    tivra::SceneObject* field = scene.CreateObject("Glyphs");
    field->SetLocalPosition({0, 0, 4});
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 7; ++col) {
            const int k = row * 7 + col;
            tivra::SceneObject* g = field->CreateChild("Glyph");
            const tivra::Vec3 at{(float(col) - 3) * 2.1f + (row % 2 ? 1.05f : 0), 5.2f - float(row) * 1.6f, 0};
            g->SetLocalPosition(at);
            auto* r = g->AddComponent<tivra::SpriteRenderer>();
            r->sprite = ArtLibrary::World(names[(k * 7 + row) % 4]);
            r->sortingOrder = -90;
            g->SetLocalScale(0.7f + 0.25f * float((k * 5) % 4) / 3);
            g->SetLocalRotation(tivra::AngleAxis(float((k * 37) % 360), tivra::Vec3(0, 0, 1)));
            glyphs->glyphs.push_back({Ref(r), at, 0.18f + 0.1f * float((k * 3) % 5) / 4, float(k) * 0.77f,
                                      0.7f + 0.3f * float((k * 11) % 7) / 6});
        }
    }
    screens.background = Ref(glyphs);

    tivra::SceneObject* board = scene.CreateObject("Board");
    auto* input = board->AddComponent<InputHandler>();
    input->camera = Ref(camera);
    auto* forwarder = board->AddComponent<CardInputForwarder>();
    forwarder->handler = Ref(input);
    // The table itself takes touches: a press anywhere hurries the deal and skips the end.
    auto* table = board->AddComponent<tivra::BoxCollider2D>();
    table->size = {60, 60};
    screens.boardRoot = Ref(board);
    screens.input = Ref(input);
}

void BuildHud(Ui canvas, FreecellScreens& screens) {
    Ui hud = canvas.Child("Hud");
    screens.hud = Ref(hud.Object());
    Ui top = hud.Child("Top");
    top.At({0.5f, 1}, {0, -12}, {516, 150});
    top.Box(tivra::Theme::Current().panel);
    screens.hudTop = Ref(top.Object());
    Ui time = top.Child("Time");
    screens.hudTime = Ref(time.Object());
    time.Rect().Stretch(22, 52, 0, 10);
    time.Rect().anchorMax = {0.5f, 1};
    screens.clockCaption = Words(time, "Caption", "TIME", 16, Color(1, 1, 1, 0.7f), tivra::TextAlign::Left);
    screens.clockCaption->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 60, 0, 0);
    Ui clockSpot = time.Child("Clock");
    clockSpot.Rect().Stretch(0, 0, 0, 22);
    screens.clock =
        Display(clockSpot, "Timer", "5:00", 52, Color::White(), Color::Hex(0xcfe9ff), tivra::TextAlign::Left);
    Ui scoreBlock = top.Child("Score");
    screens.hudScore = Ref(scoreBlock.Object());
    scoreBlock.Rect().Stretch(0, 52, 22, 10);
    scoreBlock.Rect().anchorMin = {0.5f, 0};
    Words(scoreBlock, "Caption", "SCORE", 16, Color(1, 1, 1, 0.7f), tivra::TextAlign::Right)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(0, 60, 0, 0);
    Ui value = scoreBlock.Child("Value");
    value.Rect().Stretch(0, 0, 0, 22);
    auto points =
        Display(value, "Points", "0", 52, Color::Hex(0xfff6c8), Color::Hex(0xffc53d), tivra::TextAlign::Right);
    auto* score = scoreBlock.Object()->AddComponent<Tivra3PrimeCommon::ScoreDisplay>();
    score->label = points;
    score->UpdateScoreNow(0);
    screens.score = Ref(score);
    screens.scoreTarget = Ref(value.Object());

    Ui meter = top.Child("PrizeMeter");
    screens.hudMeter = Ref(meter.Object());
    meter.Rect().Stretch(22, 12, 22, 104);
    Ui track = meter.Child("Track");
    track.Rect().Stretch(0, 2, 130, 2);
    track.Box({.top = Color::Hex(0x070b22), .bottom = Color::Hex(0x131c46), .radius = 11});
    Ui fillArea = track.Child("Fill");
    fillArea.Rect().Stretch(2, 2, 2, 2);
    auto fill = fillArea.Add<tivra::Image>();
    fill->color = kGlow;
    fill->fill = tivra::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    auto amount =
        Words(meter, "Prize", "$0.00", 26, Color::Hex(0x8cf5a8), tivra::TextAlign::Right, tivra::FontWeight::ExtraBold);
    auto* prize = meter.Object()->AddComponent<Tivra3PrimeCommon::PrizeMeter>();
    // The bar runs through every place passed on the way, a step at a time.
    prize->options.stepFill = true;
    prize->fill = fill;
    prize->amount = amount;
    meter.Object()->SetActive(false);
    screens.prizeMeter = Ref(prize);
    Ui emblem = top.Child("Emblem");
    emblem.Rect().Stretch(22, 8, 22, 106);
    Words(emblem, "Motto", "Every card home before the clock runs out", 16, Color(1, 1, 1, 0.65f),
          tivra::TextAlign::Center, tivra::FontWeight::SemiBold);
    screens.emblem = Ref(emblem.Object());

    Ui clockMessage = hud.Child("ClockMessage");
    clockMessage.At({0.5f, 0.5f}, {0, 120}, {500, 200});
    auto big = Display(clockMessage, "Text", "", 56, Color::Hex(0xfff6c8), Color::Hex(0xffc53d));
    big->effects.outlineWidth = 4;
    big->effects.outlineColor = kInk;
    clockMessage.Object()->SetActive(false);
    screens.clockMessage = big;
    Ui light = hud.Child("Message");
    light.At({0.5f, 0.5f}, {0, -40}, {500, 180});
    auto message = Display(light, "Text", "", 40, Color::Hex(0xfff6c8), kGlow);
    message->effects.outlineWidth = 4;
    message->effects.outlineColor = kInk;
    light.Object()->SetActive(false);
    screens.lightMessage = message;

    Ui bottom = hud.Child("Bottom");
    bottom.At({0.5f, 0}, {0, 12}, {516, 92});
    screens.hudBottom = Ref(bottom.Object());
    screens.undoButton = HudButton(bottom, "Undo", "icon_undo", "Undo", {0, 0.5f}, {0, 0});
    screens.shortcutButton = HudButton(bottom, "Home", "icon_home", "Home", {0.5f, 0.5f}, {-66, 0});
    screens.hudSettingsButton = HudButton(bottom, "Settings", "icon_settings", "Settings", {0.5f, 0.5f}, {66, 0});
    screens.endButton = HudButton(bottom, "End", "icon_close", "End", {1, 0.5f}, {0, 0});
    hud.Object()->SetActive(false);
}

void BuildTooltip(Ui canvas, FreecellScreens& screens) {
    Ui tip = canvas.Child("Tooltip");
    tip.At({0, 0}, {270, 585}, {400, 130});
    tip.Box({.top = Color::Hex(0xfffbe9),
             .bottom = Color::Hex(0xf2e7c4),
             .radius = 18,
             .borderWidth = 2,
             .border = Color::Hex(0xc9a74a),
             .shadow = true});
    auto text = Words(tip, "Text", "", 19, kInk, tivra::TextAlign::Center, tivra::FontWeight::SemiBold);
    text->Owner().GetComponent<tivra::RectTransform>()->Stretch(18, 10, 18, 10);
    screens.tooltipText = text;
    Ui down = tip.Child("ArrowDown");
    down.At({0.5f, 0}, {0, -12}, {30, 24});
    down.Picture(ArtLibrary::Ui("tip_arrow_down"), "Arrow")->raycastTarget = false;
    Ui up = tip.Child("ArrowUp");
    up.At({0.5f, 1}, {0, 12}, {30, 24});
    up.Picture(ArtLibrary::Ui("tip_arrow_up"), "Arrow")->raycastTarget = false;
    screens.tooltipArrowDown = Ref(down.Object());
    screens.tooltipArrowUp = Ref(up.Object());
    screens.tooltip = Ref(tip.Object());
    tip.Object()->SetActive(false);
}

void BuildStartScreen(Ui canvas, FreecellScreens& screens) {
    Ui start = canvas.Child("Start");
    screens.startScreen = Ref(start.Object());
    Ui logo = start.Child("LogoSpot");
    logo.At({0.5f, 0.5f}, {0, 170}, {460, 260});
    logo.Picture(ArtLibrary::Ui("logo_freecell"), "Logo")->raycastTarget = false;
    Ui tag = start.Child("TagSpot");
    tag.At({0.5f, 0.5f}, {0, 10}, {460, 60});
    screens.tagline = Words(tag, "Tagline", "Four cells, eight columns, every card home.", 20, Color(1, 1, 1, 0.85f),
                            tivra::TextAlign::Center, tivra::FontWeight::SemiBold);
    Ui play = start.Child("PlaySpot");
    play.At({0.5f, 0.3f}, {0, 0}, {330, 96});
    screens.playButton = ButtonAt(play, "Button", true, "PLAY");
    Ui row = start.Child("More");
    row.At({0.5f, 0.18f}, {0, 0}, {440, 76});
    Ui left = row.Child("HowToPlay");
    left.Rect().Stretch(0, 0, 226, 0);
    screens.howToPlayButton = ButtonAt(left, "Button", false, "How to play");
    Ui right = row.Child("Settings");
    right.Rect().Stretch(226, 0, 0, 0);
    screens.settingsButton = ButtonAt(right, "Button", false, "Settings");
    start.Object()->SetActive(false);
}

// A small card drawn in the interface for the help pages; a negative value is a locked cell, -2 an open cell.
void MiniCard(Ui parent, int value, Vec2 at, float tilt = 0) {
    Ui card = parent.Child("Card");
    card.At({0.5f, 0.5f}, at, {64, 90});
    if (tilt != 0) {
        card.Object()->SetLocalRotation(tivra::AngleAxis(tilt, tivra::Vec3(0, 0, 1)));
    }
    auto image = card.Add<tivra::Image>();
    image->sprite = ArtLibrary::Ui(value == -1 ? "cell_slot" : value == -2 ? "cell_slot" : "card_face");
    image->preserveAspect = false;
    image->raycastTarget = false;
    if (value == -1) {
        Ui lock = card.Child("Lock");
        lock.Rect().Stretch();
        lock.Picture(ArtLibrary::Ui("cell_lock"), "Lock")->raycastTarget = false;
        return;
    }
    if (value < 0) {
        return;
    }
    const Color ink = Tivra3PrimeCommon::IsRed(value) ? Color::Hex(0xd62d4f) : Color::Hex(0x18203c);
    Ui corner = card.Child("Rank");
    corner.At({0, 1}, {20, -16}, {34, 28});
    Words(corner, "Text", Tivra3PrimeCommon::RankShort(Tivra3PrimeCommon::RankOf(value)), 20, ink);
    static const char* suits[] = {"suit_clubs", "suit_diamonds", "suit_hearts", "suit_spades"};
    Ui big = card.Child("Big");
    big.At({0.5f, 0.5f}, {0, -10}, {34, 34});
    big.Picture(ArtLibrary::Ui(suits[Tivra3PrimeCommon::SuitOf(value)]), "Pip")->raycastTarget = false;
}

struct HelpCard {
    int value;
    Vec2 at;
};

void HelpPage(Ui pages, HelpPages& set, const std::string& title, const std::string& text,
              const std::vector<HelpCard>& cards) {
    Ui page = pages.Child("Page");
    Display(page, "Title", title, 32, Color::Hex(0xfff6c8), kGlow)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(10, 400, 10, 0);
    Ui picture = page.Child("Picture");
    picture.Rect().Stretch(20, 170, 20, 70);
    picture.Box({.top = Color(0, 0, 0, 0.25f), .bottom = Color(0, 0, 0, 0.15f), .radius = 20});
    for (const HelpCard& c : cards) {
        MiniCard(picture, c.value, c.at);
    }
    Words(page, "Body", text, 19, Color(1, 1, 1, 0.92f), tivra::TextAlign::Center, tivra::FontWeight::Medium)
        ->Owner()
        .GetComponent<tivra::RectTransform>()
        ->Stretch(16, 0, 16, 330);
    set.pages.emplace_back(page.Object());
}

int C(int suit, int rank) {
    return suit * 13 + rank;
}

// The help of one game mode: 0 standard, 1 daily, 2 turbo.
HelpPages BuildHowToPlay(Ui canvas, FreecellScreens& screens, int mode) {
    HelpPages set;
    static const char* names[] = {"HowToPlay", "HowToPlayDaily", "HowToPlayTurbo"};
    Ui panel = canvas.Modal(names[mode]);
    panel.At({0.5f, 0.5f}, {0, 0}, {490, 680});
    set.root = Ref(panel.Object()->Parent());
    set.popup = Slide(screens, panel);
    panel.Add<HelpSwipe>()->screens = Ref(&screens);
    Ui pages = panel.Child("Pages");
    pages.Rect().Stretch(20, 130, 20, 20);
    HelpPage(pages, set, "BUILD DOWN",
             "Lay a card on one a rank higher of the other colour. Runs in order move together when there is "
             "room for them.",
             {{C(3, 9), {-80, 40}}, {C(2, 8), {-80, 0}}, {C(0, 7), {-80, -40}}, {C(1, 7), {80, 20}}});
    HelpPage(pages, set, "FREE CELLS",
             "Park any single card in an open cell. Locked cells open when you tap them or drop a card on them, "
             "but every open one costs a fifth of your later points.",
             {{-2, {-150, 0}}, {C(2, 11), {-75, 0}}, {-1, {25, 0}}, {-1, {100, 0}}, {-1, {175, 0}}});
    const std::string home = mode == 1 ? "Today's deal starts with the Aces at home. Build each suit up to the King."
                             : mode == 2
                                 ? "Turbo starts with the Aces and Twos at home and a short clock: every second "
                                   "left is worth more."
                                 : "Build each suit from the Ace up to the King. Tap a card to send it home, or "
                                   "use the Home button.";
    HelpPage(pages, set,
             mode == 2   ? "TURBO"
             : mode == 1 ? "DAILY DEAL"
                         : "GO HOME",
             home, {{C(0, 0), {-150, 0}}, {C(1, 0), {-50, 0}}, {C(2, 1), {50, 0}}, {C(3, 2), {150, 0}}});
    HelpPage(pages, set, "BEAT THE CLOCK",
             "Points for every card freed and every card home. Finish early for a time bonus; stuck? End the game "
             "to keep a share of it.",
             {{C(0, 12), {-45, 0}}, {C(2, 12), {45, 0}}});
    Ui pips = panel.Child("Pips");
    pips.Rect().Stretch(0, 104, 0, 546);
    for (int i = 0; i < 4; ++i) {
        Ui pip = pips.Child("Pip");
        pip.At({0.5f, 0.5f}, {(float(i) - 1.5f) * 28, 0}, {16, 16});
        auto image = pip.Picture(ArtLibrary::Ui("dot"), "Dot");
        image->raycastTarget = false;
        set.pips.push_back(image);
    }
    Ui buttons = panel.Child("Buttons");
    buttons.Rect().Stretch(24, 22, 24, 566);
    Ui prev = buttons.Child("PrevSpot");
    prev.Rect().Stretch(0, 0, 232, 0);
    set.previous = ButtonAt(prev, "Button", false, "Back");
    Ui next = buttons.Child("NextSpot");
    next.Rect().Stretch(232, 0, 0, 0);
    set.next = ButtonAt(next, "Button", true, "Next");
    set.play = ButtonAt(next, "PlayButton", true, "PLAY");
    Ui close = panel.Child("CloseSpot");
    close.At({1, 1}, {-10, -10}, {64, 64});
    set.close = close.SecondaryButton("X");
    set.close->label = "Close";
    set.close->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    panel.Object()->Parent()->SetActive(false);
    return set;
}

// A row of the settings: a switch with its caption and, for sound and music, a volume slider.
Ref<tivra::Toggle> SettingRow(Ui panel, const std::string& caption, Ref<tivra::Slider>* slider) {
    Ui row = panel.Child(caption);
    row.Height(slider ? 104 : 64);
    Ui top = row.Child("Switch");
    top.Rect().Stretch(0, slider ? 44 : 0, 0, 0);
    auto toggle = top.Toggle(caption, true);
    toggle->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    if (slider) {
        Ui bar = row.Child("Volume");
        bar.Rect().Stretch(24, 4, 24, 64);
        *slider = bar.Slider(0, 1, 1);
        (*slider)->label = caption + " volume";
        (*slider)->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    }
    return toggle;
}

void BuildSettings(Ui canvas, FreecellScreens& screens) {
    Ui panel = canvas.Modal("Settings");
    panel.At({0.5f, 0.5f}, {0, 0}, {480, 900});
    screens.settingsScreen = Ref(panel.Object()->Parent());
    screens.settingsPopup = Slide(screens, panel);
    panel.Column({.gap = 10, .padding = 26, .fit = false});
    panel.Title("SETTINGS")->style.size = 36;
    screens.soundToggle = SettingRow(panel, "Sound", &screens.soundSlider);
    screens.musicToggle = SettingRow(panel, "Music", &screens.musicSlider);
    screens.hapticsToggle = SettingRow(panel, "Vibration", nullptr);
    Ui warning = panel.Child("HapticsOff");
    warning.Height(40);
    Words(warning, "Text", "Vibration is switched off on this device", 16, Color(1, 0.8f, 0.6f, 1));
    screens.hapticsOffWarning = Ref(warning.Object());
    screens.backgroundToggle = SettingRow(panel, "Still background", nullptr);
    screens.leftHandedToggle = SettingRow(panel, "Left-handed", nullptr);
    screens.leftHandedRow = Ref(screens.leftHandedToggle->Owner().Parent()->Parent());
    Ui inGame = panel.Child("InGame");
    inGame.Height(184);
    inGame.Column({.gap = 12, .fit = false});
    screens.settingsResume = inGame.PrimaryButton("Resume");
    screens.settingsEndGame = inGame.SecondaryButton("End Game");
    screens.settingsInGame = Ref(inGame.Object());
    Ui inMenu = panel.Child("InMenu");
    inMenu.Height(86);
    inMenu.Column({.fit = false});
    screens.settingsClose = inMenu.PrimaryButton("Close");
    screens.settingsInMenu = Ref(inMenu.Object());
    Ui build = panel.Child("Build");
    build.Height(30);
    screens.buildLabel = Words(build, "Text", "Build:", 15, Color(1, 1, 1, 0.5f));
    panel.Object()->Parent()->SetActive(false);

    Ui quit = canvas.Modal("Quit");
    quit.At({0.5f, 0.5f}, {0, 0}, {470, 440});
    screens.quitScreen = Ref(quit.Object()->Parent());
    screens.quitPopup = Slide(screens, quit);
    quit.Column({.gap = 16, .padding = 30, .fit = false});
    quit.Title("END GAME?")->style.size = 36;
    quit.Text("Your points count as they stand, with a share of the time bonus for the cards you freed.", 19)
        ->style.align = tivra::TextAlign::Center;
    screens.quitResume = quit.PrimaryButton("Resume");
    screens.quitEndGame = quit.SecondaryButton("End Game");
    Ui qbuild = quit.Child("Build");
    qbuild.Height(26);
    screens.quitBuildLabel = Words(qbuild, "Text", "Build:", 15, Color(1, 1, 1, 0.5f));
    quit.Object()->Parent()->SetActive(false);
}

void BuildEndScreen(Ui canvas, FreecellScreens& screens) {
    Ui end = canvas.Child("End");
    screens.endScreen = Ref(end.Object());
    auto backdrop = end.Add<tivra::Image>();
    backdrop->color = Color(0.02f, 0.03f, 0.1f, 0.6f);
    end.Add<EndScreenTap>()->screens = Ref(&screens);
    Ui titleSpot = end.Child("TitleSpot");
    titleSpot.At({0.5f, 1}, {0, -130}, {500, 110});
    auto title = Display(titleSpot, "Title", "SOLVED!", 72, Color::Hex(0xfff6c8), Color::Hex(0xffc53d));
    title->effects.outlineWidth = 5;
    title->effects.outlineColor = kInk;
    screens.endTitle = title;
    Ui panel = end.Child("Results");
    panel.At({0.5f, 0.5f}, {0, 30}, {480, 660});
    panel.Box({.top = Color::Hex(0x26357a),
               .bottom = Color::Hex(0x131b48),
               .radius = 30,
               .borderWidth = 2.5f,
               .border = Color(0.5f, 0.95f, 0.9f, 0.6f),
               .shadow = true});
    panel.Column({.gap = 12, .padding = 24, .fit = false});
    screens.endValues.push_back(panel.ScoreRow("Game Score", "0"));
    screens.endValues.push_back(panel.ScoreRow("Time Bonus", "0"));
    screens.endBonusDetail = Words(Ui(screens.endValues.back()->Owner().Parent()), "Detail", "", 15,
                                   Color(1, 1, 1, 0.62f), tivra::TextAlign::Left, tivra::FontWeight::Medium);
    screens.endBonusDetail->Owner().GetComponent<tivra::RectTransform>()->Stretch(20, 2, 20, 34);
    panel.Caption("FINAL SCORE")->style.align = tivra::TextAlign::Center;
    Ui finalSpot = panel.Child("FinalSpot");
    finalSpot.Height(104);
    screens.endValues.push_back(Display(finalSpot, "Final", "0", 92, Color::Hex(0xfff6c8), Color::Hex(0xffc53d)));
    screens.endValues.push_back(panel.ScoreRow("Lifetime High Score", "0"));
    screens.endValues.push_back(panel.ScoreRow("Daily High Score", "0"));
    Ui badge = panel.Child("NewHighScore");
    badge.Height(48);
    Ui pill = badge.Child("Pill");
    pill.At({0.5f, 0.5f}, {0, 0}, {260, 44});
    pill.Box(tivra::Theme::Current().badge);
    screens.newHighScoreText = Words(pill, "Text", "New daily best!", 19, Color::White());
    badge.Object()->SetActive(false);
    screens.newHighScore = Ref(badge.Object());
    Ui submit = end.Child("SubmitSpot");
    submit.At({0.5f, 0}, {0, 110}, {340, 96});
    screens.submitButton = ButtonAt(submit, "Button", true, "SUBMIT");
    Ui again = end.Child("PlayAgainSpot");
    again.At({0.5f, 0}, {0, 26}, {300, 70});
    screens.playAgainButton = ButtonAt(again, "Button", false, "Play again");
    again.Object()->SetActive(false);
    end.Object()->SetActive(false);
}

void BuildWaitPopup(Ui canvas, FreecellScreens& screens) {
    Ui wait = canvas.Child("Wait");
    wait.At({0.5f, 0.5f}, {0, -200}, {300, 60});
    Words(wait, "Text", "Dealing...", 24, Color(1, 1, 1, 0.85f));
    screens.waitPopup = Ref(wait.Object());
    wait.Object()->SetActive(false);
}

void BuildBoard(FreecellScreens& screens) {
    GameProtoWorld& world = screens.World<GameProtoWorld>();
    tivra::SceneObject* root = screens.boardRoot.TryGet();
    if (!root || !world.currentGame) {
        return;
    }
    auto* board = root->AddComponent<BoardView>();
    board->Build(world);
    screens.board = Ref(board);
    if (InputHandler* input = screens.input.TryGet()) {
        input->board = Ref(board);
        input->world = &world;
    }
    screens.SetLandscape(world.landscape);
}

}  // namespace

void BuildFreecellScene(tivra::Scene& scene) {
    ArtLibrary::Configure(kBundle, kWorldUnitsPerPoint);
    ApplyPalette();
    tivra::SceneObject* root = scene.CreateObject("FreeCell");
    root->CreateChild("GameTimer")->AddComponent<TivProto::ProtoTimer>();
    root->CreateChild("Pools")->AddComponent<TivProto::PoolsManager>();
    auto* sound = root->CreateChild("Sound")->AddComponent<Tivra3PrimeCommon::SoundPlayer>();
    sound->bundle = kBundle;
    root->CreateChild("Interface")->AddComponent<UI>();
    root->AddComponent<GameProtoWorld>();
    auto* screens = root->CreateChild("Screens")->AddComponent<FreecellScreens>();

    BuildTable(scene, *screens);
    Ui canvas = Ui::Screen(scene, "Canvas");
    screens->canvas = Ref(canvas.Object()->GetComponent<tivra::Canvas>());
    BuildHud(canvas, *screens);
    Ui flyouts = canvas.Child("Flyouts");
    screens->flyoutLayer = Ref(flyouts.Object());
    BuildTooltip(canvas, *screens);
    BuildStartScreen(canvas, *screens);
    BuildEndScreen(canvas, *screens);
    Ui effects = canvas.Child("Effects");
    screens->effectsLayer = Ref(effects.Object());
    BuildWaitPopup(canvas, *screens);
    for (int mode = 0; mode < UI::kGameModes; ++mode) {
        screens->helpSets.push_back(BuildHowToPlay(canvas, *screens, mode));
    }
    BuildSettings(canvas, *screens);
    screens->buildBoard = BuildBoard;
    // The partner skin goes without the game's own lines.
    screens->ZorwickHideObjects = {Ref(&screens->tagline->Owner()), screens->emblem};
}

}  // namespace Tivra3PrimeSolitaireFreecell
