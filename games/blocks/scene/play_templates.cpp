#include "games/blocks/scene/play_templates.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rect_transform.h"
#include "games/blocks/model/constants.h"
#include "games/blocks/screens/hud.h"
#include "games/blocks/screens/pause_popup.h"
#include "games/blocks/view/cell_view.h"
#include "games/blocks/view/day_night.h"
#include "games/blocks/view/effects.h"
#include "games/blocks/view/game_board_view.h"
#include "games/blocks/view/gameplay_theme.h"
#include "games/blocks/view/palette.h"
#include "games/blocks/view/payout_mark.h"
#include "games/blocks/view/pieces_view.h"
#include "games/blocks/view/shard_particles.h"
#include "games/blocks/view/sounds.h"
#include "games/blocks/view/touch_report.h"
#include "games/blocks/view/tuning.h"
#include "games/blocks/view/view_helpers.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/prize_meter.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;
using tivra::Ui;
using tivra::Vec2;

namespace {

// A layer whose states follow triggers of the same name from any state; the first is where it starts.
tivra::AnimatorLayer TriggeredLayer(std::string name,
                                    const std::vector<std::shared_ptr<const tivra::AnimationClip>>& clips,
                                    std::vector<tivra::AnimatorParameter>& parameters) {
    tivra::AnimatorLayer layer;
    layer.name = std::move(name);
    for (auto& clip : clips) {
        parameters.push_back({clip->name, tivra::AnimatorParameter::Kind::Trigger, 0});
        layer.fromAnyState.push_back({clip->name, {{clip->name, tivra::AnimatorCondition::Mode::If, 0}}, false, 1, 0});
        layer.states.push_back({clip->name, clip, 1, {}});
    }
    return layer;
}

// The heads-up display rises out of the top as a popup comes and drops back as it goes; the score swells as
// points land.
std::shared_ptr<tivra::AnimatorController> HudController() {
    constexpr float kAway = 260;  // above the top of the screen
    auto clip = [](const char* name, float length, tivra::AnimationCurve y) {
        auto made = std::make_shared<tivra::AnimationClip>();
        made->name = name;
        made->length = length;
        made->Track("", tivra::AnimatedProperty::PositionY, std::move(y));
        return std::shared_ptr<const tivra::AnimationClip>(made);
    };
    auto controller = std::make_shared<tivra::AnimatorController>();
    controller->layers.push_back(TriggeredLayer(
        "Visibility",
        {clip("Shown", 0.1f, tivra::AnimationCurve::Constant(0, 0.1f, 0)),
         clip("Appear", 0.4f, tivra::AnimationCurve({{0, kAway, 0, 0}, {0.3f, -8, 0, 0}, {0.4f, 0, 0, 0}})),
         clip("Disappear", 0.3f, tivra::AnimationCurve::EaseInOut(0, 0, 0.3f, kAway)),
         clip("Close", 0.1f, tivra::AnimationCurve::Constant(0, 0.1f, kAway))},
        controller->parameters));
    auto idle = std::make_shared<tivra::AnimationClip>();
    idle->name = "ScoreIdle";
    auto pulse = std::make_shared<tivra::AnimationClip>();
    pulse->name = "ScoreAction";
    pulse->length = 0.3f;
    tivra::AnimationCurve swell({{0, 1, 0, 0}, {0.12f, 1.18f, 0, 0}, {0.3f, 1, 0, 0}});
    pulse->Track("Score", tivra::AnimatedProperty::ScaleX, swell)
        .Track("Score", tivra::AnimatedProperty::ScaleY, swell);
    controller->layers.push_back(TriggeredLayer("Score", {idle, pulse}, controller->parameters));
    return controller;
}

// The board, the tray and the buttons under them fade away behind a popup and come back after it; the board
// settles in from a little smaller.
std::shared_ptr<tivra::AnimatorController> GameplayController() {
    auto clip = [](const char* name, float length, const tivra::AnimationCurve& alpha,
                   const tivra::AnimationCurve& scale) {
        auto made = std::make_shared<tivra::AnimationClip>();
        made->name = name;
        made->length = length;
        made->Track("Board", "alpha", alpha).Track("Tray", "alpha", alpha).Track("Buttons", "alpha", alpha);
        made->Track("Board", tivra::AnimatedProperty::ScaleX, scale)
            .Track("Board", tivra::AnimatedProperty::ScaleY, scale);
        return std::shared_ptr<const tivra::AnimationClip>(made);
    };
    auto controller = std::make_shared<tivra::AnimatorController>();
    controller->layers.push_back(TriggeredLayer(
        "Visibility",
        {clip("Shown", 0.1f, tivra::AnimationCurve::Constant(0, 0.1f, 1), tivra::AnimationCurve::Constant(0, 0.1f, 1)),
         clip("Appear", 0.3f, tivra::AnimationCurve::EaseInOut(0, 0, 0.3f, 1),
              tivra::AnimationCurve::EaseInOut(0, 0.92f, 0.3f, 1)),
         clip("Disappear", 0.25f, tivra::AnimationCurve::EaseInOut(0, 1, 0.25f, 0),
              tivra::AnimationCurve::EaseInOut(0, 1, 0.25f, 0.92f)),
         clip("Close", 0.1f, tivra::AnimationCurve::Constant(0, 0.1f, 0),
              tivra::AnimationCurve::Constant(0, 0.1f, 0.92f))},
        controller->parameters));
    // The board darkens with the sky from the start of play.
    tivra::AnimatorLayer night;
    night.name = "DayNight";
    night.states.push_back({"Idle", nullptr, 1, {}});
    night.states.push_back(DayNightClips::State(DayNightClips::kGameplayState, "Board", Tuning::kDayNightCycleSeconds));
    controller->layers.push_back(std::move(night));
    return controller;
}

// The heads-up display: the clock, which warns in its last half minute, the score, and the prize meter along
// the panel's foot for an entry that pays out, or else a line of the game's aim.
void BuildHud(tivra::SceneObject& root, const GameplayTheme&, const ThemeTemplate&) {
    Ui hudPanel = Ui(&root).Panel("Hud");
    auto* hud = root.AddComponent<HUDViewComponent>();
    hudPanel.At({0.5f, 1}, {0, -30}, {500, 164});
    auto* animator = hudPanel.Object()->AddComponent<tivra::Animator>();
    animator->controller = HudController();
    hud->_animator = tivra::Ref<tivra::Animator>(animator);
    AddLabel(hudPanel, "TimeCaption", "TIME", 18, {0, 1}, {28, -22}, {160, 30}, tivra::TextAlign::Left, false);
    hud->_timeLabel = AddLabel(hudPanel, "Time", "03:00", 50, {0, 0}, {28, 56}, {200, 60}, tivra::TextAlign::Left);
    // The clock warns in its last half minute, and pulses red in its last ten seconds.
    {
        auto* warnings = hudPanel.Add<TimesWarningComponent>().Get();
        tivra::Ref<tivra::Label> clock = hud->_timeLabel;
        auto pulse = std::make_shared<tivra::TweenHandle>();
        auto tint = [clock](tivra::Color c) {
            return [clock, c] {
                if (tivra::Label* l = clock.TryGet()) {
                    l->color = c;
                }
            };
        };
        auto stopPulse = [clock, pulse] {
            pulse->Kill();
            if (tivra::Label* l = clock.TryGet()) {
                l->Owner().SetLocalScale(1.0f);
            }
        };
        auto startPulse = [clock, pulse] {
            pulse->Kill();
            if (tivra::Label* l = clock.TryGet()) {
                tivra::Ref<tivra::SceneObject> o(&l->Owner());
                *pulse = tivra::TweenProgress(l, 1.0f, [o](float t) {
                             if (tivra::SceneObject* live = o.TryGet()) {
                                 live->SetLocalScale(1.0f + 0.12f * std::sin(t * 3.14159265f));
                             }
                         }).SetLoops(-1);
            }
            PlayEffect("tp_sfx_clock_warning");
        };
        warnings->ResetToDefaultAction = {tint(tivra::Color::White()), stopPulse};
        warnings->_timeStates.emplace_back(30000, TimesWarningComponent::Actions{tint(tivra::Rgba8(255, 176, 64))});
        warnings->_timeStates.emplace_back(10000,
                                           TimesWarningComponent::Actions{tint(tivra::Rgba8(255, 84, 92)), startPulse},
                                           TimesWarningComponent::Actions{stopPulse});
        warnings->_onEndGameCallback = {stopPulse};
    }
    AddLabel(hudPanel, "ScoreCaption", "SCORE", 18, {1, 1}, {-28, -22}, {160, 30}, tivra::TextAlign::Right, false);
    hud->_scoreLabel = AddLabel(hudPanel, "Score", "0", 50, {1, 0}, {-28, 56}, {260, 60}, tivra::TextAlign::Right);
    hud->_scoreLabel->color = tivra::Rgba8(255, 214, 90);
    // The prize meter along the panel's foot: a bar to the next payout and the prize held now.
    Ui meter = hudPanel.Child("PrizeMeter");
    meter.At({0.5f, 0}, {0, 14}, {444, 36});
    Ui track = meter.Child("Track");
    track.At({0, 0.5f}, {0, 0}, {314, 22});
    track.Box({.top = tivra::Rgba8(6, 12, 40), .bottom = tivra::Rgba8(14, 24, 66), .radius = 11});
    Ui fillArea = track.Child("Fill");
    fillArea.Rect().Stretch(3, 3, 3, 3);
    auto fill = fillArea.Add<tivra::Image>();
    fill->color = tivra::Rgba8(255, 197, 61);
    fill->fill = tivra::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    auto amount = AddLabel(meter, "Prize", "$0.00", 26, {1, 0.5f}, {0, 0}, {120, 36}, tivra::TextAlign::Right);
    amount->color = tivra::Rgba8(94, 224, 138);
    auto* prize = meter.Object()->AddComponent<Tivra3PrimeCommon::PrizeMeter>();
    prize->options.placeSteps = true;
    prize->options.bumpAmount = false;
    prize->fill = fill;
    prize->amount = amount;
    // The amount swells for a higher prize, more for the top one, and shrinks for a lower one.
    auto bump = [](const char* name, float peak, float seconds) {
        auto clip = std::make_shared<tivra::AnimationClip>();
        clip->name = name;
        clip->length = seconds;
        tivra::AnimationCurve curve({{0, 1, 0, 0}, {seconds * 0.35f, peak, 0, 0}, {seconds, 1, 0, 0}});
        clip->Track("Prize", tivra::AnimatedProperty::ScaleX, curve)
            .Track("Prize", tivra::AnimatedProperty::ScaleY, curve);
        return std::shared_ptr<const tivra::AnimationClip>(clip);
    };
    auto idle = std::make_shared<tivra::AnimationClip>();
    idle->name = "Idle";
    auto* meterAnimator = meter.Object()->AddComponent<tivra::Animator>();
    meterAnimator->controller = tivra::AnimatorController::Triggered(
        {idle, bump("BumpUp", 1.25f, 0.35f), bump("BumpDown", 0.85f, 0.35f), bump("Max", 1.45f, 0.6f)}, "Idle");
    prize->playSound = [animator = tivra::Ref<tivra::Animator>(meterAnimator)](const char* key) {
        PlayPayoutMark(animator.TryGet(), key);
    };
    auto* display = meter.Object()->AddComponent<Tivra3PrimeCommon::PayoutDisplay>();
    display->meter = tivra::Ref(prize);
    display->options.ignoreWhileHidden = true;
    auto aim = AddLabel(hudPanel, "Motto", "Fill rows and columns before the clock runs out", 16, {0.5f, 0}, {0, 16},
                        {444, 30}, tivra::TextAlign::Center, false);
    aim->color = tivra::Color(1, 1, 1, 0.65f);
    display->objectsToDisable.emplace_back(&aim->Owner());
    meter.Object()->SetActive(false);
    hud->_payoutDisplay = tivra::Ref(display);
}

// The three slots of the tray on their shelf.
void BuildPiecesRow(tivra::SceneObject& root, const GameplayTheme&, const ThemeTemplate&) {
    Ui row(&root);
    auto* panel = row.Object()->AddComponent<PieceGenerator>();
    // The shelf the pieces wait on, which darkens with the sky.
    Ui shelf = row.Child("Shelf");
    shelf.Rect().Stretch();
    tivra::BoxLook shelfLook{.top = tivra::Color(1, 1, 1, 0.10f), .bottom = tivra::Color(1, 1, 1, 0.04f)};
    shelfLook.radius = 26;
    shelf.Box(shelfLook);
    auto shelfNight = shelf.Add<NightTint>();
    shelfNight->nightTop = tivra::Color(0.55f, 0.6f, 1, 0.08f);
    shelfNight->nightBottom = tivra::Color(0.3f, 0.3f, 0.7f, 0.05f);
    auto* trayAnimator = row.Object()->AddComponent<tivra::Animator>();
    {
        auto controller = std::make_shared<tivra::AnimatorController>();
        tivra::AnimatorLayer layer;
        layer.states.push_back({"Idle", nullptr, 1, {}});
        layer.states.push_back(
            DayNightClips::State(DayNightClips::kPiecesState, "Shelf", Tuning::kDayNightCycleSeconds));
        controller->layers.push_back(std::move(layer));
        trayAnimator->controller = controller;
    }
    row.Object()->AddComponent<PiecesPanel>()->_animator = tivra::Ref<tivra::Animator>(trayAnimator);
    for (float x : {-170.0f, 0.0f, 170.0f}) {
        Ui slotUi = row.Child("Slot");
        slotUi.At({0.5f, 0.5f}, {x, 0}, {160, 160});
        slotUi.Box(tivra::BoxLook{tivra::Color::Clear(), tivra::Color::Clear()});
        auto* slot = slotUi.Object()->AddComponent<PieceComponent>();
        slot->home = {x, 0};
        slotUi.Object()->AddComponent<tivra::Inspectable>();
        panel->slots.emplace_back(slot);
    }
}

// The play area under the heads-up display: the board, the tray's place, the buttons, the time-up banner's
// place, and the messages and points after a clear.
void BuildGameplayView(tivra::SceneObject& root, const GameplayTheme&, const ThemeTemplate&) {
    Ui game(&root);
    Ui boardUi = game.Child("Board");
    boardUi.At({0.5f, 0.5f}, {0, 95}, {500, 500});
    boardUi.Box(Palette::BoardLook());
    auto boardNight = boardUi.Add<NightTint>();
    boardNight->nightTop = tivra::Rgba8(10, 12, 40, 240);
    boardNight->nightBottom = tivra::Rgba8(6, 6, 26, 240);
    auto* board = boardUi.Object()->AddComponent<GameBoardView>();
    auto* boardTouches = boardUi.Object()->AddComponent<TouchAntiFraudComponent>();
    boardTouches->_propertyKey = "area";
    boardTouches->_propertyData = "board";
    auto* area = boardUi.Object()->AddComponent<tivra::Inspectable>();
    area->label = "Board";
    area->control = "area";
    for (int x = 0; x < Constants::BOARD_WIDTH; ++x) {
        for (int y = 0; y < Constants::BOARD_HEIGHT; ++y) {
            const tivra::Vec2 centre{(x + 0.5f) * GameBoardView::kCell, (y + 0.5f) * GameBoardView::kCell};
            board->cells.emplace_back(MakeCellView(*boardUi.Object(), centre, GameBoardView::kCell - 2, true));
        }
    }
    // Over the cells: the shards of the explosions.
    Ui shardsUi = boardUi.Child("Shards");
    shardsUi.Rect().Stretch();
    auto shards = shardsUi.Add<ShardParticles>();
    shards->raycastTarget = false;
    for (auto& cell : board->cells) {
        cell->_particleSystem = shards;
    }

    // The tray takes the theme's layout of the pieces for the screen's shape.
    Ui tray = game.Child("Tray");
    tray.At({0.5f, 0.5f}, {0, -290}, {510, 170});
    auto* trayTouches = tray.Object()->AddComponent<TouchAntiFraudComponent>();
    trayTouches->_propertyKey = "area";
    trayTouches->_propertyData = "tray";
    tray.Object()->AddComponent<PieceLayoutPlacerComponent>()->_colliderDetectorComponent =
        tivra::Ref<GameBoardView>(board);

    auto* gameplayAnimator = root.AddComponent<tivra::Animator>();
    gameplayAnimator->controller = GameplayController();
    auto* gameplay = root.AddComponent<GameplayViewComponent>();
    gameplay->_animator = tivra::Ref<tivra::Animator>(gameplayAnimator);

    Ui buttons = game.Child("Buttons");
    buttons.At({0.5f, 0}, {0, 40}, {500, 70});
    auto undo = buttons.SecondaryButton("Undo");
    undo->Owner().GetComponent<tivra::RectTransform>()->Place({0, 0.5f}, {0, 0}, {170, 64});
    undo->interactable = false;
    undo->Owner().AddComponent<UndoComponent>()->_button = undo;
    auto pauseButton = buttons.SecondaryButton("Pause");
    pauseButton->Owner().GetComponent<tivra::RectTransform>()->Place({1, 0.5f}, {0, 0}, {170, 64});
    auto* close = pauseButton->Owner().AddComponent<CloseGameComponent>();
    pauseButton->onClick.Add(close, [close] { close->OpenCloseConfirmationPopUp(); });
    // Behind a popup (the pause, the end screen) the board, the tray and the buttons fade away.
    for (tivra::SceneObject* part : {boardUi.Object(), tray.Object(), buttons.Object()}) {
        part->AddComponent<tivra::CanvasGroup>();
        part->AddComponent<GroupFade>();
    }

    // When nothing fits any more, the board says so as its cells fall away.
    Ui noMoves = game.Child("NoMoves");
    noMoves.At({0.5f, 0.5f}, {0, 95}, {500, 120});
    auto noMovesText =
        AddLabel(noMoves, "Text", "NO MOVES LEFT", 56, {0.5f, 0.5f}, {0, 0}, {500, 120}, tivra::TextAlign::Center);
    noMovesText->color = tivra::Rgba8(255, 240, 200);
    noMovesText->effects.outlineWidth = 4;
    noMovesText->effects.outlineColor = tivra::Rgba8(110, 14, 40);
    noMovesText->raycastTarget = false;
    noMoves.Object()->SetActive(false);
    tivra::Ref<tivra::SceneObject> noMovesRef(noMoves.Object());
    root.AddComponent<OutOfMoveComponentController>()->OnOutOfMove.push_back([noMovesRef] {
        tivra::SceneObject* shown = noMovesRef.TryGet();
        if (!shown) {
            return;
        }
        shown->SetActive(true);
        // In from a little larger, settling as the cells begin to fall.
        tivra::TweenProgress(shown, 0.35f, [noMovesRef](float t) {
            if (tivra::SceneObject* o = noMovesRef.TryGet()) {
                o->SetLocalScale(1.4f - 0.4f * t);
            }
        }).SetEase(tivra::Ease::OutBack);
    });

    // The theme's time-up banner over the board.
    Ui bannerUi = game.Child("TimesUp");
    bannerUi.At({0.5f, 0.5f}, {0, 95}, {500, 140});
    bannerUi.Add<SceneObjectThemePlacer>()->ObjectFeature = GameplayThemeFeature::TimesUp;

    // Messages after a clear: the theme's pictures over the board, shown by the gameplay view's controller.
    Ui overlay = game.Child("Messages");
    overlay.At({0.5f, 0.5f}, {0, 95}, {500, 500});
    auto* messages = overlay.Object()->AddComponent<CollectedLinesViewController>();
    gameplay->_collectedLinesViewController = tivra::Ref<CollectedLinesViewController>(messages);
    auto message = [&](const std::string& name, float y, float height) {
        Ui part = overlay.Child(name);
        part.At({0.5f, 0.5f}, {0, y}, {460, height});
        auto image = part.Add<tivra::Image>();
        image->preserveAspect = true;
        image->raycastTarget = false;
        part.Object()->SetActive(false);
        return image;
    };
    messages->_comboMessages = message("Combo", 90, 120);
    messages->_comboObject = tivra::Ref<tivra::SceneObject>(&messages->_comboMessages->Owner());
    messages->_streakMessage = message("Streak", -30, 96);
    messages->_streakObject = tivra::Ref<tivra::SceneObject>(&messages->_streakMessage->Owner());
    Ui bonusUi = overlay.Child("Bonus");
    bonusUi.At({0.5f, 0.5f}, {0, -130}, {300, 60});
    auto bonusText =
        AddLabel(bonusUi, "Text", "BONUS x2", 40, {0.5f, 0.5f}, {0, 0}, {300, 60}, tivra::TextAlign::Center);
    bonusText->color = tivra::Rgba8(255, 214, 90);
    bonusText->effects.outlineWidth = 3;
    bonusText->effects.outlineColor = tivra::Rgba8(90, 50, 0);
    bonusUi.Object()->SetActive(false);
    messages->_bonusObject = tivra::Ref<tivra::SceneObject>(bonusUi.Object());
    overlay.Object()->SetActive(false);

    // Points that fly from the placed piece to the score, over everything else of the play area.
    Ui points = game.Child("Points");
    auto* pool = points.Object()->AddComponent<FloatingScorePoolComponent>();
    pool->_floatingScoreControllerTemplate = [](tivra::SceneObject& parent) -> tivra::Label* {
        Ui score(parent.CreateChild("Points"));
        score.At({0.5f, 0.5f}, {0, 0}, {300, 60});
        auto label = score.Add<tivra::Label>();
        label->style.size = 40;
        label->style.family = "League Spartan";
        label->style.weight = tivra::FontWeight::Bold;
        label->style.align = tivra::TextAlign::Center;
        label->style.valign = tivra::TextVAlign::Middle;
        label->color = tivra::Rgba8(255, 225, 120);
        label->effects.outlineWidth = 3;
        label->effects.outlineColor = tivra::Rgba8(70, 40, 0);
        label->raycastTarget = false;
        score.Object()->SetActive(false);
        return label.Get();
    };
    for (int i = 0; i < 3; ++i) {
        pool->_floatingScoreControllerInstances.emplace_back(pool->_floatingScoreControllerTemplate(*points.Object()));
    }
}

}  // namespace

tivra::Ref<tivra::Label> AddLabel(Ui parent, const std::string& name, const std::string& text, float size, Vec2 anchor,
                                  Vec2 offset, Vec2 box, tivra::TextAlign align, bool bold) {
    Ui child = parent.Child(name);
    child.At(anchor, offset, box);
    auto label = child.Add<tivra::Label>();
    label->SetText(text);
    label->style.size = size;
    label->style.family = bold ? "League Spartan" : "Inter";
    label->style.weight = bold ? tivra::FontWeight::Bold : tivra::FontWeight::Regular;
    label->style.align = align;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.wrap = true;
    return label;
}

// One setting: its name, a switch and, for the volumes and the drag speed, a slider beside it.

void RegisterPlayTemplates() {
    ThemeTemplates::Register("hud", BuildHud);
    ThemeTemplates::Register("gameplay_view", BuildGameplayView);
    ThemeTemplates::Register("pieces_row", BuildPiecesRow);
}

}  // namespace Tivra3PrimeTilepath
