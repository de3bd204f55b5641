/*
 * Keeps a game's settings as ints in the SDK's local storage. Flags and choices are built on
 * GetInt and SetInt, so the handling of an absent SDK lives in those two.
 */
#include "games/common/services/stored_settings.h"

#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCommon {

bool StoredSettings::GetFlag(const char* key, int defaultValue) {
    return GetInt(key, defaultValue) == 1;
}

void StoredSettings::SetFlag(const char* key, bool value) {
    SetInt(key, value ? 1 : 0);
}

int StoredSettings::GetInt(const char* key, int defaultValue) {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? sdk->GetLocalStorage().GetInt(key, defaultValue, Tivra3PrimeAPI::StorageScope::None) : defaultValue;
}

void StoredSettings::SetInt(const char* key, int value) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(key, value, Tivra3PrimeAPI::StorageScope::None);
    }
}

int StoredSettings::GetChoice(const char* key, int count, bool allowed) {
    const int stored = GetInt(key, 0);
    // With a count of 3, a stored 2 is kept while 3 or -1 gives 0, so the result is a valid index
    // as long as there is at least one choice.
    return allowed && stored >= 0 && stored < count ? stored : 0;
}

}  // namespace Tivra3PrimeCommon
