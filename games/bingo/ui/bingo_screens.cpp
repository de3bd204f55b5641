#include "games/bingo/ui/bingo_screens.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/line_renderer.h"
#include "engine/gfx/physics_2d.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_line.h"
#include "framework/pools/pools_manager.h"
#include "games/bingo/ui/accel_button.h"
#include "games/bingo/ui/active_power_up_screen.h"
#include "games/bingo/ui/blackout_pyramid.h"
#include "games/bingo/ui/board_swap_buttons.h"
#include "games/bingo/ui/board_swipe.h"
#include "games/bingo/ui/board_views.h"
#include "games/bingo/ui/buena_banner.h"
#include "games/bingo/ui/buena_line_vfx.h"
#include "games/bingo/ui/called_card_row.h"
#include "games/bingo/ui/callouts.h"
#include "games/bingo/ui/cam_resize.h"
#include "games/bingo/ui/card_look.h"
#include "games/bingo/ui/card_piece.h"
#include "games/bingo/ui/card_reveal.h"
#include "games/bingo/ui/combo_banner.h"
#include "games/bingo/ui/combo_display.h"
#include "games/bingo/ui/flyoffs.h"
#include "games/bingo/ui/help_clips.h"
#include "games/bingo/ui/hud.h"
#include "games/bingo/ui/hud_bonus_animation.h"
#include "games/bingo/ui/hud_lights.h"
#include "games/bingo/ui/input_forwarder.h"
#include "games/bingo/ui/mini_game_container.h"
#include "games/bingo/ui/new_card_timer.h"
#include "games/bingo/ui/perfect_game_panel.h"
#include "games/bingo/ui/power_up_button.h"
#include "games/bingo/ui/rain_of_cards.h"
#include "games/bingo/ui/scene_effects.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/ui/skip_button.h"
#include "games/bingo/ui/start_screen.h"
#include "games/bingo/ui/tutorial_popup.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/art/art_library.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/hud_top_bar.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/services/stored_settings.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/while_alive.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

namespace {

// Each board's backdrop in its palette: its own colour in front, a darker one behind.
const Color kBoardColors[] = {Color::Hex(0x4a2a7a), Color::Hex(0x1f5566), Color::Hex(0x6a2448)};

// The game clock's warnings: a minute, thirty and ten seconds left with their sounds, then the last five counted.
Tivra3PrimeCommon::ClockWarnings BingoClockWarnings() {
    Tivra3PrimeCommon::ClockWarnings w;
    w.TimeWarnings = {60, 30, 10, 5, 4, 3, 2, 1};
    w.sounds = {"", "SoundClockWarning30s", "SoundClockWarning10s"};
    w.StartYellowTextIndex = 1;
    w.StartRedTextIndex = 2;
    w.CountdownStartSeconds = 5;
    w.countdownSound = "Countdown";
    w.roundDown = true;
    w.pulseEachSecond = false;
    return w;
}

// The caller's line for a warning in words, by its seconds left; none for the others.
const char* ClockWarningVoice(int seconds) {
    switch (seconds) {
        case 60:
            return "one_minute";
        case 30:
            return "thirty_seconds";
        case 10:
            return "ten_seconds";
        default:
            return nullptr;
    }
}

// A missed card's flash on the boards.
constexpr float kMissHighlightTime = 0.15f;
// A completed line's cards play one after another, this far apart; refreshed cards take their new cards this
// long after the last.
constexpr float kCardNextAnimDelay = 0.1f;
constexpr float kCardRefreshAnimDelay = 0.15f;
constexpr float kCardBlackoutAnimDelay = 0.5f;
// A called card starts its reveal this far along the belt, to the right of its slot.
constexpr float kRevealStartOffset = 150;
// The called card's place on the caller's table.
constexpr Vec2 kCurrentCardAt{30, 4};

}  // namespace

// ---- building

void BingoScreens::BuildFace(Ui parent, CardFace& face, Vec2 size, bool touchable) {
    Ui root = parent.Child("Card");
    root.Size(size);
    face.root = Ref(root.Object());
    face.frame = Box(root, {.top = Color::White(), .bottom = Color::White(), .radius = 12, .shadow = true}, touchable);
    Ui inner = root.Child("Face");
    Anchor(inner.Object(), {0, 0}, {1, 1});
    inner.Rect().sizeDelta = {-8, -8};
    face.inner = Box(inner, {.top = kCream, .bottom = Color::Hex(0xf3e2c4), .radius = 9});
    Ui picture = inner.Child("Picture");
    Anchor(picture.Object(), {0.2f, 0.36f}, {0.8f, 0.95f});
    face.picture = picture.Add<tivra::Image>();
    face.picture->preserveAspect = true;
    face.picture->raycastTarget = false;
    Ui number = inner.Child("Number");
    Anchor(number.Object(), {0.03f, 0.72f}, {0.4f, 0.99f});
    face.number = TextLabel(number, "Label", "", 17, kInk, tivra::TextAlign::Left);
    face.number->style.autoSize = true;
    face.number->style.minSize = 15;
    face.number->style.family = "League Spartan";
    Ui name = inner.Child("Name");
    Anchor(name.Object(), {0.03f, 0.02f}, {0.97f, 0.36f});
    // Never smaller than 15 points: a long name takes two lines.
    face.name = TextLabel(name, "Label", "", 16, kInk, tivra::TextAlign::Center);
    face.name->style.autoSize = true;
    face.name->style.minSize = 15;
    face.name->style.lineSpacing = 0.9f;
    Ui glow = root.Child("Glow");
    Anchor(glow.Object(), {0, 0}, {1, 1});
    glow.Rect().sizeDelta = {8, 8};
    face.glow =
        Box(glow, {.top = Color::Clear(), .bottom = Color::Clear(), .radius = 15, .borderWidth = 4, .border = kGold});
    glow.Object()->SetActive(false);
    Ui daub = root.Child("Daub");
    Anchor(daub.Object(), {0.12f, 0.12f}, {0.88f, 0.88f});
    auto bean = daub.Add<tivra::Image>();
    bean->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("coin_silver");
    bean->preserveAspect = true;
    bean->raycastTarget = false;
    face.daub = Ref(daub.Object());
    daub.Object()->SetActive(false);
    Ui highlight = root.Child("Highlight");
    Anchor(highlight.Object(), {0, 0}, {1, 1});
    highlight.Rect().sizeDelta = {10, 10};
    face.highlight = Box(highlight, {.top = Color::Clear(),
                                     .bottom = Color::Clear(),
                                     .radius = 16,
                                     .borderWidth = 5,
                                     .border = Color(1, 0.85f, 0.3f, 0)});
    highlight.Object()->SetActive(false);
    // A used wild card is dimmed under a gold seal with its star.
    Ui used = root.Child("WildUsed");
    Anchor(used.Object(), {0, 0}, {1, 1});
    Box(used, {.top = Color(0.1f, 0.05f, 0.2f, 0.5f), .bottom = Color(0.1f, 0.05f, 0.2f, 0.6f), .radius = 12});
    Ui seal = used.Child("Seal");
    seal.At({0.5f, 0.5f}, {0, 8}, {size.x * 0.5f, size.x * 0.5f});
    Box(seal, {.top = kGold, .bottom = kGoldDeep, .radius = size.x * 0.25f, .borderWidth = 3, .border = kCream});
    TextLabel(seal.Child("Star").At({0.5f, 0.5f}, {0, 0}, {size.x * 0.5f, size.x * 0.5f}), "Label", "★", size.x * 0.3f,
              kCream, tivra::TextAlign::Center);
    face.wildUsed = Ref(used.Object());
    used.Object()->SetActive(false);
}

void CardFace::SetHighlighted(bool on) {
    tivra::RoundedBox* h = highlight.TryGet();
    if (!h || h->Owner().ActiveSelf() == on) {
        return;
    }
    h->Owner().SetActive(on);
    highlightAge = 0;
    h->look.border.a = 0;
}

void CardFace::SetWildUsed() {
    if (!isWild) {
        return;
    }
    SetHighlighted(false);
    if (tivra::SceneObject* mark = wildUsed.TryGet()) {
        mark->SetActive(true);
    }
    isWild = false;
}

void CardFace::TickCelebrate(float dt) {
    tivra::Image* p = picture.TryGet();
    if (celebrateAge < 0 || !p) {
        return;
    }
    celebrateAge += dt;
    const float u = std::min(1.0f, celebrateAge / kCelebrateSeconds);
    p->Owner().SetLocalScale(1 + 0.18f * std::sin(u * 3.14159265f));
    if (u >= 1) {
        celebrateAge = -1;
    }
}

void CardFace::TickHighlight(float dt, float delay, float fade) {
    tivra::RoundedBox* h = highlight.TryGet();
    if (!h || !h->Owner().ActiveSelf()) {
        return;
    }
    highlightAge += dt;
    h->look.border.a = fade > 0 ? std::clamp((highlightAge - delay) / fade, 0.0f, 1.0f) : highlightAge >= delay;
}

void BingoScreens::ShowFace(CardFace& face, int cardID) const {
    if (const BingoWorld* w = World()) {
        ShowFaceOf(face, w->deck, cardID);
    } else if (tivra::SceneObject* root = face.root.TryGet()) {
        face.cardID = cardID;
        root->SetActive(false);
    }
}

void BingoScreens::ShowFaceOf(CardFace& face, const DeckManager& deck, int cardID) {
    const CardData* card = cardID >= 0 ? deck.GetCard(cardID) : nullptr;
    face.cardID = cardID;
    if (tivra::SceneObject* root = face.root.TryGet()) {
        root->SetActive(card != nullptr);
    }
    if (!card) {
        return;
    }
    const bool wild = card->Type == ECardType::WildCard;
    const PaletteLook look = wild ? WildLook() : PaletteOf(deck, cardID);
    if (tivra::RoundedBox* f = face.frame.TryGet()) {
        f->look.top = look.top;
        f->look.bottom = look.bottom;
    }
    if (tivra::Image* p = face.picture.TryGet()) {
        // A standard card shows its own picture; a wild card, which stands for a whole category, its emblem.
        p->sprite = CardPictureUi(deck, cardID);
    }
    face.isWild = wild;
    if (tivra::SceneObject* mark = face.wildUsed.TryGet()) {
        mark->SetActive(false);
    }
    face.SetHighlighted(wild);
    const std::string label = card->DisplayName;
    if (tivra::Label* n = face.number.TryGet()) {
        n->SetText(wild ? std::string("★") : std::to_string(card->ID + 1));
        n->color = look.ink;
        n->style.color = look.ink;
    }
    if (tivra::Label* n = face.name.TryGet()) {
        n->SetText(label);
        n->color = look.ink;
        n->style.color = look.ink;
    }
}

