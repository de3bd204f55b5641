#pragma once
// The data side of the daily reward screen: answers the container's app action, fetches the status, spawns the
// locker sequence, sends the claim, reports it to analytics, and hands the screen back to the host on any failure.
// Each visit's requests die with the visit: a late answer of a torn-down visit is never read.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "sdk/container/container_state_manager.h"
#include "sdk/container/daily_reward_data.h"

namespace Container {

class DailyReward_UI;
class OpeningSequence;

class DailyRewardDataManager : public tivra::Component {
public:
    static constexpr const char* StatusEndPoint = "/api/public/daily-door/status";
    static constexpr const char* ClaimEndPoint = "/api/public/daily-door/rewards";
    static constexpr int RequestTimeout = 6;
    // A pause longer than this reloads the screen on return.
    static constexpr int64_t ReloadAfterMilliseconds = 5 * 60 * 1000;

    tivra::Ref<DailyReward_UI> ui;
    // Builds a fresh locker sequence under the given parent.
    std::function<tivra::Ref<OpeningSequence>(tivra::SceneObject& parent)> openingSequencePrefab;
    tivra::Ref<OpeningSequence> openingSequence;

    tivra::Event<DailyRewardsData*> OnDataReceivedAction;
    static bool HasSkippedClaimableReward;

    DailyRewardsData* Data() { return data ? &*data : nullptr; }
    const ClaimResponse* ClaimData() const { return claimData ? &*claimData : nullptr; }

    void OnAppAction(ContainerStateManager::EngineAppState state);
    void LoadData();
    void ClaimReward(std::string daily_door_reward_id = "");
    void SpawnOpeningSequence();
    void Reload();
    void ReturnToNativeWithError(const std::string& error, bool isBackendError = false);

    // Exposed for the tests of bad answers: what a status or claim body does to the visit.
    void OnDataReceived(const std::string& json);
    void OnClaimRecieved(const std::string& json);

protected:
    void OnStart() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    tivra::Routine FetchData();
    tivra::Routine ShowAfterPicturesAreRead();
    tivra::Routine FetchClaimedReward(std::string daily_door_reward_id);
    void DestroyOpeningSequence();
    void PauseStateChanged(bool paused);

    std::optional<DailyRewardsData> data;
    std::optional<ClaimResponse> claimData;
    // UTC milliseconds of the last pause; none until the app has really been paused.
    std::optional<int64_t> pauseTime;
    bool subscribed = false;
};

}  // namespace Container
