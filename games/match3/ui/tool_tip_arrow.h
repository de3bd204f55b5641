#pragma once
// The arrow that points a swap over the board: the hint's, the first-game tooltips' and the tour's. It stands on a
// cell, one cell in size; a regular hint hides itself after the hint's visible time, a tooltip's arrow only when
// it is told to.

#include "engine/scene/tween.h"
#include "games/match3/world/game_proto_comp.h"

namespace Tivra3PrimeMatch3 {

class ToolTipArrow : public GameProtoComp {
public:
    // Shows the arrow; with `isRegularHint` it hides after `HintVisibleDuration`.
    void Display(bool isRegularHint);
    void Hide();
    // Puts the arrow on the cell (colX, rowY) of the board as it stands, scaled to the cell's side.
    void SetPositionInCells(float colX, float rowY);
    bool IsShown() const { return isShown; }
    // The automatic hide's delay for a visible time in seconds: whole milliseconds, halves to the even one.
    static int HideDelayMilliseconds(float seconds);

protected:
    void OnDestroy() override;

private:
    bool isShown = false;
    tivra::TweenHandle pendingHide;
    bool hidePending = false;
    void CancelPendingHide();
};

}  // namespace Tivra3PrimeMatch3
