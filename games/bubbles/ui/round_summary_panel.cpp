/*
 * Fills in the summary of a round and counts its scores up. Setup reads `round`, which must be set
 * before the panel shows, and SetupScores prepares one counter per line plus the total and sets
 * `countClock` to 0, which starts the count. OnUpdate then drives ScoreAnimation until every
 * counter is final and the clock drops below 0, its idle value. Both buttons finish the count,
 * take their callback out of the data model, hide the panel and only then call it.
 */
#include "games/bubbles/ui/round_summary_panel.h"

#include <algorithm>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "games/bubbles/rules/audio_config.h"

namespace Tivra3PrimeBubblePopper {

void UIRoundSummaryPanel::Setup(const UISummaryPanelDM&) {
    if (tivra::Label* t = title.TryGet()) {
        t->SetText(tivra::Format("Round {0} / {1}", round.current, round.rounds));
    }
    if (tivra::Label* t = time.TryGet()) {
        t->SetText(SummaryLines::RoundTime(round.gameTime, round.remaining));
    }
    // After the last round there is only the score to submit.
    const bool last = round.current >= round.rounds;
    if (tivra::Button* b = playAgainButton.TryGet()) {
        b->Owner().SetActive(!last);
    }
    if (tivra::Button* b = submitButton.TryGet()) {
        // Alone after the last round it is the screen's one way on, in the primary look; beside NEXT ROUND the
        // secondary one.
        const tivra::ButtonTheme& theme = last ? tivra::Theme::Current().primary : tivra::Theme::Current().secondary;
        if (auto* box = b->Owner().GetComponent<tivra::RoundedBox>()) {
            box->look = theme.look;
        }
        tivra::Ui(&b->Owner()).Width(last ? 300.0f : 200.0f);
        if (auto* caption = b->Owner().GetComponentInChildren<tivra::Label>(true)) {
            caption->style.color = theme.text.color;
            caption->color = theme.text.color;
            caption->style.weight = theme.text.weight;
            caption->style.size = theme.text.size;
            caption->SetText(last ? "SUBMIT" : "SUBMIT NOW");
        }
    }
    // A click on either button turned both off, so each new showing has to turn them on again.
    SetButtonsInteractable(true);
    SetupScores();
}

void UIRoundSummaryPanel::SetupScores() {
    // This round's breakdown, one line each, counted up from 0, then the game's total.
    const std::vector<UISummaryScorePanelDM> lines =
        SummaryLines::SetupScoresSingleRound(dataModel.Score.GetRoundScore(round.current), round.mode, round.terms);
    // Lines beyond the number of labels are left out; the total still covers them, as it comes
    // from the score itself.
    scoreListItems.assign(std::min(lines.size(), scoreLabels.size()), {});
    for (UISummaryScorePanel& line : scoreListItems) {
        line.Sound2DLoopingEvent = sound2DLoopingEvent;
    }
    for (size_t i = 0; i < scoreLabels.size(); ++i) {
        // Spare labels are hidden. Each entry of `scoreLabels` is used without a check, so all of
        // them must be set.
        const bool shown = i < scoreListItems.size();
        scoreLabels[i]->Owner().SetActive(shown);
        if (shown) {
            scoreListItems[i].Setup(lines[i]);
            WriteLine(i);
        }
    }
    finalScore.Setup({.TargetValue = dataModel.Score.TotalScore()});
    if (tivra::Label* total = finalScoreText.TryGet()) {
        total->SetText("0");
    }
    countClock = 0;
    linesStarted = 0;
}

void UIRoundSummaryPanel::OnShow() {
    if (playSound) {
        playSound(kAudioConfig.SoundResultsAppear);
    }
}

void UIRoundSummaryPanel::OnHide() {
    // Taken away while it counted: its lines stand final, their tick stopped with them.
    InstantAnimationFinish();
}

void UIRoundSummaryPanel::OnUpdate() {
    // Unscaled time, so the count keeps its pace when the game's time is slowed or stopped.
    ScoreAnimation(tivra::Time::UnscaledDeltaTime());
}

void UIRoundSummaryPanel::ScoreAnimation(float dt) {
    if (countClock < 0) {
        return;
    }
    countClock += dt;
    const size_t count = scoreListItems.size();
    bool done = true;
    // The index one past the last line stands for the total, so it goes through the same steps as
    // the lines and starts after them.
    for (size_t i = 0; i <= count; ++i) {
        UISummaryScorePanel& line = i < count ? scoreListItems[i] : finalScore;
        // With four lines the starts fall at 0, 0.25, 0.5 and 0.75 seconds, and the total's at 1.
        const float since = countClock - WAIT_TIME * float(i);
        if (since < 0) {
            done = false;
            continue;
        }
        // Lines start in index order, so one number records which have begun. A line is handed the
        // time it is late by: at a clock of 0.3, the second line starts 0.05 seconds in.
        if (i >= linesStarted) {
            linesStarted = i + 1;
            // The total's sound is skipped when there is nothing left for it to count.
            if (!line.Final() && i == count && playSound) {
                playSound("SoundScoreFinal");
            }
            line.StartAnimation(since);
        } else {
            line.Update(dt);
        }
        // A line not yet due has cleared `done` above, so the clock stops only when all have
        // started and are final.
        done = done && line.Final();
        if (i < count) {
            WriteLine(i);
        } else if (tivra::Label* total = finalScoreText.TryGet()) {
            total->SetText(tivra::Format("{0:N0}", line.Shown()));
        }
    }
    if (done) {
        countClock = -1;
    }
}

void UIRoundSummaryPanel::WriteLine(size_t line) {
    if (line >= scoreListItems.size() || line >= scoreLabels.size()) {
        return;
    }
    const UISummaryScorePanel& l = scoreListItems[line];
    const std::string& description = l.DescriptionShown();
    // The description goes on a second, smaller line; without one the label stays a single line.
    scoreLabels[line]->SetText(tivra::Format("{0}  <b>{1:N0}</b>", l.Title(), l.Shown()) +
                               (description.empty() ? "" : "\n<size=16>" + description + "</size>"));
}

void UIRoundSummaryPanel::InstantAnimationFinish() {
    if (countClock < 0) {
        return;
    }
    // One step of 60 seconds goes past the start of every line of a short list, so lines that had
    // not begun start here too, and the total may still play its sound. The clock is then stopped
    // whatever the lines report.
    ScoreAnimation(60);
    countClock = -1;
}

void UIRoundSummaryPanel::SetButtonsInteractable(bool on) {
    for (tivra::Button* b : {playAgainButton.TryGet(), submitButton.TryGet()}) {
        if (b) {
            b->interactable = on;
        }
    }
}

void UIRoundSummaryPanel::OnPlayAgainClicked() {
    if (playSound) {
        playSound("SoundStartButton");
    }
    SetButtonsInteractable(false);
    InstantAnimationFinish();
    // Both callbacks leave the data model before anything runs, so a repeated click finds nothing
    // to call. The call comes after Hide, so whatever it shows is not hidden again by this click.
    std::function<void()> next = std::exchange(dataModel.OnPlayAgain, nullptr);
    dataModel.OnSubmit = nullptr;
    Hide();
    if (next) {
        next();
    }
}

void UIRoundSummaryPanel::OnSubmitClicked() {
    if (playSound) {
        playSound("SoundSubmitScoreButton");
    }
    SetButtonsInteractable(false);
    InstantAnimationFinish();
    // The same order as for the next round: callbacks cleared, panel hidden, then the call.
    std::function<void()> submit = std::exchange(dataModel.OnSubmit, nullptr);
    dataModel.OnPlayAgain = nullptr;
    Hide();
    if (submit) {
        submit();
    }
}

}  // namespace Tivra3PrimeBubblePopper
