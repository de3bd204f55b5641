#include "games/homerun/presentation/main_menu.h"

#include "engine/ui/button.h"
#include "games/homerun/game/system_manager.h"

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
    if (DerbyRoot* root = Root(); root && root->m_audioManager) {
        root->m_audioManager->PlaySound("GameStart");
        root->m_audioManager->PlayMusic("Music_MainMenu", false, 1.5f);
    }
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
        s->BuildPages(root->Mode());
        if (root->dataLockerConfig->ShouldSkipStartScreen() && !TutorialDue()) {
            EnableMainMenuUI(false);
            StartPressed();
        } else {
            EnableMainMenuUI(true);
        }
    }
    // Waiting for the start record: then the game begins.
    if (requested && root->startRecordProcessed) {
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
    if (DerbyScreens* s = screens.TryGet(); s && s->spinner) {
        s->spinner->Show(false, false);
    }
    if (DerbyRoot* root = Root(); root && root->m_audioManager) {
        root->m_audioManager->StopAllMusic();
    }
    BaseController::ExitState();
}

void MainMenuController::EnableMainMenuUI(bool shown) {
    if (DerbyScreens* s = screens.TryGet(); s && s->menu) {
        s->menu->SetActive(shown);
    }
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
    if (DerbyScreens* s = screens.TryGet()) {
        s->PlaySound("UI_Forward");
    }
    EnableMainMenuUI(false);
    RequestStartGame();
}

void MainMenuController::HowToPlayPressed() {
    DerbyRoot* root = Root();
    DerbyScreens* s = screens.TryGet();
    if (!root || !s || !s->pager) {
        return;
    }
    EnableMainMenuUI(false);
    root->SetTutorialWasOpened(true);
    root->CountSummary("HowToPlay");
    s->PlaySound("UI_Forward");
    auto self = tivra::Ref<MainMenuController>(this);
    s->pager->onCloseButton = [self] {
        if (MainMenuController* m = self.TryGet()) {
            m->screens->pager->Close();
            m->OnHowToPlayClosed();
        }
    };
    s->pager->onPlay = [self] {
        if (MainMenuController* m = self.TryGet()) {
            m->OnHowToPlayStartPressed();
        }
    };
    s->pager->Open();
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
    if (DerbyScreens* s = screens.TryGet(); s && s->spinner) {
        s->spinner->Show(true, true);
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
    }
}

void MainMenuController::OnHowToPlayStartPressed() {
    started = true;
    EnableMainMenuUI(false);
    RequestStartGame();
}

}  // namespace Tivra3PrimeBaseball
