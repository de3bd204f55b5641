#pragma once
// The summary between the rounds of a game of several: the round's number and time, its breakdown counted up line
// by line, then the game's total so far, and the ways on: the next round, or the score submitted as it stands
// (after the last round only that). Either button finishes every count at once and goes its way once.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "games/bubbles/rules/config.h"
#include "games/bubbles/rules/score.h"
#include "games/bubbles/ui/summary_lines.h"
#include "games/bubbles/ui/summary_score_panel.h"
#include "games/bubbles/ui/ui_framework.h"

namespace tivra {
class Button;
class Label;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

struct UISummaryPanelDM : UIPanelDM {
    // The next round, and the score submitted now.
    std::function<void()> OnPlayAgain;
    std::function<void()> OnSubmit;
    GameScore Score;
};

class UIRoundSummaryPanel : public UIPanel<UISummaryPanelDM> {
public:
    // Real seconds between two lines' counts.
    static constexpr float WAIT_TIME = 0.25f;

    // What the screen reads of the game as it shows: the round and the rounds, the mode, the round's time and the
    // time left, and the settings the descriptions read.
    struct Round {
        int current = 1;
        int rounds = 1;
        EGameMode mode = EGameMode::Standard;
        int gameTime = 300;
        double remaining = 0;
        SummaryLines::Terms terms;
    };
    Round round;

    tivra::Ref<tivra::Label> title;
    tivra::Ref<tivra::Label> time;
    // The breakdown's lines, and the total under them.
    std::vector<tivra::Ref<tivra::Label>> scoreLabels;
    tivra::Ref<tivra::Label> finalScoreText;
    tivra::Ref<tivra::Button> playAgainButton;
    tivra::Ref<tivra::Button> submitButton;

    std::function<void(const char* key)> playSound;
    // Starts a line's tick loop and hands back what stops it.
    std::function<std::function<void()>(const std::string& key)> sound2DLoopingEvent;

    // The breakdown's lines as they count, and the total's.
    const std::vector<UISummaryScorePanel>& ScoreListItems() const { return scoreListItems; }
    const UISummaryScorePanel& FinalScore() const { return finalScore; }
    // Every count final at once.
    void InstantAnimationFinish();
    void OnPlayAgainClicked();
    void OnSubmitClicked();

protected:
    void Setup(const UISummaryPanelDM& data) override;
    void OnShow() override;
    void OnHide() override;
    void OnUpdate() override;

private:
    void SetupScores();
    // One frame of the lines' counts, each WAIT_TIME after the one before, the total last.
    void ScoreAnimation(float dt);
    void WriteLine(size_t line);
    void SetButtonsInteractable(bool on);
    std::vector<UISummaryScorePanel> scoreListItems;
    UISummaryScorePanel finalScore;
    float countClock = -1;  // below 0: not counting
    size_t linesStarted = 0;
};

}  // namespace Tivra3PrimeBubblePopper
