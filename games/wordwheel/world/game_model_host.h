#pragma once
// The word-wheel model's place in the scene: the component on the root object "GameModel" that owns the model,
// hands it the legacy runtime's start of components and the launch's assets, hears the runtime's events for it,
// and shuts it down with the scene.

#include "engine/scene/component.h"
#include "games/wordwheel/rules/model.h"
#include "legacy/runtime.h"
#include "sdk/api/services.h"

namespace RotawordTivra3Prime::Model {

class GameModelHost : public tivra::Component,
                      public Tivra3PrimeLegacy::IComponentsInitializeHandler,
                      public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    GameModel& Model() { return model; }

    void OnComponentsInitialized() override;
    void OnAssetsReady() override { model.OnAssetsReady(); }

protected:
    void OnDestroy() override { model.Shutdown(); }

private:
    GameModel model;
    bool listening = false;

    void OnGameStarted(const Tivra3PrimeLegacy::GameStartedEvent& event) { model.OnGameStarted(event); }
    void HandleMessage(const Tivra3PrimeLegacy::InputMessageEvent& event) { model.HandleMessage(event); }
    void ReduceGameDuration(const Tivra3PrimeLegacy::ReduceGameDurationEvent& event) {
        model.ReduceGameDuration(event);
    }
    void OnGameEnded(const Tivra3PrimeLegacy::EndOfGameEvent& event) { model.OnGameEnded(event); }
};

}  // namespace RotawordTivra3Prime::Model
