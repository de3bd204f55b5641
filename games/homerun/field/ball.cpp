/*
 * Moves the ball between being held, pitched, hit and caught. Each change of state first calls
 * Leave, which ends the old state's looping sound and timer, and then sets up the new one. A pitch
 * follows a timer whose progress also answers the hit-window questions, while a hit runs on its
 * own clock, scaled by the context's hit-stop multiplier. After reaching the billboard the ball
 * waits out a delay and is held again.
 */
#include "games/homerun/field/ball.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"

namespace Tivra3PrimeBaseball {

Ball::~Ball() {
    if (context.timers) {
        context.Release(pitchTimer);
        context.Release(delayTimer);
    }
}

const char* Ball::StateName(StateId s) {
    switch (s) {
        case StateId::Held:
            return "BallHeldState";
        case StateId::Pitched:
            return "BallPitchedState";
        case StateId::Hit:
            return "BallHitState";
        case StateId::Caught:
            return "BallCaughtState";
    }
    return "";
}

// Has to run while `state` still names the state being left, since that picks which sound and
// timer to end. Held and caught have nothing to end.
void Ball::Leave() {
    if (state == StateId::Pitched) {
        context.Hooks().StopLoopingSound(m_ballLoopHandle);
        m_ballLoopHandle = 0;
        context.Release(pitchTimer);
    } else if (state == StateId::Hit) {
        context.Hooks().StopLoopingSound(m_ballHitLoopHandle);
        m_ballHitLoopHandle = 0;
        context.Release(delayTimer);
        timer = 0;
    }
}

void Ball::Pitch(tivra::Vec3 release, tivra::Vec3 gloveAt) {
    Leave();
    state = StateId::Pitched;
    origin = {release.x, 1, release.z};
    glove = gloveAt;
    position = origin;
    // The flight time counts the z distance alone: 20 units at the default speed of 25 take 0.8
    // seconds. It is stored before the timer of the same name is asked for.
    context.store->SetDouble("TimeToTarget", double(std::fabs((position.z - glove.z) /
                                                              float(context.GetDouble("cfg_ballPitchedSpeed", 25)))));
    pitchTimer = context.Timer("TimeToTarget");
    rotation = tivra::Quat(1, 0, 0, 0);
    trail = Trail::Pitch;
    context.Hooks().PlaySound("BallPitch");
    m_ballLoopHandle = context.Hooks().PlayLoopingSound("BallThrowLP");
}

void Ball::Hit(const BallTarget& to) {
    Leave();
    state = StateId::Hit;
    target = to;
    billboardHit = false;
    hitPosition = position;
    // A landing point inside the board's margin; cosmetic, so the engine's own generator picks it.
    const float m = float(context.GetDouble("cfg_ballTargetEdgeOffset", 0.6));
    const float sx = to.scale.x, sy = to.scale.y;
    const float dx = m - 2 * sx + tivra::UnseededRandom::Value() * (2 * (2 * sx - m));
    const float dy = m - 2 * sy + tivra::UnseededRandom::Value() * (2 * (2 * sy - m));
    targetPosition = to.position + tivra::Vec3(dx, dy, 0);
    timer = 0;
    // Timed by the straight distance, so the ball covers its longer, curved path a little faster
    // than the set speed.
    timeToTarget = glm::length(targetPosition - hitPosition) / float(context.GetDouble("cfg_ballHitSpeed", 40));
    // The curve is only drawn towards this point: raised by 8 over the middle, it lifts the ball 4
    // above the straight line at half time.
    curvePosition =
        (hitPosition + targetPosition) * 0.5f + tivra::Vec3(0, 1, 0) * float(context.GetDouble("cfg_ballAmplitude", 8));
    const bool homeRun = to.contentId == "bbhr";
    context.Hooks().PlaySound(homeRun && to.basesLoaded ? "GrandSlamBallHit" : homeRun ? "BallHitHomeRun" : "BallHit");
    m_ballHitLoopHandle = context.Hooks().PlayLoopingSound("BallHitLP");
    trail = homeRun ? Trail::HomeRun : Trail::Standard;
    hitPauseEnded = false;
    context.Hooks().TriggerEffect(homeRun ? EffectEnum::OnHeavyHit : EffectEnum::OnSoftHit, position);
}

void Ball::Caught(tivra::Vec3 gloveAt) {
    Leave();
    state = StateId::Caught;
    position = gloveAt;
    trail = Trail::None;
    context.Hooks().PlaySound("BallCatch");
}

void Ball::ReturnToPitcher() {
    Leave();
    state = StateId::Held;
    trail = Trail::None;
}

float Ball::Progress() const {
    return pitchTimer ? pitchTimer->NormalisedTime() : 0;
}

bool Ball::CanBeHit() const {
    if (state != StateId::Pitched) {
        return false;
    }
    const float p = Progress();
    return GetHitZoneStart() <= p && p <= GetHitZoneEnd();
}

bool Ball::CanBeCaught() const {
    return state == StateId::Pitched && pitchTimer && pitchTimer->IsFinished();
}

// The position is 0.5 when no pitch is in flight and 0 when a pitch is outside the window. In a
// zone from 0.7 to 0.9, a progress of 0.75 gives 0.25.
bool Ball::CalculateHitWindowOverlap(float& hitPosNormalised) const {
    hitPosNormalised = 0.5f;
    if (state != StateId::Pitched) {
        return false;
    }
    hitPosNormalised = 0;
    const float p = Progress();
    const float s = GetHitZoneStart(), e = GetHitZoneEnd();
    if (s <= p && p <= e) {
        hitPosNormalised = (p - s) / (e - s);
        return true;
    }
    return false;
}

float Ball::OverallBallPosNormalised() const {
    return state == StateId::Pitched ? Progress() : -1;
}

float Ball::HitPosNormalised() const {
    if (state != StateId::Pitched) {
        return -1;
    }
    // Not clamped: negative before the zone and above 1 beyond it.
    return (Progress() - GetHitZoneStart()) / (GetHitZoneEnd() - GetHitZoneStart());
}

bool Ball::BeforeHitZone() const {
    if (!pitchTimer) {
        return true;
    }
    return Progress() < GetHitZoneStart() || !CanBeHit();
}

bool Ball::BehindHitZone() const {
    return !pitchTimer || Progress() > GetHitZoneEnd();
}

// Signed, and along z only: it turns negative once the ball's z is below the target's, so a caller
// that needs a duration must clamp it.
float Ball::GetTimeToTargetAny(tivra::Vec3 to) const {
    return (position.z - to.z) / float(context.GetDouble("cfg_ballPitchedSpeed", 25));
}

void Ball::Update(float dt) {
    if (state == StateId::Pitched) {
        const float s = dt * float(context.GetDouble("cfg_ballPitchedSpinSpeed", 680));
        rotation = rotation * tivra::EulerDegrees({s, s, s});
        // The place comes from the timer's progress, not from `dt`, so the picture agrees with the
        // hit window.
        position = origin + (glove - origin) * std::clamp(Progress(), 0.0f, 1.0f);
        return;
    }
    if (state != StateId::Hit) {
        return;
    }
    const bool homeRun = target.contentId == "bbhr";
    // A multiplier of 1 is taken as the end of the hit stop, so it must already be 0 when the ball
    // is hit, as LateSwing arranges; otherwise the shake would come at once.
    if (context.hitStopMultiplier == 1 && !hitPauseEnded) {
        hitPauseEnded = true;
        context.Hooks().ShakeCamera(homeRun);
        if (homeRun && target.basesLoaded) {
            context.Hooks().TriggerEffect(EffectEnum::OnGrandSlamHit, hitPosition);
        }
    }
    // During the hit stop this adds nothing, and the ball stays at `hitPosition`.
    timer += dt * context.hitStopMultiplier;
    const float t = std::clamp(timer / timeToTarget, 0.0f, 1.0f);
    // Blending two moving points by the same `t` gives a quadratic Bezier curve from the hit
    // position to the target.
    const tivra::Vec3 a = hitPosition + (curvePosition - hitPosition) * t;
    const tivra::Vec3 b = curvePosition + (targetPosition - curvePosition) * t;
    position = a + (b - a) * t;
    // Coming within 1 unit counts as reaching the board. The flag reports it once, while the ball
    // flies on to its exact target.
    if (glm::length(position - targetPosition) <= 1 && !billboardHit) {
        billboardHit = true;
        context.Hooks().OnBillBoardHit();
        if (!delayTimer) {
            delayTimer = context.Timer("cfg_ball_return_to_pitcher_delay_timer");
        }
    }
    // Going back through ReturnToPitcher also ends the flight's looping sound and gives this timer
    // back.
    if (delayTimer && delayTimer->NormalisedTime() == 1) {
        ReturnToPitcher();
    }
}

}  // namespace Tivra3PrimeBaseball
