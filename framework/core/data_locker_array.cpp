/*
 * Connects the typed arrays to the SDK's value store, one store call for each element read or
 * written.
 */
#include "framework/core/data_locker_array.h"

#include <stdexcept>

#include "sdk/api/services.h"

namespace TivProto {

namespace {
// Turns a missing store into std::logic_error, so the accessors below never dereference null.
Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& RequireStore() {
    auto* store = datalocker::Store();
    if (!store) {
        throw std::logic_error("DataLocker array used while no SDK instance exists");
    }
    return *store;
}
}  // namespace

void DataLockerIntArray::SetProtectedValue(int32_t slot, const int32_t& value) {
    RequireStore().SetInt(slot, value);
}
int32_t DataLockerIntArray::GetProtectedValue(int32_t slot) const {
    return RequireStore().GetInt(slot, 0);
}

void DataLockerFloatArray::SetProtectedValue(int32_t slot, const float& value) {
    // Each float is exactly representable as a double, so widening here and narrowing in
    // GetProtectedValue gives back the same number.
    RequireStore().SetDouble(slot, double(value));
}
float DataLockerFloatArray::GetProtectedValue(int32_t slot) const {
    return float(RequireStore().GetDouble(slot, 0));
}

void DataLockerStringArray::SetProtectedValue(int32_t slot, const std::string& value) {
    RequireStore().SetString(slot, value);
}
std::string DataLockerStringArray::GetProtectedValue(int32_t slot) const {
    return RequireStore().GetString(slot, "");
}

}  // namespace TivProto
