// The screens' frame: the tuning keys, the heads-up display following the game, the table framed in the window
// with the panels laid out round it, the pause's clock, the fly-outs, the big words, the blackout and the summary.

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/physics/debug_tools.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/ui/camera_controller.h"
#include "games/pool/ui/pool_screens.h"
#include "games/pool/ui/shot_summary.h"

namespace Tivra3PrimePool {

using tivra::Vec2;
using tivra::Vec3;

namespace {

// A chip of the end's confetti hangs this long, then falls this long (game seconds).
constexpr float kConfettiHold = 1.0f;
constexpr float kConfettiFall = 0.9f;
// In a wide window, the heads-up panel's scale in its corner.
constexpr float kWideHudScale = 0.78f;

tivra::RectTransform* RectOf(tivra::SceneObject* o) {
    return o ? o->GetComponent<tivra::RectTransform>() : nullptr;
}

}  // namespace

void PoolScreens::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    StepCardAnimation(tivra::Time::UnscaledDeltaTime());
    PlacePocketLabels();
    PlaceStartScreen();
    if (tivra::SceneObject* p = pauseScreen.TryGet(); p && p->ActiveSelf()) {
        LayOutPause();
    }
    // The pause button goes when the game ends: nothing is left to pause through the outro and the summary.
    if (tivra::Button* pause = pauseButton.TryGet(); pause && pause->Owner().Parent()) {
        const PoolWorld* w = world.TryGet();
        const bool shown = !w || !w->GameEnded();
        if (pause->Owner().Parent()->ActiveSelf() != shown) {
            pause->Owner().Parent()->SetActive(shown);
        }
    }
    StepTuningKeys();
    // The arrow under the stick's handle bobs the way to pull, from the moment it shows.
    if (tivra::SceneObject* arrow = powerArrow.TryGet(); arrow && arrow->ActiveInHierarchy()) {
        arrowAge += dt;
        if (tivra::RectTransform* r = arrow->GetComponent<tivra::RectTransform>()) {
            r->anchoredPosition.y =
                -kHandleRest - kArrowBelowHandle - kArrowBob * 0.5f * (1 - std::cos(arrowAge * 2 * tivra::kPi / 1.2f));
        }
    }
    // The zoom follows the upright drags too.
    if (tivra::Slider* zoom = zoomSlider.TryGet(); zoom && cameras.TryGet()) {
        zoom->SetValue(cameras.TryGet()->perspective.ZoomInput(), false);
    }
    PoolWorld* w = world.TryGet();
    if (w) {
        StepHud(*w, dt);
    }
    StepFlyouts(dt, w);
    StepMessage(dt);
    StepBlackout(dt);
    // The summary's rows come in one by one, then the total and the best scores count up.
    if (summaryAge >= 0) {
        if (summaryWide != (tivra::Display::Width() > tivra::Display::Height())) {
            LayOutSummary();
        }
        StepSummary(dt);
        for (auto& rowRef : summaryRows) {
            if (tivra::SceneObject* row = rowRef.TryGet(); row && row->ActiveSelf()) {
                const float s = row->LocalScale().x;
                const float grow = (1 - s) * std::min(1.0f, dt * 12);
                row->SetLocalScale(Vec3(s + grow, s + grow, 1));
            }
        }
    }
}

void PoolScreens::StepTuningKeys() {
    if (tivra::Input::KeyPressed("F9")) {
        if (auto* b = bulletTime.TryGet()) {
            b->SetEnabled(!b->Enabled());
        }
    }
    if (tivra::Input::KeyPressed("F11")) {
        if (PoolWorld* w = world.TryGet(); w && w->ghostCueBall.TryGet()) {
            GhostCueBallSystem& g = *w->ghostCueBall.TryGet();
            g.SetPreviewWanted(!g.PreviewWanted());
        }
    }
    if (tivra::Input::KeyPressed("F10")) {
        if (auto* c = collisionDebug.TryGet()) {
            c->SetEnabled(!c->Enabled());
        }
    }
}

