#pragma once
// What an opening of the rules' or the tips' window asks of it: the page it opens on, whether its last page plays
// or hands back, whether the player may turn its pages, whether it shows the pause clock, and what its play and
// close buttons do.

#include <functional>

namespace Tivra3PrimeBubblePopper {

struct UIHowToPlayPanelDM {
    // The last page's PLAY; unset, it only closes the window.
    std::function<void()> OnTutorialFinished;
    // The corner button, after the window has closed.
    std::function<void()> OnTutorialClosed;
    int StartingPage = 0;
    // Off, the last page's button reads DONE and closes the window without playing.
    bool ShowPlayButton = true;
    // Off, the pages neither turn by their buttons nor by a swipe.
    bool ShowNavigationButtons = true;
    // The clock over the window: the pause time left while the pause holds, then the game time.
    bool ShowTimePanel = false;
};

}  // namespace Tivra3PrimeBubblePopper
