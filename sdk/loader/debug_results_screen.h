#pragma once
// The launcher's results panel: the last score record with its sub-scores and key stats, shown on the way back
// from a game until it is closed.

#include "engine/scene/component.h"
#include "sdk/container/container_state_manager.h"
#include "sdk/loader/tivra3prime_container_common_loader.h"

namespace tivra {
class Label;
class Scene;
}  // namespace tivra

namespace Tivra3PrimeAPI {

class DebugResultsScreen : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> _startScreenPanel;
    tivra::Ref<tivra::SceneObject> _expandedResultsGroupGO;
    tivra::Ref<tivra::SceneObject> _statsGroupGO;
    tivra::Ref<tivra::Label> _scoreText;
    tivra::Ref<tivra::Label> _statsText;

    static DebugResultsScreen* Build(tivra::Scene& scene, tivra::SceneObject* startScreenPanel);

    void Initialize();
    void ShowResults();
    void ShowStats();
    void ClosePanel();
    // The texts of a score record, as the panel shows them.
    static std::string ScoreText(const tivra::Value& scores);
    static std::string StatsText(const tivra::Value& scores);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnStateChanged(Tivra3PrimeContainerCommonLoader::ContainerState state);
    // The container's own screens (the daily lockers) have the screen to themselves.
    void OnAppAction(Container::ContainerStateManager::EngineAppState appState);
};

// The launcher's own load bar, drawn by the runtime.
class DebugLoadScreen : public Tivra3PrimeNativeLoadScreen {
public:
    tivra::Ref<tivra::SceneObject> canvas;
    tivra::Ref<tivra::SceneObject> loadingScreen;
    tivra::Ref<tivra::Component> loadingBar;
    tivra::Ref<tivra::Label> loadingText;

    static DebugLoadScreen* Build(tivra::Scene& scene, tivra::SceneObject* owner);

    void OnShowLoadingScreen(bool show) override;
    void DisplayLoadbarProgress(float progress, const std::string& description) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnStateChanged(Tivra3PrimeContainerCommonLoader::ContainerState state);
    // The container's own screens (the daily lockers) have the screen to themselves.
    void OnAppAction(Container::ContainerStateManager::EngineAppState appState);
};

}  // namespace Tivra3PrimeAPI