void PoolScreens::StepHud(PoolWorld& w, float dt) {
    timerDisplay.UpdateTime(w.clock.GetGameTimeLeft(), dt);
    openTablePanel.Step(dt, w.timer.TimeScaleValue.Value());
    // The cue controls show while the player may shoot, whatever asked for them last.
    if (tivra::SceneObject* c = controls.TryGet()) {
        const bool show = w.cueControlsVisible && w.CanShoot();
        if (c->ActiveSelf() != show) {
            CueControls(show);
        }
    }
    if (tivra::SceneObject* panel = quickPanel.TryGet()) {
        panel->SetActive(w.cueVisible && w.State() == FlowState::Gameplay);
    }
    quickShotDisplay.maxPoints = w.mode ? float(w.mode->GetQuickShotBonusMaxPoints()) : 0;
    quickShotDisplay.ValueUpdated(w.cueVisible ? int(w.score.ShotTimerBonusValue) : 0);
    quickShotDisplay.Step(dt);
    streakDisplay.ValueUpdated(w.score.StreakBonusCounterValue);
    streakDisplay.Step(dt);
    HighlightAimedBall(w);
    if (tivra::Button* b = cameraButton.TryGet()) {
        b->interactable = CameraButtonLive();
    }
    if (tivra::RoundedBox* glow = cameraGlow.TryGet()) {
        const float a = countOfTurnWithoutUsingButton < 0
                            ? 0.0f
                            : float(countOfTurnWithoutUsingButton) / float(std::max(1, maxTurnWithMaxAlpha));
        // It breathes a little once it shows.
        glow->look.border.a = a * (0.75f + 0.25f * std::sin(float(tivra::Time::FrameCount()) * 0.08f));
        glow->look.top.a = glow->look.bottom.a = a * 0.35f;
    }
    PlacePickUpButton(w);
    PanCamera();
    FrameTable();
    StepPauseClock(w);
}

void PoolScreens::FrameTable() {
    const tivra::Camera* cam = camera.TryGet();
    const bool wide = cam && cam->TargetSize().x > cam->TargetSize().y;
    const tivra::Canvas* c = canvas.TryGet();
    const float k = c ? c->ScaleFactor() : 1;
    const Vec2 size = cam ? cam->TargetSize() : Vec2(540, 1170);
    // The panel at the top of an upright window keeps a margin at each side where the window is narrow.
    const float hudWidth = wide ? 520 : std::min(520.0f, std::floor(size.x / k) - 40);
    if (CameraController* cc = cameras.TryGet(); cc && cam) {
        // The room the table has from above, a small gap from each thing round it, in pixels from the bottom
        // left. Upright: under the quick-shot meter, the streak badge and the break's panel, over the cue's
        // controls at the foot (their caption may lie on the foot rail) and left of the power stick. Wide: right of
        // the panel in its corner, or under it and the badges in its column where that lets the table stand larger
        // (a window not much wider than tall), left of the power stick and over the cue's controls.
        const float right = size.x - (6 + 56 + 14) * k, bottom = (14 + 96 + 8) * k;
        tivra::RectF room;
        if (wide) {
            const float besideLeft = (10 + 520 * kWideHudScale + 16) * k, top = size.y - 12 * k;
            const float underLeft = 8 * k, underTop = size.y - (176 + 40 + 8) * k;
            lineShift = std::round(((besideLeft + right) / 2 - size.x / 2) / k);
            const float under = cc->TopViewScale({right - underLeft, underTop - bottom}, true, true);
            tableUnder = under > cc->TopViewScale({right - besideLeft, top - bottom}, true, false);
            // How far the head rail's end lies right of the table's middle, on the canvas.
            tableHeadReach = under * (TableInfo::kHalfLength + TableInfo::kCushionDepth + TableInfo::kRailWidth) / k;
            room = tableUnder ? tivra::RectF{underLeft, bottom, right - underLeft, underTop - bottom}
                              : tivra::RectF{besideLeft, bottom, right - besideLeft, top - bottom};
        } else {
            // Under the panel of the balls the break pocketed, which stands under the meter.
            const float top = size.y - (212 + 40 + 10) * k;
            room = {8 * k, bottom, right - 8 * k, top - bottom};
            tableUnder = false;
            lineShift = 0;
        }
        // Beside the panel the tray may lie in the column under it, by the big words.
        const float middle = cc->FrameTopView(room, !wide || tableUnder);
        tableShift = wide ? std::round((middle - size.x / 2) / k) : 0;
    }
    if (wide != hudWide || tableShift != hudTableShift || tableUnder != hudTableUnder || lineShift != hudLineShift ||
        hudWidth != hudShownWidth) {
        hudShownWidth = hudWidth;
        hudTableUnder = tableUnder;
        hudLineShift = lineShift;
        hudWide = wide;
        hudTableShift = tableShift;
        LayOutHud(wide, size, k, hudWidth);
    }
}

