#pragma once
// The keyboard's shortcuts during a game: Return, Backspace and C are the Submit, Undo and Clear buttons, with the
// buttons' own guards.

#include "games/lettercubes/world/game_proto_comp.h"

namespace Tivra3PrimeLexitileCubes {

// It may stand outside the scene root (on the interface's canvas): it is told its world.
class Hotkeys : public GameProtoComp {
protected:
    void OnUpdate() override;
};

}  // namespace Tivra3PrimeLexitileCubes
