#pragma once
// Countdowns of the app-framework games. A safe timer keeps its start in the launch's value store and reads its
// duration from a source each time it is asked (a configuration value in the slots game, a value-store key in the
// derby); an unsafe one keeps both in itself. A plain object: rules may hold and tick one themselves, and the scene
// hands them out through SafeTimerManager (safe_timer_manager.h).

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/core/data_locker_type.h"

namespace Tivra3PrimeAPI {
class Tivra3PrimeSafeDataLocker;
}

namespace Tivra3PrimeAppKit {

class AppRoot;

// Where a safe timer's duration comes from: a configuration value, or a double under a value-store name.
struct SafeDuration {
    // A field of the game's configuration, which its scene root holds for as long as its timers.
    const TivProto::DataLockerDouble* config = nullptr;
    std::string storeKey;
    // A key the store lacks: a duration of 0 (the slots game), or none at all, so that the timer never ends (the
    // derby).
    bool endlessWhenMissing = false;

    static SafeDuration Of(const TivProto::DataLockerDouble& value) { return {&value, {}}; }
    static SafeDuration Key(std::string name) { return {nullptr, std::move(name)}; }
    static SafeDuration KeyOrEndless(std::string name) { return {nullptr, std::move(name), true}; }
    bool IsSet() const { return config || !storeKey.empty(); }
};

// A standard 36-character lower-case GUID from the engine's unseeded generator.
std::string MakeGuid();

class SafeTimer {
public:
    using Params = std::vector<std::any>;
    using Callback = std::function<void(const Params&)>;
    using SafeTimerDelegate = Callback;

    // With the game's root, the start is kept in the root's value store, looked up at each use.
    explicit SafeTimer(AppRoot* systemManager);
    // The store is the launch's value store (null: the SDK instance's at each use).
    explicit SafeTimer(Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* store = nullptr);

    void InitSafe(SafeDuration durationSrc, bool unscaled);
    void InitUnsafe(float duration, bool unscaled);
    void SetCallback(Callback callback, int callbackCallCount, Params callbackParams = {});
    // Fires the callback when due and restarts the timer from now.
    void Update();
    void Pause();
    void Resume(float timeToRemove = 0);
    void AddTime(float time);

    float TimeNow() const;
    bool IsSafe() const { return m_durationSrc.IsSet(); }
    bool IsPaused() const { return m_pauseTime != -1.0f; }
    int CallsRemaining() const { return m_callbackCallCount; }
    float TimeStart() const;
    float Duration() const;
    bool IsFinished() const;
    float NormalisedTime() const;
    float TimeRemaining() const;
    const std::string& Guid() const { return m_guid; }
    const std::string& TimeStartId() const { return m_timeStartId; }
    // The value-store name the duration is read under (empty for an unsafe timer or a configuration value).
    const std::string& GetSrcId() const { return m_durationSrc.storeKey; }

private:
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* Store() const;
    float UnpausedStart() const;
    void WriteStart(float start);

    std::string m_guid;
    tivra::Ref<AppRoot> m_systemManager;
    // The SDK's store (its instance is dropped only once the game's scene has unloaded), or a test's.
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* valueStore = nullptr;
    SafeDuration m_durationSrc;
    std::string m_timeStartId;
    bool m_unscaled = false;
    Callback m_callback;
    int m_callbackCallCount = 0;
    Params m_callbackParams;
    float m_duration = 0;
    float m_timeStart = 0;
    float m_pauseTime = -1;
};

}  // namespace Tivra3PrimeAppKit
