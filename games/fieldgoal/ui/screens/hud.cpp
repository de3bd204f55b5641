// The kick's HUD as the game tells it: the clock, the pull and its needle, the wind, the score, the results of a
// kick and the power-up slots.

#include "games/fieldgoal/ui/fieldgoal_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/exact_math.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/ui/flyoff_manager.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/fieldgoal/ui/callout_mgr.h"
#include "games/fieldgoal/ui/hud.h"
#include "games/fieldgoal/ui/powerup_btn.h"
#include "games/fieldgoal/ui/shot_hud.h"
#include "games/fieldgoal/world/camera_flashes.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/fireworks.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/game_delegates.h"
#include "games/fieldgoal/world/particle_effect.h"
#include "games/fieldgoal/world/wind_display.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Vec2;

void FieldGoalScreens::TimeRemainingChanged(float seconds) {
    if (FieldGoalHud* h = counters.TryGet()) {
        h->OnTimeRemainingChanged(seconds);
    }
}

void FieldGoalScreens::ControlStateChanged(EControlState state) {
    if (ShotHUD* s = shotHud.TryGet()) {
        s->OnControlStateChanged(state);
    }
}

// The flag isn't passed on: ShotHUD flips between its half-live and live states on each call. This
// must therefore be called once per real change, as a second call with the same value would flip
// the display back.
void FieldGoalScreens::ShotHudActiveChanged(bool active) {
    if (ShotHUD* s = shotHud.TryGet()) {
        s->OnShotHudActiveChanged();
    }
}

void FieldGoalScreens::NeedleProgressChanged(float needle) {
    if (ShotHUD* s = shotHud.TryGet()) {
        s->OnNeedleProgressChanged(needle);
    }
}

void FieldGoalScreens::PullPositionChanged(Vec2 screen) {
    if (ShotHUD* s = shotHud.TryGet()) {
        s->OnPullPositionChanged(screen);
    }
}

void FieldGoalScreens::PullAimChanged(float degrees) {
    if (ShotHUD* s = shotHud.TryGet()) {
        s->OnPullAimChanged(degrees);
    }
}

// The arrow, the particles and the clouds are independent of each other; whichever are present get
// the same wind vector.
void FieldGoalScreens::WindChanged(tivra::Vec3 wind) {
    if (WindArrowRig* a = windArrow.TryGet()) {
        a->OnWindChanged(wind);
    }
    if (WindParticles* p = windParticles.TryGet()) {
        p->OnWindChanged(wind);
    }
    if (WindClouds* c = windClouds.TryGet()) {
        c->OnWindChanged(wind);
    }
}

// The counter gets the new score at once, while the prize meter follows after kPayoutDelay and
// only if it is switched on at this moment.
void FieldGoalScreens::ScoreDisplayedChanged(int score) {
    if (FieldGoalHud* h = counters.TryGet()) {
        h->OnScoreDisplayedChanged(score);
    }
    if (Tivra3PrimeCommon::PrizeMeter* p = prizeMeter.TryGet(); p && p->Owner().ActiveSelf()) {
        Start(UpdateScoreDisplayDelayed(score, kPayoutDelay));
    }
}

tivra::Routine FieldGoalScreens::UpdateScoreDisplayDelayed(int score, double delay) {
    co_await tivra::WaitSeconds(delay);
    // The meter is looked up after the wait, not before it, because it may have been destroyed in
    // the meantime. Every score change starts a wait of its own with its own copy of the score.
    if (Tivra3PrimeCommon::PrizeMeter* p = prizeMeter.TryGet()) {
        p->OnScoreDisplayChanged(score);
    }
}

// The particles need only the position, but the fireworks and camera flashes read the game state,
// so they are left out when there is no world.
void FieldGoalScreens::ShotMade(tivra::Vec3 at) {
    const FGWorld* w = world.TryGet();
    if (VFXManager* v = vfx.TryGet()) {
        v->SpawnShotMadeParticles(at);
    }
    if (FireworksMgr* f = fireworks.TryGet(); f && w) {
        f->OnShotMade(w->gameState.CurrentShotYards(), w->gameState.CurrentStreak());
    }
    if (CameraFlashesMgr* c = cameraFlashes.TryGet(); c && w) {
        // The flashes are given the current streak before they are told of the made shot, so that
        // they react with the new streak and not the previous one.
        c->CurrentStreakChanged(w->gameState.CurrentStreak());
        c->ShotMade();
    }
}

void FieldGoalScreens::ShotMissed(tivra::Vec3 at) {
    if (VFXManager* v = vfx.TryGet()) {
        v->SpawnShotMissedParticles(at);
    }
    // A miss still passes the streak on, so the flashes don't keep the value from the last made
    // kick.
    if (CameraFlashesMgr* c = cameraFlashes.TryGet(); c && world) {
        c->CurrentStreakChanged(world->gameState.CurrentStreak());
    }
}

void FieldGoalScreens::PigeonExploded(tivra::Vec3 at) {
    if (VFXManager* v = vfx.TryGet()) {
        v->SpawnPigeonExplosion(at);
    }
}

// Expects a count from 1 up, as the ball reports it: 1 and 2 have their own wording, and anything
// else reads "Multi Doink".
void FieldGoalScreens::Doink(int count) {
    DisplayMessageLong(count == 1 ? "Doink" : count == 2 ? "Double Doink" : "Multi Doink", 0.6f);
}

// Sends a fly-off from a place in the world to a power-up slot, and hands bound over to Fly as its
// callback.
void FieldGoalScreens::FlyPowerupToSlot(int slot, tivra::Vec3 from, std::function<void()> bound) {
    const tivra::Camera* cam = camera.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    Vec2 start{270, 700};
    if (cam && c && c->ScaleFactor() > 0) {
        // Dividing by the scale factor turns screen units into canvas units: a screen x of 540 at
        // a scale of 2 becomes 270. Without a camera, a canvas or a positive scale, the fixed
        // start point is kept.
        start = cam->WorldToScreen(from) / c->ScaleFactor();
    }
    tivra::Ref<FieldGoalScreens> self(this);
    // The slot number is checked each time the target is asked for, as is the button itself. A
    // slot of -1, one past the end or a button that has gone sends the fly-off to a fixed point
    // instead of reading outside the list.
    auto to = [self, slot] {
        const FieldGoalScreens* s = self.TryGet();
        if (!s || slot < 0 || slot >= int(s->slotButtons.size())) {
            return Vec2(480, 400);
        }
        tivra::SceneObject* b = s->slotButtons[size_t(slot)].TryGet();
        return b ? s->CanvasPointOf(tivra::Ref(b->GetComponent<tivra::RectTransform>())) : Vec2(480, 400);
    };
    Fly(int(EFlyoffType::Powerup), start, to, "+", 40, std::move(bound));
}

void FieldGoalScreens::PowerupsChanged() {
    for (const tivra::Ref<PowerupBtn>& b : slotBtns) {
        if (PowerupBtn* btn = b.TryGet()) {
            btn->ShowState();
        }
    }
}

void FieldGoalScreens::CleanupToolTips(bool kill) {
    if (Tivra3PrimeCommon::HintFXManager* h = hintFX.TryGet()) {
        h->CleanupToolTips(kill);
    }
}

// Clears what may still be open or moving: the tooltips without the kill flag, the settings screen
// and the counters' animation. Each step stands alone, so a missing part doesn't hold up the
// others.
void FieldGoalScreens::ClearHud() {
    CleanupToolTips(false);
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet()) {
        s->Close();
    }
    if (FieldGoalHud* h = counters.TryGet()) {
        h->StopAnimation();
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
