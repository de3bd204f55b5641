/*
 * Fills the round result panel, plays the transition that shows it and counts the round score
 * upwards. A Set...Score call writes the labels and stores the figures to count through in
 * _partialScores; a Show call then starts one of three sequences and remembers which in
 * _currentTransition. Hiding and resuming reach the running sequence through that field.
 * StartUpdateScore moves the shown score one step along the stored figures, with
 * _partialScoreIndex marking the step reached.
 */
#include "games/wordwheel/ui/result_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "games/wordwheel/rules/events.h"

namespace RotawordTivra3Prime::Client {

namespace {

// A label that is not assigned is skipped, so one set of fill methods can serve panels with
// different labels.
void SetLabel(const tivra::Ref<tivra::Label>& label, const std::string& text) {
    if (tivra::Label* l = label.TryGet()) {
        l->SetText(text);
    }
}

std::string Grouped(int value) {
    return tivra::Format("{0:N0}", value);
}

}  // namespace

void ChangePuzzleModeView::Fill(bool solved, const std::string& solvedText, const std::string& notSolvedText, int score,
                                int speedScore) {
    if (tivra::SceneObject* fx = _puzzleSolveFX.TryGet()) {
        fx->SetActive(solved);
    }
    SetLabel(_puzzleSolveMessage, solved ? solvedText : notSolvedText);
    if (solved) {
        if (StateAnimator* lights = _boardLights.TryGet()) {
            lights->Play(ANIM_LIGHTS_WIN);
        }
    }
    // The setters put this same score first in _partialScores, so the count begins from the figure
    // already on show.
    SetLabel(_roundScore, "$" + Grouped(score));
    SetLabel(_speedScore, "+" + Grouped(speedScore));
}

void ChangePuzzleModeView::SetClassicScore(int score, int speedScore, int totalScore, bool isPuzzleSolved,
                                           bool isBonusPuzzle) {
    Fill(isPuzzleSolved, "Puzzle Solved!", isBonusPuzzle ? "Bonus Round Over" : "Main Round Over", score, speedScore);
    _partialScores = {score, totalScore};
}

void ChangePuzzleModeView::SetQuickSolveScore(int score, int speedScore, int lettersLeftScore, int totalScore,
                                              bool isPuzzleSolved) {
    Fill(isPuzzleSolved, RotawordStringTable::QUICK_SOLVE_PUZZLE_CORRECT_MESSAGE,
         RotawordStringTable::QUICK_SOLVE_PUZZLE_INCORRECT_MESSAGE, score, speedScore);
    SetLabel(_lettersLeftScore, "+" + Grouped(lettersLeftScore));
    // Three figures make two counts. With a score of 1000, a speed bonus of 200 and a total of
    // 1500, the first StartUpdateScore runs from 1000 to 1200 and the second from 1200 to 1500.
    _partialScores = {score, score + speedScore, totalScore};
}

void ChangePuzzleModeView::SetTossUpScore(int score, int speedScore, int totalScore, bool isPuzzleSolved) {
    Fill(isPuzzleSolved, RotawordStringTable::TOSS_UP_PUZZLE_CORRECT_MESSAGE,
         RotawordStringTable::TOSS_UP_PUZZLE_INCORRECT_MESSAGE, score, speedScore);
    _partialScores = {score, totalScore};
    // A finished count leaves the index at 1, and with two figures UpdateScore would then return
    // at once. Back at 0, the next toss-up round counts again.
    _partialScoreIndex = 0;
}

void ChangePuzzleModeView::SetDailyScore(int score, int speedScore, int totalScore, bool isPuzzleSolved) {
    Fill(isPuzzleSolved, "Puzzle Solved!", "Main Round Over", score, speedScore);
    _partialScores = {score, totalScore};
}

void ChangePuzzleModeView::HideMessage() {
    if (tivra::SceneObject* message = _message.TryGet()) {
        message->SetActive(false);
    }
}

void ChangePuzzleModeView::ShowResultPanel() {
    if (SequencePlayer* sequence = _bonusTransition.TryGet()) {
        sequence->Play();
    }
    _currentTransition = Transition::Bonus;
    HideMessage();
}

void ChangePuzzleModeView::ShowQuickSolveResultPanel() {
    if (SequencePlayer* sequence = _quickSolveTransition.TryGet()) {
        sequence->Play();
    }
    _currentTransition = Transition::QuickSolve;
    HideMessage();
}

void ChangePuzzleModeView::ShowTossUpResultPanel(int currentRound) {
    SetLabel(_roundTitle, std::string(RotawordStringTable::TOSS_UP_MESSAGE_PREFIX) + std::to_string(currentRound));
    if (SequencePlayer* sequence = _tossUpTransition.TryGet()) {
        sequence->Play();
    }
    _currentTransition = Transition::TossUp;
    HideMessage();
}

SequencePlayer* ChangePuzzleModeView::Current() const {
    switch (_currentTransition) {
        case Transition::Bonus:
            return _bonusTransition.TryGet();
        case Transition::QuickSolve:
            return _quickSolveTransition.TryGet();
        case Transition::TossUp:
            return _tossUpTransition.TryGet();
        case Transition::None:
            break;
    }
    return nullptr;
}

void ChangePuzzleModeView::HideResultPanel() {
    if (SequencePlayer* sequence = Current()) {
        // Jumping to the end, rather than stopping midway, leaves the panel in its final look.
        // This must come before the transition is reset, because Current reads it.
        sequence->Goto(sequence->Duration());
    }
    _currentTransition = Transition::None;
}

void ChangePuzzleModeView::StartUpdateScore() {
    // UpdateScore adds to this timer without clearing it, so it has to be zero before the routine
    // starts.
    _scoreTimer = 0;
    counting = Start(UpdateScore());
}

tivra::Routine ChangePuzzleModeView::UpdateScore() {
    size_t from = size_t(std::max(_partialScoreIndex, 0));
    // A count needs a figure to start from and one to reach; with no scores set, or the last one
    // reached, nothing happens.
    if (from + 1 >= _partialScores.size()) {
        co_return;
    }
    int start = _partialScores[from];
    int end = _partialScores[from + 1];
    co_await tivra::NextFrame();
    while (true) {
        _scoreTimer += tivra::Time::DeltaTime();
        float t = std::clamp(_scoreTimer / 1.0f, 0.0f, 1.0f);
        // Linear over one second: from 500 to 1500, a timer of 0.25 shows 750. The last step
        // writes end itself, so float rounding cannot leave the total slightly off.
        int value = int(float(start) + t * float(end - start));
        SetLabel(_roundScore, "$" + Grouped(t >= 1 ? end : value));
        if (_scoreTimer >= 1.0f) {
            ++_partialScoreIndex;
            co_return;
        }
        co_await tivra::NextFrame();
    }
}

void ChangePuzzleModeView::OnContinueToBonusRoundClick() {
    if (StateAnimator* lights = _boardLights.TryGet()) {
        lights->Play(ANIM_LIGHTS_INTRO);
    }
}

void ChangePuzzleModeView::OnResumeView(double pauseTime) {
    if (SequencePlayer* sequence = Current()) {
        // Catches up with the time spent paused: at 2 seconds of a 4-second sequence, a pause of 5
        // lands on the end, not past it.
        sequence->Goto(std::clamp(sequence->Time() + float(pauseTime), 0.0f, sequence->Duration()));
    }
}

}  // namespace RotawordTivra3Prime::Client
