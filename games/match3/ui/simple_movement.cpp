/*
 * Floats a decoration around its resting place, and can fly it in from another element and back
 * out. Make records the resting place, turn and images once; from then on the fly routines only
 * change animPos, and Place adds it to the resting place and the float of the moment on each
 * update. Positions are thus computed from the start and never added up, so the element does not
 * drift. Fades write the images' alphas directly.
 */
#include "games/match3/ui/simple_movement.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeMatch3 {

namespace {

// The decorations' own chances: not the game's seeded streams, and not the view's shared unseeded source either, so
// that a floating decoration never shifts the draws of the board's effects.
std::minstd_rand& Chances() {
    // The fixed seed gives the same run of draws each time the program starts; all decorations
    // share it, so their order of creation decides who gets which.
    static std::minstd_rand chances(0x5eed);
    return chances;
}

}  // namespace

void SimpleMovement::Make() {
    // Must run before the first Place and never again, or a place already shifted by the float
    // would be kept as the resting one.
    if (made) {
        return;
    }
    made = true;
    if (const auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
        startPos = rect->anchoredPosition;
    } else {
        startPos = {Owner().LocalPosition().x, Owner().LocalPosition().y};
    }
    tivra::Vec3 euler = tivra::ToEulerDegrees(Owner().LocalRotation());
    // Brings each angle into 0 to 360: -30 becomes 330.
    for (float* angle : {&euler.x, &euler.y, &euler.z}) {
        *angle = std::fmod(*angle + 360.0f, 360.0f);
    }
    startRotation = euler;
    timeOffset = std::uniform_real_distribution<float>(0.0f, 3.1415f)(Chances());
    // The draw is -1 or 0, so an element moves either at full speed or slower by speedRandomness:
    // with speed 1 and randomness 0.25, at 0.75 or 1.
    speedRndAdjst = std::uniform_int_distribution<int>(-1, 0)(Chances());
    fadeSprites.clear();
    for (tivra::Image* image : Owner().GetComponentsInChildren<tivra::Image>(true)) {
        fadeSprites.emplace_back(image);
    }
}

void SimpleMovement::OnEnable() {
    Make();
    firstFrame = true;
    if (StartTarget) {
        // The fly-in waits for the layout to have placed both this element and its target.
        flyInPending = true;
        SetSpriteAlphas(0);
    } else if (!fadeSprites.empty()) {
        SetSpriteAlphas(0);
        fadeIn.Stop();
        fadeIn = Start(FadeInAnim());
    }
}

bool SimpleMovement::MeasureFlyIn() {
    const auto* own = Owner().GetComponent<tivra::RectTransform>();
    const tivra::RectTransform* target = StartTarget.TryGet();
    const tivra::SceneObject* parent = Owner().Parent();
    const auto* space = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
    // With a piece missing there is nothing to measure; true ends the wait and flyInOffset stays
    // as it was.
    if (!own || !target || !space) {
        return true;
    }
    const tivra::RectF from = own->ScreenRect(), to = target->ScreenRect();
    // A rectangle without width has not been laid out yet, so the caller tries again on the next
    // update.
    if (from.width <= 0 || to.width <= 0) {
        return false;
    }
    // Both centres in the parent's space, where the place is kept; the element stands off its place by the
    // movement of the moment.
    const tivra::Vec2 here = space->ScreenToLocal(from.Center()), there = space->ScreenToLocal(to.Center());
    // Adding the element's present shift makes the offset count from the resting place: resting at
    // 100, now at 104, target at 300 gives 196 + 4 = 200.
    flyInOffset = there - here + (own->anchoredPosition - startPos);
    return true;
}

