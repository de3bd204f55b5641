/*
 * Keeps panels and the screen stack in step whichever closes first: a panel is asked whether it is
 * showing before it is opened or hidden, so neither happens twice.
 */
#include "games/cornhole/ui/ui_manager.h"

namespace Tivra3PrimeCornhole {

int UIManager::IndexOf(const Tivra3PrimeCommon::UIScreen* screen) const {
    for (size_t i = 0; i < screens.size(); ++i) {
        if (screens[i].TryGet() == screen) {
            return int(i);
        }
    }
    return -1;
}

void CHScreen::ScreenHidden() {
    if (!IsOpen()) {
        return;
    }
    auto* stack = dynamic_cast<UIManager*>(manager.TryGet());
    const int at = stack ? stack->IndexOf(this) : -1;
    if (at < 0) {
        PopScreen();
    } else if (at == int(stack->screens.size()) - 1) {
        CloseScreen();
    } else {
        // From index 1 of four screens this calls PopTo(0), leaving only the bottom one.
        stack->PopTo(at - 1);
    }
}

void CHScreen::OnScreenOpened() {
    if (show && !(showing && showing())) {
        show();
    }
}

void CHScreen::OnScreenClosed() {
    if (hide && showing && showing()) {
        hide();
    }
}

}  // namespace Tivra3PrimeCornhole
