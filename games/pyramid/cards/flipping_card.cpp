/*
 * Times a turn and works out the stone's width and visible side from one clock.
 */
#include "games/pyramid/cards/flipping_card.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"

namespace Tivra3PrimeStonerise {

void FlippingCard::Begin(bool endsFaceDown) {
    targetFaceDown = endsFaceDown;
    // During a turn only the target changes; the running clock is left alone.
    if (!Enabled() && endsFaceDown != shownFaceDown) {
        clock = 0;
        SetEnabled(true);
    }
}

void FlippingCard::OnLateUpdate() {
    clock += tivra::Time::DeltaTime();
    if (clock >= halfTime && targetFaceDown != shownFaceDown) {
        shownFaceDown = targetFaceDown;
    }
    // With halfTime 0.1 the width is about 0.71 at 0.05 seconds, 0 at 0.1 as the side changes, and
    // 1 at 0.2.
    squeeze = std::abs(std::cos(std::min(1.0f, clock / (2 * halfTime)) * 3.14159f));
    if (clock >= 2 * halfTime) {
        squeeze = 1;
        clock = 0;
        // Asked to turn back while it turned: once more.
        SetEnabled(targetFaceDown != shownFaceDown);
    }
}

}  // namespace Tivra3PrimeStonerise
