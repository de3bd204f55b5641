#pragma once
// The decision of a shot at the needle's release: the option of the spot the needle came closest to, the aim error
// and the made type. The error stream draws once for each option that improves the choice (twice for a far miss
// that may go either side), which a replay relies on.

#include <vector>

#include "engine/core/math.h"
#include "games/basketball/play/bb_court.h"
#include "games/basketball/play/bb_records.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeBasketball {

struct ShotDecisionInputs {
    float power = 0;
    tivra::Vec2 debugErrorBias{0};
    bool wideBackboardActive = false;
    bool backboardBonusActive = false;
};

BBShotParams CalcShotParams(const ShotDecisionInputs& in, BBStartPoint& spot, const std::vector<BBShotData>& allShots,
                            Tivra3PrimeAPI::Tivra3PrimeRandom& errorStream);

}  // namespace Tivra3PrimeBasketball
