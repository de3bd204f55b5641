#pragma once
// The game's screen stack and its screens. Every full-screen panel (the title, the results, the settings and the
// two sets of rules) opens by being pushed on one stack and closes by being popped; only the top one has the
// focus. The panels themselves are the family's screens: each carries a stack screen that opens it when pushed,
// closes it when popped, and is taken off the stack when the panel closes itself from one of its own buttons.

#include <functional>

#include "games/common/ui/screen_stack.h"

namespace Tivra3PrimeCornhole {

class UIManager : public Tivra3PrimeCommon::ScreenStack {
public:
    // Where a screen stands from the bottom; -1 when it is not on the stack.
    int IndexOf(const Tivra3PrimeCommon::UIScreen* screen) const;
};

class CHScreen : public Tivra3PrimeCommon::UIScreen {
public:
    // The panel's own operations: open it, whether it is open, close it without its sound.
    std::function<void()> show;
    std::function<bool()> showing;
    std::function<void()> hide;

    // The panel closed itself: it leaves the stack with whatever stood above it, and nothing closes it again.
    void ScreenHidden();

    void OnScreenOpened() override;
    void OnScreenClosed() override;
};

}  // namespace Tivra3PrimeCornhole