BingoScreens* BingoScreens::Build(Ui canvas, BingoWorld& world) {
    auto* screens = canvas.Object()->AddComponent<BingoScreens>();
    screens->world = Ref(&world);
    screens->canvas = Ref(canvas.Object()->GetComponent<tivra::Canvas>());
    world.SetPresentation(screens);
    // English until the stored language is read with the join record.
    world.localization.Initialize(LocalizationService::kDefaultCode);

    // The sky stands in the world behind the boards (the interface draws over the world); the bunting hangs over
    // it along the top.
    tivra::SceneObject* skyObject = canvas.Object()->GetScene()->CreateObject("Sky");
    auto* skySprite = skyObject->AddComponent<tivra::SpriteRenderer>();
    skySprite->sprite = Tivra3PrimeCommon::ArtLibrary::World("board_sky");
    skySprite->sortingOrder = -1000;
    skyObject->SetLocalPosition({0, 0, 5});
    screens->sky = Ref(skyObject);
    Ui back = canvas.Child("Background");
    back.Fill();
    Ui bunting = back.Child("Bunting");
    bunting.At({0.5f, 1}, {0, 0}, {620, 100});
    screens->bunting = Ref(bunting.Object());
    auto flags = bunting.Add<tivra::Image>();
    flags->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("bunting");
    flags->raycastTarget = false;

    // The rain of cards behind the start screen: a few large cards in front, more and smaller ones behind them,
    // dimmer the further back.
    Ui rain = canvas.Child("Rain");
    rain.Fill();
    screens->rain = Ref(rain.Object());
    screens->rainOfCards = rain.Add<RainOfCards>();
    screens->rainOfCards->layers = {{.count = 3, .scale = 1.15f, .offset = 0.82f, .fallTime = 8, .coverAlpha = 0},
                                    {.count = 5, .scale = 0.85f, .offset = 0.9f, .fallTime = 11, .coverAlpha = 0.25f},
                                    {.count = 8, .scale = 0.6f, .offset = 0.95f, .fallTime = 15, .coverAlpha = 0.5f}};
    screens->rainOfCards->showFace = [screens](CardFace& face, int cardID) { screens->ShowFace(face, cardID); };
    // From under the fan to the foot of the buttons the rain falls faint behind the title, the words and the buttons.
    screens->rainOfCards->bandFromTop = 330;
    screens->rainOfCards->bandAboveFoot = 90;
    screens->rainOfCards->bandAlpha = 0.3f;

    // --- The game's column: the heads-up display, the called cards, the boards and the buttons.
    Ui game = canvas.Child("Game");
    game.Fill();
    screens->hud = Ref(game.Object());
    screens->hudView = game.Add<HUD>();
    HUD& hud = *screens->hudView;
    hud.world = Ref(&world);
    // Behind the column, the backdrop of a power-up that owns the screen: a dusk veil lifting as play comes back,
    // the free image's sea green, instant calls' sunset.
    {
        Ui backdrop = game.Child("PowerUpBG");
        backdrop.Fill();
        const tivra::BoxLook none = {
            .top = Color(0.04f, 0.06f, 0.19f, 0.45f), .bottom = Color(0.04f, 0.06f, 0.19f, 0.45f), .radius = 0};
        hud.powerupBGs = {
            none,
            none,
            none,
            {.top = Color(0.12f, 0.71f, 0.66f, 0.5f), .bottom = Color(0.05f, 0.3f, 0.4f, 0.6f), .radius = 0},
            {.top = Color(1, 0.62f, 0.26f, 0.5f), .bottom = Color(0.72f, 0.25f, 0.16f, 0.6f), .radius = 0}};
        hud.PlateColors = {Color::White(), Color::White(), Color::White(), Color(0.72f, 1, 0.94f, 1),
                           Color(1, 0.84f, 0.62f, 1)};
        hud.powerupBG_Image = Box(backdrop, hud.powerupBGs[0]);
        hud.powerupBG_Image->color.a = 0;
    }
    Ui g = game.Child("Column");
    g.At({0.5f, 0.5f}, {0, 0}, {540, 960});
    auto fit = g.Add<Tivra3PrimeCommon::FitHeight>();
    fit->shortest = 960;
    fit->tallest = 1240;
    // Never wider than the screen: a very tall one shows the whole column with a band of sky above and below.
    fit->fitWidth = true;
    screens->column = Ref(g.Object());
    screens->columnFit = fit;

    Ui top = g.Child("TopBar");
    screens->topBar = Ref(top.Object());
    top.At({0.5f, 1}, {0, -10}, {520, 146});
    hud.plates.push_back(Box(top, Panel(Color::Hex(0x1d2f5e), Color::Hex(0x141a3d), 24)));
    Tivra3PrimeCommon::HudTopBarOptions barOptions;
    barOptions.clockText = "3:00";
    barOptions.trackTop = Color::Hex(0x0b1030);
    barOptions.trackBottom = Color::Hex(0x1a2150);
    Tivra3PrimeCommon::HudTopBar bar = Tivra3PrimeCommon::BuildHudTopBar(top, barOptions);
    hud.InforBar = Ref(top.Object());
    hud.timer = Ref(bar.timer);
    hud.scoreDisplay = Ref(bar.score);
    hud.prizeMeter = Ref(bar.prizeMeter);
    // Frost over the clock while a time freeze holds it, its time left running out along the foot.
    {
        Ui plate = top.Child("FrozenPlate");
        plate.At({0, 1}, {12, -8}, {180, 100});
        Box(plate, {.top = Color(0.75f, 0.93f, 1, 0.28f),
                    .bottom = Color(0.45f, 0.78f, 1, 0.18f),
                    .radius = 18,
                    .borderWidth = 3,
                    .border = Color::Hex(0x8fe3ff)});
        Ui track = plate.Child("Track");
        track.At({0.5f, 0}, {0, 10}, {150, 8});
        Box(track, {.top = Color(0, 0, 0, 0.4f), .bottom = Color(0, 0, 0, 0.3f), .radius = 4});
        Ui fill = track.Child("Fill");
        fill.Rect().anchorMin = {0, 0};
        fill.Rect().anchorMax = {1, 1};
        fill.Rect().pivot = {0, 0.5f};
        fill.Rect().sizeDelta = {0, 0};
        hud.frozenTimer = Box(fill, {.top = Color::Hex(0xd9fbff), .bottom = Color::Hex(0x38bdf8), .radius = 4});
        hud.frozenPlate = Ref(plate.Object());
        plate.Object()->SetActive(false);
    }
    bar.timer->timeLeft = [screens]() -> float {
        const BingoRules* rules = screens->Rules();
        if (!rules) {
            return screens->world && screens->world->DataConfig
                       ? float(screens->world->DataConfig->MaxTimeSeconds.UnprotectedValue())
                       : 300;
        }
        return std::max(0.0f, rules->Locker().TimeRemaining());
    };
    bar.timer->playSound = [screens](const char* key) { screens->PlaySound(key); };
    // The clock reads whole seconds rounded down, so its last second shows 0:00. Its warnings come over the boards:
    // a minute, thirty and ten seconds left in words, the last five as numbers.
    bar.timer->showWarning = [screens](const std::string&, int seconds) {
        screens->ShowCallout(tivra::Format(screens->Text("clock_seconds_left"), seconds), kGold);
        // The caller says it too, in the cards' language and voice.
        if (BingoWorld* w = screens->World(); w && ClockWarningVoice(seconds)) {
            w->PlayVoice(ClockWarningVoice(seconds));
        }
    };
    bar.timer->showCountdown = [screens](int seconds) { screens->ShowCallout(std::to_string(seconds), kRed); };
    bar.timer->showTimesUp = [](const std::string&) {};
    bar.timer->UseWarnings(BingoClockWarnings());
    // Under the clock, the share of the game's time left; it greys while the clock is held.
    {
        Ui track = top.Child("TimeTrack");
        track.At({0, 0}, {22, 10}, {170, 7});
        Box(track, {.top = Color(0, 0, 0, 0.35f), .bottom = Color(0, 0, 0, 0.25f), .radius = 3.5f});
        Ui fill = track.Child("Fill");
        fill.Rect().anchorMin = {0, 0};
        fill.Rect().anchorMax = {1, 1};
        fill.Rect().pivot = {0, 0.5f};
        fill.Rect().sizeDelta = {0, 0};
        hud.img_TimerFill = Box(fill, {.top = Color::Hex(0x8ff0a4), .bottom = Color::Hex(0x2fbf71), .radius = 3.5f});
    }
    bar.score->ScoreDisplayChanged.Add(screens, [screens](int shown) {
        if (auto* m = screens->hudView->prizeMeter.TryGet(); m && m->Owner().ActiveSelf()) {
            m->OnScoreDisplayChanged(shown);
        }
    });
    bar.prizeMeter->playSound = [screens](const char* key) { screens->PlaySound(key); };
    // The meter runs through every payout passed, one place at a time, bumping the prize at each.
    bar.prizeMeter->options.placeSteps = true;
    bar.prizeMeter->options.stepFill = true;

    // The caller's table: the cards called before on the left, the card called now in the middle, its time and the
    // deck on the right.
    Ui called = g.Child("Called");
    called.At({0.5f, 1}, {0, -164}, {520, 196});
    screens->calledArea = Ref(called.Object());
    hud.plates.push_back(Box(called, Panel(Color::Hex(0x6b1f4f), Color::Hex(0x3d0f30), 24)));
    Ui shelf = called.Child("Shelf");
    shelf.At({0, 0.5f}, {12, -6}, {182, 150});
    Box(shelf, {.top = Color(0, 0, 0, 0.25f), .bottom = Color(0, 0, 0, 0.15f), .radius = 14});
    screens->shelfCaption = TextLabel(shelf.Child("Caption").At({0.5f, 1}, {0, 22}, {182, 22}), "Label", "CALLED", 15,
                                      kDim, tivra::TextAlign::Center);
    screens->shelfCaption->style.autoSize = true;
    screens->shelfCaption->style.minSize = 15;
    // The cards called before the current one: a few faces that the row slides between its slots.
    for (int i = 0; i < 7; ++i) {
        CardFace face;
        Ui slot = shelf.Child("History" + std::to_string(i));
        slot.At({0.5f, 0.5f}, {0, 0}, {58, 78});
        BuildFace(slot, face, {58, 78}, false);
        Anchor(face.root.Get(), {0, 0}, {1, 1});
        face.root->SetActive(false);
        slot.Object()->SetActive(false);
        // Too small for a name: the number and the picture say which card it was.
        face.name->Owner().SetActive(false);
        Anchor(&face.picture->Owner(), {0.1f, 0.08f}, {0.9f, 0.78f});
        screens->history.push_back(face);
    }
    screens->historyRow = shelf.Add<CalledCardRow>();
    CalledCardRow& row = *screens->historyRow;
    row._newCardPosition = {56, 4};
    row._spacing = 38;
    row.instantSpacing = 58;
    row.faces = &screens->history;
    row.showFace = [screens](CardFace& face, int cardID) { screens->ShowFace(face, cardID); };
    row.currentCardPoint = [screens, shelf = Ref(shelf.Object())]() -> Vec2 {
        const tivra::SceneObject* card = screens->calledCard.root.TryGet();
        if (!card || !shelf) {
            return {0, 0};
        }
        return screens->CanvasPointOf(*card) - screens->CanvasPointOf(*shelf);
    };
    // A card with nothing left to daub on any board carries its daub; a wild card used up carries its own mark.
    row.isUsed = [screens](int cardID) {
        const BingoRules* rules = screens->Rules();
        return rules && rules->Run().MarkedHistoryCardIDs.count(cardID) > 0 &&
               rules->Run().UsedWildCardIDs.count(cardID) == 0;
    };
    // The mini-game meter, when the entry has mini-games: points fill it, a full one opens a game.
    Ui meter = shelf.Child("Meter");
    meter.At({0.5f, 0}, {0, 8}, {166, 22});
    hud.miniGameProgressFill = Ref(meter.Object());
    screens->Localize(TextLabel(meter.Child("Caption").At({0, 0.5f}, {0, 0}, {60, 22}), "Label", "BONUS", 15, kGold,
                                tivra::TextAlign::Left),
                      "meter_bonus");
    Ui track = meter.Child("Track");
    track.At({1, 0.5f}, {0, 0}, {100, 10});
    Box(track, {.top = Color(0, 0, 0, 0.5f), .bottom = Color(0, 0, 0, 0.35f), .radius = 5});
    Ui meterFill = track.Child("Fill");
    meterFill.Rect().anchorMin = {0, 0};
    meterFill.Rect().anchorMax = {0, 1};
    meterFill.Rect().pivot = {0, 0.5f};
    meterFill.Rect().sizeDelta = {0, 0};
    hud.meterFill = Box(meterFill, {.top = kGold, .bottom = kGoldDeep, .radius = 5});
    meter.Object()->SetActive(false);
    Ui current = called.Child("Current");
    current.At({0.5f, 0.5f}, kCurrentCardAt, {124, 164});
    BuildFace(current, screens->calledCard, {124, 164}, false);
    Anchor(screens->calledCard.root.Get(), {0, 0}, {1, 1});
    screens->calledReveal = Ui(screens->calledCard.root.Get()).Add<CardReveal>();
    screens->calledReveal->picture = screens->calledCard.picture;
    screens->calledReveal->nameLabel = screens->calledCard.name;
    screens->calledReveal->background = screens->calledCard.frame;
    screens->calledCard.root->SetActive(false);
    // Beside the card: its time on the timer wheel with the seconds left in its middle, then the deck's count.
    Ui side = called.Child("Side");
    side.At({1, 0.5f}, {-10, 0}, {116, 170});
    screens->Localize(TextLabel(side.Child("TimeCaption").At({0.5f, 1}, {0, 2}, {116, 20}), "Label", "TIME", 15, kDim,
                                tivra::TextAlign::Center),
                      "caption_time");
    Ui wheelSpot = side.Child("TimerSpot");
    wheelSpot.At({0.5f, 1}, {0, -16}, {84, 84});
    screens->newCardTimer = Ref(NewCardTimer::Build(wheelSpot));
    screens->newCardTimer->feed = [screens]() {
        NewCardTimerFeed f;
        if (const BingoRules* rules = screens->Rules()) {
            f.gameTimerPaused = rules->IsGameTimerPaused();
            f.activeStreakCount = rules->Run().ActiveStreakCount;
            f.remainingCardsToLoseStreak = rules->Run().RemainingCardsToLoseStreak;
        }
        return f;
    };
    screens->_enableCardTimer = true;
    screens->newCardTimer->Enabled = screens->_enableCardTimer;
    hud.cardTimer = TextLabel(Ui(screens->newCardTimer->face.Get()).Child("Time").At({0.5f, 0.5f}, {0, 1}, {56, 36}),
                              "Label", "...", 26, kCream, tivra::TextAlign::Center);
    hud.cardTimer->style.family = "League Spartan";
    hud.cardTimer->style.autoSize = true;
    hud.cardTimer->style.minSize = 16;
    Ui deck = side.Child("DeckRow");
    deck.At({0.5f, 1}, {0, -102}, {116, 34});
    Ref<tivra::Label> deckCaption = TextLabel(deck.Child("DeckCaption").At({0, 0.5f}, {2, 0}, {60, 22}), "Label",
                                              "DECK", 15, kDim, tivra::TextAlign::Right);
    deckCaption->style.autoSize = true;
    deckCaption->style.minSize = 15;
    deckCaption->style.wrap = false;
    screens->Localize(deckCaption, "caption_deck");
    hud.deckCount =
        TextLabel(deck.Child("Deck").At({1, 0.5f}, {-4, 0}, {48, 34}), "Label", "", 26, kCream, tivra::TextAlign::Left);
    hud._imgDeck = deckCaption;
    hud.streak = TextLabel(side.Child("Streak").At({0.5f, 1}, {0, -138}, {116, 30}), "Label", "", 17, kGold,
                           tivra::TextAlign::Center);
    hud.streak->style.autoSize = true;
    hud.streak->style.minSize = 15;

    // The board swap row: which board is in front, and a numbered button for each board.
    Ui swap = g.Child("BoardSwap");
    screens->swapRow = Ref(swap.Object());
    swap.At({0.5f, 1}, {0, -366}, {520, 56});
    screens->boardCaption = TextLabel(swap.Child("Caption").At({0, 0.5f}, {12, 0}, {240, 30}), "Label", "", 20, kCream,
                                      tivra::TextAlign::Left);
    screens->boardCaption->style.family = "League Spartan";
    Ui swapRow = swap.Child("Buttons");
    swapRow.At({1, 0.5f}, {-4, 0}, {228, 56});
    swapRow.Row({.gap = 18, .padding = 0, .stretch = false});
    auto container = swap.Add<BoardSwapContainer>();
    screens->boardSwap = container;
    for (int i = 0; i < 3; ++i) {
        Ref<tivra::Button> button = FaceButton(swapRow, "Board" + std::to_string(i + 1), {0.5f, 0.5f}, {0, 0}, {64, 56},
                                               SecondaryLook(), std::to_string(i + 1), 28, kCream);
        button->greyWhenDisabled = false;
        auto option = Ui(&button->Owner()).Add<BoardSwapOptionButton>();
        option->ButtonComp = button;
        option->buttonFace = Ref(button->Owner().GetComponent<tivra::RoundedBox>());
        option->LabelText = Ref(button->Owner().Find("Label")->GetComponent<tivra::Label>());
        option->UnselectedImage = SecondaryLook();
        option->SelectedImage = PrimaryLook();
        option->SelectedImage.radius = option->UnselectedImage.radius;
        // The touch area reaches half-way into the gaps and a little above and below the face.
        option->InputCatcher = Ui(&button->Owner()).Child("TouchArea").Add<InputCatcher>();
        option->SetRaycastPadding({9, 6, 9, 6});
        button->onClick.Add(screens, [option] {
            if (option->OnButtonClicked) {
                option->OnButtonClicked(option->BoardIndex());
            }
        });
        container->_boardSwapButtons.push_back(option);
    }
    container->_layoutGroup = Ref(swapRow.Object());
    // The single button the scene may show in place of the numbered ones: the boards in miniature, the one in front
    // raised in its colour; a press brings the next board.
    {
        Ref<tivra::Button> next =
            FaceButton(swap, "NextBoard", {1, 0.5f}, {-4, 0}, {228, 56}, SecondaryLook(), "", 20, kCream);
        next->label = "Next board";
        auto single = Ui(&next->Owner()).Add<BoardSwapButton>();
        single->ButtonComp = next;
        Ui minis = Ui(&next->Owner()).Child("Boards");
        minis.At({0, 0.5f}, {12, 0}, {92, 44});
        for (int i = 0; i < 3; ++i) {
            Ui mini = minis.Child("Board" + std::to_string(i + 1));
            mini.At({0, 0.5f}, {4 + float(i) * 22, 0}, {40, 40});
            Box(mini, {.top = Color::Hex(0xfff6e0), .bottom = Color::Hex(0xe8d6b0), .radius = 8, .shadow = true},
                false);
            Ui picture = mini.Child("Picture");
            picture.Fill(4);
            Box(picture, {.top = Color::White(), .bottom = Color(0.85f, 0.85f, 0.85f, 1), .radius = 5}, false);
            single->_boardCards.emplace_back(mini.Object());
        }
        single->LabelText = TextLabel(Ui(&next->Owner()).Child("Caption").At({1, 0.5f}, {-46, 0}, {100, 30}), "Label",
                                      "", 20, kCream, tivra::TextAlign::Right);
        single->LabelText->style.family = "League Spartan";
        for (int i = 1; i <= 3; ++i) {
            single->nameStrings.push_back(tivra::Format(screens->Text("board_name"), i));
        }
        Ui arrows = Ui(&next->Owner()).Child("Arrows");
        arrows.At({1, 0.5f}, {-10, 0}, {30, 30});
        arrows.Rect().pivot = {0.5f, 0.5f};
        single->IconAnim = Ref(arrows.Object());
        single->_2ArrowObject =
            Ref(&TextLabel(arrows.Child("Two"), "Label", "↔", 24, kGold, tivra::TextAlign::Center)->Owner());
        single->_3ArrowObject =
            Ref(&TextLabel(arrows.Child("Three"), "Label", "»", 26, kGold, tivra::TextAlign::Center)->Owner());
        container->_boardSwapButton = single;
        next->Owner().SetActive(false);
    }
    container->boardPalette = [](int board) {
        const Color front = kBoardColors[board % 3];
        return BoardColorPalette{.DefaultColor = front,
                                 .HideColor = Color(front.r * 0.5f, front.g * 0.5f, front.b * 0.5f, 1)};
    };
    // A board's button, or the next-board button, hurries a running combo to its end and, like a skip, closes a
    // first-time popup still standing; the swipe does the move.
    container->onNextBoardClicked = [screens] {
        screens->AbortAllSequence(false);
        if (TutorialPopup* popup = screens->tutorialPopup.TryGet()) {
            popup->ForceToClose();
        }
        if (SwipeController* s = screens->swipe.TryGet(); s && s->interactable) {
            s->SnapToNextBoard(false);
        }
    };
    container->onBoardButtonClicked = [screens](int index) {
        screens->AbortAllSequence(false);
        if (TutorialPopup* popup = screens->tutorialPopup.TryGet()) {
            popup->ForceToClose();
        }
        if (SwipeController* s = screens->swipe.TryGet(); s && s->interactable) {
            s->SnapBoard(index, false);
        }
    };
    swap.Object()->SetActive(false);

    // The area the column keeps for the boards, between the swap row and the buttons: the boards stand in the
    // world over it, and a drag that starts over it may swipe them.
    Ui area = g.Child("Boards");
    area.Rect().Stretch(6, 118, 6, 426);
    screens->boardsArea = Ref(area.Object());
    tivra::SceneObject* boardsObject = canvas.Object()->GetScene()->CreateObject("BoardManager");
    screens->boardsRoot = Ref(boardsObject);
    screens->boardsContainer = Ref(boardsObject->AddComponent<WorldElementContainer>());
    // The boards' stage: velvet over the whole area kept for them, behind every board and in front of the sky, so
    // that a tall screen's room round the boards is part of the show.
    {
        tivra::SceneObject* stageObject = boardsObject->CreateChild("Stage");
        auto* stage = stageObject->AddComponent<tivra::SpriteRenderer>();
        stage->sprite = Tivra3PrimeCommon::ArtLibrary::World("board_stage");
        stage->drawMode = tivra::SpriteDrawMode::Sliced;
        stage->sortingOrder = -900;
        stageObject->SetLocalPosition({0, 0, 1});
        stageObject->SetActive(false);
        screens->stage = Ref(stage);
    }
    // The camera fits the screen's shape, and moves the boards to the middle of their area.
    // (The scene is still being built: the camera is found among its objects.)
    const std::vector<CamResize*> fitters = canvas.Object()->GetScene()->FindComponents<CamResize>(true);
    if (CamResize* resize = fitters.empty() ? nullptr : fitters.front()) {
        resize->WorldAnchoredZone = Ref(area.Object()->GetComponent<tivra::RectTransform>());
        resize->_worldElementContainers = {screens->boardsContainer};
        resize->repositionGameElements = [screens](tivra::Vec3 movement) { screens->RepositionGameElements(movement); };
        screens->camResize = Ref(resize);
    }
    screens->swipe = Ref(boardsObject->AddComponent<SwipeController>());
    SwipeController& swipe = *screens->swipe;
    swipe.onBoardCentered = [screens](int index) { screens->FocusBoard(index, false); };
    swipe.onBoardShown = [screens](int board, bool art, bool takesTaps) { screens->ShowBoard(board, art, takesTaps); };
    swipe.onSwitch = [screens] { screens->PlaySound("SwipeBoard"); };
    swipe.onShortDragRelease = [screens](Vec2 press, Vec2 release) { screens->TapAfterShortDrag(press, release); };
    swipe.onPress = [screens](Vec2) { screens->PressBoards(); };
    swipe.onDragReport = [screens](const char* action, Vec2 at) {
        if (BingoWorld* w = screens->World(); w && w->currentGame) {
            w->ReportInput(action, at.x, at.y, "", "");
        }
    };
    // The boards behind stand a little higher and to one side of the one in front, each place a tenth smaller;
    // a move turns them a few degrees on the way.
    swipe.config.MinScaleMultiplier = 1;
    swipe.config.ProgressiveScaleAmount = 0.08f;
    swipe.config.MinPositionMultiplier = 0.05f;
    // The signs keep the boards still to come on the right whatever moved them last (each tuning's flags flip
    // its own components).
    // On the way the board swings out quickly and eases into its place; it turns most a little past half way
    // and straightens a touch as it settles.
    // At rest behind the front board a board shows only a sliver; on its way past it swings well out.
    const tivra::AnimationCurve sideways({{0, 0, 3.6f, 3.6f}, {0.5f, 1.3f, 0, 0}, {1, 0.22f, -1.6f, -1.6f}});
    const tivra::AnimationCurve upwards({{0, 0, 0.4f, 0.4f}, {1, 1, 1.6f, 1.6f}});
    const tivra::AnimationCurve turn({{0, 0, 3.2f, 3.2f}, {0.5f, 1, 0, 0}, {1, 0.15f, -1.2f, -1.2f}});
    swipe.horizontalTuning = {.maxAngle = 7,
                              .amtXOffset = 0.45f,
                              .amtYOffset = 0,
                              .rotCurve = turn,
                              .xCurve = sideways,
                              .yCurve = upwards,
                              .yCurveCyclingMult = 1};
    swipe.verticalTuning = {.maxAngle = -4,
                            .amtXOffset = -0.45f,
                            .amtYOffset = 0.2f,
                            .rotCurve = turn,
                            .xCurve = sideways,
                            .yCurve = upwards,
                            .yCurveCyclingMult = 0.5f};
    swipe.cycleTuning = {.maxAngle = -7,
                         .amtXOffset = -0.45f,
                         .amtYOffset = 0,
                         .rotCurve = turn,
                         .xCurve = sideways,
                         .yCurve = upwards,
                         .yCurveCyclingMult = 1};
    // The boards move when a drag ends; following the finger is a choice of the scene, left off.
    swipe.allowManualDrag = false;
    // A board's size, its cells' gaps and margins; the cards are wider than high so that a name reads on one line.
    screens->boardLayout = {.Size = {5.0f, 4.1f}, .Spacing = {0.06f, 0.06f}, .Padding = {}};
    // The light rigs: a string of bulbs in the margin round the board in front.
    Ui rigs = area.Child("LightRigs");
    rigs.Fill();
    hud.lightRigs = rigs.Add<BulbLights>();
    // The conveyor's lights along the foot of the caller's table.
    Ui belt = Ui(screens->calledArea.Get()).Child("BeltLights");
    belt.Fill();
    screens->beltLights = belt.Add<BulbLights>();
    screens->beltLights->shape = BulbLights::Shape::Row;
    screens->beltLights->inset = 3.5f;
    screens->beltLights->spacing = 20;
    screens->beltLights->bulbSize = 7;

    // The buttons below the boards.
    Ui bottom = g.Child("Buttons");
    bottom.At({0.5f, 0}, {0, 16}, {520, 92});
    screens->bottomBar = Ref(bottom.Object());
    // The pause button sits in the top bar between the clock and the score.
    hud._buttonSettings = FaceButton(top, "Pause", {0.5f, 1}, {0, -16}, {64, 56}, SecondaryLook(), "II", 26, kCream);
    BuildSlotBar(bottom, *screens, true);
    screens->skipButton =
        FaceButton(bottom, "Skip", {1, 0.5f}, {-144, 0}, {136, 84}, SecondaryLook(), screens->Text("skip"), 30, kCream);
    screens->buenaButton = FaceButton(bottom, "Buena", {1, 0.5f}, {0, 0}, {136, 84}, PrimaryLook(),
                                      screens->Text("callout_buena"), 30, kInk);
    screens->buenaCount = TextLabel(Ui(&screens->buenaButton->Owner()).Child("Count").At({1, 1}, {6, 10}, {40, 40}),
                                    "Label", "", 20, Color::White(), tivra::TextAlign::Center);
    Box(Ui(&screens->buenaCount->Owner()), {.top = kRed, .bottom = Color::Hex(0xc81e3a), .radius = 20});
    screens->buenaCount->Owner().SetActive(false);
    // GO! speeds the countdown while it is held, a finger sliding off it included.
    hud._accelButton =
        Ref(AccelButton::Build(bottom, "Go", {1, 0.5f}, {-144, 0}, {136, 84}, PrimaryLook(), "GO!", 34, kInk));
    // The button lets go as it is switched off, which the scene's teardown may do after the screens have gone.
    hud._accelButton->onAccelButtonActive = [self = Ref(screens)](bool engaged) {
        if (BingoScreens* s = self.TryGet()) {
            s->AccelButtonActive(engaged);
        }
    };
    hud._accelButton->Owner().SetActive(false);
    hud._buttonSettings->onClick.Add(screens, [screens] {
        if (auto* s = screens->settings.TryGet()) {
            s->Open();
        }
    });
    screens->skipRule = Ref(SkipButton::On(*screens->skipButton));
    screens->skipRule->fx_Streaking =
        Ref(ButtonGlow::Build(Ui(&screens->skipButton->Owner()), "StreakingFX", kGold, 1.2f));
    screens->skipRule->fx_StreakEnding =
        Ref(ButtonGlow::Build(Ui(&screens->skipButton->Owner()), "StreakEndingFX", Color::Hex(0xff7a45), 3));
    screens->comboDisplay = Ref(ComboDisplay::Build(Ui(&screens->skipButton->Owner())));
    screens->skipRule->comboDisplay = screens->comboDisplay;
    ComboDisplay& streakReadout = *screens->comboDisplay;
    streakReadout.text = [screens](const char* key) { return screens->Text(key); };
    streakReadout.playSound = [screens](const char* key) { screens->PlaySound(key); };
    streakReadout.shout = [screens](int level) {
        if (BingoWorld* w = screens->World()) {
            w->PlayVoice("shout_" + std::to_string(std::clamp(level, 0, 3) + 1));
        }
    };
    streakReadout.streakLevel = [screens](int lines) {
        const BingoRules* rules = screens->Rules();
        return rules ? rules->Tuning().GetStreakLevel(lines) : 0;
    };
    screens->skipButton->onClick.Add(screens, [screens] {
        // A skip, like a board's button, closes a first-time popup still standing.
        if (TutorialPopup* popup = screens->tutorialPopup.TryGet()) {
            popup->ForceToClose();
        }
        if (BingoWorld* w = screens->World(); w && w->currentGame) {
            w->ReportInput("Skip", 0, 0, "", "");
            const GameState& run = w->currentGame->Run();
            const bool before = run.CurrentDisplayedCardSkipped;
            screens->AbortAllSequence(false);
            w->currentGame->PressSkip();
            screens->skipRule->OnClicked(*w->currentGame, !before && run.CurrentDisplayedCardSkipped);
        }
        screens->PlaySound("SoundSkipButton");
    });
    screens->buenaButton->onClick.Add(screens, [screens] {
        if (BingoWorld* w = screens->World(); w && w->currentGame) {
            w->ReportInput("Buena", 0, 0, "", "");
            w->currentGame->PressBuena();
        }
        screens->PlaySound("SoundBuenaButton");
    });

    // Over the boards: the countdown, the callouts, a red flash for a wrong daub, and the banners.
    Ui over = g.Child("Over");
    over.Rect().Stretch(6, 118, 6, 426);
    screens->overArea = Ref(over.Object());
    Ui search = over.Child("SearchLight");
    search.Fill();
    hud.searchLights = search.Add<SearchLight>();
    search.Object()->SetActive(false);
    Ui finger = over.Child("Finger");
    finger.At({0.5f, 0.5f}, {0, 0}, {72, 88});
    auto fingerImage = finger.Add<tivra::Image>();
    fingerImage->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("finger");
    fingerImage->preserveAspect = true;
    fingerImage->raycastTarget = false;
    screens->finger = Ref(finger.Object());
    finger.Object()->SetActive(false);
    Ui flash = over.Child("WrongFlash");
    flash.Fill(-6);
    hud.wrongDaubBG = Box(flash, {.top = Color(1, 0.2f, 0.3f, 0.0f),
                                  .bottom = Color(1, 0.2f, 0.3f, 0.0f),
                                  .radius = 20,
                                  .borderWidth = 6,
                                  .border = Color(1, 0.3f, 0.35f, 0)});
    hud.countdown = Tivra3PrimeCommon::BigNumber(over.Child("Countdown").At({0.5f, 0.5f}, {0, 0}, {400, 200}), "Label",
                                                 "", 150, Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    screens->countdownObject = Ref(hud.countdown->Owner().Parent());
    hud.countdown->Owner().SetActive(false);
    // The end's blackout pyramid stands behind the callouts; held, it hurries the end.
    screens->pyramid = Ref(BlacoutPyramid::Build(over));
    screens->pyramid->inEndSequence = [screens] {
        const BingoRules* rules = screens->Rules();
        return rules && rules->CurrentState() == EGameState::EndGameSequence;
    };
    screens->Localize(screens->pyramid->hint, "hold_to_hurry");
    screens->pyramid->accelBtn->onAccelButtonActive = hud._accelButton->onAccelButtonActive;
    // The short callouts ("Ready!", the clock's last seconds) stand over the shelf of called cards, clear of the
    // boards, whose top row they hid just as the first card was called.
    Ui calloutSpot = shelf.Child("Callout");
    calloutSpot.Fill(6);
    screens->callout = Tivra3PrimeCommon::BigNumber(calloutSpot, "Label", "", 40, Color::Hex(0xfff1a6), kGoldDeep,
                                                    tivra::TextAlign::Center);
    screens->callout->style.autoSize = true;
    screens->callout->style.minSize = 18;
    screens->callout->style.wrap = false;
    screens->callout->effects.outlineWidth = 3;
    screens->callout->effects.outlineColor = kInk;
    screens->callout->Owner().SetActive(false);
    // The callouts' regions: the top, the middle and the foot of the boards, and anywhere for the grades, which
    // come up under the called card.
    {
        Ui calls = over.Child("Callouts");
        calls.Fill();
        auto manager = calls.Add<CalloutManager>();
        manager->library = &ShippedCalloutLibrary();
        AddCalloutTemplates(*manager);
        Ui upper = calls.Child("Upper");
        upper.At({0.5f, 1}, {0, -90}, {0, 0});
        Ui middle = calls.Child("Middle");
        middle.At({0.5f, 0.5f}, {0, 30}, {0, 0});
        Ui lower = calls.Child("Lower");
        lower.At({0.5f, 0}, {0, 110}, {0, 0});
        Ui custom = calls.Child("Custom");
        custom.Fill();
        manager->UpperRoot = Ref(upper.Object());
        manager->MiddleRoot = Ref(middle.Object());
        manager->LowerRoot = Ref(lower.Object());
        manager->CustomRoot = Ref(custom.Object());
        manager->timeScale = [screens] {
            const BingoWorld* w = screens->World();
            return w ? w->timeScale : 1.0f;
        };
        manager->playSound = [screens](const std::string& key) { screens->PlaySound(key.c_str()); };
        manager->gradePosition = [screens] { return screens->GradeCalloutPosition(); };
        manager->gradeText = [screens](ECalloutType type) {
            switch (type) {
                case ECalloutType::PerfectDaub:
                    return screens->Text("daub_perfect");
                case ECalloutType::GoodDaub:
                    return screens->Text("daub_good");
                case ECalloutType::OkayDaub:
                    return screens->Text("daub_okay");
                case ECalloutType::LateDaub:
                    return screens->Text("daub_late");
                case ECalloutType::WrongDaub:
                    return screens->Text("daub_wrong");
                case ECalloutType::MissDaub:
                    return screens->Text("skip_miss");
                case ECalloutType::FastSkip:
                    return screens->Text("skip_fast");
                case ECalloutType::OkaySkip:
                    return screens->Text("skip_okay");
                case ECalloutType::SlowSkip:
                    return screens->Text("skip_slow");
                default:
                    return std::string();
            }
        };
        screens->callouts = manager;
    }
    Ui banner = over.Child("Banner");
    banner.At({0.5f, 0.5f}, {0, 0}, {500, 200});
    screens->banner = Ref(banner.Object());
    screens->bannerBox = Box(banner, {.top = Color::Hex(0xff4f7b),
                                      .bottom = Color::Hex(0xb3124a),
                                      .radius = 30,
                                      .borderWidth = 4,
                                      .border = kGold,
                                      .shadow = true,
                                      .gloss = 0.2f});
    screens->bannerTitle =
        Tivra3PrimeCommon::BigNumber(banner.Child("Title").At({0.5f, 1}, {0, -14}, {480, 100}), "Label", "", 72,
                                     Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    screens->bannerTitle->style.autoSize = true;
    screens->bannerTitle->style.minSize = 30;
    screens->bannerPoints = TextLabel(banner.Child("Points").At({0.5f, 0}, {0, 18}, {480, 60}), "Label", "", 40,
                                      Color::White(), tivra::TextAlign::Center);
    screens->bannerPoints->style.family = "League Spartan";
    banner.Object()->SetActive(false);
    screens->comboBanner = Ref(ComboBanner::Build(over));
    // The plain combo label stands beside it, hidden: the game's sequences present combos with the banner above.
    screens->buenaBanner = Ref(BuenaBanner::Build(over));
    ComboBanner& combo = *screens->comboBanner;
    combo.scoreForStreakCount = [screens](int count) {
        const BingoRules* rules = screens->Rules();
        return rules ? rules->Tuning().GetScoreForCurrentStreakCount(count) : 0;
    };
    combo.playSound = [screens](const char* key) { screens->PlaySound(key); };
    combo.fireworks = [screens](int bursts) {
        if (auto* f = screens->fireworks.TryGet()) {
            f->Launch(bursts);
        }
    };
    combo.flyout = [screens](int points, Vec2 at) {
        // Two thirds of the banner's points' size, as they leave it.
        const float size = screens->comboBanner->_labelScore ? screens->comboBanner->_labelScore->style.size : 48;
        screens->FlyToScore(points, at, {}, EFlyoffType::ScoreCombo, size * 0.666f);
    };
    combo.canvasPointOf = [screens](const tivra::SceneObject& object) { return screens->CanvasPointOf(object); };
    combo.voiceLine = [screens](int streak) {
        BingoWorld* w = screens->World();
        const BingoRules* rules = screens->Rules();
        if (w && rules) {
            const int level = rules->Tuning().GetStreakLevel(streak);
            w->PlayVoice(level >= 3 ? "fantastic" : level == 2 ? "excellent" : "good");
        }
    };
    screens->perfectGamePanel = Ref(PerfectGamePanel::Build(over));
    PerfectGamePanel& perfect = *screens->perfectGamePanel;
    perfect.accelBtn = screens->pyramid->accelBtn;
    perfect.playSound = [screens](const char* key) { screens->PlaySound(key); };
    perfect.voiceLine = [screens] {
        if (BingoWorld* w = screens->World()) {
            w->PlayVoice("perfect_game");
        }
    };
    perfect.canvasPointOf = [screens](const tivra::SceneObject& object) { return screens->CanvasPointOf(object); };
    perfect.flyout = [screens](int points, Vec2 at) {
        std::function<void()> land = std::move(screens->perfectLanding);
        screens->perfectLanding = nullptr;
        screens->FlyToScore(points, at, std::move(land), EFlyoffType::Generic, 100);
    };
    BuildPowerUpScreens(over, *screens);
    game.Object()->SetActive(false);

    // The blackout's time bonus counts under the clock, over the caller's table.
    screens->timeBonus = Ref(HUDBonusAnimation::Build(g));
    screens->timeBonus->playSound = [screens](const char* key) { screens->PlaySound(key); };
    screens->timeBonus->OnComplete = [screens](int bonus) {
        std::function<void()> land = std::move(screens->timeBonusLanding);
        screens->timeBonusLanding = nullptr;
        const tivra::Label* from = screens->timeBonus->_scoreBonusTxt.TryGet();
        screens->FlyToScore(bonus, from ? screens->CanvasPointOf(from->Owner()) : Vec2{270, 800}, std::move(land),
                            EFlyoffType::RemainCardBonus, 47.5f);
    };

    // --- The start screen.
    Ui startObject = canvas.Child("Start");
    startObject.Fill();
    auto startScreen = startObject.Add<StartScreen>();
    screens->startScreen = startScreen;
    Ui column = startObject.Child("Column");
    column.At({0.5f, 0.5f}, {0, 0}, {540, 960});
    column.Add<Tivra3PrimeCommon::FitHeight>();
    startScreen->_contentParentGO = Ref(column.Object());
    // While the intro plays a tap anywhere ends it.
    {
        Ui skip = startObject.Child("SkipIntro");
        skip.Fill();
        auto* area = skip.Object()->AddComponent<tivra::RoundedBox>();
        area->look.top = area->look.bottom = Color::Clear();
        auto* button = skip.Object()->AddComponent<tivra::Button>();
        button->label = "Skip intro";
        button->greyWhenDisabled = false;
        button->onClick.Add(screens, [screens] { screens->SkipIntro(); });
        screens->introSkip = Ref(skip.Object());
        skip.Object()->SetActive(false);
    }
    // Warm rays turn slowly behind the fan and the title.
    {
        Ui rays = column.Child("Rays");
        rays.At({0.5f, 1}, {0, -330}, {820, 820});
        // It turns about its middle, between the fan and the title.
        rays.Rect().pivot = {0.5f, 0.5f};
        auto image = rays.Add<tivra::Image>();
        image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("title_rays");
        image->raycastTarget = false;
        rays.Add<AnimUI_Rotate>()->RevolutionTime = 48;
    }
    // Five cards fanned over the title.
    const int fan[5] = {0, 10, 24, 3, 7};
    for (int i = 0; i < 5; ++i) {
        CardFace face;
        Ui slot = column.Child("FanCard" + std::to_string(i));
        const float k = float(i) - 2;
        slot.At({0.5f, 1}, {k * 86, -150 - std::abs(k) * 18}, {120, 158});
        BuildFace(slot, face, {120, 158}, false);
        Anchor(face.root.Get(), {0, 0}, {1, 1});
        slot.Object()->SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, -k * 0.14f)));
        screens->ShowFace(face, -1);
        face.cardID = fan[i];
        screens->rainCards.push_back(face);
    }
    auto logo =
        Tivra3PrimeCommon::BigNumber(column.Child("Logo").At({0.5f, 1}, {0, -400}, {520, 130}), "Label",
                                     "BINGO\nFIESTA", 76, Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    logo->style.family = "League Spartan";
    logo->style.lineSpacing = 0.85f;
    logo->effects.outlineWidth = 4;
    logo->effects.outlineColor = Color::Hex(0x5a1530);
    startScreen->logo = logo;
    // Sparkles bob round the title, each on its own time.
    {
        auto floating = column.Add<FloatingObjects>();
        floating->maxDist = 18;
        floating->maxTime = 2.2f;
        struct Spark {
            Vec2 at;
            float size;
        };
        const Spark sparks[] = {{{-178, -360}, 40}, {{184, -392}, 30}, {{-150, -500}, 26}, {{168, -512}, 38}};
        for (size_t i = 0; i < std::size(sparks); ++i) {
            Ui spark = column.Child("Sparkle" + std::to_string(i));
            spark.At({0.5f, 1}, sparks[i].at, {sparks[i].size, sparks[i].size});
            auto image = spark.Add<tivra::Image>();
            image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("sparkle");
            image->raycastTarget = false;
            floating->floatingObjects.push_back(Ref(spark.Object()->GetComponent<tivra::RectTransform>()));
        }
    }
    Ref<tivra::Label> subtitle = TextLabel(column.Child("Subtitle").At({0.5f, 1}, {0, -540}, {500, 34}), "Label",
                                           "PICTURE CARD BINGO", 22, kDim, tivra::TextAlign::Center);
    subtitle->style.characterSpacing = 4;
    screens->Localize(subtitle, "subtitle");
    Ui play = column.Child("PlayBox");
    play.At({0.5f, 0}, {0, 250}, {300, 96});
    startScreen->_buttonStart = play.PrimaryButton(screens->Text("play"));
    startScreen->_buttonStart->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 0, 0, 0);
    startScreen->_buttonHTP = FaceButton(column, "How to play", {0.5f, 0}, {-112, 140}, {210, 70}, SecondaryLook(),
                                         "How to play", 22, kCream);
    startScreen->_buttonSettings =
        FaceButton(column, "Settings", {0.5f, 0}, {112, 140}, {210, 70}, SecondaryLook(), "Settings", 22, kCream);
    // The advanced rules (power-ups, wild cards, mini-games), offered once the player has seen the basic ones.
    Ui advanced = column.Child("AdvancedBox");
    advanced.At({0.5f, 0}, {0, 56}, {434, 64});
    startScreen->_HTPAdvanceHolder = Ref(advanced.Object());
    startScreen->_buttonHTPAdvance =
        FaceButton(advanced, "More rules", {0.5f, 0.5f}, {0, 0}, {434, 64}, SecondaryLook(), "More rules", 22, kCream);
    advanced.Object()->SetActive(false);
    // The screen's presses, and what they ask of the rest of the interface.
    startScreen->_buttonStart->onClick.Add(screens, [startScreen] { startScreen->OnClickStart(); });
    startScreen->_buttonHTP->onClick.Add(screens, [startScreen] { startScreen->OnClickHowToPlay(); });
    startScreen->_buttonHTPAdvance->onClick.Add(screens, [startScreen] { startScreen->OnClickHowToPlayAdvanced(); });
    startScreen->_buttonSettings->onClick.Add(screens, [startScreen] { startScreen->OnClickSettings(); });
    startScreen->playSound = [screens](const std::string& key) { screens->PlaySound(key.c_str()); };
    startScreen->boardsAmount = [screens] {
        const BingoWorld* w = screens->World();
        return w && w->DataConfig ? w->DataConfig->BoardsAmount.UnprotectedValue() : 1;
    };
    startScreen->covered = [screens] { return screens->IsMenuOpen(); };
    startScreen->openHowToPlay = [screens] { return screens->OpenRules(false); };
    startScreen->openHowToPlayAdvanced = [screens] {
        return !(screens->howToPlay && screens->howToPlay->IsOpen()) && screens->OpenRules(true);
    };
    startScreen->openSettings = [screens] {
        if (auto* s = screens->settings.TryGet()) {
            s->Open();
        }
    };
    startScreen->playGame = [screens] {
        if (RainOfCards* r = screens->rainOfCards.TryGet()) {
            r->DespawnCards();
        }
        if (auto* l = screens->loading.TryGet()) {
            l->Show(true, true);
        }
        if (BingoWorld* world = screens->World()) {
            world->RequestStart();
        }
    };
    startObject.Object()->SetActive(false);

    // --- Fly-offs and fireworks over everything of the game.
    Ui flyLayer = canvas.Child("Flyouts");
    flyLayer.Fill();
    screens->flyouts = flyLayer.Add<FlyoffManager>();
    UseBingoFlyoffs(*screens->flyouts);
    screens->flyouts->scoreTarget = [screens] { return screens->ScoreOnCanvas(); };
    screens->flyouts->playSound = [screens](const std::string& key) { screens->PlaySound(key.c_str()); };
    Ui fireworksLayer = canvas.Child("Fireworks");
    fireworksLayer.Fill();
    screens->fireworks = fireworksLayer.Add<Tivra3PrimeCommon::Fireworks>();
    screens->fireworks->playSound = [screens](const char* key) { screens->PlaySound(key); };
    // A hint's tooltip: a bubble placed by the control it speaks of; a tap closes it.
    {
        Ui hint = canvas.Child("Hint");
        hint.At({0.5f, 0.5f}, {0, 0}, {360, 84});
        Box(hint,
            {.top = Color::Hex(0xfff6d8),
             .bottom = Color::Hex(0xffe29a),
             .radius = 18,
             .borderWidth = 3,
             .border = Color::Hex(0xb86a00),
             .shadow = true},
            true);
        Ui arrow = hint.Child("Arrow");
        arrow.At({0.5f, 0}, {0, -10}, {22, 22});
        Box(arrow, {.top = Color::Hex(0xffe29a),
                    .bottom = Color::Hex(0xffe29a),
                    .radius = 3,
                    .borderWidth = 3,
                    .border = Color::Hex(0xb86a00)});
        arrow.Object()->SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, 0.785398f)));
        arrow.Object()->SetSiblingIndex(0);
        screens->hintText = TextLabel(hint.Child("Text").Fill(12), "Label", "", 18, kInk, tivra::TextAlign::Center);
        screens->hintText->style.autoSize = true;
        screens->hintText->style.minSize = 15;
        auto tap = hint.Add<CardPiece>();
        tap->name = "Hint";
        tap->onTap = [screens](Vec2) {
            if (BingoWorld* w = screens->World(); w && w->currentGame) {
                w->currentGame->TapHint();
            }
        };
        screens->hint = Ref(hint.Object());
        hint.Object()->SetActive(false);
    }
    screens->miniGame = Ref(MiniGameContainerScreen::Build(canvas, world));
    screens->miniGame->flyPowerUp = [screens](PowerUpType type, const tivra::SceneObject& from, int slot, float delay) {
        // A mini-game's power-ups all fly as the freeze's unlock does.
        screens->FlyPowerUpToSlot(type, screens->CanvasPointOf(from), slot, delay, EFlyoffType::Freeze_PowerUpUnlock);
    };
    Ui flights = canvas.Child("PowerUpFlights");
    flights.Fill();
    screens->powerUpFlights = Ref(flights.Object());
    BuildTutorialPopup(canvas, *screens);

    // --- The rules' pages, the settings, the wait popup and the end screen.
    Tivra3PrimeCommon::HowToPlayOptions pagerOptions;
    pagerOptions.slideIn = true;
    screens->howToPlay = Ref(Tivra3PrimeCommon::HowToPlayPager::Build(canvas, pagerOptions));
    screens->howToPlay->playSound = [screens](const char* key) { screens->PlaySound(key); };
    // The last page's PLAY outside a game starts it, from over the settings too.
    auto playFromRules = [screens] {
        if (auto* st = screens->settings.TryGet(); st && st->IsOpen()) {
            st->CloseQuietly();
        }
        screens->startScreen->OnHowToPlayStartButtonClicked();
    };
    screens->howToPlay->onPlay = playFromRules;
    screens->howToPlay->onHidden = [screens] { screens->startScreen->RefreshHotToPlayAdvancedState(); };
    screens->howToPlayAdvance = Ref(Tivra3PrimeCommon::HowToPlayPager::Build(canvas, pagerOptions));
    screens->howToPlayAdvance->playSound = [screens](const char* key) { screens->PlaySound(key); };
    screens->howToPlayAdvance->onPlay = playFromRules;

    Tivra3PrimeCommon::SettingsScreenOptions settingsOptions;
    // A device that cannot vibrate says so where the vibration switch would stand.
    settingsOptions.hapticsWarningWhenUnavailable = true;
    // The rules keep the game clock and its pause allowance; the screen reads them through the game's own clock.
    settingsOptions.clock = [screens]() -> Tivra3PrimeCommon::SettingsClock* {
        const BingoRules* rules = screens->Rules();
        if (!rules || rules->State() != EState::Playing) {
            return nullptr;
        }
        screens->settingsClock.rules = rules;
        return &screens->settingsClock;
    };
    std::vector<Tivra3PrimeCommon::SettingChoice> choices;
    choices.push_back({.caption = "Menu",
                       .values = {"English", "Español"},
                       .current =
                           [screens] {
                               BingoWorld* w = screens->World();
                               return w && w->localization.CurrentCode() == "es" ? 1 : 0;
                           },
                       .choose =
                           [screens](int value) {
                               BingoWorld* w = screens->World();
                               auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
                               const char* code = value == 1 ? "es" : LocalizationService::kDefaultCode;
                               if (w && w->localization.SetLocale(code)) {
                                   if (sdk) {
                                       sdk->GetLocalStorage().SetString(LocalizationService::kLastLocaleCodeUsed, code);
                                   }
                                   w->analytics.RecordMenuLanguageChange(w->MenuLanguageName(), false);
                                   // The caller says a word of the new language, picked with the engine's
                                   // unseeded generator.
                                   static const char* const kPreview[] = {"buena", "good", "excellent"};
                                   w->PlayVoice(kPreview[tivra::UnseededRandom::Range(0, 3)], value == 1 ? "es" : "en");
                                   screens->BuildRulesPages();
                                   screens->BuildAdvancedRulesPages();
                                   screens->RefreshTexts();
                               }
                           }});
    choices.push_back({.caption = "Cards",
                       .values = {"English", "Español"},
                       .current =
                           [screens] {
                               BingoWorld* w = screens->World();
                               return w ? int(w->deck.CurrentLocale()) : 0;
                           },
                       .choose =
                           [screens](int value) {
                               if (BingoWorld* w = screens->World()) {
                                   w->deck.SetDeckLocale(LocaleFromStored(value));
                                   Tivra3PrimeCommon::StoredSettings::SetInt(BingoWorld::kCardLanguage, value);
                                   w->analytics.RecordCardsLanguageChange(w->CardsLanguageName(), false);
                                   screens->UpdateCardsLocale();
                                   // The player hears a card called in the language now chosen.
                                   w->PlayVoicePreview();
                               }
                           }});
    // The caller: a female or a male voice, or none. A voice chosen while the caller is off turns it on, and
    // either way the player hears a card called in it.
    choices.push_back({.caption = "Voice",
                       .values = {"Female", "Male", "Off"},
                       .current =
                           [screens] {
                               BingoWorld* w = screens->World();
                               return !BingoWorld::VoiceEnabled() ? 2 : w ? int(w->deck.CurrentVOVariation()) : 0;
                           },
                       .choose =
                           [screens](int value) {
                               BingoWorld* w = screens->World();
                               if (!w) {
                                   return;
                               }
                               if (value == 2) {
                                   BingoWorld::SetVoiceEnabled(false);
                               } else {
                                   w->deck.SetVoVariation(VoiceFromStored(value));
                                   Tivra3PrimeCommon::StoredSettings::SetInt(BingoWorld::kCardVoice, value);
                                   w->analytics.RecordCardsLanguageVariationChange(w->VoiceStyleName(), false);
                                   BingoWorld::SetVoiceEnabled(true);
                                   w->PlayVoicePreview();
                               }
                               screens->ShowVoiceVolume();
                           }});
    const size_t voiceChoice = choices.size() - 1;
    // Both rules' pagers open over the settings, before a game and during one.
    std::vector<Tivra3PrimeCommon::SettingButton> rulesButtons{
        {.caption = "How to play", .press = [screens] { screens->OpenRules(false); }},
        {.caption = "More rules", .press = [screens] { screens->OpenRules(true); }},
    };
    // The caller's switch and volume, as the sound's and the music's; at 0 the caller is off, and turning it on
    // again gives back a volume.
    std::vector<Tivra3PrimeCommon::SettingSlider> voiceSlider{
        {.caption = "Caller",
         .get = [] { return BingoWorld::VoiceVolume(); },
         .set =
             [screens, voiceChoice](float value) {
                 BingoWorld::SetVoiceVolume(value);
                 screens->ShowVoiceChoice(voiceChoice);
             },
         .on = [] { return BingoWorld::VoiceEnabled() && BingoWorld::VoiceVolume() > 0; },
         .switched =
             [screens, voiceChoice](bool on) {
                 BingoWorld::SetVoiceEnabled(on);
                 screens->ShowVoiceChoice(voiceChoice);
             }},
    };
    screens->settings = Ref(Tivra3PrimeCommon::SettingsScreen::Build(canvas, settingsOptions, choices, {},
                                                                     std::move(rulesButtons), std::move(voiceSlider)));
    Tivra3PrimeCommon::SettingsScreen* s = screens->settings.Get();
    s->playSound = [screens](const char* key) { screens->PlaySound(key); };
    s->gameRunning = [screens] {
        const BingoRules* rules = screens->Rules();
        return rules && rules->State() == EState::Playing;
    };
    s->allowedToOpen = [screens] {
        const BingoRules* rules = screens->Rules();
        return !rules || (rules->State() == EState::Playing && rules->CurrentState() != EGameState::EndGameSequence);
    };
    s->onEndGame = [screens] {
        if (auto* st = screens->settings.TryGet()) {
            st->CloseQuietly();
        }
        if (BingoWorld* w = screens->World()) {
            w->EndEarly();
        }
    };
    s->volumesChanged = [screens] {
        if (BingoWorld* w = screens->World()) {
            w->PlayMusic(w->output.MusicPlaying());
        }
    };

    screens->loading = Ref(Tivra3PrimeCommon::LoadingIcon::Build(canvas));

    Tivra3PrimeCommon::EndScreenOptions endOptions;
    endOptions.rows = {
        "DAUBS",  "DAUB SPEED BONUS",  "WRONG DAUBS", "SKIPS",     "SKIP SPEED BONUS",    "WRONG SKIPS",
        "BUENAS", "BUENA SPEED BONUS", "COMBO BONUS", "BLACKOUTS", "BLACKOUT TIME BONUS", "PERFECT GAME"};
    // Twelve rows: low, close rows in large type, the card as tall as the rows shown, so that on an upright phone the
    // whole card fits with its captions still large enough to read.
    endOptions.size = {490, 600};
    endOptions.rowHeight = 52;
    endOptions.rowGap = 6;
    endOptions.captionSize = 24;
    endOptions.valueSize = 30;
    endOptions.detailSize = 17;
    // A best score beaten rings out: the daily one and the lifetime one each its own sound.
    // A best score beaten reads the new score in its row, under its badge.
    endOptions.newBestShown = true;
    endOptions.newDailySound = "SoundNewDailyHighScoreReached";
    endOptions.newLifetimeSound = "SoundNewLifetimeHighScoreReached";
    // On a wide screen the card stands in two columns beside the title and SUBMIT, so that its rows read large.
    endOptions.wideSize = {900, 640};
    endOptions.wideDetailSize = 17;
    screens->endScreen = Ref(Tivra3PrimeCommon::EndScreen::Build(canvas, endOptions));
    screens->endScreen->playSound = [screens](const char* key) { screens->PlaySound(key); };
    screens->endScreen->playMusic = [screens](const char* key) {
        if (BingoWorld* w = screens->World()) {
            w->PlayMusic(key);
        }
    };
    screens->endScreen->loading = screens->loading;
    screens->endScreen->onSubmit = [screens] {
        if (BingoWorld* w = screens->World()) {
            Tivra3PrimeCommon::ReturnToHost(w->poolsManager);
        }
    };
    return screens;
}

