/*
 * Runs the scenes before and after play on unscaled time. Intro is switched on and off by
 * OnGameStateChanged, and its OnUpdate works out each pose from a saved home position and an age.
 * Outro goes in two steps: EndGame2 arms it, then Enter cuts to its camera, swaps the jig for the
 * celebrating kicker and restarts the age, after which BringInUI can be polled for the moment to
 * show the results.
 */
#include "games/fieldgoal/world/intro_outro.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input.h"
#include "games/fieldgoal/world/camera_controller.h"
#include "games/fieldgoal/world/fg_world.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Vec3;

namespace {

bool Touched() {
    return tivra::Input::MouseButtonPressed(tivra::MouseButton::Left) || tivra::Input::FingerCount() > 0;
}

float Smooth(float t) {
    // Clamped so that the ease rests at 1 once its time is over; 0.25 gives 0.156 and 0.5 gives
    // 0.5.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void Intro::OnStart() {
    if (const tivra::SceneObject* node = IntroCameraNode.TryGet()) {
        nodeHome = node->LocalPosition();
    }
    if (const tivra::SceneObject* kicker = IntroKicker.TryGet()) {
        kickerHome = kicker->LocalPosition();
    }
}

void Intro::OnGameStateChanged(EGameState state) {
    if (state == EGameState::Intro) {
        State = EState::Intro;
        age = 0;
        skipped = false;
        trickAge = -1;
        if (tivra::SceneObject* k = IntroKicker.TryGet()) {
            k->SetActive(true);
        }
        if (tivra::SceneObject* b = introBall.TryGet()) {
            b->SetActive(true);
        }
        if (tivra::SceneObject* node = IntroCameraNode.TryGet(); node && mainCamera) {
            mainCamera->SnapTo(*node);
        }
    } else if (state == EGameState::Game) {
        // Hand over to the jig.
        State = EState::Idle;
        for (tivra::SceneObject* o : {IntroKicker.TryGet(), introBall.TryGet()}) {
            if (o) {
                o->SetActive(false);
            }
        }
        if (tivra::SceneObject* node = IntroCameraNode.TryGet()) {
            node->SetLocalPosition(nodeHome);
        }
    }
}

void Intro::Skip() {
    if (State != EState::Intro) {
        return;
    }
    skipped = true;
    // Touched stays true while a finger is down, so this runs every frame of a long touch;
    // restarting a running trick would hold it at its first frame.
    if (trickAge < 0) {
        trickAge = 0;
    }
}

void Intro::OnUpdate() {
    if (State != EState::Intro) {
        return;
    }
    const float dt = tivra::Time::UnscaledDeltaTime();
    age += dt;
    if (Touched()) {
        Skip();
    }
    // The camera eases in to its node, and then sways about it.
    if (tivra::SceneObject* node = IntroCameraNode.TryGet()) {
        // One weight blends the starting offset out and the sway in: at 1.5 s of 3 it is 0.5 and
        // half of each applies. A skip makes it 1, which puts the node in place at once.
        const float in = skipped ? 1 : Smooth(age / easeSeconds);
        const Vec3 sway(std::sin(age * 0.4f) * 0.6f, std::sin(age * 0.27f) * 0.25f, 0);
        node->SetLocalPosition(nodeHome + easeFrom * (1 - in) + sway * in);
    }
    // The kicker juggles the ball on his foot; a trick is a spin with the ball thrown high.
    const float bounce = std::fabs(std::sin(age * 3.0f));
    float spin = 0, lift = 0;
    if (trickAge >= 0) {
        trickAge += dt;
        // A trick lasts 0.8 s. At 0.4 s the spin is 180 degrees and the lift at its peak of 0.5;
        // at the end the spin is a full turn and the lift is back to 0, so clearing trickAge
        // causes no jump in the kicker's pose.
        const float t = std::min(trickAge / 0.8f, 1.0f);
        spin = 360 * Smooth(t);
        lift = std::sin(t * tivra::kPi) * 0.5f;
        if (trickAge >= 0.8f) {
            trickAge = -1;
        }
    }
    if (tivra::SceneObject* kicker = IntroKicker.TryGet()) {
        kicker->SetLocalPosition(kickerHome + Vec3(0, lift, 0));
        kicker->SetLocalRotation(tivra::EulerDegrees({0, 200 + spin, 0}));
    }
    if (tivra::SceneObject* ball = introBall.TryGet()) {
        ball->SetLocalPosition(kickerHome + Vec3(0.35f, 0.35f + bounce * (trickAge >= 0 ? 3.0f : 1.1f) + lift, 0));
        ball->SetLocalRotation(tivra::EulerDegrees({age * 240, age * 60, 0}));
    }
}

void Outro::OnStart() {
    if (const tivra::SceneObject* kicker = OutroKicker.TryGet()) {
        kickerHome = kicker->LocalPosition();
    }
    // If the ending came before this component started, Enter may have shown the kicker already,
    // and hiding him here would undo that.
    if (!shown) {
        if (tivra::SceneObject* k = OutroKicker.TryGet()) {
            k->SetActive(false);
        }
    }
}

void Outro::EndGame2(EEndgameType type) {
    endgameType = type;
    shown = true;
    entered = skipped = bringInUIHasFired = false;
    age = 0;
}

void Outro::Enter() {
    entered = true;
    age = 0;
    if (tivra::SceneObject* node = CameraNode.TryGet(); node && mainCamera) {
        mainCamera->SnapTo(*node);
    }
    if (tivra::SceneObject* j = jig.TryGet()) {
        j->SetActive(false);
    }
    if (tivra::SceneObject* k = OutroKicker.TryGet()) {
        k->SetActive(true);
    }
}

bool Outro::BringInUI() {
    if (!entered || bringInUIHasFired) {
        return bringInUIHasFired;
    }
    // The age counts from Enter, but a touch made between EndGame2 and Enter also leaves skipped
    // set, so the results then come in on the first call after Enter.
    if (skipped || age >= bringInSeconds) {
        bringInUIHasFired = true;
        tivra::Log::Info("Outro.BringInUI");
    }
    return bringInUIHasFired;
}

void Outro::OnUpdate() {
    if (!shown) {
        return;
    }
    const float dt = tivra::Time::UnscaledDeltaTime();
    age += dt;
    if (Touched() && !skipped) {
        skipped = true;
        if (FGWorld* w = world.TryGet()) {
            w->View().ClearMessage();
        }
    }
    // The kicker jumps for joy, arms and all, turning to the camera.
    if (tivra::SceneObject* kicker = OutroKicker.TryGet(); kicker && entered) {
        const float hop = std::fabs(std::sin(age * 6.0f)) * 0.45f;
        kicker->SetLocalPosition(kickerHome + Vec3(0, hop, 0));
        kicker->SetLocalRotation(tivra::EulerDegrees({0, 140 + std::sin(age * 3.0f) * 25, 0}));
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
