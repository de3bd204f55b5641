// The popup that explains the entry's mode as its first round starts.

#include "games/bubbles/ui/bubbles_screens.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

std::string BubblesScreens::ModeTitle(EGameMode mode) {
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
        default:
            return "CLASSIC";
    }
}

std::pair<std::string, std::string> BubblesScreens::ModePopupText(EGameMode mode) {
    switch (mode) {
        case EGameMode::SuddenDeath:
            return {"SUDDEN DEATH", "Every shot pushes a new row in from the top. Keep the board off the line!"};
        case EGameMode::Blitz:
            return {"BLITZ", "Rows drop on a timer that speeds up as the game goes on. Shoot fast!"};
        case EGameMode::Puzzle:
            return {"PUZZLE", "One hopper of bubbles, no new rows. Clear the whole board for a time bonus."};
        case EGameMode::Daily:
            return {"DAILY PUZZLE", "Today's board is the same for everyone. Clear it with the bubbles you have."};
        case EGameMode::TurboDaily:
            return {"TURBO DAILY", "Today's board against the clock: clear it fast, every second left scores."};
        default:
            return {ModeTitle(mode), "Pop groups of three or more of a colour before the board reaches the line."};
    }
}

void BubblesScreens::ShowModePopup(EGameMode mode, std::function<void()> onClose) {
    tivra::SceneObject* p = popup.TryGet();
    if (!p) {
        onClose();
        return;
    }
    Ref<BubblesScreens> later(this);
    if (PutOffWhilePaused([later, mode, onClose] {
            if (BubblesScreens* s = later.TryGet()) {
                s->ShowModePopup(mode, onClose);
            }
        })) {
        return;
    }
    const auto [title, text] = ModePopupText(mode);
    popupTitle->SetText(title);
    popupText->SetText(text);
    popupClosed = std::move(onClose);
    popupHideClock = -1;
    PosePopup(1);
    HoldClock(ClockHolder::Popup);
    PlaySound(kAudioConfig.SoundPopupMessage);
    p->SetActive(true);
}

void BubblesScreens::CloseClicked() {
    tivra::SceneObject* p = popup.TryGet();
    // Once: the popup takes no second press while it goes.
    if (!p || !p->ActiveSelf() || popupHideClock >= 0) {
        return;
    }
    PlaySound("SoundGeneralButtonSound");
    ReleaseClock(ClockHolder::Popup);
    popupHideClock = 0;
}

void BubblesScreens::AnimatePopupHide(float dt) {
    if (popupHideClock < 0) {
        return;
    }
    popupHideClock += dt;
    PosePopup(1 - std::clamp(popupHideClock / kPopupHideSeconds, 0.0f, 1.0f));
    if (popupHideClock >= kPopupHideSeconds) {
        OnPopupHidden();
    }
}

void BubblesScreens::PosePopup(float shown) {
    tivra::SceneObject* p = popup.TryGet();
    if (!p) {
        return;
    }
    auto* fade = p->GetComponent<tivra::CanvasGroup>();
    if (!fade) {
        fade = p->AddComponent<tivra::CanvasGroup>();
    }
    fade->alpha = shown;
    // The panel shrinks a little as it fades.
    if (p->ChildCount() > 0) {
        const float scale = 0.9f + 0.1f * shown;
        p->Child(p->ChildCount() - 1)->SetLocalScale({scale, scale, 1});
    }
}

void BubblesScreens::OnPopupHidden() {
    popupHideClock = -1;
    if (tivra::SceneObject* p = popup.TryGet()) {
        p->SetActive(false);
    }
    PosePopup(1);
    std::function<void()> done = std::exchange(popupClosed, nullptr);
    // Play does not begin under a pause screen that focus loss opened as the popup went: it begins as that closes.
    if (done && !PutOffWhilePaused(done)) {
        done();
    }
}

}  // namespace Tivra3PrimeBubblePopper