// ---- small steps

BingoWorld* BingoScreens::World() const {
    return world.TryGet();
}

const BingoRules* BingoScreens::Rules() const {
    BingoWorld* w = World();
    return w ? w->currentGame.get() : nullptr;
}

void BingoScreens::PlaySound(const char* key) {
    if (BingoWorld* w = World(); w && key) {
        w->PlaySound(key);
    }
}

std::string BingoScreens::Text(const std::string& key) const {
    BingoWorld* w = World();
    return w ? w->localization.GetStringLocalized(key) : key;
}

tivra::Vec2 BingoScreens::CanvasPointOf(const tivra::SceneObject& object) const {
    const tivra::Canvas* c = canvas.TryGet();
    const auto* rect = object.GetComponent<tivra::RectTransform>();
    if (!c || !rect) {
        return {270, 480};
    }
    const tivra::RectF r = rect->ScreenRect();
    const float scale = c->ScaleFactor();
    return {(r.x + r.width / 2) / scale, (r.y + r.height / 2) / scale};
}

tivra::Vec2 BingoScreens::ScoreOnCanvas() const {
    if (const Tivra3PrimeCommon::ScoreDisplay* s = hudView->scoreDisplay.TryGet()) {
        return CanvasPointOf(s->Owner());
    }
    return {400, 900};
}

bool BingoScreens::IsMenuOpen() const {
    const Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    const Tivra3PrimeCommon::HowToPlayPager* h = howToPlay.TryGet();
    const Tivra3PrimeCommon::HowToPlayPager* a = howToPlayAdvance.TryGet();
    return (s && s->IsOpen()) || (h && h->IsOpen()) || (a && a->IsOpen());
}

void BingoScreens::PauseOnFocusLoss() {
    if (auto* s = settings.TryGet(); s && !s->IsOpen()) {
        s->Open();
    }
}

// ---- the launch

void BingoScreens::Configured(const DataLockerConfig& config) {
    // The partner brand's skin: its own night sky and its own title; the family's buttons and panels stay.
    if (!config.IsDefaultSkin()) {
        if (tivra::SceneObject* o = sky.TryGet()) {
            o->GetComponent<tivra::SpriteRenderer>()->color = Color::Hex(0x7fb0ff);
        }
        if (tivra::Label* l = startScreen ? startScreen->logo.TryGet() : nullptr) {
            l->SetText("CARD\nFIESTA");
            l->effects.gradientTop = Color::Hex(0xd9fbff);
            l->effects.gradientBottom = Color::Hex(0x38bdf8);
            l->effects.outlineColor = Color::Hex(0x0b2350);
        }
        // Its title's rays take the cool light of its sky.
        if (tivra::SceneObject* rays = startScreen ? startScreen->Owner().Find("Column/Rays") : nullptr) {
            rays->GetComponent<tivra::Image>()->color = Color::Hex(0x9fd4ff);
        }
    }
    if (BingoWorld* w = World()) {
        auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
        const std::string stored =
            sdk ? sdk->GetLocalStorage().GetString(LocalizationService::kLastLocaleCodeUsed, "") : std::string();
        // Nothing stored yet is English; a stored code without a table is English too, with its error logged.
        w->localization.Initialize(stored.empty() ? LocalizationService::kDefaultCode : stored);
    }
    BuildRulesPages();
    BuildAdvancedRulesPages();
    startScreen->RefreshHotToPlayAdvancedState();
    OfferPlayAgain();
    RefreshTexts();
    for (CardFace& face : rainCards) {
        ShowFace(face, face.cardID >= 0 ? face.cardID : 0);
    }
    if (RainOfCards* r = rainOfCards.TryGet()) {
        r->RefreshFaces();
    }
}

