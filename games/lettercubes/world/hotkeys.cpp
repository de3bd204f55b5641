#include "games/lettercubes/world/hotkeys.h"

#include "engine/ui/input.h"
#include "games/lettercubes/world/game_proto_world.h"

namespace Tivra3PrimeLexitileCubes {

void Hotkeys::OnUpdate() {
    GameLogic* game = World<GameProtoWorld>().currentGame.get();
    if (!game) {
        return;
    }
    // The keys take the buttons' guards: no submission under two letters, no undo of an empty word.
    if (tivra::Input::KeyPressed("Return") && game->CanSubmit()) {
        game->Submit();
    }
    if (tivra::Input::KeyPressed("Backspace") && game->CanUndo()) {
        game->Undo();
    }
    if (tivra::Input::KeyPressed("C")) {
        game->Clear();
    }
}

}  // namespace Tivra3PrimeLexitileCubes
