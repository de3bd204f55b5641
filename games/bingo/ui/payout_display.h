#pragma once
// The prize meter beside the score in a tournament that pays by score: the prize the shown score would win and a
// bar filling towards the next payout, running through every payout the score passes, a bump and a sound at each.
// Hidden until the tournament says it pays out; while it is hidden, score changes are ignored.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeAPI {
class TournamentInfo;
}

namespace Tivra3PrimeCommon {
class PrizeMeter;
}

namespace Tivra3PrimeLoteria {

class PayoutDisplay : public tivra::Component {
public:
    // The bar and the prize, which count and bump.
    tivra::Ref<Tivra3PrimeCommon::PrizeMeter> meter;
    // Hidden while the meter shows.
    std::vector<tivra::Ref<tivra::SceneObject>> objectsToDisable;
    // Shown and hidden with the meter.
    tivra::Ref<tivra::SceneObject> partnerObject;

    // The tournament pays out: the meter shows, empty, at the prize of no points.
    void Initialize(const Tivra3PrimeAPI::TournamentInfo& tournamentInfo);
    // It does not: the meter and its partner hide.
    void Clear();
    // The shown score changed: the bar runs through the payouts passed, one at a time.
    void OnScoreDisplayChangedAnimated(int score);
    // The same with the bar at the score's progress at once; the payout shown as reached stays.
    void OnScoreDisplayChangedImmediate(int score);
    // The animated change once `delay` seconds of game time have passed.
    void UpdateScoreDisplayDelayed(int score, float delay);
    void UpdatePrizeAmount(float prizeAmount, bool maxPrizeReached);
    // The first payout, best first, whose threshold the score reaches; the payout count when none.
    int getPayoutIndex(int score) const;
    bool Shown() const;
};

}  // namespace Tivra3PrimeLoteria