void BingoScreens::RefreshTexts() {
    auto caption = [](tivra::Button* button, const std::string& text) {
        if (tivra::Label* label = button ? button->Owner().GetComponentInChildren<tivra::Label>(true) : nullptr) {
            label->SetText(text);
        }
    };
    caption(startScreen ? startScreen->_buttonStart.TryGet() : nullptr, Text("play"));
    caption(skipButton.TryGet(), Text("skip"));
    caption(buenaButton.TryGet(), Text("callout_buena"));
    caption(startScreen ? startScreen->_buttonHTP.TryGet() : nullptr, Text("button_how_to_play"));
    caption(startScreen ? startScreen->_buttonSettings.TryGet() : nullptr, Text("button_settings"));
    caption(startScreen ? startScreen->_buttonHTPAdvance.TryGet() : nullptr, Text("button_more_rules"));
    for (const auto& [label, key] : localizedLabels) {
        if (tivra::Label* l = label.TryGet()) {
            l->SetText(Text(key));
        }
    }
    LocalizeMenus();
    // The boards' caption and the single swap button's names, in the menu's language.
    if (BoardSwapContainer* container = boardSwap.TryGet()) {
        if (BoardSwapButton* single = container->_boardSwapButton.TryGet()) {
            single->nameStrings.clear();
            for (int i = 1; i <= 3; ++i) {
                single->nameStrings.push_back(tivra::Format(Text("board_name"), i));
            }
            single->SetData(single->BoardIndex());
        }
    }
    if (tivra::Label* caption = boardCaption.TryGet(); caption && !boards.empty()) {
        caption->SetText(tivra::Format(Text("board_caption"), focused + 1, int(boards.size())));
    }
    // A popup standing open takes its power-up's name and description in the new language.
    if (TutorialPopup* popup = tutorialPopup.TryGet(); popup && popup->IsOpen()) {
        popup->RefreshPage();
    }
    // The rules' pagers turn their pages in the language too; the last page's caption is set as they open.
    for (Tivra3PrimeCommon::HowToPlayPager* pager : {howToPlay.TryGet(), howToPlayAdvance.TryGet()}) {
        if (pager) {
            pager->options.back = Text("rules_back");
            pager->options.next = Text("rules_next");
            pager->options.last = Text("play");
            caption(pager->previousButton.TryGet(), pager->options.back);
        }
    }
    // The slots write their names again at the next frame, and the running power-up's banner takes its name in the
    // new locale.
    for (PowerUpSlotView& view : slots) {
        view.shown = PowerUpType::_NUM;
    }
    const BingoRules* rules = Rules();
    if (ActivePowerUpScreen* p = powerUpScreen.TryGet(); p && rules && p->IsOpen()) {
        if (const PowerUpTuning* t = rules->PowerUpLibrary().GetPowerUp(rules->CurrentPowerUp())) {
            p->SetTitle(Text(t->DisplayName));
        }
    }
}

void BingoScreens::LocalizeMenus() {
    BingoWorld* w = World();
    if (!w) {
        return;
    }
    // The shared screens' fixed words, as either language writes them, become the chosen language's.
    static const char* const kWords[] = {"menu_game_time",  "menu_pause_time", "menu_sound",
                                         "menu_music",      "menu_caller",     "menu_reduced_effects",
                                         "menu_rules",      "menu_more_rules", "menu_resume",
                                         "menu_close",      "menu_vibration",  "menu_vibration_off",
                                         "menu_end_game",   "end_daubs",       "end_daub_speed",
                                         "end_wrong_daubs", "end_skips",       "end_skip_speed",
                                         "end_wrong_skips", "end_buenas",      "end_buena_speed",
                                         "end_combo",       "end_blackouts",   "end_blackout_time",
                                         "end_perfect",     "end_final",       "end_daily",
                                         "end_lifetime",    "end_play_again",  "submit"};
    std::map<std::string, std::string> words;
    for (const char* key : kWords) {
        for (const char* code : {"en", "es"}) {
            if (std::string from = w->localization.GetStringIn(code, key); !from.empty()) {
                words[from] = Text(key);
            }
        }
    }
    Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    for (tivra::SceneObject* root : {s ? &s->Owner() : nullptr, end ? &end->Owner() : nullptr, hud.TryGet()}) {
        for (tivra::Label* label :
             root ? root->GetComponentsInChildren<tivra::Label>(true) : std::vector<tivra::Label*>{}) {
            if (auto found = words.find(label->Text()); found != words.end() && found->second != label->Text()) {
                label->SetText(found->second);
            }
        }
    }
    if (s) {
        s->options.title = Text("menu_settings");
        s->options.pausedTitle = Text("menu_paused");
        s->options.notPausedTitle = Text("menu_not_paused");
        s->options.pausedBody = Text("menu_paused_body");
        s->options.notPausedBody = Text("menu_not_paused_body");
        s->options.resume = Text("menu_resume");
        s->options.resumeInMenu = Text("menu_close");
        s->options.endGame = Text("menu_end_game");
        // The choices' captions and voices, written again as they show.
        static const char* const kChoices[] = {"menu_menu", "menu_cards", "menu_voice"};
        for (size_t i = 0; i < s->choices.size() && i < std::size(kChoices); ++i) {
            s->choices[i].caption = Text(kChoices[i]);
        }
        if (s->choices.size() > 2 && s->choices[2].values.size() == 3) {
            s->choices[2].values = {Text("voice_female"), Text("voice_male"), Text("menu_voice_off")};
        }
        if (!s->sliders.empty()) {
            s->sliders[0].caption = Text("menu_caller");
        }
        for (size_t i = 0; i < s->choices.size(); ++i) {
            ShowVoiceChoice(i);
        }
    }
    if (end) {
        static const char* const kRows[] = {"end_daubs",      "end_daub_speed",  "end_wrong_daubs",   "end_skips",
                                            "end_skip_speed", "end_wrong_skips", "end_buenas",        "end_buena_speed",
                                            "end_combo",      "end_blackouts",   "end_blackout_time", "end_perfect"};
        for (size_t i = 0; i < end->options.rows.size() && i < std::size(kRows); ++i) {
            end->options.rows[i] = Text(kRows[i]);
        }
        end->options.finalCaption = Text("end_final");
        end->options.submit = Text("submit");
        end->options.dailyCaption = Text("end_daily");
        end->options.lifetimeCaption = Text("end_lifetime");
        end->options.playAgain = Text("end_play_again");
    }
}

void BingoScreens::OfferPlayAgain() {
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!end || !sdk) {
        return;
    }
    // Only the text "1" offers another entry of the same tournament; its price follows the dollar sign.
    const tivra::Value join = sdk->GetJoinRecord();
    const tivra::Value* offer = join.IsObject() ? join.Find("FRS") : nullptr;
    if (!offer || !offer->IsString() || offer->AsString() != "1") {
        return;
    }
    const tivra::Value* fee = join.Find("flavor_fee");
    end->OfferPlayAgain(fee ? "$" + (fee->IsString() ? fee->AsString() : tivra::ToJson(*fee)) : std::string());
    sdk->AddReentryDismissedListener(Tivra3PrimeCommon::WhileAlive(this, [](BingoScreens& screens) {
        if (auto* e = screens.endScreen.TryGet()) {
            e->EnableButtons(true);
        }
    }));
    end->onPlayAgain = [this] {
        BingoWorld* w = World();
        if (w) {
            if (TivProto::PoolsManager* pools = w->poolsManager.TryGet()) {
                pools->Quit();
            }
        }
        auto live = Tivra3PrimeAPI::Tivra3Prime::Instance();
        if (!live) {
            return;
        }
        live->GetAnalytics().QueueEvent("FrictionlessResignup");
        try {
            live->PlaySameTournamentAgain();
        } catch (const std::exception& error) {
            // A host that cannot start another entry leaves the player here: both buttons work again.
            tivra::Log::Error(std::string("Bingo: play again failed: ") + error.what());
            if (auto* e = endScreen.TryGet()) {
                e->EnableButtons(true);
            }
        }
    };
}

void BingoScreens::ShowStartScreen() {
    rain->SetActive(true);
    rainOfCards->CreateCards();
    startScreen->OpenScreen();
    introTime = 0;
    UpdateIntro(0);
}

void BingoScreens::BuildRulesPages() {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager) {
        return;
    }
    pager->ClearPages();
    const BingoWorld* w = World();
    const bool multi = w && w->DataConfig && w->DataConfig->BoardsAmount.UnprotectedValue() > 1;
    const bool buenaButton = w && w->DataConfig && w->DataConfig->EnableBuenaButton.UnprotectedValue();
    auto cardRow = [this](Ui area, const std::vector<int>& ids, const std::vector<bool>& daubed, float size) {
        for (size_t i = 0; i < ids.size(); ++i) {
            CardFace face;
            Ui slot = area.Child("Example" + std::to_string(i));
            const float x = (float(i) - float(ids.size() - 1) / 2) * (size * 0.8f + 10);
            slot.At({0.5f, 0.5f}, {x, 0}, {size * 0.8f, size});
            BuildFace(slot, face, {size * 0.8f, size}, false);
            Anchor(face.root.Get(), {0, 0}, {1, 1});
            ShowFace(face, ids[i]);
            face.daub->SetActive(i < daubed.size() && daubed[i]);
        }
    };
    // The first three pages move: their picture plays live until the page's clip of it streams over it.
    auto moving = [this, w](Ui picture, HelpClip kind) {
        if (!w) {
            return;
        }
        const GameTuning& tuning = w->currentGame ? w->currentGame->Tuning() : ShippedGameTuning();
        auto motion = std::make_shared<tivra::AnimationClip>(
            BuildHelpPicture(picture, kind, w->deck, Text("skip"), tuning.ScoreDaub, tuning.SkipScore));
        motion->name = "Play";
        motion->loop = true;
        // The picture's motion keeps inside it, as the clip's frame does.
        picture.Object()->AddComponent<tivra::Mask>()->showGraphic = true;
        auto* animator = picture.Object()->AddComponent<tivra::Animator>();
        animator->controller = tivra::AnimatorController::Triggered({motion}, "Play");
        auto* clip = picture.Object()->AddComponent<Tivra3PrimeCommon::HelpPageVideo>();
        clip->start = Tivra3PrimeCommon::HelpPageVideo::Start::WhenEnabled;
        clip->startDelay = 0;
        clip->animator = tivra::Ref(animator);
        clip->animateUntilVideo = true;
        const std::string cards = w->deck.CurrentLocale() == ELocaleType::Spanish ? "es" : "en";
        clip->AttachCover(picture, HelpClipFile(kind, cards, w->localization.CurrentCode()));
    };
    moving(pager->AddPage(Text("rules_call_title"), Text("rules_call_text")), HelpClip::Daub);
    moving(pager->AddPage(Text("rules_skip_title"), Text("rules_skip_text")), HelpClip::Skip);
    moving(pager->AddPage(Text(buenaButton ? "rules_buena_title" : "rules_line_title"),
                          Text(buenaButton ? "rules_buena_text" : "rules_line_text")),
           HelpClip::Line);
    // A game of several boards may open at the page about them.
    rulesFocusPage = multi ? pager->PageCount() : -1;
    Ui p4 = pager->AddPage(Text(multi ? "rules_boards_title" : "rules_blackout_title"),
                           Text(multi ? "rules_boards_text" : "rules_blackout_text"));
    const std::vector<int> wilds = w ? w->deck.WildCardIDs() : std::vector<int>{};
    cardRow(p4, {wilds.empty() ? 1 : wilds.front(), 40, 48}, {false, true, true}, 150);
}

void BingoScreens::BuildAdvancedRulesPages() {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlayAdvance.TryGet();
    if (!pager) {
        return;
    }
    pager->ClearPages();
    const PowerUpTuningLibrary& library = ShippedPowerUpLibrary();
    auto icon = [](Ui area, const char* picture, Color top, Color bottom) {
        Ui circle = area.Child("Icon");
        circle.At({0.5f, 0.5f}, {0, 0}, {150, 150});
        Box(circle, {.top = top, .bottom = bottom, .radius = 75, .shadow = true, .gloss = 0.2f});
        Ui pic = circle.Child("Picture");
        Anchor(pic.Object(), {0.2f, 0.2f}, {0.8f, 0.8f});
        auto image = pic.Add<tivra::Image>();
        image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(picture);
        image->preserveAspect = true;
        image->raycastTarget = false;
    };
    for (const PowerUpTuning& t : library.PowerUpTunings) {
        const Color c = ColorOf(t.BaseColor);
        Ui page = pager->AddPage(Text(t.DisplayName), Text(t.TutorialDescription) + " " + Text("rules_power_slots"));
        icon(page, PowerUpPicture(t.Type), c, Color(c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1));
    }
    BuildPointsPages(*pager);
    Ui wild = pager->AddPage(Text("rules_wild_title"), Text("rules_wild_text"));
    icon(wild, "wild_star", Color::Hex(0xffe680), Color::Hex(0xe59a00));
    Ui bonus = pager->AddPage(Text("rules_bonus_title"), Text("rules_bonus_text"));
    icon(bonus, "cat_food", Color::Hex(0xff6fb0), Color::Hex(0xc0166b));
}

void BingoScreens::BuildPointsPages(Tivra3PrimeCommon::HowToPlayPager& pager) {
    const BingoWorld* w = World();
    const GameTuning& t = w && w->currentGame ? w->currentGame->Tuning() : ShippedGameTuning();
    const bool partner = w && w->DataConfig && !w->DataConfig->IsDefaultSkin();
    auto pts = [](int value) { return tivra::Format("{0:N0} pts", value); };
    auto range = [this, &pts](int low, int high) {
        return tivra::Format(Text("rules_point_range"), pts(low), pts(high));
    };
    // Rows of a caption on the left and its points on the right, on a plate.
    auto table = [](Ui area, const std::vector<std::pair<std::string, std::string>>& rows) {
        Ui plate = area.Child("Table");
        plate.Fill();
        Box(plate,
            {.top = Color(0.1f, 0.06f, 0.24f, 0.85f), .bottom = Color(0.07f, 0.04f, 0.17f, 0.85f), .radius = 18});
        const float h = 220.0f / float(std::max<size_t>(rows.size(), 1));
        for (size_t i = 0; i < rows.size(); ++i) {
            Ui row = plate.Child("Row" + std::to_string(i));
            row.Rect().anchorMin = {0, 1};
            row.Rect().anchorMax = {1, 1};
            row.Rect().pivot = {0.5f, 1};
            row.Rect().sizeDelta = {-32, h};
            row.Rect().anchoredPosition = {0, -6 - h * float(i)};
            Ui left = row.Child("Caption");
            Anchor(left.Object(), {0, 0}, {0.55f, 1});
            auto caption = TextLabel(left, "Label", rows[i].first, 17, kCream, tivra::TextAlign::Left);
            caption->style.autoSize = true;
            caption->style.minSize = 15;
            Ui right = row.Child("Points");
            Anchor(right.Object(), {0.5f, 0}, {1, 1});
            auto points = TextLabel(right, "Label", rows[i].second, 17, Color::Hex(0xffd85f), tivra::TextAlign::Right);
            points->style.autoSize = true;
            points->style.minSize = 15;
        }
    };
    Ui points = pager.AddPage(Text("rules_points_title"), Text("rules_points_text"));
    table(points, {{Text("rules_row_daub"), range(t.ScoreDaub, t.ScoreDaub + t.ScoreBonusTimeDaub)},
                   {Text("rules_row_wrong"), pts(t.ScoreWrongDaub)},
                   {Text("rules_row_skip"), range(t.SkipScore, t.SkipScore + t.SkipTimeBonusMultiplier)},
                   {Text("rules_row_missed"), pts(t.SkipPenaltyScore)},
                   {Text("rules_row_buena"), pts(t.ScoreBingo)},
                   {Text("rules_row_blackout"), pts(t.ScoreBlackout)}});
    // Each band of a streak: from the count after the band before it to its own largest, every line of it paying
    // the band's points; a band open at the top reads "+".
    std::vector<std::pair<std::string, std::string>> streaks;
    int low = 1;
    for (size_t i = 0; i < t.StreakScores.size() && i < 5; ++i) {
        const StreakScoreRange& band = t.StreakScores[i];
        const std::string count = band.MaxStreakCount > 50
                                      ? std::to_string(low) + " + Buenas"
                                      : std::to_string(low) + " - " + std::to_string(band.MaxStreakCount) + " Buenas";
        streaks.emplace_back(count, std::to_string(band.ScorePerStreak) + " " + Text("rules_point_each"));
        low = band.MaxStreakCount + 1;
    }
    streaks.emplace_back(Text("rules_row_perfect"),
                         tivra::Format("{0:N0} / {1:N0} / {2:N0}", t.GetBoardTuning(1).PerfectScoreBonus,
                                       t.GetBoardTuning(2).PerfectScoreBonus, t.GetBoardTuning(3).PerfectScoreBonus));
    Ui streakPage =
        pager.AddPage(Text("rules_streaks_title"),
                      Text(partner ? "rules_time_bonus_zw" : "rules_time_bonus") + " <color=#ffd85f><b>" +
                          std::to_string(t.ScoreBonusTimeBlackout) + " pts</b></color> " + Text("rules_time_bonus_2"));
    table(streakPage, streaks);
}

void BingoScreens::ShowVoiceVolume() {
    Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    if (tivra::Slider* slider = s && !s->gameSliders.empty() ? s->gameSliders.front().TryGet() : nullptr) {
        slider->SetValue(BingoWorld::VoiceVolume(), false);
    }
    if (tivra::Toggle* t = s && !s->gameSliderSwitches.empty() ? s->gameSliderSwitches.front().TryGet() : nullptr) {
        t->SetIsOn(BingoWorld::VoiceEnabled() && BingoWorld::VoiceVolume() > 0, false);
    }
}

void BingoScreens::ShowVoiceChoice(size_t index) {
    Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    if (!s || index >= s->choices.size() || index >= s->choiceButtons.size()) {
        return;
    }
    const Tivra3PrimeCommon::SettingChoice& c = s->choices[index];
    const int at = c.current ? c.current() : 0;
    tivra::Button* b = s->choiceButtons[index].TryGet();
    if (tivra::Label* caption = b ? b->Owner().GetComponentInChildren<tivra::Label>(true) : nullptr;
        caption && at >= 0 && at < int(c.values.size())) {
        caption->SetText(c.caption + ": " + c.values[size_t(at)]);
    }
}

bool BingoScreens::OpenRules(bool advanced) {
    Tivra3PrimeCommon::HowToPlayPager* pager = (advanced ? howToPlayAdvance : howToPlay).TryGet();
    if (!pager || pager->IsOpen()) {
        return false;
    }
    // Over the settings, which the pages were built under.
    Tivra3PrimeCommon::SettingsScreen* pause = settings.TryGet();
    if (pause && pause->IsOpen() && pager->Owner().SiblingIndex() < pause->Owner().SiblingIndex()) {
        pager->Owner().SetSiblingIndex(pause->Owner().SiblingIndex());
    }
    // During play the last page's button only closes the pages, back onto the settings.
    const BingoRules* rules = Rules();
    const bool playing = rules && rules->State() == EState::Playing;
    pager->options.last = Text(playing ? "rules_done" : "play");
    // The flags as they stood before this opening: a player who has seen one layout's pages opens the other's at
    // the page about it.
    const bool seen = StartScreen::HasOpenedHowToPlay();
    const bool seenMulti = StartScreen::HasOpenedHowToPlayMultiboard();
    if (!pager->Open(playing ? std::function<void()>([] {}) : nullptr)) {
        return false;
    }
    if (!advanced && rulesFocusPage >= 0 && seen != seenMulti) {
        pager->ShowPage(rulesFocusPage);
    }
    if (BingoWorld* w = World()) {
        w->analytics.RecordHowToPlayScreen();
    }
    return true;
}

