/*
 * Shows and hides the idle hint and keeps its pointer on the ball. Listen waits for the free
 * seconds to lapse; Show then subscribes to the events that end the hint and starts a countdown,
 * and whichever comes first calls Hide, which undoes both. The rectangle's own active flag also
 * records whether those subscriptions exist, so it should start inactive and be switched only
 * through Show and Hide.
 */
#include "games/fieldgoal/ui/inactivity_helper.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/fieldgoal/world/camera_controller.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/game_delegates.h"

namespace Tivra3PrimeFieldGoalKicker {

void InactivityHelper::Listen(GameDelegates& hub) {
    hub.BeforeFirstActionExpired().Add(this, &InactivityHelper::Show);
}

bool InactivityHelper::Shown() const {
    const tivra::RectTransform* r = rt.TryGet();
    return r && r->Owner().ActiveSelf();
}

tivra::Vec2 InactivityHelper::BallPoint() const {
    const FGWorld* w = world.TryGet();
    const GameController* gc = w ? w->controller.TryGet() : nullptr;
    const UICameraController* ui = w ? w->UICamera.TryGet() : nullptr;
    if (!gc || !ui) {
        // A fixed canvas position stands in while the controller or the interface camera is
        // missing.
        return {270, 400};
    }
    return ui->ScreenToCanvas(gc->PullAreaScreenPoint());
}

void InactivityHelper::Show() {
    tivra::RectTransform* r = rt.TryGet();
    if (!r) {
        return;
    }
    // Read before switching the rectangle on. A second Show while the hint is up must not
    // subscribe again, or each handler would be added twice.
    const bool wasShown = r->Owner().ActiveSelf();
    r->Owner().SetActive(true);
    if (!wasShown) {
        if (FGWorld* w = world.TryGet()) {
            GameDelegates& hub = w->Delegates();
            hub.ControlStateChanged().Add(this, &InactivityHelper::OnControlStateChanged);
            hub.ShotHudActiveChanged().Add(this, &InactivityHelper::OnShotHudActiveChanged);
            hub.UIStateChanged().Add(this, &InactivityHelper::OnUIStateChanged);
        }
    }
    shownTime = 0;
    // Ends the earlier countdown, so a repeated Show gets its full ten seconds instead of being
    // cut short by the old one.
    hideCo.Stop();
    hideCo = Start(HideLater());
    // Places the pointer right away, so it isn't first drawn where it last stood.
    OnUpdate();
}

void InactivityHelper::Hide() {
    hideCo.Stop();
    if (FGWorld* w = world.TryGet()) {
        GameDelegates& hub = w->Delegates();
        hub.ControlStateChanged().Remove(this, &InactivityHelper::OnControlStateChanged);
        hub.ShotHudActiveChanged().Remove(this, &InactivityHelper::OnShotHudActiveChanged);
        hub.UIStateChanged().Remove(this, &InactivityHelper::OnUIStateChanged);
    }
    if (tivra::RectTransform* r = rt.TryGet()) {
        r->Owner().SetActive(false);
    }
}

tivra::Routine InactivityHelper::HideLater() {
    co_await tivra::WaitSeconds(kShownSeconds);
    Hide();
}

void InactivityHelper::OnControlStateChanged(EControlState state) {
    // Waiting and dragging states keep the hint up; any other control state ends it.
    if (state != EControlState::BeforeFirstAction && state != EControlState::ReadyToShoot && !IsDragging(state)) {
        Hide();
    }
}

// Either value hides the hint, since a change in either direction means play has moved on.
void InactivityHelper::OnShotHudActiveChanged(bool) {
    Hide();
}

void InactivityHelper::OnUIStateChanged(EUIState state) {
    if (state != EUIState::Game) {
        Hide();
    }
}

void InactivityHelper::OnUpdate() {
    tivra::RectTransform* pointer = ballHelperRoot.TryGet();
    if (!pointer || !Shown()) {
        return;
    }
    // Over the ball, bobbing down the way the pull goes.
    shownTime += tivra::Time::DeltaTime();
    // The offset swings between 70 and 95 below the ball point. The absolute sine repeats about
    // once a second and never lifts the pointer above the 70 mark.
    pointer->anchoredPosition = BallPoint() + tivra::Vec2(0, -70 - 25 * std::fabs(tivra::exact::Sin(shownTime * 3.0f)));
}

}  // namespace Tivra3PrimeFieldGoalKicker
