/*
 * Looks values up by name and kind for the in-memory store, with one template behind the three
 * getters so that a missing name and a wrong kind are handled alike.
 */
#include "framework/debug/tivra3prime_safe_data_locker_stub.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace TivProto {

namespace {
// T has to be exactly one of the variant's alternatives. Nothing is converted: after SetInt("a",
// 5), GetInt("a", 0) gives 5 but GetDouble("a", 0) throws.
template <typename T>
T Read(const std::map<std::string, std::variant<int32_t, double, std::string>>& storage, const std::string& name,
       const T& defaultValue, const char* logText) {
    auto found = storage.find(name);
    if (found == storage.end()) {
        tivra::Log::Error(logText);
        return defaultValue;
    }
    // get_if gives null when the entry holds another alternative, which leads to the throw below
    // instead of the default.
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    throw std::logic_error("value '" + name + "' is stored as another kind");
}
}  // namespace

int32_t Tivra3PrimeSafeDataLockerStub::GetInt(const std::string& name, int32_t defaultValue) {
    return Read(storage, name, defaultValue, "GetInt returning default");
}

double Tivra3PrimeSafeDataLockerStub::GetDouble(const std::string& name, double defaultValue) {
    return Read(storage, name, defaultValue, "GetDouble returning default");
}

std::string Tivra3PrimeSafeDataLockerStub::GetString(const std::string& name, const std::string& defaultValue) {
    return Read(storage, name, defaultValue, "GetString returning default");
}

}  // namespace TivProto
