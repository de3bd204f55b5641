#pragma once
// The runtime's publish-and-subscribe channel. Listeners of one event type run synchronously in registration
// order; adds and removals made while that type is being delivered wait until the outermost delivery ends.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/event.h"

namespace Tivra3PrimeLegacy {

class IEvent {
public:
    virtual ~IEvent() = default;
    virtual int GetEventTypeInt() const = 0;
};

// An event class whose number is fixed with its type, as a game's numbered events are:
// `struct ScoreUpdatedEvent : NumberedEvent<100000> { ... };` answers 100000 and names it `ID` for listeners.
template <int Id>
class NumberedEvent : public IEvent {
public:
    static constexpr int ID = Id;
    int GetEventTypeInt() const override { return Id; }
};

// A callback bound to a target and one of its methods. Two listeners built from the same pair are equal, so a
// listener rebuilt for removal finds the registered one.
class IEventListener {
public:
    IEventListener() = default;

    // The handler takes the concrete event class; a delivery of another class is refused with an error. A target
    // that is a scene object or component is called only while it lives: one destroyed without leaving (a
    // component that never woke gets no destruction hook) is passed over, from the moment it is destroyed.
    template <typename T, typename E>
    IEventListener(T* target, void (T::*method)(const E&))
        : target(target),
          method(tivra::detail::KeyOf(method)),
          call([target, method, id = IdOf(target)](const IEvent& event) {
              if (id && Gone(id)) {
                  return;
              }
              const E* concrete = dynamic_cast<const E*>(&event);
              if (!concrete) {
                  throw std::logic_error(std::string("event listener expected ") + typeid(E).name());
              }
              (target->*method)(*concrete);
          }) {}

    // A plain function under an explicit identity (target and a name for the method).
    IEventListener(const void* target, const std::string& name, std::function<void(const IEvent&)> function);

    void operator()(const IEvent& event) const { call(event); }
    bool operator==(const IEventListener& other) const {
        return target == other.target && method == other.method && name == other.name;
    }

private:
    // Freed, or destroyed and waiting for the end of the frame (itself or the object it sits on).
    static bool Gone(tivra::ObjectId id);
    template <typename T>
    static tivra::ObjectId IdOf(T* target) {
        if constexpr (std::is_base_of_v<tivra::Object, T>) {
            return target ? target->Id() : tivra::ObjectId{};
        } else {
            return {};
        }
    }

    const void* target = nullptr;
    tivra::detail::MethodKey method{};
    std::string name;
    std::function<void(const IEvent&)> call;
};

struct ListenerBundle {
    IEventListener listener;
};

// The listeners of one event type.
class PendingListenersList {
public:
    void Add(const IEventListener& listener);
    void Remove(const IEventListener& listener);
    void Lock() { ++lockCounter; }
    // Applies the changes held back once the outermost delivery has ended.
    void Unlock();
    // Registered plus pending registrations.
    int GetCount() const { return int(listeners.size() + pendingAdds.size()); }
    const std::vector<ListenerBundle>& Listeners() const { return listeners; }

private:
    int lockCounter = 0;
    std::vector<ListenerBundle> pendingAdds;
    std::vector<ListenerBundle> pendingRemoves;
    std::vector<ListenerBundle> listeners;

    void RemoveNow(const IEventListener& listener);
};

class EventDispatcher {
public:
    void AddEventListener(int type, const IEventListener& listener);
    void RemoveEventListener(int type, const IEventListener& listener);
    bool HasEventListener(int type) const;
    // Delivers before it returns; an error in a listener ends the delivery and reaches the caller.
    void DispatchEvent(const IEvent& event);

private:
    std::map<int, PendingListenersList> eventListeners;
};

class LMEventHub : public EventDispatcher {};

}  // namespace Tivra3PrimeLegacy
