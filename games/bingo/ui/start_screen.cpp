#include "games/bingo/ui/start_screen.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "games/bingo/ui/rain_of_cards.h"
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
    if (!ShouldOpenHowToPlay(boardsAmount && boardsAmount() > 1)) {
        OnClickHowToPlay();
        return;
    }
    PlayGame();
    CloseScreen();
}

void StartScreen::OnClickHowToPlay() {
    if (!Accepts() || !openHowToPlay) {
        return;
    }
    if (playSound) {
        playSound("SoundHowToPlayButton");
    }
    if (!openHowToPlay()) {
        return;
    }
    // The pages have read the flags while opening, so they still see the earlier values.
    StoredSettings::SetInt(kHasOpenedHowToPlay, 1);
    if (boardsAmount && boardsAmount() > 1) {
        StoredSettings::SetInt(kHasOpenedHowToPlayMultiboard, 1);
    }
}

void StartScreen::OnClickHowToPlayAdvanced() {
    if (!Accepts() || !IsOpen() || !openHowToPlayAdvanced) {
        return;
    }
    if (playSound) {
        playSound("SoundHowToPlayButton");
    }
    openHowToPlayAdvanced();
}

void StartScreen::OnClickSettings() {
    if (!Accepts()) {
        return;
    }
    if (openSettings) {
        openSettings();
    }
}

void StartScreen::OnClickSkipIntro() {
    if (skipIntro) {
        skipIntro();
    }
    if (RainOfCards* rain = _rainOfCards.TryGet()) {
        rain->OnSkipIntro();
    }
}

void StartScreen::OnHowToPlayStartButtonClicked() {
    if (started) {
        return;
    }
    hasHowToPlayPlayClicked = true;
    if (tivra::SceneObject* content = _contentParentGO.TryGet()) {
        content->SetActive(false);
    }
    PlayGame();
    CloseScreen();
}

void StartScreen::PlayGame() {
    started = true;
    if (tivra::SceneObject* content = _contentParentGO.TryGet()) {
        content->SetActive(false);
    }
    if (playSound) {
        playSound("SoundStartButton");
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
    if (!IsOpen()) {
        OpenScreen();
    }
}

void StartScreen::OnScreenOpened() {
    hasHowToPlayPlayClicked = false;
    RefreshHotToPlayAdvancedState();
}

void StartScreen::OnScreenClosed() {
    // Without a close clip to switch it off, the screen goes at once once the game has begun.
    if (!AnimCon && !started) {
        AnimEvent_Closed();
    }
}

}  // namespace Tivra3PrimeLoteria
