/*
 * Passes the tournament's payouts and each score change on to a prize meter that may be absent.
 * Every method looks the meter up again, so without one the calls change no bar or prize, and the
 * two queries answer false and 0. Initialize comes first, because it hands over the payout table.
 */
#include "games/bingo/ui/payout_display.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "games/common/hud/prize_meter.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeLoteria {

void PayoutDisplay::Initialize(const Tivra3PrimeAPI::TournamentInfo& tournamentInfo) {
    Tivra3PrimeCommon::PrizeMeter* m = meter.TryGet();
    if (!m) {
        // Without a meter the objects it would replace stay on show and the partner is left alone.
        return;
    }
    m->Owner().SetActive(true);
    for (const tivra::Ref<tivra::SceneObject>& o : objectsToDisable) {
        if (tivra::SceneObject* object = o.TryGet()) {
            object->SetActive(false);
        }
    }
    if (tivra::SceneObject* partner = partnerObject.TryGet()) {
        partner->SetActive(true);
    }
    m->Initialize(tournamentInfo.payoutTable);
}

void PayoutDisplay::Clear() {
    if (Tivra3PrimeCommon::PrizeMeter* m = meter.TryGet()) {
        m->Owner().SetActive(false);
    }
    if (tivra::SceneObject* partner = partnerObject.TryGet()) {
        partner->SetActive(false);
    }
}

// A meter that is switched on still counts as hidden while an object above it is off.
bool PayoutDisplay::Shown() const {
    const Tivra3PrimeCommon::PrizeMeter* m = meter.TryGet();
    return m && m->Owner().ActiveInHierarchy();
}

void PayoutDisplay::OnScoreDisplayChangedAnimated(int score) {
    if (Tivra3PrimeCommon::PrizeMeter* m = meter.TryGet()) {
        m->OnScoreDisplayChanged(score);
    }
}

void PayoutDisplay::OnScoreDisplayChangedImmediate(int score) {
    if (Tivra3PrimeCommon::PrizeMeter* m = meter.TryGet()) {
        m->ShowImmediately(score);
    }
}

void PayoutDisplay::UpdateScoreDisplayDelayed(int score, float delay) {
    // The score is fixed when the call is made, not when the delay ends. The display is looked up
    // again then, as it may be gone by that time.
    tivra::DelayedCall(this, delay, [self = tivra::Ref(this), score] {
        if (PayoutDisplay* display = self.TryGet()) {
            display->OnScoreDisplayChangedAnimated(score);
        }
    });
}

void PayoutDisplay::UpdatePrizeAmount(float prizeAmount, bool maxPrizeReached) {
    if (Tivra3PrimeCommon::PrizeMeter* m = meter.TryGet()) {
        m->UpdatePrizeAmount(prizeAmount, maxPrizeReached);
    }
}

int PayoutDisplay::getPayoutIndex(int score) const {
    const Tivra3PrimeCommon::PrizeMeter* m = meter.TryGet();
    return m ? m->GetPayoutIndex(score) : 0;
}

}  // namespace Tivra3PrimeLoteria
