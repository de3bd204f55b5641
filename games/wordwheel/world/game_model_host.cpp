#include "games/wordwheel/world/game_model_host.h"

namespace RotawordTivra3Prime::Model {

using namespace Tivra3PrimeLegacy;

void GameModelHost::OnComponentsInitialized() {
    model.OnComponentsInitialized();
    // The events reach the model through its host, which the runtime passes over once the scene has gone.
    if (!Listening()) {
        ListenOnce(*Tivra3Runtime::GetTivra3Runtime());
    }
}

}  // namespace RotawordTivra3Prime::Model
