/*
 * Holds the key naming shared by local storage implementations and the typed lookups of the
 * in-memory value store.
 */
#include "sdk/api/services.h"

namespace Tivra3PrimeAPI {

std::string Tivra3PrimeLocalStorage::ScopedKey(const std::string& key, StorageScope scope) {
    switch (scope) {
        case StorageScope::Desktop:
            return key + "_Desktop";
        case StorageScope::Mobile:
            return key + "_Mobile";
        // No scope keeps the bare key, so "volume" and "volume_Mobile" are separate entries.
        default:
            return key;
    }
}

int32_t Tivra3PrimeValueStore::GetInt(const std::string& name, int32_t defaultValue) {
    // Looked up with find, since indexing would insert the name and make HasStoredInt report it.
    auto it = ints.find(name);
    return it == ints.end() ? defaultValue : it->second;
}

double Tivra3PrimeValueStore::GetDouble(const std::string& name, double defaultValue) {
    auto it = doubles.find(name);
    return it == doubles.end() ? defaultValue : it->second;
}

std::string Tivra3PrimeValueStore::GetString(const std::string& name, const std::string& defaultValue) {
    auto it = strings.find(name);
    return it == strings.end() ? defaultValue : it->second;
}

}  // namespace Tivra3PrimeAPI
