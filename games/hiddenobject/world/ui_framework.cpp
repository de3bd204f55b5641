/*
 * Gives the game five timed routines that run their callbacks once the time is spent. Four hand
 * the work to the common routines, wrapping a fixed time scale in a function where one is given.
 * The wait that can be cut short counts its frames down here.
 */
#include "games/hiddenobject/world/ui_framework.h"

#include "engine/core/clock.h"

namespace Tivra3PrimeHiddenObject {

tivra::Routine CommonCoroutines::Wait(float waitTime, Callback callback) {
    return Tivra3PrimeCommon::Wait(waitTime, std::move(callback));
}

// The routine holds `finishInstantly` by reference and reads it again after each frame, so the
// observed value must outlive the routine.
tivra::Routine CommonCoroutines::Wait(float waitTime, const Tivra3PrimeCommon::ObservableValue<bool>& finishInstantly,
                                      Callback callback) {
    double remaining = waitTime;
    while (remaining > 0 && !finishInstantly.Value()) {
        co_await tivra::NextFrame();
        remaining -= double(tivra::Time::DeltaTime());
    }
    // The loop may have ended on the time or on the flag. A flag already up on entry skips the
    // loop but still costs one frame before the callback.
    if (finishInstantly.Value()) {
        co_await tivra::NextFrame();
    }
    if (callback) {
        callback();
    }
}

tivra::Routine CommonCoroutines::Wait(float waitTime, double timeScale, Callback callback) {
    return Tivra3PrimeCommon::Wait(double(waitTime), [timeScale] { return timeScale; }, std::move(callback));
}

tivra::Routine CommonCoroutines::TimeDuration(float duration, double timeScale, std::function<void(float)> onUpdate,
                                              Callback onComplete) {
    return Tivra3PrimeCommon::TimeDuration(
        duration, [timeScale] { return timeScale; }, std::move(onUpdate), std::move(onComplete));
}

tivra::Routine CommonCoroutines::TimeDurationThreshold(float duration, double timeScale, float threshold,
                                                       std::function<void(float)> onUpdate,
                                                       Callback onThresholdComplete, Callback onComplete) {
    return Tivra3PrimeCommon::TimeDurationThreshold(
        duration, [timeScale] { return timeScale; }, threshold, std::move(onUpdate), std::move(onThresholdComplete),
        std::move(onComplete));
}

}  // namespace Tivra3PrimeHiddenObject
