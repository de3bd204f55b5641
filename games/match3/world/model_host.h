#pragma once
// The match-3 model's place in the scene: the component on the root object "Model" that owns the model, hands it
// the legacy runtime's start of components, hears the runtime's events for it (so that the runtime passes them
// over once the scene has gone), runs its once-a-second unlock retries, and shuts it down with the scene.

#include "engine/scene/routine.h"
#include "games/common/world/legacy_model_host.h"
#include "games/match3/rules/model.h"

namespace Tivra3PrimeMatch3 {

class ModelHost
    : public Tivra3PrimeCommon::LegacyModelHost<Model, Tivra3PrimeLegacy::EndOfGameEvent,
                                                Tivra3PrimeLegacy::Tivra3GameEventsTypes::endOfGameEventType> {
public:
    ModelHost();
    Model& GetModel() { return model; }
    // The running model, else the one of the scene's root object "Model" (made there if the scene has none).
    static Model* SceneModel();

    void OnComponentsInitialized() override;

protected:
    void OnDestroy() override { model.Shutdown(); }

    void GameStarted(const Tivra3PrimeLegacy::GameStartedEvent& event) override { model.OnGameStarted(event); }
    void InputReceived(const Tivra3PrimeLegacy::InputMessageEvent& event) override { model.OnInputMessage(event); }
    void DurationReduced(const Tivra3PrimeLegacy::ReduceGameDurationEvent& event) override {
        model.OnReduceGameDuration(event);
    }
    void GameEnded(const Tivra3PrimeLegacy::EndOfGameEvent& event) override { model.OnEndOfGame(event); }

private:
    tivra::RoutineHandle unlockRetry;

    tivra::Routine UnlockRetry();
};

}  // namespace Tivra3PrimeMatch3
