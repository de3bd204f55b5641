#include "games/penguin/rules/tuning.h"

namespace Tivra3PrimeGlaciby {

const GameTuning& ShippedTuning() {
    static const GameTuning kTuning = [] {
        GameTuning t;
        // A short wait before the countdown: the player mostly starts with a tap.
        t.gameStartWaitTime = 30.0f;
        t.characterMovementDuration = 0.14f;
        return t;
    }();
    return kTuning;
}

}  // namespace Tivra3PrimeGlaciby
