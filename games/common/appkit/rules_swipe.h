#pragma once
// Turns the how-to-play pages by a swipe: a drag of at least `threshold` screen pixels across goes back a page when
// it went right and on a page when it went left; a shorter one does nothing. While the finger is down the page
// follows it across, and it is told when the finger lets go.

#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace Tivra3PrimeAppKit {

class RulesSwipe : public tivra::Component,
                   public tivra::PointerDownHandler,
                   public tivra::PointerUpHandler,
                   public tivra::DragHandler {
public:
    float threshold = 30;
    std::function<void(int by)> onSwipe;
    // The finger's travel across since it went down, in screen pixels; and its release, before any turn.
    std::function<void(float dx)> onDrag;
    std::function<void()> onRelease;

    // The turn a drag from one x to another gives: -1, +1, or 0 for none.
    int Evaluate(float startX, float endX) const;

    void OnPointerDown(tivra::PointerEvent& event) override {}
    void OnPointerUp(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
};

}  // namespace Tivra3PrimeAppKit
