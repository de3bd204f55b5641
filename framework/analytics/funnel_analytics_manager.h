#pragma once
// Measures how long a game launch takes and where it stalls, and reports the steps of the launch funnel as
// generic analytics events through the SDK. One manager for the whole run, kept across scene loads; its
// recorders are static and work (recording timings, dropping events) when no SDK instance or manager exists.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/value.h"
#include "engine/scene/component.h"

namespace TivProto {

class PerformanceProfiler;

class FunnelAnalyticsManager : public tivra::Component {
public:
    struct InitializationTimingData {
        float StartTime = 0;
        float EndTime = 0;
    };

    tivra::Ref<PerformanceProfiler> performanceProfiler;

    static FunnelAnalyticsManager* Instance();

    static void RecordStartGameLoad();
    static void RecordNativeLoadGameSync(int64_t getGameDataMs, int64_t loadGameByNameSyncMs, int64_t totalSyncMs);
    static void RecordGameSettingsRequested();
    static void RecordGameSettingsFetched();
    static void RecordGameSettingsFetchError(const std::string& errorDetails);
    static void GameSettingsPush();
    static void GameSettingsPushSucceed();
    static void RecordGameSettingsPushFailed(const std::string& errorDetails, const std::string& dataSource);
    static void RecordBundleDownload(const std::string& bundleName, int64_t downloadTimeMs, bool success);
    // Copies the quality step's timings into the launch's timings.
    static void RecordQualitySettings(const tivra::Value& timingData);
    static void RecordSceneLoad(int64_t loadTimeMs);
    // On a hide only: the timings of the launch go out as "GameFunnel: HideLoadScreen" and profiling starts.
    static void RecordShowLoadingScreen(bool show, int64_t finalizedMs);
    static void StartPerformanceProfiler();
    static void RecordPerformanceProfiler(const std::string& key);
    static void RecordStartRecordRequest();
    static void RecordStartRecordReceived();
    static void GameClockStarted();
    // A web page host's page initialisation times: {"startTime": s, "endTime": s}. Other text is ignored.
    void ReceiveWebGLInitializationTimingData(const std::string& timingDataJson);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace TivProto
