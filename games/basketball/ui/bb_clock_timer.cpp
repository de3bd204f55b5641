/*
 * Turns a falling clock into one-off events: each call cuts the time to tenths, finds the stage it
 * lies in, and answers with a trigger or sound on entering that stage or on reaching the next
 * second of the last ten. The stage and the next call-out time are kept between calls, so one
 * timer has to see one clock's readings in order. Time added back can move it to an earlier stage,
 * which is then announced again.
 */
#include "games/basketball/ui/bb_clock_timer.h"

#include <cmath>

namespace Tivra3PrimeBasketball {

// Cuts rather than rounds, so 9.19 reads 9.1. NaN or infinity reads 0, which the stages take as
// the end.
float BBClockTimer::Tenths(float t) {
    return std::isfinite(t) ? std::floor(t * 10.0f) / 10.0f : 0.0f;
}

BBClockTimer::Step BBClockTimer::OnTimeRemainingChanged(float raw) {
    static const char* const kSeconds[] = {"OneSecTimeSFX",  "TwoSecTimeSFX", "ThreeSecTimeSFX", "FourSecTimeSFX",
                                           "FiveSecTimeSFX", "SixSecTimeSFX", "SevenSecTimeSFX", "EightSecTimeSFX",
                                           "NineSecTimeSFX", "TenSecTimeSFX"};
    const float t = Tenths(raw);
    // The stages' bounds are compared in double precision: a clock showing 30.2 (30.2000008 in single) is still
    // above them, one showing 10.2 (10.1999998) is not.
    const double d = double(t);
    Step step;
    if (d > 30.2) {
        // Time added back above the last 30 seconds.
        if (timerState != TimerState::Reset) {
            step.trigger = "Reset";
            timerState = TimerState::Reset;
        }
    } else if (d > 20.2) {
        if (timerState != TimerState::Seconds30) {
            step.trigger = "Seconds30";
            step.sound = "ThirtySecTimeSFX";
            timerState = TimerState::Seconds30;
        }
    } else if (d > 10.2) {
        if (timerState != TimerState::Seconds20) {
            step.sound = "TwentySecTimeSFX";
            timerState = TimerState::Seconds20;
        }
    } else if (t > 0) {
        // Entering at 10.2 calls "Ten" and sets the next call to 10 - 1 + 0.2 = 9.2, then 8.2 and
        // so on. A jump from 9.2 to 5.5 calls only "Five". The slack absorbs float rounding
        // between the two ways of reaching the same tenth.
        if (timerState != TimerState::Seconds10 || t <= nextTriggerTime + 1e-4f) {
            step.trigger = "Seconds10";
            timerState = TimerState::Seconds10;
            const int n = int(std::floor(t));
            nextTriggerTime = float(n) - 1 + 0.2f;
            _curCountDownNum = n;
            // At 0.2 n is 0: the trigger still goes out but without a sound, and n - 1 never
            // leaves the table.
            if (n >= 1 && n <= 10) {
                step.sound = kSeconds[n - 1];
                --_curCountDownNum;
            }
        }
    } else if (timerState != TimerState::Seconds0) {
        step.trigger = "Seconds0";
        timerState = TimerState::Seconds0;
    }
    return step;
}

}  // namespace Tivra3PrimeBasketball
