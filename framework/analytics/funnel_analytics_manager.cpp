/*
 * Collects the timings of a game launch and queues them, along with separate funnel events, to the
 * SDK's analytics. RecordStartGameLoad sets the starting time and empties the collected timings,
 * later Record calls add entries to them, and RecordShowLoadingScreen sends them as one event when
 * the loading screen goes away. It then starts the performance profiler, whose report
 * RecordPerformanceProfiler sends later. The data sits in one shared State() rather than in the
 * component, so it outlasts any single manager object.
 */
#include "framework/analytics/funnel_analytics_manager.h"

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "framework/analytics/performance_profiler.h"
#include "sdk/api/tivra3prime.h"

namespace TivProto {

namespace {

struct FunnelState {
    tivra::Ref<FunnelAnalyticsManager> instance;
    // Start and end received from the WebGL page, in the order they may arrive: before any launch.
    // RecordStartGameLoad leaves them in place.
    std::optional<FunnelAnalyticsManager::InitializationTimingData> preInitializedData;
    tivra::Value timingData = tivra::Value::MakeObject();
    float startGameLoad = 0;
    // -1 marks the native figures as not reported; RecordShowLoadingScreen tests only the total,
    // as all three are set together.
    int64_t nativeGetGameDataMs = -1;
    int64_t nativeLoadGameByNameSyncMs = -1;
    int64_t nativeLoadGameSyncTotalMs = -1;
};

// Built on first use, so it does not depend on the order in which static objects are set up.
FunnelState& State() {
    static FunnelState state;
    return state;
}

// Counted from the last RecordStartGameLoad: a start at 12.5 s and a call at 14 s give 1500.
// Before the first such call the start is 0, so the result is the clock's whole reading.
int64_t MsSinceLoadStart() {
    float now = float(tivra::Time::RealtimeSinceStartup());
    return int64_t((now - State().startGameLoad) * 1000.0f);
}

// Events raised while the SDK has no instance are dropped, not kept for later.
void Send(const std::string& name, tivra::Value data = {}) {
    if (!Tivra3PrimeAPI::Tivra3Prime::InstanceExists()) {
        return;
    }
    Tivra3PrimeAPI::Tivra3Prime::Instance()->GetAnalytics().QueueGenericEvent(name, std::move(data));
}

// Null when there is no live manager or it has no profiler, so callers must test the result.
PerformanceProfiler* Profiler() {
    FunnelAnalyticsManager* manager = State().instance.TryGet();
    return manager ? manager->performanceProfiler.TryGet() : nullptr;
}

}  // namespace

FunnelAnalyticsManager* FunnelAnalyticsManager::Instance() {
    return State().instance.TryGet();
}

void FunnelAnalyticsManager::OnCreate() {
    // The first manager stays. A later one destroys its own object and returns before touching the
    // shared reference.
    if (State().instance && State().instance.TryGet() != this) {
        tivra::Destroy(&Owner());
        return;
    }
    State().instance = tivra::Ref<FunnelAnalyticsManager>(this);
    tivra::SceneObject* root = Owner().Root();
    tivra::Engine::Get().Scenes().KeepAcrossScenes(root);
}

void FunnelAnalyticsManager::OnDestroy() {
    // A duplicate destroyed in OnCreate also comes through here and must not clear the reference
    // to the manager that stays.
    if (State().instance.TryGet() == this) {
        State().instance.Reset();
    }
}

void FunnelAnalyticsManager::RecordStartGameLoad() {
    State().startGameLoad = float(tivra::Time::RealtimeSinceStartup());
    // Timings belong to one launch: nothing of the previous one is reported again.
    State().timingData = tivra::Value::MakeObject();
}

void FunnelAnalyticsManager::RecordNativeLoadGameSync(int64_t getGameDataMs, int64_t loadGameByNameSyncMs,
                                                      int64_t totalSyncMs) {
    // The figures are dropped when no manager is alive.
    if (!Instance()) {
        return;
    }
    State().nativeGetGameDataMs = getGameDataMs;
    State().nativeLoadGameByNameSyncMs = loadGameByNameSyncMs;
    State().nativeLoadGameSyncTotalMs = totalSyncMs;
}

void FunnelAnalyticsManager::RecordGameSettingsRequested() {
    State().timingData["game_settings_requested"] = MsSinceLoadStart();
}

void FunnelAnalyticsManager::RecordGameSettingsFetched() {
    State().timingData["game_settings_fetched"] = MsSinceLoadStart();
}

// A failed fetch is sent at once under the event name for fetched settings, with the error
// attached; a successful one only adds a timing to the launch's data.
void FunnelAnalyticsManager::RecordGameSettingsFetchError(const std::string& errorDetails) {
    tivra::Value data = tivra::Value::MakeObject();
    data["error_details"] = errorDetails;
    Send("GameFunnel: GameSettingsFetched", data);
}

void FunnelAnalyticsManager::GameSettingsPush() {
    Send("GameFunnel: GameSettingsPush");
}

void FunnelAnalyticsManager::GameSettingsPushSucceed() {
    Send("GameFunnel: GameSettingsPushSucceed");
}

void FunnelAnalyticsManager::RecordGameSettingsPushFailed(const std::string& errorDetails,
                                                          const std::string& dataSource) {
    tivra::Value data = tivra::Value::MakeObject();
    data["error_details"] = errorDetails;
    data["data_source"] = dataSource;
    // The event's name says update where the method says push, so a search by method name will not
    // find it.
    Send("GameFunnel: GameSettingsUpdateFailed", data);
}

void FunnelAnalyticsManager::RecordBundleDownload(const std::string& bundleName, int64_t downloadTimeMs, bool success) {
    tivra::Value data = tivra::Value::MakeObject();
    data["bundle_name"] = bundleName;
    data["success"] = success;
    data["download_ms"] = downloadTimeMs;
    Send("GameFunnel: BundleDownload", data);
}

void FunnelAnalyticsManager::RecordQualitySettings(const tivra::Value& timingData) {
    if (timingData.IsObject()) {
        for (const auto& [key, value] : timingData.AsObject()) {
            // An entry with a key already present replaces the earlier value.
            State().timingData[key] = value;
        }
    }
    if (const auto& pre = State().preInitializedData) {
        // Each end is rounded before subtracting, so the result can differ from the rounded
        // difference: 10.4 to 12.6 gives 13 - 10 = 3.
        State().timingData["build_init_ms"] =
            int32_t(tivra::RoundHalfEven(pre->EndTime) - tivra::RoundHalfEven(pre->StartTime));
    }
}

void FunnelAnalyticsManager::RecordSceneLoad(int64_t loadTimeMs) {
    State().timingData["scene_load_ms"] = loadTimeMs;
}

void FunnelAnalyticsManager::RecordShowLoadingScreen(bool show, int64_t finalizedMs) {
    // Only hiding the screen reports anything. Without the SDK the profiler is not started either.
    if (show || !Tivra3PrimeAPI::Tivra3Prime::InstanceExists()) {
        return;
    }
    FunnelState& state = State();
    state.timingData["total_load_time_ms"] = MsSinceLoadStart();
    state.timingData["scene_first_frame_ms"] = finalizedMs;
    if (state.nativeLoadGameSyncTotalMs >= 0) {
        state.timingData["native_loadgame_getgamedata_ms"] = state.nativeGetGameDataMs;
        state.timingData["native_loadgame_by_name_sync_ms"] = state.nativeLoadGameByNameSyncMs;
        state.timingData["native_loadgame_sync_total_ms"] = state.nativeLoadGameSyncTotalMs;
    }
    Send("GameFunnel: HideLoadScreen", state.timingData);
    // Started after the report, so the profile covers the time after loading.
    StartPerformanceProfiler();
}

void FunnelAnalyticsManager::StartPerformanceProfiler() {
    if (PerformanceProfiler* profiler = Profiler()) {
        profiler->StartProfiling();
    }
}

void FunnelAnalyticsManager::RecordPerformanceProfiler(const std::string& key) {
    if (!Tivra3PrimeAPI::Tivra3Prime::InstanceExists()) {
        return;
    }
    PerformanceProfiler* profiler = Profiler();
    if (!profiler) {
        return;
    }
    // Profiling is ended before the report is fetched; `key` serves as the event's name.
    profiler->EndProfiling();
    Send(key, profiler->GetReport());
}

void FunnelAnalyticsManager::RecordStartRecordRequest() {
    Send("GameFunnel: StartRecordRequest");
}

// The misspelling is the event's name on the backend.
void FunnelAnalyticsManager::RecordStartRecordReceived() {
    Send("GameFunnel: StartRecordRecieved");
}

void FunnelAnalyticsManager::GameClockStarted() {
    Send("GameFunnel: ClockStarted");
}

void FunnelAnalyticsManager::ReceiveWebGLInitializationTimingData(const std::string& timingDataJson) {
    try {
        tivra::Value parsed = tivra::ParseJson(timingDataJson);
        const tivra::Value* start = parsed.IsObject() ? parsed.Find("startTime") : nullptr;
        const tivra::Value* end = parsed.IsObject() ? parsed.Find("endTime") : nullptr;
        // Both fields must be numbers, or the data held before stays. A start of 120 and an end of
        // 900 later become a build_init_ms of 780.
        if (start && end && start->IsNumber() && end->IsNumber()) {
            State().preInitializedData = InitializationTimingData{float(start->AsDouble()), float(end->AsDouble())};
        }
    } catch (const tivra::JsonError& error) {
        // Malformed JSON is only logged, so a bad message from the page does not interrupt the
        // launch.
        tivra::Log::Warning(std::string("ReceiveWebGLInitializationTimingData: ") + error.what());
    }
}

}  // namespace TivProto
