#pragma once
// The settings storage that the SDK hands out: it writes through to the preferences store it wraps and owns the
// record that can be mirrored to the backend. Every key is local-only, so the record only ever changes by a
// fetch or by Clear.

#include <memory>
#include <set>
#include <string>

#include "sdk/api/services.h"
#include "sdk/api/synced_storage_blob.h"

namespace Tivra3PrimeAPI {

class Tivra3PrimeSyncedStorage : public Tivra3PrimeLocalStorage {
public:
    static constexpr bool FALLBACK_LOCAL_STORAGE = true;
    const bool DUAL_WRITE_TO_LOCAL = true;

    explicit Tivra3PrimeSyncedStorage(std::shared_ptr<Tivra3PrimeLocalStorage> fallback);

    // Backend sync of the record does not run on this platform.
    static bool IsCurrentPlatformSupported() { return false; }

    bool IsInitialized() override { return _fetched; }
    bool IsDirty() const { return _dirty; }
    void OnFetch(const SyncedStorageBlob* blob);
    SyncedStorageBlob& GetUploadSnapshot() { return _blob; }

    int32_t GetInt(const std::string& key, int32_t defaultValue, StorageScope scope) override;
    void SetInt(const std::string& key, int32_t value, StorageScope scope) override;
    float GetFloat(const std::string& key, float defaultValue, StorageScope scope) override;
    void SetFloat(const std::string& key, float value, StorageScope scope) override;
    std::string GetString(const std::string& key, const std::string& defaultValue, StorageScope scope) override;
    void SetString(const std::string& key, const std::string& value, StorageScope scope) override;
    void DeleteKey(const std::string& key, StorageScope scope) override;
    // Empties the record and marks it changed; the preferences keep their values.
    void Clear() override;

    void MarkAsDirty() { _dirty = true; }
    bool IsLocalOnly(const std::string& key) const { return FALLBACK_LOCAL_STORAGE || _localOnlyKeys.contains(key); }
    void WarnIfNotFetched(const std::string& key);

private:
    std::shared_ptr<Tivra3PrimeLocalStorage> _inner;
    SyncedStorageBlob _blob;
    bool _fetched = true;
    bool _dirty = false;
    std::set<std::string> _preFetchWarnedKeys;
    std::set<std::string> _localOnlyKeys = {"lastPlayed"};
};

}  // namespace Tivra3PrimeAPI
