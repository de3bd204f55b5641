#pragma once
// The legacy rules' hint marker: a ring on the gem the hint suggests. Shown, it hides itself after the hint's
// visible time; hidden early (a swap, a hypercube, a board that changes size, the end of the game), its pending
// hide is forgotten, so a marker shown again is hidden only by its own.

#include "engine/scene/tween.h"
#include "games/match3/world/game_proto_comp.h"

namespace Tivra3PrimeMatch3 {

class Hint : public GameProtoComp {
public:
    void Display();
    void Hide();
    // Puts the marker on the cell (column, row) of the board as it stands; its size is the caller's.
    void SetPositionInCells(float column, float row);
    bool IsShown() const { return isShown; }

protected:
    void OnDestroy() override;

private:
    bool isShown = false;
    tivra::TweenHandle hideRoutine;
    bool hidePending = false;
    void CancelPendingHide();
};

}  // namespace Tivra3PrimeMatch3
