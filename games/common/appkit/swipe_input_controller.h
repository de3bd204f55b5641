#pragma once
// Records the drags made on its object: where each began and where it ended, in screen pixels, and tells its
// listeners as each one ends. What a drag means is left to them (the how-to-play pages turn on a long enough one).

#include <array>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace Tivra3PrimeAppKit {

class SwipeInputController : public tivra::Component,
                             public tivra::BeginDragHandler,
                             public tivra::DragHandler,
                             public tivra::EndDragHandler {
public:
    // Runs at the end of every drag, after its end is recorded.
    void AddActionToEndDrag(std::function<void()> callback);
    // The last drag's start and end.
    std::array<tivra::Vec2, 2> GetSwipePositions() const { return {m_dragStartPos, m_dragEndPos}; }

    // The drag starts where the finger went down, not where it had moved far enough to count as a drag.
    void OnBeginDrag(tivra::PointerEvent& event) override { m_dragStartPos = event.pressPosition; }
    void OnDrag(tivra::PointerEvent& event) override {}
    void OnEndDrag(tivra::PointerEvent& event) override;

private:
    std::vector<std::function<void()>> m_callback;
    tivra::Vec2 m_dragStartPos{0}, m_dragEndPos{0};
};

}  // namespace Tivra3PrimeAppKit
