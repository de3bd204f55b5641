// The help a new player gets: the pointing finger until a first face is touched, and (current mode) the
// swipe-to-rotate hint until the stack has been turned often enough. Each press or release starts the waiting again;
// the waits stand still while the settings screen is open.

#include "games/lettercubes/rules/game_logic.h"

namespace Tivra3PrimeLexitileCubes {

// Resets the routine only. A hint already on screen stays there, so callers have to hide it
// themselves.
void GameLogic::StopHints() {
    hintKind = HintKind::None;
    hintStep = 0;
}

void GameLogic::SetHintActive(bool on) {
    // The output hears only of changes, so repeated calls with the same state do nothing.
    if (hintActive == on) {
        return;
    }
    hintActive = on;
    on ? output.ShowSwipeToRotateHint() : output.HideSwipeToRotateHint();
}

void GameLogic::RefreshHintCoroutine() {
    if (GameEnded) {
        return;
    }
    StopHints();
    // The finger has priority until a face has been touched. After that the older mode gets no
    // hint at all, because hintKind stays None.
    if (!StoredFlag(HintKeys::kTouchedAFace)) {
        hintKind = HintKind::Finger;
    } else if (config.NewMode) {
        hintKind = HintKind::Rotate;
    }
    SetHintActive(false);
    if (pointyShown) {
        pointyShown = false;
        output.HidePointyHint();
    }
    output.CleanupToolTips();
}

void GameLogic::UpdateHints(float deltaTime, bool settingsOpen) {
    if (hintKind == HintKind::None || GameEnded) {
        return;
    }
    // A wait's step: time passes only outside the settings screen.
    auto waited = [&] {
        // Each call takes the frame's time off the wait, so a routine must call this at most once
        // per frame.
        if (!settingsOpen) {
            hintTimeLeft -= deltaTime;
        }
        return hintTimeLeft <= 0;
    };
    if (hintKind == HintKind::Finger) {
        PointyFingerHintImplemention(waited);
    } else {
        HintCoroutineImplementation(waited);
    }
}

// With the default times of 5 s each, the finger appears about 5 s after a refresh, goes about 5 s
// later and stays away until the next refresh.
void GameLogic::PointyFingerHintImplemention(const std::function<bool()>& waited) {
    switch (hintStep) {
        case 0:  // one frame
            hintStep = 1;
            hintTimeLeft = tuning.hintWaitTime;
            break;
        case 1:
            if (waited()) {
                // Read again because the flag may have been stored during the wait.
                if (StoredFlag(HintKeys::kTouchedAFace)) {
                    StopHints();
                    return;
                }
                pointyShown = true;
                output.ShowPointyHint();
                hintStep = 2;
                hintTimeLeft = tuning.hintTime;
            }
            break;
        default:
            if (waited()) {
                pointyShown = false;
                output.HidePointyHint();
                StopHints();
            }
            break;
    }
}

void GameLogic::HintCoroutineImplementation(const std::function<bool()>& waited) {
    const int rotateCount = output.GetStoredInt(HintKeys::kRotateCount, 0);
    switch (hintStep) {
        case 0:
            // Retires the tip for good. At a count of 100 a drag only stores 101; the next restart
            // then finds 101 and sets the flag, provided the hint has been shown in this game.
            if (dragged && hasSeenRotateTipThisGame && !StoredFlag(HintKeys::kRotateTip) && rotateCount > 100) {
                output.SetStoredInt(HintKeys::kRotateTip, 1);
            }
            if (StoredFlag(HintKeys::kRotateTip)) {
                StopHints();
                return;
            }
            if (dragged) {
                output.SetStoredInt(HintKeys::kRotateCount, rotateCount + 1);
                StopHints();
                return;
            }
            hintStep = 1;
            hintTimeLeft = tuning.hintWaitTime;
            break;
        case 1:
            if (waited()) {
                // A drag made by the end of the wait counts as a turn and keeps the hint from
                // appearing.
                if (dragged) {
                    output.SetStoredInt(HintKeys::kRotateCount, rotateCount + 1);
                    StopHints();
                    return;
                }
                SetHintActive(true);
                // Step 0 of a later restart needs this before it may retire the tip.
                hasSeenRotateTipThisGame = true;
                hintStep = 2;
                hintTimeLeft = tuning.hintTime;
            }
            break;
        default:
            if (waited()) {
                SetHintActive(false);
                StopHints();
            }
            break;
    }
}

}  // namespace Tivra3PrimeLexitileCubes
