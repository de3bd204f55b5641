#pragma once
// Two invisible touch areas of the interface. An InputForwarder takes the touches over its rectangle and raises an
// event for each of the engine's pointer and drag callbacks, for whoever listens. An InputCatcher only takes
// touches: it swallows them over its rectangle, so that what lies below gets none.

#include <string>

#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace Tivra3PrimeCommon {

// A pointer event as the debug log writes it: the finger, where it is, where it went down and whether it drags.
std::string DescribePointerEvent(const tivra::PointerEvent& event);

class InputForwarder : public tivra::Graphic,
                       public tivra::PointerDownHandler,
                       public tivra::PointerClickHandler,
                       public tivra::PointerUpHandler,
                       public tivra::PointerExitHandler,
                       public tivra::PointerEnterHandler,
                       public tivra::BeginDragHandler,
                       public tivra::DragHandler,
                       public tivra::EndDragHandler {
public:
    // Logs every event it receives (a scene setting, off unless set).
    bool dbgLogEvents = false;
    tivra::Event<tivra::PointerEvent&> PointerDown, PointerClick, PointerUp, PointerExit, PointerEnter, BeginDrag, Drag,
        EndDrag;

    // Nothing is drawn; the rectangle still counts for the hit test.
    void PaintRect(tivra::Painter&, const tivra::Mat4&, tivra::RectF, float) override {}

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerClick(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    void OnPointerExit(tivra::PointerEvent& event) override;
    void OnPointerEnter(tivra::PointerEvent& event) override;
    void OnBeginDrag(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnEndDrag(tivra::PointerEvent& event) override;

private:
    void LogEvent(const char* handler, const tivra::PointerEvent& event) const;
};

class InputCatcher : public tivra::Graphic {
public:
    void PaintRect(tivra::Painter&, const tivra::Mat4&, tivra::RectF, float) override {}
};

}  // namespace Tivra3PrimeCommon
