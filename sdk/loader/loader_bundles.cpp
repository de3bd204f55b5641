// The loader's bundles and scenes: a game's scene bundle and its dependencies, the scene built from them, the
// bundles the join record asks for, and a failed load.

#include "sdk/loader/tivra3prime_container_common_loader.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/ui/theme.h"
#include "framework/content/bundle_manager.h"
#include "framework/content/game_data.h"
#include "sdk/bridge/framework_links.h"
#include "sdk/loader/loading_stopwatch.h"

namespace Tivra3PrimeAPI {

using tivra::Engine;
using tivra::Log;

// Takes a launch from bundle names to a running scene in two coroutine stages that share one
// bundle manager. The first loads the scene bundle with its dependencies and starts the scene
// load; the sceneLoaded event then calls OnSceneLoaded, which records the scene and tries to
// deliver the join record. The second loads the extra bundles and starts the ready routine. A
// failed bundle load in either stage goes through LoadError, which clears loadSuccess and heads
// back to the container, so each stage tests that flag after its await.
tivra::Routine Tivra3PrimeContainerCommonLoader::LoadSceneBundleAndScene(std::shared_ptr<TivProto::GameData> gameData,
                                                                         tivra::LoadMode loadSceneMode) {
    std::string gameName = gameData->gameName;
    ShowLoadScreen(true);
    if (loadSceneMode == tivra::LoadMode::Additive && bundleManager) {
        // The manager of the game underneath is parked so that UnloadBundles can put it back
        // later. With game A parked and B loaded beside it, adding C unloads B's bundles and
        // leaves A's alone.
        if (!_previousBundleManager) {
            _previousBundleManager = bundleManager;
        } else {
            bundleManager->UnloadBundles(true);
        }
    }
    bundleManager = std::make_shared<TivProto::BundleManager>();
    bundleManager->Init(gameName);
    bundleManager->carriedByGame = [gameData](const std::string& name) { return gameData->CarriesBundle(name); };
    std::vector<std::string> bundles = {gameName + SceneBundleSuffix};
    for (const std::string& dependency : bundleManager->GetBundleDependencies(gameName + SceneBundleSuffix)) {
        // The scene bundle is already in the list, so a dependency that names it, or one named
        // twice, is skipped: dependencies a, b, a give the scene bundle, a, b.
        if (std::find(bundles.begin(), bundles.end(), dependency) == bundles.end()) {
            bundles.push_back(dependency);
        }
    }
    if (auto* screen = loadScreen.TryGet()) {
        // The second flag is true when the game lists more bundles than this stage loads, such as
        // five names against three here.
        screen->OnGameSceneLoadStart(!bundles.empty(), gameData->assetBundleNames.size() > bundles.size());
    }
    LoadBarProgressChanged(0, Tivra3ProgressMode::QualitySettings);
    gameData->ApplyQualitySettings();
    LoadBarProgressChanged(0, Tivra3ProgressMode::SceneBundleDownload);
    if (!bundles.empty()) {
        loadSuccess = true;
        // UnloadBundles can clear the member during the await; this local reference keeps the
        // manager alive until the load ends.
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
    loadingStopwatchStart = StopwatchNow();
    // Every game builds its screens on the default interface theme, whatever the last one set and however its
    // launch ended.
    tivra::Theme::Current() = tivra::Theme::Default();
    // The handler is attached before the load starts, so its completion cannot be missed.
    scenes.sceneLoaded.Add(this, &Tivra3PrimeContainerCommonLoader::OnSceneLoaded);
    SetState(ContainerState::LoadingIntoGame);
    LoadBarProgressChanged(0, Tivra3ProgressMode::SceneLoad);
    // Kept until OnSceneLoaded, which reads a build error from it; UnloadGame takes the scene's
    // name from it while _loadedScene is still empty.
    pendingSceneLoad = scenes.Load(gameName, loadSceneMode);
    loadBundlesRoutine = {};
}

void Tivra3PrimeContainerCommonLoader::OnSceneLoaded(tivra::Scene* scene) {
    // A game scene whose builder failed is no game to hand the join record to.
    if (pendingSceneLoad && pendingSceneLoad->sceneName == scene->Name() && !pendingSceneLoad->error.empty()) {
        // Copied first, because dropping the pending load may free the string.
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
    // Detached so that later scene loads, such as the app scene's, are not taken for this game's.
    scenes.sceneLoaded.Remove(this, &Tivra3PrimeContainerCommonLoader::OnSceneLoaded);
    FrameworkLinks::RecordSceneLoad(ElapsedMs(loadingStopwatchStart));
    loadingStopwatchStart = StopwatchNow();
    _sceneLoaded = true;
    _loadedScene = scene->Name();
    TryDeliverJoinRecord();
}

tivra::Routine Tivra3PrimeContainerCommonLoader::LoadAdditionalBundlesAndReady(std::vector<std::string> bundles) {
    loadSuccess = true;
    std::shared_ptr<TivProto::BundleManager> manager = bundleManager;
    // UnloadBundles leaves no manager when none was parked, and then there is nothing to load the
    // bundles with.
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
    // Cleared before the stop, so a stage that still resumes sees the failure and ends.
    loadSuccess = false;
    loadBundlesRoutine.Stop();
    loadBundlesRoutine = {};
    // The detailed text goes to the log only; the return carries this fixed code.
    ReturnOnError("ASSETS_FAILED_TO_LOAD");
}

}  // namespace Tivra3PrimeAPI
