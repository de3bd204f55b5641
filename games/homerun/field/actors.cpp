/*
 * Drives a player through named states, one frame at a time. SetState runs the old state's exit
 * step and then the new one's entry step; Update advances the state's clock, steps the batter,
 * pitcher or catcher, then the fade; LateUpdate moves a hit swing. The tap's hit position goes
 * from Swing through the store to TakeSwingTiming, and LateSwing strikes the ball by the timing
 * made from it. The context's hit-stop multiplier, shared with the ball, holds the ball after
 * contact and returns to 1 when the swing goes on or its state is left.
 */
#include "games/homerun/field/actors.h"

#include <string_view>

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "games/homerun/field/bases.h"
#include "games/homerun/field/layout.h"

namespace Tivra3PrimeBaseball {

// A missing name gives a time before any clip begins, so a test such as `stateTime >=
// ClipEventTime(...)` passes at once for it.
float ClipEventTime(const std::vector<ClipEvent>& events, const char* name) {
    for (const ClipEvent& e : events) {
        if (std::string_view(e.name) == name) {
            return e.at;
        }
    }
    return -1;
}

std::vector<std::string> ClipEventsBetween(const std::vector<ClipEvent>& events, float from, float to) {
    std::vector<std::string> fired;
    for (const ClipEvent& e : events) {
        // Open below and closed above, so back-to-back frames report an event once: 0.32 falls in
        // (0.30, 0.32] and not in (0.32, 0.34]. An event at 0 needs a `from` below 0.
        if (e.at > from && e.at <= to) {
            fired.emplace_back(e.name);
        }
    }
    return fired;
}

const std::vector<ClipEvent>& SwingClip::HitEvents() {
    static const std::vector<ClipEvent> kEvents = {
        {0, "SwingBegin"}, {kHitEventTime, "SwingHitBall"}, {kTrailOffTime, "TurnOffSwingFX"}};
    return kEvents;
}

const std::vector<ClipEvent>& SwingClip::MissEvents() {
    static const std::vector<ClipEvent> kEvents = {{0, "SwingBegin"}, {kTrailOffTime, "TurnOffSwingFX"}};
    return kEvents;
}

const std::vector<ClipEvent>& PitchClip::Events() {
    static const std::vector<ClipEvent> kEvents = {{kPitchEventTime, "Pitch"}};
    return kEvents;
}

const std::vector<ClipEvent>& GettingReadyEvents() {
    static const std::vector<ClipEvent> kEvents = {{kGettingReadyLength, "BatterReady"}};
    return kEvents;
}

namespace {
float GameTime() {
    return float(tivra::Time::Now());
}
}  // namespace

Actor::~Actor() {
    if (context.timers) {
        context.Release(m_fadeTimer);
        context.Release(m_fadeInDelay);
    }
}

void Actor::LookAlong(tivra::Vec3 direction) {
    // A direction of almost no length keeps the old facing, since normalising it would give no
    // usable rotation.
    if (glm::length(direction) > 1e-6f) {
        rotation = glm::quatLookAtLH(glm::normalize(direction), tivra::Vec3(0, 1, 0));
    }
}

tivra::Vec3 Actor::Forward() const {
    return rotation * tivra::Vec3(0, 0, 1);
}

void Actor::SetBase(BaseballBase* base) {
    m_base = base;
    if (base) {
        base->m_batter = this;
    }
}

void Actor::SetState(const std::string& next) {
    // The exit step has to come before `state` is overwritten. A swing left during its hit stop
    // would otherwise leave the multiplier at 0 and the ball hanging in the air.
    if (state == "ActorBatterSwingState") {
        context.hitStopMultiplier = 1;
    } else if (state == "ActorCatcherTimeOutState") {
        position = startPos;
    }
    state = next;
    stateTime = 0;
    if (next == "ActorBatterGettingReadyState") {
        context.store->SetInt("ScoringInProgress", 0);
    } else if (next == "ActorBatterOutState") {
        m_outFinished = false;
        BeginFadeOut();
    } else if (next == "ActorCatcherTimeOutState") {
        startPos = position;
    } else if (next == "ActorPitcherPitchState") {
        pitchReleased = false;
    } else if (next == "ActorBatterSwingState") {
        context.Hooks().PlaySound("BatSwing");
        ballHit = false;
        batTweenOutStarted = false;
        swingTimingTaken = false;
        swingClipTime = 0;
        m_hitPauseDuration = 0.33f;
        // The pause is read by the target's content id, so "bbhr" looks up "cfg_bbhr_hit_pause".
        // `swingTarget` must therefore be set before the swing begins; without a slot the pause
        // stays 0.33.
        if (swingTarget.slot >= 0) {
            m_hitPauseDuration = float(context.GetDouble("cfg_" + swingTarget.contentId + "_hit_pause", 0.33));
        }
        swingFinished = false;
    }
}

void Actor::Swing(int type, float hitPos) {
    hitType = type;
    context.store->SetDouble("BatHitPos", double(hitPos));
    SetState("ActorBatterSwingState");
}

void Actor::BeginFadeIn() {
    // A repeated call changes nothing, so a fade under way keeps its timer and its starting place.
    if (m_fadeIn) {
        return;
    }
    m_fadeIn = true;
    m_fadeStartPosition = position;
    context.Release(m_fadeTimer);
    m_fadeTimer = context.Timer("cfg_fadetime");
}

void Actor::BeginFadeOut() {
    if (m_fadeOut) {
        return;
    }
    m_fadeOut = true;
    m_fadeStartPosition = position;
    context.Release(m_fadeTimer);
    m_fadeTimer = context.Timer("cfg_fadetime");
}

void Actor::StepFade() {
    if (!m_fadeIn && !m_fadeOut) {
        return;
    }
    float alpha = 0;
    if (m_usefadePosition) {
        // By position, the alpha is the share of the way still to go: 1.5 left of 3 gives 0.5, or
        // 0.55 after the scaling below. A way of no length counts as finished.
        const float whole = glm::length(m_fadeStartPosition - m_fadeEndPosition);
        alpha = whole > 0 ? glm::length(position - m_fadeEndPosition) / whole : 0;
    } else if (m_fadeTimer) {
        alpha = m_fadeIn ? m_fadeTimer->NormalisedTime() : 1 - m_fadeTimer->NormalisedTime();
    }
    // Scaling by 1.1 lets a timed fade in reach 1 at about 91% of its time, and holds a timed fade
    // out at 1 for about the first 9%. The clamp returns its bounds exactly, which the == tests
    // below rely on.
    alpha = std::clamp(alpha * 1.1f, 0.0f, 1.0f);
    m_fadeAlpha = alpha;
    if (alpha == 0) {
        m_fadeOut = false;
    } else if (alpha == 1) {
        m_fadeIn = false;
    }
    if (!m_fadeIn && !m_fadeOut) {
        context.Release(m_fadeTimer);
    }
}

void Actor::UpdateBatter(float dt) {
    if (m_fadeInDelay && m_fadeInDelay->IsFinished()) {
        BeginFadeIn();
        context.Release(m_fadeInDelay);
    }
    if (InState("ActorBatterGettingReadyState") && stateTime >= ClipEventTime(GettingReadyEvents(), "BatterReady")) {
        SetState("ActorBatterIdleState");
    } else if (InState("ActorBatterSwingState") && hitType < 0 && !swingFinished) {
        swingClipTime += dt;
        if (swingClipTime >= SwingClip::kLength) {
            swingFinished = true;
            SetState("ActorBatterIdleState");
        }
    } else if (InState("ActorBatterOutState") && !m_fadeIn && !m_fadeOut) {
        m_outFinished = true;
    }
    // A runner on his way to the base after index 3 fades by distance once he is within
    // `m_fadeDistance` of it. BeginFadeOut is called on each such frame, but only the first call
    // records where the fade starts.
    if (m_base && m_base->m_prevBase && m_base->m_prevBase->index == 3 && m_runningHome && m_base->m_runner == this &&
        glm::length(position - m_base->position) <= m_fadeDistance) {
        m_usefadePosition = true;
        BeginFadeOut();
    }
}

void Actor::Update(float dt, Ball* ball) {
    stateTime += dt;
    switch (kind) {
        case ActorKind::Batter:
            UpdateBatter(dt);
            break;
        case ActorKind::Pitcher:
            // The flag keeps the pitch to one per state entry, however many frames follow the
            // event at 0.45 seconds.
            if (InState("ActorPitcherPitchState") && !pitchReleased &&
                stateTime >= ClipEventTime(PitchClip::Events(), "Pitch")) {
                pitchReleased = true;
                if (ball) {
                    ball->Pitch(Layout::kPitcherSpots[int(handed)], Layout::kCatcherGlove);
                }
            }
            break;
        case ActorKind::Catcher:
            if (InState("ActorCatcherTimeOutState")) {
                // Walks 3 units along -z in one second and then stands there; after half a second
                // he is 1.5 units away.
                const float t = std::min(1.0f, stateTime);
                position = startPos + tivra::Vec3(0, 0, -3) * t;
            }
            break;
        case ActorKind::Fielder:
            break;
    }
    StepFade();
}

void Actor::TakeSwingTiming(Ball* ball) {
    swingTimingTaken = true;
    const float hitPos = float(context.GetDouble("BatHitPos", 0.5));
    m_animStartTime = GameTime();
    // The contact moment is the hit clip's "SwingHitBall" event, moved by where in the window the tap fell.
    m_hitEventTime =
        ClipEventTime(SwingClip::HitEvents(), "SwingHitBall") - (hitPos - 0.5f) * SwingClip::kHitEventTimeRange;
    hitPoint = {Layout::kBallTarget.x, ball ? ball->position.y : Layout::kBallTarget.y,
                Layout::kBallTarget.z - (hitPos - 0.5f) * Layout::kBallTargetRange};
    // A ball already past the hit point gives 0, which LateSwing takes as contact at once.
    m_ballToHitTime = ball ? std::max(0.0f, ball->GetTimeToTargetAny(hitPoint)) : 0;
}

void Actor::LateSwing(Ball* ball) {
    // The first late update only takes the timing, so `t` below counts from that frame.
    if (!swingTimingTaken) {
        TakeSwingTiming(ball);
        return;
    }
    const float t = GameTime() - m_animStartTime;
    const float T = m_ballToHitTime, E = m_hitEventTime, P = m_hitPauseDuration;
    float c = 0;
    if (T <= 0 || t / T > 1) {
        // Past the contact (or the ball was already at the hit point): the picture holds the hit pause, then the
        // swing plays on. A ball already there meets the bat at once and the swing goes on after the pause too.
        c = std::max(E, t - P);
        if (c > E) {
            context.hitStopMultiplier = 1;
            batTweenOutStarted = true;
        }
    } else {
        // Stretches the clip so that it reaches E just as the ball arrives: with T 0.4 and E 0.32,
        // t 0.2 shows 0.16. At t equal to T it takes E itself, so rounding can't miss the contact.
        c = t / T == 1 ? E : E * t / T;
    }
    if (c >= E && !ballHit) {
        // Overrides a release made above in the same call, when a long frame carries the clip
        // beyond E at the contact; the release then comes with the next call.
        context.hitStopMultiplier = 0;
        if (ball) {
            // The ball must be placed first, because Hit starts its flight from the position it
            // finds.
            ball->position = hitPoint;
            ball->Hit(swingTarget);
        }
        ballHit = true;
        batTweenOutStarted = false;
    }
    swingClipTime = c;
    // Only the flag is set here: a hit batter stays in the swing state until SetState is called
    // from elsewhere.
    if (std::min(c / SwingClip::kLength, 1.0f) == 1) {
        swingFinished = true;
    }
}

void Actor::LateUpdate(Ball* ball) {
    if (kind == ActorKind::Batter && InState("ActorBatterSwingState") && hitType >= 0 && !swingFinished) {
        LateSwing(ball);
    }
}

}  // namespace Tivra3PrimeBaseball
