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

Tivra3PrimeAppKit::SafeTimer* PlayingRules::NewRouletteTimer(std::unique_ptr<Tivra3PrimeAppKit::SafeTimer>& timer) {
    timer = std::make_unique<Tivra3PrimeAppKit::SafeTimer>(&store);
    timer->InitSafe(Tivra3PrimeAppKit::SafeDuration::Of(config.MultiplierTime), true);
    return timer.get();
}

// Whether the extra-hand roulette marked a box this hand.

bool PlayingRules::ShouldGiveExtraHand(int type) const {
    return GetInt(std::string("scorelock_give_extra_hand") + Name(ScoreType(type)), 0) == 1;
}

}  // namespace Tivra3PrimeSlotsDice
