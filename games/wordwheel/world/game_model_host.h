#pragma once
// The word-wheel model's place in the scene: the component on the root object "GameModel" that owns the model,
// hands it the legacy runtime's start of components and the launch's assets, hears the runtime's events for it,
// and shuts it down with the scene.

#include "games/common/world/legacy_model_host.h"
#include "games/wordwheel/rules/model.h"
#include "sdk/api/services.h"

namespace RotawordTivra3Prime::Model {

class GameModelHost
    : public Tivra3PrimeCommon::LegacyModelHost<GameModel, Tivra3PrimeLegacy::EndOfGameEvent,
                                                Tivra3PrimeLegacy::Tivra3GameEventsTypes::endOfGameEventType>,
      public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    GameModel& Model() { return model; }

    void OnComponentsInitialized() override;
    void OnAssetsReady() override { model.OnAssetsReady(); }

protected:
    void OnDestroy() override { model.Shutdown(); }
    void GameStarted(const Tivra3PrimeLegacy::GameStartedEvent& event) override { model.OnGameStarted(event); }
    void InputReceived(const Tivra3PrimeLegacy::InputMessageEvent& event) override { model.HandleMessage(event); }
    void DurationReduced(const Tivra3PrimeLegacy::ReduceGameDurationEvent& event) override {
        model.ReduceGameDuration(event);
    }
    void GameEnded(const Tivra3PrimeLegacy::EndOfGameEvent& event) override { model.OnGameEnded(event); }
};

}  // namespace RotawordTivra3Prime::Model
