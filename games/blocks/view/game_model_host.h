#pragma once
// The block-puzzle model's place in the scene: the component at "MainGame/Model" that owns the model, hears the
// legacy runtime's events for it (so that the runtime passes them over once the scene has gone), runs its
// time-out over the end of a frame, and takes it down with the scene.

#include "engine/scene/routine.h"
#include "games/blocks/model/game_model.h"
#include "games/common/world/legacy_model_host.h"

namespace Tivra3PrimeTilepath {

class GameModelHost : public Tivra3PrimeCommon::LegacyModelHost<
                          GameModel, Tivra3PrimeLegacy::EndOfGameAnimationStartEvent,
                          Tivra3PrimeLegacy::Tivra3GameEventsTypes::endOfGameAnimationStartEventType> {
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
    void GameStarted(const Tivra3PrimeLegacy::GameStartedEvent& event) override { model.OnGameStarted(event); }
    void InputReceived(const Tivra3PrimeLegacy::InputMessageEvent& event) override { model.HandleMessage(event); }
    void DurationReduced(const Tivra3PrimeLegacy::ReduceGameDurationEvent& event) override {
        model.ReduceGameDuration(event);
    }
    void GameEnded(const Tivra3PrimeLegacy::EndOfGameAnimationStartEvent& event) override { model.OnGameEnd(event); }

private:
    tivra::RoutineHandle endRoutine;

    tivra::Routine EndRoutine();
};

}  // namespace Tivra3PrimeTilepath
