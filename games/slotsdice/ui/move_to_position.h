#pragma once
// Slides an interface object between two marker points (a place and a scale each): in towards the end marker when
// enabled, out towards the start marker when disabled, over `duration` seconds of scaled time by one of seven
// blends. A slide can run over swapped markers (the same forward motion the other way), which are put back when
// it completes. The tooltip panel slides in and out this way.

#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class RectTransform;
}

namespace Tivra3PrimeSlotsDice {

class MoveToPosition : public tivra::Component {
public:
    enum class TransitionMode {
        SmoothTowards = 0,  // each frame half of `duration` of the way left; done within a unit of the end marker
        LinearFixed = 1,
        ExponentialFixedSlowIn = 2,
        ExponentialFixedSlowOut = 3,
        PopInExponentialFixedSlowOut = 4,
        ExponentialFixedSlowInPopOut = 5,
        PopInPopOut = 6,
    };
    struct Marker {
        tivra::Vec2 position{0, 0};  // the target's anchored position
        float scale = 1;
    };

    TransitionMode mode = TransitionMode::ExponentialFixedSlowOut;
    Marker startPosition, endPosition;
    tivra::Ref<tivra::RectTransform> targetObject;
    float duration = 0.3f;
    std::function<void()> completionCallback;

    // How far from the start marker to the end one a slide stands at x (0 to 1) of its time.
    static float Blend(TransitionMode mode, bool movingIn, float x);

    void Enable(bool enable, bool force);
    // True: puts swapped markers back; false: swaps them if they are not (the slide runs the other way).
    void CheckReverse(bool moveToPosA);
    void Reverse();
    // On the end marker at once; SetToEndPosition also ends any slide, aiming next at the start marker.
    void SetEndPosition();
    void SetToEndPosition();

    bool CurrentState() const { return currentState; }
    bool Completed() const { return completed; }
    bool Active() const { return active; }
    bool IsReversed() const { return isReversed; }
    // One frame of the slide.
    void Step(float dt);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Apply(tivra::Vec2 position, float scale);
    void Complete();

    tivra::Vec2 targetPosition{0, 0};
    bool active = false;
    bool deactivating = false;
    bool currentState = false;
    bool completed = false;
    bool isReversed = false;
    float timeActive = 0;
};

}  // namespace Tivra3PrimeSlotsDice
