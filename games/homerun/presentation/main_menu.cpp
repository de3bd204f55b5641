#include "games/homerun/presentation/main_menu.h"

#include "engine/ui/button.h"
#include "games/homerun/game/system_manager.h"
#include "games/homerun/presentation/main_menu_hero.h"

namespace Tivra3PrimeBaseball {

void MainMenuController::OnCreate() {
    BaseController::OnCreate();
    m_stateName = "MainMenu";
}

DerbyRoot* MainMenuController::Root() {
    return SystemManagerAs<DerbyRoot>();
}

bool MainMenuController::TutorialDue() {
    DerbyRoot* root = Root();
    return root && root->dataLockerConfig && !root->TutorialWasOpened() && !root->dataLockerConfig->SkipRules.Get();
}

void MainMenuController::EnterState(Tivra3PrimeAppKit::State* previousState) {
    BaseController::EnterState(previousState);
    if (FieldView* view = field.TryGet()) {
        view->MainMenuCheer(true);
        view->PlayCutscene("MainMenuIntro");
    }
    // The boot sound and the menu's music are the hero's, when it shows.
    setUp = false;
}

void MainMenuController::UpdateState() {
    DerbyRoot* root = Root();
    DerbyScreens* s = screens.TryGet();
    if (!root || !s) {
        return;
    }
    if (!setUp) {
        // The first frame: the rules of the mode, then the menu or straight on.
        setUp = true;
        s->HowToPlayFor(root->dataLockerConfig->GameMode.Get());
        EnableLogo(true);
        if (root->dataLockerConfig->ShouldSkipStartScreen() && !TutorialDue()) {
            EnableMainMenuUI(false);
            StartPressed();
        } else if (root->dataLockerConfig->ShouldSkipStartScreen()) {
            // No start screen, but the rules are due: they come first, and closing them starts the game.
            EnableMainMenuUI(false);
            HowToPlayPressed();
        } else {
            EnableMainMenuUI(true);
        }
    }
    // Waiting for the start record, and for the hero to have flown off: then the game begins.
    if (requested && root->startRecordProcessed && HeroDone()) {
        requested = false;
        root->SetAppState("IngameController");
    }
}

void MainMenuController::ExitState() {
    if (FieldView* view = field.TryGet()) {
        view->MainMenuCheer(false);
        view->StopCutscene();
    }
    EnableMainMenuUI(false);
    if (DerbyScreens* s = screens.TryGet()) {
        s->ShowLoading(false);
        // The hero's part is over for this launch.
        if (s->heroRoot) {
            tivra::Destroy(s->heroRoot.TryGet());
        }
    }
    // The menu's music plays on into the countdown, which fades it out.
    BaseController::ExitState();
}

void MainMenuController::EnableMainMenuUI(bool shown) {
    if (DerbyScreens* s = screens.TryGet(); s && s->menu) {
        s->menu->SetActive(shown);
        if (s->menuButtons) {
            s->menuButtons->SetActive(shown);
        }
    }
}

void MainMenuController::EnableLogo(bool shown) {
    if (tivra::SceneObject* logo = Root() ? Root()->m_logoUI.TryGet() : nullptr) {
        logo->SetActive(shown);
    }
}

bool MainMenuController::HeroDone() {
    DerbyScreens* s = screens.TryGet();
    MainMenuHero* hero = s ? s->hero.TryGet() : nullptr;
    return !hero || !hero->Owner().ActiveInHierarchy() || hero->CurrentState() == "None";
}

void MainMenuController::StartPressed() {
    if (started) {
        return;
    }
    if (TutorialDue()) {
        HowToPlayPressed();
        return;
    }
    started = true;
    DerbyRoot* root = Root();
    DerbyScreens* s = screens.TryGet();
    if (s && root && !root->dataLockerConfig->ShouldSkipStartScreen()) {
        // The buttons go and the hero flies off; the game begins once it has.
        if (s->menuButtons) {
            s->menuButtons->SetActive(false);
        }
        if (s->hero) {
            s->hero->SetTrigger("Exit");
        }
        s->PlaySound("UI_Forward");
    } else {
        EnableMainMenuUI(false);
    }
    RequestStartGame();
}

void MainMenuController::HowToPlayPressed() {
    DerbyRoot* root = Root();
    DerbyScreens* s = screens.TryGet();
    if (!root || !s) {
        return;
    }
    HowToPlayUI* popup = s->howToPlay ? s->howToPlay->CurrentHowToPlayPopup() : nullptr;
    if (!popup) {
        return;
    }
    EnableMainMenuUI(false);
    EnableLogo(false);
    root->CountSummary("HowToPlay");
    s->PlaySound("UI_Forward");
    // Its start and close buttons answer back through this menu while it is the app state.
    popup->Show();
}

void MainMenuController::SettingsPressed() {
    DerbyScreens* s = screens.TryGet();
    if (s && s->settings && s->settings->Open()) {
        EnableMainMenuUI(false);
    }
}

void MainMenuController::RequestStartGame() {
    DerbyRoot* root = Root();
    if (!root || requested) {
        return;
    }
    requested = true;
    if (DerbyScreens* s = screens.TryGet()) {
        s->ShowLoading(true);
    }
    root->StartGame();
}

void MainMenuController::OnHowToPlayClosed() {
    DerbyRoot* root = Root();
    if (root && root->dataLockerConfig->ShouldSkipStartScreen()) {
        started = true;
        RequestStartGame();
    } else {
        EnableMainMenuUI(true);
        EnableLogo(true);
    }
}

void MainMenuController::OnHowToPlayStartPressed() {
    started = true;
    EnableMainMenuUI(false);
    RequestStartGame();
}

}  // namespace Tivra3PrimeBaseball
