/*
 * Passes the game's score on to the label's ScoreDisplay, which does the counting; with no label
 * set, every call does nothing.
 */
#include "games/bubbles/ui/score_panel.h"

#include <utility>

#include "games/common/hud/score_display.h"

namespace Tivra3PrimeBubblePopper {

void UIScorePanel::StartRound(std::function<std::string(int shown)> format) {
    Tivra3PrimeCommon::ScoreDisplay* display = scoreLabel.TryGet();
    if (!display) {
        return;
    }
    display->format = std::move(format);
    // Set anew each round because the end of a game leaves the slower pace behind.
    display->countSpeed = scoreUpdateSpeedRegular;
    display->UpdateScoreNow(0);
    display->Refresh();
}

void UIScorePanel::UpdateScores(int total) {
    if (Tivra3PrimeCommon::ScoreDisplay* display = scoreLabel.TryGet()) {
        display->SetTarget(total);
    }
}

void UIScorePanel::OnPoints(int points) {
    // Adds to the target, not to the number shown, so points that arrive in the middle of a count
    // are not lost.
    UpdateScores(TargetScore() + points);
}

void UIScorePanel::OnGameEnded() {
    if (Tivra3PrimeCommon::ScoreDisplay* display = scoreLabel.TryGet()) {
        display->countSpeed = scoreUpdateSpeedOutro;
    }
}

int UIScorePanel::TargetScore() const {
    const Tivra3PrimeCommon::ScoreDisplay* display = scoreLabel.TryGet();
    return display ? display->Target() : 0;
}

}  // namespace Tivra3PrimeBubblePopper
