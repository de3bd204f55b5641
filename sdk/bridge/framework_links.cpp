#include "sdk/bridge/framework_links.h"

#if __has_include("framework/analytics/funnel_analytics_manager.h")
#include "framework/analytics/funnel_analytics_manager.h"
#define TIVRA_HAS_FUNNEL 1
#endif

namespace Tivra3PrimeAPI::FrameworkLinks {

#ifdef TIVRA_HAS_FUNNEL
using Funnel = TivProto::FunnelAnalyticsManager;
void RecordStartGameLoad() {
    Funnel::RecordStartGameLoad();
}
void RecordNativeLoadGameSync(int64_t a, int64_t b, int64_t c) {
    Funnel::RecordNativeLoadGameSync(a, b, c);
}
void RecordGameSettingsRequested() {
    Funnel::RecordGameSettingsRequested();
}
void RecordGameSettingsFetched() {
    Funnel::RecordGameSettingsFetched();
}
void RecordGameSettingsFetchError(const std::string& error) {
    Funnel::RecordGameSettingsFetchError(error);
}
void RecordGameSettingsPush() {
    Funnel::GameSettingsPush();
}
void RecordGameSettingsPushSucceed() {
    Funnel::GameSettingsPushSucceed();
}
void RecordGameSettingsPushFailed(const std::string& error, const std::string& data) {
    Funnel::RecordGameSettingsPushFailed(error, data);
}
void RecordQualitySettings(const tivra::Value& timings) {
    Funnel::RecordQualitySettings(timings);
}
void RecordSceneLoad(int64_t ms) {
    Funnel::RecordSceneLoad(ms);
}
void RecordShowLoadingScreen(bool show, int64_t ms) {
    Funnel::RecordShowLoadingScreen(show, ms);
}
void RecordPerformanceProfiler(const std::string& key) {
    Funnel::RecordPerformanceProfiler(key);
}
void RecordStartRecordRequest() {
    Funnel::RecordStartRecordRequest();
}
void RecordStartRecordReceived() {
    Funnel::RecordStartRecordReceived();
}
#else
void RecordStartGameLoad() {}
void RecordNativeLoadGameSync(int64_t, int64_t, int64_t) {}
void RecordGameSettingsRequested() {}
void RecordGameSettingsFetched() {}
void RecordGameSettingsFetchError(const std::string&) {}
void RecordGameSettingsPush() {}
void RecordGameSettingsPushSucceed() {}
void RecordGameSettingsPushFailed(const std::string&, const std::string&) {}
void RecordQualitySettings(const tivra::Value&) {}
void RecordSceneLoad(int64_t) {}
void RecordShowLoadingScreen(bool, int64_t) {}
void RecordPerformanceProfiler(const std::string&) {}
void RecordStartRecordRequest() {}
void RecordStartRecordReceived() {}
#endif

bool ReplayManagerExists() {
    return false;
}
void StartRecording(bool) {}
void StopRecording(bool) {}
void OnSubmitScore() {}
std::string UserViewableVideoPath(const std::string&) {
    return "";
}
void SubscribeReplayHostCalls() {}

namespace {

// Where the framework's device haptics are not in this build: vibration is unsupported.
class NoHaptics : public Tivra3PrimeHaptics {
public:
    bool AreHapticsSupported() override { return false; }
    void Initialize() override {}
    void Vibrate(Tivra3VibrationType) override {}
};

}  // namespace

std::unique_ptr<Tivra3PrimeHaptics> MakeHaptics() {
    return std::make_unique<NoHaptics>();
}

}  // namespace Tivra3PrimeAPI::FrameworkLinks