void BingoScreens::GameCreated(const BingoRules& rules) {
    startScreen->Owner().SetActive(false);
    rain->SetActive(false);
    RestoreHud();
    hud->SetActive(true);
    if (auto* l = loading.TryGet()) {
        l->Show(false, false);
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    const bool payout = info && info->IsPayoutModeEnabled();
    if (Tivra3PrimeCommon::PrizeMeter* m = hudView->prizeMeter.TryGet()) {
        m->Owner().SetActive(payout);
        if (payout) {
            m->Initialize(info->payoutTable);
        }
    }
    if (Tivra3PrimeCommon::ScoreDisplay* s = hudView->scoreDisplay.TryGet()) {
        s->UpdateScoreNow(0);
    }
    buenaButton->Owner().SetActive(rules.Config().EnableBuenaButton.UnprotectedValue());
    skipButton->Owner().SetActive(rules.Config().EnableSkip.UnprotectedValue());
    if (!rules.Config().EnableBuenaButton.UnprotectedValue()) {
        // Without the Buena button the skip button takes its place too.
        for (tivra::SceneObject* b : {&skipButton->Owner(), &hudView->_accelButton->Owner()}) {
            b->GetComponent<tivra::RectTransform>()->Place({1, 0.5f}, {0, 0}, {272, 84});
        }
    }
    BuildBoards(rules);
    // The wheel's time for this many boards, with the delay before the card's time starts to run.
    if (NewCardTimer* t = newCardTimer.TryGet()) {
        t->SetTimer(rules.CardBaseDisplayTime(), rules.CardDisplayTimerDelay());
        t->Hide(false);
    }
}

void BingoScreens::StartFailed() {
    startScreen->StartFailed();
    if (auto* l = loading.TryGet()) {
        l->Show(false, false);
    }
}

// ---- the boards

void BingoScreens::BuildBoards(const BingoRules& rules) {
    tivra::SceneObject* content = boardsRoot.TryGet();
    BingoWorld* w = World();
    if (!content || !w) {
        return;
    }
    const int count = rules.Boards().BoardsAmount();
    std::vector<SwipeController::Board> swipeBoards;
    for (int b = 0; b < count; ++b) {
        const BoardModel& model = rules.Boards().GetBoardModel(b);
        BoardView view = BuildBoardView(content, "Board" + std::to_string(b + 1), boardLayout, model.Size());
        const std::vector<int> cards = model.Cards();
        if (int(cards.size()) < model.Size() * model.Size()) {
            tivra::Log::Warning("[LBoard] There are not enough cards to populate the board");
        }
        for (int cell = 0; cell < int(view.cells.size()); ++cell) {
            BoardCard& card = view.cells[size_t(cell)];
            ShowBoardCard(card, w->deck, cell < int(cards.size()) ? cards[size_t(cell)] : -1);
            const float* daub = rules.Tuning().CardDaubColor;
            const float* buena = rules.Tuning().CardBuenaColor;
            card.anim.daubTint = Color(daub[0], daub[1], daub[2], daub[3]);
            card.anim.buenaTint = Color(buena[0], buena[1], buena[2], buena[3]);
            card.anim.onMarkedSound = [this] { PlaySound("SoundNewLifetimeHighScoreReached"); };
            // The refresh's moment: the card of the model's cell takes the face.
            card.anim.onRefreshCard = [this, b, cell] {
                const BingoRules* r = Rules();
                BingoWorld* world = World();
                if (r && world && b < int(boards.size())) {
                    ShowBoardCard(boards[size_t(b)].cells[size_t(cell)], world->deck,
                                  r->Boards().GetBoardModel(b).CardAt(cell));
                }
            };
            card.anim.Settle(ECardState::Unmarked);
            card.piece->onTap = [this, b, cell](Vec2 screen) {
                lastTap = screen;
                TapCell(b, cell, screen);
            };
            card.piece->onPress = [this](Vec2) { PressBoards(); };
        }
        const Color front = kBoardColors[b % 3];
        swipeBoards.push_back({.root = view.root,
                               .pose = view.pose,
                               .sorting = view.sorting,
                               .background = view.back,
                               .defaultColor = front,
                               .hideColor = Color(front.r * 0.5f, front.g * 0.5f, front.b * 0.5f, 1)});
        boards.push_back(std::move(view));
    }
    if (BoardSwapContainer* container = boardSwap.TryGet()) {
        container->Populate(count);
    }
    focused = 0;
    // The camera keeps the boards in view with room round them for the boards behind.
    if (WorldElementContainer* container = boardsContainer.TryGet()) {
        container->Size = boardLayout.Size + Vec2{0.3f, 0.25f};
    }
    if (CamResize* resize = camResize.TryGet()) {
        resize->AdjustCamByBounds();
    }
    if (tivra::SpriteRenderer* s = stage.TryGet()) {
        s->Owner().SetActive(true);
    }
    LayoutBoards();
    if (SwipeController* s = swipe.TryGet()) {
        s->camera = Ref(tivra::Camera::Main());
        s->Initialize(std::move(swipeBoards));
    }
    FocusBoard(0, false);
    RefreshBoards();
}

void BingoScreens::SetBoardsVisible(bool shown) {
    if (tivra::SpriteRenderer* s = stage.TryGet()) {
        s->Owner().SetActive(shown);
    }
    for (BoardView& view : boards) {
        if (tivra::SceneObject* root = view.root.TryGet()) {
            root->SetActive(shown);
        }
    }
}

void BingoScreens::ShowBoard(int board, bool art, bool takesTaps) {
    if (board < 0 || board >= int(boards.size())) {
        return;
    }
    BoardView& view = boards[size_t(board)];
    view.showsArt = art;
    view.takesTaps = takesTaps;
    for (BoardCard& card : view.cells) {
        if (tivra::SceneObject* a = card.art.TryGet()) {
            a->SetActive(art);
        }
    }
}

tivra::Vec2 BingoScreens::CanvasPointOfWorld(tivra::Vec3 world) const {
    const tivra::Camera* cam = tivra::Camera::Main();
    const tivra::Canvas* c = canvas.TryGet();
    if (!cam || !c) {
        return {270, 480};
    }
    const Vec2 screen = cam->WorldToScreen(world);
    return screen / c->ScaleFactor();
}

void BingoScreens::PlaceSky() {
    tivra::SceneObject* o = sky.TryGet();
    const tivra::Camera* cam = tivra::Camera::Main();
    if (!o || !cam) {
        return;
    }
    // Over the camera's whole view, whatever the screen's shape.
    const tivra::RectF px = cam->PixelRect();
    const tivra::Vec3 lo = cam->ScreenToWorld({px.x, px.y}, 5),
                      hi = cam->ScreenToWorld({px.x + px.width, px.y + px.height}, 5);
    auto* r = o->GetComponent<tivra::SpriteRenderer>();
    const Vec2 size = r->sprite ? r->sprite->Size() : Vec2{1, 1};
    o->SetLocalPosition({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 5});
    o->SetLocalScale(tivra::Vec3((hi.x - lo.x) / size.x * 1.02f, (hi.y - lo.y) / size.y * 1.02f, 1));
}

void BingoScreens::RepositionGameElements(tivra::Vec3 movement) {
    if (tivra::SceneObject* content = boardsRoot.TryGet()) {
        content->SetLocalPosition(content->LocalPosition() + movement);
    }
}

void BingoScreens::LayoutBoards() {
    PlaceSky();
    tivra::SceneObject* areaObject = boardsArea.TryGet();
    tivra::SceneObject* content = boardsRoot.TryGet();
    const tivra::Camera* cam = tivra::Camera::Main();
    if (!areaObject || !content || !cam) {
        return;
    }
    // The camera shows the boards at their own size, and has moved them to the middle of the column's area for
    // them; a drag that starts over that area may swipe them.
    const tivra::RectF r = areaObject->GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::Vec3 lo = cam->ScreenToWorld({r.x, r.y}), hi = cam->ScreenToWorld({r.x + r.width, r.y + r.height});
    const Vec2 zone{hi.x - lo.x, hi.y - lo.y};
    const float fit = 1;
    if (SwipeController* s = swipe.TryGet()) {
        s->config.DraggableZone = zone;
    }
    // The stage fills the area, and the light rigs run round it: the boards behind stay inside the ring.
    if (BulbLights* rigs = hudView->lightRigs.TryGet(); rigs && zone.x > 0 && zone.y > 0) {
        const Vec2 areaSize = areaObject->GetComponent<tivra::RectTransform>()->Size();
        auto* rect = rigs->Owner().GetComponent<tivra::RectTransform>();
        rect->Place({0.5f, 0.5f}, {0, 0}, areaSize);
    }
    if (tivra::SpriteRenderer* s = stage.TryGet()) {
        s->size = zone / std::max(content->LocalScale().x, 1e-3f);
    }
    // Cards too small for readable names (under 15 pixels before a long one shrinks to its ribbon) show their
    // numbers and pictures only, a whole board alike.
    const float pixelsPerUnit = r.height / std::max(zone.y, 1e-3f);
    for (BoardView& view : boards) {
        for (BoardCard& card : view.cells) {
            tivra::Label* name = card.name.TryGet();
            if (!name) {
                continue;
            }
            const bool named = name->style.size / 100 * card.scale * fit * pixelsPerUnit >= 15;
            name->Owner().SetActive(named);
            card.ribbon->Owner().SetActive(named);
        }
    }
}

void BingoScreens::FocusBoard(int index, bool animate) {
    const int count = int(boards.size());
    if (count == 0 || index < 0 || index >= count) {
        return;
    }
    // A move goes through the swipe, which glides the boards and tells back the board now in front.
    if (SwipeController* s = swipe.TryGet(); animate && s && s->BoardCount() == count) {
        s->SnapBoard(index, false);
        return;
    }
    focused = index;
    if (BingoWorld* w = World(); w && w->currentGame) {
        w->currentGame->SetFocusedBoard(index);
    }
    boardCaption->SetText(tivra::Format(Text("board_caption"), index + 1, count));
    if (BoardSwapContainer* container = boardSwap.TryGet()) {
        container->OnBoardChange(index);
    }
}

void BingoScreens::TapAfterShortDrag(Vec2 press, Vec2 release) {
    const tivra::Camera* cam = tivra::Camera::Main();
    if (focused < 0 || focused >= int(boards.size()) || !cam) {
        return;
    }
    const tivra::Vec3 at = cam->ScreenToWorld(press, 0);
    BoardView& view = boards[size_t(focused)];
    for (tivra::Collider2D* hit : tivra::Physics2D::OverlapPointAll({at.x, at.y})) {
        for (int cell = 0; cell < int(view.cells.size()); ++cell) {
            BoardCard& card = view.cells[size_t(cell)];
            if (card.collider.TryGet() == hit && card.piece && card.piece->TakesTouchesNow()) {
                lastTap = release;
                TapCell(focused, cell, release);
                return;
            }
        }
    }
}

void BingoScreens::TapCell(int board, int cell, Vec2 screen) {
    BingoWorld* w = World();
    if (!w || !w->currentGame || board >= int(boards.size()) || board != focused) {
        return;
    }
    const BoardView& view = boards[size_t(board)];
    const int card = view.cells[size_t(cell)].cardID;
    // A touch on the boards hurries the running sequences to their end; while the combo banner or the end's
    // blackout plays, that is all it does: the card under it is not daubed.
    if (MustAbortCardProcess()) {
        AbortAllSequence(true);
        return;
    }
    AbortAllSequence(true);
    w->ReportInput("OnPointerUp", screen.x, screen.y, "timeSinceLastClick", "0,0");
    w->currentGame->TapCard(board, cell, card);
}

void BingoScreens::PressBoards() {
    // A press anywhere on the boards hurries the running sequences; its release is judged as a tap on its own.
    const BingoRules* rules = Rules();
    if (rules && rules->CurrentState() != EGameState::Idle) {
        AbortAllSequence(true);
    }
}

bool BingoScreens::MustAbortCardProcess() const {
    const ComboBanner* combo = comboBanner.TryGet();
    return (combo && combo->Running()) || endBlackout.state != ESequenceState::Inactive;
}

void BingoScreens::AbortAllSequence(bool) {
    // A plain Buena and the blackouts play on; only the combo's presentation is cut short.
    if (ComboBanner* combo = comboBanner.TryGet(); combo && combo->Running()) {
        combo->Abort();
    }
}

void BingoScreens::RefreshCell(int b, int cell) {
    const BingoRules* rules = Rules();
    BingoWorld* w = World();
    if (!rules || !w || b >= int(boards.size())) {
        return;
    }
    BoardView& view = boards[size_t(b)];
    BoardCard& card = view.cells[size_t(cell)];
    // A cell being refreshed keeps its old look until its new card grows in.
    if (std::find(view.refreshing.begin(), view.refreshing.end(), cell) != view.refreshing.end()) {
        SetCardTouchable(card, false);
        return;
    }
    const BoardModel& model = rules->Boards().GetBoardModel(b);
    const int id = model.CardAt(cell);
    if (id != card.cardID) {
        ShowBoardCard(card, w->deck, id);
    }
    const EBoardCardState state = model.StateAt(cell);
    SyncCardState(view, cell, state);
    const bool ready = model.MarkedCellIndex().count(cell) > 0;
    // A cell of the current combo's lines glows fresh (bright and quick), any other ready cell stale.
    const bool fresh = ready && rules->Boards().GetComboIndex(b).count(cell) > 0;
    if (ready) {
        card.anim.SetAztecCoinReadyForBuena(fresh);
    } else {
        card.anim.ResetBuenaGlow();
    }
    const bool wild =
        state == EBoardCardState::Unmarked && rules->Run().IsWildCardActive(rules->Deck().GetCardCategory(id), b);
    const bool completed = state == EBoardCardState::Completed;
    const bool pick =
        rules->CurrentState() == EGameState::FreeImagePowerUp && b == focused && state == EBoardCardState::Unmarked;
    const float flash = view.flash[size_t(cell)];
    if (tivra::SpriteRenderer* glow = card.glow.TryGet()) {
        glow->Owner().SetActive(ready || wild || completed || pick || flash > 0);
        const float now = float(tivra::Time::UnscaledNow());
        const float pulse = 0.55f + 0.45f * std::sin(now * 6);
        const float stale = 0.45f + 0.25f * std::sin(now * 3);
        glow->color = flash > 0 ? Color(1, 0.3f, 0.35f, std::min(1.0f, flash * 3))
                      : pick    ? Color(0.4f, 0.75f, 1.0f, pulse)
                      : fresh   ? Color(1, 0.9f, 0.3f, pulse)
                      : ready   ? Color(0.95f, 0.7f, 0.25f, stale)
                      : wild    ? Color(0.4f, 0.95f, 1.0f, pulse)
                                : Color(1, 0.82f, 0.3f, 0.9f);
    }
    if (tivra::SpriteRenderer* plate = card.plate.TryGet()) {
        plate->color = completed ? Color::Hex(0xffd976) : Color::White();
    }
    const float shake = view.shake[size_t(cell)];
    if (tivra::SceneObject* face = card.piece ? card.piece->face.TryGet() : nullptr) {
        face->SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, shake > 0 ? std::sin(shake * 60) * 0.08f : 0)));
    }
    SetCardTouchable(card, b == focused && view.takesTaps && state == EBoardCardState::Unmarked);
}

void BingoScreens::SyncCardState(BoardView& view, int cell, EBoardCardState state) {
    // The card's clips follow the events of play (a daub, a claimed line, a refresh); where the model moved without
    // one (a swap, a new board), the card takes its state at once.
    CardAnimation& anim = view.cells[size_t(cell)].anim;
    const ECardState have = anim.State();
    const bool queued = std::any_of(view.completing.begin(), view.completing.end(),
                                    [cell](const BoardView::Pending& p) { return p.cell == cell; });
    if (have == ECardState::Refresh || queued) {
        return;
    }
    const bool covered = have == ECardState::Marked || have == ECardState::Completed || have == ECardState::Blackout;
    if (state == EBoardCardState::Unmarked && covered) {
        anim.Settle(ECardState::Unmarked);
    } else if (state == EBoardCardState::Marked && have == ECardState::Unmarked) {
        anim.SetState(ECardState::Marked);
    } else if (state == EBoardCardState::Marked && have != ECardState::Marked) {
        anim.Settle(ECardState::Marked);
    } else if (state == EBoardCardState::Completed && have == ECardState::_INVALID) {
        anim.Settle(ECardState::Completed);
    }
}

void BingoScreens::UpdateCardsLocale() {
    BingoWorld* w = World();
    if (!w) {
        return;
    }
    // The rules' pictures and clips show the cards in it.
    BuildRulesPages();
    // Every card shown takes its name in the cards' language.
    for (BoardView& view : boards) {
        for (BoardCard& card : view.cells) {
            ShowBoardCard(card, w->deck, card.cardID);
        }
    }
    if (calledCard.cardID >= 0 && calledCard.root->ActiveSelf()) {
        ShowFace(calledCard, calledCard.cardID);
        if (CardReveal* reveal = calledReveal.TryGet(); reveal && reveal->IsRevealing() && World()) {
            if (const CardData* data = World()->deck.GetCard(calledCard.cardID)) {
                reveal->Rename(data->DisplayName);
            }
        }
    }
    for (CardFace& face : history) {
        if (face.cardID >= 0 && face.root->ActiveSelf()) {
            ShowFace(face, face.cardID);
        }
    }
    RefreshBoards();
}

void BingoScreens::RefreshBoards() {
    for (int b = 0; b < int(boards.size()); ++b) {
        for (int cell = 0; cell < int(boards[size_t(b)].cells.size()); ++cell) {
            RefreshCell(b, cell);
        }
    }
}

void BingoScreens::SpawnLineVFX(BoardView& view, const std::vector<int>& line) {
    BingoWorld* w = World();
    TivProto::PoolsManager* pools = w ? w->poolsManager.TryGet() : nullptr;
    tivra::SceneObject* pose = view.pose.TryGet();
    const int first = line.front(), last = line.back();
    if (!pools || !pose || first < 0 || last < 0 || first >= int(view.cells.size()) || last >= int(view.cells.size())) {
        return;
    }
    const tivra::Vec3 a = view.cells[size_t(first)].root->LocalPosition();
    const tivra::Vec3 b = view.cells[size_t(last)].root->LocalPosition();
    const tivra::Vec2 d{b.x - a.x, b.y - a.y};
    // Its stroke runs upwards: turned to point from the first card to the last.
    const float angle = std::atan2(-d.x, d.y);
    pools->Spawn<BuenaLineVFX>(
        BuenaLineVFX::Template(),
        [a, angle, length = glm::length(d)](BuenaLineVFX* vfx) {
            vfx->length = length;
            vfx->Owner().SetLocalPosition({a.x, a.y, -0.02f});
            vfx->Owner().SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, angle)));
        },
        pose);
}

void BingoScreens::UpdateBoardsAnimation(float dt) {
    if (SwipeController* s = swipe.TryGet()) {
        s->Step(dt);
    }
    for (BoardView& view : boards) {
        for (float& f : view.flash) {
            f = std::max(0.0f, f - dt);
        }
        for (float& s : view.shake) {
            s = std::max(0.0f, s - dt);
        }
        for (BoardCard& card : view.cells) {
            card.anim.Step(dt);
        }
        if (view.completing.empty()) {
            if (!view.refreshing.empty()) {
                view._isBlackoutAnimPending = false;
                view.refreshDelay = view.refreshDelay < 0 ? kCardRefreshAnimDelay : view.refreshDelay - dt;
                if (view.refreshDelay <= 0) {
                    for (int cell : view.refreshing) {
                        BoardCard& card = view.cells[size_t(cell)];
                        if (tivra::SceneObject* face = card.piece->face.TryGet()) {
                            face->SetLocalScale(0.2f);
                            tivra::ScaleTo(face, tivra::Vec3(1, 1, 1), 0.3f);
                        }
                        card.anim.SetState(ECardState::Refresh);
                    }
                    view.refreshing.clear();
                    view.refreshDelay = -1;
                }
            } else if (view._isBlackoutAnimPending) {
                // A covered board: a little after its last line, its coins cheer along the rows, the columns and
                // the diagonals.
                view.blackoutDelay = view.blackoutDelay < 0 ? kCardBlackoutAnimDelay : view.blackoutDelay - dt;
                if (view.blackoutDelay <= 0) {
                    view._isBlackoutAnimPending = false;
                    view.blackoutDelay = -1;
                    for (int cell : BlackoutPattern(view.size)) {
                        view.completing.push_back({.cell = cell, .blackout = true});
                    }
                }
            }
            continue;
        }
        view.completeDelay -= dt;
        if (view.completeDelay > 0) {
            continue;
        }
        const BoardView::Pending next = view.completing.front();
        const int cell = next.cell;
        view.completing.pop_front();
        view.completeDelay = kCardNextAnimDelay;
        if (cell >= 0 && cell < int(view.cells.size())) {
            BoardCard& card = view.cells[size_t(cell)];
            if (tivra::SceneObject* face = card.piece->face.TryGet()) {
                tivra::PunchScale(face, tivra::Vec3(0.18f, 0.18f, 0), 0.35f);
            }
            card.anim.SetState(next.blackout ? ECardState::Blackout : ECardState::Completed);
        }
        // A line's first cell brings its streak of light.
        if (!next.blackout && !view.lines.empty() && !view.lines.front().empty() &&
            view.lines.front().front() == cell) {
            SpawnLineVFX(view, view.lines.front());
            view.lines.pop_front();
        }
    }
}

// ---- what the rules tell

void BingoScreens::PlaceCountdown() {
    tivra::SceneObject* count = countdownObject.TryGet();
    const tivra::SceneObject* table = calledArea.TryGet();
    if (!count || !table) {
        return;
    }
    // The count stands at the caller's height, where the first card will come, keeping its own place across; side
    // by side with the boards, on the caller's table itself.
    auto* rect = count->GetComponent<tivra::RectTransform>();
    rect->anchoredPosition.y += CanvasPointOf(*table).y - CanvasPointOf(*count).y;
    if (wideColumn) {
        rect->anchoredPosition.x += CanvasPointOf(*table).x - CanvasPointOf(*count).x;
    } else {
        rect->anchoredPosition.x = 0;
    }
}

void BingoScreens::StateChanged(EGameState from, EGameState to) {
    const bool countdownOn = to == EGameState::CountDown;
    hudView->OnGameStateChange(to);
    if (countdownOn) {
        PlaceCountdown();
    }
    if (auto* clock = hudView->timer.TryGet(); clock && to == EGameState::CountDown) {
        clock->UseWarnings(BingoClockWarnings());
    }
    if (BoardSwapContainer* container = boardSwap.TryGet()) {
        container->OnGameStateChanged(to);
    }
    if (BulbLights* belt = beltLights.TryGet(); belt && to == EGameState::EndGameSequence) {
        belt->FadeOut();
    }
    if (ComboDisplay* c = comboDisplay.TryGet(); c && to == EGameState::EndGameSequence) {
        c->ResetStreakLevel();
    }
    skipButton->Owner().SetActive(!countdownOn && Rules() && Rules()->Config().EnableSkip.UnprotectedValue());
    if (SwipeController* s = swipe.TryGet()) {
        s->interactable = to != EGameState::Idle && to != EGameState::CountDown && to != EGameState::EndGameSequence;
        if (from == EGameState::CountDown) {
            s->EndIntro();
        }
    }
    if (to == EGameState::Core && hudView->CountdownEnded()) {
        PlaySound("CountdownGo");
        if (BingoWorld* w = World(); w && Rules() && !Rules()->CountdownSkipped()) {
            w->PlayVoice("lets_go");
        }
        ShowCallout(Text("ready"), kGold);
    }
    if (to == EGameState::EndGameSequence) {
        skipButton->interactable = false;
        buenaButton->interactable = false;
    }
    // The wheel runs in play and under a first-time popup, and holds its drawing through everything else; the end
    // takes it away.
    if (NewCardTimer* t = newCardTimer.TryGet()) {
        if (to == EGameState::EndGameSequence) {
            t->HideTimer();
            t->Hide(true);
        } else {
            t->Hide(false);
            if (to == EGameState::Core || to == EGameState::DisplayTutorial) {
                t->Resume();
            } else {
                t->Pause(false);
            }
        }
    }
}

void BingoScreens::SetDisplayTimerState() {
    const BingoRules* rules = Rules();
    NewCardTimer* t = newCardTimer.TryGet();
    if (!rules || !t) {
        return;
    }
    const GameState& run = rules->Run();
    if (run.CurrentDaubTimeBonusDelay > 0 || run.CardDisplayTimerPaused) {
        t->Pause(run.CardDisplayTimerPaused);
    } else {
        t->Resume();
    }
}

void BingoScreens::UpdateNewCardTimer() {
    const BingoRules* rules = Rules();
    NewCardTimer* t = newCardTimer.TryGet();
    if (!rules || !t) {
        return;
    }
    const GameState& run = rules->Run();
    if (run.CardDisplayTimer != heardDisplayTimer) {
        heardDisplayTimer = run.CardDisplayTimer;
        t->OnCardDisplayTimerUpdated(run.CardDisplayTimer);
    }
    if (run.CurrentDaubTimeBonusDelay != heardBonusDelay || run.CardDisplayTimerPaused != heardTimerPaused) {
        heardBonusDelay = run.CurrentDaubTimeBonusDelay;
        heardTimerPaused = run.CardDisplayTimerPaused;
        SetDisplayTimerState();
    }
}

void BingoScreens::CardDisplayed(const DisplayCardData& card) {
    ShowFace(calledCard, card.ID);
    if (const BingoRules* rules = Rules()) {
        skipRule->ResetInteractableTimer(*rules);
    }
    // The card comes along the belt from its far end, fades in from black and types out its name.
    CardReveal* reveal = calledReveal.TryGet();
    const BingoWorld* w = World();
    const CardData* data = w ? w->deck.GetCard(card.ID) : nullptr;
    if (reveal && data && Rules()) {
        reveal->SkipRevealAnimation();
        tivra::KillTweens(&reveal->Owner());
        reveal->Owner().SetLocalScale(1);
        reveal->Begin(data->DisplayName, {kRevealStartOffset, 0}, calledCard.frame->look.top,
                      calledCard.frame->look.bottom, Rules()->Tuning());
    }
    RefreshHistory();
    // The last card's wheel stops and the new one's starts full.
    if (NewCardTimer* t = newCardTimer.TryGet()) {
        t->StopTimer();
        t->StartTimer();
        SetDisplayTimerState();
    }
}

void BingoScreens::CardHidden() {
    if (CardReveal* reveal = calledReveal.TryGet()) {
        reveal->SkipRevealAnimation();
    }
    if (NewCardTimer* t = newCardTimer.TryGet()) {
        t->StopTimer();
        SetDisplayTimerState();
    }
    if (tivra::SceneObject* root = calledCard.root.TryGet()) {
        tivra::ScaleTo(root, tivra::Vec3(0.85f, 0.85f, 1), 0.15f);
    }
}

void BingoScreens::CardWithdrawn() {
    if (CardReveal* reveal = calledReveal.TryGet()) {
        reveal->SkipRevealAnimation();
    }
    if (NewCardTimer* t = newCardTimer.TryGet()) {
        t->StopTimer();
    }
    if (tivra::SceneObject* root = calledCard.root.TryGet()) {
        root->SetActive(false);
    }
}

void BingoScreens::CardMarked(int board, int cell, bool) {
    if (BulbLights* belt = beltLights.TryGet()) {
        belt->Flash(Color(0.35f, 1, 0.45f, 1), 0.4f);
    }
    // A free pick: the search light closes on the card picked.
    SearchLight* light = hudView->searchLights.TryGet();
    if (light && light->Searching() && board < int(boards.size()) && cell >= 0 &&
        cell < int(boards[size_t(board)].cells.size())) {
        if (tivra::SceneObject* root = boards[size_t(board)].cells[size_t(cell)].root.TryGet()) {
            light->SetNewTarget(CanvasPointOfWorld(root->Position()) - CanvasPointOf(light->Owner()));
        }
    }
    // The silver coin drops on the card; on one already covered it shakes.
    if (board >= 0 && board < int(boards.size()) && cell >= 0 && cell < int(boards[size_t(board)].cells.size())) {
        // The called card daubed cheers where it stands, on the caller's table or the shelf (the first showing it).
        const int cardID = boards[size_t(board)].cells[size_t(cell)].cardID;
        if (cardID >= 0 && calledCard.cardID == cardID && calledCard.root && calledCard.root->ActiveSelf()) {
            calledCard.Celebrate();
        } else if (auto it = std::find_if(history.begin(), history.end(),
                                          [cardID](const CardFace& f) {
                                              return f.cardID == cardID && f.root && f.root->ActiveInHierarchy();
                                          });
                   cardID >= 0 && it != history.end()) {
            it->Celebrate();
        }
        CardAnimation& anim = boards[size_t(board)].cells[size_t(cell)].anim;
        if (anim.State() != ECardState::Refresh) {
            anim.SetState(ECardState::Marked);
        }
    }
}

void BingoScreens::WrongDaub(int board, int cell) {
    if (const BingoRules* rules = Rules(); rules && rules->Tuning().VisualFeedbackOnWrongDaub) {
        hudView->PlayWrongDaub(*rules);
    }
    if (BulbLights* belt = beltLights.TryGet()) {
        belt->Flash(kRed, 0.6f);
    }
    if (board < int(boards.size()) && cell >= 0 && cell < int(boards[size_t(board)].cells.size())) {
        boards[size_t(board)].flash[size_t(cell)] = 0.5f;
        boards[size_t(board)].shake[size_t(cell)] = 0.3f;
    }
    // Every coin on the boards shakes at the wrong card.
    ShakeCoins();
}

