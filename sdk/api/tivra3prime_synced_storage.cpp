#include "sdk/api/tivra3prime_synced_storage.h"

#include "engine/core/log.h"

namespace Tivra3PrimeAPI {

Tivra3PrimeSyncedStorage::Tivra3PrimeSyncedStorage(std::shared_ptr<Tivra3PrimeLocalStorage> fallback)
    : _inner(std::move(fallback)) {}

void Tivra3PrimeSyncedStorage::OnFetch(const SyncedStorageBlob* blob) {
    _blob.Rehydrate(blob);
    _fetched = true;
    _dirty = false;
}

int32_t Tivra3PrimeSyncedStorage::GetInt(const std::string& key, int32_t defaultValue, StorageScope) {
    return _inner->GetInt(key, defaultValue, StorageScope::None);
}

void Tivra3PrimeSyncedStorage::SetInt(const std::string& key, int32_t value, StorageScope scope) {
    if (DUAL_WRITE_TO_LOCAL) {
        _inner->SetInt(key, value, scope);
    }
}

float Tivra3PrimeSyncedStorage::GetFloat(const std::string& key, float defaultValue, StorageScope) {
    return _inner->GetFloat(key, defaultValue, StorageScope::None);
}

void Tivra3PrimeSyncedStorage::SetFloat(const std::string& key, float value, StorageScope scope) {
    if (DUAL_WRITE_TO_LOCAL) {
        _inner->SetFloat(key, value, scope);
    }
}

std::string Tivra3PrimeSyncedStorage::GetString(const std::string& key, const std::string& defaultValue, StorageScope) {
    return _inner->GetString(key, defaultValue, StorageScope::None);
}

void Tivra3PrimeSyncedStorage::SetString(const std::string& key, const std::string& value, StorageScope scope) {
    if (DUAL_WRITE_TO_LOCAL) {
        _inner->SetString(key, value, scope);
    }
}

void Tivra3PrimeSyncedStorage::DeleteKey(const std::string& key, StorageScope scope) {
    if (DUAL_WRITE_TO_LOCAL) {
        _inner->DeleteKey(key, scope);
    }
}

void Tivra3PrimeSyncedStorage::Clear() {
    _blob.Clear();
    _dirty = true;
}

void Tivra3PrimeSyncedStorage::WarnIfNotFetched(const std::string& key) {
    if (!_fetched && _preFetchWarnedKeys.insert(key).second) {
        tivra::Log::Error(
            "[Tivra3PrimeSyncedStorage] Storage Accessed before player storage was fetched; falling back to "
            "local-only storage for key '" +
            key + "'");
    }
}

}  // namespace Tivra3PrimeAPI
