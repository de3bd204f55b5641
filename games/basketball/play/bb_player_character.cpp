/*
 * Runs the shooter's jump, shot, fall and reload as a small state machine driven by Step.
 * StartJump begins the rise, StartShoot turns it into a shot, and Step alone carries the shot into
 * the fall and then into a reload or idle. Separate clocks drive the hop's height, the progress
 * values and the second layer's weight, because a short jump shortens the fall without changing
 * the hop's own timing. A finished reload calls onGrab.
 */
#include "games/basketball/play/bb_player_character.h"

namespace Tivra3PrimeBasketball {

namespace {

// The hop rises fast and eases to its top; the fall drops back from the height reached.
float HopCurve(float t) {
    // Clamped, so a hop held past its time stays at the top; halfway through it is already at 0.75
    // of the height.
    const float u = tivra::Clamp01(t);
    return u * (2 - u);
}

float HopFallCurve(float t) {
    const float u = tivra::Clamp01(t);
    return 1 - u * u;
}

}  // namespace

float CharacterShootController::ShootLayerCurve(float s) {
    // Flat at both ends, so the layer blends in and out without a jerk: 0.25 gives about 0.16 and
    // 0.5 gives 0.5.
    const float u = tivra::Clamp01(s);
    return u * u * (3 - 2 * u);
}

float CharacterShootController::FollowThruCurve(float t) {
    return 1 - ShootLayerCurve(t);
}

void CharacterShootController::StartJump() {
    CancelJump();
    phase = Phase::Jumping;
    jumpClock = hopClock = 0;
    // Longer than jumpTime, so the body is still rising when jumpProgress fills: at 2 of 3 seconds
    // it has reached about 0.89 of hopHeight.
    hopTime = jumpTime + extraHopTime;
    jumpProgress = shootProgress = 0;
}

void CharacterShootController::StartShoot() {
    if (phase != Phase::Jumping) {
        return;
    }
    // Must be read before hopClock is zeroed below, as it fixes the height the fall starts from.
    // jumpClock is kept on purpose, since Step uses it to size the fall.
    endHeight = HopCurve(hopClock / hopTime) * hopHeight;
    shotClock = hopClock = 0;
    hopTime = shootTime + fallTime;
    phase = Phase::Shooting;
}

void CharacterShootController::CancelJump() {
    // A reload in progress is not interrupted.
    if (phase == Phase::Jumping || phase == Phase::Shooting || phase == Phase::Falling) {
        phase = Phase::Idle;
    }
    hopOffset = 0;
    fallProgress = 0;
    layer1Weight = 0;
}

bool CharacterShootController::StartPickupFast() {
    // Both speeds hold until the reload ends, when Step puts them back to 1.
    reloadSpeed = 2.2f;
    fallSpeed = 3;
    return phase == Phase::Reloading;
}

void CharacterShootController::EnableReload(bool enabled, bool isNextRackComing, bool onLeft) {
    reloadEnabled = enabled;
    rackOnLeft = onLeft;
    (void)isNextRackComing;
}

void CharacterShootController::BeginReloadIfWanted() {
    if (reloadEnabled && wantsBall && wantsBall()) {
        phase = Phase::Reloading;
        reloadClock = 0;
    } else {
        phase = Phase::Idle;
    }
}

void CharacterShootController::Step(float rawDt) {
    const float dt = rawDt * animationSpeed;
    switch (phase) {
        case Phase::Idle:
            // Asks again on each idle step, so a ball wanted only after the fall still starts a
            // reload.
            if (wantsBall && wantsBall() && reloadEnabled) {
                BeginReloadIfWanted();
            }
            break;
        case Phase::Jumping:
            // Read before the clock advances, so the first step of a jump shows 0.
            jumpProgress = tivra::Clamp01(jumpClock / jumpTime);
            jumpClock += dt;
            hopClock += dt;
            hopOffset = HopCurve(hopClock / hopTime) * hopHeight;
            break;
        case Phase::Shooting: {
            shootProgress = tivra::Clamp01(shotClock / shootTime);
            layer1Weight = ShootLayerCurve(shootProgress);
            shotClock += dt * fallSpeed;
            hopClock += dt * fallSpeed;
            hopOffset = HopFallCurve(hopClock / hopTime) * endHeight;
            if (shootProgress >= 1) {
                // A short jump falls a shorter way.
                fallClock = tivra::Clamp(fallTime - jumpClock, 0.0f, fallTime);
                weightSpan = tivra::Clamp(fallTime - fallClock, 0.0f, fallTime);
                weightClock = 0;
                phase = Phase::Falling;
                fallSpeed = enableQuickPickup ? fallSpeed : autoReloadSpeed;
                reloadSpeed = enableQuickPickup ? reloadSpeed : autoReloadSpeed;
            }
            break;
        }
        case Phase::Falling:
            fallProgress = tivra::Clamp01(fallClock / fallTime);
            // No span left (a jump let go at once): the follow-through is already over.
            layer1Weight = FollowThruCurve(weightSpan > 0 ? weightClock / weightSpan : 1);
            weightClock += dt * fallSpeed;
            fallClock += dt * fallSpeed;
            hopClock += dt * fallSpeed;
            hopOffset = HopFallCurve(hopClock / hopTime) * endHeight;
            if (fallProgress >= 1) {
                // After a shortened fall the hop's curve has not yet reached the floor, so the
                // height is set to rest here.
                hopOffset = 0;
                layer1Weight = 0;
                BeginReloadIfWanted();
            }
            break;
        case Phase::Reloading:
            reloadClock += dt * reloadSpeed;
            if (reloadClock >= reloadTime) {
                // Phase and speeds are settled before the grab, so a callback that starts a jump
                // is not overwritten.
                phase = Phase::Idle;
                reloadSpeed = 1;
                fallSpeed = 1;
                AnimEvent_GrabBall();
            }
            break;
    }
}

void CharacterShootController::AnimEvent_GrabBall() {
    if (onGrab) {
        onGrab();
    }
}

std::string CharacterShootController::ClipName(bool holdsBall) const {
    switch (phase) {
        case Phase::Jumping:
            return "JumpUp";
        case Phase::Shooting:
        case Phase::Falling:
            return "FallDown";
        case Phase::Reloading:
            return rackOnLeft ? "reload_left" : "reload";
        case Phase::Idle:
            break;
    }
    return holdsBall ? "ready_to_shoot" : "idle";
}

}  // namespace Tivra3PrimeBasketball
