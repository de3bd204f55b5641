/*
 * Delivers an event to the listeners stored under its type number, one list per type. A dispatch
 * locks the list, calls a copy of its listeners and unlocks it; nested dispatches of the same type
 * raise the lock count, and the last unlock merges the queued changes.
 */
#include "legacy/event_hub.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeLegacy {

// Looks the object up by id because a stored pointer could already dangle. A component also counts
// as gone when its owner is being destroyed, even if it is not marked itself.
bool IEventListener::Gone(tivra::ObjectId id) {
    tivra::Object* live = tivra::Object::Find(id);
    if (!live || live->IsBeingDestroyed()) {
        return true;
    }
    auto* component = dynamic_cast<tivra::Component*>(live);
    return component && component->Owner().IsBeingDestroyed();
}

// The method key keeps its default here, so equality rests on target and name. No lifetime check
// is wrapped around the function, unlike in the templated constructor.
IEventListener::IEventListener(const void* target, const std::string& name, std::function<void(const IEvent&)> function)
    : target(target), name(name), call(std::move(function)) {}

// Duplicates are kept: a listener added twice is called twice and needs two removals.
void PendingListenersList::Add(const IEventListener& listener) {
    if (lockCounter > 0) {
        pendingAdds.push_back({listener});
    } else {
        listeners.push_back({listener});
    }
}

void PendingListenersList::Remove(const IEventListener& listener) {
    // Only registered listeners are found; one still pending registration is not.
    auto found = std::find_if(listeners.rbegin(), listeners.rend(),
                              [&](const ListenerBundle& bundle) { return bundle.listener == listener; });
    if (found == listeners.rend()) {
        return;
    }
    if (lockCounter > 0) {
        pendingRemoves.push_back(*found);
    } else {
        // A reverse iterator's base() points one element further on, hence the std::next. With A,
        // B, A the search for A stops at index 2, and this erases index 2, the newest match.
        listeners.erase(std::next(found).base());
    }
}

void PendingListenersList::RemoveNow(const IEventListener& listener) {
    auto found = std::find_if(listeners.rbegin(), listeners.rend(),
                              [&](const ListenerBundle& bundle) { return bundle.listener == listener; });
    if (found != listeners.rend()) {
        listeners.erase(std::next(found).base());
    }
}

// Adds go in before removals. If A is removed and added again during a delivery of A, B, the list
// becomes A, B, A and then loses its last A, so A stays registered once.
void PendingListenersList::Unlock() {
    if (--lockCounter > 0) {
        return;
    }
    lockCounter = 0;
    auto adds = std::move(pendingAdds);
    auto removes = std::move(pendingRemoves);
    pendingAdds.clear();
    pendingRemoves.clear();
    for (auto& bundle : adds) {
        listeners.push_back(std::move(bundle));
    }
    for (const auto& bundle : removes) {
        RemoveNow(bundle.listener);
    }
}

void EventDispatcher::AddEventListener(int type, const IEventListener& listener) {
    eventListeners[type].Add(listener);
}

void EventDispatcher::RemoveEventListener(int type, const IEventListener& listener) {
    auto found = eventListeners.find(type);
    if (found != eventListeners.end()) {
        found->second.Remove(listener);
    }
}

bool EventDispatcher::HasEventListener(int type) const {
    auto found = eventListeners.find(type);
    return found != eventListeners.end() && found->second.GetCount() > 0;
}

void EventDispatcher::DispatchEvent(const IEvent& event) {
    auto found = eventListeners.find(event.GetEventTypeInt());
    if (found == eventListeners.end() || found->second.GetCount() == 0) {
        return;
    }
    // The reference survives a listener registering for a new type, since inserting into a
    // std::map moves no existing element.
    PendingListenersList& list = found->second;
    list.Lock();
    // The walk covers the listeners registered when it began; changes meanwhile wait for the unlock.
    std::vector<ListenerBundle> snapshot = list.Listeners();
    try {
        for (const auto& bundle : snapshot) {
            bundle.listener(event);
        }
    } catch (...) {
        // Without this unlock an error would leave the count raised, and later adds and removals
        // would stay queued.
        list.Unlock();
        throw;
    }
    list.Unlock();
}

}  // namespace Tivra3PrimeLegacy
