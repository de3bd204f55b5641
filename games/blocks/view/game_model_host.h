#pragma once
// The block-puzzle model's place in the scene: the component at "MainGame/Model" that owns the model, hears the
// legacy runtime's events for it (so that the runtime passes them over once the scene has gone), runs its
// time-out over the end of a frame, and takes it down with the scene.

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "games/blocks/model/game_model.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeTilepath {

class GameModelHost : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    GameModelHost();
    GameModel& Model() { return model; }
    // The scene's model: at "MainGame/Model", else in any loaded scene; made at "MainGame/Model" if there is none.
    static GameModel* SceneModel();
    // The model of a loaded scene, or nullptr; never makes one.
    static GameModel* Find();

    void OnComponentsInitialized() override;

protected:
    void OnDestroy() override;

private:
    GameModel model;
    bool listening = false;
    tivra::RoutineHandle endRoutine;

    tivra::Routine EndRoutine();
    void OnGameStarted(const Tivra3PrimeLegacy::GameStartedEvent& event) { model.OnGameStarted(event); }
    void HandleMessage(const Tivra3PrimeLegacy::InputMessageEvent& event) { model.HandleMessage(event); }
    void ReduceGameDuration(const Tivra3PrimeLegacy::ReduceGameDurationEvent& event) {
        model.ReduceGameDuration(event);
    }
    void OnGameEnd(const Tivra3PrimeLegacy::EndOfGameAnimationStartEvent& event) { model.OnGameEnd(event); }
};

}  // namespace Tivra3PrimeTilepath
