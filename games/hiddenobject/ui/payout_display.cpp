/*
 * Swaps part of the display for a prize meter and back, and feeds the meter new totals. Initialize
 * and Clear mirror each other: both flip the same objects and empty the queue of delayed totals. A
 * delayed total waits in that queue until OnUpdate has counted it down, then takes the same path
 * as a direct animated change. The meter is looked up before each use, so a call without one does
 * nothing or returns a plain default.
 */
#include "games/hiddenobject/ui/payout_display.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "games/common/hud/prize_meter.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeHiddenObject {

void PayoutDisplay::Initialize(const Tivra3PrimeAPI::TournamentInfo& tournamentInfo) {
    Owner().SetActive(true);
    for (tivra::Ref<tivra::SceneObject>& o : objectsToDisable) {
        if (tivra::SceneObject* p = o.TryGet()) {
            p->SetActive(false);
        }
    }
    if (tivra::SceneObject* p = partnerObject.TryGet()) {
        p->SetActive(true);
    }
    // Totals queued during an earlier showing must not reach the freshly set up meter.
    delayed.clear();
    if (Tivra3PrimeCommon::PrizeMeter* m = meter.TryGet()) {
        m->options.placeSteps = true;
        m->Initialize(tournamentInfo.payoutTable);
    }
}

void PayoutDisplay::Clear() {
    Owner().SetActive(false);
    for (tivra::Ref<tivra::SceneObject>& o : objectsToDisable) {
        if (tivra::SceneObject* p = o.TryGet()) {
            p->SetActive(true);
        }
    }
    if (tivra::SceneObject* p = partnerObject.TryGet()) {
        p->SetActive(false);
    }
    delayed.clear();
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
    delayed.push_back({score, delay});
}

bool PayoutDisplay::IsAnimating() const {
    const Tivra3PrimeCommon::PrizeMeter* m = meter.TryGet();
    return m && m->Animating();
}

int PayoutDisplay::payoutIndex() const {
    const Tivra3PrimeCommon::PrizeMeter* m = meter.TryGet();
    return m ? m->PayoutIndex() : 0;
}

void PayoutDisplay::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    // The index moves on only past an entry that stays, because erasing shifts the next one into
    // the same slot. Entries due in one frame fire in the order they were queued.
    for (size_t i = 0; i < delayed.size();) {
        delayed[i].left -= dt;
        if (delayed[i].left > 0) {
            ++i;
            continue;
        }
        // Copied out first, since the erase destroys the entry. A delay of 0.5 with frames of 0.2
        // leaves 0.3, then 0.1, and fires on the third frame.
        const int score = delayed[i].score;
        delayed.erase(delayed.begin() + std::ptrdiff_t(i));
        OnScoreDisplayChangedAnimated(score);
    }
}

}  // namespace Tivra3PrimeHiddenObject
