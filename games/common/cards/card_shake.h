#pragma once
// A refused card's shake: it shudders sideways for a moment, dying out.

#include <algorithm>
#include <cmath>

namespace Tivra3PrimeCommon {

struct CardShake {
    static constexpr float kSeconds = 0.3f;

    // Counts the shake's seconds `left` down by `dt` and gives the card's sideways offset, in board units; 0 once
    // it is over.
    static float Step(float& left, float dt) {
        if (left <= 0) {
            return 0;
        }
        left = std::max(0.0f, left - dt);
        return std::sin(left * 60) * 0.04f * (left / kSeconds);
    }
};

}  // namespace Tivra3PrimeCommon
