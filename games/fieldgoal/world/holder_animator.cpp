/*
 * Poses the holder every frame from the jig's holder state and lays a timed reaction to the kick
 * over that pose. The hub's events just set flags and timers; OnUpdate turns these into target
 * angles, eases the current angles towards them and writes the result to the scene objects. A
 * reaction starts from a judged kick or from the give-up countdown, both by way of Trigger.
 */
#include "games/fieldgoal/world/holder_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "games/fieldgoal/world/game_delegates.h"
#include "games/fieldgoal/world/player_jig.h"

namespace Tivra3PrimeFieldGoalKicker {

namespace {

// Moves `value` towards `target`, most of the way in about a fifth of a second.
float Approach(float value, float target, float dt) {
    // The clamp stops a long frame from overshooting: at dt 0.02 a fifth of the gap closes, and
    // from 0.1 up the value lands on the target.
    return value + (target - value) * std::clamp(dt * 10, 0.0f, 1.0f);
}

}  // namespace

void HolderAnimator::Trigger(bool wasMade) {
    made = wasMade;
    reactionAge = 0;
    // Drops a pending give-up, so that a kick judged first does not set off a second reaction.
    giveUpIn = -1;
}

void HolderAnimator::Listen(GameDelegates& hub) {
    hub.ControlStateChanged().Add(this, [this](EControlState s) { watchingLaunch = s == EControlState::ShotA; });
    hub.ShotMade().Add(this, [this](Ball*, tivra::Vec3) {
        if (watchingLaunch) {
            ShotMade();
        }
    });
    hub.ShotMissed().Add(this, [this](Ball*, tivra::Vec3) {
        if (watchingLaunch) {
            ShotMissed();
        }
    });
    hub.BallProjected().Add(this, [this](const ProjectBallResult& r) { BallProjected(r.Result, r.Time); });
}

void HolderAnimator::BallProjected(EProjectBallCategory category, float seconds) {
    const bool hopeless = category == EProjectBallCategory::VeryLow || category == EProjectBallCategory::FarLeft ||
                          category == EProjectBallCategory::FarRight;
    // A FarLeft kick of 1.8 s is given up after 0.9 s. Any other category clears a countdown left
    // from before.
    giveUpIn = hopeless ? std::max(seconds, 0.0f) * 0.5f : -1;
}

void HolderAnimator::OnUpdate() {
    const PlayerJig* j = jig.TryGet();
    tivra::SceneObject* h = holder.TryGet();
    if (!j || !h) {
        return;
    }
    // Kept once, so the hop is added to a fixed base and does not pile up from frame to frame.
    if (!homeKept) {
        home = h->LocalPosition();
        homeKept = true;
    }
    const float dt = tivra::Time::DeltaTime();
    if (giveUpIn >= 0) {
        giveUpIn -= dt;
        if (giveUpIn < 0) {
            Trigger(false);
        }
    }
    const EHolderState s = j->HolderState();
    State = int(s);
    // Where each state puts his lean (forward), his look (turned towards the kicker) and his nod (down).
    float leanTo = 0, lookTo = 0, nodTo = 0;
    switch (s) {
        case EHolderState::LookingAtPlayer:
            lookTo = -70;
            break;
        case EHolderState::Placed:
            leanTo = 8;
            nodTo = 25;
            break;
        case EHolderState::Braced:
            leanTo = 20;
            nodTo = 30;
            break;
        case EHolderState::KickLive:
            nodTo = -15;
            break;
    }
    float hop = 0;
    if (reactionAge >= 0) {
        reactionAge += dt;
        if (made) {
            // Two jumps, looking up the field.
            hop = std::max(0.0f, std::sin(reactionAge * 2 * tivra::kPi)) * 0.35f;
            leanTo = -5;
            nodTo = -20;
        } else {
            // Slumped back on his heels, head down.
            leanTo = -12;
            nodTo = 35;
        }
        // Looking back at the kicker cuts the reaction short, so it does not run on into the next
        // kick.
        if (reactionAge > 1.2f || s == EHolderState::LookingAtPlayer) {
            reactionAge = -1;
        }
    }
    lean = Approach(lean, leanTo, dt);
    look = Approach(look, lookTo, dt);
    nod = Approach(nod, nodTo, dt);
    h->SetLocalPosition(home + tivra::Vec3(0, hop, 0));
    if (tivra::SceneObject* t = torso.TryGet()) {
        t->SetLocalRotation(tivra::EulerDegrees({lean, 0, 0}));
    }
    if (tivra::SceneObject* head = helmet.TryGet()) {
        head->SetLocalRotation(tivra::EulerDegrees({nod, look, 0}));
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
