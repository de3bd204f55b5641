#pragma once
// The desktop host's window loop: a resizable window, the mouse as a finger, keys, and frames at the display's
// pace on the real clock. Only minimising counts as going to the background: no frames run until it is restored,
// and the engine hears of it as a loss of focus and a pause.

#include <functional>

#include "engine/gfx/display.h"

namespace tivra {

class DesktopWindow {
public:
    // Runs until the window is closed or `keepGoing` (called once a frame, may be empty) answers false. Without a
    // window system it logs one clear line and returns 1; otherwise 0.
    static int Run(DisplayOptions options, const std::function<bool()>& keepGoing = {});
};

}  // namespace tivra
