// The screens' touches: the table's (aim, ball in hand, the camera's drags behind the cue), the power stick, the
// spin pad, the fine aim and the camera button, and the areas that take them.

#include "games/pool/ui/pool_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/render3d/picking.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/services/haptics_gate.h"
#include "games/common/systems/audio_controller.h"
#include "games/common/systems/object_pool.h"
#include "games/common/systems/panel.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/skip_overlay.h"
#include "games/pool/audio/feedback_sounds.h"
#include "games/pool/audio/music_controller.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/physics/debug_tools.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/ball_texture.h"
#include "games/pool/ui/camera_controller.h"
#include "games/pool/ui/gameplay_hints.h"
#include "games/pool/ui/menu_intro.h"
#include "games/pool/ui/score_display.h"
#include "games/pool/ui/shot_summary.h"
#include "games/pool/ui/table_view.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimePool {

using tivra::Color;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeAPI::Tivra3Prime;

namespace {

tivra::RectTransform* RectOf(tivra::SceneObject* o) {
    return o ? o->GetComponent<tivra::RectTransform>() : nullptr;
}

}  // namespace
// --- touches

Vec3 PoolScreens::TablePoint(Vec2 screen, bool& hit) const {
    hit = false;
    const tivra::Camera* cam = camera.TryGet();
    if (!cam) {
        return Vec3(0);
    }
    const tivra::Ray ray = tivra::ScreenPointToRay(*cam, screen);
    if (std::abs(ray.direction.y) < 1e-5f) {
        return Vec3(0);
    }
    const float t = (TableInfo::kBallRadius - ray.origin.y) / ray.direction.y;
    if (t <= 0) {
        return Vec3(0);
    }
    hit = true;
    return ray.At(t);
}

void PoolScreens::TableTouch(Vec2 screen, int phase) {
    // The table's touches go to the input group: the cue's aim and the ball in hand hear them there. A press
    // while the ball is in hand picks it up first.
    PoolWorld* w = world.TryGet();
    if (!w || w->State() != FlowState::Gameplay) {
        return;
    }
    if (phase == 0 && w->ballInHand && !w->tableSO.IsBallDraggedValue.Value()) {
        w->tableSO.PlayerWantsToPickUpCueBallEvent.Raise();
    }
    if (phase == 0) {
        w->input.PointerDownEvent.Raise(screen);
    } else if (phase == 1) {
        w->input.PointerDragEvent.Raise(screen);
    } else {
        w->input.PointerUpEvent.Raise(screen);
    }
}

void PoolScreens::SetInputStatus(InputStatus status) {
    // Written only when it changes.
    if (PoolWorld* w = world.TryGet(); w && w->input.InputStatusValue.Value() != status) {
        w->input.InputStatusValue.SetValue(status);
    }
}

bool PoolScreens::BehindTheCue() const {
    const CameraController* c = cameras.TryGet();
    const PoolWorld* w = world.TryGet();
    return c && w && c->ActiveView() == CameraController::PERSPECTIVE && !w->ballInHand;
}