void BingoScreens::ShakeCoins() {
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    for (int b = 0; b < int(boards.size()); ++b) {
        BoardView& view = boards[size_t(b)];
        const BoardModel& model = rules->Boards().GetBoardModel(b);
        for (int cell = 0; cell < int(view.cells.size()) && cell < model.CellCount(); ++cell) {
            if (model.StateAt(cell) != EBoardCardState::Unmarked) {
                view.cells[size_t(cell)].anim.SetShockHighlight();
            }
        }
    }
}

void BingoScreens::CardMissed(int cardID) {
    if (BulbLights* belt = beltLights.TryGet()) {
        belt->Flash(kRed, 0.6f);
    }
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    if (rules->Tuning().VisualFeedbackOnWrongDaub) {
        hudView->PlayWrongDaub(*rules);
    }
    // On every board: the open cells of the missed card flash where the tuning asks for it; otherwise the daubed
    // cells shake their coins. The card flashes in the called row too.
    const bool highlight = rules->Tuning().HighlightMissedCards;
    if (CalledCardRow* row = historyRow.TryGet(); row && highlight) {
        row->HighlightMissCard(cardID);
    }
    for (int b = 0; b < int(boards.size()); ++b) {
        BoardView& view = boards[size_t(b)];
        const BoardModel& model = rules->Boards().GetBoardModel(b);
        for (int cell = 0; cell < int(view.cells.size()) && cell < model.CellCount(); ++cell) {
            const EBoardCardState state = model.StateAt(cell);
            if (highlight && state == EBoardCardState::Unmarked && view.cells[size_t(cell)].cardID == cardID) {
                view.flash[size_t(cell)] = kMissHighlightTime;
            } else if (state != EBoardCardState::Unmarked) {
                view.cells[size_t(cell)].anim.SetShockHighlight();
            }
        }
    }
}

void BingoScreens::DaubCallout(EDaubType type, int points) {
    if (CalloutManager* m = callouts.TryGet()) {
        m->TriggerDaubCallout(type, points, [this](Callout& c) { flyFromCallout = Ref(&c); });
    }
}

void BingoScreens::SkipCallout(ESkipType type, int points) {
    if (CalloutManager* m = callouts.TryGet()) {
        m->TriggerSkipCallout(type, points, [this](Callout& c) { flyFromCallout = Ref(&c); });
    }
    if (BulbLights* belt = beltLights.TryGet(); belt && points < 0) {
        belt->Flash(kRed, 0.6f);
    }
    // A wrong skip (a graded skip that costs points; a missed call shows as a miss).
    if (const BingoRules* rules = Rules();
        rules && points < 0 && type != ESkipType::Miss && rules->Tuning().VisualFeedbackOnWrongSkip) {
        hudView->PlayWrongDaub(*rules);
    }
}

tivra::Vec2 BingoScreens::GradeCalloutPosition() const {
    // Between the caller's table and the boards, in the custom region's own points (the column may be scaled to
    // the screen).
    const CalloutManager* m = callouts.TryGet();
    const tivra::SceneObject* region = m ? m->CustomRoot.TryGet() : nullptr;
    const tivra::SceneObject* table = calledArea.TryGet();
    if (!region || !table) {
        return {270, 400};
    }
    const auto* rect = region->GetComponent<tivra::RectTransform>();
    const tivra::RectF area = rect->ScreenRect();
    const tivra::RectF shelf = table->GetComponent<tivra::RectTransform>()->ScreenRect();
    const float perPoint = rect->Rect().width > 0 ? area.width / rect->Rect().width : 1;
    // Side by side, the boards stand beside the table: the grades come up on the table's foot under the called
    // card, their points clear of the buttons below.
    if (wideColumn) {
        return {(shelf.x + shelf.width / 2 - area.x) / perPoint, (shelf.y - 8 * perPoint - area.y) / perPoint};
    }
    return {rect->Rect().width / 2, ((shelf.y + area.y + area.height) / 2 - area.y) / perPoint};
}

void BingoScreens::ShowCallout(const std::string& text, Color color) {
    tivra::Label* label = callout.TryGet();
    if (!label) {
        return;
    }
    label->SetText(text);
    label->effects.gradient = true;
    label->effects.gradientTop =
        Color(std::min(1.0f, color.r + 0.3f), std::min(1.0f, color.g + 0.3f), std::min(1.0f, color.b + 0.3f), 1);
    label->effects.gradientBottom = color;
    label->Owner().SetActive(true);
    label->Owner().SetLocalScale(0.5f);
    tivra::ScaleTo(&label->Owner(), tivra::Vec3(1, 1, 1), 0.18f);
    calloutLeft = 0.9f;
}

void BingoScreens::ScoreFlyoff(int points, const std::function<void()>& land) {
    FlyoffManager* layer = flyouts.TryGet();
    // The points of a grade leave from its callout, which gives up its own copy of them.
    Callout* from = flyFromCallout.TryGet();
    flyFromCallout = {};
    if (!layer || points == 0) {
        land();
        return;
    }
    const tivra::Canvas* c = canvas.TryGet();
    const float scale = c ? c->ScaleFactor() : 1;
    FlyoffParameters flyoff{.Type = points < 0 ? EFlyoffType::ScoreNegative : EFlyoffType::Generic,
                            .StartPosition = {lastTap.x / scale, lastTap.y / scale + 30},
                            .Str = tivra::Format("{0}", points),
                            .Scalar = float(points),
                            .FontShrink = 0.5f,
                            .OnFinish = land};
    if (from) {
        // From the callout's points, at their size, following the callout while it waits.
        from->HideText2();
        flyoff.StartPosition = from->GetFlyoffAttachPos();
        flyoff.FontSize = from->GetText2FontSize();
        flyoff.CustomStartPosition = [callout = Ref(from), at = flyoff.StartPosition] {
            const Callout* live = callout.TryGet();
            return live ? live->GetFlyoffAttachPos() : at;
        };
    }
    // With reduced effects the points count at once and only rise where they were won.
    if (!Tivra3PrimeCommon::StoredSettings::GetFlag(BingoWorld::kFullVfx, 1)) {
        land();
        flyoff.Type = EFlyoffType::ScorePinata;
        flyoff.CustomStartPosition = nullptr;
        flyoff.OnFinish = nullptr;
    }
    layer->TriggerFlyoff(std::move(flyoff));
}

void BingoScreens::BoardRefreshed(int board, const std::vector<std::pair<int, int>>& cells) {
    if (board < 0 || board >= int(boards.size())) {
        return;
    }
    // The refreshed cells keep their old cards while they replay their completion one after another; a little
    // after the last, they all grow back in with their new cards together.
    BoardView& view = boards[size_t(board)];
    for (const auto& entry : cells) {
        const int cell = entry.first;
        if (cell < 0 || cell >= int(view.cells.size())) {
            continue;
        }
        SetCardTouchable(view.cells[size_t(cell)], false);
        if (std::find(view.refreshing.begin(), view.refreshing.end(), cell) == view.refreshing.end()) {
            view.refreshing.push_back(cell);
            view.completing.push_back({.cell = cell});
        }
    }
    view.refreshDelay = -1;
    // Its new cards come in place of the blackout's cheer.
    view._isBlackoutAnimPending = false;
}

void BingoScreens::MatchLinesUpdated() {}

void BingoScreens::StreakUpdated(EStreakState state) {
    // A combo scored: the wheel's ring bursts.
    if (NewCardTimer* t = newCardTimer.TryGet(); t && state == EStreakState::StreakBannerActive) {
        t->OnStreakActive();
    }
}

void BingoScreens::WildCardsUpdated() {}

SequencePlay BingoScreens::PlayBuenaSequence(const BuenaSequenceBlob& blob, std::function<void()> onComplete) {
    int lines = 0;
    int blackoutScore = 0;
    bool blackout = false;
    for (const BoardBuenaBlob& b : blob.Boards) {
        lines += b.BuenaCount;
        blackout = blackout || b.Blackout;
        blackoutScore += b.BlackoutScore;
        if (b.Index >= 0 && b.Index < int(boards.size())) {
            if (b.Blackout) {
                boards[size_t(b.Index)]._isBlackoutAnimPending = true;
                boards[size_t(b.Index)].blackoutDelay = -1;
            }
            for (const std::vector<int>& line : b.BuenaLines) {
                for (int cell : line) {
                    boards[size_t(b.Index)].completing.push_back({.cell = cell});
                }
                if (LineDirection(line, boards[size_t(b.Index)].size) != ELineVFXDirection::None) {
                    boards[size_t(b.Index)].lines.push_back(line);
                }
            }
        }
    }
    // The callout shows this Buena's lines and points, blackouts aside: a board covered in play shows its own,
    // and the last board's blackout comes with the end.
    ShowBuenaCallout(lines, blob.TotalPoints() - blackoutScore);
    if (blackout && !blob.GameEnd) {
        PlayQuickBlackout(blackoutScore, std::move(onComplete));
        return SequencePlay::PlaysAndPauses;
    }
    // A plain Buena holds nothing: the play goes on under its callout.
    return SequencePlay::Plays;
}

void BingoScreens::ShowBuenaCallout(int lines, int points) {
    CalloutManager* m = callouts.TryGet();
    Callout* c = buenaCallout.TryGet();
    if (m && (!c || c->Type() != ECalloutType::Buena || !c->IsShowing() || c->IsLeaving())) {
        // It takes the place of the grade still up (whose points are already on their way), and is not a grade
        // itself. Its points fly to the score as it leaves, all the lines' that joined it together.
        m->DespawnCurrentSkipDaubCallout();
        c = m->TriggerCalloutImmediate({.Type = ECalloutType::Buena,
                                        .Text = Text("callout_buena"),
                                        .OnDespawnComplete = [this](Callout& callout) { FlyBuenaPoints(callout); }});
        buenaCallout = tivra::Ref(c);
    }
    if (!c) {
        // Nothing shows it: its points land at once.
        if (BingoWorld* w = World(); w && w->currentGame) {
            w->currentGame->UpdateScoreDisplayed(points);
        }
        return;
    }
    c->UpdateBuena(lines, points);
}

void BingoScreens::FlyBuenaPoints(Callout& callout) {
    const int points = callout.BuenaScore();
    if (tivra::Label* t = callout._text2.TryGet()) {
        callout.HideText2();
        t->SetText("");
    }
    BingoWorld* w = World();
    if (!w || !w->currentGame) {
        return;
    }
    FlyToScore(points, callout.GetFlyoffAttachPos(), {}, EFlyoffType::ScoreBuena, 55);
}

void BingoScreens::PlayQuickBlackout(int score, std::function<void()> onComplete) {
    // A second board covered while the first one's panel stands adds its points to the panel's, or flies them
    // after the panel's once those have left.
    if (quickBlackout.state != ESequenceState::Inactive) {
        if (!quickBlackout.flown) {
            quickBlackout.score += score;
            bannerPoints->SetText(tivra::Format("+{0:N0}", quickBlackout.score));
        } else if (score != 0) {
            FlyToScore(score, CanvasPointOf(bannerPoints->Owner()), {}, EFlyoffType::ScoreBuena, 57.5f);
        }
        return;
    }
    quickBlackout = {.state = ESequenceState::Active, .score = score, .onComplete = std::move(onComplete)};
    // The running power-up's badge makes way for the panel and comes back after it.
    if (ActivePowerUpScreen* p = powerUpScreen.TryGet()) {
        p->ForceDefaultContainerToggle(false);
    }
    // The panel comes in over the called cards' row, which makes way for it, clear of the Buena's callout over the
    // boards; it comes in at nought and bumps to the blackout's points.
    if (const tivra::SceneObject* track = calledArea.TryGet(); track && overArea) {
        banner->GetComponent<tivra::RectTransform>()->anchoredPosition = {
            0, (CanvasPointOf(*track) - CanvasPointOf(*overArea)).y};
    }
    bannerTitle->SetText(Text("blackout"));
    bannerPoints->SetText("+0");
    bannerPoints->Owner().SetActive(true);
    banner->SetActive(true);
    banner->SetLocalScale(0.3f);
    tivra::ScaleTo(banner.Get(), tivra::Vec3(1, 1, 1), 0.22f);
    if (auto* f = fireworks.TryGet()) {
        f->Launch(3);
    }
}

void BingoScreens::UpdateQuickBlackout(float dt) {
    QuickBlackoutRun& q = quickBlackout;
    if (q.state == ESequenceState::Inactive) {
        return;
    }
    q.time += dt;
    if (!q.bumped && q.time >= kQuickBlackoutBump) {
        q.bumped = true;
        bannerPoints->SetText(tivra::Format("+{0:N0}", q.score));
        tivra::PunchScale(&bannerPoints->Owner(), tivra::Vec3(0.35f, 0.35f, 0), 0.3f);
    }
    if (!q.flown && q.time >= kQuickBlackoutBump + _sequenceExitDelay) {
        // The points leave for the score and the panel starts its exit.
        q.flown = true;
        q.state = ESequenceState::Exiting;
        q.exitAt = q.time;
        const Vec2 from = CanvasPointOf(bannerPoints->Owner());
        bannerPoints->Owner().SetActive(false);
        if (q.score != 0) {
            FlyToScore(q.score, from, {}, EFlyoffType::ScoreBuena, 57.5f);
        }
        tivra::ScaleTo(banner.Get(), tivra::Vec3(0.2f, 0.2f, 1), kQuickBlackoutExit);
    }
    if (q.state == ESequenceState::Exiting && q.time >= q.exitAt + kQuickBlackoutExit) {
        banner->SetActive(false);
        std::function<void()> done = std::move(q.onComplete);
        q = {};
        const BingoRules* rules = Rules();
        if (ActivePowerUpScreen* p = powerUpScreen.TryGet();
            p && !(rules && rules->CurrentState() == EGameState::EndGameSequence)) {
            p->ForceDefaultContainerToggle(true);
        }
        if (done) {
            done();
        }
    }
}

SequencePlay BingoScreens::PlayComboSequence(int points, int streakCount, std::function<void()> onComplete) {
    ComboBanner* combo = comboBanner.TryGet();
    if (!combo || combo->Running()) {
        return SequencePlay::None;
    }
    // The Buena's callout makes way for the combo's, sending its points off.
    if (Callout* c = buenaCallout.TryGet(); c && c->Type() == ECalloutType::Buena && c->IsShowing()) {
        c->Despawn();
    }
    combo->Play(points, streakCount, std::move(onComplete));
    return SequencePlay::Plays;
}

void BingoScreens::FlyToScore(int points, Vec2 from, std::function<void()> land, EFlyoffType kind, float fontSize) {
    BingoWorld* w = World();
    if (!w || !w->currentGame) {
        if (land) {
            land();
        }
        return;
    }
    if (!land) {
        land = [w, points] {
            if (w->currentGame) {
                w->currentGame->UpdateScoreDisplayed(points);
            }
        };
    }
    FlyoffManager* layer = flyouts.TryGet();
    if (!layer) {
        land();
        return;
    }
    layer->TriggerFlyoff({.Type = kind,
                          .StartPosition = from,
                          .Str = tivra::Format("{0}", points),
                          .Scalar = float(points),
                          .FontSize = fontSize,
                          .FontShrink = 0.5f,
                          .OnFinish = std::move(land)});
}

void BingoScreens::PlayBlackoutSequence(int blackoutScore) {
    const BingoRules* rules = Rules();
    // Only the end's blackout plays it, once.
    if (!rules || rules->CurrentState() != EGameState::EndGameSequence ||
        endBlackout.state != ESequenceState::Inactive) {
        return;
    }
    endBlackout = {.state = ESequenceState::Active, .score = blackoutScore};
}

void BingoScreens::UpdateEndBlackout(float dt) {
    EndBlackoutRun& b = endBlackout;
    if (b.state == ESequenceState::Inactive) {
        return;
    }
    b.time += dt;
    if (b.step == 0 && b.time >= _blackoutDelay) {
        ++b.step;
        if (BlacoutPyramid* p = pyramid.TryGet()) {
            p->Spawn();
        }
        if (auto* f = fireworks.TryGet()) {
            f->Launch(4);
        }
    }
    if (b.step == 1 && b.time >= _blackoutDelay + _blackoutCalloutDelay) {
        ++b.step;
        // The gameplay music gives way to the blackout's, the caller calls it and its callout shows the points.
        if (BingoWorld* w = World()) {
            w->BlackoutAnnounced();
        }
        const BingoWorld* w = World();
        const bool partner = w && w->DataConfig && !w->DataConfig->IsDefaultSkin();
        if (CalloutManager* m = callouts.TryGet()) {
            m->DespawnCurrentSkipDaubCallout();
            b.callout = tivra::Ref(
                m->TriggerCalloutImmediate({.Type = ECalloutType::Blackout,
                                            .Text = Text(partner ? _blackout_callout_zw : _blackout_callout_pn),
                                            .Text2 = std::to_string(b.score)}));
        }
    }
    if (b.step == 2 && b.time >= _blackoutDelay + _blackoutCalloutDelay + _blackoutFlyoffDelay) {
        ++b.step;
        Callout* c = b.callout.TryGet();
        const Vec2 from = c && c->_text2 ? CanvasPointOf(c->_text2->Owner()) : ScoreOnCanvas();
        if (c) {
            c->HideText2();
            c->Despawn();
        }
        b.callout = {};
        if (b.score != 0) {
            FlyToScore(b.score, from, {}, EFlyoffType::ScoreBuena, 65);
        }
    }
    if (b.step == 3 &&
        b.time >= _blackoutDelay + _blackoutCalloutDelay + _blackoutFlyoffDelay + _blackoutDespawnDelayAfterFlyoff) {
        // In the end sequence the pyramid stays on until the end screen.
        if (BlacoutPyramid* p = pyramid.TryGet()) {
            p->Despawn(false);
        }
        b = {};
    }
}

bool BingoScreens::HasSequenceActive() const {
    const ComboBanner* combo = comboBanner.TryGet();
    const PerfectGamePanel* perfect = perfectGamePanel.TryGet();
    const HUDBonusAnimation* bonus = timeBonus.TryGet();
    return quickBlackout.state != ESequenceState::Inactive || endBlackout.state != ESequenceState::Inactive ||
           (combo && combo->Running()) || (perfect && perfect->Running()) || (bonus && bonus->Running());
}

void BingoScreens::TimeBonus(int seconds, int points, const std::function<void()>& land) {
    HUDBonusAnimation* bonus = timeBonus.TryGet();
    const BingoRules* rules = Rules();
    if (!bonus || !rules) {
        land();
        return;
    }
    timeBonusLanding = land;
    bonus->caption->SetText(Text("time_bonus"));
    // The seconds read as the clock reads them.
    bonus->Play(seconds, seconds > 0 ? points / seconds : 0, rules->Tuning().RemainCardBonusDuration,
                [](int s) { return tivra::Format("{0:0}:{1:00}", s / 60, s % 60); });
}

void BingoScreens::PerfectGame(int points, const std::function<void()>& land) {
    PerfectGamePanel* panel = perfectGamePanel.TryGet();
    if (!panel) {
        land();
        return;
    }
    perfectLanding = land;
    panel->title->SetText(Text("perfect_game"));
    panel->StartAnim(points);
}

void BingoScreens::EndCallout(EEndgameType type, bool atStart) {
    CalloutManager* m = callouts.TryGet();
    if (!m) {
        return;
    }
    m->DespawnCurrentSkipDaubCallout();
    if (atStart) {
        m->TriggerCalloutImmediate(
            {.Type = ECalloutType::GameEnd, .Text = Text(type == EEndgameType::NoCards ? "cards_out" : "time_up")});
    } else {
        m->TriggerCalloutImmediate({.Type = ECalloutType::GameEnd, .Text = Text("game_end")});
    }
}

void BingoScreens::GameEnded(int submitted, const std::vector<SubScore>&, bool, const ScoreReport& report) {
    finalReport = report;
    finalTotal = submitted;
    endWait = 0.15f;
    if (auto* s = hudView->scoreDisplay.TryGet()) {
        if (const BingoRules* rules = Rules()) {
            s->SetTarget(rules->Run().ScoreDisplayed);
        }
    }
}

void BingoScreens::PlayOver() {
    static constexpr float kHudLeaves = 0.3f;
    if (NewCardTimer* timer = newCardTimer.TryGet()) {
        timer->HideTimer();
    }
    // The top bar, the clock's and deck's counts beside the called card, the board buttons and the action row fade
    // away; the end's words stay over the boards.
    tivra::SceneObject* side = calledArea ? calledArea->Find("Side") : nullptr;
    for (tivra::SceneObject* part : {topBar.TryGet(), side, swapRow.TryGet(), bottomBar.TryGet()}) {
        if (!part || std::any_of(despawnedHud.begin(), despawnedHud.end(),
                                 [part](const auto& gone) { return gone.first.TryGet() == part; })) {
            continue;
        }
        despawnedHud.emplace_back(Ref(part), part->ActiveSelf());
        auto* group = part->GetComponent<tivra::CanvasGroup>();
        if (!group) {
            group = part->AddComponent<tivra::CanvasGroup>();
        }
        group->interactable = false;
        tivra::TweenProgress(part, kHudLeaves, [g = Ref(group)](float t) {
            if (tivra::CanvasGroup* c = g.TryGet()) {
                c->alpha = 1 - t;
            }
        }).OnComplete([p = Ref(part)] {
            if (tivra::SceneObject* o = p.TryGet()) {
                o->SetActive(false);
            }
        });
    }
}

void BingoScreens::RestoreHud() {
    for (const auto& [part, wasActive] : despawnedHud) {
        if (tivra::SceneObject* o = part.TryGet()) {
            tivra::KillTweens(o);
            if (auto* group = o->GetComponent<tivra::CanvasGroup>()) {
                group->alpha = 1;
                group->interactable = true;
            }
            o->SetActive(wasActive);
        }
    }
    despawnedHud.clear();
}

void BingoScreens::ShowEndScreen() {
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    const BingoRules* rules = Rules();
    if (!end || !rules) {
        return;
    }
    if (auto* s = settings.TryGet()) {
        s->CloseQuietly();
    }
    // A Buena's callout still up sends its points off first, so they are handed over with the rest.
    if (Callout* c = buenaCallout.TryGet(); c && c->IsShowing()) {
        c->Despawn();
    }
    if (auto* layer = flyouts.TryGet()) {
        layer->AbortAllFlyoffs(true);
    }
    if (CalloutManager* m = callouts.TryGet()) {
        m->Clear();
    }
    hud->SetActive(false);
    SetBoardsVisible(false);
    const ScoreReport& r = finalReport;
    const GameTuning& t = rules->Tuning();
    // A row's line: the count in bold, then the unit at 80 % size.
    auto row = [](const std::string& bold, int value) {
        return "<B>" + bold + "</B><size=80%>" + " X " + tivra::Format("{0} pts", value);
    };
    auto unit = [&row](int count, int value) { return row(std::to_string(count), value); };
    end->SetRow(0, r.DaubsScore, unit(r.DaubsCount, t.ScoreDaub));
    end->SetRow(1, r.DaubsSpeedBonusScore);
    // A penalty row names its count only where count times the penalty is what it took: a total at 0 pays nothing.
    auto penalty = [&unit](int count, int value, int points) {
        return ScoreReport::CountMatchesPoints(count, value, points) ? unit(count, value) : std::string();
    };
    end->SetRow(2, r.BadDaubsPenaltyScore, penalty(r.BadDaubsCount, t.ScoreWrongDaub, r.BadDaubsPenaltyScore),
                r.ShowsWrongDaubRow());
    end->SetRow(3, r.SkipScore, unit(r.SkipCount, t.SkipScore));
    end->SetRow(4, r.SkipSpeedBonusScore);
    // Wrong skips are counted only in the negative-score mode; elsewhere the row shows the points lost alone, not
    // "0 X -100 pts" beside them.
    end->SetRow(5, r.BadSkipPenaltyScore, penalty(r.BadSkipCount, t.SkipPenaltyScore, r.BadSkipPenaltyScore),
                r.ShowsWrongSkipRow());
    end->SetRow(6, r.BuenaScore, unit(r.BuenaCount, t.ScoreBingo));
    end->SetRow(7, r.SpeedBuenaBonus, "", r.ShowsBuenaSpeedRow());
    end->SetRow(8, r.ComboBuenaBonus);
    end->SetRow(9, r.BlackoutScore, unit(r.BlackoutCount, t.ScoreBlackout));
    end->SetRow(10, r.BlackoutTimeBonus, row(tivra::Format("{0} sec", int(r.BlackoutTime)), t.ScoreBonusTimeBlackout));
    end->SetRow(11, r.PerfectGameScore);
    end->SetTitle(r.EndGameBy == "Blackout" ? Text("blackout") : Text("game_end"));
    end->SetFinal(finalTotal);
    end->Show(Tivra3PrimeCommon::StoredSettings::GetFlag(BingoWorld::kFullVfx, 1));
    PlaySound("SoundResultsScreenMenuSounds");
}

