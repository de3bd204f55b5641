/*
 * Counts each shot the controller announces: Attach subscribes a callback holding a Ref, and the
 * callback does nothing once that Ref no longer finds the component.
 */
#include "games/golf/ui/shot_history_indicator.h"

#include "engine/core/object.h"

namespace Tivra3PrimeGolf {

void ShotHistoryIndicator::Attach(GameController& controller) {
    tivra::Ref<ShotHistoryIndicator> self(this);
    controller.takingShot.Subscribe([self](const ShotParams& shotParams) {
        if (ShotHistoryIndicator* s = self.TryGet()) {
            s->OnExecuteShot(shotParams);
        }
    });
}

void ShotHistoryIndicator::OnExecuteShot(const ShotParams&) {
    ++shotsHeard;
}

}  // namespace Tivra3PrimeGolf
