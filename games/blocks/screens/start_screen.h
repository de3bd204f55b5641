#pragma once
// The start screen and the paged how-to-play popup. First-time players, with no best score, see the pages
// first; the turbo variant puts its own pages in front and is left only through its last page.

#include <functional>
#include <string>

#include "legacy/screens.h"

namespace Tivra3PrimeTilepath {

class HowToPlayPopUp : public Tivra3PrimeLegacy::HowToPlayPopUpBase {
public:
    static constexpr const char* tutorialKey = "openedInstructions";
    static constexpr const char* tutorialKey_Turbo = "openedInstructionsTurbo";

    std::vector<tivra::Ref<tivra::SceneObject>> turboPages;
    int currentPage = 0;
    bool closeButtonShown = true;
    bool previousShown = false;
    bool nextShown = false;
    bool playShown = false;
    // The page list of the present showing.
    std::vector<tivra::Ref<tivra::SceneObject>> shownPages;

    void Show() override;
    void ShowNextPage();
    void ShowPreviousPage();
    void ShowCurrentPage();
    int PageCount() const { return int(shownPages.size()); }

    static bool TutorialWasOpened();
    static void SetTutorialWasOpened(bool value);
    static bool TutorialWasOpened_Turbo();
    static void SetTutorialWasOpenedTurbo(bool value);
    static bool IsTurbo();
};

class StartScreen : public Tivra3PrimeLegacy::StartScreenBase {
public:
    tivra::Ref<HowToPlayPopUp> _howToPlayPopUp;
    // What the screen's view does when it appears; the scene sets it.
    std::function<void()> onDisplayed;

    void Display() override;
    void Skip() override;
    void RegisterStartGameCallback(Tivra3PrimeLegacy::IAction action) override { _startGameAction = action; }
    void RegisterShowSettingsCallback(Tivra3PrimeLegacy::IAction action) override { _settingGameAction = action; }
    void OnSettingsClosed() override { Display(); }
    void OnDestroyImpl() override;
    void InitializeUI() override;
    void OnSettingsShown() override { Owner().SetActive(false); }
    void DisableUI() override {}

    void OnStartButton();
    // The rules from the start screen; closing them brings the start screen back.
    void OnHowToPlayButton();
    void OnSettingsButton();
    bool SkipPath() const { return skipPath; }

private:
    Tivra3PrimeLegacy::IAction _startGameAction;
    Tivra3PrimeLegacy::IAction _settingGameAction;
    bool _soundInit = false;
    bool _isFirstTimeDisplay = true;
    bool skipPath = false;
    bool listening = false;
    void HandleThemeApplyComplete(const Tivra3PrimeLegacy::IEvent&);
    void ShowInstructions();
    void InstructionsClosed();
};

}  // namespace Tivra3PrimeTilepath
