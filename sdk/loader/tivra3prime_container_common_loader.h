#pragma once
// The one object that takes a game from the host's request to the screen and back: the container state machine,
// the launch's bundles, the meeting of the loaded scene and the join record, the lifecycle calls, and the roads
// back to the app scene (return, error, reset) with the host call that ends each.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/value.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "sdk/api/services.h"
#include "sdk/api/synced_storage_blob.h"
#include "sdk/loader/tivra3prime_native_load_screen.h"

namespace TivProto {
class GameData;
class BundleManager;
}  // namespace TivProto

namespace Tivra3PrimeAPI {

class DebugStartScreen;
class DebugResultsScreen;

struct Constants {
    static constexpr const char* Tivra2AdapterTivra3PrimeScene = "tivra2adaptertivra3prime";
};

class Tivra3PrimeContainerCommonLoader : public tivra::Component {
public:
    enum class ContainerState : int32_t {
        InContainer = 0,
        LoadingIntoGame = 1,
        InGame = 2,
        LoadingIntoContainer = 3,
        Dialog = 4,
    };
    enum class GameSettingsFetchState : int32_t { Reset = 0, Fetching = 1, Fetched = 2, Error = 3 };

    static constexpr const char* SceneBundleSuffix = "_scene";
    static constexpr const char* AppSceneName = "ZW_App";

    // The registered loader, or nullptr.
    static Tivra3PrimeContainerCommonLoader* Instance();

    tivra::Ref<Tivra3PrimeNativeLoadScreen> loadScreen;
    tivra::Ref<DebugStartScreen> dbgStartScreen;
    tivra::Ref<DebugResultsScreen> dbgResultsScreen;
    tivra::Event<ContainerState> OnStateChanged;
    std::shared_ptr<TivProto::BundleManager> bundleManager;

    ContainerState State() const { return _state; }
    // Stores the state and raises OnStateChanged, also when it does not change.
    void SetState(ContainerState state);

    // From the start of a road back to the app scene (return, error, reset) until its call to the host is made.
    bool ReturningToContainer() const { return _returning; }
    // The launch's game has been handed its join record.
    bool JoinRecordDelivered() const { return _joinRecordDelivered; }

    void LoadGameByName(std::shared_ptr<TivProto::GameData> gameData, tivra::LoadMode loadSceneMode);
    // The join record is shared with the SDK object, so that keys the game's settings add are seen by both.
    void ProvideJoinRecord(std::shared_ptr<TivProto::GameData> gameData, std::shared_ptr<tivra::Value> joinRecord);
    void LoadGameScene(const std::shared_ptr<TivProto::GameData>& gameData, std::shared_ptr<tivra::Value> joinRecord,
                       tivra::LoadMode loadSceneMode);
    void LoadTivra2GameScene(const std::shared_ptr<TivProto::GameData>& gameData,
                             const std::shared_ptr<tivra::Value>& joinRecord);
    void OnTivra2GameLoaded();
    void OnAllAssetsReady();
    void ShowLoadScreen(bool show);
    void LoadBarProgressChanged(float progress, Tivra3ProgressMode progressMode);
    std::vector<std::string> GetLoadedBundleNames() const;

    // The last score record, for the debug results panel.
    void SubmitScore(tivra::Value scoresDict) { ScoresDict = std::move(scoresDict); }
    void ClearScore() { ScoresDict = tivra::Value(); }
    bool ShouldDisplayScoreResults() const { return !ScoresDict.IsNull(); }
    tivra::Value ScoresDict;

    // The roads back.
    void LoadBackIntoContainer(std::function<void()> emptySceneAction);
    void ReturnOnError(const std::string& errorString);
    void LoadError(const std::string& errorString);
    void Reset();
    // Unloads the game scene: one loaded beside another (additively) goes by its name with its own bundles, and the
    // scene under it stays loaded, active and in game; otherwise the active scene goes.
    void UnloadGame(std::function<void()> emptySceneAction, bool isTransitionalUnload);
    // The scene a game was loaded beside, while that game is loaded ("" when none).
    const std::string& BaseScene() const { return _baseScene; }
    static bool IsExpectedContainerScene(const tivra::Scene* scene);

    // The progress callbacks of the bundle manager.
    void OnBundlesProgress(float progress);
    void OnExtraBundlesProgress(float progress);
    void OnBundlesLoaded() {}

    // Where the settings fetch has got to; the results of a fetch land here.
    void OnServerGameSettingFetched(const std::string& gameIdRequested, const SyncedStorageBlob* blob);
    void OnServerGameSettingFailed(const std::string& gameIdRequested, const std::string& err);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    tivra::Routine LoadSceneBundleAndScene(std::shared_ptr<TivProto::GameData> gameData, tivra::LoadMode loadSceneMode);
    tivra::Routine LoadAdditionalBundlesAndReady(std::vector<std::string> bundles);
    tivra::Routine DeliverJoinRecordAfterStart();
    tivra::Routine DispatchReadyThenShowGame();
    // endsRoadBack: the routine ends a road back to the app scene, and the messages held meanwhile run after it.
    tivra::Routine WaitForUnloadThenAction(bool endsRoadBack);
    void TryDeliverJoinRecord();
    void FetchGameServerSettings();
    // Calls the action on every lifecycle component of the game; false when one threw and the launch failed.
    bool TriggerLifecycleEvent(const char* what, const std::function<void(ITivra3GameLifecycle&)>& action);
    void OnSceneLoaded(tivra::Scene* scene);
    void OnSceneEmptyLoaded(tivra::Scene* scene);
    void OnSceneUnloaded(tivra::Scene* scene);
    void UnloadBundles();
    // Stops every routine and delayed call that belongs to the launch in progress.
    void AbandonLaunch();

    bool registered = false;
    double loadingStopwatchStart = 0;
    ContainerState _state = ContainerState::InContainer;
    std::shared_ptr<TivProto::BundleManager> _previousBundleManager;
    bool _sceneLoaded = false;
    bool _joinRecordReceived = false;
    bool _joinRecordDelivered = false;
    bool _returning = false;
    GameSettingsFetchState _gameSettingsFetchState = GameSettingsFetchState::Reset;
    std::string _pendingGameSettingsId;
    std::shared_ptr<TivProto::GameData> _pendingGameData;
    std::shared_ptr<tivra::Value> _pendingJoinRecord;
    // The loaded game scene, by name: a scene unloaded behind our back then reads as none.
    std::string _loadedScene;
    // The scene under an additively loaded game, which stays when that game unloads.
    std::string _baseScene;
    std::string _unloadingScene;
    tivra::RoutineHandle loadBundlesRoutine;
    tivra::RoutineHandle deliveryRoutine;
    tivra::RoutineHandle readyRoutine;
    bool loadSuccess = false;
    std::shared_ptr<tivra::SceneOperation> pendingSceneLoad;
    std::function<void()> appSceneAction;
};

}  // namespace Tivra3PrimeAPI
