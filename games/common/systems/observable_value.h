#pragma once
// A value with a change event, for state that several components share: they read it, set it and listen to it.
// Every SetValue notifies, also when the value stays the same; a listener that cares about changes compares for
// itself. Listeners run after the new value is stored, so they read the new value.
//
//     ObservableValue<bool> ballsInMove;
//     ballsInMove.OnValueChanged.Add(this, &Hud::BallsMoving);
//     ballsInMove.SetValue(true);
//
// ProtectedValue keeps its value in one of the framework's protected holders (DataLockerInt, DataLockerBool, ...),
// so that scores, clocks and rule flags live in the SDK's value store. The holder is made at the first SetValue and
// keeps its slot from then on; reading before that gives the type's default.

#include <memory>
#include <utility>

#include "engine/core/event.h"

namespace Tivra3PrimeCommon {

template <typename T>
class ObservableValue {
public:
    tivra::Event<T> OnValueChanged;

    ObservableValue() = default;
    explicit ObservableValue(T initial) : value(std::move(initial)) {}

    const T& Value() const { return value; }
    // Stores without telling anyone.
    void SetSilently(T v) { value = std::move(v); }
    virtual void SetValue(T v) {
        value = std::move(v);
        OnValueChanged.Raise(value);
    }
    virtual ~ObservableValue() = default;

private:
    T value{};
};

template <typename TLocker, typename T>
class ProtectedValue {
public:
    tivra::Event<T> OnValueChanged;

    bool HasHolder() const { return holder != nullptr; }
    T Value() const { return holder ? holder->Get() : T{}; }
    void SetValue(const T& v) {
        SetValueWithoutNotify(v);
        OnValueChanged.Raise(v);
    }
    // Stores the value as SetValue does, making the holder if there is none yet, and tells no listener.
    void SetValueWithoutNotify(const T& v) {
        if (!holder) {
            holder = std::make_unique<TLocker>(v);
        } else {
            holder->Set(v);
        }
    }

private:
    std::unique_ptr<TLocker> holder;
};

}  // namespace Tivra3PrimeCommon
