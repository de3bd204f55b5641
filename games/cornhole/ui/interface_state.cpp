// Where the interface stands, following the controller: the title, play, the results, and the screens opened over
// play (the settings as the pause after a return to the app, and the rules from the settings). Returning to play
// closes whatever such a screen left open.

#include <stdexcept>
#include <string>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/settings_screen.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/ui_manager.h"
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
    auto open = [](const tivra::Ref<CHScreen>& screen) {
        if (CHScreen* s = screen.TryGet()) {
            s->OpenScreen();
        }
    };
    uiState = value;
    switch (value) {
        case EUIState::Init:
        case EUIState::StartScreen:
            // The title opens itself.
            break;
        case EUIState::Game:
        case EUIState::Loading:
            CloseAllScreens();
            break;
        case EUIState::EndScreen:
            // On the stack now; its rows and the ending come with the end's record (`ShowEndScreen`).
            open(endScreenUi);
            break;
        case EUIState::InGameSettings:
            open(settingsUi);
            break;
        case EUIState::InGameHowToPlay:
            open(howToPlayUi);
            break;
        case EUIState::InGameHowToPlayAdvanced:
            open(howToPlay2Ui);
            break;
        default:
            throw std::out_of_range("value: " + std::to_string(int(value)));
    }
    // The wait indicator stands only while loading (and is left alone at the start).
    if (Tivra3PrimeCommon::LoadingIcon* wheel = loadingIcon.TryGet(); wheel && value != EUIState::Init) {
        wheel->Show(value == EUIState::Loading, false);
    }
    if (UIDelegates* hub = Hub()) {
        hub->EmitUIStateChanged(value);
    }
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

// Every screen on the stack is popped, each closing its panel without a sound.
void CornholeUI::CloseAllScreens() {
    if (UIManager* stack = uiManager.TryGet()) {
        stack->PopTo(-1);
    }
}

void CornholeUI::WireScreens() {
    using Tivra3PrimeCommon::HowToPlayPager;
    if (CHScreen* s = settingsUi.TryGet()) {
        tivra::Ref<Tivra3PrimeCommon::SettingsScreen> screen = settings;
        s->show = [screen] {
            if (auto* p = screen.TryGet()) {
                p->Open();
            }
        };
        s->showing = [screen] { return screen && screen->IsOpen(); };
        s->hide = [screen] {
            if (auto* p = screen.TryGet()) {
                p->CloseQuietly();
            }
        };
    }
    for (bool advanced : {false, true}) {
        CHScreen* s = (advanced ? howToPlay2Ui : howToPlayUi).TryGet();
        if (!s) {
            continue;
        }
        tivra::Ref<HowToPlayPager> pager = advanced ? howToPlayAdvanced : howToPlay;
        s->show = [this, advanced] { ShowHowToPlay(advanced); };
        s->showing = [pager] { return pager && pager->IsOpen(); };
        s->hide = [pager] {
            if (auto* p = pager.TryGet()) {
                p->CloseQuietly();
            }
        };
    }
    if (CHScreen* s = endScreenUi.TryGet()) {
        tivra::Ref<Tivra3PrimeCommon::EndScreen> screen = endScreen;
        s->showing = [screen] { return screen && screen->Shown(); };
    }
}

// Hidden by any of its own buttons, a set of rules leaves the stack (the pagers' `onHidden`).
void CornholeUI::ShowHowToPlay(bool advanced) {
    if (uiState == EUIState::InGameHowToPlay || uiState == EUIState::InGameHowToPlayAdvanced) {
        OpenHowToPlayInGame(advanced);
    } else if (Tivra3PrimeCommon::HowToPlayPager* h = (advanced ? howToPlayAdvanced : howToPlay).TryGet()) {
        h->Open();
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

void CornholeUI::FadeBlack(bool toBlack, float fadeSpeed) {
    fadeToBlackTracker.Kill();
    tivra::CanvasGroup* layer = cg_FadeToBlack.TryGet();
    if (!layer) {
        return;
    }
    const float target = toBlack ? 1.0f : 0.0f;
    layer->blocksRaycasts = toBlack;
    if (fadeSpeed > 0) {
        tivra::Ref<tivra::CanvasGroup> fading(layer);
        fadeToBlackTracker = tivra::TweenTo<float>(
            layer, [fading] { return fading ? fading->alpha : 0.0f; },
            [fading](float a) {
                if (tivra::CanvasGroup* g = fading.TryGet()) {
                    g->alpha = a;
                }
            },
            target, fadeSpeed);
    } else {
        layer->alpha = target;
    }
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
