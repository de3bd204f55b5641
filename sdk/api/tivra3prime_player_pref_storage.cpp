/*
 * Stores values in the shared device preferences, with the prefix put straight before the key.
 * Reads, writes and deletions must all join the two in the same way, or stored values are no
 * longer found. The scope argument has no effect here: one key under two scopes is one entry.
 */
#include "sdk/api/tivra3prime_player_pref_storage.h"

#include "engine/core/preferences.h"

namespace Tivra3PrimeAPI {

using tivra::Preferences;

int32_t Tivra3PrimePlayerPrefStorage::GetInt(const std::string& key, int32_t defaultValue, StorageScope) {
    return Preferences::Get().GetInt(_prefix + key, defaultValue);
}

void Tivra3PrimePlayerPrefStorage::SetInt(const std::string& key, int32_t value, StorageScope) {
    Preferences::Get().SetInt(_prefix + key, value);
    // The save follows each single write, so setting ten keys saves ten times.
    Preferences::Get().Save();
}

float Tivra3PrimePlayerPrefStorage::GetFloat(const std::string& key, float defaultValue, StorageScope) {
    return Preferences::Get().GetFloat(_prefix + key, defaultValue);
}

void Tivra3PrimePlayerPrefStorage::SetFloat(const std::string& key, float value, StorageScope) {
    Preferences::Get().SetFloat(_prefix + key, value);
    Preferences::Get().Save();
}

std::string Tivra3PrimePlayerPrefStorage::GetString(const std::string& key, const std::string& defaultValue,
                                                    StorageScope) {
    return Preferences::Get().GetString(_prefix + key, defaultValue);
}

void Tivra3PrimePlayerPrefStorage::SetString(const std::string& key, const std::string& value, StorageScope) {
    Preferences::Get().SetString(_prefix + key, value);
    Preferences::Get().Save();
}

void Tivra3PrimePlayerPrefStorage::DeleteKey(const std::string& key, StorageScope) {
    Preferences::Get().DeleteKey(_prefix + key);
    Preferences::Get().Save();
}

}  // namespace Tivra3PrimeAPI
