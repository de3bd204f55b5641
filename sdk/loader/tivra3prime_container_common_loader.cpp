// The loader's launch, from the host's loadGame to gameReady: the server's game settings, the join record handed
// over once the scene stands, the lifecycle events and the load screen; and the older games' adapter scene.

#include "sdk/loader/tivra3prime_container_common_loader.h"

#include <algorithm>
#include <exception>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/gfx/graphics.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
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
#include "sdk/loader/loading_stopwatch.h"

namespace Tivra3PrimeAPI {

using tivra::Engine;
using tivra::Log;
using tivra::Ref;
using tivra::Value;

namespace {

// Built on the first call, so it can be reached whatever order the program's globals start in.
Ref<Tivra3PrimeContainerCommonLoader>& Registered() {
    static Ref<Tivra3PrimeContainerCommonLoader> instance;
    return instance;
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

}  // namespace

Tivra3PrimeContainerCommonLoader* Tivra3PrimeContainerCommonLoader::Instance() {
    return Registered().TryGet();
}

void Tivra3PrimeContainerCommonLoader::SetState(ContainerState state) {
    // The state is stored before the event goes out, so a handler that asks State() reads the new
    // value.
    _state = state;
    OnStateChanged.Raise(state);
}

void Tivra3PrimeContainerCommonLoader::OnCreate() {
    loadingStopwatchStart = StopwatchNow();
    // A second loader leaves here with registered still false: it takes over neither the
    // registration nor the state, starts no third parties, and its OnDestroy leaves the tweens
    // alone.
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
    // Only the registered loader ends the tweens, as KillAll works on the whole engine. The scene
    // events are cleared for a duplicate too, since they must not call into a destroyed object.
    if (registered) {
        Engine::Get().Tweens().KillAll();
    }
    auto& scenes = Engine::Get().Scenes();
    scenes.sceneLoaded.RemoveAll(this);
    scenes.sceneUnloaded.RemoveAll(this);
}

// ---- Launch ----

void Tivra3PrimeContainerCommonLoader::AbandonLaunch() {
    // With the routines stopped and the sceneLoaded handler gone, a scene that lands late no
    // longer counts for this launch. The pending data and the flags stay as they are;
    // LoadGameByName resets them for the next one.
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
    // What is left of an earlier launch is stopped before the flags are cleared, so that an old
    // delivery or ready routine cannot run on with the new launch's fields.
    loadBundlesRoutine.Stop();
    deliveryRoutine.Stop();
    readyRoutine.Stop();
    Engine::Get().Scenes().sceneLoaded.Remove(this, &Tivra3PrimeContainerCommonLoader::OnSceneLoaded);
    _sceneLoaded = false;
    _joinRecordReceived = false;
    _joinRecordDelivered = false;
    _pendingGameData = nullptr;
    _pendingJoinRecord = nullptr;
    // A game loaded beside the running one keeps that one as its base, which its unload goes back to.
    if (loadSceneMode == tivra::LoadMode::Additive && !_loadedScene.empty()) {
        // With "a" running, an additive "b" makes "a" the base. An additive load with no loaded
        // scene matches neither branch and keeps the base it finds.
        _baseScene = _loadedScene;
    } else if (loadSceneMode == tivra::LoadMode::Single) {
        _baseScene.clear();
    }
    // Cleared after the base was taken from it; the other way round the base would be lost. While
    // it is empty, TriggerLifecycleEvent turns to all loaded scenes.
    _loadedScene.clear();
    if (dynamic_cast<Tivra3PrimeX*>(Tivra3Prime::Instance().get())) {
        _pendingGameSettingsId.clear();
        if (Tivra3PrimeSyncedStorage::IsCurrentPlatformSupported()) {
            // Reset comes first because FetchGameServerSettings can return without starting
            // anything. The ready sequence waits on Fetching alone, so it then goes on with a log
            // line instead of hanging. Without platform support, Fetched is set at once and
            // nothing waits.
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
    // A result that comes during the return to the app scene, or when no fetch is awaited, is
    // dropped without reaching the synced storage.
    if (_state == ContainerState::LoadingIntoContainer || _gameSettingsFetchState != GameSettingsFetchState::Fetching) {
        _gameSettingsFetchState = GameSettingsFetchState::Reset;
        return;
    }
    // The id tells this launch's result from an earlier one's: a fetch for "a" that ends after the
    // launch of "b" has stored its own id must not fill the storage of "b".
    if (gameIdRequested == _pendingGameSettingsId) {
        if (auto* sdk = dynamic_cast<Tivra3PrimeX*>(Tivra3Prime::Instance().get())) {
            // The blob is handed over before the state turns to Fetched, because that state lets
            // the ready sequence go on to OnAssetsReady.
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
            // A failed fetch is passed on as a null blob, again before the state changes. Error
            // ends the wait just as Fetched does, so the launch goes on.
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
    // The order matters: LoadGameByName clears the pending record and its flag, so a record
    // provided first would be wiped and the game would never get it.
    LoadGameByName(gameData, loadSceneMode);
    ProvideJoinRecord(gameData, std::move(joinRecord));
}

void Tivra3PrimeContainerCommonLoader::TryDeliverJoinRecord() {
    if (_sceneLoaded && _joinRecordReceived) {
        // A join that takes the place of one not yet handed over is delivered once, in its place.
        deliveryRoutine.Stop();
        deliveryRoutine = Start(DeliverJoinRecordAfterStart());
    }
}

tivra::Routine Tivra3PrimeContainerCommonLoader::DeliverJoinRecordAfterStart() {
    // The frame's wait lets the scene's components start, and lets a second record given in the
    // same frame replace this routine before anything went out.
    co_await tivra::NextFrame();
    // The copy keeps the record alive while the handlers run, even if one of them sets off a
    // launch that clears the field.
    std::shared_ptr<Value> joinRecord = _pendingJoinRecord;
    if (!joinRecord) {
        co_return;
    }
    // Set before the handlers run, so that one which asks JoinRecordDelivered() gets true; it
    // stays true if one of them throws.
    _joinRecordDelivered = true;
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
        // Splits at commas: "a,b" has its comma at 1 and gives "a", then from 2 on there is none
        // and the rest is "b". Nothing is trimmed or left out: "a,,b" gives three names, the
        // middle one empty, and all go to the check below.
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
        // The handle goes into the slot of the scene's own bundle routine, so that a new launch
        // and AbandonLaunch stop this one as well.
        loadBundlesRoutine = Start(LoadAdditionalBundlesAndReady(std::move(names)));
    } else {
        readyRoutine = Start(DispatchReadyThenShowGame());
    }
}

void Tivra3PrimeContainerCommonLoader::OnAllAssetsReady() {
    readyRoutine = Start(DispatchReadyThenShowGame());
}

tivra::Routine Tivra3PrimeContainerCommonLoader::DispatchReadyThenShowGame() {
    // Asks about a hundred times a second. Each way out of Fetching ends the wait, so a failed
    // fetch can delay the game but does not keep it from starting.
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
    // Each component gets both forms, first without and then with the settings, before the next
    // component is called.
    bool ready = TriggerLifecycleEvent("OnAssetsReady", [&](ITivra3GameLifecycle& target) {
        target.OnAssetsReady();
        target.OnAssetsReady(settings);
    });
    if (!ready) {
        co_return;
    }
    // The game's scene is built: the glyphs of its labels' fonts are made off the main thread from now on.
    for (tivra::Scene* scene : Engine::Get().Scenes().Loaded()) {
        tivra::Label::ReadFonts(*scene);
    }
    LoadBarProgressChanged(1, Tivra3ProgressMode::WaitingToHide);
    co_await tivra::WaitSeconds(0.1);
    if (!TriggerLifecycleEvent("OnLoadScreenHide", [](ITivra3GameLifecycle& target) { target.OnLoadScreenHide(); })) {
        co_return;
    }
    co_await tivra::NextFrame();
    if (_state != ContainerState::LoadingIntoGame) {
        // The game went back as soon as its load screen hid: it is not shown, nor announced as ready.
        co_return;
    }
    // The game's first screen is laid out: its first frames on screen are spared the driver's first-use work.
    tivra::Graphics::WarmUp();
    // InGame is set before the load screen is dropped, so that the state is already right when the
    // host hears gameReady.
    SetState(ContainerState::InGame);
    ShowLoadScreen(false);
}

bool Tivra3PrimeContainerCommonLoader::TriggerLifecycleEvent(const char* what,
                                                             const std::function<void(ITivra3GameLifecycle&)>& action) {
    // With the game's scene known, its components alone are called, so a game beneath an additive
    // one hears nothing. An empty name, or one whose scene is gone, falls back to every loaded
    // scene.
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
            // The first throw ends the round: with three targets and a throw in the second, the
            // third is not called. ReturnOnError has run by the time false comes back, so callers
            // just stop. With no targets the result is true.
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
    // NativeLoadScreen answers false with gameReady to the host, so hiding is also the
    // announcement that the game is ready. The telemetry is recorded even when there is no screen.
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
        // The placeholder stands for a missing manager, not for a bundle; an empty list would read
        // as a manager with nothing loaded.
        return {"<bundleManager is null>"};
    }
    return bundleManager->GetLoadedBundleNames();
}

// ---- Older-generation games ----

void Tivra3PrimeContainerCommonLoader::LoadTivra2GameScene(const std::shared_ptr<TivProto::GameData>& gameData,
                                                           const std::shared_ptr<Value>& joinRecord) {
    // Sets the fields directly instead of calling ProvideJoinRecord, so no delivery routine is
    // started; the record is joined to the game data at once. Both pointers must be set, as both
    // are dereferenced here.
    _pendingGameData = gameData;
    _pendingJoinRecord = joinRecord;
    _joinRecordReceived = true;
    gameData->AppendJoinRecord(*joinRecord);
    if (auto* screen = loadScreen.TryGet()) {
        // Quality, bundles and scene load take 0.25 + 0.5 + 0.25 = 1, so the bar is full after the
        // scene load, and activation or extra progress is clamped to 1. The report of 0 for the
        // bundles below stands at 0.25 of the local bar.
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
    // Here the host hears gameReady before the game hears OnLoadScreenHide, the reverse of
    // DispatchReadyThenShowGame. The result of the last call is not needed, as nothing follows it.
    SetState(ContainerState::InGame);
    ThirdPartyManager::MarkLaunchCompleted();
    ShowLoadScreen(false);
    TriggerLifecycleEvent("OnLoadScreenHide", [](ITivra3GameLifecycle& target) { target.OnLoadScreenHide(); });
}

}  // namespace Tivra3PrimeAPI
