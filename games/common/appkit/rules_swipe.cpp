/*
 * Reports the horizontal travel during a drag and, on release, turns the whole travel from press
 * to release into at most one page step.
 */
#include "games/common/appkit/rules_swipe.h"

#include <cmath>

namespace Tivra3PrimeAppKit {

int RulesSwipe::Evaluate(float startX, float endX) const {
    // With a threshold of 30, a press at 100 released at 129 gives 0, at 130 gives -1 and at 60
    // gives 1.
    if (std::fabs(endX - startX) < threshold) {
        return 0;
    }
    return startX < endX ? -1 : 1;
}

void RulesSwipe::OnDrag(tivra::PointerEvent& event) {
    if (onDrag) {
        onDrag(event.position.x - event.pressPosition.x);
    }
}

void RulesSwipe::OnPointerUp(tivra::PointerEvent& event) {
    if (onRelease) {
        onRelease();
    }
    const int by = Evaluate(event.pressPosition.x, event.position.x);
    if (by != 0 && onSwipe) {
        onSwipe(by);
    }
}

}  // namespace Tivra3PrimeAppKit