void PoolScreens::TableGesture(const tivra::PointerEvent& e, int phase) {
    // From above a touch aims where it lands. Behind the cue a tap aims at the point, a sideways drag turns the
    // cue and an upright one raises or lowers the camera; the last jerk of a finger leaving the glass is undone.
    if (!BehindTheCue()) {
        const tivra::SceneObject* cueControls = controls.TryGet();
        if (cueControls && cueControls->ActiveSelf()) {
            TableTouch(e.position, phase);
        } else {
            PlainTableTouch(e, phase);
        }
        return;
    }
    PoolWorld* w = world.TryGet();
    CameraController* c = cameras.TryGet();
    const tivra::Camera* cam = camera.TryGet();
    const Vec2 size = cam ? cam->TargetSize() : Vec2(540, 1170);
    if (phase == 0) {
        gesture = {};
        gesture.started = true;
        turns.ClearCommandHistory();
        if (w && cam) {
            // A press on the cue ball (within its reach on screen) may be a tap that opens the spin window.
            const Vec2 ball = cam->WorldToScreen(w->BallPosition(0));
            gesture.onCueBall = glm::length(ball - e.position) < cueBallPressExtens * size.x / 540;
        }
        if (w) {
            w->ReportControl("cameraAim", e.position, 0);
        }
        return;
    }
    if (phase == 1) {
        // A second finger pans the camera instead.
        if (panning) {
            return;
        }
        const Vec2 moved = e.position - e.pressPosition;
        if (gesture.axis == 0 && glm::length(moved) > 12 * size.y / 1170) {
            gesture.axis = StepAxis(moved);
        } else if (gesture.axis != 0) {
            gesture.axis = KeepOrSwitchAxis(gesture.axis, e.delta);
        }
        // The stick being pulled holds the camera still.
        if (w && w->input.InputStatusValue.Value() == InputStatus::CuePower) {
            return;
        }
        if (gesture.axis == 1 && w && w->cueVisible) {
            SetInputStatus(InputStatus::CameraRotate);
            turns.Process(e.delta.x / std::max(1.0f, size.x) * turnDegreesPerScreen);
            w->ReportControl("cameraAim", e.position, 1);
        } else if (gesture.axis == 2 && w) {
            SetInputStatus(e.delta.y > 0 ? InputStatus::CameraZoomIn : InputStatus::CameraZoomOut);
            w->input.CameraMoveUpDownPointerDragEvent.Raise(e);
            w->ReportControl("cameraZoom", e.position, 1);
        }
        return;
    }
    if (w && gesture.axis != 0) {
        w->ReportControl(gesture.axis == 2 ? "cameraZoom" : "cameraAim", e.position, 2);
    }
    SetInputStatus(InputStatus::Idle);
    if (gesture.axis == 0 && gesture.onCueBall && w && w->CanShoot()) {
        // A tap on the cue ball sets the spin.
        w->input.SpinWindowEvent.Raise();
    } else if (gesture.axis == 0) {
        // A tap behind the cue aims at the point.
        TableTouch(e.position, 0);
        TableTouch(e.position, 2);
    } else if (gesture.axis == 1) {
        turns.ConsiderUndoLastEvents();
        if (c) {
            c->perspective.DragEnded();
        }
    }
    turns.ClearCommandHistory();
    gesture = {};
}

void PoolScreens::PlainTableTouch(const tivra::PointerEvent& e, int phase) {
    if (phase == 0) {
        drags.ClearCommandHistory();
        TableTouch(e.position, 0);
        return;
    }
    if (phase == 1) {
        drags.Process({e.position, e.delta});
        return;
    }
    // The release is kept as a still drag where the finger lifts; then the young drags go back, newest first.
    drags.Process({e.position, Vec2(0)});
    drags.UndoLastEvents();
    Vec2 at = e.position;
    if (const auto* kept = static_cast<const Tivra3PrimeCommon::PointerCommand*>(drags.CurrentCommand())) {
        at = kept->Value().position;
    }
    TableTouch(at, 2);
    drags.ClearCommandHistory();
}

int PoolScreens::StepAxis(Vec2 delta) const {
    if (std::abs(delta.x) < 1e-6f && std::abs(delta.y) < 1e-6f) {
        return 0;
    }
    const float angle = std::atan2(std::abs(delta.y), std::abs(delta.x)) / tivra::kDegToRad;
    return angle < horizonalAngleThreshold ? 1 : 2;
}

int PoolScreens::KeepOrSwitchAxis(int axis, Vec2 delta) const {
    const float x = std::abs(delta.x), y = std::abs(delta.y);
    const int step = StepAxis(delta);
    if (axis == 2) {
        // Moving the camera: it turns the cue only for a step at least `scalar` times as wide as it is high.
        return y > 0 && x / y >= scalar && step == 1 ? 1 : axis;
    }
    // Turning the cue: it moves the camera only for a step `scalar` times as high as it is wide.
    return step == 1 || x == 0 || y / x < scalar ? axis : step;
}

