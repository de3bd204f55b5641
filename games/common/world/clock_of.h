#pragma once
// What a card world reads of its game clock and asks of it: read 0 (and not paused) and do nothing once the clock
// is gone, as while the scene is torn down.
//
//     float GameProtoWorld::TimeRemaining() const { return Tivra3PrimeCommon::ClockOf(gameTimer).TimeRemaining(); }

#include "engine/core/object.h"
#include "framework/core/proto_timer.h"

namespace Tivra3PrimeCommon {

class ClockOf {
public:
    explicit ClockOf(const tivra::Ref<TivProto::ProtoTimer>& clock) : timer(clock.TryGet()) {}

    float TimeRemaining() const { return timer ? timer->TimeRemainingSeconds() : 0; }
    float MaxTime() const { return timer ? timer->MaxTimeSeconds() : 0; }
    float TimeAfterStopped() const { return timer ? timer->TimeAfterStoppedUnprotected() : 0; }
    bool IsPaused() const { return timer && timer->IsPaused(); }
    void Stop() const {
        if (timer) {
            timer->StopTimer();
        }
    }
    // `manualSkip` as the player's own skip.
    void SkipPregame(bool manualSkip) const {
        if (timer) {
            timer->SkipPreGameTimer(manualSkip);
        }
    }

private:
    TivProto::ProtoTimer* timer;
};

}  // namespace Tivra3PrimeCommon
