#pragma once
// Per-game settings in the device preferences, each key prefixed with the game's name (no separator: stored
// files rely on the keys as they are).

#include <string>

#include "sdk/api/services.h"

namespace Tivra3PrimeAPI {

class Tivra3PrimePlayerPrefStorage : public Tivra3PrimeLocalStorage {
public:
    explicit Tivra3PrimePlayerPrefStorage(std::string prefix) : _prefix(std::move(prefix)) {}

    bool IsInitialized() override { return true; }
    int32_t GetInt(const std::string& key, int32_t defaultValue, StorageScope scope) override;
    void SetInt(const std::string& key, int32_t value, StorageScope scope) override;
    float GetFloat(const std::string& key, float defaultValue, StorageScope scope) override;
    void SetFloat(const std::string& key, float value, StorageScope scope) override;
    std::string GetString(const std::string& key, const std::string& defaultValue, StorageScope scope) override;
    void SetString(const std::string& key, const std::string& value, StorageScope scope) override;
    // Saved at once, like every write, so that a deletion is not lost with the process.
    void DeleteKey(const std::string& key, StorageScope scope) override;

private:
    std::string _prefix;
};

}  // namespace Tivra3PrimeAPI
