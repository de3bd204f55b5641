#pragma once
// A point or a measurement of a golf record, held in one of the launch's protected value containers while an SDK
// instance exists, so that it cannot be changed from outside between its writes. It reads and writes like the plain
// value it stands for: a read converts to it, an assignment or `+=` writes through the container. A copy takes a
// container of its own (never the other's slot). Made with no SDK instance (a record built outside a launch), or read
// after the launch's instance has gone, it keeps and answers its plain copy.

#include <cstdint>
#include <type_traits>

#include "framework/core/data_locker_type.h"

namespace Tivra3PrimeGolf {

template <typename Locker, typename T>
class RecordValue {
    using Stored = std::remove_cvref_t<decltype(std::declval<const Locker&>().Get())>;

public:
    RecordValue() : RecordValue(T{}) {}
    explicit RecordValue(T value) : locker(TivProto::DataLockerDeferred{}) {
        protectedStore = TivProto::datalocker::InstanceExists();
        if (protectedStore) {
            locker.Create(static_cast<Stored>(value));
        }
        plain = value;
    }
    RecordValue(const RecordValue& other) : RecordValue(other.Get()) {}
    RecordValue& operator=(const RecordValue& other) { return *this = other.Get(); }
    RecordValue& operator=(T value) {
        if (protectedStore && TivProto::datalocker::InstanceExists()) {
            locker.Set(static_cast<Stored>(value));
        }
        plain = value;
        return *this;
    }
    RecordValue& operator+=(T value) { return *this = T(Get() + value); }

    T Get() const {
        return protectedStore && TivProto::datalocker::InstanceExists() ? static_cast<T>(locker.Get()) : plain;
    }
    operator T() const { return Get(); }
    // The container's slot in the launch's store; meaningful only while it is kept there.
    int32_t Slot() const { return locker.slot; }
    bool InProtectedStore() const { return protectedStore; }

private:
    Locker locker;
    bool protectedStore = false;
    T plain{};
};

using RecordInt = RecordValue<TivProto::DataLockerInt, int>;
using RecordBool = RecordValue<TivProto::DataLockerBool, bool>;
// Measurements the game works out in single precision, kept in a double container (every float reads back exact).
using RecordFloat = RecordValue<TivProto::DataLockerDouble, float>;
using RecordDouble = RecordValue<TivProto::DataLockerDouble, double>;

}  // namespace Tivra3PrimeGolf
