#pragma once
// Synchronous multicast events. Listeners run in subscription order over a snapshot taken when the event is
// raised, so adding or removing listeners inside a raise is safe. A listener bound to an Object ends with it.

#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace tivra {

namespace detail {

// Member function pointers compare by their bytes, so that (owner, method) can name a listener.
using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

template <typename M>
MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
}

void LogListenerFailure(ObjectId owner, const char* what);

}  // namespace detail

template <typename... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    // Binds a method of an Object; it is called while the object lives.
    template <typename T, typename R, typename... Params>
    void Add(T* owner, R (T::*method)(Params...)) {
        AddListener(owner->Id(), detail::KeyOf(method), true,
                    [owner, method](Args&&... args) { (owner->*method)(std::forward<Args>(args)...); });
    }
    // Binds a function to an Object's life; RemoveAll(owner) takes it off.
    template <typename T>
    void Add(T* owner, Function function) {
        AddListener(owner->Id(), {}, false, std::move(function));
    }
    // A listener with no owner; Add returns a token that Remove(token) takes.
    int Add(Function function) { return AddListener({}, {}, false, std::move(function)); }

    template <typename T, typename R, typename... Params>
    void Remove(T* owner, R (T::*method)(Params...)) {
        auto key = detail::KeyOf(method);
        RemoveIf([&](const Listener& l) { return l.owner == owner->Id() && l.hasMethod && l.method == key; });
    }
    void Remove(int token) {
        RemoveIf([&](const Listener& l) { return l.token == token; });
    }
    template <typename T>
    void RemoveAll(T* owner) {
        ObjectId id = owner->Id();
        RemoveIf([&](const Listener& l) { return l.owner == id; });
    }
    void Clear() {
        for (auto& l : listeners) {
            l->removed = true;
        }
        listeners.clear();
    }
    size_t Count() const { return listeners.size(); }

    // Calls every listener; an exception in one is logged and the others still run.
    void Raise(const Args&... args) {
        auto snapshot = listeners;
        for (const auto& listener : snapshot) {
            if (listener->removed) {
                continue;
            }
            if (listener->owner && !Object::Find(listener->owner)) {
                listener->removed = true;
                continue;
            }
            try {
                listener->function(args...);
            } catch (const std::exception& error) {
                detail::LogListenerFailure(listener->owner, error.what());
            }
        }
        std::erase_if(listeners, [](const auto& l) { return l->removed; });
    }
    void operator()(const Args&... args) { Raise(args...); }

private:
    struct Listener {
        ObjectId owner;
        detail::MethodKey method{};
        bool hasMethod = false;
        int token = 0;
        Function function;
        bool removed = false;
    };

    int AddListener(ObjectId owner, detail::MethodKey method, bool hasMethod, Function function) {
        auto listener = std::make_shared<Listener>();
        listener->owner = owner;
        listener->method = method;
        listener->hasMethod = hasMethod;
        listener->token = ++nextToken;
        listener->function = std::move(function);
        listeners.push_back(std::move(listener));
        return nextToken;
    }

    template <typename P>
    void RemoveIf(P predicate) {
        for (auto& l : listeners) {
            if (predicate(*l)) {
                l->removed = true;
            }
        }
        std::erase_if(listeners, [](const auto& l) { return l->removed; });
    }

    std::vector<std::shared_ptr<Listener>> listeners;
    int nextToken = 0;
};

}  // namespace tivra
