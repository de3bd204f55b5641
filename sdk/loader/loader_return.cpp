// The loader's roads back to the container: a failed launch, a return, a host reset and an unload all bring the
// app scene back, unload the game's bundles and reset the engine before the next launch.

#include "sdk/loader/tivra3prime_container_common_loader.h"

#include <memory>

#include "engine/scene/engine.h"
#include "engine/ui/theme.h"
#include "framework/content/bundle_manager.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/engine_native_api.h"
#include "sdk/bridge/framework_links.h"
#include "sdk/bridge/host_native_api.h"
#include "sdk/container/container_state_manager.h"

namespace Tivra3PrimeAPI {

using tivra::Engine;

namespace {

// The answers owed by the reset whose road back is under way; it lives as long as that road's action.
std::weak_ptr<int>& ResetsToAnswer() {
    static std::weak_ptr<int> answers;
    return answers;
}

}  // namespace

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

bool Tivra3PrimeContainerCommonLoader::IsExpectedContainerScene(const tivra::Scene* scene) {
    return scene && scene->Name() == AppSceneName;
}

void Tivra3PrimeContainerCommonLoader::LoadBackIntoContainer(std::function<void()> emptySceneAction) {
    // Every road back (return, error, reset) ends the recording, so the next game is never filed under this entry.
    if (FrameworkLinks::ReplayManagerExists()) {
        FrameworkLinks::StopRecording(true);
    }
    appSceneAction = std::move(emptySceneAction);
    _returning = true;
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
    _baseScene.clear();
    SetState(ContainerState::InContainer);
    if (auto* manager = Container::ContainerStateManager::Instance()) {
        manager->SetQualitySettings_Native();
    }
    UnloadBundles();
    TivProto::BundleManager::UnloadAllLoadedBundles(false);
    // Nothing a game set in the engine (time scale, sound groups, physics) outlives its launch.
    Engine::Get().ResetSubsystems();
    // A game's interface theme (its panel colours) is the game's own: the container's screens take the default.
    tivra::Theme::Current() = tivra::Theme::Default();
    Start(WaitForUnloadThenAction(true));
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

tivra::Routine Tivra3PrimeContainerCommonLoader::WaitForUnloadThenAction(bool endsRoadBack) {
    co_await TivProto::BundleManager::UnloadUnusedAssets();
    if (appSceneAction) {
        std::function<void()> action = std::move(appSceneAction);
        appSceneAction = nullptr;
        action();
    }
    // Another road back that began meanwhile ends with its own routine.
    if (endsRoadBack && _state == ContainerState::InContainer) {
        _returning = false;
        EngineNativeAPI::RunHeldMessages();
    }
}

void Tivra3PrimeContainerCommonLoader::Reset() {
    AbandonLaunch();
    _sceneLoaded = false;
    _joinRecordReceived = false;
    _joinRecordDelivered = false;
    _gameSettingsFetchState = GameSettingsFetchState::Reset;
    _pendingGameSettingsId.clear();
    _pendingGameData = nullptr;
    _pendingJoinRecord = nullptr;
    _loadedScene.clear();
    _baseScene.clear();
    // A reset that comes while the road back of an earlier one is still under way takes that road's place, and
    // answers the earlier reset as well as its own: each reset gets its resetCompleted.
    auto answers = std::make_shared<int>(1);
    if (std::shared_ptr<int> earlier = ResetsToAnswer().lock()) {
        *answers += *earlier;
    }
    ResetsToAnswer() = answers;
    LoadBackIntoContainer([answers] {
        for (int i = 0; i < *answers; ++i) {
            HostNativeAPI::resetCompleted();
        }
    });
}

void Tivra3PrimeContainerCommonLoader::UnloadGame(std::function<void()> emptySceneAction, bool isTransitionalUnload) {
    loadBundlesRoutine.Stop();
    loadBundlesRoutine = {};
    appSceneAction = std::move(emptySceneAction);
    auto& scenes = Engine::Get().Scenes();
    scenes.sceneUnloaded.Remove(this, &Tivra3PrimeContainerCommonLoader::OnSceneUnloaded);
    scenes.sceneUnloaded.Add(this, &Tivra3PrimeContainerCommonLoader::OnSceneUnloaded);
    if (!_baseScene.empty()) {
        // A game beside another goes alone: the scene under it is still the launch in game.
        AbandonLaunch();
        _unloadingScene = _loadedScene;
        if (_unloadingScene.empty() && pendingSceneLoad) {
            _unloadingScene = pendingSceneLoad->sceneName;
        }
        pendingSceneLoad = nullptr;
        if (_unloadingScene.empty() || !scenes.Find(_unloadingScene)) {
            // Nothing of it was built: only its bundles go.
            OnSceneUnloaded(nullptr);
            return;
        }
        scenes.Unload(_unloadingScene);
        return;
    }
    if (!isTransitionalUnload) {
        SetState(ContainerState::LoadingIntoContainer);
    }
    if (tivra::Scene* active = scenes.Active()) {
        scenes.Unload(active->Name());
    }
}

void Tivra3PrimeContainerCommonLoader::OnSceneUnloaded(tivra::Scene* scene) {
    auto& scenes = Engine::Get().Scenes();
    if (!_baseScene.empty()) {
        if (scene && scene->Name() != _unloadingScene) {
            return;
        }
        // The base scene and its SDK stay; whoever loaded the game beside it puts its own SDK back.
        scenes.sceneUnloaded.Remove(this, &Tivra3PrimeContainerCommonLoader::OnSceneUnloaded);
        _loadedScene = _baseScene;
        _baseScene.clear();
        _unloadingScene.clear();
        _sceneLoaded = true;
        if (tivra::Scene* base = scenes.Find(_loadedScene)) {
            scenes.SetActive(base);
        }
        UnloadBundles();
        SetState(ContainerState::InGame);
        Start(WaitForUnloadThenAction(false));
        return;
    }
    Tivra3Prime::SetInstance(nullptr);
    scenes.sceneUnloaded.Remove(this, &Tivra3PrimeContainerCommonLoader::OnSceneUnloaded);
    _loadedScene.clear();
    UnloadBundles();
    Start(WaitForUnloadThenAction(false));
}

}  // namespace Tivra3PrimeAPI
