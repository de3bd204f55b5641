#pragma once
// The game clock's warning points: the clock pulses once as it reaches each, from the highest down, and at or below
// the countdown's start with the countdown's pulse. Time added makes the points below the new time due again.

#include <cmath>
#include <vector>

namespace Tivra3PrimeMatch3 {

class ClockWarnings {
public:
    enum class Pulse { None, Warning, Countdown };

    std::vector<int> TimeWarnings{30, 10, 5, 4, 3, 2, 1};
    int CountdownStartSeconds = 5;

    // The clock now shows secondsLeft: the pulse it plays, at most one a call.
    Pulse Update(float secondsLeft) {
        if (secondsLeft > float(previousTimeLeft)) {
            warningIndex = 0;
            for (size_t i = 0; i < TimeWarnings.size(); ++i) {
                if (secondsLeft <= float(TimeWarnings[i])) {
                    warningIndex = int(i) + 1;
                    break;
                }
            }
        }
        const int s = int(std::floor(secondsLeft));
        previousTimeLeft = s;
        if (s < 1 || warningIndex >= int(TimeWarnings.size()) || TimeWarnings[size_t(warningIndex)] < s) {
            return Pulse::None;
        }
        ++warningIndex;
        return s > CountdownStartSeconds ? Pulse::Warning : Pulse::Countdown;
    }

private:
    int warningIndex = 0;
    int previousTimeLeft = 99999;
};

}  // namespace Tivra3PrimeMatch3
