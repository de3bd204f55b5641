#pragma once
// The HUD clock's stages as the time runs down: the last 30 seconds, the last 20, then every second of the last 10
// called out ("Ten" at 10.2 s down to "One" at 1.2 s), and the end. Each change of the time left gives the stage's
// trigger for the clock's look and the sound to play, if any.

namespace Tivra3PrimeBasketball {

class BBClockTimer {
public:
    enum class TimerState { Reset = 0, Seconds30 = 1, Seconds20 = 2, Seconds10 = 3, Seconds0 = 4 };
    // Both name string literals, so they never dangle.
    struct Step {
        const char* trigger = nullptr;  // "Reset", "Seconds30", "Seconds10", "Seconds0"; none for 20 s
        const char* sound = nullptr;
    };

    // The time left, cut down to tenths first.
    Step OnTimeRemainingChanged(float t);
    TimerState State() const { return timerState; }
    // The time cut down to tenths, as the clock shows it.
    static float Tenths(float t);

private:
    TimerState timerState = TimerState::Reset;
    float nextTriggerTime = 0;
    int _curCountDownNum = 10;
};

}  // namespace Tivra3PrimeBasketball