void PoolScreens::LayOutHud(bool wide, Vec2 size, float k, float hudWidth) {
    // Where the table lies across, the panel stands smaller in the top left corner and the table takes the
    // rest of the window's height beside it: over the table it hid the far rail, and the band it left
    // under it made the table small.
    if (tivra::SceneObject* top = hud.TryGet() ? hud.TryGet()->Find("Top") : nullptr) {
        if (tivra::RectTransform* r = RectOf(top)) {
            r->Place(wide ? Vec2(0, 1) : Vec2(0.5f, 1), wide ? Vec2(10, -8) : Vec2(0, -10), Vec2(hudWidth, 140));
        }
        top->SetLocalScale(wide ? Vec3(kWideHudScale, kWideHudScale, 1) : Vec3(1));
    }
    if (tivra::RectTransform* q = RectOf(quickPanel.TryGet())) {
        q->Place(wide ? Vec2(0, 1) : Vec2(0.5f, 1), wide ? Vec2(12, -128) : Vec2(-120, -170),
                 wide ? Vec2(210, 40) : Vec2(240, 40));
    }
    // The cue's controls stand under the table's middle.
    if (tivra::SceneObject* c = controls.TryGet()) {
        if (tivra::RectTransform* r = RectOf(c->Find("Foot"))) {
            r->Place(Vec2(0.5f, 0), Vec2(wide ? tableShift : 0, 14), r->sizeDelta);
        }
        if (tivra::RectTransform* r = RectOf(c->Find("CameraState"))) {
            const bool top = IsTopView();
            r->Place(Vec2(0.5f, 0), wide ? Vec2(tableShift, 104) : Vec2(0, top ? 138 : 214), r->sizeDelta);
        }
        // Behind the cue the zoom bar and the two looks stand in the left column, under the big words,
        // where in the window's middle they hid the balls the cue looks at.
        if (tivra::RectTransform* r = RectOf(perspectiveControls.TryGet())) {
            r->Place(wide ? Vec2(0, 0) : Vec2(0.5f, 0), wide ? Vec2(10, 116) : Vec2(-40, 128), r->sizeDelta);
        }
    }
    // The stick keeps inside a low window.
    if (tivra::RectTransform* p = RectOf(powerBar.TryGet())) {
        p->Place(Vec2(1, 0.5f), wide ? Vec2(-6, 0) : Vec2(-6, -40), wide ? Vec2(56, 430) : Vec2(56, 560));
    }
    // Where the badges stand at the left, the shot's lines come in right under the panel, and three of
    // them keep above the cue's caption.
    if (tivra::RectTransform* r = RectOf(notifications.TryGet())) {
        r->Place(Vec2(0.5f, 1), wide ? Vec2(lineShift, -40) : Vec2(0, -280), r->sizeDelta);
    }
    if (ShotSummary* summary = shotSummary.TryGet()) {
        summary->maxLines = wide ? 3 : 4;
    }
    // Where the table lies across, the lines fill the cloth under the panel, so the big words ("You are
    // SOLIDS", a foul's) stand in the room at the left of the table, over the tray's end, instead of on
    // them.
    if (tivra::Label* m = messageLabel.TryGet()) {
        if (tivra::RectTransform* r = RectOf(m->Owner().Parent())) {
            const bool aside = wide && !tableUnder;
            r->Place(aside ? Vec2(0, 1) : Vec2(0.5f, 0.5f), aside ? Vec2(10, -222) : Vec2(tableShift, 40),
                     aside ? Vec2(400, 150) : Vec2(500, 220));
        }
    }
    // The balls the break pocketed: upright under the meter and over the table's foot; across, beside the
    // badges over a table that lies under them, or under the badges in the column beside the table.
    if (tivra::RectTransform* r = RectOf(openTablePanel.sunkBallsPanel.TryGet())) {
        r->Place(wide ? Vec2(0, 1) : Vec2(0.5f, 1),
                 !wide        ? Vec2(0, -212)
                 : tableUnder ? Vec2(222, -176)
                              : Vec2(12, -222),
                 Vec2(360, 40));
    }
    if (tivra::RectTransform* b = RectOf(streakDisplay.badge.TryGet())) {
        b->Place(wide ? Vec2(0, 1) : Vec2(0.5f, 1), wide ? Vec2(22, -176) : Vec2(130, -170), Vec2(190, 40));
    }
    // Where the table lies across, PLACE and its hint stand at the right beside the table rather than on
    // its foot rail, and the first ball in hand's explanation lies along the foot of the screen, centred
    // under the table's middle: across like the table, clear of the cue ball at the head, of the button
    // over it and of the big words at the left.
    if (tivra::SceneObject* place = placePanel.TryGet()) {
        if (tivra::RectTransform* r = RectOf(place->Find("PlaceSpot"))) {
            r->Place(wide ? Vec2(0, 0) : Vec2(0.5f, 0), wide ? Vec2(120, 14) : Vec2(20, 62),
                     wide ? Vec2(200, 92) : Vec2(260, 92));
        }
        if (tivra::RectTransform* r = RectOf(place->Find("Hint"))) {
            r->Place(wide ? Vec2(0, 0) : Vec2(0.5f, 0), wide ? Vec2(110, 110) : Vec2(0, 160),
                     wide ? Vec2(300, 56) : Vec2(420, 40));
        }
    }
    if (tivra::SceneObject* explain = explainOverlay.TryGet()) {
        if (tivra::RectTransform* r = RectOf(explain->Find("Card"))) {
            if (tableUnder) {
                // Under a table that spans the window the foot's left end holds PLACE and its hint: the
                // card takes the rest of the foot under the table, short of its head rail's end.
                const float from = 120 + 200 + 10,
                            to = std::min(std::floor(size.x / k) - (6 + 56 + 8),
                                          std::floor(size.x / k / 2 + tableShift + tableHeadReach));
                const float across = std::min(560.0f, to - from);
                r->Place(Vec2(0, 0), Vec2(from + (to - from - across) / 2, 10), Vec2(across, 96));
            } else {
                r->Place(wide ? Vec2(0.5f, 0) : Vec2(0.5f, 1), wide ? Vec2(tableShift, 20) : Vec2(0, -160),
                         wide ? Vec2(560, 96) : Vec2(420, 130));
            }
        }
    }
}

