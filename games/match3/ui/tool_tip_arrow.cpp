/*
 * Shows, places and hides the arrow, keeping at most one delayed hide pending, which Display, Hide
 * and destruction cancel.
 */
#include "games/match3/ui/tool_tip_arrow.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "games/match3/world/game_proto_world.h"

namespace Tivra3PrimeMatch3 {

int ToolTipArrow::HideDelayMilliseconds(float seconds) {
    // Under the default rounding mode 0.0625 seconds, or 62.5, gives 62, and 0.1875, or 187.5,
    // gives 188.
    return int(std::nearbyint(double(seconds) * 1000.0));
}

void ToolTipArrow::Display(bool isRegularHint) {
    isShown = true;
    Owner().SetActive(true);
    // An earlier hint's timer must not cut this display short.
    CancelPendingHide();
    if (!isRegularHint) {
        return;
    }
    GameProtoWorld* w = World();
    const int ms = HideDelayMilliseconds(w ? w->tuning.HintVisibleDuration : 0);
    tivra::Ref<ToolTipArrow> self(this);
    hidePending = true;
    pendingHide = tivra::DelayedCall(this, float(ms) / 1000.0f, [self] {
        if (ToolTipArrow* a = self.TryGet()) {
            // Cleared before Hide, so that CancelPendingHide doesn't kill the call that is running
            // now.
            a->hidePending = false;
            a->Hide();
        }
    });
}

void ToolTipArrow::Hide() {
    isShown = false;
    CancelPendingHide();
    Owner().SetActive(false);
}

void ToolTipArrow::SetPositionInCells(float colX, float rowY) {
    GameProtoWorld* w = World();
    if (!w) {
        return;
    }
    Owner().SetPosition(w->CellToWorld(colX, rowY));
    // The cell's width alone sets the scale.
    Owner().SetLocalScale(w->CellSize().x);
}

void ToolTipArrow::CancelPendingHide() {
    if (hidePending) {
        hidePending = false;
        pendingHide.Kill();
    }
}

void ToolTipArrow::OnDestroy() {
    CancelPendingHide();
}

}  // namespace Tivra3PrimeMatch3
