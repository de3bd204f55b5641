#pragma once
// The tutorial's own menu, opened from the button the dialog shows in place of the pause button: it stops the
// game's time and the reels' loops, and offers to go on with the tutorial, leave the game, or leave the tutorial
// for a normal game from a fresh countdown. It shows the build it runs.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Button;
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeSlotsDice {

class DialogTutorial;
class SystemManager;

class DialogTutorialSettings : public tivra::Component {
public:
    tivra::Ref<SystemManager> root;
    tivra::Ref<DialogTutorial> m_dialogTutorial;
    tivra::Ref<tivra::SceneObject> m_settingsUI;
    // Opens the menu; the dialog shows it with its bubble.
    tivra::Ref<tivra::Button> m_closeButton;
    // Both close the menu and go on with the tutorial.
    tivra::Ref<tivra::Button> m_secondaryCloseButton, m_continueButton;
    tivra::Ref<tivra::Button> m_mainMenuButton, m_newGameButton;
    tivra::Ref<tivra::Label> m_Version;

    // Binds the buttons.
    void OnStart() override;
    // Open: time and the reels' loops stop, the build shown.
    void EnableSettings();
    // Continue: time and the loops go on.
    void DisableSettings();
    // Leaves the game: the tutorial game completes and play returns to the host.
    void MainMenu();
    // Leaves the tutorial: a normal game from a fresh countdown.
    void NewGame();

private:
    void SetOpen(bool open);
};

}  // namespace Tivra3PrimeSlotsDice
