/*
 * Shows the marker with one delayed call to hide it again, and cancels that call on an early hide
 * or on destruction.
 */
#include "games/match3/ui/hint.h"

#include "engine/scene/scene_object.h"
#include "games/match3/ui/tool_tip_arrow.h"
#include "games/match3/world/game_proto_world.h"

namespace Tivra3PrimeMatch3 {

void Hint::Display() {
    isShown = true;
    Owner().SetActive(true);
    // A marker shown again mid-wait drops the old timer and gets its full time anew.
    CancelPendingHide();
    GameProtoWorld* w = World();
    const int ms = ToolTipArrow::HideDelayMilliseconds(w ? w->tuning.HintVisibleDuration : 0);
    tivra::Ref<Hint> self(this);
    hidePending = true;
    hideRoutine = tivra::DelayedCall(this, float(ms) / 1000.0f, [self] {
        if (Hint* h = self.TryGet()) {
            // Cleared first, so Hide does not kill the call it is running in.
            h->hidePending = false;
            h->Hide();
        }
    });
}

void Hint::Hide() {
    isShown = false;
    CancelPendingHide();
    Owner().SetActive(false);
}

void Hint::SetPositionInCells(float column, float row) {
    if (GameProtoWorld* w = World()) {
        Owner().SetPosition(w->CellToWorld(column, row));
    }
}

void Hint::CancelPendingHide() {
    if (hidePending) {
        hidePending = false;
        hideRoutine.Kill();
    }
}

void Hint::OnDestroy() {
    CancelPendingHide();
}

}  // namespace Tivra3PrimeMatch3
