#pragma once
// The match-3 model's place in the scene: the component on the root object "Model" that owns the model, hands it
// the legacy runtime's start of components, hears the runtime's events for it (so that the runtime passes them
// over once the scene has gone), runs its once-a-second unlock retries, and shuts it down with the scene.

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "games/match3/rules/model.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeMatch3 {

class ModelHost : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    ModelHost();
    Model& GetModel() { return model; }
    // The running model, else the one of the scene's root object "Model" (made there if the scene has none).
    static Model* SceneModel();

    void OnComponentsInitialized() override;

protected:
    void OnDestroy() override { model.Shutdown(); }

private:
    Model model;
    bool listening = false;
    tivra::RoutineHandle unlockRetry;

    tivra::Routine UnlockRetry();
    void OnGameStarted(const Tivra3PrimeLegacy::GameStartedEvent& event) { model.OnGameStarted(event); }
    void OnInputMessage(const Tivra3PrimeLegacy::InputMessageEvent& event) { model.OnInputMessage(event); }
    void OnReduceGameDuration(const Tivra3PrimeLegacy::ReduceGameDurationEvent& event) {
        model.OnReduceGameDuration(event);
    }
    void OnEndOfGame(const Tivra3PrimeLegacy::EndOfGameEvent& event) { model.OnEndOfGame(event); }
};

}  // namespace Tivra3PrimeMatch3