void PoolScreens::StepPauseClock(PoolWorld& w) {
    if (tivra::SceneObject* p = pauseScreen.TryGet(); p && p->ActiveSelf() && !settingsFromMenu) {
        if (tivra::Label* c = pauseClock.TryGet()) {
            // Whole minutes and seconds of the pause the player has left; once it is used up, the clock runs.
            const double left = w.clock.GetRemainingPauseTime();
            if (left > 0) {
                const int whole = int(std::floor(left));
                c->SetText(tivra::Format("Resume in {0:D2}:{1:D2}", whole / 60, whole % 60));
            } else {
                c->SetText("No pause time left: the clock is running");
            }
        }
        if (!w.IsPaused()) {
            p->SetActive(false);
            ReturnPlacement();
        }
    }
}

void PoolScreens::StepFlyouts(float dt, PoolWorld* w) {
    // The end's confetti: each chip waits its turn on the game's clock, hangs a moment and falls.
    const float scale = float(w ? w->timer.TimeScaleValue.Value() : 1.0);
    for (size_t i = 0; i < flyouts.size();) {
        Flyout& f = flyouts[i];
        tivra::SceneObject* o = f.object.TryGet();
        if (o && f.age < 0) {
            f.age = std::min(0.0f, f.age + dt * scale);
            ++i;
            continue;
        }
        f.age += dt * scale;
        if (!o || f.age >= kConfettiHold + kConfettiFall) {
            if (o) {
                tivra::Destroy(o);
            }
            flyouts.erase(flyouts.begin() + long(i));
            continue;
        }
        if (auto* rect = o->GetComponent<tivra::RectTransform>()) {
            const float total = kConfettiHold + kConfettiFall;
            const float t = std::clamp(f.age / total, 0.0f, 1.0f);
            const float rise = std::clamp(f.age / (kConfettiHold / 3), 0.0f, 1.0f);
            const float start = kConfettiHold / total;
            const float travel = std::clamp((t - start) / (1 - start), 0.0f, 1.0f);
            const float eased = travel * travel * (3 - 2 * travel);
            rect->anchoredPosition = f.from + Vec2(0, 30 * rise) + (f.to - f.from - Vec2(0, 30 * rise)) * eased;
            const float s = 1.0f - 0.5f * eased;
            o->SetLocalScale({s, s, 1});
        }
        ++i;
    }
}

void PoolScreens::StepMessage(float dt) {
    if (tivra::Label* m = messageLabel.TryGet(); m && m->Owner().ActiveSelf()) {
        const float s = m->Owner().LocalScale().x;
        m->Owner().SetLocalScale(Vec3(s + (1 - s) * std::min(1.0f, dt * 10), s + (1 - s) * std::min(1.0f, dt * 10), 1));
        if (!messageKept) {
            messageLeft -= dt;
            if (messageLeft <= 0) {
                m->Owner().SetActive(false);
            }
        }
    }
}

void PoolScreens::StepBlackout(float dt) {
    if (tivra::Image* b = blackout.TryGet()) {
        // On the game's clock; the pause clears it, so the pause panel never stands on a black screen.
        const PoolWorld* pw = world.TryGet();
        if (pw && pw->IsPaused()) {
            blackoutTarget = 0;
            b->color.a = 0;
        }
        const float a = b->color.a;
        const float step = blackoutSpeed * dt * float(pw ? pw->clock.TimeScale() : 1);
        b->color.a = a < blackoutTarget ? std::min(blackoutTarget, a + step) : std::max(blackoutTarget, a - step);
        b->Owner().SetActive(b->color.a > 0.001f);
    }
}

}  // namespace Tivra3PrimePool
