#include "sdk/bridge/framework_links.h"

#include "framework/analytics/funnel_analytics_manager.h"
#include "framework/platform/android_haptics.h"
#include "framework/replay/replay_manager.h"
#include "sdk/bridge/host_native_api.h"

namespace Tivra3PrimeAPI::FrameworkLinks {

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

bool ReplayManagerExists() {
    return TivProto::ReplayManager::Instance() != nullptr;
}
void StartRecording(bool gameStart) {
    if (auto* replay = TivProto::ReplayManager::Instance()) {
        replay->StartRecording(gameStart);
    }
}
void StopRecording(bool finalStop) {
    if (auto* replay = TivProto::ReplayManager::Instance()) {
        replay->StopRecording(finalStop);
    }
}
void OnSubmitScore() {
    if (auto* replay = TivProto::ReplayManager::Instance()) {
        replay->OnSubmitScore();
    }
}
std::string UserViewableVideoPath(const std::string& tournamentInstanceEntryId) {
    return TivProto::ReplayManager::App_GetReplayFilePath(tournamentInstanceEntryId);
}
void SubscribeReplayHostCalls() {
    auto* replay = TivProto::ReplayManager::Instance();
    static tivra::ObjectId subscribed;
    if (!replay || subscribed == replay->Id()) {
        return;
    }
    subscribed = replay->Id();
    replay->OnPrepareForReplay.Add(replay, std::function<void(std::string)>([](const std::string& entry) {
                                       HostNativeAPI::prepareForReplay(entry);
                                   }));
    replay->OnUploadReplay.Add(replay, std::function<void(std::string, std::string, bool)>(
                                           [](const std::string& entry, const std::string& path, bool viewable) {
                                               HostNativeAPI::uploadReplay(entry, path, viewable);
                                           }));
}

std::unique_ptr<Tivra3PrimeHaptics> MakeHaptics() {
    return std::make_unique<TivProto::AndroidHaptics>();
}

}  // namespace Tivra3PrimeAPI::FrameworkLinks
