#pragma once
// The shooter as the game sees it: whether it holds a ball, and the phases of its jump, shot, fall and reload,
// stepped on game time. Its view (the jointed figure) poses itself from this each frame; the clip it shows is
// named here, as the game asks by those names ("ready_to_shoot", "JumpUp", "FallDown", "reload", "reload_left").

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace Tivra3PrimeBasketball {

class CharacterShootController {
public:
    enum class Phase { Idle, Jumping, Shooting, Falling, Reloading };

    float hopHeight = 0.5f;
    float jumpTime = 2;
    float extraHopTime = 1;
    float shootTime = 0.1333f;
    float fallTime = 0.333f;
    // Seconds of the reload clip at speed 1.
    float reloadTime = 0.9f;
    float fallSpeed = 1;
    float reloadSpeed = 1;
    // The whole animation's speed (3.5 under the infinite rack).
    float animationSpeed = 1;

    void StartJump();
    void StartShoot();
    void CancelJump();
    // Speeds a running or coming reload; true when a reload clip was playing.
    bool StartPickupFast();
    void EnableReload(bool reloadEnabled, bool isNextRackComing, bool rackOnLeft);
    bool WasPickupSpedUp() const { return fallSpeed > 1; }

    // One frame of game time. `onFallEnded` runs when the fall completes; `onGrab` at the reload's grab.
    void Step(float dt);
    Phase CurrentPhase() const { return phase; }
    std::string ClipName(bool holdsBall) const;
    // The reload's grab, raised as its clip reaches the ball: the hand takes it (`onGrab`).
    void AnimEvent_GrabBall();
    // The hop's height above rest, and the progress values the figure poses by.
    float HopOffset() const { return hopOffset; }
    float JumpProgress() const { return jumpProgress; }
    float ShootProgress() const { return shootProgress; }
    float FallProgress() const { return fallProgress; }
    // The weight of the figure's second layer, the shot and its follow-through: rising over the shot, easing off
    // over the fall (the span left of it after a short jump), nothing otherwise.
    float LayerWeight(int layer) const { return layer == 1 ? layer1Weight : 1.0f; }
    static float ShootLayerCurve(float s);
    static float FollowThruCurve(float t);
    float ReloadProgress() const { return reloadClock / reloadTime; }
    bool ReloadOnLeft() const { return rackOnLeft; }

    bool enableQuickPickup = true;
    float autoReloadSpeed = 1.5f;
    std::function<void()> onGrab;
    std::function<bool()> wantsBall;

private:
    Phase phase = Phase::Idle;
    float jumpClock = 0, hopClock = 0, shotClock = 0, fallClock = 0, reloadClock = 0;
    float hopTime = 0, endHeight = 0;
    float layer1Weight = 0, weightClock = 0, weightSpan = 0;
    float hopOffset = 0, jumpProgress = 0, shootProgress = 0, fallProgress = 0;
    bool reloadEnabled = true;
    bool rackOnLeft = false;
    void BeginReloadIfWanted();
};

}  // namespace Tivra3PrimeBasketball
