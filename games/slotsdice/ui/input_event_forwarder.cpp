/*
 * Hands a control's drag events to other components and tells a receiver whether it may take an
 * event that rose from below it. Each handler checks its flag and goes through Send, which notes
 * the running forwarder in `passing` for the length of the calls; Forwarded compares against that
 * note, so it must be asked while the event is being handled.
 */
#include "games/slotsdice/ui/input_event_forwarder.h"

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeSlotsDice {

namespace {
// The forwarder whose call is under way: a receiver reached through it sees it here.
const InputEventForwarder* passing = nullptr;
}  // namespace

template <typename H, typename F>
void InputEventForwarder::Send(F&& call) {
    // Receivers are gathered first, so the loop does not walk a list that a handler may be
    // changing. Listed targets that have all expired do not bring the parent back in.
    std::vector<tivra::Component*> receivers;
    if (!targets.empty()) {
        for (const tivra::Ref<tivra::Component>& target : targets) {
            if (tivra::Component* c = target.TryGet()) {
                receivers.push_back(c);
            }
        }
    } else if (tivra::SceneObject* parent = Owner().Parent()) {
        for (size_t i = 0; i < parent->ComponentCount(); ++i) {
            receivers.push_back(parent->ComponentAt(i));
        }
    }
    // A handler may set off another forwarder, so the outer one is put back afterwards.
    const InputEventForwarder* outer = passing;
    passing = this;
    for (tivra::Component* c : receivers) {
        if (auto* handler = dynamic_cast<H*>(c); handler && c->IsActiveAndEnabled()) {
            call(*handler);
        }
    }
    passing = outer;
}

bool InputEventForwarder::Forwarded(const tivra::PointerEvent& event, const tivra::Component& receiver) {
    const tivra::SceneObject* stop = &receiver.Owner();
    // The first forwarder met from the pressed object upwards decides alone. A drag that bubbles
    // up by itself finds `passing` not set to it and is refused, so one drag does not move the
    // receiver twice.
    for (const tivra::SceneObject* at = event.target; at && at != stop; at = at->Parent()) {
        for (size_t i = 0; i < at->ComponentCount(); ++i) {
            if (const auto* forwarder = dynamic_cast<const InputEventForwarder*>(at->ComponentAt(i))) {
                return forwarder->IsActiveAndEnabled() && passing == forwarder;
            }
        }
    }
    return true;
}

void InputEventForwarder::OnBeginDrag(tivra::PointerEvent& event) {
    if (beginDrag) {
        Send<tivra::BeginDragHandler>([&](tivra::BeginDragHandler& h) { h.OnBeginDrag(event); });
    }
}

void InputEventForwarder::OnDrag(tivra::PointerEvent& event) {
    if (drag) {
        Send<tivra::DragHandler>([&](tivra::DragHandler& h) { h.OnDrag(event); });
    }
}

void InputEventForwarder::OnEndDrag(tivra::PointerEvent& event) {
    if (endDrag) {
        Send<tivra::EndDragHandler>([&](tivra::EndDragHandler& h) { h.OnEndDrag(event); });
    }
}

}  // namespace Tivra3PrimeSlotsDice
