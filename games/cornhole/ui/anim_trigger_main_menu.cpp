/*
 * Shows the wait popup through the interface unless the world already has a game controller; a
 * missing world counts as not ready, a missing interface does nothing.
 */
#include "games/cornhole/ui/anim_trigger_main_menu.h"

#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"

namespace Tivra3PrimeCornhole {

bool AnimTrigger_MainMenu::AnimTrigger_LoadingWheel() {
    CornholeUI* root = ui.TryGet();
    CHWorld* w = root ? root->world.TryGet() : nullptr;
    if (!root || (w && w->gameController)) {
        return false;
    }
    root->ShowWaitPopup(true, true);
    return true;
}

}  // namespace Tivra3PrimeCornhole
