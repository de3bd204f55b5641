#pragma once
// The start screen in front of a single run: PLAY, the rules and the settings, on the menu's screen stack. PLAY
// opens the rules instead until they have been seen once. When the rules' own PLAY starts the run, the start screen
// takes no focus back as the rules close and leaves the stack with them.

#include <functional>

#include "engine/ui/button.h"
#include "games/common/ui/screen_stack.h"

namespace Tivra3PrimeGlaciby {

class GameProtoWorld;

class StartScreen : public Tivra3PrimeCommon::UIScreen {
public:
    tivra::Ref<tivra::Button> _buttonSettings, _buttonStart, _buttonHTP;
    bool hasHowToPlayPlayClicked = false;
    tivra::Ref<GameProtoWorld> world;
    std::function<void()> openSettings;

    // Binds the three buttons; each does nothing while the screen discards input.
    void Bind();
    // Asks for the run: the wait popup, the start record, the glacier's light and the start sound.
    void PlayGame();
    // The rules' last page started the run over this screen.
    void HowToPlayPlayClicked();
    bool AcceptsFocus() override { return !hasHowToPlayPlayClicked; }
    void OnScreenOpened() override { hasHowToPlayPlayClicked = false; }
};

}  // namespace Tivra3PrimeGlaciby
