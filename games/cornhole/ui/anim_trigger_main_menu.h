#pragma once
// On the title's buttons: their coming up puts up the wait wheel with its start-game line while the world has no game
// controller yet, so that a player who presses PLAY at once sees the game being made ready.

#include "engine/core/object.h"
#include "games/cornhole/world/ch_comp.h"

namespace Tivra3PrimeCornhole {

class CornholeUI;

class AnimTrigger_MainMenu : public CHComp {
public:
    tivra::Ref<CornholeUI> ui;
    // The buttons' event as they come up; true when it put the wheel up.
    bool AnimTrigger_LoadingWheel();
};

}  // namespace Tivra3PrimeCornhole
