/*
 * Counts the running tallies and, while there are some, plays a tick at jittered intervals of
 * unscaled time.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "games/golf/ui/end_card.h"

namespace Tivra3PrimeGolf {

std::function<void()> EndCardTally::Begin() {
    ++*running;
    // The closure shares ownership of the counter, so it may outlive the component, and its own
    // flag makes a second call harmless to the count.
    return [counts = running, ended = std::make_shared<bool>(false)] {
        if (!*ended) {
            *ended = true;
            --*counts;
        }
    };
}

bool EndCardTally::MaybePlayTallySound(double now) {
    if (!(now > nextSoundTime) || !play || !draw01) {
        return false;
    }
    play();
    const float d = draw01();
    const float draw = std::isfinite(d) ? std::clamp(d, 0.0f, 1.0f) : 0.5f;
    // Draws of 0, 0.5 and 1 give gaps of 0.04, 0.05 and 0.06 s.
    nextSoundTime = now + double(kCountupInterval) + double((draw - 0.5f) * kCountupRand);
    return true;
}

void EndCardTally::OnUpdate() {
    if (*running > 0) {
        MaybePlayTallySound(tivra::Time::UnscaledNow());
    }
}

}  // namespace Tivra3PrimeGolf
