/*
 * Routes the start screen's window requests to three optional controllers and passes along what
 * should happen on PLAY. The tutorial and pro tips share one opening path and differ only in the
 * analytics event they raise. Wherever a controller or its window is absent, PLAY's callback runs
 * at once, so the flow that waits for it still goes on.
 */
#include "games/hiddenobject/ui/menu_controllers.h"

#include "games/common/ui/how_to_play_pager.h"
#include "games/hiddenobject/ui/settings_windows.h"
#include "games/hiddenobject/world/groups.h"

namespace Tivra3PrimeHiddenObject {

void UIHowToPlayController::OnEngage(UIHowToPlayPanelDM data) {
    RaiseOpened();
    Tivra3PrimeCommon::HowToPlayPager* p = view.TryGet();
    if (!p) {
        if (data.OnTutorialFinished) {
            data.OnTutorialFinished();
        }
        return;
    }
    // The callback and the fit are in place before Open, so the window never shows with an earlier
    // opening's PLAY or size.
    p->onPlay = data.OnTutorialFinished;
    if (fit) {
        fit(*p);
    }
    p->Open();
}

void UIHowToPlayController::OnDisengage() {
    if (Tivra3PrimeCommon::HowToPlayPager* p = view.TryGet()) {
        p->CloseQuietly();
    }
}

void UIHowToPlayController::RaiseOpened() {
    if (analyticsSO) {
        analyticsSO->OnHowToPlayOpened.Raise();
    }
}

void UIProTipsController::RaiseOpened() {
    if (analyticsSO) {
        analyticsSO->OnProTipsOpened.Raise();
    }
}

void UIMainMenuController::CloseHelpWindows() {
    if (howToPlay) {
        howToPlay->OnDisengage();
    }
    if (proTips) {
        proTips->OnDisengage();
    }
}

void UIMainMenuController::OnEngage() {
    CloseWindows();
}

void UIMainMenuController::OnDisengage() {
    CloseWindows();
}

void UIMainMenuController::ShowSettingsWindow() {
    // Only the help windows are closed here; CloseWindows would also disengage the settings that
    // are about to open.
    CloseHelpWindows();
    if (settings) {
        settings->OnEngage();
    }
}

void UIMainMenuController::HideSettingsWindow() {
    if (settings) {
        settings->DisengageController();
    }
}

void UIMainMenuController::ShowTutorialWindow(std::function<void()> onPlay) {
    if (howToPlay) {
        howToPlay->OnEngage({.OnTutorialFinished = std::move(onPlay)});
    } else if (onPlay) {
        onPlay();
    }
}

void UIMainMenuController::ShowProTipsWindow(std::function<void()> onPlay) {
    if (proTips) {
        proTips->OnEngage({.OnTutorialFinished = std::move(onPlay)});
    } else if (onPlay) {
        onPlay();
    }
}

void UIMainMenuController::CloseWindows() {
    CloseHelpWindows();
    HideSettingsWindow();
}

}  // namespace Tivra3PrimeHiddenObject
