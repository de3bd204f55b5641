// The start-up scene and the app scene. The start-up scene holds what lives for the whole run (the bridge the host
// talks to, the loader, the container state); each moves itself into the scene kept across loads. Without a host
// app, the launcher's screens and its own load bar join them.

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/analytics/funnel_analytics_manager.h"
#include "framework/analytics/performance_profiler.h"
#include "framework/content/dialog_hash.h"
#include "framework/replay/replay_manager.h"
#include "sdk/api/tivra3prime_quality_setting.h"
#include "sdk/bridge/native_bridge.h"
#include "sdk/container/container_state_manager.h"
#include "sdk/container/daily_reward_look.h"
#include "sdk/host/host_session.h"
#include "sdk/loader/debug_results_screen.h"
#include "sdk/loader/debug_start_screen.h"
#include "sdk/loader/tivra3prime_container_common_loader.h"
#include "sdk/loader/tivra3prime_native_load_screen.h"

namespace Tivra3PrimeAPI {

namespace {
constexpr const char* kStartupScene = "Startup";
}

void RegisterContainerScenes(bool withLauncher) {
    auto& scenes = tivra::Engine::Get().Scenes();
    scenes.Register(kStartupScene, [withLauncher](tivra::Scene& scene) {
        tivra::SceneObject* state = scene.CreateObject("ContainerStateManager");
        // The app scene's own quality: a new asset's values (60 frames a second on the refresh, no screen sleep, the
        // default physics), applied whenever the container comes back, so nothing a game set stays behind.
        state->AddComponent<Container::ContainerStateManager>()->appQualitySetting =
            std::make_shared<Tivra3PrimeQualitySetting>();
        tivra::SceneObject* loaderObject = scene.CreateObject("Tivra3PrimeContainerCommonLoader");
        if (withLauncher) {
            DebugStartScreen* start = DebugStartScreen::Build(scene);
            DebugResultsScreen* results = DebugResultsScreen::Build(scene, &start->Owner());
            DebugLoadScreen* screen = DebugLoadScreen::Build(scene, loaderObject);
            auto* loader = loaderObject->AddComponent<Tivra3PrimeContainerCommonLoader>();
            loader->loadScreen = screen;
            loader->dbgStartScreen = start;
            loader->dbgResultsScreen = results;
        } else {
            auto* screen = loaderObject->AddComponent<NativeLoadScreen>();
            auto* loader = loaderObject->AddComponent<Tivra3PrimeContainerCommonLoader>();
            loader->loadScreen = screen;
        }
        // The funnel owns the frame-rate profiler: it runs from the hide of a game's load screen to its score, and
        // stays off until then, so the loading frames are never counted.
        tivra::SceneObject* funnel = scene.CreateObject("FunnelAnalyticsManager");
        auto* profiler = funnel->AddComponent<TivProto::PerformanceProfiler>();
        profiler->SetEnabled(false);
        funnel->AddComponent<TivProto::FunnelAnalyticsManager>()->performanceProfiler = profiler;
        scene.CreateObject("ReplayManager")->AddComponent<TivProto::ReplayManager>();
        TivProto::DialogHash::Build(scene);
        tivra::SceneObject* bridge = scene.CreateObject("NativeBridge");
        bridge->AddComponent<NativeBridge>();
    });
    // Between games the host covers the app scene; it holds the runtime's own screens when asked for them.
    scenes.Register(Tivra3PrimeContainerCommonLoader::AppSceneName,
                    [](tivra::Scene& scene) { Container::BuildDailyRewardScreen(scene); });
}

void StartContainer() {
    tivra::Engine::Get().Scenes().LoadNow(kStartupScene);
}

}  // namespace Tivra3PrimeAPI
