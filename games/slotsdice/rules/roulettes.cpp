/*
 * Lends out the timers that run the two roulettes and answers two questions about boxes: which
 * ones a roulette may land on, and which one holds an extra hand. A timer is asked of events
 * first; when none comes, one is taken from a pool that these rules own. Every timer goes back
 * through the same release, which returns it to where it came from.
 */
#include <algorithm>
#include <string>

#include "engine/core/clock.h"
#include "games/slotsdice/rules/playing_rules.h"

namespace Tivra3PrimeSlotsDice {

bool PlayingRules::Acceptable(int type) const {
    if (type == int(ScoreType::FiveOAK)) {
        return false;
    }
    return !(config.UsePairs.Get() && (type == int(ScoreType::OnePair) || type == int(ScoreType::TwoPair)));
}

Tivra3PrimeAppKit::SafeTimer* PlayingRules::NewRouletteTimer(Tivra3PrimeAppKit::SafeTimer*& timer) {
    ReleaseRouletteTimer(timer);
    const auto length = Tivra3PrimeAppKit::SafeDuration::Of(config.MultiplierTime);
    if ((timer = events.GetNewSafeTimer(length, true))) {
        return timer;
    }
    // The pool grows when no free timer is left. The timers sit behind unique_ptr, so growing the
    // vector leaves earlier pointers valid.
    if (freeTimers.empty()) {
        ownTimers.push_back(std::make_unique<Tivra3PrimeAppKit::SafeTimer>(&store));
        freeTimers.push_back(ownTimers.back().get());
    }
    timer = freeTimers.front();
    freeTimers.erase(freeTimers.begin());
    timer->InitSafe(length, true);
    return timer;
}

PlayingRules::~PlayingRules() {
    ReleaseRouletteTimer(m_multiplierUI.m_rouletteTimer);
    ReleaseRouletteTimer(m_extraHandsUI.m_rouletteTimer);
}

void PlayingRules::ReleaseRouletteTimer(Tivra3PrimeAppKit::SafeTimer*& timer) {
    if (!timer) {
        return;
    }
    const bool own = std::any_of(ownTimers.begin(), ownTimers.end(), [&](const auto& t) { return t.get() == timer; });
    if (!own) {
        events.ReleaseTimer(timer);
    } else if (std::find(freeTimers.begin(), freeTimers.end(), timer) == freeTimers.end()) {
        // Listed once: a second entry would hand the same timer to two roulettes.
        freeTimers.push_back(timer);
    }
    timer = nullptr;
}

// Whether the extra-hand roulette marked a box this hand.

bool PlayingRules::ShouldGiveExtraHand(int type) const {
    return GetInt(std::string("scorelock_give_extra_hand") + Name(ScoreType(type)), 0) == 1;
}

}  // namespace Tivra3PrimeSlotsDice
