#pragma once
// Tells a short touch on the word list from a scroll of it: while the list is dragged its tray button takes no
// click, and a drag over in less than `minDragTimme` (the name is spelled so) toggles the tray as a touch would.

#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace Tivra3PrimeLexitileCubes {

class LetterCubesScreens;

class DisableOnScroll : public tivra::Component {
public:
    tivra::Ref<LetterCubesScreens> hud;
    tivra::Ref<tivra::Button> button;
    float minDragTimme = 0.1f;
    // Unscaled seconds when the drag began.
    float startDragTime = 0;

    void SetStartDragTime();
    void CheckEndDragTime();
};

}  // namespace Tivra3PrimeLexitileCubes
