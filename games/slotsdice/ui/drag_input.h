#pragma once
// A reel's drag surface: it reports a drag's start, moves and end as the finger's offset from where it pressed, in
// the reel's own units (up positive). The reel decides what a drag does; drags only reach it while
// `canDrag` allows them (a tip waiting for that reel).

#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace tivra {
class RectTransform;
}

namespace Tivra3PrimeSlotsDice {

class DragInput : public tivra::Component,
                  public tivra::BeginDragHandler,
                  public tivra::DragHandler,
                  public tivra::EndDragHandler {
public:
    std::function<bool()> canDrag;
    // Each told the finger's travel from where it went down, in the rectangle's own units.
    std::function<void(tivra::Vec2 offset)> m_startCallback, m_dragCallback, m_endCallback;
    // Where the drag went down, in the rectangle's own units.
    tivra::Vec2 m_startPos{0, 0};
    // The rectangle the positions are taken in: its own (found when unset).
    tivra::RectTransform* RectTransform();

    // Where the finger was for the last start or release, in screen pixels from the lower left.
    tivra::Vec2 Position() const { return position; }

    void OnBeginDrag(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnEndDrag(tivra::PointerEvent& event) override;

private:
    tivra::Vec2 Local(const tivra::PointerEvent& event, bool press);
    tivra::Ref<tivra::RectTransform> m_rectTransform;
    bool dragging = false;
    tivra::Vec2 position{0};
};

}  // namespace Tivra3PrimeSlotsDice
