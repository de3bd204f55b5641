#pragma once
// The start screen's windows: the rules and the pro tips (each the family's paged window, opened with what its PLAY
// does, and reported to the analytics as it opens) and the settings window. The start screen's controller opens one
// at a time and closes them all as the menu goes or the dive begins.

#include <functional>

#include "engine/core/object.h"

namespace Tivra3PrimeCommon {
class HowToPlayPager;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeHiddenObject {

class AnalyticsSO;
class UISettingsController;

struct UIHowToPlayPanelDM {
    std::function<void()> OnTutorialFinished;  // the window's PLAY
};

class UIHowToPlayController {
public:
    virtual ~UIHowToPlayController() = default;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> view;
    AnalyticsSO* analyticsSO = nullptr;
    // Sizes the window to the screen as it opens.
    std::function<void(Tivra3PrimeCommon::HowToPlayPager&)> fit;

    // Reports the opening, then opens the window with the model's PLAY; without a window PLAY goes on at once.
    void OnEngage(UIHowToPlayPanelDM data);
    // Closes the window at once, when it is open.
    void OnDisengage();

protected:
    virtual void RaiseOpened();
};

class UIProTipsController : public UIHowToPlayController {
protected:
    void RaiseOpened() override;
};

class UIMainMenuController {
public:
    UIHowToPlayController* howToPlay = nullptr;
    UIProTipsController* proTips = nullptr;
    UISettingsController* settings = nullptr;

    // The menu shows with no window open over it, and goes taking them all.
    void OnEngage();
    void OnDisengage();
    // The settings window, over neither of the others.
    void ShowSettingsWindow();
    void HideSettingsWindow();
    void ShowTutorialWindow(std::function<void()> onPlay);
    void ShowProTipsWindow(std::function<void()> onPlay);
    // The dive begins: every window goes.
    void CloseWindows();

private:
    void CloseHelpWindows();
};

}  // namespace Tivra3PrimeHiddenObject
