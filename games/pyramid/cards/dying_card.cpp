/*
 * Runs the crumble on a clock that restarts with each enabling, and leaves size, opacity and the
 * gone flag for others to read.
 */
#include "games/pyramid/cards/dying_card.h"

#include <algorithm>

#include "engine/core/clock.h"

namespace Tivra3PrimeStonerise {

void DyingCard::Begin(float after) {
    delay = std::max(0.0f, after);
    // Switching off first makes OnEnable reset the clock even if a crumble was already running.
    SetEnabled(false);
    SetEnabled(true);
}

void DyingCard::OnEnable() {
    age = 0;
    scale = 1;
    alpha = 1;
    gone = false;
}

void DyingCard::OnLateUpdate() {
    age += tivra::Time::DeltaTime();
    const float c = age - delay;
    if (c <= 0) {
        return;
    }
    const float t = std::min(1.0f, c / crumbleTime);
    scale = 1 + 0.25f * t;
    alpha = 1 - t;
    gone = c > crumbleTime;
}

}  // namespace Tivra3PrimeStonerise
