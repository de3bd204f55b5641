/*
 * Switches on the page whose type matches the stored tutorial data, fills in its power-up texts
 * and decides when a press may close the popup. Setting the data redraws the pages at once. A
 * forced close goes through OnClickClose like a press, and the time guard there measures from
 * _screenOpenAt, which opening, regained focus and a pause each set anew.
 */
#include "games/bingo/ui/tutorial_popup.h"

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/bingo/rules/global_config.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeLoteria {

void TutorialPopup::SetTutorial(const GameTutorialData& data) {
    _currentTutorialData = data;
    RefreshPage();
}

void TutorialPopup::RefreshPage() {
    for (PowerUpTutorialPage& entry : _pages) {
        const bool shown = entry.Type == _currentTutorialData.Type;
        if (tivra::SceneObject* root = entry.Page.root.TryGet()) {
            root->SetActive(shown);
        }
        if (tivra::Button* full = entry.Page.CloseButton_FullScreen.TryGet()) {
            full->Owner().SetActive(shown);
        }
        // Without a power-up, or when powerUpText returns false, the matching page is still shown
        // but keeps the texts and icon it already had.
        if (!shown || _currentTutorialData.PowerUp == PowerUpType::_INVAlID || !powerUpText) {
            continue;
        }
        std::string title, description, icon;
        if (!powerUpText(_currentTutorialData.PowerUp, title, description, icon)) {
            continue;
        }
        if (tivra::Label* t = entry.Page.title.TryGet()) {
            t->SetText(title);
        }
        if (tivra::Label* d = entry.Page.Description.TryGet()) {
            d->SetText(description);
        }
        if (tivra::Image* i = entry.Page.img_PowerupIcon.TryGet()) {
            i->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(icon);
        }
    }
}

bool TutorialPopup::ShouldDiscardClose() const {
    // With 0.5, a press 0.3 s after opening is discarded and one at exactly 0.5 s counts; with 0
    // none is discarded. The unscaled clock does not depend on the game's time scale.
    return tivra::Time::UnscaledNow() - _screenOpenAt < double(_extraTimeToAbortClose);
}

void TutorialPopup::OnScreenOpened() {
    _screenOpenAt = tivra::Time::UnscaledNow();
}

void TutorialPopup::OnApplicationFocus(bool focused) {
    if (focused && IsOpen()) {
        _screenOpenAt = tivra::Time::UnscaledNow();
    }
}

void TutorialPopup::OnApplicationPause(bool paused) {
    if (paused && IsOpen()) {
        _screenOpenAt = tivra::Time::UnscaledNow();
    }
}

void TutorialPopup::OnClickClose() {
    if (!IsOpen() || ShouldDiscardInput() || ShouldDiscardClose()) {
        return;
    }
    CloseScreen();
    if (playSound) {
        playSound(ShippedGlobalConfig().SoundSettingsMenuClose.c_str());
    }
    if (onClosedByPlayer) {
        onClosedByPlayer();
    }
}

// Passes the same guards as a press, so a call within the discard time leaves the popup open.
void TutorialPopup::ForceToClose() {
    if (IsOpen()) {
        OnClickClose();
    }
}

void TutorialPopup::OnScreenClosed() {
    // Without a close clip the popup goes at once.
    if (!AnimCon) {
        AnimEvent_Closed();
    }
}

}  // namespace Tivra3PrimeLoteria
