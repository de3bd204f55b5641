#pragma once
// A card world's view of its presentation: the screens once they are wired and while they live, otherwise one
// that does nothing (a world played without screens, as the rules' tests and the tools play it). `Presentation` is
// the game's own interface of do-nothing virtual calls.

#include "games/common/world/interface_ref.h"

namespace Tivra3PrimeCommon {

template <typename Presentation>
Presentation& PresentationOrNone(const InterfaceRef<Presentation>& presentation) {
    static Presentation none;
    Presentation* live = presentation.TryGet();
    return live ? *live : none;
}

// The same for a world that holds its presentation by plain pointer.
template <typename Presentation>
Presentation& PresentationOrNone(Presentation* presentation) {
    static Presentation none;
    return presentation ? *presentation : none;
}

}  // namespace Tivra3PrimeCommon
