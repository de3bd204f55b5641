#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rect_transform.h"
#include "games/basketball/ui/bb_builders.h"
#include "games/basketball/ui/bb_drag_area.h"
#include "games/basketball/ui/bb_reticle.h"
#include "games/common/decor/play_sound_on_enable.h"
#include "games/common/hud/hud_top_bar.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::BigNumber;
using Tivra3PrimeCommon::TextLabel;

namespace {

tivra::BoxLook Plate() {
    return {.top = Color(0.24f, 0.12f, 0.4f, 0.92f),
            .bottom = Color(0.09f, 0.05f, 0.18f, 0.92f),
            .radius = 22,
            .borderWidth = 2.5f,
            .border = Color(1, 0.84f, 0.45f, 0.75f),
            .shadow = true,
            .gloss = 0.12f};
}

// The court's touch surface with the drag area's two markers and the ring that shows where to hold.
void BuildCourtSurface(Ui canvas, BBScreens& screens) {
    // The court's touch surface lies under the whole HUD.
    Ui area = canvas.Child("DragArea");
    area.Rect().Stretch();
    area.Add<tivra::Image>()->color = Color(0, 0, 0, 0);
    auto* drag = area.Object()->AddComponent<BBCourtSurface>();
    drag->world = screens.world;
    // The drag area: its centre low on the court and a point of its rim under the scoreboard. A press whose height
    // lies within that reach of the centre's counts.
    Ui centre = area.Child("DragArea");
    centre.At({0.5f, 0.43f}, {0, 0}, {2, 2});
    Ui rim = area.Child("DragAreaPerimeter");
    rim.At({0.5f, 0.86f}, {0, 0}, {2, 2});
    if (BBWorld* w = screens.world.TryGet()) {
        w->DragArea = tivra::Ref(centre.Object()->AddComponent<BBDragArea>());
        w->DragAreaPerimeter = tivra::Ref(rim.Object()->AddComponent<BBDragAreaPerimeter>());
    }
    // Where to hold: a ring with a finger's dot, breathing while a shot can start.
    Ui ring = area.Child("DragAreaRing");
    ring.At({0.5f, 0.12f}, {0, 0}, {150, 150});
    ring.Object()->AddComponent<tivra::CanvasGroup>()->blocksRaycasts = false;
    auto ringLook = ring.Box({.top = Color(1, 1, 1, 0.08f),
                              .bottom = Color(1, 1, 1, 0.02f),
                              .radius = 75,
                              .borderWidth = 4,
                              .border = Color(1, 0.84f, 0.45f, 0.85f)});
    ringLook->raycastTarget = false;
    Ui dot = ring.Child("Finger");
    dot.At({0.5f, 0.5f}, {0, 6}, {44, 44});
    dot.Box({.top = Color(1, 0.93f, 0.7f, 0.9f), .bottom = Color(1, 0.7f, 0.3f, 0.9f), .radius = 22})->raycastTarget =
        false;
    Ui hold = ring.Child("Hold");
    hold.At({0.5f, 0}, {0, 26}, {150, 26});
    TextLabel(hold, "Text", "HOLD", 18, Color::White(), tivra::TextAlign::Center)->raycastTarget = false;
    auto* ringView = area.Object()->AddComponent<BBDragAreaView>();
    ringView->ring = tivra::Ref<tivra::SceneObject>(ring.Object());
    screens.dragAreaView = tivra::Ref(ringView);
    auto* inspect = area.Object()->AddComponent<tivra::Inspectable>();
    inspect->label = "Court";
    inspect->control = "area";
    screens.dragArea = tivra::Ref<tivra::SceneObject>(area.Object());
}

// The power-ball rack's edge, sudden death's red frame and the running powerup's frame.
void BuildScreenEdges(Ui hud, BBScreens& screens) {
    // The power-ball rack's glowing edge, behind everything of the HUD.
    Ui edge = hud.Child("PowerballEdge");
    edge.Rect().Stretch(-6, -6, -6, -6);
    auto frame = edge.Box({.top = Color(0, 0, 0, 0),
                           .bottom = Color(0, 0, 0, 0),
                           .radius = 34,
                           .borderWidth = 14,
                           .border = Color(0.22f, 0.78f, 1, 0.75f)});
    frame->raycastTarget = false;
    screens.powerballEdge = tivra::Ref<tivra::SceneObject>(edge.Object());
    edge.Object()->AddComponent<tivra::CanvasGroup>()->blocksRaycasts = false;
    edge.Object()->SetActive(false);
    // Sudden death's red frame about the screen.
    Ui red = hud.Child("RedFrameArt");
    red.Rect().Stretch(-2, -2, -2, -2);
    red.Box({.top = Color(0, 0, 0, 0),
             .bottom = Color(0, 0, 0, 0),
             .radius = 30,
             .borderWidth = 8,
             .border = Color(0.95f, 0.16f, 0.2f, 0.8f)})
        ->raycastTarget = false;
    red.Object()->SetActive(false);
    screens.RedFrameArt.push_back(tivra::Ref<tivra::SceneObject>(red.Object()));
    // The running powerup's pulsing frame, in its colour.
    screens.fullScreenFX = tivra::Ref(FullScreenFX::Build(hud));
    screens.fullScreenFX->PowerballEdgeCanvas = screens.powerballEdge;
}

void BuildScoreboard(Ui hud, BBScreens& screens) {
    // The scoreboard across the top: clock on the left, the rack in the middle, the score on the right.
    Ui board = hud.Child("Scoreboard");
    board.At({0.5f, 1}, {-38, -78}, {440, 116});
    board.Box(Plate());
    Ui clock = board.Child("Clock");
    clock.At({0, 0.5f}, {14, 8}, {140, 66});
    screens.clockText =
        BigNumber(clock, "Time", "90.0", 46, Color::White(), Color::Hex(0xffd9a0), tivra::TextAlign::Center);
    Ui clockCaption = board.Child("ClockCaption");
    clockCaption.At({0, 0}, {14, 12}, {140, 24});
    TextLabel(clockCaption, "Text", "TIME", 15, Color(1, 1, 1, 0.7f), tivra::TextAlign::Center);
    screens.clockAnchor = tivra::Ref<tivra::SceneObject>(clock.Object());
    Ui score = board.Child("Score");
    score.At({1, 0.5f}, {-14, 8}, {140, 66});
    screens.scoreText =
        BigNumber(score, "Points", "0", 46, Color::Hex(0xfff3c4), Color::Hex(0xffb13a), tivra::TextAlign::Center);
    Ui scoreCaption = board.Child("ScoreCaption");
    scoreCaption.At({1, 0}, {-14, 12}, {140, 24});
    TextLabel(scoreCaption, "Text", "SCORE", 15, Color(1, 1, 1, 0.7f), tivra::TextAlign::Center);
    screens.scoreAnchor = tivra::Ref<tivra::SceneObject>(score.Object());
    Ui rack = board.Child("Rack");
    rack.At({0.5f, 0.5f}, {0, 0}, {120, 40});
    screens.rackText = TextLabel(rack, "Text", "Rack  1 / 6", 18, Color::Hex(0xe9d6ff), tivra::TextAlign::Center);
    // The prize meter under the scoreboard, shown only when the entry has payouts.
    Ui meter = hud.Child("PrizeMeterPanel");
    meter.At({0.5f, 1}, {0, -160}, {420, 44});
    screens.prizeMeter = tivra::Ref<Tivra3PrimeCommon::PrizeMeter>(Tivra3PrimeCommon::BuildPrizeMeterBar(meter));
}

Ui BuildSettingsButton(Ui hud, BBScreens& screens) {
    // The settings button at the top corner.
    Ui gear = hud.Child("SettingsButton");
    gear.At({1, 1}, {-10, -104}, {64, 64});
    auto button = gear.SecondaryButton("II");
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    tivra::Ref<BBScreens> self(&screens);
    button->onClick.Add([self] {
        if (BBScreens* s = self.TryGet()) {
            s->OnSettingsPressed();
        }
    });
    return gear;
}

void BuildCalloutLine(Ui hud, BBScreens& screens) {
    // The callout line over the court, and where made shots' points rise from.
    Ui callout = hud.Child("Callout");
    callout.At({0.5f, 0.5f}, {0, 250}, {480, 60});
    screens.calloutText =
        BigNumber(callout, "Text", "", 38, Color::White(), Color::Hex(0xffc02e), tivra::TextAlign::Center);
    screens.callout = tivra::Ref<tivra::SceneObject>(callout.Object());
    screens.calloutAnchor = screens.callout;
    callout.Object()->SetActive(false);
    Ui shot = hud.Child("ShotPoints");
    shot.At({0.5f, 0.5f}, {0, 170}, {10, 10});
    screens.shotAnchor = tivra::Ref<tivra::SceneObject>(shot.Object());
}

// The callouts, the power bar with its reticles, the rack panel, the powerup button and the new racks' banners.
void BuildPowerBarAndPanels(Ui hud, BBScreens& screens) {
    screens.calloutController = tivra::Ref<HUDCalloutController>(HUDCalloutController::Build(hud));
    screens.powerBar = tivra::Ref<PowerBarController>(PowerBarController::Build(hud));
    screens.rackPanel = tivra::Ref<BBRackDescrUI>(BBRackDescrUI::Build(hud));
    screens.powerupButton = tivra::Ref(BBPowerupBtn::Build(hud));
    // The reticle riding the needle, the target bracketing the swish centre, and what drives them.
    if (PowerBarController* bar = screens.powerBar.TryGet(); bar && bar->WaggerRoot) {
        tivra::SceneObject* needle = &bar->WaggerRoot->Owner();
        tivra::SceneObject* track = needle->Parent();
        auto* target = ReticleTargetController::Build(Ui(track));
        target->Owner().SetSiblingIndex(needle->SiblingIndex());
        auto* reticle = ReticleController::Build(Ui(needle), Ui(track));
        auto* binding = bar->Owner().AddComponent<BBReticleBinding>();
        binding->bar = tivra::Ref(bar);
        binding->reticle = tivra::Ref(reticle);
        binding->target = tivra::Ref(target);
        screens.reticleBinding = tivra::Ref(binding);
    }
    // Where fly-offs of no points end: the hype meter's powerup.
    if (PowerBarController* bar = screens.powerBar.TryGet()) {
        if (tivra::Label* name = bar->powerupText.TryGet()) {
            screens.powerupAnchor = tivra::Ref<tivra::SceneObject>(&name->Owner());
        }
    }
    screens.interrackPanel = tivra::Ref<BBInterrackPanel>(BBInterrackPanel::Build(hud, false));
    screens.powerballInterrackPanel = tivra::Ref<BBInterrackPanel>(BBInterrackPanel::Build(hud, true));
    // Each banner comes in with a whoosh.
    for (const tivra::Ref<BBInterrackPanel>& panel : {screens.interrackPanel, screens.powerballInterrackPanel}) {
        if (tivra::SceneObject* banner = panel ? panel->banner.TryGet() : nullptr) {
            auto* whoosh = banner->AddComponent<Tivra3PrimeCommon::PlaySoundOnEnable>();
            whoosh->soundToPlay = "SlideInSFX";
            whoosh->play = [self = tivra::Ref<BBScreens>(&screens)](const std::string& key) {
                if (BBScreens* s = self.TryGet()) {
                    s->PlaySound(key);
                }
            };
        }
    }
}

// The first-shot hint, the clock's pulse and the intro countdown's digits.
void BuildHintsAndCountdown(Ui hud, BBScreens& screens) {
    Ui hint = hud.Child("AimHint");
    hint.At({0.5f, 0}, {0, 250}, {440, 70});
    hint.Box({.top = Color(0.1f, 0.05f, 0.2f, 0.8f),
              .bottom = Color(0.05f, 0.02f, 0.1f, 0.8f),
              .radius = 20,
              .borderWidth = 2,
              .border = Color(1, 0.84f, 0.45f, 0.6f)});
    TextLabel(hint, "Text", "Hold anywhere, then let go in the orange band", 19, Color::White(),
              tivra::TextAlign::Center);
    screens.aimHint = tivra::Ref<tivra::SceneObject>(hint.Object());
    hint.Object()->SetActive(false);
    Ui pulse = hud.Child("ClockPulse");
    pulse.At({0.5f, 1}, {0, -262}, {360, 44});
    screens.pulseText =
        BigNumber(pulse, "Text", "", 30, Color::White(), Color::Hex(0xff8a8a), tivra::TextAlign::Center);
    pulse.Object()->SetActive(false);
    // The intro countdown's big digits.
    Ui countdown = hud.Child("IntroCountdown");
    countdown.At({0.5f, 0.5f}, {0, 60}, {300, 200});
    screens.countdownText =
        BigNumber(countdown, "Digit", "3", 150, Color::White(), Color::Hex(0xff8a3a), tivra::TextAlign::Center);
    screens.countdown = tivra::Ref<tivra::SceneObject>(countdown.Object());
    countdown.Object()->SetActive(false);
}

}  // namespace

void BuildHud(Ui canvas, BBScreens& screens) {
    BuildCourtSurface(canvas, screens);
    Ui hud = canvas.Child("Hud");
    hud.Rect().Stretch();
    BuildScreenEdges(hud, screens);
    screens.hudRoot = tivra::Ref<tivra::SceneObject>(hud.Object());
    BuildScoreboard(hud, screens);
    Ui gear = BuildSettingsButton(hud, screens);
    BuildCalloutLine(hud, screens);
    BuildPowerBarAndPanels(hud, screens);
    BuildHintsAndCountdown(hud, screens);
    // The HUD's pictures and words let presses through to the court; only its button takes them.
    for (tivra::Graphic* g : hud.Object()->GetComponentsInChildren<tivra::Graphic>(true)) {
        g->raycastTarget = false;
    }
    for (tivra::Graphic* g : gear.Object()->GetComponentsInChildren<tivra::Graphic>(true)) {
        g->raycastTarget = true;
    }
    hud.Object()->SetActive(false);
}

}  // namespace Tivra3PrimeBasketball