// ---- the power-ups

void BingoScreens::BuildSlotBar(Ui bottom, BingoScreens& screens, bool) {
    for (int i = 0; i < PowerUpManager::kSlotCount; ++i) {
        PowerUpSlotView view;
        Ui slot = bottom.Child("PowerUp" + std::to_string(i + 1));
        slot.At({0, 0.5f}, {float(i) * 80, 0}, {74, 84});
        view.slot = Ref(PowerUpButton::Build(slot));
        view.button = view.slot->_button;
        view.button->label = "Power-up " + std::to_string(i + 1);
        view.icon = view.slot->icon;
        view.name = view.slot->_labelText;
        view.button->onClick.Add(&screens, [&screens, i] {
            if (BingoWorld* w = screens.World(); w && w->currentGame) {
                w->ReportInput("PowerUp", 0, 0, std::to_string(i), "");
                // A freeze pressed: the clock writes its time again at its next reading.
                const std::vector<PowerUpData>& held = w->currentGame->PowerUps().Slots();
                if (size_t(i) < held.size() && held[size_t(i)].Type == PowerUpType::TIME_FREEZE) {
                    if (auto* clock = screens.hudView->timer.TryGet()) {
                        clock->ShowAgain();
                    }
                }
                w->currentGame->PressPowerUp(i);
            }
        });
        screens.slots.push_back(view);
    }
}

void BingoScreens::BuildTutorialPopup(Ui canvas, BingoScreens& screens) {
    // The first-time popup of a power-up or of the wild cards: a page for each.
    Ui panel = canvas.Modal("Tutorial");
    panel.Rect().SetSize({460, 430});
    // The panel lets taps through to the page's full-screen close; only GOT IT answers on it.
    panel.Object()->GetComponent<tivra::RoundedBox>()->raycastTarget = false;
    Ui root(panel.Object()->Parent());
    auto popup = root.Add<TutorialPopup>();
    screens.tutorialPopup = popup;
    struct Kind {
        ETutorialPopupType type;
        const char* name;
        const char* title;  // keys of the texts
        const char* text;
        const char* icon;
    };
    const Kind kinds[] = {
        {ETutorialPopupType::PowerUp, "PowerUpPage", "popup_power_up", nullptr, "pu_free_image"},
        {ETutorialPopupType::WildCards, "WildCardsPage", "popup_wild_title", "popup_wild_text", "wild_star"},
    };
    for (const Kind& kind : kinds) {
        Ui page = panel.Child(kind.name);
        page.Fill();
        TutorialPopupPage p;
        p.root = Ref(page.Object());
        p.title = Tivra3PrimeCommon::BigNumber(page.Child("Title").At({0.5f, 1}, {0, -24}, {420, 56}), "Label",
                                               screens.Text(kind.title), 38, Color::Hex(0xfff1a6), kGoldDeep,
                                               tivra::TextAlign::Center);
        screens.Localize(p.title, kind.title);
        p.title->style.autoSize = true;
        p.title->style.minSize = 20;
        Ui icon = page.Child("Icon");
        icon.At({0.5f, 1}, {0, -90}, {120, 120});
        Box(icon, {.top = Color::Hex(0x4f6bff), .bottom = Color::Hex(0x2a36a8), .radius = 60, .shadow = true});
        Ui picture = icon.Child("Picture");
        Anchor(picture.Object(), {0.18f, 0.18f}, {0.82f, 0.82f});
        p.img_PowerupIcon = picture.Add<tivra::Image>();
        p.img_PowerupIcon->preserveAspect = true;
        p.img_PowerupIcon->raycastTarget = false;
        p.img_PowerupIcon->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(kind.icon);
        p.Description = TextLabel(page.Child("Text").At({0.5f, 1}, {0, -224}, {400, 100}), "Label",
                                  kind.text ? screens.Text(kind.text) : std::string(), 20, kCream,
                                  tivra::TextAlign::Center, tivra::FontWeight::Regular);
        if (kind.text) {
            screens.Localize(p.Description, kind.text);
        }
        Ui close = page.Child("CloseBox");
        close.At({0.5f, 0}, {0, 24}, {240, 76});
        p.CloseButton = close.PrimaryButton(screens.Text("popup_got_it"));
        if (tivra::Label* gotIt = p.CloseButton->Owner().GetComponentInChildren<tivra::Label>(true)) {
            screens.Localize(Ref(gotIt), "popup_got_it");
        }
        p.CloseButton->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 0, 0, 0);
        p.CloseButton->onClick.Add(&screens, [popup] { popup->OnClickClose(); });
        // Under the panel, over the backdrop: the whole screen closes it too.
        Ui full = root.Child(std::string(kind.name) + "FullScreen");
        full.Fill();
        full.Object()->SetSiblingIndex(0);
        auto veil = full.Add<tivra::Image>();
        veil->color = Color(0, 0, 0, 0);
        auto* fullButton = full.Object()->AddComponent<tivra::Button>();
        fullButton->label = "Close popup";
        fullButton->pressedScale = 1;
        p.CloseButton_FullScreen = Ref(fullButton);
        fullButton->onClick.Add(&screens, [popup] { popup->OnClickClose(); });
        popup->_pages.push_back({kind.type, p});
    }
    popup->playSound = [&screens](const std::string& key) { screens.PlaySound(key.c_str()); };
    popup->_extraTimeToAbortClose = kTutorialCloseGuard;
    popup->powerUpText = [&screens](PowerUpType type, std::string& title, std::string& text, std::string& icon) {
        const BingoRules* rules = screens.Rules();
        const PowerUpTuning* t = rules ? rules->PowerUpLibrary().GetPowerUp(type) : nullptr;
        title = screens.Text(t ? t->DisplayName : "popup_power_up");
        text = (t ? screens.Text(t->TutorialDescription) + " " : std::string()) + screens.Text("popup_power_up_ending");
        icon = PowerUpPicture(type);
        return true;
    };
    popup->onClosedByPlayer = [&screens] {
        if (BingoWorld* w = screens.World(); w && w->currentGame) {
            w->currentGame->CloseTutorial();
        }
    };
    root.Object()->SetActive(false);
}

void BingoScreens::BuildPowerUpScreens(Ui over, BingoScreens& screens) {
    // The running free image or instant calls: its name and the time it has left, over the boards' top.
    screens.powerUpScreen = Ref(ActivePowerUpScreen::Build(over));

    // The freeze lays frost over the caller's table while it holds.
    if (tivra::SceneObject* called = screens.calledArea.TryGet()) {
        Ui veil = Ui(called).Child("Frost");
        veil.Fill();
        Box(veil, {.top = Color(0.55f, 0.85f, 1, 0.35f),
                   .bottom = Color(0.3f, 0.6f, 1, 0.2f),
                   .radius = 24,
                   .borderWidth = 4,
                   .border = Color(0.8f, 0.95f, 1, 0.9f)});
        screens.hudView->freezeScreenEffect = Ref(veil.Object());
        veil.Object()->SetActive(false);
    }
}

void BingoScreens::RefreshSlots() {
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    const std::vector<PowerUpData>& data = rules->PowerUps().Slots();
    const bool playing = rules->CurrentState() != EGameState::EndGameSequence && rules->State() == EState::Playing;
    for (size_t i = 0; i < slots.size(); ++i) {
        PowerUpSlotView& view = slots[i];
        const PowerUpData* slot = i < data.size() ? &data[i] : nullptr;
        const bool empty = !slot || slot->Empty();
        // A power-up on its way keeps the slot unlit until it lands.
        const bool coming = view.flightsComing > 0 || view.awaitedUntil > tivra::Time::UnscaledNow();
        const bool full = slot && slot->Filled() && !empty && !coming;
        const PowerUpTuning* tuningOf = empty ? nullptr : rules->PowerUpLibrary().GetPowerUp(slot->Type);
        PowerUpButton& button = *view.slot;
        const PowerUpType type = empty ? PowerUpType::_INVAlID : slot->Type;
        if (view.shown != type) {
            view.shown = type;
            view.full = false;
            view.heardFill = 0;
            view.inUse = false;
            if (tuningOf) {
                button.SetPowerUp(PowerUpPicture(slot->Type), Text(tuningOf->SmallDisplayName),
                                  ColorOf(tuningOf->BaseColor));
            } else {
                button.ClearPowerUp();
            }
            view.button->label = tuningOf ? Text(tuningOf->DisplayName) : "Power-up " + std::to_string(i + 1);
        }
        if (slot && !empty) {
            // A power-up pressed into use empties its slot while it runs.
            if (slot->IsActive && !view.inUse) {
                view.inUse = true;
                view.full = false;
                view.heardFill = 0;
                button.OnPropagateActive();
            } else if (!slot->IsActive) {
                view.inUse = false;
                // Points move the gauge; a full one waits for its power-up to land, then unlocks.
                if (full && !view.full) {
                    view.full = true;
                    view.heardFill = 1;
                    button.UnlockPowerUp();
                } else if (!full && !coming && slot->FillAmount != view.heardFill) {
                    view.heardFill = slot->FillAmount;
                    view.full = false;
                    button.UpdateProgress(slot->FillAmount, true);
                }
            }
        }
        // A tap counts as soon as the power-up is the player's, whether or not its icon has landed.
        view.button->interactable = playing && slot && slot->Filled() && !empty && !slot->IsActive;
    }
    // The banner stands only in the states of the power-ups that change the rules and shows their time left; a time
    // freeze, which has no state of its own, has its own look on the clock.
    const PowerUpType running = rules->CurrentPowerUp();
    const EGameState now = rules->CurrentState();
    const bool bannerState =
        now == EGameState::SwapPowerUp || now == EGameState::FreeImagePowerUp || now == EGameState::InstantCardsPowerUp;
    if (ActivePowerUpScreen* p = powerUpScreen.TryGet()) {
        p->Owner().SetActive(bannerState && running != PowerUpType::_INVAlID);
        if (running != PowerUpType::_INVAlID && rules->PowerUpDuration() > 0) {
            p->UpdateTimer(rules->PowerUpTimeLeft() / rules->PowerUpDuration());
        }
    }
}

void BingoScreens::UpdateWildMarks(float dt) {
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    const GameTuning& tuning = rules->Tuning();
    auto mark = [&](CardFace& face) {
        if (face.isWild && rules->Run().UsedWildCardIDs.count(face.cardID) > 0) {
            face.SetWildUsed();
        }
        face.TickHighlight(dt, tuning.CardHighlightDelayInSec, tuning.CardFadeInHighlightInSec);
        face.TickCelebrate(dt);
    };
    mark(calledCard);
    for (CardFace& face : history) {
        mark(face);
    }
}

void BingoScreens::RefreshHistory() {
    const BingoRules* rules = Rules();
    CalledCardRow* row = historyRow.TryGet();
    if (!rules || !row) {
        return;
    }
    // Instant calls deal their cards into a row of their own; otherwise the shelf holds the cards called before this
    // one, newest first.
    std::vector<int> shown;
    const bool instant = rules->CurrentState() == EGameState::InstantCardsPowerUp;
    if (instant) {
        shown = rules->InstantCards();
        shelfCaption->SetText(Text("shelf_quick_three"));
    } else {
        const auto& window = rules->Run().CurrentDisplayedCards;
        for (auto it = window.rbegin(); it != window.rend() && shown.size() < 4; ++it) {
            if (it->ID != rules->Run().CurrentDisplayCard.ID) {
                shown.push_back(it->ID);
            }
        }
        shelfCaption->SetText(Text("shelf_called"));
    }
    row->Show(shown, instant);
}

void BingoScreens::SlotUnlockPlayed(int) {
    // The slot bar plays a slot's unlock itself, once the slot is full and its power-up has landed.
}

void BingoScreens::PowerUpUnlocked(PowerUpType type, bool, bool triggerCallout) {
    const BingoRules* rules = Rules();
    const PowerUpTuning* t = rules ? rules->PowerUpLibrary().GetPowerUp(type) : nullptr;
    CalloutManager* m = callouts.TryGet();
    // Without a callout (a mini-game's payout, which has flown its power-ups to their slots from its own panel
    // already) the slot plays its unlock at once.
    if (!t || !m || !triggerCallout) {
        return;
    }
    // The callout says what was won and, as it leaves, sends the power-up to the slot it filled; the slot keeps
    // its unlit look until then.
    const int slot = rules->PowerUps().LastPowerUpUnlockedIndex();
    if (slot >= 0 && slot < int(slots.size())) {
        slots[size_t(slot)].awaitedUntil = tivra::Time::UnscaledNow() + 6;
    }
    m->TriggerCallout({.Type = ECalloutType::PowerUpUnlock,
                       .Text = Text(t->DisplayName) + "!",
                       .Text2 = Text("popup_power_up"),
                       .OnDespawnComplete =
                           [this, type, slot](Callout& callout) {
                               const tivra::SceneObject* from =
                                   callout.icon ? &callout.icon->Owner() : &callout.Owner();
                               FlyPowerUpToSlot(type, CanvasPointOf(*from), slot, 0, UnlockFlyoffOf(type));
                           },
                       .icon = PowerUpPicture(type),
                       .color = t->BaseColor});
}

EFlyoffType BingoScreens::UnlockFlyoffOf(PowerUpType type) {
    switch (type) {
        case PowerUpType::TIME_FREEZE:
            return EFlyoffType::Freeze_PowerUpUnlock;
        case PowerUpType::INSTANT_CALLS:
            return EFlyoffType::Quick3_PowerUpUnlock;
        default:
            return EFlyoffType::Free_PowerUpUnlock;
    }
}

void BingoScreens::FlyPowerUpToSlot(PowerUpType type, Vec2 from, int slot, float delay, EFlyoffType kind) {
    tivra::SceneObject* layer = powerUpFlights.TryGet();
    if (slot < 0 || slot >= int(slots.size()) || !layer) {
        return;
    }
    PowerUpSlotView& view = slots[size_t(slot)];
    view.awaitedUntil = -1;
    tivra::Image* icon = nullptr;
    while (!icon && !idleFlights.empty()) {
        icon = idleFlights.back().TryGet();
        idleFlights.pop_back();
    }
    if (!icon) {
        Ui piece = Ui(layer).Child("Flight");
        piece.Rect().anchorMin = piece.Rect().anchorMax = {0, 0};
        piece.Rect().sizeDelta = {96, 96};
        icon = piece.Add<tivra::Image>().Get();
        icon->preserveAspect = true;
        icon->raycastTarget = false;
    }
    icon->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(PowerUpPicture(type));
    tivra::SceneObject& object = icon->Owner();
    tivra::RectTransform& rect = *object.GetComponent<tivra::RectTransform>();
    rect.anchoredPosition = from;
    object.SetLocalScale(1);
    object.SetActive(delay <= 0);
    ++view.flightsComing;
    ++flightsInAir;
    // It leaves with a little lift, curves down into the slot and shrinks to the slot's icon as it goes.
    const Vec2 to = CanvasPointOf(view.icon->Owner());
    // The kind's flight: its wait, its length and its landing note.
    const FlyoffManager* manager = flyouts.TryGet();
    const FlyoffTuning* tuning = manager ? manager->library.GetTuning(kind) : nullptr;
    const float seconds = tuning ? tuning->Duration : 0.55f;
    const std::string landing = tuning ? tuning->FinishSound : std::string();
    tivra::Sequence flight(&object);
    flight.AppendInterval(delay + (tuning ? tuning->MoveStartDelay : 0));
    flight.AppendCallback([&object] { object.SetActive(true); });
    flight.Append(tivra::TweenProgress(&object, seconds, [&object, &rect, from, to](float k) {
        const float lift = 60 * std::sin(k * 3.14159265f) * (1 - k);
        rect.anchoredPosition = {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k - lift};
        object.SetLocalScale(1.3f - 0.7f * k);
    }));
    flight.AppendCallback([this, slot, landing, icon = tivra::Ref<tivra::Image>(icon)] {
        if (tivra::Image* i = icon.TryGet()) {
            i->Owner().SetActive(false);
            idleFlights.push_back(icon);
        }
        if (!landing.empty()) {
            PlaySound(landing.c_str());
        }
        --flightsInAir;
        if (slot < int(slots.size())) {
            PowerUpSlotView& v = slots[size_t(slot)];
            v.flightsComing = std::max(0, v.flightsComing - 1);
        }
    });
}

void BingoScreens::ShrinkCurrentCard(bool isQuick3PowerUp) {
    tivra::SceneObject* card = calledCard.root.TryGet();
    tivra::SceneObject* slot = card ? card->Parent() : nullptr;
    if (!slot) {
        return;
    }
    // It makes way: to the left for instant calls' row, down and to the right for a free pick.
    auto* rect = slot->GetComponent<tivra::RectTransform>();
    tivra::KillTweens(slot);
    tivra::ScaleTo(slot, tivra::Vec3(0.7f, 0.7f, 1), 0.2f);
    const Vec2 to = isQuick3PowerUp ? Vec2{kCurrentCardAt.x - 30, kCurrentCardAt.y}
                                    : Vec2{kCurrentCardAt.x + 20, kCurrentCardAt.y - 5};
    tivra::TweenFromTo<Vec2>(slot, rect->anchoredPosition, to, 0.2f, [rect](Vec2 v) { rect->anchoredPosition = v; });
}

void BingoScreens::GrowCurrentCard() {
    tivra::SceneObject* card = calledCard.root.TryGet();
    tivra::SceneObject* slot = card ? card->Parent() : nullptr;
    if (!slot) {
        return;
    }
    auto* rect = slot->GetComponent<tivra::RectTransform>();
    tivra::KillTweens(slot);
    tivra::ScaleTo(slot, tivra::Vec3(1, 1, 1), 0.1f);
    tivra::TweenFromTo<Vec2>(slot, rect->anchoredPosition, kCurrentCardAt, 0.2f,
                             [rect](Vec2 v) { rect->anchoredPosition = v; });
}

void BingoScreens::PowerUpStarted(PowerUpType type) {
    AbortAllSequence(false);
    if (type == PowerUpType::FREE_IMAGE || type == PowerUpType::INSTANT_CALLS) {
        ShrinkCurrentCard(type == PowerUpType::INSTANT_CALLS);
    }
    const BingoRules* rules = Rules();
    const PowerUpTuning* t = rules ? rules->PowerUpLibrary().GetPowerUp(type) : nullptr;
    if (ActivePowerUpScreen* p = powerUpScreen.TryGet()) {
        p->Open(type, t ? Text(t->DisplayName) : std::string(), t ? t->BaseColor : 0xff1f8fffu);
    }
    // The two card power-ups light the conveyor in their colour.
    if (BulbLights* belt = beltLights.TryGet();
        belt && t && (type == PowerUpType::FREE_IMAGE || type == PowerUpType::INSTANT_CALLS)) {
        belt->Flash(Color::White(), 0.3f);
        belt->SetTint(ColorOf(t->BaseColor));
    }
}

void BingoScreens::PowerUpEnded(PowerUpType type) {
    if (type == PowerUpType::FREE_IMAGE || type == PowerUpType::INSTANT_CALLS) {
        GrowCurrentCard();
    }
    if (BulbLights* belt = beltLights.TryGet()) {
        belt->ClearTint();
    }
    hudView->DespawnSearchLight();
    if (ActivePowerUpScreen* p = powerUpScreen.TryGet()) {
        p->Close();
    }
}

void BingoScreens::InstantCardsShown(const std::vector<int>&) {
    // The row deals them one after another as it hears of them.
    RefreshHistory();
    PlaySound("CardCalled");
}

void BingoScreens::TimeFreezeStart() {
    hudView->OnTimeFreezeStart();
    if (NewCardTimer* t = newCardTimer.TryGet()) {
        t->SetFreeze(true);
    }
    // The freeze's callout stands while it runs, its bar running down with the freeze's time.
    if (CalloutManager* m = callouts.TryGet()) {
        m->Despawn(ECalloutType::FreezeTimePowerUpActive);
        if (Callout* c = m->TriggerCalloutImmediate({.Type = ECalloutType::FreezeTimePowerUpActive,
                                                     .Text = Text("time_freeze"),
                                                     .icon = "timer_flake",
                                                     .color = 0x38bdf8})) {
            c->freezeLeft = [this] {
                const BingoRules* rules = Rules();
                if (!rules) {
                    return -1.0f;
                }
                const float total = float(rules->Locker().FreezeTotalTime.UnprotectedValue());
                return total > 0 ? rules->Locker().FreezeTimeRemaining() / total : -1.0f;
            };
        }
    }
}

void BingoScreens::TimeFreezeEnds() {
    hudView->OnTimeFreezeEnds();
    if (NewCardTimer* t = newCardTimer.TryGet()) {
        t->SetFreeze(false);
    }
}

void BingoScreens::ShowTutorialPopup(const GameTutorialData& data) {
    TutorialPopup* popup = tutorialPopup.TryGet();
    if (!Rules() || !popup) {
        return;
    }
    popup->SetTutorial(data);
    popup->OpenScreen();
    PlaySound("SoundSettingsMenuOpen");
}

void BingoScreens::CloseTutorialPopup() {
    // The rules have left the popup's state: it goes without a word back to them.
    if (TutorialPopup* popup = tutorialPopup.TryGet(); popup && popup->IsOpen()) {
        popup->CloseScreen();
    }
}

// ---- hints

void BingoScreens::OpenHint(const HintTooltipSpec& spec) {
    tivra::SceneObject* bubble = hint.TryGet();
    if (!bubble || !canvas.TryGet()) {
        return;
    }
    // A hint with nothing to say closes at once, and was never open to report its closing.
    if (spec.Text.empty()) {
        CloseHint();
        return;
    }
    hintSpec = spec;
    hintText->SetText(spec.Text);
    hintTarget = spec.Target;
    if (tivra::SceneObject* arrow = bubble->ChildCount() > 0 ? bubble->Child(0) : nullptr) {
        arrow->SetActive(spec.ShowArrow && spec.Target != HintTarget::Boards);
    }
    // For a missed card the arrow slides along the bubble's edge to point at that card of the called row.
    hintArrowCard = spec.arrowCardId;
    PlaceHint();
    bubble->SetActive(true);
    bubble->SetLocalScale(0.5f);
    tivra::ScaleTo(bubble, tivra::Vec3(1, 1, 1), 0.18f);
    hintAge = 0;
    hintAutoClose = spec.AutoCloseTime;
}

const tivra::SceneObject* BingoScreens::HintTargetObject(HintTarget target) const {
    return target == HintTarget::BuenaButton  ? &buenaButton->Owner()
           : target == HintTarget::Conveyor   ? calledArea.TryGet()
           : target == HintTarget::PowerUpBar ? (slots.empty() ? nullptr : &slots[0].slot->Owner())
           : target == HintTarget::Boards     ? boardsArea.TryGet()
                                              : &skipButton->Owner();
}

void BingoScreens::PlaceHint() {
    tivra::SceneObject* bubble = hint.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    if (!bubble || !c) {
        return;
    }
    // The orientation sets where the bubble stands from the point it speaks of and which edge its arrow leaves
    // from: above (the quick tips above too), below, to either side, or to a corner above or below.
    struct Place {
        Vec2 offset;
        Vec2 arrowAnchor;
        Vec2 arrowOffset;
    };
    const Place above{{0, 95}, {0.5f, 0}, {0, -10}}, below{{0, -150}, {0.5f, 1}, {0, 10}};
    Place place = above;
    switch (hintSpec.Orientation) {
        case 1:
            place = below;
            break;
        case 2:
            place = {{-230, 0}, {1, 0.5f}, {10, 0}};
            break;
        case 3:
            place = {{230, 0}, {0, 0.5f}, {-10, 0}};
            break;
        case 4:
        case 6:
            place = {{-110, 95}, above.arrowAnchor, above.arrowOffset};
            break;
        case 5:
            place = {{110, 95}, above.arrowAnchor, above.arrowOffset};
            break;
        case 7:
            place = {{110, -150}, below.arrowAnchor, below.arrowOffset};
            break;
        case 8:
            place = {{-110, -150}, below.arrowAnchor, below.arrowOffset};
            break;
        default:
            break;
    }
    const tivra::SceneObject* target = HintTargetObject(hintSpec.Target);
    const Vec2 point = target ? CanvasPointOf(*target) : Vec2{270, 480};
    if (hintSpec.Target == HintTarget::Boards) {
        place.offset = {0, 0};
    }
    // It follows its target, takes the tuning's offset, and stays whole on the screen.
    const Vec2 size = c->Owner().GetComponent<tivra::RectTransform>()->Size();
    auto* rect = bubble->GetComponent<tivra::RectTransform>();
    const Vec2 half = rect->Size() * 0.5f + Vec2{8, 8};
    Vec2 at = point + place.offset + Vec2{hintSpec.localOffsetX, hintSpec.localOffsetY};
    at.x = size.x > 2 * half.x ? std::clamp(at.x, half.x, size.x - half.x) : size.x / 2;
    at.y = size.y > 2 * half.y ? std::clamp(at.y, half.y, size.y - half.y) : size.y / 2;
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {at.x - size.x / 2, at.y - size.y / 2};
    hintCentreX = at.x;
    // An arrow on the top or foot points along it at the target; one on a side stays in the middle of that side.
    if (tivra::SceneObject* arrow = bubble->ChildCount() > 0 ? bubble->Child(0) : nullptr) {
        Vec2 offset = place.arrowOffset;
        if (place.arrowAnchor.x == 0.5f) {
            const float room = std::max(0.0f, half.x - 8 - 24);
            offset.x = std::clamp(point.x - at.x, -room, room);
        }
        arrow->GetComponent<tivra::RectTransform>()->Place(place.arrowAnchor, offset, {22, 22});
    }
    if (hintArrowCard >= 0) {
        SlideHintArrow();
    }
}