void PoolScreens::PowerTouch(Vec2 screen, int phase) {
    PoolWorld* w = world.TryGet();
    tivra::RectTransform* bar = RectOf(powerBar.TryGet());
    if (!w || !bar) {
        return;
    }
    // The pull is how far the finger has come down since it pressed, against the stick's length, measured on
    // every touch so that a window that changed size still gives the right power. A tap pulls nothing.
    const tivra::RectF r = bar->ScreenRect();
    const float length = std::max(1.0f, r.height * 0.9f);
    w->ReportControl("cuePower", screen, phase);
    if (phase == 0) {
        // A finger that turns the camera leaves the stick alone.
        const InputStatus status = w->input.InputStatusValue.Value();
        pulling = w->CanShoot() && (status == InputStatus::Idle || status == InputStatus::CuePower);
        pull = 0;
        pressY = screen.y;
    } else if (pulling && !NearPowerStick(screen, r)) {
        // A finger gone far to the side or above lets the stick go without a shot.
        pulling = false;
        pull = 0;
        if (w->input.InputStatusValue.Value() == InputStatus::CuePower) {
            SetInputStatus(InputStatus::Idle);
        }
    } else if (pulling) {
        SetInputStatus(InputStatus::CuePower);
        pull = std::clamp((pressY - screen.y) / length, 0.0f, 1.0f);
        // The stick creaks at every tenth it is drawn.
        const int step = int(pull * 10);
        if (step > pullStep) {
            Sound("power_pull", 0.5f + 0.5f * pull);
        }
        pullStep = step;
    }
    if (phase == 0) {
        pullStep = 0;
    }
    w->cue.CuePowerValue.SetValue(pulling ? double(pull) : 0.0);
    if (phase == 2 && w->input.InputStatusValue.Value() == InputStatus::CuePower) {
        SetInputStatus(InputStatus::Idle);
    }
    if (phase == 2 && pulling) {
        pulling = false;
        const float power = pull;
        pull = 0;
        w->cue.CueReleasedEvent.Raise(power);
    }
    DrawPower(pull);
    // The stick's rim glows while it is held.
    if (auto* rim = powerBar.TryGet() ? powerBar.TryGet()->GetComponent<tivra::RoundedBox>() : nullptr) {
        rim->look.border.a = pulling ? 1.0f : 0.7f;
        rim->look.borderWidth = pulling ? 3.5f : 2.0f;
    }
}

void PoolScreens::DrawPower(float power) {
    power = std::clamp(power, 0.0f, 1.0f);
    // The handle goes down with the finger, from under PULL to the rim; the fill, inside the rim, reaches down to it.
    const tivra::RectTransform* bar = RectOf(powerBar.TryGet());
    const float height = bar && bar->Size().y > kHandleRest + kStickRim ? bar->Size().y : 560.0f;
    const float at = kHandleRest + power * (height - kHandleRest - kStickRim);
    if (tivra::RectTransform* h = RectOf(powerHandle.TryGet())) {
        h->anchoredPosition.y = -at;
    }
    if (tivra::Image* fill = powerFill.TryGet()) {
        fill->fillAmount = power <= 0 ? 0 : std::clamp((at - kStickRim) / (height - 2 * kStickRim), 0.0f, 1.0f);
    }
    // A finger on the stick shows its number from the press, 0 before it is drawn; the arrow waits for the stick
    // to be let go.
    const bool rest = power <= 0 && !pulling;
    if (tivra::SceneObject* arrow = powerArrow.TryGet(); arrow && arrow->ActiveSelf() != rest) {
        arrow->SetActive(rest);
        arrowAge = 0;
    }
    ShowPowerNumber(power);
}

void PoolScreens::LetGoOfStick() {
    PoolWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    if (pulling) {
        // A finger still on the stick takes no shot when it lifts.
        pulling = false;
        pull = 0;
        if (auto* rim = powerBar.TryGet() ? powerBar.TryGet()->GetComponent<tivra::RoundedBox>() : nullptr) {
            rim->look.border.a = 0.7f;
            rim->look.borderWidth = 2.0f;
        }
        if (w->input.InputStatusValue.Value() == InputStatus::CuePower) {
            SetInputStatus(InputStatus::Idle);
        }
    }
    // Written only when it was drawn: a stick touched tells the hints that the player found it.
    if (w->cue.CuePowerValue.Value() != 0) {
        w->cue.CuePowerValue.SetValue(0);
    }
    DrawPower(0);
}

// Near the stick: within a fifth of the screen's width of its sides, and no further than that above it.
bool PoolScreens::NearPowerStick(Vec2 screen, const tivra::RectF& bar) const {
    const float m = 0.2f * float(tivra::Display::Width());
    return screen.x >= bar.x - m && screen.x <= bar.XMax() + m && screen.y <= bar.YMax() + m;
}

