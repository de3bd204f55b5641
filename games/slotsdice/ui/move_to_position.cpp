/*
 * Turns an enable or disable request into motion spread over frames. Enable arms a slide and
 * zeroes its clock, OnUpdate passes frame time to Step, and Step moves the object until Complete
 * stops the slide, undoes a swap of the markers and runs the callback. Timed modes set place and
 * scale from the elapsed share of the duration, while SmoothTowards moves the position alone,
 * starting from wherever the object stands.
 */
#include "games/slotsdice/ui/move_to_position.h"

#include <algorithm>
#include <utility>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeSlotsDice {

// Moving out runs from 1 down to 0. Halfway through ExponentialFixedSlowOut, x = 0.5 gives 1 -
// 0.25 = 0.75 moving in and 0.25 moving out.
float MoveToPosition::Blend(TransitionMode mode, bool movingIn, float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    switch (mode) {
        case TransitionMode::LinearFixed:
            return movingIn ? x : 1 - x;
        case TransitionMode::ExponentialFixedSlowIn:
            return movingIn ? x * x : 1 - x * x;
        case TransitionMode::ExponentialFixedSlowOut:
            return movingIn ? 1 - (1 - x) * (1 - x) : (1 - x) * (1 - x);
        case TransitionMode::PopInExponentialFixedSlowOut:
            return movingIn ? 1 : (1 - x) * (1 - x);
        case TransitionMode::ExponentialFixedSlowInPopOut:
            return movingIn ? x * x : 0;
        case TransitionMode::PopInPopOut:
            return movingIn ? 1 : 0;
        case TransitionMode::SmoothTowards:
            break;
    }
    return movingIn ? 1 : 0;
}

void MoveToPosition::OnStart() {
    targetPosition = endPosition.position;
    // A slide that Enable has already begun keeps the object where it is; otherwise it waits on
    // the start marker.
    if (!active) {
        Apply(startPosition.position, startPosition.scale);
    }
}

void MoveToPosition::Apply(tivra::Vec2 position, float scale) {
    if (tivra::RectTransform* rect = targetObject.TryGet()) {
        rect->anchoredPosition = position;
        rect->Owner().SetLocalScale(scale);
    }
}

void MoveToPosition::Enable(bool enable, bool force) {
    // Repeating the present state doesn't restart the clock unless forced. The state begins as
    // false, so a first unforced disable does nothing.
    if (enable == currentState && !force) {
        return;
    }
    if (enable) {
        if (enable != currentState) {
            targetPosition = endPosition.position;
        }
        deactivating = false;
    } else {
        targetPosition = startPosition.position;
        deactivating = true;
    }
    completed = false;
    active = true;
    timeActive = 0;
    currentState = enable;
}

void MoveToPosition::Reverse() {
    std::swap(startPosition, endPosition);
    isReversed = !isReversed;
}

void MoveToPosition::CheckReverse(bool moveToPosA) {
    // The flags are equal just when the markers stand the wrong way round, so a repeated call with
    // the same value swaps nothing more.
    if (moveToPosA == isReversed) {
        Reverse();
    }
}

void MoveToPosition::SetEndPosition() {
    Apply(endPosition.position, endPosition.scale);
}

void MoveToPosition::SetToEndPosition() {
    SetEndPosition();
    targetPosition = startPosition.position;
    active = false;
    completed = true;
}

void MoveToPosition::Complete() {
    active = false;
    completed = true;
    // The flags and markers are settled before the callback, so a callback may call Enable and
    // start a new slide from here.
    if (isReversed) {
        Reverse();
    }
    if (completionCallback) {
        completionCallback();
    }
}

void MoveToPosition::Step(float dt) {
    if (!active || completed) {
        return;
    }
    tivra::RectTransform* rect = targetObject.TryGet();
    if (mode == TransitionMode::SmoothTowards) {
        if (!rect) {
            return;
        }
        // Here `duration` is a rate and dt plays no part: 0.3 covers 15 percent of the remaining
        // way at each step.
        rect->anchoredPosition += (targetPosition - rect->anchoredPosition) * std::clamp(duration * 0.5f, 0.0f, 1.0f);
        // Moving out it aims at the start marker instead, and ends once there.
        const tivra::Vec2 goal = deactivating ? startPosition.position : endPosition.position;
        if (glm::length(rect->anchoredPosition - goal) < 1) {
            rect->anchoredPosition = targetPosition;
            Complete();
        }
        return;
    }
    timeActive += dt;
    // A duration of zero or less counts as finished at once, which also avoids the division.
    const float x = duration > 0 ? std::min(timeActive / duration, 1.0f) : 1;
    const float d = Blend(mode, !deactivating, x);
    Apply(startPosition.position + d * (endPosition.position - startPosition.position),
          startPosition.scale + d * (endPosition.scale - startPosition.scale));
    if (timeActive >= duration) {
        Complete();
    }
}

void MoveToPosition::OnUpdate() {
    Step(tivra::Time::DeltaTime());
}

}  // namespace Tivra3PrimeSlotsDice
