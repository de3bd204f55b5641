/*
 * Fills a mode's explanation popup and runs its closing. Showing it pauses the game and hooks the
 * close buttons; a press resumes the game and sets hideClock to 0, which makes Tick fade the panel
 * until Anim_OnHidden finishes the job. hideClock is the whole state of the hide: negative means
 * idle, anything else means it is on its way out.
 */
#include "games/bubbles/ui/game_mode_popup.h"

#include <algorithm>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace Tivra3PrimeBubblePopper {

std::string UIGameModePopup::Title(EGameMode mode) {
    switch (mode) {
        case EGameMode::Beginner:
            return "BEGINNER";
        case EGameMode::SuddenDeath:
            return "SUDDEN DEATH";
        case EGameMode::Puzzle:
            return "PUZZLE";
        case EGameMode::Blitz:
            return "BLITZ";
        case EGameMode::Time:
            return "TIME ATTACK";
        case EGameMode::Daily:
            return "DAILY PUZZLE";
        case EGameMode::TurboDaily:
            return "TURBO DAILY";
        // Standard lands here, as does any mode without a title of its own.
        default:
            return "CLASSIC";
    }
}

std::string UIGameModePopup::Text(EGameMode mode) {
    switch (mode) {
        case EGameMode::SuddenDeath:
            return "Every shot pushes a new row in from the top. Keep the board off the line!";
        case EGameMode::Blitz:
            return "Rows drop on a timer that speeds up as the game goes on. Shoot fast!";
        case EGameMode::Puzzle:
            return "One hopper of bubbles, no new rows. Clear the whole board for a time bonus.";
        case EGameMode::Daily:
            return "Today's board is the same for everyone. Clear it with the bubbles you have.";
        case EGameMode::TurboDaily:
            return "Today's board against the clock: clear it fast, every second left scores.";
        // Beginner, Time and Standard share this general text.
        default:
            return "Pop groups of three or more of a colour before the board reaches the line.";
    }
}

void UIGameModePopup::Setup(const UIGameModePopupDM&) {
    if (tivra::Label* t = titleLabel.TryGet()) {
        // GameMode, not the data passed in, picks the texts, so it must be set before the popup is
        // set up.
        t->SetText(Title(GameMode));
    }
    if (tivra::Label* t = textLabel.TryGet()) {
        t->SetText(Text(GameMode));
    }
    // Undoes whatever an earlier hide left behind, so the popup opens at full size and takes
    // presses.
    hideClock = -1;
    Pose(1);
}

void UIGameModePopup::OnShow() {
    if (pauseGame) {
        pauseGame(true);
    }
    for (const tivra::Ref<tivra::Button>& ref : closeButtons) {
        if (tivra::Button* b = ref.TryGet()) {
            // Removing this popup's own handler first keeps one press from closing twice if it is
            // shown again without a hide between.
            b->onClick.RemoveAll(this);
            b->onClick.Add(this, [this] { CloseClicked(); });
        }
    }
}

void UIGameModePopup::CloseClicked() {
    // Once: the popup takes no second press while it goes.
    if (!IsVisible() || hideClock >= 0) {
        return;
    }
    if (vibrate) {
        vibrate();
    }
    if (pauseGame) {
        pauseGame(false);
    }
    // Called directly just to unhook the buttons; the popup itself stays visible until Hide at the
    // end of the fade.
    OnHide();
    hideClock = 0;
}

void UIGameModePopup::OnHide() {
    for (const tivra::Ref<tivra::Button>& ref : closeButtons) {
        if (tivra::Button* b = ref.TryGet()) {
            b->onClick.RemoveAll(this);
        }
    }
}

void UIGameModePopup::Tick(float unscaledDeltaTime) {
    if (hideClock < 0) {
        return;
    }
    hideClock += unscaledDeltaTime;
    // Halfway, at 0.1 s, this gives 0.5: half opacity and a scale of 0.95.
    Pose(1 - std::clamp(hideClock / kHideSeconds, 0.0f, 1.0f));
    if (hideClock >= kHideSeconds) {
        Anim_OnHidden();
    }
}

void UIGameModePopup::Anim_OnHidden() {
    hideClock = -1;
    // Taking the action out of the data model before calling it means it can run only once, and
    // the local copy stays alive even if the action replaces the data model.
    if (auto done = std::exchange(dataModel.OnClose, nullptr)) {
        done();
    }
    Hide();
    // Restores full opacity and size once hidden, so the faded pose is not carried into the next
    // showing.
    Pose(1);
}

void UIGameModePopup::Pose(float shown) {
    auto* fade = Owner().GetComponent<tivra::CanvasGroup>();
    if (!fade) {
        fade = Owner().AddComponent<tivra::CanvasGroup>();
    }
    fade->alpha = shown;
    if (tivra::SceneObject* b = body.TryGet()) {
        const float scale = 0.9f + 0.1f * shown;
        b->SetLocalScale({scale, scale, 1});
    }
}

}  // namespace Tivra3PrimeBubblePopper