void PoolScreens::ShowPowerNumber(float power) {
    tivra::Label* number = powerNumber.TryGet();
    tivra::Label* pullText = pullLabel.TryGet();
    if (!number || !pullText) {
        return;
    }
    // The number counts the power above the least that takes a shot, 0 to 100.
    const PoolWorld* w = world.TryGet();
    const BallMovementSystem* table = w ? w->table.TryGet() : nullptr;
    const float threshold = table ? table->config.shootForceThreshold : 0.02f;
    const float t = (std::clamp(power, 0.0f, 1.0f) - threshold) / (1 - threshold);
    const float g = threshold >= 1 || !(t >= 0) ? 0.0f : std::min(t, 1.0f);
    const bool drawn = power > 0 || pulling;
    number->Owner().SetActive(drawn);
    pullText->Owner().SetActive(!drawn);
    if (drawn) {
        number->SetText(std::to_string(int(std::ceil(g * 100))));
        // White at nothing, gold at half, the hot orange of a hard shot at full.
        const Color gold = Color::Hex(0xffd35a), hot = Color::Hex(0xff7a3a);
        number->color = g < 0.5f ? tivra::Lerp(Color::White(), gold, g * 2) : tivra::Lerp(gold, hot, (g - 0.5f) * 2);
    }
}

void PoolScreens::OpenSpinWindow(bool open) {
    tivra::SceneObject* window = spinWindow.TryGet();
    PoolWorld* w = world.TryGet();
    if (!window || window->ActiveSelf() == open || (open && (!w || !w->CanShoot()))) {
        return;
    }
    window->SetActive(open);
    spinFromBall = false;
    if (open) {
        ShowSpin(w->cueSpin);
    }
    Sound(open ? "menu_open" : "menu_close", 0.6f);
}

bool PoolScreens::SpinWindowOpen() const {
    const tivra::SceneObject* window = spinWindow.TryGet();
    return window && window->ActiveSelf();
}

// Within nine tenths of the drawn ball's radius the finger is on it; the spin is the finger's place on it, at most
// 0.8 of the radius from the centre.
void PoolScreens::SpinTouch(Vec2 screen, int phase) {
    PoolWorld* w = world.TryGet();
    tivra::RectTransform* ball = RectOf(spinWindowBall.TryGet());
    if (!w || !ball || !w->cueVisible) {
        return;
    }
    const tivra::RectF r = ball->ScreenRect();
    const float radius = 0.9f * r.width * 0.5f;
    const Vec2 p = screen - r.Center();
    if (phase == 0) {
        spinFromBall = glm::length(p) <= radius;
        if (!spinFromBall) {
            OpenSpinWindow(false);
            return;
        }
    }
    if (!spinFromBall) {
        return;
    }
    const float length = glm::length(p);
    Vec2 s = length > 0 ? p / length * (std::min(length, radius) / radius) : Vec2(0);
    if (glm::length(s) > 0.8f) {
        s = glm::normalize(s) * 0.8f;
    }
    w->cueSpin = s;
    w->cue.CueSpinValue.SetValue(s);
    w->ReportControl("cueSpin", screen, phase);
    ShowSpin(s);
    if (phase != 1) {
        Sound("spin", 0.5f);
    }
}

// The dot on the pad and on the window's ball, at the spin's place on each.
void PoolScreens::ShowSpin(Vec2 spin) {
    const float scale = canvas.TryGet() ? canvas.TryGet()->ScaleFactor() : 1;
    const std::pair<tivra::Image*, tivra::RectTransform*> dots[] = {
        {spinDot.TryGet(), RectOf(spinPad.TryGet())}, {spinWindowDot.TryGet(), RectOf(spinWindowBall.TryGet())}};
    for (const auto& [dot, on] : dots) {
        auto* rt = dot ? dot->Owner().GetComponent<tivra::RectTransform>() : nullptr;
        if (rt && on) {
            rt->anchoredPosition = spin * (0.9f * on->ScreenRect().width * 0.5f / scale);
        }
    }
}

void PoolScreens::Nudge(float degrees) {
    if (PoolWorld* w = world.TryGet(); w && w->cueVisible) {
        w->SetAim(w->CueRotation() + degrees);
        w->telemetry.ReportInput("buttonPress", std::nullopt, "fineAdjust", tivra::Format("{0:0.0}", degrees));
        w->input.FineTuningEvent.Raise();
    }
}

void PoolScreens::ToggleCamera() {
    // A request on the input group: the camera hears it and switches when it may.
    if (PoolWorld* w = world.TryGet()) {
        w->input.CameraPerspectiveChangedEvent.Raise();
    }
}

