/*
 * Turns presses on the title screen into calls to the callbacks the interface has set, and starts
 * the game. Two stored flags decide whether a press of play starts at once or opens the rules
 * first. PlayGame sets `started`, which makes Accepts refuse further presses until StartFailed
 * clears it; OnHowToPlayStartButtonClicked and OnClickSkipIntro do not ask Accepts. Callbacks left
 * unset are passed over.
 */
#include "games/bingo/ui/start_screen.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "games/bingo/rules/global_config.h"
#include "games/bingo/ui/rain_of_cards.h"
#include "games/bingo/ui/ui_delegates.h"
#include "games/common/services/stored_settings.h"

namespace Tivra3PrimeLoteria {

using Tivra3PrimeCommon::StoredSettings;

bool StartScreen::HasOpenedHowToPlay() {
    return StoredSettings::GetInt(kHasOpenedHowToPlay, 0) == 1;
}

bool StartScreen::HasOpenedHowToPlayMultiboard() {
    return StoredSettings::GetInt(kHasOpenedHowToPlayMultiboard, 0) == 1;
}

bool StartScreen::ShouldOpenHowToPlay(bool multiBoard) {
    // Returns the stored flag itself, so true means the rules have been seen and OnClickStart goes
    // on to the game.
    return multiBoard ? HasOpenedHowToPlayMultiboard() : HasOpenedHowToPlay();
}

void StartScreen::RefreshHotToPlayAdvancedState() {
    if (tivra::SceneObject* holder = _HTPAdvanceHolder.TryGet()) {
        holder->SetActive(HasOpenedHowToPlay() || HasOpenedHowToPlayMultiboard());
    }
}

// A press counts while the screen has the focus and nothing stands over it.
bool StartScreen::Accepts() {
    return !started && !(covered && covered()) && ShouldAcceptInput();
}

void StartScreen::OnClickStart() {
    if (!Accepts() || !IsOpen()) {
        return;
    }
    // Without boardsAmount the game counts as one board.
    if (!ShouldOpenHowToPlay(boardsAmount && boardsAmount() > 1)) {
        OnClickHowToPlay();
        return;
    }
    PlayGame();
    HideAndClose();
}

void StartScreen::OnClickHowToPlay() {
    if (!Accepts() || !openHowToPlay) {
        return;
    }
    if (playSound) {
        playSound(ShippedGlobalConfig().SoundHowToPlayButton.c_str());
    }
    // When the pages do not open, the flags stay as they were and the next press of play tries
    // again.
    if (!openHowToPlay()) {
        return;
    }
    // The pages have read the flags while opening, so they still see the earlier values.
    StoredSettings::SetInt(kHasOpenedHowToPlay, 1);
    // A game of several boards marks both sets of rules as seen, a game of one board only the
    // basic set, so a later game of several boards still opens the rules first.
    if (boardsAmount && boardsAmount() > 1) {
        StoredSettings::SetInt(kHasOpenedHowToPlayMultiboard, 1);
    }
}

void StartScreen::OnClickHowToPlayAdvanced() {
    if (!Accepts() || !IsOpen() || !openHowToPlayAdvanced) {
        return;
    }
    if (playSound) {
        playSound(ShippedGlobalConfig().SoundHowToPlayButton.c_str());
    }
    openHowToPlayAdvanced();
}

void StartScreen::OnClickSettings() {
    if (!Accepts()) {
        return;
    }
    // The settings play their own opening sound.
    if (openSettings) {
        openSettings();
    }
}

void StartScreen::OnLocaleButtonPressed(ELocaleType localeType) {
    if (uiDelegates) {
        uiDelegates->EmitLocaleButtonPressed(localeType);
    }
}

void StartScreen::OnClickSkipIntro() {
    if (tivra::Animator* anim = AnimCon.TryGet()) {
        anim->SetTrigger(kSkipIntro);
    }
    if (skipIntro) {
        skipIntro();
    }
    if (RainOfCards* rain = _rainOfCards.TryGet()) {
        rain->OnSkipIntro();
    }
}

void StartScreen::OnHowToPlayStartButtonClicked() {
    // The rules' pages stand over the screen when this is pressed, which Accepts can refuse
    // through covered, so only `started` guards against a second press.
    if (started) {
        return;
    }
    hasHowToPlayPlayClicked = true;
    if (tivra::SceneObject* content = _contentParentGO.TryGet()) {
        content->SetActive(false);
    }
    PlayGame();
    HideAndClose();
}

void StartScreen::HideAndClose() {
    for (tivra::Animator* anim : {Logo_animCon.TryGet(), Logo_animCon_ZW.TryGet()}) {
        if (anim) {
            anim->SetTrigger(kHide);
        }
    }
    CloseScreen();
}

void StartScreen::PlayGame() {
    // Set before the callbacks, so a press arriving during them is already refused.
    started = true;
    if (playSound) {
        playSound(ShippedGlobalConfig().SoundStartButton.c_str());
    }
    if (playGame) {
        playGame();
    }
}

void StartScreen::StartFailed() {
    started = false;
    hasHowToPlayPlayClicked = false;
    if (tivra::SceneObject* content = _contentParentGO.TryGet()) {
        content->SetActive(true);
    }
    // A failure may come before the screen has closed; then it is only made to take presses again.
    if (!IsOpen()) {
        OpenScreen();
    }
}

void StartScreen::OnScreenOpened() {
    hasHowToPlayPlayClicked = false;
    // The title stands again for a new run of the screen.
    for (tivra::Animator* anim : {Logo_animCon.TryGet(), Logo_animCon_ZW.TryGet()}) {
        if (anim && anim->controller) {
            anim->Play("Shown");
        }
    }
    RefreshHotToPlayAdvancedState();
    if (playStartScreenMusic) {
        playStartScreenMusic();
    }
}

void StartScreen::OnScreenClosed() {
    // Without a close clip to switch it off, the screen goes at once once the game has begun.
    if (!AnimCon && !started) {
        AnimEvent_Closed();
    }
}

}  // namespace Tivra3PrimeLoteria
