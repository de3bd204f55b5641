#pragma once
// The start screen's buttons and body: input stays off until the screen's show has ended (and after the player has
// really started), the body goes away while a window covers the menu and its demo starts again when it comes back,
// and the hide runs its callback once when it ends.

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

class MenuBubbleField;

// What the menu's buttons do, set by the flow for each showing; every field may stay empty.
struct UIMainMenuPanelDM {
    std::function<void()> OnStartClicked;
    std::function<void()> OnHowToPlayClicked;
    std::function<void()> OnProTipsClicked;
    std::function<void()> OnSettingsClicked;
    // Raised by the flow once the player has really started the game; the panel's buttons go dead with it.
    tivra::Event<>* OnStartedGame = nullptr;
};

class UIMainMenuPanel : public tivra::Component {
public:
    tivra::Ref<tivra::Button> startButton;
    tivra::Ref<tivra::Button> htpButton;      // may be absent
    tivra::Ref<tivra::Button> proTipsButton;  // may be absent
    tivra::Ref<tivra::Button> settingsButton;
    // Groups whose touches switch the buttons on and off.
    tivra::Ref<tivra::CanvasGroup> mainButtonsGroup;
    tivra::Ref<tivra::CanvasGroup> settingsGroup;
    // The menu's body, put away while a window covers the menu.
    tivra::Ref<tivra::SceneObject> bodyGroup;
    tivra::Ref<MenuBubbleField> animator_BubbleField;
    // The spot of the running skin's logo, and the two skins' pictures.
    tivra::Ref<tivra::Image> logoHolder;
    std::string logo_ZW = "logo_zw";
    std::string logo_PN = "logo_pn";
    // A light buzz, raised by every button before its action.
    std::function<void()> vibrate;

    void Setup(UIMainMenuPanelDM data);
    // The logo of the running skin: the brand's own, or the partner's.
    void SetupLogo(bool isZW);
    void DisableInteractions();
    bool Interactive() const;
    void ToggleContent(bool toggle);
    // The menu animates out; `onHidden` runs once its hide has ended. The screen's object stays active.
    void Hide(std::function<void()> onHidden);
    void OnHide();

    void StartClicked();
    void HowToPlayClicked();
    void ProTipsClicked();
    void SettingsClicked();

    // Called as the menu's show, loop and hide reach their marks.
    void Anim_OnShowFinished();
    void Anim_RestartLoop();
    void Anim_OnHideFinished();

private:
    void Clicked(const std::function<void()>& action);
    UIMainMenuPanelDM model;
    bool hasModel = false;
    std::function<void()> onHidden;
};

}  // namespace Tivra3PrimeBubblePopper
