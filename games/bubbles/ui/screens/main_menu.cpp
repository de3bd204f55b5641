// The start screen: the skin, the menu and its buttons, the settings window it opens.

#include "games/bubbles/ui/bubbles_screens.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/while_alive.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

// Dresses the start screen in its skin, hooks its buttons to the world and fades the screen in and
// out. ShowMainMenu puts it up and starts menuShowClock; HideContent starts menuHideClock;
// AnimateMenu advances the one that runs and tells the panel when it is done. A clock at -1 is
// stopped, and starting one stops the other. The button handlers look the world up when pressed,
// so a press without a world does nothing.
void BubblesScreens::ApplySkin() {
    BubblePopperWorld* w = World();
    const bool pn = w && w->settings && w->settings->Skin() == ESkin::PN;
    // The skin's record names its pictures; without one the skin's own pair stands.
    auto named = [&](const char* key, const char* fallback) {
        // Each key falls back by itself: a record that names a backdrop but no logo, or holds
        // something other than a string there, still gets the skin's own logo.
        const tivra::Value* v = w && w->skinRecord.IsObject() ? w->skinRecord.Find(key) : nullptr;
        return v && v->IsString() ? v->AsString() : std::string(fallback);
    };
    if (tivra::SpriteRenderer* b = backdrop.TryGet()) {
        b->sprite = Tivra3PrimeCommon::ArtLibrary::World(named("backdrop", pn ? "bg_board_pn" : "bg_board_zw"));
    }
    if (UIMainMenuPanel* menu = mainMenu.TryGet()) {
        (pn ? menu->logo_PN : menu->logo_ZW) = named("logo", pn ? "logo_pn" : "logo_zw");
        menu->SetupLogo(!pn);
    }
    if (BoardView* v = board.TryGet()) {
        v->skinPN = pn;
    }
}

void BubblesScreens::SetupMainMenu() {
    using Tivra3PrimeCommon::WhileAlive;
    UIMainMenuPanel* panel = mainMenu.TryGet();
    if (!panel) {
        return;
    }
    UIMainMenuPanelDM model;
    model.OnStartClicked = WhileAlive(this, [](BubblesScreens& s) {
        if (BubblePopperWorld* w = s.World()) {
            w->StartPressed();
            // Listeners hear of a start only if the world reports one after the press; a press
            // that started nothing raises no event.
            if (w->UserStartedTheGame()) {
                s.onStartedGame.Raise();
            }
        }
    });
    model.OnHowToPlayClicked = WhileAlive(this, [](BubblesScreens& s) {
        if (BubblePopperWorld* w = s.World()) {
            w->ShowTutorialPressed();
        }
    });
    model.OnProTipsClicked = WhileAlive(this, [](BubblesScreens& s) {
        if (BubblePopperWorld* w = s.World()) {
            w->ShowProTips();
        }
    });
    model.OnSettingsClicked = WhileAlive(this, [](BubblesScreens& s) { s.ShowSettingsWindow(); });
    // The panel gets the address of the same event the start handler raises, so this object has to
    // outlive the panel's use of it.
    model.OnStartedGame = &onStartedGame;
    panel->vibrate = WhileAlive(this, [](BubblesScreens& s) { s.Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light); });
    panel->Setup(std::move(model));
}

void BubblesScreens::ShowSettingsWindow() {
    // A settings window opened over an instruction window closes that one first.
    if (Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet(); pager && pager->IsOpen()) {
        pager->Close();
    }
    if (settings) {
        settings->Open();
    }
}

void BubblesScreens::ShowMainMenu() {
    Wire();
    ApplySkin();
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(true);
        SetupMainMenu();
        // The zero step applies the first frame at once, with alpha 0 and the logo at 1.12, so the
        // screen is not seen whole before it fades in.
        menuShowClock = 0;
        menuHideClock = -1;
        AnimateMenu(0);
    }
    BubblePopperWorld* w = World();
    if (w && w->settings) {
        if (tivra::Label* m = modeName.TryGet()) {
            m->SetText(UIGameModePopup::Title(w->settings->GameMode()));
        }
        // FillPager returns early when the asked pages are already built. Forgetting them here
        // makes it build the rules again for the mode now set.
        pagerPages = PagerPages::None;
        FillPager(PagerPages::Rules);
    }
}

void BubblesScreens::HideContent(std::function<void()> onHidden) {
    // Once: the board's arrival asks again while the screen fades.
    if (tivra::SceneObject* s = startScreen.TryGet(); s && s->ActiveSelf() && menuHideClock < 0) {
        if (UIMainMenuPanel* panel = mainMenu.TryGet()) {
            panel->Hide(std::move(onHidden));
        }
        menuShowClock = -1;
        // From here until the fade ends, another call matches neither branch, and its callback is
        // not run.
        menuHideClock = 0;
        AnimateMenu(0);
    } else if (onHidden && menuHideClock < 0) {
        onHidden();  // nothing stands to hide
    }
}

// Moves the running fade on by dt seconds; a dt of 0 only applies the current state. Showing is
// handled first and returns, so one call never moves both fades.
void BubblesScreens::AnimateMenu(float dt) {
    tivra::SceneObject* s = startScreen.TryGet();
    if (!s || (menuShowClock < 0 && menuHideClock < 0)) {
        return;
    }
    auto* group = s->GetComponent<tivra::CanvasGroup>();
    if (!group) {
        group = s->AddComponent<tivra::CanvasGroup>();
    }
    tivra::SceneObject* mark = logo ? &logo->Owner() : nullptr;
    if (menuShowClock >= 0) {
        menuShowClock += dt;
        const float t = std::clamp(menuShowClock / kMenuShowSeconds, 0.0f, 1.0f);
        // Fast at first, slow at the end: halfway, t = 0.5 gives an alpha of 0.75 and a logo scale
        // of 1.03.
        const float eased = 1 - (1 - t) * (1 - t);
        group->alpha = eased;
        if (mark) {
            const float k = 1.12f - 0.12f * eased;
            mark->SetLocalScale({k, k, 1});
        }
        if (t >= 1) {
            menuShowClock = -1;
            // Buttons wake once the screen stands.
            if (UIMainMenuPanel* panel = mainMenu.TryGet()) {
                panel->Anim_OnShowFinished();
            }
        }
        return;
    }
    menuHideClock += dt;
    const float t = std::clamp(menuHideClock / kMenuHideSeconds, 0.0f, 1.0f);
    // The reverse curve, slow at first: t = 0.5 still leaves an alpha of 0.75, with the logo at
    // 0.96.
    group->alpha = 1 - t * t;
    if (mark) {
        const float k = 1 - 0.08f * t;
        mark->SetLocalScale({k, k, 1});
    }
    if (t >= 1) {
        menuHideClock = -1;
        if (UIMainMenuPanel* panel = mainMenu.TryGet()) {
            panel->Anim_OnHideFinished();
        }
        s->SetActive(false);
        // The inactive screen is left opaque and at its plain size, not at the values of the last
        // faded step.
        group->alpha = 1;
        if (mark) {
            mark->SetLocalScale({1, 1, 1});
        }
    }
}

// The panel's OnHide runs on each call, even when HideContent finds no screen to fade or a fade
// already under way.
void BubblesScreens::HideBackgroundAndDisengage() {
    HideContent();
    if (UIMainMenuPanel* panel = mainMenu.TryGet()) {
        panel->OnHide();
    }
}

// Tells of the settings window, which is also the pause screen, and not of the start screen.
bool BubblesScreens::MenuOpen() const {
    const Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    return s && s->IsOpen();
}

}  // namespace Tivra3PrimeBubblePopper