void BingoScreens::SlideHintArrow() {
    tivra::SceneObject* bubble = hint.TryGet();
    tivra::SceneObject* arrow = bubble && bubble->ChildCount() > 0 ? bubble->Child(0) : nullptr;
    auto* arrowRect = arrow ? arrow->GetComponent<tivra::RectTransform>() : nullptr;
    if (!arrowRect) {
        return;
    }
    float x = 0;
    for (const CardFace& face : history) {
        if (hintArrowCard >= 0 && face.cardID == hintArrowCard && face.root) {
            // Within the bubble, clear of its rounded corners.
            const float half = std::max(0.0f, bubble->GetComponent<tivra::RectTransform>()->Size().x / 2 - 24);
            x = std::clamp(CanvasPointOf(*face.root).x - hintCentreX, -half, half);
            break;
        }
    }
    arrowRect->anchoredPosition.x = x;
}

void BingoScreens::HintAutoCloseTime(float seconds) {
    // A request to close it early shortens its time, never lengthens it.
    if (const tivra::SceneObject* bubble = hint.TryGet(); bubble && bubble->ActiveSelf()) {
        hintAutoClose = std::min(seconds, hintAutoClose);
    }
}

void BingoScreens::CloseHint() {
    if (tivra::SceneObject* bubble = hint.TryGet()) {
        bubble->SetActive(false);
    }
    hintAutoClose = -1;
}

// The finger points at what the open hint speaks of: it taps a button or a card, or swipes across the boards.
void BingoScreens::FingerPointer(bool shown) {
    tivra::SceneObject* f = finger.TryGet();
    if (!f) {
        return;
    }
    f->SetActive(shown);
    if (!shown) {
        return;
    }
    const HintTarget target = hintTarget;
    const tivra::SceneObject* at = target == HintTarget::BuenaButton ? &buenaButton->Owner()
                                   : target == HintTarget::Conveyor  ? calledCard.root.TryGet()
                                   : target == HintTarget::PowerUpBar
                                       ? (slots.empty() ? nullptr : &slots[0].slot->Owner())
                                   : target == HintTarget::Boards ? boardsArea.TryGet()
                                                                  : &skipButton->Owner();
    const tivra::SceneObject* over = f->Parent();
    fingerAt = at && over ? CanvasPointOf(*at) - CanvasPointOf(*over) : Vec2{0, 0};
    fingerSwipes = target == HintTarget::Boards;
    fingerClock = 0;
}

// ---- the mini-games

void BingoScreens::MiniGameCallout(EMiniGameType) {
    PlaySound("Combo");
    // The mini-game opens as its callout leaves.
    auto open = [this] {
        const BingoRules* rules = Rules();
        if (MiniGameContainerScreen* m = miniGame.TryGet();
            m && rules && rules->CurrentState() == EGameState::MiniGame) {
            m->Open();
        }
    };
    CalloutManager* m = callouts.TryGet();
    if (!m) {
        open();
        return;
    }
    m->TriggerCallout({.Type = ECalloutType::MiniGameUnlock,
                       .Text = Text("bonus"),
                       .Text2 = Text("ready"),
                       .OnDespawnComplete = [open](Callout&) { open(); }});
}

void BingoScreens::MiniGameLeft() {
    if (MiniGameContainerScreen* m = miniGame.TryGet()) {
        m->Close();
    }
}

// ---- every frame

void BingoScreens::RefreshHud() {
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    hudView->Refresh(*rules);
    const int ready = rules->Run().MatchLinesCount(rules->Tuning().EnableMultiBoardBuena);
    buenaCount->Owner().SetActive(ready > 0);
    buenaCount->SetText(std::to_string(ready));
    const bool playing = rules->State() == EState::Playing && rules->CurrentState() != EGameState::EndGameSequence;
    // The button takes a press only while there are lines to claim and play takes claims.
    if (tivra::Button* button = buenaButton.TryGet()) {
        const EGameState now = rules->CurrentState();
        button->interactable =
            playing && (now == EGameState::Core || now == EGameState::InstantCardsPowerUp) && ready > 0;
    }
    UpdateBuenaComboText(playing ? ready : 0, playing ? rules->Run().ActiveStreakCount : 0);
}

void BingoScreens::UpdateBuenaComboText(int buenaLines, int comboLines) {
    tivra::Button* button = buenaButton.TryGet();
    if (!button || !button->Owner().ActiveSelf()) {
        return;
    }
    // Lines waiting with a streak behind them: the button names the combo it would pay.
    comboLines = buenaLines >= 1 ? comboLines : 0;
    if (tivra::Label* label = button->Owner().GetComponentInChildren<tivra::Label>(true)) {
        label->SetText(comboLines > 1 ? tivra::Format("{0}COMBO x{1}!", "¡", comboLines) : Text("callout_buena"));
    }
    if (buenaLines + comboLines > currentBuenaComboCount) {
        tivra::PunchScale(&button->Owner(), tivra::Vec3(0.14f, 0.14f, 0), 0.3f);
    }
    currentBuenaComboCount = buenaLines + comboLines;
}

void BingoScreens::SkipIntro() {
    if (introTime >= 0) {
        UpdateIntro(kIntroSeconds);
    }
}

void BingoScreens::UpdateIntro(float dt) {
    if (introTime < 0 || !startScreen) {
        return;
    }
    introTime += dt;
    // The fan is dealt card by card, the logo pops in with the caller's call of the title, then the buttons rise.
    auto pop = [this](tivra::SceneObject* object, float at, float seconds) {
        if (object) {
            const float t = std::clamp((introTime - at) / seconds, 0.0f, 1.0f) - 1;
            constexpr float kOvershoot = 1.70158f;
            object->SetLocalScale(introTime >= at + seconds ? 1 : 1 + t * t * ((kOvershoot + 1) * t + kOvershoot));
        }
    };
    for (size_t i = 0; i < rainCards.size(); ++i) {
        tivra::SceneObject* root = rainCards[i].root.TryGet();
        pop(root ? root->Parent() : nullptr, 0.05f + 0.07f * float(i), 0.25f);
    }
    constexpr float kLogoAt = 0.4f;
    pop(startScreen->logo ? &startScreen->logo->Owner() : nullptr, kLogoAt, 0.3f);
    if (!introLogoShown && introTime >= kLogoAt) {
        introLogoShown = true;
        PlaySound("Fireworks");
        if (BingoWorld* w = World()) {
            w->TitleScreenVO();
        }
    }
    for (tivra::Button* b : {startScreen->_buttonStart.TryGet(), startScreen->_buttonHTP.TryGet(),
                             startScreen->_buttonSettings.TryGet(), startScreen->_buttonHTPAdvance.TryGet()}) {
        pop(b ? &b->Owner() : nullptr, 0.6f, 0.2f);
    }
    if (introTime >= kIntroSeconds) {
        introTime = -1;
        if (tivra::SceneObject* skip = introSkip.TryGet()) {
            skip->SetActive(false);
        }
    } else if (tivra::SceneObject* skip = introSkip.TryGet()) {
        skip->SetActive(true);
    }
}

void BingoScreens::UpdateRain(float dt) {
    RainOfCards* r = rainOfCards.TryGet();
    if (!r || !rain || !rain->ActiveSelf()) {
        return;
    }
    // The cards fall on the game's time (a menu over the start screen holds them) and shrink away in real time.
    const BingoWorld* w = World();
    r->Tick(dt * (w ? w->timeScale : 1.0f), dt);
}

void BingoScreens::AccelButtonActive(bool engaged) {
    if (BingoWorld* w = World(); w && w->currentGame) {
        w->currentGame->PressAccel(engaged);
    }
}

void BingoScreens::AccelActivated() {
    for (AccelButton* button : {hudView->_accelButton.TryGet(), pyramid ? pyramid->accelBtn.TryGet() : nullptr}) {
        if (button) {
            button->OnAccelActivated();
        }
    }
    // One accepted hold jumps the count to its last number, and the boards stand at once where they rise to.
    hudView->SkipCountdown();
    if (SwipeController* s = swipe.TryGet()) {
        s->EndIntro();
    }
}

void BingoScreens::UpdateFinger(float dt) {
    if (tivra::SceneObject* f = finger.TryGet(); f && f->ActiveSelf()) {
        fingerClock += dt;
        // A tap: down onto the target and up again; a swipe: across the boards and back.
        const Vec2 offset = fingerSwipes ? Vec2{std::sin(fingerClock * 2.4f) * 120, -40}
                                         : Vec2{18, -30 - 14 * std::abs(std::sin(fingerClock * 3.5f))};
        f->GetComponent<tivra::RectTransform>()->anchoredPosition = fingerAt + offset;
    }
}

void BingoScreens::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    UpdateRain(dt);
    UpdateIntro(dt);
    hudView->TickColorFade(dt);
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    hudView->UpdateLightMode(*rules);
    UpdateFinger(dt);
    UpdateWildMarks(tivra::Time::DeltaTime() * (World() ? World()->timeScale : 1.0f));
    // The presentation runs on the rules' time: the accelerate button speeds it, an open menu holds it.
    const BingoWorld* w = World();
    const float scaled = tivra::Time::DeltaTime() * (w ? w->timeScale : 1.0f);
    UpdateQuickBlackout(scaled);
    if (BlacoutPyramid* p = pyramid.TryGet()) {
        p->Tick(scaled);
    }
    UpdateEndBlackout(scaled);
    if (ComboBanner* combo = comboBanner.TryGet()) {
        combo->Tick(scaled);
    }
    if (PerfectGamePanel* perfect = perfectGamePanel.TryGet()) {
        perfect->Tick(scaled);
    }
    if (HUDBonusAnimation* bonus = timeBonus.TryGet()) {
        bonus->Tick(scaled);
    }
    if (MiniGameContainerScreen* m = miniGame.TryGet()) {
        m->Tick(scaled);
    }
    if (const tivra::SceneObject* bubble = hint.TryGet(); bubble && bubble->ActiveSelf()) {
        PlaceHint();
    }
    if (hintAutoClose > 0) {
        hintAge += scaled;
        if (hintAge > hintAutoClose) {
            CloseHint();
            if (BingoWorld* w = World(); w && w->currentGame) {
                w->currentGame->HintClosed();
            }
        }
    }
    UpdateBoardsAnimation(scaled);
    if (CardReveal* reveal = calledReveal.TryGet()) {
        reveal->Tick(scaled);
    }
    if (calloutLeft > 0) {
        calloutLeft -= scaled;
        if (calloutLeft <= 0) {
            callout->Owner().SetActive(false);
        }
    }
    hudView->Tick(scaled);
    if (hudView->countdown->Owner().ActiveSelf()) {
        PlaceCountdown();
    }
    UpdateNewCardTimer();
    skipRule->Tick(*rules, scaled);
    // The skip button glows through a streak, and quicker on its last card.
    {
        const bool inPlay = rules->CurrentState() != EGameState::EndGameSequence;
        const EStreakState streak = rules->Run().StreakState;
        skipRule->SetFXState(inPlay && streak == EStreakState::Streaking,
                             inPlay && streak == EStreakState::StreakEnding);
    }
    if (ComboDisplay* c = comboDisplay.TryGet()) {
        const GameState& run = rules->Run();
        c->isButtonReady = SkipButton::GetInteractable(*rules);
        c->OnStreakUpdate(run.StreakState, run.ActiveStreakCount);
        c->OnCardDisplayTime(run.CardDisplayTimerNormalize, run.ActiveStreakCount, run.RemainingCardsToLoseStreak);
        c->Tick(scaled);
    }
    RefreshHud();
    RefreshSlots();
    RefreshHistory();
    if (CalledCardRow* row = historyRow.TryGet()) {
        row->Tick(scaled);
    }
    RefreshBoards();
    if (endWait >= 0) {
        endWait -= scaled;
        if (endWait < 0) {
            endHandOver.Take(true, World() ? World()->poolsManager : Ref<TivProto::PoolsManager>(),
                             [this] { ShowEndScreen(); });
        }
    }
}

void BingoScreens::ShapeColumn() {
    tivra::SceneObject* c = column.TryGet();
    const tivra::SceneObject* parent = c ? c->Parent() : nullptr;
    const auto* outer = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
    Tivra3PrimeCommon::FitHeight* fit = columnFit.TryGet();
    if (!outer || !fit || outer->Rect().height <= 0) {
        return;
    }
    // A window a quarter wider than it is tall takes the column's halves side by side.
    const bool wide = outer->Rect().width >= 1.25f * outer->Rect().height;
    // The bunting hangs over the clock's half in play, as over the column upright.
    if (tivra::SceneObject* flags = bunting.TryGet()) {
        const tivra::SceneObject* game = hud.TryGet();
        const float x = wide && game && game->ActiveInHierarchy() ? -270 * c->LocalScale().x : 0;
        auto* r = flags->GetComponent<tivra::RectTransform>();
        if (r->anchoredPosition.x != x) {
            r->anchoredPosition.x = x;
        }
    }
    if (wide == wideColumn) {
        return;
    }
    wideColumn = wide;
    if (CamResize* resize = camResize.TryGet()) {
        resize->fillZone = wide;
    }
    spreadFor = -1;
    auto place = [](const Ref<tivra::SceneObject>& o, Vec2 anchor, Vec2 offset, Vec2 size) {
        if (tivra::SceneObject* object = o.TryGet()) {
            object->GetComponent<tivra::RectTransform>()->Place(anchor, offset, size);
        }
    };
    auto stretch = [this](float left, float bottom, float right, float top) {
        for (const Ref<tivra::SceneObject>& o : {boardsArea, overArea}) {
            if (tivra::SceneObject* object = o.TryGet()) {
                object->GetComponent<tivra::RectTransform>()->Stretch(left, bottom, right, top);
            }
        }
    };
    const Ref<tivra::SceneObject> bonus = timeBonus ? Ref(&timeBonus->Owner()) : Ref<tivra::SceneObject>();
    auto* rect = c->GetComponent<tivra::RectTransform>();
    if (wide) {
        // Two halves of the design's width at the height of the design's boards and their rows: the play reads as
        // large as on a phone held upright.
        fit->shortest = fit->tallest = 0;
        rect->sizeDelta = {1080, 540};
        place(topBar, {0, 1}, {10, -10}, {520, 146});
        place(calledArea, {0, 1}, {10, -176}, {520, 196});
        place(bonus, {0, 1}, {80, -150}, {380, 66});
        place(bottomBar, {0, 0}, {10, 16}, {520, 92});
        place(swapRow, {1, 1}, {-10, -8}, {520, 56});
        stretch(546, 10, 6, 72);
        return;
    }
    fit->shortest = 960;
    fit->tallest = 1240;
    rect->sizeDelta = {540, 960};
    place(topBar, {0.5f, 1}, {0, -10}, {520, 146});
    place(calledArea, {0.5f, 1}, {0, -164}, {520, 196});
    place(bonus, {0.5f, 1}, {0, -150}, {380, 66});
    place(bottomBar, {0.5f, 0}, {0, 16}, {520, 92});
    place(swapRow, {0.5f, 1}, {0, -366}, {520, 56});
    stretch(6, 118, 6, 426);
}

void BingoScreens::ShapeStartColumn() {
    tivra::SceneObject* c = startScreen ? startScreen->_contentParentGO.TryGet() : nullptr;
    auto* fit = c ? c->GetComponent<Tivra3PrimeCommon::FitHeight>() : nullptr;
    const tivra::Canvas* screen = canvas.TryGet();
    const auto* room = screen ? screen->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    if (!c || !fit || !room || room->Rect().height <= 0) {
        return;
    }
    const bool wide = room->Rect().width >= 1.25f * room->Rect().height;
    if (wide == startWide) {
        return;
    }
    startWide = wide;
    // Wide, the title's half (the fan, the rays, the title and its sparkles, all hung from the top) stands on the
    // left and the buttons' half (stood on the foot) on the right, as large as the window's height allows.
    // The title's half rises a little into the room its column leaves above the fan.
    static constexpr float kTitleRise = 60;
    c->GetComponent<tivra::RectTransform>()->sizeDelta = wide ? Vec2{1080, 540} : Vec2{540, 960};
    fit->fitWidth = wide;
    for (size_t i = 0; i < c->ChildCount(); ++i) {
        auto* r = c->Child(i)->GetComponent<tivra::RectTransform>();
        if (!r || r->anchorMin != r->anchorMax || (r->anchorMin.y != 0 && r->anchorMin.y != 1) ||
            (r->anchorMin.x != 0.5f && r->anchorMin.x != 0.25f && r->anchorMin.x != 0.75f)) {
            continue;
        }
        const bool top = r->anchorMin.y == 1;
        r->anchorMin.x = r->anchorMax.x = !wide ? 0.5f : top ? 0.25f : 0.75f;
        if (top) {
            r->anchoredPosition.y += wide ? kTitleRise : -kTitleRise;
        }
    }
}

void BingoScreens::ShapeMiniGameColumn() {
    MiniGameContainerScreen* m = miniGame.TryGet();
    tivra::SceneObject* c = m && m->root ? m->root->Find("Column") : nullptr;
    const tivra::Canvas* screen = canvas.TryGet();
    const auto* room = screen ? screen->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    if (!c || !room || room->Rect().height <= 0) {
        return;
    }
    const bool wide = room->Rect().width >= 1.25f * room->Rect().height;
    if (wide == miniGameWide) {
        return;
    }
    miniGameWide = wide;
    // Wide, the title, its line and the points won (hung from the top) stand on the left and the field on the
    // right, its pieces as large as the window's height allows; the outro stays in the middle over both.
    static constexpr float kFieldDown = 60, kTitleDown = 200;
    c->GetComponent<tivra::RectTransform>()->sizeDelta = wide ? Vec2{1100, 680} : Vec2{540, 960};
    if (auto* fit = c->GetComponent<Tivra3PrimeCommon::FitHeight>()) {
        fit->fitWidth = wide;
    }
    // The intro's title, picture and line stand with them.
    std::vector<tivra::SceneObject*> hung;
    for (size_t i = 0; i < c->ChildCount(); ++i) {
        hung.push_back(c->Child(i));
    }
    if (tivra::SceneObject* intro = m->intro.TryGet()) {
        for (size_t i = 0; i < intro->ChildCount(); ++i) {
            hung.push_back(intro->Child(i));
        }
    }
    for (tivra::SceneObject* child : hung) {
        auto* r = child->GetComponent<tivra::RectTransform>();
        if (!r || r->anchorMin != r->anchorMax) {
            continue;
        }
        if (child == m->field.TryGet()) {
            r->anchorMin.x = r->anchorMax.x = wide ? 0.75f : 0.5f;
            r->anchoredPosition.y = wide ? 0 : -kFieldDown;
        } else if (r->anchorMin.y == 1 && (r->anchorMin.x == 0.5f || r->anchorMin.x == 0.25f)) {
            r->anchorMin.x = r->anchorMax.x = wide ? 0.25f : 0.5f;
            r->anchoredPosition.y += wide ? -kTitleDown : kTitleDown;
        }
    }
    // The column draws smaller on a wide window (its height fitted to the screen's): the game's line takes a larger
    // letter and a third line there, and the points won step down below it, so that all of it reads.
    static constexpr float kLineDown = 10, kPointsDown = 24;
    if (tivra::Label* line = m->line.TryGet()) {
        line->style.size = wide ? 24.0f : 19.0f;
        auto* r = line->Owner().Parent()->GetComponent<tivra::RectTransform>();
        r->sizeDelta = wide ? Vec2{500, 90} : Vec2{480, 60};
        r->anchoredPosition.y += wide ? -kLineDown : kLineDown;
    }
    if (tivra::Label* points = m->points.TryGet()) {
        points->Owner().Parent()->GetComponent<tivra::RectTransform>()->anchoredPosition.y +=
            wide ? -kPointsDown : kPointsDown;
    }
}

void BingoScreens::ShapeEndScreen() {
    Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    const auto* room = c ? c->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    if (!e || !room || room->Rect().height <= 0) {
        return;
    }
    // Wide, the card in its two columns with the title and buttons beside it, drawn as large as the screen holds.
    const tivra::Vec2 size = room->Size();
    const bool wide = size.x >= 1.25f * size.y;
    static constexpr float kBesideCard = 600;  // the title's and buttons' room beside the card, and margins
    const tivra::Vec2 card = e->options.wideSize;
    const float scale =
        wide ? std::clamp(std::min(size.y / (card.y + 140), size.x / (card.x + kBesideCard)), 0.3f, 2.0f) : 1.0f;
    if (wide == endWide && scale == endScale) {
        return;
    }
    endWide = wide;
    endScale = scale;
    e->SetLandscape(wide, true);
    if (!wide) {
        return;
    }
    // The card, the title and the buttons draw at that scale about the middle; the veil behind still covers all.
    for (const char* name : {"TitleSpot", "Card", "SubmitSpot", "PlayAgainSpot"}) {
        if (tivra::SceneObject* spot = e->Owner().Find(name)) {
            auto* r = spot->GetComponent<tivra::RectTransform>();
            r->anchoredPosition = r->anchoredPosition * scale;
            spot->SetLocalScale(scale);
        }
    }
}

void BingoScreens::SpreadColumn() {
    tivra::SceneObject* c = column.TryGet();
    if (!c || wideColumn) {
        return;
    }
    // A column taller than the design spreads the room evenly between its rows rather than round the boards: a
    // share above the top bar, between each two rows and below the buttons, and a little more room for the boards.
    const float extra = std::max(0.0f, c->GetComponent<tivra::RectTransform>()->sizeDelta.y - 960);
    if (extra == spreadFor) {
        return;
    }
    spreadFor = extra;
    auto top = [](const Ref<tivra::SceneObject>& o, float y) {
        if (tivra::SceneObject* object = o.TryGet()) {
            object->GetComponent<tivra::RectTransform>()->anchoredPosition.y = y;
        }
    };
    top(topBar, -10 - 0.1f * extra);
    top(calledArea, -164 - 0.25f * extra);
    top(swapRow, -366 - 0.4f * extra);
    top(bottomBar, 16 + 0.12f * extra);
    for (const Ref<tivra::SceneObject>& o : {boardsArea, overArea}) {
        if (tivra::SceneObject* object = o.TryGet()) {
            object->GetComponent<tivra::RectTransform>()->Stretch(6, 118 + 0.27f * extra, 6, 426 + 0.55f * extra);
        }
    }
}

void BingoScreens::OnLateUpdate() {
    ShapeColumn();
    ShapeStartColumn();
    ShapeMiniGameColumn();
    ShapeEndScreen();
    SpreadColumn();
    LayoutBoards();
}

// ---- the settings screen's clock

bool BingoSettingsClock::IsPaused() const {
    // An open menu holds the game while its pause allowance lasts; the world tells the rules every frame.
    return rules != nullptr;
}

float BingoSettingsClock::GameTimeLeft() const {
    return rules ? std::max(0.0f, rules->Locker().TimeRemaining()) : 0.0f;
}

float BingoSettingsClock::PauseTimeLeft() const {
    return rules ? std::max(0.0f, rules->Locker().PauseTimeRemaining()) : 0.0f;
}

}  // namespace Tivra3PrimeLoteria
