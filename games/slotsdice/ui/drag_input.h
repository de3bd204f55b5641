#pragma once
// A reel's drag surface: it reports a drag's start, moves and end as the finger's vertical offset from where it
// pressed, in the reel's own units (up positive). The reel decides what a drag does; drags only reach it while
// `canDrag` allows them (a tip waiting for that reel).

#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace Tivra3PrimeSlotsDice {

class DragInput : public tivra::Component,
                  public tivra::BeginDragHandler,
                  public tivra::DragHandler,
                  public tivra::EndDragHandler {
public:
    std::function<bool()> canDrag;
    std::function<void(float y)> m_startCallback, m_dragCallback, m_endCallback;

    // Where the finger was for the last start or release, in screen pixels from the lower left.
    tivra::Vec2 Position() const { return position; }

    void OnBeginDrag(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnEndDrag(tivra::PointerEvent& event) override;

private:
    float LocalY(const tivra::PointerEvent& event, bool press) const;
    bool dragging = false;
    float startY = 0;
    tivra::Vec2 position{0};
};

}  // namespace Tivra3PrimeSlotsDice
