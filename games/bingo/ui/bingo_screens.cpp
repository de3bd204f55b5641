#include "games/bingo/ui/bingo_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/line_renderer.h"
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
#include "engine/ui/ui_line.h"
#include "framework/pools/pools_manager.h"
#include "games/bingo/ui/board_swipe.h"
#include "games/bingo/ui/board_views.h"
#include "games/bingo/ui/card_look.h"
#include "games/bingo/ui/card_piece.h"
#include "games/bingo/ui/hud_lights.h"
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
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/score_flyouts.h"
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

namespace {

// The fair at night: a deep teal sky over a plum floor, gold for what scores, cream card faces.
const Color kGold = Color::Hex(0xffd54a);
const Color kGoldDeep = Color::Hex(0xf59e0b);
const Color kCream = Color::Hex(0xfff8e8);
const Color kInk = Color::Hex(0x2a1430);
const Color kDim = Color::Hex(0xc9b8e8);
const Color kRed = Color::Hex(0xff5a6e);
const Color kGreen = Color::Hex(0x4ade80);

// The hats' column: the share of the field's height it takes, the gap between hats, the largest hat, how far a
// swapping hat swings out to the side, and the wait before the prizes show.
constexpr float kHatSafeZone = 0.86f;
constexpr float kHatGap = 14;
constexpr float kHatBaseSize = 250;
constexpr float kHatSwing = 150;
constexpr float kHatShowDelay = 0.5f;
// The called card's timer flashes through its last second.
constexpr float kTimerFlashTime = 1;
// A missed card's flash on the boards.
constexpr float kMissHighlightTime = 0.15f;
// A completed line's cards play one after another, this far apart; refreshed cards take their new cards this
// long after the last.
constexpr float kCardNextAnimDelay = 0.1f;
constexpr float kCardRefreshAnimDelay = 0.15f;

tivra::BoxLook Panel(Color top, Color bottom, float radius = 18) {
    return {.top = top,
            .bottom = bottom,
            .radius = radius,
            .borderWidth = 2,
            .border = Color(1, 1, 1, 0.16f),
            .shadow = true,
            .gloss = 0.1f};
}

const char* PowerUpPicture(PowerUpType type) {
    switch (type) {
        case PowerUpType::FREE_IMAGE:
            return "pu_free_image";
        case PowerUpType::INSTANT_CALLS:
            return "pu_instant_calls";
        default:
            return "pu_time_freeze";
    }
}

Color ColorOf(uint32_t argb) {
    return Color(float((argb >> 16) & 0xff) / 255.0f, float((argb >> 8) & 0xff) / 255.0f, float(argb & 0xff) / 255.0f,
                 1);
}

void Anchor(tivra::SceneObject* object, Vec2 min, Vec2 max) {
    auto* rect = object->GetComponent<tivra::RectTransform>();
    rect->anchorMin = min;
    rect->anchorMax = max;
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {0, 0};
}

Ref<tivra::RoundedBox> Box(Ui ui, const tivra::BoxLook& look, bool touchable = false) {
    Ref<tivra::RoundedBox> box = ui.Box(look);
    box->raycastTarget = touchable;
    return box;
}

Ref<tivra::Button> FaceButton(Ui parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size,
                              const tivra::BoxLook& look, const std::string& caption, float textSize, Color textColor) {
    Ui b = parent.Child(name);
    b.At(anchor, offset, size);
    auto* box = b.Object()->AddComponent<tivra::RoundedBox>();
    box->look = look;
    auto* button = b.Object()->AddComponent<tivra::Button>();
    button->label = caption.empty() ? name : std::string();
    if (!caption.empty()) {
        auto label = TextLabel(b, "Label", caption, textSize, textColor, tivra::TextAlign::Center);
        label->style.autoSize = true;
        label->style.minSize = 15;
        label->style.family = "League Spartan";
    }
    return Ref<tivra::Button>(button);
}

tivra::BoxLook PrimaryLook() {
    return {.top = Color::Hex(0xffe066),
            .bottom = Color::Hex(0xffa41b),
            .radius = 22,
            .shadow = true,
            .lip = 6,
            .lipColor = Color::Hex(0xb86a00),
            .gloss = 0.25f};
}
tivra::BoxLook SecondaryLook() {
    return {.top = Color::Hex(0x6d6df0),
            .bottom = Color::Hex(0x3b3ab0),
            .radius = 20,
            .shadow = true,
            .lip = 5,
            .lipColor = Color::Hex(0x23227a),
            .gloss = 0.2f};
}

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
    bean->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("daub_bean");
    bean->preserveAspect = true;
    bean->raycastTarget = false;
    face.daub = Ref(daub.Object());
    daub.Object()->SetActive(false);
}

