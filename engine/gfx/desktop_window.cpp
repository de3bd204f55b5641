/*
 * Opens the display with a real window and turns SDL's events and the clock into engine frames
 * until something asks it to stop. Each pass empties the event queue, asks `keepGoing`, then runs
 * one frame with the time since the pass before. The local `minimised` flag decides whether a pass
 * waits for events or draws, and keeps the engine's pause and focus calls in pairs.
 */
#include "engine/gfx/desktop_window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/ui/input.h"
#include "engine/ui/interface_system.h"

namespace tivra {

int DesktopWindow::Run(DisplayOptions options, const std::function<bool()>& keepGoing) {
    options.window = true;
    if (!Display::Open(options))
        return 1;
    InterfaceSystem::Install();
    Engine& engine = Engine::Get();
    bool minimised = false;
    bool running = true;
    double last = Clock::Get().MonotonicSeconds();
    while (running) {
        SDL_Event e;
        // While minimised, wait for events instead of spinning.
        bool have = minimised ? SDL_WaitEventTimeout(&e, 100) != 0 : SDL_PollEvent(&e) != 0;
        while (have) {
            if (e.type == SDL_QUIT)
                running = false;
            if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    // SDL sends this for sizes set by the program as well as by the user, so both
                    // reach Display.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        Display::SyncWindowSize();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised = true;
                        engine.SetFocus(false);
                        engine.SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        // SDL can also report these for a window that was never minimised, which
                        // must not resume the engine.
                        if (minimised) {
                            minimised = false;
                            engine.SetPaused(false);
                            engine.SetFocus(true);
                        }
                        break;
                    default:
                        break;
                }
            } else {
                Input::HandleSdlEvent(&e);
            }
            have = SDL_PollEvent(&e) != 0;
        }
        if (!running || (keepGoing && !keepGoing()))
            break;
        double now = Clock::Get().MonotonicSeconds();
        if (minimised) {
            // Moves the start time along, so the first frame after a restore doesn't include the
            // time spent minimised.
            last = now;
            continue;
        }
        // The frame takes the real time that passed (the clock is real here); a stall counts as one long frame.
        float delta = float(std::clamp(now - last, 0.0, 0.25));
        // Taken from before the frame runs, so the frame's own cost counts in the next delta.
        last = now;
        engine.RunFrame(delta);
    }
    Display::Close();
    return 0;
}

}  // namespace tivra
