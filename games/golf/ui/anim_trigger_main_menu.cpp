/*
 * Shows the loading wheel while there is no world or it has no controller, returning true only
 * when a wheel was there to show.
 */
#include "games/golf/ui/anim_trigger_main_menu.h"

#include "games/common/ui/loading_icon.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

bool AnimTrigger_MainMenu::AnimTrigger_LoadingWheel() {
    const GWorld* w = world.TryGet();
    if (w && w->controller) {
        return false;
    }
    Tivra3PrimeCommon::LoadingIcon* wheel = loading.TryGet();
    if (!wheel) {
        return false;
    }
    wheel->Show(true, true);
    return true;
}

}  // namespace Tivra3PrimeGolf
