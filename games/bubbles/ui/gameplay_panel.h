#pragma once
// The heads-up display of play: it shows its panels with it, and its settings button (the pause) takes presses
// only while a game runs, between the game's start and its end; a press buzzes lightly and opens the pause screen.

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "games/bubbles/ui/ui_framework.h"

namespace tivra {
class Button;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

struct UIGameplayPanelDM : UIPanelDM {
    std::function<void()> OnSettingsClicked;
    // The round's abort, which the pause screen's end of the game runs once it is confirmed.
    std::function<void()> OnAbortClicked;
};

class UIGameplayPanel : public UIPanel<UIGameplayPanelDM> {
public:
    tivra::Ref<tivra::Button> settingsButton;
    // The views shown and hidden with the display.
    std::vector<tivra::Ref<UIView>> panels;
    std::function<void()> vibrate;

    void SettingsClicked();
    void OnGameStarted();
    void OnGameEnded();
    // Follows the game: started when it runs, ended when it stops.
    void SetGameRunning(bool running);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    bool running = false;
};

}  // namespace Tivra3PrimeBubblePopper
