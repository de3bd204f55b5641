/*
 * Each element lives twice: in the store under its own slot, and as a plain copy in memory. Set
 * writes both, Get reads the store and GetUnprotected reads the copy. The base class does the
 * sizing and the index checks, and the derived classes supply only the typed store calls.
 */
#pragma once
// Arrays of values in the value store: one slot for each element, taken when the array grows.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/data_locker_type.h"

namespace TivProto {

template <typename T>
class DataLockerArrayBase {
public:
    virtual ~DataLockerArrayBase() = default;

    // Parallel to unprotectedValues: both must have the same length, since one index is checked
    // against slots and then used on either.
    std::vector<int32_t> slots;
    std::vector<T> unprotectedValues;

    int Length() const { return int(slots.size()); }

    // Keeps the first elements with their slots; added ones get new slots and a zero plain copy, and nothing is
    // written to the store for them.
    virtual void Resize(int count) {
        size_t n = count < 0 ? 0 : size_t(count);
        // Dropped slots are not handed back to the counter. With slots 5, 6, 7, Resize(2) keeps 5
        // and 6, and growing to 3 again takes a new number rather than 7.
        while (slots.size() > n) {
            slots.pop_back();
            unprotectedValues.pop_back();
        }
        while (slots.size() < n) {
            slots.push_back(DataLockerSlotCounter::Next());
            unprotectedValues.push_back(T{});
        }
    }

    // Resizes first, so that every index passes the check in Set. Elements that were already there
    // keep their slots and are overwritten.
    void SetAll(const std::vector<T>& args) {
        Resize(int(args.size()));
        for (size_t i = 0; i < args.size(); ++i) {
            Set(int(i), args[i]);
        }
    }
    // "Nothing" empties the array.
    void SetAll(std::nullptr_t) { Resize(0); }

    // Out-of-range indices are ignored without a message.
    void Set(int index, const T& value) {
        if (!IsValidIndex(index, "Set")) {
            return;
        }
        unprotectedValues[size_t(index)] = value;
        SetProtectedValue(slots[size_t(index)], value);
    }
    // Out of range gives T{}, that is 0 or an empty text, which a caller cannot tell from a stored
    // value of the same kind.
    T Get(int index) const {
        if (!IsValidIndex(index, "Get")) {
            return T{};
        }
        return GetProtectedValue(slots[size_t(index)]);
    }
    T GetUnprotected(int index) const {
        if (!IsValidIndex(index, "GetUnprotected")) {
            return T{};
        }
        return unprotectedValues[size_t(index)];
    }
    T operator[](int index) const { return Get(index); }

    std::vector<T> GetAsArray() const {
        std::vector<T> values;
        values.reserve(size_t(Length() > 0 ? Length() : 0));
        for (int i = 0; i < Length(); ++i) {
            values.push_back(Get(i));
        }
        return values;
    }
    std::vector<T> GetAsList() const { return GetAsArray(); }

    bool IsValidIndex(int index, const char* operationName) const { return index >= 0 && index < Length(); }

protected:
    DataLockerArrayBase() = default;
    // Called from the derived constructors, not from the base one, because SetProtectedValue is
    // pure virtual until the derived class is being built. With no SDK instance the defaults are
    // dropped and the array stays empty, taking no slots.
    void CreateWith(const std::vector<T>& defaults) {
        if (datalocker::InstanceExists()) {
            SetAll(defaults);
        }
    }
    virtual void SetProtectedValue(int32_t slot, const T& value) = 0;
    virtual T GetProtectedValue(int32_t slot) const = 0;
};

class DataLockerIntArray final : public DataLockerArrayBase<int32_t> {
public:
    DataLockerIntArray() = default;
    explicit DataLockerIntArray(const std::vector<int32_t>& defaults) { CreateWith(defaults); }

protected:
    void SetProtectedValue(int32_t slot, const int32_t& value) override;
    int32_t GetProtectedValue(int32_t slot) const override;
};

class DataLockerFloatArray final : public DataLockerArrayBase<float> {
public:
    DataLockerFloatArray() = default;
    explicit DataLockerFloatArray(const std::vector<float>& defaults) { CreateWith(defaults); }

protected:
    // Stored as doubles; read back narrowed.
    void SetProtectedValue(int32_t slot, const float& value) override;
    float GetProtectedValue(int32_t slot) const override;
};

class DataLockerStringArray final : public DataLockerArrayBase<std::string> {
public:
    DataLockerStringArray() = default;
    explicit DataLockerStringArray(const std::vector<std::string>& defaults) { CreateWith(defaults); }

protected:
    void SetProtectedValue(int32_t slot, const std::string& value) override;
    std::string GetProtectedValue(int32_t slot) const override;
};

}  // namespace TivProto
