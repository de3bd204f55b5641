#include "games/wordwheel/world/game_model_host.h"

namespace RotawordTivra3Prime::Model {

using namespace Tivra3PrimeLegacy;

void GameModelHost::OnComponentsInitialized() {
    model.OnComponentsInitialized();
    // The events reach the model through its host, which the runtime passes over once the scene has gone.
    if (!listening) {
        listening = true;
        Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
        runtime->AddEventListener(Tivra3GameEventsTypes::startGameEventType, {this, &GameModelHost::OnGameStarted});
        runtime->AddEventListener(Tivra3GameEventsTypes::inputMessageEventType, {this, &GameModelHost::HandleMessage});
        runtime->AddEventListener(Tivra3GameEventsTypes::gameDurationReducedEventType,
                                  {this, &GameModelHost::ReduceGameDuration});
        runtime->AddEventListener(Tivra3GameEventsTypes::endOfGameEventType, {this, &GameModelHost::OnGameEnded});
    }
}

}  // namespace RotawordTivra3Prime::Model
