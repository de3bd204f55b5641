// Where the interface stands, following the controller: the title, play, the results, and the screens opened over
// play (the settings as the pause after a return to the app, and the rules from the settings). Returning to play
// closes whatever such a screen left open.

#include <stdexcept>
#include <string>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/settings_screen.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"

namespace Tivra3PrimeCornhole {

namespace {

bool ThrowInput(EState s) {
    return s == EState::AimingIdle || s == EState::AimingDrag || s == EState::ThrowIdle || s == EState::ThrowH1 ||
           s == EState::ThrowHoldPost;
}

}  // namespace

void CornholeUI::SetState(EUIState value) {
    uiState = value;
    switch (value) {
        case EUIState::Init:
        case EUIState::StartScreen:
        case EUIState::EndScreen:
            // The title opens itself; the results come with the end (`ShowEndScreen`).
            break;
        case EUIState::Game:
        case EUIState::Loading:
            CloseAllScreens();
            break;
        case EUIState::InGameSettings:
            if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet(); s && !s->IsOpen()) {
                s->Open();
            }
            break;
        case EUIState::InGameHowToPlay:
        case EUIState::InGameHowToPlayAdvanced:
            OpenHowToPlayInGame(value == EUIState::InGameHowToPlayAdvanced);
            break;
        default:
            throw std::out_of_range("value: " + std::to_string(int(value)));
    }
    // The wait indicator stands only while loading (and is left alone at the start).
    if (Tivra3PrimeCommon::LoadingIcon* wheel = loadingIcon.TryGet(); wheel && value != EUIState::Init) {
        wheel->Show(value == EUIState::Loading, false);
    }
    UIStateChanged.Raise(value);
}

void CornholeUI::FollowGameState(EState s) {
    switch (s) {
        case EState::Init:
        case EState::Ready:
        case EState::PreFini:
        case EState::Fini:
            break;
        case EState::StartScreen:
        case EState::StartScreenComplete:
            if (uiState != EUIState::StartScreen) {
                SetState(EUIState::StartScreen);
            }
            break;
        default:
            if (uiState != EUIState::Game && uiState != EUIState::EndScreen) {
                SetState(EUIState::Game);
            }
            break;
    }
}

void CornholeUI::CloseAllScreens() {
    for (const auto& pager : {howToPlayAdvanced, howToPlay}) {
        if (Tivra3PrimeCommon::HowToPlayPager* h = pager.TryGet(); h && h->IsOpen()) {
            h->CloseQuietly();
        }
    }
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet(); s && s->IsOpen()) {
        s->CloseQuietly();
    }
}

// The screen has played the button's sound.
void CornholeUI::SettingsHowToPlayPressed(bool advanced) {
    SetState(advanced ? EUIState::InGameHowToPlayAdvanced : EUIState::InGameHowToPlay);
}

// The rules over the settings; in play the basic rules' last button only closes them.
void CornholeUI::OpenHowToPlayInGame(bool advanced) {
    Tivra3PrimeCommon::HowToPlayPager* h = (advanced ? howToPlayAdvanced : howToPlay).TryGet();
    if (!h || h->IsOpen()) {
        return;
    }
    if (!advanced) {
        if (howToPlayLastLabel.empty()) {
            howToPlayLastLabel = h->options.last;
        }
        h->options.last = "CLOSE";
    }
    if (CHWorld* w = world.TryGet()) {
        advanced ? w->Analytics.RecordHowAdvancedTipsScreen() : w->Analytics.RecordHowToPlayScreen();
    }
    h->Owner().SetAsLastSibling();
    tivra::Ref<CornholeUI> self(this);
    h->Open([self, advanced] {
        CornholeUI* ui = self.TryGet();
        Tivra3PrimeCommon::HowToPlayPager* basic = ui ? ui->howToPlay.TryGet() : nullptr;
        if (basic && !advanced && !ui->howToPlayLastLabel.empty()) {
            basic->options.last = ui->howToPlayLastLabel;
        }
    });
}

void CornholeUI::OnApplicationFocus(bool focused) {
    focused ? FocusGained() : FocusLost();
}

void CornholeUI::OnApplicationPause(bool paused) {
    paused ? FocusLost() : FocusGained();
}

void CornholeUI::FocusLost() {
    loseFocusTime = tivra::Time::RealtimeSinceStartup();
}

// Back after a while during throw input, the game waits under the settings.
void CornholeUI::FocusGained() {
    if (tivra::Time::RealtimeSinceStartup() - loseFocusTime <= kFocusReturnSeconds || uiState != EUIState::Game) {
        return;
    }
    CHWorld* w = world.TryGet();
    GameController* c = w ? w->gameController.TryGet() : nullptr;
    if (c && ThrowInput(c->State())) {
        SetState(EUIState::InGameSettings);
    }
}

}  // namespace Tivra3PrimeCornhole
