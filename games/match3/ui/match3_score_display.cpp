/*
 * Shows `hudScore` at once or hands a new target to the count-up, and builds the animation whose
 * trigger Pulse sets.
 */
#include "games/match3/ui/match3_score_display.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeMatch3 {

void ScoreDisplay::UpdateScore() {
    UpdateScoreNow(hudScore);
}

void ScoreDisplay::CountUpScore(int score) {
    SetTarget(score);
}

void ScoreDisplay::Pulse() {
    if (tivra::Animator* a = flyoutScoreAnimator.TryGet()) {
        a->SetTrigger("Score");
    }
}

std::shared_ptr<const tivra::AnimatorController> ScoreDisplay::BuildAnimation() {
    auto still = std::make_shared<tivra::AnimationClip>();
    still->name = "Still";
    auto pulse = std::make_shared<tivra::AnimationClip>();
    // Pulse sets a trigger with this same name, so change both strings together.
    pulse->name = "Score";
    pulse->length = 0.25f;
    tivra::AnimationCurve curve;
    // Scale rises from 1 to 1.12 at 0.08 s and is back at 1 when the clip ends.
    curve.AddKey({.time = 0, .value = 1});
    curve.AddKey({.time = 0.08f, .value = 1.12f});
    curve.AddKey({.time = 0.25f, .value = 1});
    pulse->Track("", tivra::AnimatedProperty::ScaleX, curve).Track("", tivra::AnimatedProperty::ScaleY, curve);
    return tivra::AnimatorController::Triggered({still, pulse}, "Still");
}

}  // namespace Tivra3PrimeMatch3
