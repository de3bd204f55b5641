#pragma once
// Passes a control's pointer events on to other components: those listed in `targets`, or, with none listed, those
// on the control's parent. A small button laid over a bigger control (the tip's minus and plus over their reel)
// thereby lets a drag that starts on it move the control beneath, while its own press stays its own. Each kind of
// event passes only while its flag is on; a receiver that does not handle a kind is skipped. Only drags travel
// through a forwarder: a press, a release and a click stay with the control's own button.
//
// A control that carries a forwarder speaks to what lies under it only through the forwarder: receivers that
// honour `Forwarded` (the reels' drag) take no event that rose to them past a forwarder switched off.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace Tivra3PrimeSlotsDice {

class InputEventForwarder : public tivra::Component,
                            public tivra::BeginDragHandler,
                            public tivra::DragHandler,
                            public tivra::EndDragHandler {
public:
    bool beginDrag = true;
    bool drag = true;
    bool endDrag = true;
    std::vector<tivra::Ref<tivra::Component>> targets;

    // Whether an event pressed on `target` may reach `receiver`: true unless a forwarder on the way from the one up
    // to the other is switched off, or is on but the event came up around it rather than through it.
    static bool Forwarded(const tivra::PointerEvent& event, const tivra::Component& receiver);

    void OnBeginDrag(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnEndDrag(tivra::PointerEvent& event) override;

private:
    template <typename H, typename F>
    void Send(F&& call);
};

}  // namespace Tivra3PrimeSlotsDice