void BingoScreens::ShowFace(CardFace& face, int cardID) const {
    BingoWorld* w = World();
    const CardData* card = w && cardID >= 0 ? w->deck.GetCard(cardID) : nullptr;
    face.cardID = cardID;
    if (tivra::SceneObject* root = face.root.TryGet()) {
        root->SetActive(card != nullptr);
    }
    if (!card) {
        return;
    }
    const bool wild = card->Type == ECardType::WildCard;
    const PaletteLook look = wild ? WildLook() : PaletteOf(card->Palette);
    if (tivra::RoundedBox* f = face.frame.TryGet()) {
        f->look.top = look.top;
        f->look.bottom = look.bottom;
    }
    if (tivra::Image* p = face.picture.TryGet()) {
        // A standard card shows its own picture; a wild card, which stands for a whole category, its emblem.
        p->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(CardPicture(*card));
    }
    const std::string label = card->Label(w->deck.CurrentLocale());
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
    auto flags = bunting.Add<tivra::Image>();
    flags->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("bunting");
    flags->raycastTarget = false;

    // The rain of cards behind the start screen.
    Ui rain = canvas.Child("Rain");
    rain.Fill();
    screens->rain = Ref(rain.Object());
    for (int i = 0; i < 10; ++i) {
        CardFace face;
        BuildFace(rain, face, {92, 118}, false);
        face.root->GetComponent<tivra::RectTransform>()->anchorMin = {0.5f, 0.5f};
        face.root->GetComponent<tivra::RectTransform>()->anchorMax = {0.5f, 0.5f};
        // The falling cards are too narrow for a long name: their number and picture show.
        face.name->Owner().SetActive(false);
        Anchor(&face.picture->Owner(), {0.12f, 0.1f}, {0.88f, 0.8f});
        screens->rainCards.push_back(face);
    }

    // --- The game's column: the heads-up display, the called cards, the boards and the buttons.
    Ui game = canvas.Child("Game");
    game.Fill();
    screens->hud = Ref(game.Object());
    Ui g = game.Child("Column");
    g.At({0.5f, 0.5f}, {0, 0}, {540, 960});
    auto fit = g.Add<Tivra3PrimeCommon::FitHeight>();
    fit->shortest = 960;
    fit->tallest = 1240;

    Ui top = g.Child("TopBar");
    top.At({0.5f, 1}, {0, -10}, {520, 146});
    Box(top, Panel(Color::Hex(0x1d2f5e), Color::Hex(0x141a3d), 24));
    Tivra3PrimeCommon::HudTopBarOptions barOptions;
    barOptions.clockText = "3:00";
    barOptions.trackTop = Color::Hex(0x0b1030);
    barOptions.trackBottom = Color::Hex(0x1a2150);
    Tivra3PrimeCommon::HudTopBar bar = Tivra3PrimeCommon::BuildHudTopBar(top, barOptions);
    screens->timer = Ref(bar.timer);
    screens->score = Ref(bar.score);
    screens->prizeMeter = Ref(bar.prizeMeter);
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
    bar.score->ScoreDisplayChanged.Add(screens, [screens](int shown) {
        if (auto* m = screens->prizeMeter.TryGet(); m && m->Owner().ActiveSelf()) {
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
    Box(called, Panel(Color::Hex(0x6b1f4f), Color::Hex(0x3d0f30), 24));
    Ui shelf = called.Child("Shelf");
    shelf.At({0, 0.5f}, {12, -6}, {182, 150});
    Box(shelf, {.top = Color(0, 0, 0, 0.25f), .bottom = Color(0, 0, 0, 0.15f), .radius = 14});
    screens->shelfCaption = TextLabel(shelf.Child("Caption").At({0.5f, 1}, {0, 22}, {182, 22}), "Label", "CALLED", 15,
                                      kDim, tivra::TextAlign::Center);
    for (int i = 0; i < 3; ++i) {
        CardFace face;
        Ui slot = shelf.Child("History" + std::to_string(i));
        slot.At({0, 0.5f}, {8 + float(2 - i) * 56, 0}, {62, 82});
        BuildFace(slot, face, {62, 82}, false);
        Anchor(face.root.Get(), {0, 0}, {1, 1});
        face.root->SetActive(false);
        // Too small for a name: the number and the picture say which card it was.
        face.name->Owner().SetActive(false);
        Anchor(&face.picture->Owner(), {0.1f, 0.08f}, {0.9f, 0.78f});
        screens->history.push_back(face);
    }
    // The mini-game meter, when the entry has mini-games: points fill it, a full one opens a game.
    Ui meter = shelf.Child("Meter");
    meter.At({0.5f, 0}, {0, 8}, {166, 22});
    screens->meter = Ref(meter.Object());
    TextLabel(meter.Child("Caption").At({0, 0.5f}, {0, 0}, {60, 22}), "Label", "BONUS", 15, kGold,
              tivra::TextAlign::Left);
    Ui track = meter.Child("Track");
    track.At({1, 0.5f}, {0, 0}, {100, 10});
    Box(track, {.top = Color(0, 0, 0, 0.5f), .bottom = Color(0, 0, 0, 0.35f), .radius = 5});
    Ui meterFill = track.Child("Fill");
    meterFill.Rect().anchorMin = {0, 0};
    meterFill.Rect().anchorMax = {0, 1};
    meterFill.Rect().pivot = {0, 0.5f};
    meterFill.Rect().sizeDelta = {0, 0};
    screens->meterFill = Box(meterFill, {.top = kGold, .bottom = kGoldDeep, .radius = 5});
    meter.Object()->SetActive(false);
    Ui current = called.Child("Current");
    current.At({0.5f, 0.5f}, {30, 4}, {124, 164});
    BuildFace(current, screens->calledCard, {124, 164}, false);
    Anchor(screens->calledCard.root.Get(), {0, 0}, {1, 1});
    screens->calledCard.root->SetActive(false);
    Ui timerTrack = called.Child("TimerTrack");
    timerTrack.At({0.5f, 0}, {30, 8}, {124, 10});
    Box(timerTrack, {.top = Color(0, 0, 0, 0.45f), .bottom = Color(0, 0, 0, 0.3f), .radius = 5});
    Ui timerFill = timerTrack.Child("Fill");
    timerFill.Rect().anchorMin = {0, 0};
    timerFill.Rect().anchorMax = {1, 1};
    timerFill.Rect().pivot = {0, 0.5f};
    timerFill.Rect().sizeDelta = {0, 0};
    screens->timerFill = Box(timerFill, {.top = kGreen, .bottom = Color::Hex(0x16a34a), .radius = 5});
    Ui side = called.Child("Side");
    side.At({1, 0.5f}, {-10, 0}, {116, 170});
    TextLabel(side.Child("TimeCaption").At({0.5f, 1}, {0, 0}, {116, 22}), "Label", "TIME", 15, kDim,
              tivra::TextAlign::Center);
    screens->cardTimer = TextLabel(side.Child("Time").At({0.5f, 1}, {0, -20}, {116, 48}), "Label", "...", 34, kCream,
                                   tivra::TextAlign::Center);
    screens->cardTimer->style.family = "League Spartan";
    TextLabel(side.Child("DeckCaption").At({0.5f, 1}, {0, -76}, {116, 22}), "Label", "DECK", 15, kDim,
              tivra::TextAlign::Center);
    screens->deckCount = TextLabel(side.Child("Deck").At({0.5f, 1}, {0, -96}, {116, 40}), "Label", "", 28, kCream,
                                   tivra::TextAlign::Center);
    screens->streak = TextLabel(side.Child("Streak").At({0.5f, 1}, {0, -138}, {116, 30}), "Label", "", 17, kGold,
                                tivra::TextAlign::Center);
    screens->streak->style.autoSize = true;
    screens->streak->style.minSize = 15;

    // The board swap row: which board is in front, and the buttons to the others.
    Ui swap = g.Child("BoardSwap");
    swap.At({0.5f, 1}, {0, -366}, {520, 56});
    screens->previousBoard =
        FaceButton(swap, "Previous board", {0, 0.5f}, {0, 0}, {64, 56}, SecondaryLook(), "<", 30, kCream);
    screens->nextBoard = FaceButton(swap, "Next board", {1, 0.5f}, {0, 0}, {64, 56}, SecondaryLook(), ">", 30, kCream);
    screens->boardCaption = TextLabel(swap.Child("Caption").At({0.5f, 0.5f}, {0, 8}, {300, 30}), "Label", "", 20,
                                      kCream, tivra::TextAlign::Center);
    screens->boardCaption->style.family = "League Spartan";
    for (int i = 0; i < 3; ++i) {
        Ui pip = swap.Child("Pip" + std::to_string(i));
        pip.At({0.5f, 0.5f}, {float(i - 1) * 24, -16}, {14, 14});
        screens->boardPips.push_back(Box(pip, {.top = kDim, .bottom = kDim, .radius = 7}));
    }
    // The arrows move round the boards, the first following the last.
    screens->previousBoard->onClick.Add(screens, [screens] {
        if (TutorialPopup* popup = screens->tutorialPopup.TryGet()) {
            popup->ForceToClose();
        }
        if (SwipeController* s = screens->swipe.TryGet(); s && s->interactable) {
            s->SnapToNextBoard(true);
        }
    });
    screens->nextBoard->onClick.Add(screens, [screens] {
        if (TutorialPopup* popup = screens->tutorialPopup.TryGet()) {
            popup->ForceToClose();
        }
        if (SwipeController* s = screens->swipe.TryGet(); s && s->interactable) {
            s->SnapToNextBoard(false);
        }
    });
    swap.Object()->SetActive(false);

    // The area the column keeps for the boards, between the swap row and the buttons: the boards stand in the
    // world over it, and a drag that starts over it may swipe them.
    Ui area = g.Child("Boards");
    area.Rect().Stretch(6, 118, 6, 426);
    screens->boardsArea = Ref(area.Object());
    tivra::SceneObject* boardsObject = canvas.Object()->GetScene()->CreateObject("BoardManager");
    screens->boardsRoot = Ref(boardsObject);
    screens->swipe = Ref(boardsObject->AddComponent<SwipeController>());
    SwipeController& swipe = *screens->swipe;
    swipe.onBoardCentered = [screens](int index) { screens->FocusBoard(index, false); };
    swipe.onBoardShown = [screens](int board, bool art, bool takesTaps) { screens->ShowBoard(board, art, takesTaps); };
    swipe.onSwitch = [screens] { screens->PlaySound("SwipeBoard"); };
    // The boards behind stand a little higher and to one side of the one in front, each place a tenth smaller;
    // a move turns them a few degrees on the way.
    swipe.config.MinScaleMultiplier = 1;
    swipe.config.ProgressiveScaleAmount = 0.08f;
    swipe.config.MinPositionMultiplier = 0.12f;
    // The signs keep the boards still to come on the right whatever moved them last (each tuning's flags flip
    // its own components).
    swipe.horizontalTuning = {.maxAngle = 7, .amtXOffset = 0.45f, .amtYOffset = 0, .yCurveCyclingMult = 1};
    swipe.verticalTuning = {.maxAngle = -4, .amtXOffset = -0.45f, .amtYOffset = 0.2f, .yCurveCyclingMult = 0.5f};
    swipe.cycleTuning = {.maxAngle = -7, .amtXOffset = -0.45f, .amtYOffset = 0, .yCurveCyclingMult = 1};
    // A board's size, its cells' gaps and margins; the cards are wider than high so that a name reads on one line.
    screens->boardLayout = {.Size = {5.0f, 4.1f}, .Spacing = {0.06f, 0.06f}, .Padding = {}};
    // The light rigs: a string of bulbs in the margin round the board in front.
    Ui rigs = area.Child("LightRigs");
    rigs.Fill();
    screens->lightRigs = rigs.Add<BulbLights>();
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
    screens->pauseButton = FaceButton(top, "Pause", {0.5f, 1}, {0, -16}, {64, 56}, SecondaryLook(), "II", 26, kCream);
    BuildSlotBar(bottom, *screens, true);
    screens->skipButton =
        FaceButton(bottom, "Skip", {1, 0.5f}, {-144, 0}, {136, 84}, SecondaryLook(), screens->Text("skip"), 30, kCream);
    screens->buenaButton =
        FaceButton(bottom, "Buena", {1, 0.5f}, {0, 0}, {136, 84}, PrimaryLook(), screens->Text("buena"), 30, kInk);
    screens->buenaCount = TextLabel(Ui(&screens->buenaButton->Owner()).Child("Count").At({1, 1}, {6, 10}, {40, 40}),
                                    "Label", "", 20, Color::White(), tivra::TextAlign::Center);
    Box(Ui(&screens->buenaCount->Owner()), {.top = kRed, .bottom = Color::Hex(0xc81e3a), .radius = 20});
    screens->buenaCount->Owner().SetActive(false);
    screens->accelerateButton =
        FaceButton(bottom, "Go", {1, 0.5f}, {-144, 0}, {136, 84}, PrimaryLook(), "GO!", 34, kInk);
    screens->accelerateButton->Owner().SetActive(false);
    screens->pauseButton->onClick.Add(screens, [screens] {
        if (auto* s = screens->settings.TryGet()) {
            s->Open();
        }
    });
    screens->skipButton->onClick.Add(screens, [screens] {
        // A skip, like a board's button, closes a first-time popup still standing.
        if (TutorialPopup* popup = screens->tutorialPopup.TryGet()) {
            popup->ForceToClose();
        }
        if (BingoWorld* w = screens->World(); w && w->currentGame) {
            w->ReportInput("Skip", 0, 0, "", "");
            w->currentGame->PressSkip();
        }
    });
    screens->buenaButton->onClick.Add(screens, [screens] {
        if (BingoWorld* w = screens->World(); w && w->currentGame) {
            w->ReportInput("Buena", 0, 0, "", "");
            w->currentGame->PressBuena();
        }
    });

    // Over the boards: the countdown, the callouts, a red flash for a wrong daub, and the banners.
    Ui over = g.Child("Over");
    over.Rect().Stretch(6, 118, 6, 426);
    Ui search = over.Child("SearchLight");
    search.Fill();
    screens->searchLight = search.Add<SearchLight>();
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
    screens->wrongFlash = Box(flash, {.top = Color(1, 0.2f, 0.3f, 0.0f),
                                      .bottom = Color(1, 0.2f, 0.3f, 0.0f),
                                      .radius = 20,
                                      .borderWidth = 6,
                                      .border = Color(1, 0.3f, 0.35f, 0)});
    screens->countdown =
        Tivra3PrimeCommon::BigNumber(over.Child("Countdown").At({0.5f, 0.5f}, {0, 0}, {400, 200}), "Label", "", 150,
                                     Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    screens->countdownObject = Ref(screens->countdown->Owner().Parent());
    screens->countdown->Owner().SetActive(false);
    screens->callout = Tivra3PrimeCommon::BigNumber(over.Child("Callout").At({0.5f, 1}, {0, -10}, {500, 70}), "Label",
                                                    "", 46, Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    screens->callout->effects.outlineWidth = 3;
    screens->callout->effects.outlineColor = kInk;
    screens->callout->Owner().SetActive(false);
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
    BuildPowerUpScreens(over, *screens);
    game.Object()->SetActive(false);

    // --- The start screen.
    Ui startObject = canvas.Child("Start");
    startObject.Fill();
    auto startScreen = startObject.Add<StartScreen>();
    screens->startScreen = startScreen;
    Ui column = startObject.Child("Column");
    column.At({0.5f, 0.5f}, {0, 0}, {540, 960});
    column.Add<Tivra3PrimeCommon::FitHeight>();
    startScreen->_contentParentGO = Ref(column.Object());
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
    TextLabel(column.Child("Subtitle").At({0.5f, 1}, {0, -540}, {500, 34}), "Label", "PICTURE CARD BINGO", 22, kDim,
              tivra::TextAlign::Center)
        ->style.characterSpacing = 4;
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
    startScreen->openHowToPlay = [screens] {
        Tivra3PrimeCommon::HowToPlayPager* pager = screens->howToPlay.TryGet();
        if (!pager || pager->IsOpen()) {
            return false;
        }
        pager->Open();
        return true;
    };
    startScreen->openHowToPlayAdvanced = [screens] {
        auto* pager = screens->howToPlayAdvance.TryGet();
        if (!pager || pager->IsOpen() || (screens->howToPlay && screens->howToPlay->IsOpen())) {
            return false;
        }
        pager->Open();
        return true;
    };
    startScreen->openSettings = [screens] {
        if (auto* s = screens->settings.TryGet()) {
            s->Open();
        }
    };
    startScreen->playGame = [screens] {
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
    screens->flyouts = flyLayer.Add<Tivra3PrimeCommon::ScoreFlyouts>();
    screens->flyouts->options.mergeWindow = 0;
    screens->flyouts->options.mergeDistance = 0;
    screens->flyouts->options.outline = kInk;
    screens->flyouts->target = [screens] { return screens->ScoreOnCanvas(); };
    screens->flyouts->arrive = [screens](int) {
        if (!screens->landings.empty()) {
            std::function<void()> land = std::move(screens->landings.front());
            screens->landings.pop_front();
            if (land) {
                land();
            }
        }
    };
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
    BuildMiniGameScreen(canvas, *screens);
    BuildTutorialPopup(canvas, *screens);

    // --- The rules' pages, the settings, the wait popup and the end screen.
    Tivra3PrimeCommon::HowToPlayOptions pagerOptions;
    pagerOptions.slideIn = true;
    screens->howToPlay = Ref(Tivra3PrimeCommon::HowToPlayPager::Build(canvas, pagerOptions));
    screens->howToPlay->playSound = [screens](const char* key) { screens->PlaySound(key); };
    screens->howToPlay->onPlay = [screens] { screens->startScreen->OnHowToPlayStartButtonClicked(); };
    screens->howToPlay->onHidden = [screens] { screens->startScreen->RefreshHotToPlayAdvancedState(); };
    screens->howToPlayAdvance = Ref(Tivra3PrimeCommon::HowToPlayPager::Build(canvas, pagerOptions));
    screens->howToPlayAdvance->playSound = [screens](const char* key) { screens->PlaySound(key); };
    screens->howToPlayAdvance->onPlay = [screens] { screens->startScreen->OnHowToPlayStartButtonClicked(); };

    Tivra3PrimeCommon::SettingsScreenOptions settingsOptions;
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
                                   screens->UpdateCardsLocale();
                               }
                           }});
    choices.push_back({.caption = "Voice",
                       .values = {"Female", "Male"},
                       .current =
                           [screens] {
                               BingoWorld* w = screens->World();
                               return w ? int(w->deck.CurrentVOVariation()) : 0;
                           },
                       .choose =
                           [screens](int value) {
                               if (BingoWorld* w = screens->World()) {
                                   w->deck.SetVoVariation(VoiceFromStored(value));
                                   Tivra3PrimeCommon::StoredSettings::SetInt(BingoWorld::kCardVoice, value);
                               }
                           }});
    screens->settings = Ref(Tivra3PrimeCommon::SettingsScreen::Build(canvas, settingsOptions, choices));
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
    endOptions.size = {490, 1120};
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
    if (const Tivra3PrimeCommon::ScoreDisplay* s = score.TryGet()) {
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
}

void BingoScreens::RefreshTexts() {
    auto caption = [](tivra::Button* button, const std::string& text) {
        if (tivra::Label* label = button ? button->Owner().GetComponentInChildren<tivra::Label>(true) : nullptr) {
            label->SetText(text);
        }
    };
    caption(startScreen ? startScreen->_buttonStart.TryGet() : nullptr, Text("play"));
    caption(skipButton.TryGet(), Text("skip"));
    caption(buenaButton.TryGet(), Text("buena"));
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
    for (size_t i = 0; i < rainCards.size() && i < 10; ++i) {
        ShowFace(rainCards[i], int((i * 7 + 3) % 73) + 1);
    }
    startScreen->OpenScreen();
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
    Ui p1 = pager->AddPage("LISTEN FOR THE CALL",
                           "A card is called every few seconds. Find it on your board and tap it to daub it: the "
                           "quicker the tap, the more it scores.");
    cardRow(p1, {0, 9, 24}, {true, false, false}, 150);
    Ui p2 = pager->AddPage("SKIP WHAT YOU DON'T HAVE",
                           "Not on your board, or daubed already? Tap SKIP to call the next card sooner. A fast skip "
                           "scores; skipping a card you could still daub costs points.");
    cardRow(p2, {5, 33}, {false, false}, 150);
    Ui p3 = pager->AddPage(buenaButton ? "CALL BUENA!" : "MAKE A LINE",
                           buenaButton ? "Fill a row, a column or a diagonal, then tap BUENA! to claim it. Lines made "
                                         "close together build a streak that pays a combo."
                                       : "Fill a row, a column or a diagonal for a Buena. Lines made close together "
                                         "build a streak that pays a combo.");
    cardRow(p3, {2, 11, 20, 29}, {true, true, true, true}, 120);
    Ui p4 = pager->AddPage(multi ? "SWIPE BETWEEN BOARDS" : "GO FOR THE BLACKOUT",
                           multi ? "You play several boards at once. Swipe the board, or tap the arrows, to see the "
                                   "others: a called card may sit on any of them."
                                 : "Daub every card for a blackout: the time left on the clock is paid as a bonus. "
                                   "Wild cards cover a card of their kind on every board.");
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
        Ui page = pager->AddPage(t.DisplayName, t.TutorialDescription +
                                                    " Points from daubs and skips fill the slots "
                                                    "below the boards; tap a full one to use it.");
        icon(page, PowerUpPicture(t.Type), c, Color(c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1));
    }
    Ui wild = pager->AddPage("WILD CARDS",
                             "A wild card covers one open card of its kind on each board: while it is "
                             "on show, tap a card of that kind to daub it.");
    icon(wild, "wild_star", Color::Hex(0xffe680), Color::Hex(0xe59a00));
    Ui bonus = pager->AddPage("BONUS GAMES",
                              "Where the entry has them, the BONUS meter fills as you score; a full one "
                              "opens a quick game of piñatas, hats or moles with prizes of its own.");
    icon(bonus, "cat_food", Color::Hex(0xff6fb0), Color::Hex(0xc0166b));
}

void BingoScreens::GameCreated(const BingoRules& rules) {
    startScreen->Owner().SetActive(false);
    rain->SetActive(false);
    hud->SetActive(true);
    if (auto* l = loading.TryGet()) {
        l->Show(false, false);
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    const bool payout = info && info->IsPayoutModeEnabled();
    if (Tivra3PrimeCommon::PrizeMeter* m = prizeMeter.TryGet()) {
        m->Owner().SetActive(payout);
        if (payout) {
            m->Initialize(info->payoutTable);
        }
    }
    if (Tivra3PrimeCommon::ScoreDisplay* s = score.TryGet()) {
        s->UpdateScoreNow(0);
    }
    buenaButton->Owner().SetActive(rules.Config().EnableBuenaButton.UnprotectedValue());
    skipButton->Owner().SetActive(rules.Config().EnableSkip.UnprotectedValue());
    if (!rules.Config().EnableBuenaButton.UnprotectedValue()) {
        // Without the Buena button the skip button takes its place too.
        for (tivra::Button* b : {skipButton.TryGet(), accelerateButton.TryGet()}) {
            b->Owner().GetComponent<tivra::RectTransform>()->Place({1, 0.5f}, {0, 0}, {272, 84});
        }
    }
    BuildBoards(rules);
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
    // Each board's backdrop in its palette: its own colour in front, a darker one behind.
    static const Color kBoardColors[] = {Color::Hex(0x4a2a7a), Color::Hex(0x1f5566), Color::Hex(0x6a2448)};
    const int count = rules.Boards().BoardsAmount();
    std::vector<SwipeController::Board> swipeBoards;
    for (int b = 0; b < count; ++b) {
        const BoardModel& model = rules.Boards().GetBoardModel(b);
        BoardView view = BuildBoardView(content, "Board" + std::to_string(b + 1), boardLayout, model.Size());
        const std::vector<int> cards = model.Cards();
        for (int cell = 0; cell < int(view.cells.size()); ++cell) {
            BoardCard& card = view.cells[size_t(cell)];
            ShowBoardCard(card, w->deck, cell < int(cards.size()) ? cards[size_t(cell)] : -1);
            card.piece->onTap = [this, b, cell](Vec2 screen) {
                lastTap = screen;
                TapCell(b, cell, screen);
            };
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
    if (tivra::SceneObject* row = previousBoard.TryGet() ? previousBoard->Owner().Parent() : nullptr) {
        row->SetActive(count > 1);
    }
    for (size_t i = 0; i < boardPips.size(); ++i) {
        boardPips[i]->Owner().SetActive(int(i) < count && count > 1);
    }
    focused = 0;
    LayoutBoards();
    if (SwipeController* s = swipe.TryGet()) {
        s->camera = Ref(tivra::Camera::Main());
        s->Initialize(std::move(swipeBoards));
    }
    FocusBoard(0, false);
    RefreshBoards();
}

void BingoScreens::SetBoardsVisible(bool shown) {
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

void BingoScreens::LayoutBoards() {
    PlaceSky();
    tivra::SceneObject* areaObject = boardsArea.TryGet();
    tivra::SceneObject* content = boardsRoot.TryGet();
    const tivra::Camera* cam = tivra::Camera::Main();
    if (!areaObject || !content || !cam) {
        return;
    }
    // The boards stand over the column's area for them, as large as it holds with room for the boards behind.
    const tivra::RectF r = areaObject->GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::Vec3 lo = cam->ScreenToWorld({r.x, r.y}), hi = cam->ScreenToWorld({r.x + r.width, r.y + r.height});
    const Vec2 zone{hi.x - lo.x, hi.y - lo.y};
    const bool several = boards.size() > 1;
    const float roomX = boardLayout.Size.x + (several ? 0.3f : 0.1f);
    const float roomY = boardLayout.Size.y + (several ? 0.2f : 0.1f);
    const float fit = std::max(0.01f, std::min(zone.x / roomX, zone.y / roomY));
    content->SetLocalPosition({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0});
    content->SetLocalScale(fit);
    if (SwipeController* s = swipe.TryGet()) {
        s->config.DraggableZone = zone;
    }
    // The light rigs ring the board itself, a margin outside its edge, whatever room the area leaves round it.
    if (BulbLights* rigs = lightRigs.TryGet(); rigs && zone.x > 0 && zone.y > 0) {
        const Vec2 areaSize = areaObject->GetComponent<tivra::RectTransform>()->Size();
        const Vec2 board{boardLayout.Size.x * fit / zone.x * areaSize.x,
                         boardLayout.Size.y * fit / zone.y * areaSize.y};
        auto* rect = rigs->Owner().GetComponent<tivra::RectTransform>();
        const Vec2 ring = glm::min(board + Vec2{24, 24}, areaSize);
        rect->Place({0.5f, 0.5f}, {0, 0}, ring);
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
    boardCaption->SetText(tivra::Format("BOARD {0} OF {1}", index + 1, count));
    for (size_t i = 0; i < boardPips.size(); ++i) {
        boardPips[i]->look.top = boardPips[i]->look.bottom = int(i) == index ? kGold : Color(1, 1, 1, 0.3f);
    }
}

void BingoScreens::TapCell(int board, int cell, Vec2 screen) {
    BingoWorld* w = World();
    if (!w || !w->currentGame || board >= int(boards.size()) || board != focused) {
        return;
    }
    const BoardView& view = boards[size_t(board)];
    const int card = view.cells[size_t(cell)].cardID;
    w->ReportInput("Daub", screen.x, screen.y, std::to_string(card), std::to_string(cell));
    w->currentGame->TapCard(board, cell, card);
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
    card.daub->SetActive(state != EBoardCardState::Unmarked);
    const bool ready = model.MarkedCellIndex().count(cell) > 0;
    // A cell of the current combo's lines glows fresh (bright and quick), any other ready cell stale.
    const bool fresh = ready && rules->Boards().GetComboIndex(b).count(cell) > 0;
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

void BingoScreens::UpdateCardsLocale() {
    BingoWorld* w = World();
    if (!w) {
        return;
    }
    // Every card shown takes its name in the cards' language.
    for (BoardView& view : boards) {
        for (BoardCard& card : view.cells) {
            ShowBoardCard(card, w->deck, card.cardID);
        }
    }
    if (calledCard.cardID >= 0 && calledCard.root->ActiveSelf()) {
        ShowFace(calledCard, calledCard.cardID);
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

void BingoScreens::UpdateBoardsAnimation(float dt) {
    if (SwipeController* s = swipe.TryGet()) {
        s->Step(dt);
    }
    for (BoardView& view : boards) {
        // One line's stroke at a time: it grows across its cells, then fades.
        if (tivra::LineRenderer* stroke = view.lineFx.TryGet()) {
            if (view.lineLeft > 0) {
                view.lineLeft -= dt;
                stroke->startColor.a = std::clamp(view.lineLeft / 0.2f, 0.0f, 0.9f);
                stroke->endColor = Color(1, 0.6f, 0.1f, stroke->startColor.a);
                if (view.lineLeft <= 0) {
                    stroke->Owner().SetActive(false);
                }
            } else if (!view.lines.empty()) {
                const auto [first, last] = view.lines.front();
                view.lines.pop_front();
                if (first >= 0 && last >= 0 && first < int(view.cells.size()) && last < int(view.cells.size())) {
                    const tivra::Vec3 a = view.cells[size_t(first)].root->LocalPosition();
                    const tivra::Vec3 b = view.cells[size_t(last)].root->LocalPosition();
                    const tivra::Vec3 d = b - a;
                    const float len = glm::length(d);
                    const tivra::Vec3 u = len > 0 ? d / len : tivra::Vec3(0);
                    // A little past both end cards' centres, in front of the cards.
                    const tivra::Vec3 lift(0, 0, -0.02f);
                    stroke->points = {a - u * 0.3f + lift, b + u * 0.3f + lift};
                    stroke->Owner().SetActive(true);
                    view.lineLeft = 0.6f;
                }
            }
        }
        for (float& f : view.flash) {
            f = std::max(0.0f, f - dt);
        }
        for (float& s : view.shake) {
            s = std::max(0.0f, s - dt);
        }
        if (view.completing.empty()) {
            if (!view.refreshing.empty()) {
                view.refreshDelay = view.refreshDelay < 0 ? kCardRefreshAnimDelay : view.refreshDelay - dt;
                if (view.refreshDelay <= 0) {
                    for (int cell : view.refreshing) {
                        if (tivra::SceneObject* face = view.cells[size_t(cell)].piece->face.TryGet()) {
                            face->SetLocalScale(0.2f);
                            tivra::ScaleTo(face, tivra::Vec3(1, 1, 1), 0.3f);
                        }
                    }
                    view.refreshing.clear();
                    view.refreshDelay = -1;
                }
            }
            continue;
        }
        view.completeDelay -= dt;
        if (view.completeDelay > 0) {
            continue;
        }
        const int cell = view.completing.front();
        view.completing.pop_front();
        view.completeDelay = kCardNextAnimDelay;
        if (cell >= 0 && cell < int(view.cells.size())) {
            if (tivra::SceneObject* face = view.cells[size_t(cell)].piece->face.TryGet()) {
                tivra::PunchScale(face, tivra::Vec3(0.18f, 0.18f, 0), 0.35f);
            }
        }
    }
}

// ---- what the rules tell

void BingoScreens::StateChanged(EGameState from, EGameState to) {
    const bool countdownOn = to == EGameState::CountDown;
    // The free pick's search light comes with its state; the card power-ups turn the rigs off while they run.
    if (SearchLight* light = searchLight.TryGet()) {
        if (to == EGameState::FreeImagePowerUp) {
            light->Begin();
        } else if (light->Owner().ActiveSelf()) {
            light->Despawn();
        }
    }
    overrideLightsOff = to == EGameState::FreeImagePowerUp || to == EGameState::InstantCardsPowerUp;
    if (BulbLights* belt = beltLights.TryGet(); belt && to == EGameState::EndGameSequence) {
        belt->FadeOut();
    }
    accelerateButton->Owner().SetActive(countdownOn);
    skipButton->Owner().SetActive(!countdownOn && Rules() && Rules()->Config().EnableSkip.UnprotectedValue());
    countdown->Owner().SetActive(countdownOn);
    if (SwipeController* s = swipe.TryGet()) {
        s->interactable = to != EGameState::Idle && to != EGameState::CountDown && to != EGameState::EndGameSequence;
        if (from == EGameState::CountDown) {
            s->EndIntro();
        }
    }
    if (to == EGameState::Core && lastCountdown != 0) {
        lastCountdown = 0;
        PlaySound("CountdownGo");
        ShowCallout(Text("ready"), kGold);
    }
    if (to == EGameState::EndGameSequence) {
        skipButton->interactable = false;
        buenaButton->interactable = false;
        pauseButton->interactable = false;
    }
}

void BingoScreens::CardDisplayed(const DisplayCardData& card) {
    ShowFace(calledCard, card.ID);
    if (tivra::SceneObject* root = calledCard.root.TryGet()) {
        root->SetLocalScale(0.6f);
        tivra::ScaleTo(root, tivra::Vec3(1, 1, 1), 0.25f);
    }
    RefreshHistory();
}

void BingoScreens::CardHidden() {
    if (tivra::SceneObject* root = calledCard.root.TryGet()) {
        tivra::ScaleTo(root, tivra::Vec3(0.85f, 0.85f, 1), 0.15f);
    }
}

void BingoScreens::CardWithdrawn() {
    if (tivra::SceneObject* root = calledCard.root.TryGet()) {
        root->SetActive(false);
    }
}

void BingoScreens::CardMarked(int board, int cell, bool) {
    if (BulbLights* belt = beltLights.TryGet()) {
        belt->Flash(Color(0.35f, 1, 0.45f, 1), 0.4f);
    }
    // A free pick: the search light closes on the card picked.
    SearchLight* light = searchLight.TryGet();
    if (light && light->Searching() && board < int(boards.size()) && cell >= 0 &&
        cell < int(boards[size_t(board)].cells.size())) {
        if (tivra::SceneObject* root = boards[size_t(board)].cells[size_t(cell)].root.TryGet()) {
            light->SetNewTarget(CanvasPointOfWorld(root->Position()) - CanvasPointOf(light->Owner()));
        }
    }
    if (board < int(boards.size())) {
        if (tivra::SceneObject* root = boards[size_t(board)].cells[size_t(cell)].daub.TryGet()) {
            root->SetActive(true);
            root->SetLocalScale(1.6f);
            tivra::ScaleTo(root, tivra::Vec3(1, 1, 1), 0.18f);
        }
    }
}

void BingoScreens::WrongDaub(int board, int cell) {
    if (const BingoRules* rules = Rules(); rules && lightRigs) {
        const float* c = rules->Tuning().WrongDaubLightsColor;
        lightRigs->Flash(Color(c[0], c[1], c[2], c[3]), rules->Tuning().WrongDaubLightsFadeoutDuration);
    }
    if (BulbLights* belt = beltLights.TryGet()) {
        belt->Flash(kRed, 0.6f);
    }
    if (board < int(boards.size()) && cell >= 0 && cell < int(boards[size_t(board)].cells.size())) {
        boards[size_t(board)].flash[size_t(cell)] = 0.5f;
        boards[size_t(board)].shake[size_t(cell)] = 0.3f;
    }
    wrongLeft = 0.45f;
}

void BingoScreens::CardMissed(int cardID) {
    if (BulbLights* belt = beltLights.TryGet()) {
        belt->Flash(kRed, 0.6f);
    }
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    // On every board: the open cells of the missed card flash where the tuning asks for it; otherwise the daubed
    // cells shake their beans.
    const bool highlight = rules->Tuning().HighlightMissedCards;
    for (int b = 0; b < int(boards.size()); ++b) {
        BoardView& view = boards[size_t(b)];
        const BoardModel& model = rules->Boards().GetBoardModel(b);
        for (int cell = 0; cell < int(view.cells.size()) && cell < model.CellCount(); ++cell) {
            const EBoardCardState state = model.StateAt(cell);
            if (highlight && state == EBoardCardState::Unmarked && view.cells[size_t(cell)].cardID == cardID) {
                view.flash[size_t(cell)] = kMissHighlightTime;
            } else if (state != EBoardCardState::Unmarked) {
                if (tivra::SceneObject* bean = view.cells[size_t(cell)].daub.TryGet()) {
                    tivra::PunchScale(bean, tivra::Vec3(0.15f, -0.1f, 0), 0.3f);
                }
            }
        }
    }
}

void BingoScreens::DaubCallout(EDaubType type, int) {
    static const char* keys[] = {"daub_perfect", "daub_good", "daub_okay", "skip_miss", "daub_wrong", "daub_late"};
    const int i = std::clamp(int(type), 0, 5);
    ShowCallout(Text(keys[i]), type == EDaubType::Wrong || type == EDaubType::Miss ? kRed
                               : type == EDaubType::Perfect                        ? kGold
                                                                                   : kCream);
}

void BingoScreens::SkipCallout(ESkipType type, int points) {
    static const char* keys[] = {"skip_fast", "skip_okay", "skip_slow", "skip_miss"};
    const int i = std::clamp(int(type), 0, 3);
    PlaySound("Skip");
    ShowCallout(Text(keys[i]), points < 0 ? kRed : type == ESkipType::Fast ? kGold : kCream);
    if (BulbLights* belt = beltLights.TryGet(); belt && points < 0) {
        belt->Flash(kRed, 0.6f);
    }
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
    Tivra3PrimeCommon::ScoreFlyouts* layer = flyouts.TryGet();
    if (!layer || points == 0) {
        land();
        return;
    }
    const tivra::Canvas* c = canvas.TryGet();
    const float scale = c ? c->ScaleFactor() : 1;
    landings.push_back(land);
    const bool full = Tivra3PrimeCommon::StoredSettings::GetFlag(BingoWorld::kFullVfx, 1);
    layer->Spawn(points, {lastTap.x / scale, lastTap.y / scale + 30}, full);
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
            view.completing.push_back(cell);
        }
    }
    view.refreshDelay = -1;
}

void BingoScreens::MatchLinesUpdated() {}

void BingoScreens::StreakUpdated(EStreakState) {}

void BingoScreens::WildCardsUpdated() {}

SequencePlay BingoScreens::PlayBuenaSequence(const BuenaSequenceBlob& blob, std::function<void()> onComplete) {
    int lines = 0;
    bool blackout = false;
    for (const BoardBuenaBlob& b : blob.Boards) {
        lines += b.BuenaCount;
        blackout = blackout || b.Blackout;
        if (b.Index >= 0 && b.Index < int(boards.size())) {
            for (const std::vector<int>& line : b.BuenaLines) {
                for (int cell : line) {
                    boards[size_t(b.Index)].completing.push_back(cell);
                }
                if (line.size() >= 2) {
                    boards[size_t(b.Index)].lines.emplace_back(line.front(), line.back());
                }
            }
        }
    }
    const int points = blob.TotalPoints();
    BingoWorld* w = World();
    ShowBanner(blackout    ? Text("blackout")
               : lines > 1 ? tivra::Format("¡BUENA! x{0}", lines)
                           : std::string("¡BUENA!"),
               tivra::Format("+{0:N0}", points), 1.4f, std::move(onComplete));
    if (w && w->currentGame) {
        landings.push_back([w, points] {
            if (w->currentGame) {
                w->currentGame->UpdateScoreDisplayed(points);
            }
        });
        if (auto* layer = flyouts.TryGet()) {
            const Vec2 at = banner ? CanvasPointOf(*banner) : Vec2{270, 480};
            layer->Spawn(points, at, true, true, 1.3f);
        } else {
            landings.back()();
            landings.pop_back();
        }
    }
    if (auto* f = fireworks.TryGet(); f && blackout) {
        f->Launch(3);
    }
    return SequencePlay::Plays;
}

SequencePlay BingoScreens::PlayComboSequence(int points, int streakCount, std::function<void()> onComplete) {
    ShowBanner(tivra::Format("¡COMBO x{0}!", streakCount), tivra::Format("+{0:N0}", points), 1.3f,
               std::move(onComplete));
    BingoWorld* w = World();
    if (w && w->currentGame) {
        landings.push_back([w, points] {
            if (w->currentGame) {
                w->currentGame->UpdateScoreDisplayed(points);
            }
        });
        if (auto* layer = flyouts.TryGet()) {
            layer->Spawn(points, banner ? CanvasPointOf(*banner) : Vec2{270, 480}, true, true, 1.3f);
        } else {
            landings.back()();
            landings.pop_back();
        }
    }
    return SequencePlay::Plays;
}

void BingoScreens::PlayBlackoutSequence(int blackoutScore) {
    if (bannerLeft <= 0) {
        ShowBanner(Text("blackout"), blackoutScore > 0 ? tivra::Format("+{0:N0}", blackoutScore) : "", 1.4f, nullptr);
    }
    if (auto* f = fireworks.TryGet()) {
        f->Launch(4);
    }
}

bool BingoScreens::HasSequenceActive() const {
    return bannerLeft > 0;
}

void BingoScreens::TimeBonus(int seconds, int points) {
    ShowBanner("TIME BONUS", tivra::Format("{0}s  +{1:N0}", seconds, points), 1.6f, nullptr);
}

void BingoScreens::PerfectGame(int points) {
    ShowBanner(Text("perfect_game"), tivra::Format("+{0:N0}", points), 1.8f, nullptr);
    if (auto* f = fireworks.TryGet()) {
        f->Launch(5);
    }
}

void BingoScreens::EndCallout(EEndgameType type, bool atStart) {
    if (atStart) {
        ShowBanner(Text(type == EEndgameType::NoCards ? "cards_out" : "time_up"), "", 1.6f, nullptr);
    } else if (bannerLeft <= 0) {
        ShowBanner(Text(type == EEndgameType::Blackout ? "blackout" : "game_end"), "", 1.6f, nullptr);
    }
}

void BingoScreens::ShowBanner(const std::string& title, const std::string& points, float seconds,
                              std::function<void()> done) {
    if (bannerDone) {
        // A banner still up ends first, so its completion is never lost.
        std::function<void()> previous = std::move(bannerDone);
        bannerDone = nullptr;
        previous();
    }
    bannerTitle->SetText(title);
    bannerPoints->SetText(points);
    banner->SetActive(true);
    banner->SetLocalScale(0.3f);
    tivra::ScaleTo(banner.Get(), tivra::Vec3(1, 1, 1), 0.22f);
    bannerLeft = seconds;
    bannerTotal = seconds;
    bannerDone = std::move(done);
}

void BingoScreens::UpdateBanner(float dt) {
    if (bannerLeft <= 0) {
        return;
    }
    bannerLeft -= dt;
    if (bannerLeft > 0) {
        return;
    }
    banner->SetActive(false);
    if (bannerDone) {
        std::function<void()> done = std::move(bannerDone);
        bannerDone = nullptr;
        done();
    }
}

void BingoScreens::GameEnded(int submitted, const std::vector<SubScore>&, bool, const ScoreReport& report) {
    finalReport = report;
    finalTotal = submitted;
    endWait = 0.15f;
    if (auto* s = score.TryGet()) {
        if (const BingoRules* rules = Rules()) {
            s->SetTarget(rules->Run().ScoreDisplayed);
        }
    }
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
    if (auto* layer = flyouts.TryGet()) {
        layer->Clear(true);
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
    end->SetRow(2, r.BadDaubsPenaltyScore, unit(r.BadDaubsCount, t.ScoreWrongDaub), r.ShowsWrongDaubRow());
    end->SetRow(3, r.SkipScore, unit(r.SkipCount, t.SkipScore));
    end->SetRow(4, r.SkipSpeedBonusScore);
    end->SetRow(5, r.BadSkipPenaltyScore, unit(r.BadSkipCount, t.SkipPenaltyScore), r.ShowsWrongSkipRow());
    end->SetRow(6, r.BuenaScore, unit(r.BuenaCount, t.ScoreBingo));
    end->SetRow(7, r.SpeedBuenaBonus, "", r.ShowsBuenaSpeedRow());
    end->SetRow(8, r.ComboBuenaBonus);
    end->SetRow(9, r.BlackoutScore, unit(r.BlackoutCount, t.ScoreBlackout));
    end->SetRow(10, r.BlackoutTimeBonus, row(tivra::Format("{0} sec", int(r.BlackoutTime)), t.ScoreBonusTimeBlackout));
    end->SetRow(11, r.PerfectGameScore);
    end->SetTitle(r.EndGameBy == "Blackout" ? Text("blackout") : Text("game_end"));
    end->SetFinal(finalTotal);
    end->Show(Tivra3PrimeCommon::StoredSettings::GetFlag(BingoWorld::kFullVfx, 1));
}

// ---- the power-ups

void BingoScreens::BuildSlotBar(Ui bottom, BingoScreens& screens, bool) {
    for (int i = 0; i < PowerUpManager::kSlotCount; ++i) {
        PowerUpSlotView view;
        Ui slot = bottom.Child("PowerUp" + std::to_string(i + 1));
        slot.At({0, 0.5f}, {float(i) * 80, 0}, {74, 84});
        view.face = Box(slot,
                        {.top = Color::Hex(0x2c2050),
                         .bottom = Color::Hex(0x1b1236),
                         .radius = 18,
                         .borderWidth = 2,
                         .border = Color(1, 1, 1, 0.2f),
                         .shadow = true},
                        true);
        view.button = slot.Add<tivra::Button>();
        view.button->label = "Power-up " + std::to_string(i + 1);
        view.button->greyWhenDisabled = false;
        Ui fill = slot.Child("Fill");
        fill.Rect().anchorMin = {0, 0};
        fill.Rect().anchorMax = {1, 0};
        fill.Rect().pivot = {0.5f, 0};
        fill.Rect().sizeDelta = {-8, 0};
        fill.Rect().anchoredPosition = {0, 4};
        view.fill = Box(fill, {.top = Color(1, 1, 1, 0.35f), .bottom = Color(1, 1, 1, 0.2f), .radius = 14});
        Ui icon = slot.Child("Icon");
        Anchor(icon.Object(), {0.18f, 0.3f}, {0.82f, 0.92f});
        view.icon = icon.Add<tivra::Image>();
        view.icon->preserveAspect = true;
        view.icon->raycastTarget = false;
        icon.Object()->SetActive(false);
        Ui name = slot.Child("Name");
        Anchor(name.Object(), {0.02f, 0.02f}, {0.98f, 0.3f});
        view.name = TextLabel(name, "Label", "", 15, Color::White(), tivra::TextAlign::Center);
        view.name->style.autoSize = true;
        view.name->style.minSize = 11;
        view.name->style.wrap = false;
        view.button->onClick.Add(&screens, [&screens, i] {
            if (BingoWorld* w = screens.World(); w && w->currentGame) {
                w->ReportInput("PowerUp", 0, 0, std::to_string(i), "");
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
    Ui root(panel.Object()->Parent());
    auto popup = root.Add<TutorialPopup>();
    screens.tutorialPopup = popup;
    struct Kind {
        ETutorialPopupType type;
        const char* name;
        const char* title;
        const char* text;
        const char* icon;
    };
    const Kind kinds[] = {
        {ETutorialPopupType::PowerUp, "PowerUpPage", "POWER-UP", "", "pu_free_image"},
        {ETutorialPopupType::WildCards, "WildCardsPage", "WILD CARD!",
         "A wild card covers one open card of its kind on each board: tap a card of that kind to daub it while the "
         "wild card is on show.",
         "wild_star"},
    };
    for (const Kind& kind : kinds) {
        Ui page = panel.Child(kind.name);
        page.Fill();
        TutorialPopupPage p;
        p.root = Ref(page.Object());
        p.title =
            Tivra3PrimeCommon::BigNumber(page.Child("Title").At({0.5f, 1}, {0, -24}, {420, 56}), "Label", kind.title,
                                         38, Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
        p.title->style.autoSize = true;
        p.title->style.minSize = 20;
        Ui icon = page.Child("Icon");
        icon.At({0.5f, 1}, {0, -90}, {120, 120});
        Box(icon, {.top = Color::Hex(0x4f6bff), .bottom = Color::Hex(0x2a36a8), .radius = 60, .shadow = true});
        Ui picture = icon.Child("Picture");
        Anchor(picture.Object(), {0.18f, 0.18f}, {0.82f, 0.82f});
        p.img_PowerupIcon = picture.Add<tivra::Image>();
        p.img_PowerupIcon->preserveAspect = true;
        p.img_PowerupIcon->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(kind.icon);
        p.Description = TextLabel(page.Child("Text").At({0.5f, 1}, {0, -224}, {400, 100}), "Label", kind.text, 20,
                                  kCream, tivra::TextAlign::Center, tivra::FontWeight::Regular);
        Ui close = page.Child("CloseBox");
        close.At({0.5f, 0}, {0, 24}, {240, 76});
        p.CloseButton = close.PrimaryButton("GOT IT");
        p.CloseButton->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 0, 0, 0);
        p.CloseButton->onClick.Add(&screens, [popup] { popup->OnClickClose(); });
        popup->_pages.push_back({kind.type, p});
    }
    popup->playSound = [&screens](const std::string& key) { screens.PlaySound(key.c_str()); };
    popup->powerUpText = [&screens](PowerUpType type, std::string& title, std::string& text, std::string& icon) {
        const BingoRules* rules = screens.Rules();
        const PowerUpTuning* t = rules ? rules->PowerUpLibrary().GetPowerUp(type) : nullptr;
        title = t ? t->DisplayName : std::string("POWER-UP");
        text = (t ? t->TutorialDescription : std::string()) + " Tap its slot below the boards to use it.";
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
    Ui banner = over.Child("PowerUpBanner");
    banner.At({0.5f, 1}, {0, 8}, {420, 64});
    screens.powerUpBanner = Ref(banner.Object());
    Box(banner, {.top = Color::Hex(0x1f8fff),
                 .bottom = Color::Hex(0x0b4fb3),
                 .radius = 20,
                 .borderWidth = 3,
                 .border = Color::White(),
                 .shadow = true,
                 .gloss = 0.2f});
    screens.powerUpTitle = TextLabel(banner.Child("Title").At({0.5f, 1}, {0, -6}, {400, 36}), "Label", "", 24,
                                     Color::White(), tivra::TextAlign::Center);
    screens.powerUpTitle->style.family = "League Spartan";
    screens.powerUpTitle->style.autoSize = true;
    screens.powerUpTitle->style.minSize = 15;
    Ui track = banner.Child("Track");
    track.At({0.5f, 0}, {0, 9}, {380, 10});
    Box(track, {.top = Color(0, 0, 0, 0.4f), .bottom = Color(0, 0, 0, 0.3f), .radius = 5});
    Ui time = track.Child("Time");
    time.Rect().anchorMin = {0, 0};
    time.Rect().anchorMax = {1, 1};
    time.Rect().pivot = {0, 0.5f};
    time.Rect().sizeDelta = {0, 0};
    screens.powerUpTime = Box(time, {.top = Color::White(), .bottom = Color::Hex(0xd6e8ff), .radius = 5});
    banner.Object()->SetActive(false);

    // The freeze lays frost over the caller's table while it holds.
    if (tivra::SceneObject* called = screens.calledArea.TryGet()) {
        Ui veil = Ui(called).Child("Frost");
        veil.Fill();
        Box(veil, {.top = Color(0.55f, 0.85f, 1, 0.35f),
                   .bottom = Color(0.3f, 0.6f, 1, 0.2f),
                   .radius = 24,
                   .borderWidth = 4,
                   .border = Color(0.8f, 0.95f, 1, 0.9f)});
        screens.freezeVeil = Ref(veil.Object());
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
        const bool full = slot && slot->Filled() && !empty;
        const PowerUpTuning* tuningOf = empty ? nullptr : rules->PowerUpLibrary().GetPowerUp(slot->Type);
        const Color color = tuningOf ? ColorOf(tuningOf->BaseColor) : Color::Hex(0x6b5fa8);
        if (view.shown != (empty ? PowerUpType::_INVAlID : slot->Type) || view.full != full) {
            view.shown = empty ? PowerUpType::_INVAlID : slot->Type;
            view.full = full;
            view.icon->Owner().SetActive(!empty);
            if (!empty) {
                view.icon->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(PowerUpPicture(slot->Type));
                view.icon->color = full ? Color::White() : Color(1, 1, 1, 0.45f);
            }
            view.name->SetText(tuningOf ? tuningOf->SmallDisplayName : std::string());
            view.face->look.top = full ? color : Color::Hex(0x2c2050);
            view.face->look.bottom =
                full ? Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1) : Color::Hex(0x1b1236);
            view.face->look.border = full ? Color::White() : Color(1, 1, 1, 0.2f);
            view.button->label = tuningOf ? tuningOf->DisplayName : "Power-up " + std::to_string(i + 1);
        }
        const float fill = slot && !full ? std::clamp(slot->FillAmount, 0.0f, 1.0f) : 0.0f;
        view.fill->Owner().GetComponent<tivra::RectTransform>()->sizeDelta = {-8, 76 * fill};
        view.fill->look.top = Color(color.r, color.g, color.b, 0.75f);
        view.fill->look.bottom = Color(color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 0.75f);
        view.button->interactable = playing && full && !slot->IsActive;
        if (full) {
            const float pulse = 1 + 0.04f * std::sin(float(tivra::Time::UnscaledNow()) * 5 + float(i));
            view.face->Owner().SetLocalScale(view.button->IsPressed() ? 0.92f : pulse);
        } else {
            view.face->Owner().SetLocalScale(1);
        }
    }
    // A running free image or instant calls shows its time left.
    const PowerUpType running = rules->CurrentPowerUp();
    if (tivra::SceneObject* b = powerUpBanner.TryGet()) {
        b->SetActive(running != PowerUpType::_INVAlID);
        if (running != PowerUpType::_INVAlID && rules->PowerUpDuration() > 0) {
            powerUpTime->Owner().GetComponent<tivra::RectTransform>()->anchorMax = {
                std::clamp(rules->PowerUpTimeLeft() / rules->PowerUpDuration(), 0.02f, 1.0f), 1};
        }
    }
}

void BingoScreens::RefreshHistory() {
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    // Instant calls show their cards on the shelf; otherwise it holds the cards called before this one.
    std::vector<int> shown;
    if (rules->CurrentState() == EGameState::InstantCardsPowerUp) {
        shown = rules->InstantCards();
        shelfCaption->SetText("QUICK THREE");
    } else {
        const auto& window = rules->Run().CurrentDisplayedCards;
        for (auto it = window.rbegin(); it != window.rend(); ++it) {
            if (it->ID != rules->Run().CurrentDisplayCard.ID) {
                shown.push_back(it->ID);
            }
        }
        shelfCaption->SetText("CALLED");
    }
    for (size_t i = 0; i < history.size(); ++i) {
        const int id = i < shown.size() ? shown[i] : -1;
        if (history[i].cardID != id || history[i].root->ActiveSelf() == (id < 0)) {
            ShowFace(history[i], id);
        }
    }
}

void BingoScreens::SlotUnlockPlayed(int index) {
    if (index >= 0 && index < int(slots.size())) {
        tivra::PunchScale(&slots[size_t(index)].face->Owner(), tivra::Vec3(0.3f, 0.3f, 0), 0.4f);
    }
}

void BingoScreens::PowerUpUnlocked(PowerUpType type, bool) {
    const BingoRules* rules = Rules();
    const PowerUpTuning* t = rules ? rules->PowerUpLibrary().GetPowerUp(type) : nullptr;
    if (t) {
        ShowCallout(t->DisplayName + "!", kGold);
    }
}

void BingoScreens::PowerUpStarted(PowerUpType type) {
    const BingoRules* rules = Rules();
    const PowerUpTuning* t = rules ? rules->PowerUpLibrary().GetPowerUp(type) : nullptr;
    powerUpTitle->SetText(type == PowerUpType::FREE_IMAGE      ? "FREE PICK: TAP ANY CARD"
                          : type == PowerUpType::INSTANT_CALLS ? "QUICK THREE: DAUB THEM ALL"
                          : t                                  ? t->DisplayName
                                                               : std::string());
    if (tivra::SceneObject* b = powerUpBanner.TryGet()) {
        b->SetActive(true);
        b->SetLocalScale(0.4f);
        tivra::ScaleTo(b, tivra::Vec3(1, 1, 1), 0.2f);
    }
    // The two card power-ups light the conveyor in their colour.
    if (BulbLights* belt = beltLights.TryGet();
        belt && t && (type == PowerUpType::FREE_IMAGE || type == PowerUpType::INSTANT_CALLS)) {
        belt->Flash(Color::White(), 0.3f);
        belt->SetTint(Color::Hex(t->BaseColor >> 8, float(t->BaseColor & 0xff) / 255));
    }
}

void BingoScreens::PowerUpEnded(PowerUpType) {
    if (BulbLights* belt = beltLights.TryGet()) {
        belt->ClearTint();
    }
    if (SearchLight* light = searchLight.TryGet(); light && light->Owner().ActiveSelf()) {
        light->Despawn();
    }
    if (tivra::SceneObject* b = powerUpBanner.TryGet()) {
        b->SetActive(false);
    }
}

void BingoScreens::InstantCardsShown(const std::vector<int>&) {
    RefreshHistory();
    for (CardFace& face : history) {
        if (tivra::SceneObject* root = face.root.TryGet(); root && root->ActiveSelf()) {
            tivra::PunchScale(root, tivra::Vec3(0.25f, 0.25f, 0), 0.35f);
        }
    }
    PlaySound("CardCalled");
}

void BingoScreens::TimeFreezeStart() {
    if (tivra::SceneObject* v = freezeVeil.TryGet()) {
        v->SetActive(true);
    }
    if (auto* t = timer.TryGet()) {
        t->frozen = true;
    }
    ShowCallout("TIME FREEZE!", Color::Hex(0x8fe3ff));
}

void BingoScreens::TimeFreezeEnds() {
    if (tivra::SceneObject* v = freezeVeil.TryGet()) {
        v->SetActive(false);
    }
    if (auto* t = timer.TryGet()) {
        t->frozen = false;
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
    const tivra::Canvas* c = canvas.TryGet();
    if (!bubble || !c) {
        return;
    }
    const tivra::SceneObject* target = spec.Target == HintTarget::BuenaButton ? &buenaButton->Owner()
                                       : spec.Target == HintTarget::Conveyor  ? calledArea.TryGet()
                                       : spec.Target == HintTarget::PowerUpBar
                                           ? (slots.empty() ? nullptr : &slots[0].face->Owner())
                                       : spec.Target == HintTarget::Boards ? boardsArea.TryGet()
                                                                           : &skipButton->Owner();
    // Above its control, kept inside the screen; below the caller's table for a called card.
    Vec2 at = target ? CanvasPointOf(*target) : Vec2{270, 480};
    const Vec2 size = c->Owner().GetComponent<tivra::RectTransform>()->Size();
    const bool below = spec.Target == HintTarget::Conveyor;
    at.y += below ? -150 : spec.Target == HintTarget::Boards ? 0 : 95;
    at.x = std::clamp(at.x, 190.0f, size.x - 190);
    auto* rect = bubble->GetComponent<tivra::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {at.x - size.x / 2, at.y - size.y / 2};
    hintText->SetText(spec.Text);
    hintTarget = spec.Target;
    // The arrow points at the control: down from a bubble above it, up from one below.
    if (tivra::SceneObject* arrow = bubble->ChildCount() > 0 ? bubble->Child(0) : nullptr) {
        arrow->GetComponent<tivra::RectTransform>()->Place(below ? Vec2{0.5f, 1} : Vec2{0.5f, 0},
                                                           {0, below ? 10.0f : -10.0f}, {22, 22});
        arrow->SetActive(spec.ShowArrow && spec.Target != HintTarget::Boards);
    }
    bubble->SetActive(true);
    bubble->SetLocalScale(0.5f);
    tivra::ScaleTo(bubble, tivra::Vec3(1, 1, 1), 0.18f);
    hintLeft = spec.AutoCloseTime;
}

void BingoScreens::CloseHint() {
    if (tivra::SceneObject* bubble = hint.TryGet()) {
        bubble->SetActive(false);
    }
    hintLeft = -1;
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
                                       ? (slots.empty() ? nullptr : &slots[0].face->Owner())
                                   : target == HintTarget::Boards ? boardsArea.TryGet()
                                                                  : &skipButton->Owner();
    const tivra::SceneObject* over = f->Parent();
    fingerAt = at && over ? CanvasPointOf(*at) - CanvasPointOf(*over) : Vec2{0, 0};
    fingerSwipes = target == HintTarget::Boards;
    fingerClock = 0;
}

// ---- the mini-games

void BingoScreens::BuildMiniGameScreen(Ui canvas, BingoScreens& screens) {
    Ui root = canvas.Child("MiniGame");
    root.Fill();
    screens.mini.root = Ref(root.Object());
    // A dark veil over the game that takes every touch the field does not.
    Box(root, {.top = Color(0.05f, 0.02f, 0.1f, 0.82f), .bottom = Color(0.1f, 0.02f, 0.12f, 0.9f), .radius = 0}, true);
    Ui column = root.Child("Column");
    column.At({0.5f, 0.5f}, {0, 0}, {540, 960});
    column.Add<Tivra3PrimeCommon::FitHeight>();
    screens.mini.title =
        Tivra3PrimeCommon::BigNumber(column.Child("Title").At({0.5f, 1}, {0, -40}, {500, 70}), "Label", "", 52,
                                     Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    screens.mini.title->style.autoSize = true;
    screens.mini.title->style.minSize = 24;
    screens.mini.line = TextLabel(column.Child("Line").At({0.5f, 1}, {0, -112}, {480, 60}), "Label", "", 19, kCream,
                                  tivra::TextAlign::Center, tivra::FontWeight::Regular);
    screens.mini.points = TextLabel(column.Child("Points").At({0.5f, 1}, {0, -176}, {400, 44}), "Label", "+0", 34,
                                    kGold, tivra::TextAlign::Center);
    screens.mini.points->style.family = "League Spartan";
    Ui field = column.Child("Field");
    field.At({0.5f, 0.5f}, {0, -60}, {520, 640});
    Box(field, {.top = Color(1, 1, 1, 0.06f),
                .bottom = Color(1, 1, 1, 0.02f),
                .radius = 26,
                .borderWidth = 2,
                .border = Color(1, 0.85f, 0.5f, 0.3f)});
    screens.mini.field = Ref(field.Object());
    Ui outro = column.Child("Outro");
    outro.At({0.5f, 0.5f}, {0, 0}, {460, 220});
    Box(outro, {.top = Color::Hex(0xff4f7b),
                .bottom = Color::Hex(0xb3124a),
                .radius = 30,
                .borderWidth = 4,
                .border = kGold,
                .shadow = true,
                .gloss = 0.2f});
    screens.mini.outroText =
        Tivra3PrimeCommon::BigNumber(outro.Child("Text").At({0.5f, 0.5f}, {0, 0}, {420, 180}), "Label", "", 40,
                                     Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    screens.mini.outroText->style.autoSize = true;
    screens.mini.outroText->style.minSize = 20;
    screens.mini.outro = Ref(outro.Object());
    outro.Object()->SetActive(false);
    root.Object()->SetActive(false);
}

void BingoScreens::MiniGameCallout(EMiniGameType) {
    PlaySound("Combo");
    ShowBanner("BONUS", "Ready!", 1.2f, [this] { OpenMiniGame(); });
}

void BingoScreens::OpenMiniGame() {
    BingoWorld* w = World();
    if (!w || !w->currentGame || w->currentGame->CurrentState() != EGameState::MiniGame) {
        return;
    }
    BingoRules& rules = *w->currentGame;
    rules.OpenMiniGame();
    MiniGameView& m = mini;
    // The last game's pieces, prizes and holes go.
    for (size_t i = m.field->ChildCount(); i-- > 0;) {
        tivra::Destroy(m.field->Child(i));
    }
    m.pieces.clear();
    m.prizes.clear();
    m.type = rules.MiniGames().MiniGameSelected();
    m.clock = 0;
    m.phase = 0;
    m.nextStep = 0;
    m.nextMoleIn = 0;
    m.outroLeft = -1;
    const MiniGamesTuningLibrary& lib = rules.MiniGamesLibrary();
    m.title->SetText(lib.GetMiniGameTitle(m.type));
    m.line->SetText(lib.GetMiniGameDescription(m.type));
    m.points->SetText("+0");
    m.outro->SetActive(false);
    m.field->SetActive(true);
    // Each game its own ground: a sky for the piñatas, red velvet for the hats, a lawn for the moles.
    if (auto* ground = m.field->GetComponent<tivra::RoundedBox>()) {
        ground->look.top = m.type == EMiniGameType::Pinata     ? Color::Hex(0x3fa9f5)
                           : m.type == EMiniGameType::Sombrero ? Color::Hex(0xb3124a)
                                                               : Color::Hex(0x5cc45a);
        ground->look.bottom = m.type == EMiniGameType::Pinata     ? Color::Hex(0x1a4f9c)
                              : m.type == EMiniGameType::Sombrero ? Color::Hex(0x5a0a2a)
                                                                  : Color::Hex(0x2a7a2e);
        ground->look.border = Color(1, 0.9f, 0.6f, 0.6f);
    }
    m.root->SetActive(true);
    Ui field(m.field.Get());
    auto piece = [&](const std::string& name, Vec2 at, Vec2 size, const tivra::BoxLook& look, const char* picture,
                     const std::string& label, int index) {
        Ui p = field.Child(name);
        p.At({0.5f, 0.5f}, at, size);
        Box(p, look, true);
        if (picture) {
            Ui pic = p.Child("Picture");
            Anchor(pic.Object(), {0.12f, 0.12f}, {0.88f, 0.88f});
            auto image = pic.Add<tivra::Image>();
            image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(picture);
            image->preserveAspect = true;
            image->raycastTarget = false;
        }
        auto cardPiece = p.Add<CardPiece>();
        cardPiece->name = label;
        // A hat's index is its place in the column, which the shuffle changes: it is looked up at the tap.
        (void)index;
        cardPiece->onTap = [this, object = Ref(p.Object())](Vec2) {
            for (size_t i = 0; i < mini.pieces.size(); ++i) {
                if (mini.pieces[i].TryGet() == object.TryGet()) {
                    TapMiniGamePiece(int(i));
                    return;
                }
            }
        };
        m.pieces.push_back(Ref(p.Object()));
        return p;
    };
    m.speed.clear();
    m.age.clear();
    m.life.clear();
    m.holeOf.clear();
    switch (m.type) {
        case EMiniGameType::Pinata: {
            const PinataGame& pinata = rules.Pinata();
            const float fall = 150;
            for (int i = 0; i < int(pinata.Running().size()); ++i) {
                const bool shiny = pinata.Shiny()[size_t(i)];
                const float size = tivra::UnseededRandom::Range(80.0f, 110.0f);
                const float x = tivra::UnseededRandom::Range(-200.0f, 200.0f);
                const Color top = shiny ? Color::Hex(0xfff3a0) : Color::Hex(0xff6fb0);
                const Color bottom = shiny ? Color::Hex(0xe0a800) : Color::Hex(0xc0166b);
                piece("Pinata" + std::to_string(i), {x, 340 + float(i) * 75}, {size, size},
                      {.top = top,
                       .bottom = bottom,
                       .radius = size / 2,
                       .borderWidth = 4,
                       .border = shiny ? Color::White() : Color::Hex(0x7a0a40),
                       .shadow = true,
                       .gloss = 0.3f},
                      shiny ? "wild_star" : "cat_food", shiny ? "Shiny piñata" : "Piñata", i);
                m.speed.push_back(fall * tivra::UnseededRandom::Range(1.0f, 1.25f));
            }
            break;
        }
        case EMiniGameType::Sombrero: {
            // One column of hats, the first at the bottom, each as large as the field's height allows.
            const SombreroGame& hats = rules.Sombrero();
            const int n = int(hats.Hats().size());
            m.hatSize = HatSize(n);
            m.hatMoves.clear();
            m.lift.assign(size_t(n), 0);
            m.liftTarget.assign(size_t(n), 0);
            for (int i = 0; i < n; ++i) {
                const Vec2 at = HatPlace(i, n);
                Ui hat = piece("Hat" + std::to_string(i), {at.x, at.y - 80}, {m.hatSize, m.hatSize},
                               {.top = Color(1, 1, 1, 0), .bottom = Color(1, 1, 1, 0), .radius = 0}, nullptr,
                               "Hat " + std::to_string(i + 1), i);
                m.prizes.push_back(TextLabel(
                    hat.Child("Prize").At({0.5f, 0.5f}, {0, -m.hatSize * 0.18f}, {m.hatSize * 1.6f, m.hatSize * 0.34f}),
                    "Label", HatPrize(hats.Hats()[size_t(i)]), m.hatSize * 0.2f, kGold, tivra::TextAlign::Center));
                m.prizes.back()->style.autoSize = true;
                m.prizes.back()->style.minSize = 15;
                Ui pic = hat.Child("Picture");
                pic.Fill();
                auto image = pic.Add<tivra::Image>();
                image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("card_hat");
                image->preserveAspect = true;
                image->raycastTarget = false;
                // It glides up into its place.
                m.hatMoves.push_back({{at.x, at.y - 80}, at, 0, 0});
            }
            m.phaseLeft = 0;
            break;
        }
        case EMiniGameType::WhackAMole: {
            const WhackAMoleGame& moles = rules.WhackAMole();
            for (int i = 0; i < int(moles.Sequence().size()); ++i) {
                const EMuleTargetType kind = moles.Sequence()[size_t(i)];
                const bool chili = kind == EMuleTargetType::Chili, shiny = kind == EMuleTargetType::Shiny;
                Ui p = piece("Mole" + std::to_string(i), {0, 0}, {120, 120},
                             {.top = chili   ? Color::Hex(0xff5a3c)
                                     : shiny ? Color::Hex(0xfff3a0)
                                             : Color::Hex(0xb07a4a),
                              .bottom = chili   ? Color::Hex(0xa8140a)
                                        : shiny ? Color::Hex(0xe0a800)
                                                : Color::Hex(0x6b4420),
                              .radius = 60,
                              .borderWidth = 4,
                              .border = Color::Hex(0x2a1408),
                              .shadow = true},
                             chili   ? "cat_food"
                             : shiny ? "wild_star"
                                     : "cat_animal",
                             chili   ? "Chili"
                             : shiny ? "Shiny mole"
                                     : "Mole",
                             i);
                p.Object()->SetActive(false);
                m.holeOf.push_back(-1);
                m.life.push_back(0);
            }
            // The holes, three by three.
            for (int h = 0; h < 9; ++h) {
                Ui hole = field.Child("Hole" + std::to_string(h));
                hole.At({0.5f, 0.5f}, {float(h % 3 - 1) * 160, float(1 - h / 3) * 170 - 40}, {130, 40});
                Box(hole, {.top = Color(0, 0, 0, 0.6f), .bottom = Color(0, 0, 0, 0.4f), .radius = 20});
                hole.Object()->SetSiblingIndex(0);
            }
            m.nextMoleIn = lib.WhacAMoleMiniGameTuning.InitDelay;
            break;
        }
        default:
            break;
    }
}

// ---- the hats

// The side of a hat: the column takes most of the field's height, with a gap between hats.
float BingoScreens::HatSize(int count) const {
    // The field keeps one size (it is anchored at a point), which holds before its first layout too.
    const float height = mini.field ? mini.field->GetComponent<tivra::RectTransform>()->sizeDelta.y : 640;
    return std::min(kHatSafeZone * height / float(std::max(count, 1)) - kHatGap, kHatBaseSize);
}

// A place of the column, the first at the bottom, centred on the field.
Vec2 BingoScreens::HatPlace(int index, int count) const {
    const float step = mini.hatSize + kHatGap;
    float y = step * float(index - count / 2);
    if (count % 2 == 0) {
        y += step / 2;
    }
    return {0, y - 10};
}

std::string BingoScreens::HatPrize(const SombreroReward& reward) {
    return reward.RewardType == SombreroRewardType::Score     ? tivra::Format("+{0}", reward.Score)
           : reward.RewardType == SombreroRewardType::PowerUp ? "POWER-UP"
                                                              : "NOTHING";
}

// Sends the hat at place `from` gliding to place `to`, out to the side on the way when it swings.
void BingoScreens::MoveHat(int from, int to, bool swing) {
    MiniGameView::HatMove& move = mini.hatMoves[size_t(from)];
    const int n = int(mini.hatMoves.size());
    const Vec2 start = mini.pieces[size_t(from)]->GetComponent<tivra::RectTransform>()->anchoredPosition;
    const Vec2 end = HatPlace(to, n);
    // Down swings to the right; up or level, to the left.
    move = {start, end, 0, swing ? (end.y < start.y ? kHatSwing : -kHatSwing) : 0.0f};
}

void BingoScreens::UpdateHats(BingoRules& rules, float dt) {
    SombreroGame& hats = rules.Sombrero();
    const SombreroMiniGameTuning& t = rules.MiniGamesLibrary().SombreroMiniGameTuning;
    MiniGameView& m = mini;
    const float intro = t.IntroRewardShowDurationInSec;
    if (m.phase == 0) {
        // The prizes show under the lifted hats, the hats close, and the shuffle begins.
        const bool shown = m.clock >= kHatShowDelay && m.clock < kHatShowDelay + intro;
        for (float& target : m.liftTarget) {
            target = shown ? 1.0f : 0.0f;
        }
        if (m.clock >= kHatShowDelay * 2 + intro) {
            m.phase = 1;
            m.swapsLeft = t.ShuffleCount;
            m.phaseLeft = 0;
        }
    } else if (m.phase == 1) {
        m.phaseLeft -= dt;
        if (m.phaseLeft <= 0 && m.swapsLeft > 0) {
            const auto [i, j] = hats.NextSwap();
            if (i >= 0) {
                MoveHat(i, j, std::abs(i - j) > 1);
                MoveHat(j, i, true);
                std::swap(m.hatMoves[size_t(i)], m.hatMoves[size_t(j)]);
                std::swap(m.pieces[size_t(i)], m.pieces[size_t(j)]);
                std::swap(m.prizes[size_t(i)], m.prizes[size_t(j)]);
                PlaySound("SwipeBoard");
            }
            --m.swapsLeft;
            m.phaseLeft = t.TimeBetweenShufflesInSec;
        } else if (m.phaseLeft <= 0) {
            hats.FinishShuffle();
            m.line->SetText("Which hat hides the best prize? Tap one.");
            m.phase = 2;
        }
    } else if (m.phase == 3) {
        m.phaseLeft -= dt;
        if (m.phaseLeft <= 0) {
            m.phase = 4;
            hats.End();
        }
    }
    const float glide = std::max(t.ShuffleDurationInSec, 0.01f);
    auto ease = [](float x) { return -(std::cos(3.14159265f * std::clamp(x, 0.0f, 1.0f)) - 1) / 2; };
    for (size_t k = 0; k < m.pieces.size() && k < m.hatMoves.size(); ++k) {
        MiniGameView::HatMove& move = m.hatMoves[k];
        move.t = std::min(1.0f, move.t + dt / glide);
        Vec2 at{move.to.x, move.from.y + (move.to.y - move.from.y) * ease(move.t)};
        if (move.swing != 0) {
            // Out to the side over the first half, back in over the second.
            at.x = move.t < 0.5f ? move.from.x + (move.to.x + move.swing - move.from.x) * ease(move.t * 2)
                                 : move.to.x + move.swing * (1 - ease(move.t * 2 - 1));
        }
        m.pieces[k]->GetComponent<tivra::RectTransform>()->anchoredPosition = at;
        m.lift[k] += (m.liftTarget[k] - m.lift[k]) * std::min(1.0f, dt * 12);
        if (tivra::SceneObject* pic = m.pieces[k]->Find("Picture")) {
            pic->GetComponent<tivra::RectTransform>()->anchoredPosition = {0, m.lift[k] * m.hatSize * 0.62f};
        }
    }
}

void BingoScreens::TapMiniGamePiece(int index) {
    BingoWorld* w = World();
    if (!w || !w->currentGame || index < 0 || index >= int(mini.pieces.size())) {
        return;
    }
    BingoRules& rules = *w->currentGame;
    tivra::SceneObject* piece = mini.pieces[size_t(index)].TryGet();
    w->ReportInput("MiniGame", 0, 0, std::to_string(index), "");
    switch (mini.type) {
        case EMiniGameType::Pinata:
            if (rules.Pinata().IsActive() && rules.Pinata().Running()[size_t(index)]) {
                rules.Pinata().Break(index);
                PlaySound("Daub");
                if (piece) {
                    piece->SetActive(false);
                }
            }
            break;
        case EMiniGameType::Sombrero:
            if (rules.Sombrero().Pick(index)) {
                PlaySound("Buena");
                mini.phase = 3;
                mini.phaseLeft = SombreroGame::kPickEndDelay + 0.8f;
                mini.liftTarget[size_t(index)] = 1;
            }
            break;
        case EMiniGameType::WhackAMole:
            if (rules.WhackAMole().IsActive() && index < int(mini.holeOf.size()) && mini.holeOf[size_t(index)] >= 0) {
                const EMuleTargetType kind = rules.WhackAMole().Sequence()[size_t(index)];
                rules.WhackAMole().OnMoleHit(kind);
                PlaySound(kind == EMuleTargetType::Chili ? "WrongDaub" : "Daub");
                mini.holeOf[size_t(index)] = -2;
                if (piece) {
                    piece->SetActive(false);
                }
            }
            break;
        default:
            break;
    }
}

void BingoScreens::UpdateMiniGame(float dt) {
    BingoWorld* w = World();
    MiniGameView& m = mini;
    if (!w || !w->currentGame || !m.root || !m.root->ActiveSelf()) {
        return;
    }
    BingoRules& rules = *w->currentGame;
    m.clock += dt;
    m.points->SetText(tivra::Format("+{0:N0}", rules.MiniGameState().Rewards().Score));
    const float floorY = -330;
    switch (m.type) {
        case EMiniGameType::Pinata: {
            PinataGame& pinata = rules.Pinata();
            for (int i = 0; i < int(m.pieces.size()) && pinata.IsActive(); ++i) {
                if (!pinata.Running()[size_t(i)]) {
                    continue;
                }
                auto* rect = m.pieces[size_t(i)]->GetComponent<tivra::RectTransform>();
                rect->anchoredPosition.y -= m.speed[size_t(i)] * dt;
                // A piñata shows once it drops into the sky above the ground.
                m.pieces[size_t(i)]->SetActive(rect->anchoredPosition.y < 280);
                if (rect->anchoredPosition.y < floorY) {
                    m.pieces[size_t(i)]->SetActive(false);
                    pinata.ReachFloor(i);
                }
            }
            break;
        }
        case EMiniGameType::Sombrero:
            UpdateHats(rules, dt);
            break;
        case EMiniGameType::WhackAMole: {
            WhackAMoleGame& moles = rules.WhackAMole();
            const WhacAMoleMiniGameTuning& t = rules.MiniGamesLibrary().WhacAMoleMiniGameTuning;
            if (!moles.IsActive()) {
                break;
            }
            int up = 0;
            for (size_t i = 0; i < m.holeOf.size(); ++i) {
                if (m.holeOf[i] >= 0) {
                    m.life[i] -= dt;
                    if (m.life[i] <= 0) {
                        m.holeOf[i] = -2;
                        m.pieces[i]->SetActive(false);
                    } else {
                        ++up;
                    }
                }
            }
            m.nextMoleIn -= dt;
            const int steps = int(moles.Sequence().size());
            if (m.nextMoleIn <= 0 && m.nextStep < steps && up < moles.MaxMolesAt(m.nextStep)) {
                const float progress = moles.Progress(m.nextStep);
                std::vector<int> free;
                for (int h = 0; h < 9; ++h) {
                    if (std::find(m.holeOf.begin(), m.holeOf.end(), h) == m.holeOf.end()) {
                        free.push_back(h);
                    }
                }
                const int hole = free[size_t(tivra::UnseededRandom::Range(0, int(free.size())))];
                const size_t i = size_t(m.nextStep);
                m.holeOf[i] = hole;
                m.life[i] = tivra::UnseededRandom::Range(t.MinMoleTimeInScreenInSec.Evaluate(progress),
                                                         t.MaxMoleTimeInScreenInSec.Evaluate(progress));
                m.pieces[i]->GetComponent<tivra::RectTransform>()->anchoredPosition = {float(hole % 3 - 1) * 160,
                                                                                       float(1 - hole / 3) * 170 + 10};
                m.pieces[i]->SetActive(true);
                m.pieces[i]->SetLocalScale(0.3f);
                tivra::ScaleTo(m.pieces[i].Get(), tivra::Vec3(1, 1, 1), 0.12f);
                m.nextMoleIn = tivra::UnseededRandom::Range(t.MinNextMoleTimeInSec.Evaluate(progress),
                                                            t.MaxNextMoleTimeInSec.Evaluate(progress));
                ++m.nextStep;
            }
            if (m.nextStep >= steps && up == 0) {
                moles.SequenceDone();
            }
            break;
        }
        default:
            break;
    }
    // The game over, the outro shows what was won, then pays it out.
    if (rules.MiniGameState().InOutro() && m.outroLeft < 0) {
        m.field->SetActive(false);
        const MiniGameRewards& r = rules.MiniGameState().Rewards();
        const int powerUps = int(r.PowerUp.size());
        m.outroText->SetText(
            powerUps > 0 ? tivra::Format("+{0:N0}\n+{1} POWER-UP{2}", r.Score, powerUps, powerUps > 1 ? "S" : "")
                         : tivra::Format("+{0:N0}", r.Score));
        m.outro->SetActive(true);
        m.outro->SetLocalScale(0.4f);
        tivra::ScaleTo(m.outro.Get(), tivra::Vec3(1, 1, 1), 0.2f);
        PlaySound("Buena");
        m.outroLeft = 1.6f;
    }
    if (m.outroLeft > 0) {
        m.outroLeft -= dt;
        if (m.outroLeft <= 0) {
            rules.CompleteMiniGameOutro();
        }
    }
}

void BingoScreens::MiniGameForcedEnd() {
    if (mini.field) {
        mini.field->SetActive(false);
    }
}

void BingoScreens::MiniGameLeft() {
    CloseMiniGame();
}

void BingoScreens::CloseMiniGame() {
    if (mini.root && mini.root->ActiveSelf()) {
        mini.root->SetActive(false);
    }
    if (BingoWorld* w = World(); w && w->currentGame) {
        w->currentGame->MiniGameScreenClosed();
    }
}

// ---- every frame

void BingoScreens::RefreshHud() {
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    const GameState& run = rules->Run();
    if (Tivra3PrimeCommon::ScoreDisplay* s = score.TryGet()) {
        s->SetTarget(run.ScoreDisplayed);
    }
    // The called card's time: what is left of the daub window, "..." between cards.
    const float base = rules->CardBaseDisplayTime();
    if (run.CardDisplayTimer < 0 || run.AutoSkipDelay > 0 || run.CurrentDisplayCardIndex < 0) {
        cardTimer->SetText("...");
    } else {
        cardTimer->SetText(tivra::Format("{0}s", int(std::floor(std::min(run.CardDisplayTimer, base)))));
    }
    const float fill = run.CurrentDisplayCardIndex < 0 ? 0 : std::clamp(run.CardDisplayTimerNormalize, 0.0f, 1.0f);
    if (tivra::RoundedBox* f = timerFill.TryGet()) {
        f->Owner().GetComponent<tivra::RectTransform>()->anchorMax = {std::max(0.02f, fill), 1};
        // Frozen blue while a freeze holds it; green, amber, then red as it runs out.
        Color c = run.CardDisplayTimerPaused ? Color::Hex(0x7dd3fc)
                  : fill > 0.5f              ? kGreen
                  : fill > 0.25f             ? Color::Hex(0xfacc15)
                                             : kRed;
        // The last second flashes.
        const bool flashing = !run.CardDisplayTimerPaused && run.CurrentDisplayCardIndex >= 0 &&
                              run.CardDisplayTimer > 0 && run.CardDisplayTimer <= kTimerFlashTime;
        if (flashing) {
            const float k = 0.55f + 0.45f * std::abs(std::sin(float(tivra::Time::UnscaledNow()) * 10));
            c = Color(c.r * k, c.g * k, c.b * k, 1);
        }
        f->look.top = c;
        f->look.bottom = c;
        // A streak with its last card to save it: the track glows gold for the combo's window.
        if (tivra::SceneObject* track = f->Owner().Parent()) {
            if (auto* box = track->GetComponent<tivra::RoundedBox>()) {
                const bool combo =
                    run.ActiveStreakCount > 1 && run.RemainingCardsToLoseStreak < 2 && fill > 0 && fill < 1;
                box->look.borderWidth = combo ? 2.0f : 0.0f;
                box->look.border = kGold;
            }
        }
    }
    const int left = std::max(0, run.DisplayDeckTotalAmount - 1 - run.CurrentDisplayCardIndex);
    deckCount->SetText(std::to_string(left));
    deckCount->color = left <= 5 ? kRed : kCream;
    deckCount->style.color = deckCount->color;
    switch (run.StreakState) {
        case EStreakState::Streaking:
        case EStreakState::StreakEnding:
            streak->SetText("<voffset=4><size=70%>STREAK <voffset=4>x<size=85%>" +
                            std::to_string(run.ActiveStreakCount));
            break;
        case EStreakState::BonusChance:
        case EStreakState::BonusChanceEnding:
            streak->SetText("BONUS CHANCE");
            break;
        default:
            streak->SetText("");
    }
    if (rules->CurrentState() == EGameState::CountDown) {
        const int n = rules->CountdownSkipped()
                          ? 1
                          : int(std::ceil(std::max(0.0f, rules->Tuning().CountdownTimeInSec - rules->StateTime())));
        if (n != lastCountdown && n > 0) {
            lastCountdown = n;
            countdown->SetText(std::to_string(n));
            countdown->Owner().SetLocalScale(1.4f);
            tivra::ScaleTo(&countdown->Owner(), tivra::Vec3(1, 1, 1), 0.25f);
            PlaySound("Countdown");
        }
    }
    if (tivra::SceneObject* m = meter.TryGet()) {
        m->SetActive(rules->MiniGames().AreMiniGamesEnabled());
        const float progress = rules->MiniGames().MiniGameAvailable() ? 1.0f : rules->MiniGames().FillProgress();
        meterFill->Owner().GetComponent<tivra::RectTransform>()->anchorMax = {std::clamp(progress, 0.0f, 1.0f), 1};
    }
    const int ready = run.MatchLinesCount(rules->Tuning().EnableMultiBoardBuena);
    buenaCount->Owner().SetActive(ready > 0);
    buenaCount->SetText(std::to_string(ready));
}

void BingoScreens::UpdateRain(float dt) {
    if (!rain || !rain->ActiveSelf()) {
        return;
    }
    rainClock += dt;
    const tivra::Canvas* c = canvas.TryGet();
    const Vec2 size = c ? c->Owner().GetComponent<tivra::RectTransform>()->Size() : Vec2{540, 960};
    for (size_t i = 0; i < rainCards.size() && i < 10; ++i) {
        const float speed = 60 + float(i % 4) * 18;
        const float span = size.y + 300;
        const float y = size.y / 2 + 150 - std::fmod(rainClock * speed + float(i) * span / 10, span);
        const float x = (float((i * 37) % 10) / 9.0f - 0.5f) * (size.x - 80);
        auto* rect = rainCards[i].root->GetComponent<tivra::RectTransform>();
        rect->anchoredPosition = {x, y};
        rainCards[i].root->SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, std::sin(rainClock + float(i)) * 0.4f)));
    }
}

// GO! accelerates while it is held: the rules hear when the hold begins and ends.
void BingoScreens::UpdateAccelerate() {
    tivra::Button* button = accelerateButton.TryGet();
    const bool held = button && button->Owner().ActiveInHierarchy() && button->IsPressed();
    if (held == accelHeld) {
        return;
    }
    accelHeld = held;
    if (BingoWorld* w = World(); w && w->currentGame) {
        w->currentGame->PressAccel(held);
    }
}

void BingoScreens::AccelActivated() {
    // One accepted hold jumps the count to its last number, and the boards stand at once where they rise to.
    lastCountdown = 0;
    if (SwipeController* s = swipe.TryGet()) {
        s->EndIntro();
    }
}

void BingoScreens::UpdateLights(float dt) {
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    const GameState& run = rules->Run();
    // The rigs' mode follows the streak; a power-up that owns the screen, the end and the streak's banner turn
    // them off.
    int mode = 1;
    switch (run.StreakState) {
        case EStreakState::BonusChance:
            mode = 2;
            break;
        case EStreakState::BonusChanceEnding:
            mode = 3;
            break;
        case EStreakState::Streaking:
            mode = 4;
            break;
        case EStreakState::StreakEnding:
            mode = 5;
            break;
        case EStreakState::StreakBannerActive:
            mode = 0;
            break;
        default:
            break;
    }
    if (overrideLightsOff || rules->CurrentState() == EGameState::EndGameSequence) {
        mode = 0;
    }
    if (BulbLights* rigs = lightRigs.TryGet()) {
        rigs->SetLightMode(mode);
        rigs->SetFrozen(rules->Locker().FreezeTimeRemaining() > 0);
    }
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
    const BingoRules* rules = Rules();
    if (!rules) {
        return;
    }
    UpdateAccelerate();
    UpdateLights(dt);
    // The presentation runs on the rules' time: the accelerate button speeds it, an open menu holds it.
    const BingoWorld* w = World();
    const float scaled = tivra::Time::DeltaTime() * (w ? w->timeScale : 1.0f);
    UpdateBanner(scaled);
    UpdateMiniGame(scaled);
    if (hintLeft > 0) {
        hintLeft -= scaled;
        if (hintLeft <= 0) {
            CloseHint();
            if (BingoWorld* w = World(); w && w->currentGame) {
                w->currentGame->HintClosed();
            }
        }
    }
    UpdateBoardsAnimation(scaled);
    if (calloutLeft > 0) {
        calloutLeft -= scaled;
        if (calloutLeft <= 0) {
            callout->Owner().SetActive(false);
        }
    }
    if (wrongLeft > 0) {
        wrongLeft = std::max(0.0f, wrongLeft - scaled);
        wrongFlash->look.border = Color(1, 0.3f, 0.35f, wrongLeft * 2);
    }
    RefreshHud();
    RefreshSlots();
    RefreshHistory();
    RefreshBoards();
    if (endWait >= 0) {
        endWait -= scaled;
        if (endWait < 0) {
            endHandOver.Take(true, World() ? World()->poolsManager : Ref<TivProto::PoolsManager>(),
                             [this] { ShowEndScreen(); });
        }
    }
}

void BingoScreens::OnLateUpdate() {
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
