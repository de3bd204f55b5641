#pragma once
// The services that the SDK hands to a game. A game sees only these bases; the host implementation, the
// tournament round's wrapper and the test double stand behind them.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace Tivra3PrimeAPI {

enum class Tivra3PrimeHighscoresStatus : int32_t { GETTING = 0, FAILED = 1, COMPLETE = 2 };

enum class Tivra3VibrationType : int32_t {
    None = 0,
    Success = 1,
    Failure = 2,
    Soft = 3,
    Light = 4,
    Heavy = 5,
    Selection = 6,
    Tiny = 7,
    Rigid = 8,
    Warning = 9,
};

enum class StorageScope : int32_t { None = 0, Desktop = 1, Mobile = 2 };

// Input telemetry: every player input and score change.
class Tivra3PrimeIRS {
public:
    virtual ~Tivra3PrimeIRS() = default;
    virtual void ReportInput(const std::string& action, const std::string& x, const std::string& y,
                             const std::string& customPropertyKey = "",
                             const std::string& customPropertyValue = "") = 0;
    virtual void ReportScoreUpdate(int32_t score) = 0;
};

class Tivra3PrimeAnalytics {
public:
    virtual ~Tivra3PrimeAnalytics() = default;
    // The implementation prefixes the game's name and adds the tournament's data.
    virtual void QueueEvent(const std::string& eventName, tivra::Value eventObject = {}) = 0;
    // Sent under exactly this name.
    virtual void QueueGenericEvent(const std::string& eventName, tivra::Value eventObject = {}) = 0;
};

class Tivra3PrimeHighScores {
public:
    virtual ~Tivra3PrimeHighScores() = default;
    virtual Tivra3PrimeHighscoresStatus GetStatus() = 0;
    virtual float GetLifetimeHighscore() = 0;
    virtual float GetDailyHighscore() = 0;
};

class Tivra3PrimeHaptics {
public:
    virtual ~Tivra3PrimeHaptics() = default;
    virtual bool AreHapticsSupported() = 0;
    virtual void Initialize() = 0;
    virtual void Vibrate(Tivra3VibrationType vibrationType) = 0;
    // The games' haptics switches ask this; it is always true.
    bool AreHapticsEnabled() const { return true; }
};

// Per-game player settings that outlive the launch.
class Tivra3PrimeLocalStorage {
public:
    virtual ~Tivra3PrimeLocalStorage() = default;
    virtual bool IsInitialized() = 0;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0,
                           StorageScope scope = StorageScope::None) = 0;
    virtual void SetInt(const std::string& key, int32_t value, StorageScope scope = StorageScope::None) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0, StorageScope scope = StorageScope::None) = 0;
    virtual void SetFloat(const std::string& key, float value, StorageScope scope = StorageScope::None) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "",
                                  StorageScope scope = StorageScope::None) = 0;
    virtual void SetString(const std::string& key, const std::string& value,
                           StorageScope scope = StorageScope::None) = 0;
    virtual void DeleteKey(const std::string& key, StorageScope scope = StorageScope::None) = 0;
    virtual void Clear() {}

protected:
    static std::string ScopedKey(const std::string& key, StorageScope scope);
};

// Run state, scores and configuration values of the launch, by name or by integer slot.
class Tivra3PrimeSafeDataLocker {
public:
    virtual ~Tivra3PrimeSafeDataLocker() = default;
    virtual void SetInt(const std::string& name, int32_t value) = 0;
    virtual void SetDouble(const std::string& name, double value) = 0;
    virtual void SetString(const std::string& name, const std::string& value) = 0;
    virtual int32_t GetInt(const std::string& name, int32_t defaultValue) = 0;
    virtual double GetDouble(const std::string& name, double defaultValue) = 0;
    virtual std::string GetString(const std::string& name, const std::string& defaultValue) = 0;
    virtual bool HasStoredInt(const std::string& name) = 0;
    virtual bool HasStoredDouble(const std::string& name) = 0;
    virtual bool HasStoredString(const std::string& name) = 0;

    // A slot is named by its decimal text: 7 is "7", -5 is "-5".
    virtual void SetInt(int32_t key, int32_t value) { SetInt(std::to_string(key), value); }
    virtual int32_t GetInt(int32_t key, int32_t defaultValue) { return GetInt(std::to_string(key), defaultValue); }
    virtual void SetDouble(int32_t key, double value) { SetDouble(std::to_string(key), value); }
    virtual double GetDouble(int32_t key, double defaultValue) { return GetDouble(std::to_string(key), defaultValue); }
    virtual void SetString(int32_t key, const std::string& value) { SetString(std::to_string(key), value); }
    virtual std::string GetString(int32_t key, const std::string& defaultValue) {
        return GetString(std::to_string(key), defaultValue);
    }
};

// The plain value store of a launch.
class Tivra3PrimeValueStore : public Tivra3PrimeSafeDataLocker {
public:
    using Tivra3PrimeSafeDataLocker::GetDouble;
    using Tivra3PrimeSafeDataLocker::GetInt;
    using Tivra3PrimeSafeDataLocker::GetString;
    using Tivra3PrimeSafeDataLocker::SetDouble;
    using Tivra3PrimeSafeDataLocker::SetInt;
    using Tivra3PrimeSafeDataLocker::SetString;

    void SetInt(const std::string& name, int32_t value) override { ints[name] = value; }
    void SetDouble(const std::string& name, double value) override { doubles[name] = value; }
    void SetString(const std::string& name, const std::string& value) override { strings[name] = value; }
    int32_t GetInt(const std::string& name, int32_t defaultValue) override;
    double GetDouble(const std::string& name, double defaultValue) override;
    std::string GetString(const std::string& name, const std::string& defaultValue) override;
    bool HasStoredInt(const std::string& name) override { return ints.contains(name); }
    bool HasStoredDouble(const std::string& name) override { return doubles.contains(name); }
    bool HasStoredString(const std::string& name) override { return strings.contains(name); }

private:
    std::map<std::string, int32_t, std::less<>> ints;
    std::map<std::string, double, std::less<>> doubles;
    std::map<std::string, std::string, std::less<>> strings;
};

// The loading-screen handle of a launch.
class ITivra3PrimeLoadScreen {
public:
    virtual ~ITivra3PrimeLoadScreen() = default;
    virtual void Hide() = 0;
    // Progress (0 to 1) of content the game loads on its own before it is ready.
    virtual void SetExtraProgress(float progress) = 0;
};

// Implemented by a game's components to follow the launch: join record, assets ready, load screen gone.
class ITivra3GameLifecycle {
public:
    virtual ~ITivra3GameLifecycle() = default;
    virtual void OnJoinRecordReceived(const tivra::Value& joinRecord) {}
    virtual void OnAssetsReady() {}
    virtual void OnAssetsReady(Tivra3PrimeLocalStorage& settings) {}
    virtual void OnLoadScreenHide() {}
};

}  // namespace Tivra3PrimeAPI
