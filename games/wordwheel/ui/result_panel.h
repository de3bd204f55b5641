#pragma once
// The round result panel: between the main puzzle and the bonus round, between toss-up rounds and after a quick
// solve or a daily puzzle it names the outcome, shows the round's winnings and bonuses and counts the round score
// up to the total when its sequence asks for it.

#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "engine/text/label.h"
#include "games/wordwheel/ui/looks.h"
#include "legacy/screens.h"

namespace RotawordTivra3Prime::Client {

class ChangePuzzleModeView : public Tivra3PrimeLegacy::PausableView {
public:
    enum class Transition { Bonus = 0, QuickSolve = 1, TossUp = 2, None = 3 };
    static constexpr const char* ANIM_LIGHTS_WIN = "LIGHTS_WIN";
    static constexpr const char* ANIM_LIGHTS_INTRO = "LIGHTS_INTRO";

    tivra::Ref<tivra::Label> _roundScore, _speedScore, _lettersLeftScore, _roundTitle, _puzzleSolveMessage;
    tivra::Ref<tivra::SceneObject> _puzzleSolveFX;
    tivra::Ref<SequencePlayer> _bonusTransition, _quickSolveTransition, _tossUpTransition;
    tivra::Ref<tivra::SceneObject> _message;
    tivra::Ref<StateAnimator> _boardLights;
    tivra::Ref<tivra::SceneObject> _continueButton, _totalScorePanel;

    void SetClassicScore(int score, int speedScore, int totalScore, bool isPuzzleSolved, bool isBonusPuzzle);
    void SetQuickSolveScore(int score, int speedScore, int lettersLeftScore, int totalScore, bool isPuzzleSolved);
    void SetTossUpScore(int score, int speedScore, int totalScore, bool isPuzzleSolved);
    void SetDailyScore(int score, int speedScore, int totalScore, bool isPuzzleSolved);
    void ShowResultPanel();
    void ShowQuickSolveResultPanel();
    void ShowTossUpResultPanel(int currentRound);
    void HideResultPanel();
    void StartUpdateScore();
    void OnContinueToBonusRoundClick();
    void OnResumeView(double pauseTime) override;

    Transition CurrentTransition() const { return _currentTransition; }
    const std::vector<int>& PartialScores() const { return _partialScores; }
    int PartialScoreIndex() const { return _partialScoreIndex; }

private:
    Transition _currentTransition = Transition::None;
    std::vector<int> _partialScores;
    int _partialScoreIndex = 0;
    float _scoreTimer = 0;
    tivra::RoutineHandle counting;

    void Fill(bool solved, const std::string& solvedText, const std::string& notSolvedText, int score, int speedScore);
    SequencePlayer* Current() const;
    void HideMessage();
    tivra::Routine UpdateScore();
};

}  // namespace RotawordTivra3Prime::Client