void SimpleMovement::Place() {
    // The phase is worked out in double, since a float would lose fine steps as the clock grows.
    // Sine across and cosine upwards trace an ellipse sized by moveRange, and the same sine sways
    // the rotation.
    const double a =
        double(timeOffset) + tivra::Time::UnscaledNow() * double(speed + float(speedRndAdjst) * speedRandomness);
    const float s = float(std::sin(a));
    movement = {moveRange.x * s, moveRange.y * float(std::cos(a))};
    const tivra::Vec2 at = startPos + animPos + movement;
    if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
        rect->anchoredPosition = at;
    } else {
        Owner().SetLocalPosition({at.x, at.y, Owner().LocalPosition().z});
    }
    Owner().SetLocalRotation(
        tivra::EulerDegrees({startRotation.x, startRotation.y, startRotation.z + s * addRotation}));
}

void SimpleMovement::OnUpdate() {
    Make();
    if (flyInPending) {
        if (!MeasureFlyIn()) {
            Place();
            // Kept invisible while waiting, so the element is not seen at its resting place before
            // it flies in.
            SetSpriteAlphas(0);
            return;
        }
        flyInPending = false;
        // Both routines count from this moment, so it is set before either starts.
        spawnTime = tivra::Time::Now();
        animPos = flyInOffset;
        flyIn.Stop();
        flyIn = Start(FlyInAnim());
        if (!fadeSprites.empty()) {
            fadeIn.Stop();
            fadeIn = Start(FadeInAnim());
        }
    }
    Place();
    firstFrame = false;
}

tivra::Routine SimpleMovement::FlyInAnim() {
    // The lower bound keeps a zero duration from dividing by zero.
    const float time = std::max(0.001f, flyInTime);
    while (tivra::Time::Now() < spawnTime + double(time)) {
        // Here p runs from -1 to 0 and its cube plus 1 from 0 to 1, fast at first and slow at the
        // end: halfway, p is -0.5 and e 0.875, so an eighth of the offset is left.
        const float p = float(tivra::Time::Now() - spawnTime) / time - 1;
        const float e = std::clamp(p * p * p + 1, 0.0f, 1.0f);
        animPos = flyInOffset * (1 - e);
        co_await tivra::NextFrame();
    }
    animPos = {0, 0};
}

tivra::Routine SimpleMovement::FadeInAnim() {
    const float time = std::max(0.001f, fadeTime);
    while (tivra::Time::Now() < spawnTime + double(time)) {
        const float p = float(tivra::Time::Now() - spawnTime) / time - 1;
        SetSpriteAlphas(std::clamp(p * p * p + 1, 0.0f, 1.0f));
        co_await tivra::NextFrame();
    }
    SetSpriteAlphas(1);
}

// Stops all four routines first, since two fades or two flights at once would overwrite each
// other's values. The object itself stays active, ending transparent and at the fly-in's starting
// point.
void SimpleMovement::despawn() {
    flyIn.Stop();
    fadeIn.Stop();
    fadeOut.Stop();
    flyOut.Stop();
    fadeOut = Start(FadeOutAnim());
    flyOut = Start(FlyOutAnim());
}

tivra::Routine SimpleMovement::FadeOutAnim() {
    for (float t = 1; t > 0; t -= tivra::Time::DeltaTime() / std::max(0.001f, fadeOutTime)) {
        SetSpriteAlphas(t);
        co_await tivra::NextFrame();
    }
    SetSpriteAlphas(0);
}

tivra::Routine SimpleMovement::FlyOutAnim() {
    // The fly-in's curve run backwards over the same flyInTime: at t = 1 the offset is zero, at
    // 0.5 an eighth of it, and the last line sets it in full.
    for (float t = 1; t > 0; t -= tivra::Time::DeltaTime() / std::max(0.001f, flyInTime)) {
        const float p = t - 1;
        animPos = flyInOffset * (1 - std::clamp(p * p * p + 1, 0.0f, 1.0f));
        co_await tivra::NextFrame();
    }
    animPos = flyInOffset;
}

void SimpleMovement::SetSpriteAlphas(float alpha) {
    for (const auto& ref : fadeSprites) {
        if (tivra::Image* image = ref.TryGet()) {
            // The alpha is replaced, not scaled, so an image's own transparency is not kept.
            image->color.a = alpha;
        }
    }
}

}  // namespace Tivra3PrimeMatch3
