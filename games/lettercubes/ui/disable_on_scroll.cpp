/*
 * Works as a pair: the drag's start stamps the unscaled time and blocks the button, and its end
 * measures the span and frees the button again.
 */
#include "games/lettercubes/ui/disable_on_scroll.h"

#include "engine/core/clock.h"
#include "games/lettercubes/ui/lettercubes_screens.h"

namespace Tivra3PrimeLexitileCubes {

void DisableOnScroll::SetStartDragTime() {
    startDragTime = float(tivra::Time::UnscaledNow());
    if (tivra::Button* b = button.TryGet()) {
        b->interactable = false;
    }
}

void DisableOnScroll::CheckEndDragTime() {
    if (float(tivra::Time::UnscaledNow()) - startDragTime < minDragTimme) {
        if (LetterCubesScreens* screens = hud.TryGet()) {
            screens->ToggleTray();
        }
    }
    // Done after a long drag too, or the button would stay blocked.
    if (tivra::Button* b = button.TryGet()) {
        b->interactable = true;
    }
}

}  // namespace Tivra3PrimeLexitileCubes
