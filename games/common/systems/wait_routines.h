#pragma once
// Small waits and progress timers that resume once a frame, for effects, camera flights, scripted sequences and
// notifications. The game-time forms multiply each frame's time by the game's own time scale (0 while paused), read
// afresh every frame. Start them on a component: stopping the routine, or disabling or destroying its owner,
// cancels it without running its actions. An empty action is skipped.
//
//     Start(Tivra3PrimeCommon::TimeDuration(0.3f, Scale(), [this](float left) { overlay->alpha = left; }, nullptr));

#include <functional>

#include "engine/scene/routine.h"

namespace Tivra3PrimeCommon {

using TimeScale = std::function<double()>;
using Action = std::function<void()>;
using Progress = std::function<void(float)>;

// Waits this much engine time (the game's pause does not hold it), then acts.
tivra::Routine Wait(float seconds, Action action);
// Waits this much game time. Zero or less acts at once, within the call that starts it.
tivra::Routine Wait(double seconds, TimeScale scale, Action action);
// Waits while the condition holds, checked once a frame, then acts.
tivra::Routine WaitWhile(std::function<bool()> condition, Action action);
// Reports the part of the time still left, from 1 on the first frame down towards 0 (never 0 itself), then
// completes.
tivra::Routine TimeDuration(float duration, TimeScale scale, Progress onUpdate, Action onComplete);
// As TimeDuration, `speed()` times as fast, in as many whole sub-steps a frame as the speed rounds up to. A speed
// of 0 or less stands still.
tivra::Routine TimeDurationSpeedAdjust(float duration, TimeScale scale, std::function<double()> speed,
                                       Progress onUpdate, Action onComplete);
// As TimeDuration, with one more action the first time the part left falls to `threshold` (or at the end, before
// completing, when it never does).
tivra::Routine TimeDurationThreshold(float duration, TimeScale scale, float threshold, Progress onUpdate,
                                     Action onThresholdComplete, Action onComplete);

}  // namespace Tivra3PrimeCommon
