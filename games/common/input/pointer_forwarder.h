#pragma once
// Touch input of a board: every touchable object carries a `PointerForwarder` that hands its pointer events to one
// `PointerSink`, which finds for itself what lies under the finger. The order is the event system's: pointer-up
// comes before the end of a drag.

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace Tivra3PrimeCommon {

class PointerSink : public tivra::Component {
public:
    virtual void OnPointerDown(tivra::PointerEvent& event) {}
    virtual void OnPointerUp(tivra::PointerEvent& event) {}
    virtual void OnBeginDrag(tivra::PointerEvent& event) {}
    virtual void OnDrag(tivra::PointerEvent& event) {}
    virtual void OnEndDrag(tivra::PointerEvent& event) {}
};

class PointerForwarder : public tivra::Component,
                         public tivra::PointerDownHandler,
                         public tivra::PointerUpHandler,
                         public tivra::BeginDragHandler,
                         public tivra::DragHandler,
                         public tivra::EndDragHandler {
public:
    tivra::Ref<PointerSink> sink;

    void OnPointerDown(tivra::PointerEvent& e) override {
        if (PointerSink* s = sink.TryGet())
            s->OnPointerDown(e);
    }
    void OnPointerUp(tivra::PointerEvent& e) override {
        if (PointerSink* s = sink.TryGet())
            s->OnPointerUp(e);
    }
    void OnBeginDrag(tivra::PointerEvent& e) override {
        if (PointerSink* s = sink.TryGet())
            s->OnBeginDrag(e);
    }
    void OnDrag(tivra::PointerEvent& e) override {
        if (PointerSink* s = sink.TryGet())
            s->OnDrag(e);
    }
    void OnEndDrag(tivra::PointerEvent& e) override {
        if (PointerSink* s = sink.TryGet())
            s->OnEndDrag(e);
    }
};

}  // namespace Tivra3PrimeCommon
