/*
 * Moves a pooled label through its short life. A score adds its points to the display, waits out
 * lifeTime, then runs two position tweens side by side; the end of the y tween is the landing,
 * which starts the display's count-up, fires its pulse and returns the object to the pool. A word
 * uses the same label and waiting handle but goes from its wait straight back to the pool. A
 * despawn kills all three handles, since their callbacks would otherwise act on an object that may
 * already be in use again.
 */
#include "tournament/mode/score_flyout.h"

#include <cmath>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/scene_object.h"

namespace TivSuperTournament {

void ScoreFlyout::OnCreate() {
    GamePoolObject::OnCreate();
    if (!anim) {
        anim = tivra::Ref(Owner().GetComponent<tivra::Animator>());
    }
    if (!text) {
        text = tivra::Ref(Owner().GetComponentInChildren<tivra::WorldLabel>(true));
    }
    // A fly-out taken back early stops where it is; the next spawn starts afresh.
    DespawnStart.Add(this, [this] {
        waiting.Kill();
        flightX.Kill();
        flightY.Kill();
    });
}

// scoreAnim is emptied first, so a reused fly-out without a display can't pulse the one it served
// before. target changes only when the display has a flyoutTarget.
void ScoreFlyout::TakeDisplay(ScoreDisplay* display) {
    scoreDisplay = tivra::Ref(display);
    scoreAnim = {};
    if (display) {
        if (tivra::SceneObject* at = display->flyoutTarget.TryGet()) {
            target = at->Position();
        }
        scoreAnim = display->flyoutScoreAnimator;
    }
}

void ScoreFlyout::DisplayWordEffect(tivra::Vec3 position, const std::string& word, ScoreDisplay* display) {
    TakeDisplay(display);
    myScore = 0;
    if (tivra::WorldLabel* label = text.TryGet()) {
        label->text = word;
    }
    Owner().SetPosition(position);
    waiting.Kill();
    waiting = tivra::DelayedCall(this, lifeTime, [this] { PoolDespawnStart(); });
}

// Depth is left out of the distance: a label 3 across and 4 below its target is 5 away, which at a
// speed of 25 takes 0.2 s. A speed of zero or less gives 0 instead of a division.
float ScoreFlyout::FlightTime() const {
    const tivra::WorldLabel* label = text.TryGet();
    const tivra::Vec3 from = label ? label->Owner().Position() : Owner().Position();
    const float dx = target.x - from.x;
    const float dy = target.y - from.y;
    return moveSpeed > 0 ? std::sqrt(dx * dx + dy * dy) / moveSpeed : 0;
}

void ScoreFlyout::DisplayScore(tivra::Vec3 position, std::int32_t score, ScoreDisplay* display) {
    TakeDisplay(display);
    myScore = score;
    Owner().SetPosition(position);
    if (tivra::WorldLabel* label = text.TryGet()) {
        label->text = std::to_string(score);
    }
    Owner().SetActive(true);
    // The points count from here on, so a fly-out taken back before it lands loses none of them.
    if (display) {
        display->hudScore += score;
    }
    // Measured after SetPosition, as the distance starts from where the label now stands.
    const float duration = FlightTime();
    waiting.Kill();
    waiting = tivra::DelayedCall(this, lifeTime, [this, duration] { Fly(duration); });
}

void ScoreFlyout::Fly(float duration) {
    tivra::SceneObject* self = &Owner();
    // Each tween reads the position afresh and replaces only its own axis, so the two can run
    // together without undoing each other.
    flightX = tivra::TweenTo<float>(
                  this, [self] { return self->Position().x; },
                  [self](float x) {
                      tivra::Vec3 at = self->Position();
                      self->SetPosition({x, at.y, at.z});
                  },
                  target.x, duration)
                  .SetEase(xCurve);
    // Both tweens last equally long, and only this one reports its end, so Land runs once a
    // flight.
    flightY = tivra::TweenTo<float>(
                  this, [self] { return self->Position().y; },
                  [self](float y) {
                      tivra::Vec3 at = self->Position();
                      self->SetPosition({at.x, y, at.z});
                  },
                  target.y, duration)
                  .SetEase(yCurve)
                  .OnComplete([this] { Land(); });
}

void ScoreFlyout::Land() {
    if (ScoreDisplay* display = scoreDisplay.TryGet()) {
        display->UpdateScoreOverTime();
    }
    if (tivra::Animator* pulse = scoreAnim.TryGet()) {
        pulse->SetTrigger("Score");
    }
    PoolDespawnStart();
}

std::shared_ptr<tivra::AnimatorController> ScoreFlyout::MakeController() {
    using tivra::AnimatedProperty;
    using tivra::AnimationCurve;
    auto pop = std::make_shared<tivra::AnimationClip>();
    pop->name = "Pop";
    pop->length = 0.25f;
    // The label swells from 0.4 of its size to 1.15 at 0.16 s and settles at 1 as the clip ends.
    AnimationCurve grow({{0, 0.4f, 0, 0}, {0.16f, 1.15f, 0, 0}, {0.25f, 1, 0, 0}});
    pop->Track("", AnimatedProperty::ScaleX, grow).Track("", AnimatedProperty::ScaleY, grow);
    return tivra::AnimatorController::Triggered({pop}, "Pop");
}

tivra::SceneObject* ScoreFlyout::Build(tivra::SceneObject* parent) {
    tivra::SceneObject* root = parent->CreateChild("ScoreFlyout");
    auto* animator = root->AddComponent<tivra::Animator>();
    animator->controller = MakeController();
    tivra::SceneObject* holder = root->CreateChild("Text");
    auto* label = holder->AddComponent<tivra::WorldLabel>();
    label->style.family = "League Spartan";
    label->style.size = 0.9f;
    label->style.color = tivra::Color::Hex(0xffd34d);
    label->effects.outlineWidth = 0.18f;
    label->effects.outlineColor = tivra::Color::Hex(0x3b1d05);
    label->depthTest = false;
    root->AddComponent<ScoreFlyout>();
    return root;
}

}  // namespace TivSuperTournament
