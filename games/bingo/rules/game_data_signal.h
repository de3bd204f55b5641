#pragma once
// Run-state values that tell their listeners when they change. A signal calls its listeners in the order they were
// added, synchronously, before the setter returns; a value with a signal dispatches on every set, changed or not,
// so a listener that sees each frame's timer can follow it without polling.

#include <functional>
#include <utility>
#include <vector>

namespace Tivra3PrimeLoteria {

template <typename T>
class GameDataSignal {
public:
    using Callback = std::function<void(T)>;

    virtual ~GameDataSignal() = default;

    // Returns the handle that removes this listener again. Listening is no change of the value: a reader of the
    // run state may listen.
    int AddListener(Callback callback) const {
        OnValueChanged.push_back({nextHandle, std::move(callback)});
        return nextHandle++;
    }
    void RemoveListener(int handle) const {
        std::erase_if(OnValueChanged, [handle](const Listener& l) { return l.handle == handle; });
    }
    virtual void Dispatch(T value) {
        // A listener may add or remove listeners; those added now hear the next dispatch.
        const std::vector<Listener> listeners = OnValueChanged;
        for (const Listener& l : listeners) {
            l.callback(value);
        }
    }
    int ListenerCount() const { return int(OnValueChanged.size()); }

private:
    struct Listener {
        int handle;
        Callback callback;
    };
    mutable std::vector<Listener> OnValueChanged;
    mutable int nextHandle = 1;
};

// A plain value that dispatches itself on every set.
template <typename T>
class GameDataMutableSignal : public GameDataSignal<T> {
public:
    GameDataMutableSignal() = default;
    explicit GameDataMutableSignal(T value) : _value(std::move(value)) {}
    GameDataMutableSignal(const GameDataMutableSignal&) = delete;
    GameDataMutableSignal& operator=(const GameDataMutableSignal&) = delete;

    const T& Value() const { return _value; }
    operator T() const { return _value; }
    void Set(T value) {
        _value = std::move(value);
        this->Dispatch(_value);
    }
    GameDataMutableSignal& operator=(T value) {
        Set(std::move(value));
        return *this;
    }

private:
    T _value{};
};

// A value and its plain copy, with the signal that hears every set. Rule decisions read Value(), displays the
// plain copy; the signal belongs to the run state, which hands it to the constructor.
template <typename T, typename Read = T>
class GameDataLocker {
public:
    struct Locker {
        T stored{};
        T unprotected{};
    };

    explicit GameDataLocker(GameDataSignal<Read>& signal, T initial = T{}) : Signal(signal) {
        DataLocker.stored = DataLocker.unprotected = initial;
    }
    GameDataLocker(const GameDataLocker&) = delete;
    GameDataLocker& operator=(const GameDataLocker&) = delete;

    Read Value() const { return Read(DataLocker.stored); }
    Read UnprotectedValue() const { return Read(DataLocker.unprotected); }
    operator Read() const { return Value(); }
    void Set(Read value) {
        DataLocker.stored = DataLocker.unprotected = T(value);
        Signal.Dispatch(UnprotectedValue());
    }
    GameDataLocker& operator=(Read value) {
        Set(value);
        return *this;
    }

    Locker DataLocker;
    GameDataSignal<Read>& Signal;
};

using GameDataLockerInt = GameDataLocker<int>;
using GameDataLockerFloat = GameDataLocker<double, float>;  // kept as a double, read back narrowed
using GameDataLockerBool = GameDataLocker<bool>;

}  // namespace Tivra3PrimeLoteria