void PoolScreens::PanCamera() {
    CameraController* c = cameras.TryGet();
    PoolWorld* w = world.TryGet();
    const tivra::Camera* cam = camera.TryGet();
    if (!c || !w || !cam) {
        return;
    }
    const bool twoFingers = tivra::Input::FingerCount() >= 2;
    const bool rightButton = tivra::Input::MouseButtonHeld(tivra::MouseButton::Right);
    if (BehindTheCue() && w->cueVisible && (twoFingers || rightButton)) {
        Vec2 at = tivra::Input::MousePosition();
        Vec2 a(0), b(0);
        if (twoFingers && tivra::Input::FingerPosition(0, a) && tivra::Input::FingerPosition(1, b)) {
            at = (a + b) * 0.5f;
        }
        tivra::PointerEvent e;
        e.position = at;
        e.delta = panning ? at - panLast : Vec2(0);
        e.dragging = panning;
        if (panning) {
            w->input.CameraLeftRightPointerDragEvent.Raise(e);
            w->ReportControl("cameraPan", at, 1);
        } else {
            w->input.CameraLeftRightPointerDownEvent.Raise(e);
            w->ReportControl("cameraPan", at, 0);
        }
        panning = true;
        panLast = at;
        SetInputStatus(InputStatus::CameraPan);
    } else if (panning) {
        panning = false;
        tivra::PointerEvent e;
        e.position = panLast;
        w->input.CameraLeftRightPointerUpEvent.Raise(e);
        w->ReportControl("cameraPan", panLast, 2);
        SetInputStatus(InputStatus::Idle);
    }
}

Vec2 PoolScreens::CanvasPoint(Vec3 p) const {
    const tivra::Camera* cam = camera.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    if (!cam || !c) {
        return {270, 585};
    }
    const Vec2 s = cam->WorldToScreen(p);
    return s / c->ScaleFactor();
}

bool PoolScreens::OnScreen(Vec3 p) const {
    const tivra::Camera* cam = camera.TryGet();
    if (!cam) {
        return true;
    }
    const tivra::Vec4 clip = cam->ViewProjection() * tivra::Vec4(p, 1);
    return clip.w > 1e-6f && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w;
}

Vec2 PoolScreens::ScoreCanvasPoint() const {
    const tivra::Canvas* c = canvas.TryGet();
    tivra::RectTransform* r = score.TryGet() ? RectOf(&score.TryGet()->Owner()) : nullptr;
    if (!c || !r) {
        return {440, 1100};
    }
    return r->ScreenRect().Center() / c->ScaleFactor();
}

// --- input areas

bool TableTouchArea::TakesTouchesNow() const {
    const PoolScreens* s = screens.TryGet();
    const PoolWorld* w = s ? s->world.TryGet() : nullptr;
    return w && (w->CanShoot() || w->ballInHand);
}

bool PowerStick::TakesTouchesNow() const {
    const PoolScreens* s = screens.TryGet();
    const PoolWorld* w = s ? s->world.TryGet() : nullptr;
    return w && w->CanShoot();
}

void TableTouchArea::OnPointerDown(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->TableGesture(e, 0);
    }
}
void TableTouchArea::OnDrag(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->TableGesture(e, 1);
    }
}
void TableTouchArea::OnPointerUp(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->TableGesture(e, 2);
    }
}

void PowerStick::OnPointerDown(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->PowerTouch(e.position, 0);
    }
}
void PowerStick::OnDrag(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->PowerTouch(e.position, 1);
    }
}
void PowerStick::OnPointerUp(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->PowerTouch(e.position, 1);
        s->PowerTouch(e.position, 2);
    }
}

void SpinPad::OnPointerDown(tivra::PointerEvent& e) {
    PoolScreens* s = screens.TryGet();
    if (PoolWorld* w = s ? s->world.TryGet() : nullptr; w && w->CanShoot()) {
        w->input.SpinWindowEvent.Raise();
    }
}

void SpinWindowInput::OnPointerDown(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->SpinTouch(e.position, 0);
    }
}
void SpinWindowInput::OnDrag(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->SpinTouch(e.position, 1);
    }
}
void SpinWindowInput::OnPointerUp(tivra::PointerEvent& e) {
    if (PoolScreens* s = screens.TryGet()) {
        s->SpinTouch(e.position, 2);
    }
}

}  // namespace Tivra3PrimePool
