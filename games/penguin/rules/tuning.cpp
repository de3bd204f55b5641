#include "games/penguin/rules/tuning.h"

namespace Tivra3PrimeGlaciby {

const GameTuningSO& ShippedTuning() {
    static const GameTuningSO kTuning = [] {
        GameTuningSO t;
        // A short wait before the countdown: the player mostly starts with a tap.
        t.GameStartWaitTime = 30.0f;
        t.CharacterMovementDuration = 0.14f;
        return t;
    }();
    return kTuning;
}

}  // namespace Tivra3PrimeGlaciby
