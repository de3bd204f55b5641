#pragma once
// An event that components share by reference instead of knowing each other: sound and vibration requests, the
// table's contacts. Listeners run synchronously in subscription order over the list as it was when the raise
// began; the same object and method subscribed twice runs twice, and one Unsubscribe removes both.
//
// A coolable channel drops a raise that comes sooner than `coolDown` seconds of real time after the last raise it
// accepted, so that a burst of ball clicks or counting ticks plays as one. The window starts at the time 0, so the
// first `coolDown` seconds of the app's life drop everything; an accepted raise moves the window even with no
// listeners.

#include <utility>

#include "engine/core/clock.h"
#include "engine/core/event.h"

namespace Tivra3PrimeCommon {

template <typename... Args>
class EventChannel {
public:
    using Function = typename tivra::Event<Args...>::Function;

    virtual ~EventChannel() = default;

    virtual void Raise(const Args&... args) { channel.Raise(args...); }
    template <typename T, typename R, typename... Params>
    void Subscribe(T* owner, R (T::*method)(Params...)) {
        channel.Add(owner, method);
    }
    int Subscribe(Function function) { return channel.Add(std::move(function)); }
    template <typename T, typename R, typename... Params>
    void Unsubscribe(T* owner, R (T::*method)(Params...)) {
        channel.Remove(owner, method);
    }
    void Unsubscribe(int token) { channel.Remove(token); }
    void UnsubscribeAll() { channel.Clear(); }
    size_t ListenerCount() const { return channel.Count(); }

private:
    tivra::Event<Args...> channel;
};

template <typename... Args>
class CoolableEventChannel : public EventChannel<Args...> {
public:
    float coolDown = 0.1f;

    void Raise(const Args&... args) override {
        const double now = tivra::Time::UnscaledNow();
        if (now < lastRaiseTime + double(coolDown)) {
            return;
        }
        lastRaiseTime = now;
        EventChannel<Args...>::Raise(args...);
    }
    double LastRaiseTime() const { return lastRaiseTime; }

private:
    double lastRaiseTime = 0;
};

}  // namespace Tivra3PrimeCommon
