#include "sdk/loader/tivra3prime_container_common_loader.h"

#include <algorithm>
#include <exception>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "framework/content/bundle_manager.h"
#include "framework/content/game_data.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/api/tivra3prime_synced_storage.h"
#include "sdk/bridge/engine_native_api.h"
#include "sdk/bridge/framework_links.h"
#include "sdk/bridge/host_native_api.h"
#include "sdk/bridge/third_party_manager.h"
#include "sdk/bridge/tivra3prime_x.h"
#include "sdk/container/container_state_manager.h"
#include "sdk/container/player_storage_fetcher.h"
#include "sdk/loader/debug_results_screen.h"
#include "sdk/loader/debug_start_screen.h"

namespace Tivra3PrimeAPI {

using tivra::Engine;
using tivra::Log;
using tivra::Ref;
using tivra::Value;

namespace {

Ref<Tivra3PrimeContainerCommonLoader>& Registered() {
    static Ref<Tivra3PrimeContainerCommonLoader> instance;
    return instance;
}

double Now() {
    return tivra::Clock::Get().MonotonicSeconds();
}

const char* StateName(Tivra3PrimeContainerCommonLoader::ContainerState state) {
    switch (state) {
        case Tivra3PrimeContainerCommonLoader::ContainerState::InContainer:
            return "InContainer";
        case Tivra3PrimeContainerCommonLoader::ContainerState::LoadingIntoGame:
            return "LoadingIntoGame";
        case Tivra3PrimeContainerCommonLoader::ContainerState::InGame:
            return "InGame";
        case Tivra3PrimeContainerCommonLoader::ContainerState::LoadingIntoContainer:
            return "LoadingIntoContainer";
        case Tivra3PrimeContainerCommonLoader::ContainerState::Dialog:
            return "Dialog";
    }
    return "?";
}

int64_t ElapsedMs(double since) {
    return int64_t((Now() - since) * 1000.0);
}

}  // namespace

Tivra3PrimeContainerCommonLoader* Tivra3PrimeContainerCommonLoader::Instance() {
    return Registered().TryGet();
}

void Tivra3PrimeContainerCommonLoader::SetState(ContainerState state) {
    _state = state;
    OnStateChanged.Raise(state);
}

void Tivra3PrimeContainerCommonLoader::OnCreate() {
    loadingStopwatchStart = Now();
    if (Instance() && Instance() != this) {
        Log::Info("BUNDLE_DEBUG: [Loader] Awake() - DUPLICATE INSTANCE detected, returning early");
        return;
    }
    Registered() = Ref<Tivra3PrimeContainerCommonLoader>(this);
    registered = true;
    Engine::Get().Scenes().KeepAcrossScenes(Owner().Root());
    SetState(ContainerState::InContainer);
    ThirdPartyManager::InitializeThirdParties();
    if (auto* screen = dbgStartScreen.TryGet()) {
        screen->Initialize();
    }
    if (auto* results = dbgResultsScreen.TryGet()) {
        results->Initialize();
    }
}

void Tivra3PrimeContainerCommonLoader::OnStart() {
    LoadBackIntoContainer(nullptr);
}

void Tivra3PrimeContainerCommonLoader::OnDestroy() {
    if (registered) {
        Engine::Get().Tweens().KillAll();
    }
    auto& scenes = Engine::Get().Scenes();
    scenes.sceneLoaded.RemoveAll(this);
    scenes.sceneUnloaded.RemoveAll(this);
}

// ---- Launch ----

void Tivra3PrimeContainerCommonLoader::AbandonLaunch() {
    loadBundlesRoutine.Stop();
    deliveryRoutine.Stop();
    readyRoutine.Stop();
    loadBundlesRoutine = {};
    deliveryRoutine = {};
    readyRoutine = {};
    auto& scenes = Engine::Get().Scenes();
    scenes.sceneLoaded.Remove(this, &Tivra3PrimeContainerCommonLoader::OnSceneLoaded);
    if (auto* sdk = dynamic_cast<Tivra3PrimeX*>(Tivra3Prime::Instance().get())) {
        sdk->CancelScheduledCalls();
    }
}

void Tivra3PrimeContainerCommonLoader::LoadGameByName(std::shared_ptr<TivProto::GameData> gameData,
                                                      tivra::LoadMode loadSceneMode) {
    loadBundlesRoutine.Stop();
    deliveryRoutine.Stop();
    readyRoutine.Stop();
    Engine::Get().Scenes().sceneLoaded.Remove(this, &Tivra3PrimeContainerCommonLoader::OnSceneLoaded);
    _sceneLoaded = false;
    _joinRecordReceived = false;
    _pendingGameData = nullptr;
    _pendingJoinRecord = nullptr;
    _loadedScene.clear();
    if (dynamic_cast<Tivra3PrimeX*>(Tivra3Prime::Instance().get())) {
        _pendingGameSettingsId.clear();
        if (Tivra3PrimeSyncedStorage::IsCurrentPlatformSupported()) {
            _gameSettingsFetchState = GameSettingsFetchState::Reset;
            FetchGameServerSettings();
        } else {
            _gameSettingsFetchState = GameSettingsFetchState::Fetched;
        }
    }
    loadBundlesRoutine = Start(LoadSceneBundleAndScene(std::move(gameData), loadSceneMode));
}

void Tivra3PrimeContainerCommonLoader::FetchGameServerSettings() {
    try {
        auto sdk = Tivra3Prime::Instance();
        if (!sdk || !sdk->GetAppInfo().HasValidData()) {
            Log::Info("BUNDLE_DEBUG: [Loader] FetchGameServerSettings - AppInfo not valid. Ignoring...");
            return;
        }
        _pendingGameSettingsId = sdk->GetGameId();
        _gameSettingsFetchState = GameSettingsFetchState::Fetching;
        Container::PlayerStorageFetcher::RecordRequested();
        Start(Container::PlayerStorageFetcher::Fetch(
            _pendingGameSettingsId,
            [this](const std::string& id, const SyncedStorageBlob* blob) { OnServerGameSettingFetched(id, blob); },
            [this](const std::string& id, const std::string& err) { OnServerGameSettingFailed(id, err); }, 8, 2));
    } catch (const std::exception& e) {
        Log::Error(std::string("BUNDLE_DEBUG: [Loader] FetchGameServerSettings failed: ") + e.what());
        // A fetch that never started must not hold the ready sequence for ever.
        if (_gameSettingsFetchState == GameSettingsFetchState::Fetching) {
            _gameSettingsFetchState = GameSettingsFetchState::Error;
        }
    }
}

void Tivra3PrimeContainerCommonLoader::OnServerGameSettingFetched(const std::string& gameIdRequested,
                                                                  const SyncedStorageBlob* blob) {
    if (_state == ContainerState::LoadingIntoContainer || _gameSettingsFetchState != GameSettingsFetchState::Fetching) {
        _gameSettingsFetchState = GameSettingsFetchState::Reset;
        return;
    }
    if (gameIdRequested == _pendingGameSettingsId) {
        if (auto* sdk = dynamic_cast<Tivra3PrimeX*>(Tivra3Prime::Instance().get())) {
            sdk->SyncedStorage().OnFetch(blob);
        }
        _gameSettingsFetchState = GameSettingsFetchState::Fetched;
        Container::PlayerStorageFetcher::RecordFetched();
    } else {
        Container::PlayerStorageFetcher::RecordFetchError("Game ID doesn't match");
        Log::Info(
            tivra::Format("[Loader] Ignoring OnServerGameSettingFetched, game doesn't match, state: {0}, game ID "
                          "Requested: {1}, game ID Expected: {2}",
                          StateName(_state), gameIdRequested, _pendingGameSettingsId));
        _gameSettingsFetchState = GameSettingsFetchState::Reset;
    }
}

void Tivra3PrimeContainerCommonLoader::OnServerGameSettingFailed(const std::string& gameIdRequested,
                                                                 const std::string& err) {
    if (_state == ContainerState::LoadingIntoContainer || _gameSettingsFetchState != GameSettingsFetchState::Fetching) {
        _gameSettingsFetchState = GameSettingsFetchState::Reset;
        return;
    }
    Container::PlayerStorageFetcher::RecordFetchError(err);
    if (gameIdRequested == _pendingGameSettingsId) {
        Log::Error("[Loader] Error - Failed to get GameSettings for '" + gameIdRequested + "': " + err);
        if (auto* sdk = dynamic_cast<Tivra3PrimeX*>(Tivra3Prime::Instance().get())) {
            sdk->SyncedStorage().OnFetch(nullptr);
        }
        _gameSettingsFetchState = GameSettingsFetchState::Error;
    } else {
        Log::Info(
            tivra::Format("[Loader] Ignoring OnServerGameSettingFailed, game doesn't match, state: {0}, game ID "
                          "Requested: {1}, game ID Expected: {2}",
                          StateName(_state), gameIdRequested, _pendingGameSettingsId));
        _gameSettingsFetchState = GameSettingsFetchState::Reset;
    }
}

void Tivra3PrimeContainerCommonLoader::ProvideJoinRecord(std::shared_ptr<TivProto::GameData> gameData,
                                                         std::shared_ptr<Value> joinRecord) {
    _pendingGameData = std::move(gameData);
    _pendingJoinRecord = std::move(joinRecord);
    _joinRecordReceived = true;
    TryDeliverJoinRecord();
}

void Tivra3PrimeContainerCommonLoader::LoadGameScene(const std::shared_ptr<TivProto::GameData>& gameData,
                                                     std::shared_ptr<Value> joinRecord, tivra::LoadMode loadSceneMode) {
    LoadGameByName(gameData, loadSceneMode);
    ProvideJoinRecord(gameData, std::move(joinRecord));
}

void Tivra3PrimeContainerCommonLoader::TryDeliverJoinRecord() {
    if (_sceneLoaded && _joinRecordReceived) {
        deliveryRoutine = Start(DeliverJoinRecordAfterStart());
    }
}

tivra::Routine Tivra3PrimeContainerCommonLoader::DeliverJoinRecordAfterStart() {
    co_await tivra::NextFrame();
    std::shared_ptr<Value> joinRecord = _pendingJoinRecord;
    if (!joinRecord) {
        co_return;
    }
    bool delivered = TriggerLifecycleEvent(
        "OnJoinRecordReceived", [&](ITivra3GameLifecycle& target) { target.OnJoinRecordReceived(*joinRecord); });
    if (!delivered) {
        co_return;
    }
    try {
        if (_pendingGameData) {
            _pendingGameData->AppendJoinRecord(*joinRecord);
        }
    } catch (const std::exception& e) {
        Log::Exception(std::string("BUNDLE_DEBUG: [Loader] AppendJoinRecord failed: ") + e.what());
        ReturnOnError(e.what());
        co_return;
    }
    if (const Value* bundles = joinRecord->Find("BUNDLES")) {
        if (!bundles->IsString()) {
            Log::Error("BUNDLE_DEBUG: [Loader] BUNDLES is not a text");
            ReturnOnError("ASSETS_FAILED_TO_LOAD");
            co_return;
        }
        std::vector<std::string> names;
        const std::string& text = bundles->AsString();
        size_t start = 0;
        while (true) {
            size_t comma = text.find(',', start);
            names.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
        // The names become parts of a path: plain file names only.
        for (const std::string& name : names) {
            if (!tivra::Paths::IsPlainFileName(name)) {
                Log::Error("BUNDLE_DEBUG: [Loader] BUNDLES names a bundle that is no plain name: '" + name + "'");
                ReturnOnError("ASSETS_FAILED_TO_LOAD");
                co_return;
            }
        }
        loadBundlesRoutine = Start(LoadAdditionalBundlesAndReady(std::move(names)));
    } else {
        readyRoutine = Start(DispatchReadyThenShowGame());
    }
}

void Tivra3PrimeContainerCommonLoader::OnAllAssetsReady() {
    readyRoutine = Start(DispatchReadyThenShowGame());
}

tivra::Routine Tivra3PrimeContainerCommonLoader::DispatchReadyThenShowGame() {
    while (_gameSettingsFetchState == GameSettingsFetchState::Fetching) {
        co_await tivra::WaitSeconds(0.01);
    }
    if (_gameSettingsFetchState == GameSettingsFetchState::Reset) {
        Log::Info("BUNDLE_DEBUG: [Lifecycle] Something went wrong when fetching the game settings.");
    }
    std::shared_ptr<Tivra3Prime> sdk = Tivra3Prime::Instance();
    if (!sdk) {
        Log::Error("BUNDLE_DEBUG: [Lifecycle] No SDK instance when the game's assets became ready");
        co_return;
    }
    Tivra3PrimeLocalStorage& settings = sdk->GetLocalStorage();
    bool ready = TriggerLifecycleEvent("OnAssetsReady", [&](ITivra3GameLifecycle& target) {
        target.OnAssetsReady();
        target.OnAssetsReady(settings);
    });
    if (!ready) {
        co_return;
    }
    LoadBarProgressChanged(1, Tivra3ProgressMode::WaitingToHide);
    co_await tivra::WaitSeconds(0.1);
    if (!TriggerLifecycleEvent("OnLoadScreenHide", [](ITivra3GameLifecycle& target) { target.OnLoadScreenHide(); })) {
        co_return;
    }
    co_await tivra::NextFrame();
    SetState(ContainerState::InGame);
    ShowLoadScreen(false);
}

bool Tivra3PrimeContainerCommonLoader::TriggerLifecycleEvent(const char* what,
                                                             const std::function<void(ITivra3GameLifecycle&)>& action) {
    std::vector<ITivra3GameLifecycle*> targets;
    auto& scenes = Engine::Get().Scenes();
    if (tivra::Scene* scene = _loadedScene.empty() ? nullptr : scenes.Find(_loadedScene)) {
        targets = scene->FindComponents<ITivra3GameLifecycle>(true);
    } else {
        for (tivra::Scene* loaded : scenes.Loaded()) {
            for (ITivra3GameLifecycle* target : loaded->FindComponents<ITivra3GameLifecycle>(true)) {
                targets.push_back(target);
            }
        }
    }
    for (ITivra3GameLifecycle* target : targets) {
        try {
            action(*target);
        } catch (const std::exception& e) {
            auto* component = dynamic_cast<tivra::Component*>(target);
            Log::Exception(std::string("BUNDLE_DEBUG: [Lifecycle] ") + what + " failed in " +
                           (component ? component->DescribeForLog() : std::string("a component")) + ": " + e.what());
            ReturnOnError(e.what());
            return false;
        }
    }
    return true;
}

void Tivra3PrimeContainerCommonLoader::ShowLoadScreen(bool show) {
    if (auto* screen = loadScreen.TryGet()) {
        screen->OnShowLoadingScreen(show);
    }
    FrameworkLinks::RecordShowLoadingScreen(show, ElapsedMs(loadingStopwatchStart));
}

void Tivra3PrimeContainerCommonLoader::LoadBarProgressChanged(float progress, Tivra3ProgressMode progressMode) {
    if (auto* screen = loadScreen.TryGet()) {
        screen->OnLoadbarProgressChanged(progress, progressMode);
    }
}

std::vector<std::string> Tivra3PrimeContainerCommonLoader::GetLoadedBundleNames() const {
    if (!bundleManager) {
        return {"<bundleManager is null>"};
    }
    return bundleManager->GetLoadedBundleNames();
}

// ---- Older-generation games ----

void Tivra3PrimeContainerCommonLoader::LoadTivra2GameScene(const std::shared_ptr<TivProto::GameData>& gameData,
                                                           const std::shared_ptr<Value>& joinRecord) {
    _pendingGameData = gameData;
    _pendingJoinRecord = joinRecord;
    _joinRecordReceived = true;
    gameData->AppendJoinRecord(*joinRecord);
    if (auto* screen = loadScreen.TryGet()) {
        screen->SetShares(0.25f, 0.5f, 0.25f, 0.5f, 0.5f);
        screen->currentProgress = 0;
    }
    LoadBarProgressChanged(0, Tivra3ProgressMode::SceneBundleDownload);
    ShowLoadScreen(true);
    SetState(ContainerState::LoadingIntoGame);
    if (!Engine::Get().Scenes().IsRegistered(Constants::Tivra2AdapterTivra3PrimeScene)) {
        Log::Error(std::string("BUNDLE_DEBUG: [Loader] no scene ") + Constants::Tivra2AdapterTivra3PrimeScene);
        ReturnOnError("ASSETS_FAILED_TO_LOAD");
        return;
    }
    Engine::Get().Scenes().Load(Constants::Tivra2AdapterTivra3PrimeScene, tivra::LoadMode::Additive);
}

void Tivra3PrimeContainerCommonLoader::OnTivra2GameLoaded() {
    SetState(ContainerState::InGame);
    ThirdPartyManager::MarkLaunchCompleted();
    ShowLoadScreen(false);
    TriggerLifecycleEvent("OnLoadScreenHide", [](ITivra3GameLifecycle& target) { target.OnLoadScreenHide(); });
}

// ---- Bundles and scenes ----

tivra::Routine Tivra3PrimeContainerCommonLoader::LoadSceneBundleAndScene(std::shared_ptr<TivProto::GameData> gameData,
                                                                         tivra::LoadMode loadSceneMode) {
    std::string gameName = gameData->gameName;
    ShowLoadScreen(true);
    if (loadSceneMode == tivra::LoadMode::Additive && bundleManager) {
        if (!_previousBundleManager) {
            _previousBundleManager = bundleManager;
        } else {
            bundleManager->UnloadBundles(true);
        }
    }
    bundleManager = std::make_shared<TivProto::BundleManager>();
    bundleManager->Init(gameName);
    std::vector<std::string> bundles = {gameName + SceneBundleSuffix};
    for (const std::string& dependency : bundleManager->GetBundleDependencies(gameName + SceneBundleSuffix)) {
        if (std::find(bundles.begin(), bundles.end(), dependency) == bundles.end()) {
            bundles.push_back(dependency);
        }
    }
    if (auto* screen = loadScreen.TryGet()) {
        screen->OnGameSceneLoadStart(!bundles.empty(), gameData->assetBundleNames.size() > bundles.size());
    }
    LoadBarProgressChanged(0, Tivra3ProgressMode::QualitySettings);
    gameData->ApplyQualitySettings();
    LoadBarProgressChanged(0, Tivra3ProgressMode::SceneBundleDownload);
    if (!bundles.empty()) {
        loadSuccess = true;
        std::shared_ptr<TivProto::BundleManager> manager = bundleManager;
        co_await manager->LoadBundles(
            bundles, [this] { OnBundlesLoaded(); }, [this](float p) { OnBundlesProgress(p); },
            [this](const std::string& error) { LoadError(error); });
        if (!loadSuccess) {
            co_return;
        }
    } else {
        co_await tivra::NextFrame();
    }
    auto& scenes = Engine::Get().Scenes();
    if (!scenes.IsRegistered(gameName)) {
        Log::Error("BUNDLE_DEBUG: [Loader] the bundles of " + gameName + " hold no scene of that name");
        loadBundlesRoutine = {};
        ReturnOnError("ASSETS_FAILED_TO_LOAD");
        co_return;
    }
    loadingStopwatchStart = Now();
    scenes.sceneLoaded.Add(this, &Tivra3PrimeContainerCommonLoader::OnSceneLoaded);
    SetState(ContainerState::LoadingIntoGame);
    LoadBarProgressChanged(0, Tivra3ProgressMode::SceneLoad);
    pendingSceneLoad = scenes.Load(gameName, loadSceneMode);
    loadBundlesRoutine = {};
}

void Tivra3PrimeContainerCommonLoader::OnSceneLoaded(tivra::Scene* scene) {
    // A game scene whose builder failed is no game to hand the join record to.
    if (pendingSceneLoad && pendingSceneLoad->sceneName == scene->Name() && !pendingSceneLoad->error.empty()) {
        std::string error = pendingSceneLoad->error;
        pendingSceneLoad = nullptr;
        ReturnOnError(error);
        return;
    }
    pendingSceneLoad = nullptr;
    LoadBarProgressChanged(0, Tivra3ProgressMode::SceneActivate);
    auto& scenes = Engine::Get().Scenes();
    scenes.SetActive(scene);
    LoadBarProgressChanged(0.5f, Tivra3ProgressMode::SceneActivate);
    scenes.sceneLoaded.Remove(this, &Tivra3PrimeContainerCommonLoader::OnSceneLoaded);
    FrameworkLinks::RecordSceneLoad(ElapsedMs(loadingStopwatchStart));
    loadingStopwatchStart = Now();
    _sceneLoaded = true;
    _loadedScene = scene->Name();
    TryDeliverJoinRecord();
}

tivra::Routine Tivra3PrimeContainerCommonLoader::LoadAdditionalBundlesAndReady(std::vector<std::string> bundles) {
    loadSuccess = true;
    std::shared_ptr<TivProto::BundleManager> manager = bundleManager;
    if (!manager) {
        ReturnOnError("ASSETS_FAILED_TO_LOAD");
        co_return;
    }
    co_await manager->LoadBundles(
        bundles, [this] { OnBundlesLoaded(); }, [this](float p) { OnExtraBundlesProgress(p); },
        [this](const std::string& error) { LoadError(error); });
    if (!loadSuccess) {
        co_return;
    }
    LoadBarProgressChanged(1, Tivra3ProgressMode::JoinRecordBundleDownload);
    loadBundlesRoutine = {};
    readyRoutine = Start(DispatchReadyThenShowGame());
}

void Tivra3PrimeContainerCommonLoader::OnBundlesProgress(float progress) {
    LoadBarProgressChanged(progress, Tivra3ProgressMode::SceneBundleDownload);
}

void Tivra3PrimeContainerCommonLoader::OnExtraBundlesProgress(float progress) {
    LoadBarProgressChanged(progress, Tivra3ProgressMode::JoinRecordBundleDownload);
}

void Tivra3PrimeContainerCommonLoader::LoadError(const std::string& errorString) {
    Log::Error(tivra::Format("BUNDLE_DEBUG: [Loader] !!! LoadError !!! errorString: '{0}' (frame {1}, t={2:F3}s)",
                             errorString, tivra::Time::FrameCount(), tivra::Time::RealtimeSinceStartup()));
    loadSuccess = false;
    loadBundlesRoutine.Stop();
    loadBundlesRoutine = {};
    ReturnOnError("ASSETS_FAILED_TO_LOAD");
}

void Tivra3PrimeContainerCommonLoader::ReturnOnError(const std::string& errorString) {
    LoadBarProgressChanged(1, Tivra3ProgressMode::SceneBundleDownload);
    AbandonLaunch();
    EngineNativeAPI::ClearPendingLaunch();
    if (std::shared_ptr<Tivra3Prime> sdk = Tivra3Prime::Instance()) {
        sdk->OnError(errorString, true);
    } else {
        LoadBackIntoContainer([errorString] { HostNativeAPI::containerError(errorString, true); });
    }
}

// ---- Back to the container ----

bool Tivra3PrimeContainerCommonLoader::IsExpectedContainerScene(const tivra::Scene* scene) {
    return scene && scene->Name() == AppSceneName;
}

void Tivra3PrimeContainerCommonLoader::LoadBackIntoContainer(std::function<void()> emptySceneAction) {
    // Every road back (return, error, reset) ends the recording, so the next game is never filed under this entry.
    if (FrameworkLinks::ReplayManagerExists()) {
        FrameworkLinks::StopRecording(true);
    }
    appSceneAction = std::move(emptySceneAction);
    auto& scenes = Engine::Get().Scenes();
    scenes.sceneLoaded.Remove(this, &Tivra3PrimeContainerCommonLoader::OnSceneEmptyLoaded);
    scenes.sceneLoaded.Add(this, &Tivra3PrimeContainerCommonLoader::OnSceneEmptyLoaded);
    SetState(ContainerState::LoadingIntoContainer);
    Container::ContainerStateManager::LoadAppScene();
}

void Tivra3PrimeContainerCommonLoader::OnSceneEmptyLoaded(tivra::Scene* scene) {
    if (!IsExpectedContainerScene(scene)) {
        return;
    }
    Tivra3Prime::SetInstance(nullptr);
    Engine::Get().Scenes().sceneLoaded.Remove(this, &Tivra3PrimeContainerCommonLoader::OnSceneEmptyLoaded);
    _loadedScene.clear();
    SetState(ContainerState::InContainer);
    if (auto* manager = Container::ContainerStateManager::Instance()) {
        manager->SetQualitySettings_Native();
    }
    UnloadBundles();
    TivProto::BundleManager::UnloadAllLoadedBundles(false);
    // Nothing a game set in the engine (time scale, sound groups, physics) outlives its launch.
    Engine::Get().ResetSubsystems();
    Start(WaitForUnloadThenAction());
}

void Tivra3PrimeContainerCommonLoader::UnloadBundles() {
    if (bundleManager) {
        bundleManager->UnloadBundles(true);
        bundleManager = nullptr;
    }
    if (_previousBundleManager) {
        bundleManager = std::move(_previousBundleManager);
        _previousBundleManager = nullptr;
    }
}

tivra::Routine Tivra3PrimeContainerCommonLoader::WaitForUnloadThenAction() {
    co_await TivProto::BundleManager::UnloadUnusedAssets();
    if (appSceneAction) {
        std::function<void()> action = std::move(appSceneAction);
        appSceneAction = nullptr;
        action();
    }
}

void Tivra3PrimeContainerCommonLoader::Reset() {
    AbandonLaunch();
    _sceneLoaded = false;
    _joinRecordReceived = false;
    _gameSettingsFetchState = GameSettingsFetchState::Reset;
    _pendingGameSettingsId.clear();
    _pendingGameData = nullptr;
    _pendingJoinRecord = nullptr;
    _loadedScene.clear();
    LoadBackIntoContainer([] { HostNativeAPI::resetCompleted(); });
}

void Tivra3PrimeContainerCommonLoader::UnloadGame(std::function<void()> emptySceneAction, bool isTransitionalUnload) {
    loadBundlesRoutine.Stop();
    loadBundlesRoutine = {};
    appSceneAction = std::move(emptySceneAction);
    auto& scenes = Engine::Get().Scenes();
    scenes.sceneUnloaded.Remove(this, &Tivra3PrimeContainerCommonLoader::OnSceneUnloaded);
    scenes.sceneUnloaded.Add(this, &Tivra3PrimeContainerCommonLoader::OnSceneUnloaded);
    if (!isTransitionalUnload) {
        SetState(ContainerState::LoadingIntoContainer);
    }
    if (tivra::Scene* active = scenes.Active()) {
        scenes.Unload(active->Name());
    }
}

void Tivra3PrimeContainerCommonLoader::OnSceneUnloaded(tivra::Scene* scene) {
    Tivra3Prime::SetInstance(nullptr);
    Engine::Get().Scenes().sceneUnloaded.Remove(this, &Tivra3PrimeContainerCommonLoader::OnSceneUnloaded);
    _loadedScene.clear();
    UnloadBundles();
    Start(WaitForUnloadThenAction());
}

}  // namespace Tivra3PrimeAPI
