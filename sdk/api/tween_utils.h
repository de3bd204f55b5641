#pragma once
// A linear interpolation, and a callback delayed by milliseconds of game time, run on a component of its own that
// is made on first use.

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Tivra3PrimeAPI {

class TweenUtils : public tivra::Component {
public:
    // start + (end - start) * progress, not clamped.
    static float GetTweenedValue(float start, float end, float progress) { return start + (end - start) * progress; }
    // Calls back once, `delay` ms of scaled game time later (never inside this call, even for 0).
    static void ExecuteDeferredCallback(std::function<void()> callback, int delay);
    static TweenUtils* GetTweenUtils();

private:
    static tivra::Routine Deferred(std::function<void()> callback, int delay);
};

}  // namespace Tivra3PrimeAPI
