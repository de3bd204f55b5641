#pragma once
// A card world's view of its presentation: the screens once they are wired, otherwise one that does nothing (a
// world played without screens, as the rules' tests and the tools play it). `Presentation` is the game's own
// interface of do-nothing virtual calls.

namespace Tivra3PrimeCommon {

template <typename Presentation>
Presentation& PresentationOrNone(Presentation* presentation) {
    static Presentation none;
    return presentation ? *presentation : none;
}

}  // namespace Tivra3PrimeCommon
