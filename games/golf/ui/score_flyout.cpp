/*
 * Runs a score label through waiting, flight and landing, and reuses finished labels through a
 * pool. A Display call sets the place, target and timer; OnUpdate then feeds frame time to Step,
 * which ends in Despawn. Despawn hides the label and calls the hook by which the pool takes it
 * back.
 */
#include "games/golf/ui/score_flyout.h"

#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGolf {

ScoreFlyout* ScoreFlyout::Build(tivra::SceneObject* parent) {
    tivra::SceneObject* o = parent->CreateChild("ScoreFlyout");
    auto* label = o->AddComponent<tivra::WorldLabel>();
    label->style.size = 1.6f;
    label->style.color = tivra::Color::Hex(0xffe066);
    // Without the depth test the course cannot hide the label.
    label->depthTest = false;
    auto* flyout = o->AddComponent<ScoreFlyout>();
    flyout->text = tivra::Ref(label);
    o->SetActive(false);
    return flyout;
}

void ScoreFlyout::DisplayEffect(Vec3 position, bool flies, const Display& d) {
    display = d;
    target = d.target;
    flysToTarget = flies;
    myScore = 0;
    Owner().SetPosition(position + Vec3(0, 1.1f, 0));
    currentSpeed = 0;
    timeLeft = lifeTime;
}

void ScoreFlyout::DisplayScore(Vec3 position, int score, const Display& d) {
    display = d;
    target = d.target;
    flysToTarget = true;
    myScore = score;
    Owner().SetPosition(position + Vec3(0, 0.5f, 0));
    if (tivra::WorldLabel* l = text.TryGet()) {
        l->text = std::to_string(score);
    }
    currentSpeed = 0;
    Owner().SetActive(true);
    timeLeft = lifeTime;
    if (display.addToHudScore) {
        display.addToHudScore(score);
    }
}

void ScoreFlyout::Step(float dt) {
    if (!std::isfinite(dt) || dt < 0) {
        return;
    }
    if (timeLeft > 0) {
        timeLeft -= dt;
        if (timeLeft <= 0 && !flysToTarget) {
            Despawn();
            return;
        }
    }
    // A flying label whose life has just run out passes this test and starts moving in the same
    // step.
    if (timeLeft > 0 || !flysToTarget) {
        return;
    }
    const Vec3 at = Owner().Position();
    // Height is left out, so the label keeps its z throughout the flight.
    const Vec3 to(target.x - at.x, target.y - at.y, 0);
    distSq = to.x * to.x + to.y * to.y;
    if (distSq > 0.01f) {
        if (currentSpeed < moveSpeed) {
            // Gains 50 units a second each second at the default moveSpeed, so full speed takes
            // about half a second.
            currentSpeed += 2 * moveSpeed * dt;
        }
        const float distance = std::sqrt(distSq);
        // Capped at the distance left, so a long frame cannot overshoot. Landing is noticed on the
        // following step, within 0.1 units of the target.
        const float step = std::min(currentSpeed * dt, distance);
        Owner().SetPosition(at + to * (step / distance));
        return;
    }
    if (display.countUp) {
        display.countUp();
    }
    Despawn();
}

void ScoreFlyout::OnUpdate() {
    Step(tivra::Time::DeltaTime());
}

void ScoreFlyout::Despawn() {
    Owner().SetActive(false);
    if (despawned) {
        despawned(this);
    }
}

ScoreFlyout* ScoreFlyoutPool::Take() {
    while (!idle.empty()) {
        // A label may have been destroyed while idle; such entries are dropped until a live one
        // turns up.
        ScoreFlyout* f = idle.back().TryGet();
        idle.pop_back();
        if (f) {
            return f;
        }
    }
    ScoreFlyout* f = ScoreFlyout::Build(&Owner());
    // The hook holds a Ref, not `this`, so a label finishing after the pool is gone does nothing.
    tivra::Ref<ScoreFlyoutPool> self(this);
    f->despawned = [self](ScoreFlyout* done) {
        if (ScoreFlyoutPool* p = self.TryGet()) {
            p->idle.push_back(tivra::Ref(done));
        }
    };
    return f;
}

}  // namespace Tivra3PrimeGolf
