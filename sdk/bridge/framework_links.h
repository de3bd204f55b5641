#pragma once
// The framework services that the host implementation tells about a launch: load-funnel timings, gameplay capture
// and haptics. Each forwards to the framework's manager when it exists in this build and does nothing otherwise.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/value.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeAPI::FrameworkLinks {

void RecordStartGameLoad();
void RecordNativeLoadGameSync(int64_t getGameDataMs, int64_t loadGameByNameSyncMs, int64_t totalSyncMs);
void RecordGameSettingsRequested();
void RecordGameSettingsFetched();
void RecordGameSettingsFetchError(const std::string& error);
void RecordGameSettingsPush();
void RecordGameSettingsPushSucceed();
void RecordGameSettingsPushFailed(const std::string& error, const std::string& data);
void RecordQualitySettings(const tivra::Value& timings);
void RecordSceneLoad(int64_t ms);
void RecordShowLoadingScreen(bool show, int64_t ms);
void RecordPerformanceProfiler(const std::string& key);
void RecordStartRecordRequest();
void RecordStartRecordReceived();

bool ReplayManagerExists();
void StartRecording(bool gameStart);
void StopRecording(bool finalStop);
void OnSubmitScore();
// The stored video path for the entry when it may be shown to the player, else empty.
std::string UserViewableVideoPath(const std::string& tournamentInstanceEntryId);
// Adds the host's prepare and upload calls to the replay manager's events, once per manager.
void SubscribeReplayHostCalls();

std::unique_ptr<Tivra3PrimeHaptics> MakeHaptics();

}  // namespace Tivra3PrimeAPI::FrameworkLinks
