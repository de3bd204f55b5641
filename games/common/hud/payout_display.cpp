/*
 * Passes score changes on to a `PrizeMeter`, deciding whether, when and in which form each one
 * arrives. Changes that wait, in `pending` or in a tween call, end up in
 * `OnScoreDisplayChangedAnimated`, so its hidden and repeat rules apply when the delay ends, not
 * when the change was asked for. `Initialize` and `Clear` both empty the list and raise
 * `generation`, which cancels waiting changes of both kinds.
 */
#include "games/common/hud/payout_display.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "games/common/hud/prize_meter.h"
#include "sdk/bridge/payout_table.h"

namespace Tivra3PrimeCommon {

namespace {

void SetActive(const tivra::Ref<tivra::SceneObject>& ref, bool active) {
    if (tivra::SceneObject* object = ref.TryGet()) {
        object->SetActive(active);
    }
}

}  // namespace

void PayoutDisplay::Initialize(const Tivra3PrimeAPI::PayoutTable& table) {
    Owner().SetActive(true);
    for (const tivra::Ref<tivra::SceneObject>& object : objectsToDisable) {
        SetActive(object, false);
    }
    SetActive(partnerObject, true);
    pending.clear();
    ++generation;
    // Scores are clamped to 0 or more, so -1 keeps the first animated change after this from
    // counting as a repeat.
    lastScore = -1;
    initialized = true;
    if (PrizeMeter* m = meter.TryGet()) {
        m->Initialize(table);
    }
}

void PayoutDisplay::Clear() {
    Owner().SetActive(false);
    if (options.restoreOnClear) {
        for (const tivra::Ref<tivra::SceneObject>& object : objectsToDisable) {
            SetActive(object, true);
        }
    }
    SetActive(partnerObject, false);
    pending.clear();
    ++generation;
}

bool PayoutDisplay::Shown() const {
    return Owner().ActiveInHierarchy();
}

bool PayoutDisplay::Animating() const {
    const PrizeMeter* m = meter.TryGet();
    return m && m->Animating();
}

void PayoutDisplay::OnScoreDisplayChangedAnimated(int score) {
    score = std::max(score, 0);
    PrizeMeter* m = meter.TryGet();
    // A score ignored while hidden is not stored in `lastScore`, so the same score still counts as
    // new once the meter shows.
    if (!m || (options.ignoreWhileHidden && !Shown()) || (options.skipRepeats && score == lastScore)) {
        return;
    }
    lastScore = score;
    m->OnScoreDisplayChanged(score);
}

void PayoutDisplay::OnScoreDisplayChangedImmediate(int score) {
    score = std::max(score, 0);
    PrizeMeter* m = meter.TryGet();
    if (!m || !initialized) {
        return;
    }
    lastScore = score;
    switch (options.immediate) {
        case PayoutDisplayOptions::Immediate::Show:
            m->ShowImmediately(score);
            break;
        case PayoutDisplayOptions::Immediate::Follow:
            m->UpdateScoreDisplay(score);
            break;
        case PayoutDisplayOptions::Immediate::Run:
            m->OnScoreDisplayChanged(score);
            break;
    }
}

void PayoutDisplay::UpdateScoreDisplayDelayed(int score, float delay) {
    if (options.immediateWhileHidden && !Shown()) {
        OnScoreDisplayChangedImmediate(score);
        return;
    }
    if (options.delay == PayoutDisplayOptions::Delay::GameTime) {
        pending.push_back({score, delay});
        return;
    }
    // The call keeps a reference it can test and the generation it was made in: made at 4, it does
    // nothing once `Clear` has raised the count to 5.
    tivra::DelayedCall(this, delay, [self = tivra::Ref(this), score, made = generation] {
        if (PayoutDisplay* display = self.TryGet(); display && display->generation == made) {
            display->OnScoreDisplayChangedAnimated(score);
        }
    });
}

void PayoutDisplay::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    for (size_t i = 0; i < pending.size();) {
        pending[i].left -= dt;
        if (pending[i].left > 0) {
            ++i;
            continue;
        }
        // The score is copied before its entry is erased, and `i` stays put because the next entry
        // has moved into its place. With 0.5 seconds to wait and frames of 0.2, the change runs in
        // the third.
        const int score = pending[i].score;
        pending.erase(pending.begin() + std::ptrdiff_t(i));
        OnScoreDisplayChangedAnimated(score);
    }
}

}  // namespace Tivra3PrimeCommon
