#pragma once
// The results: the total, a row a played round (its words, its score and whether it used every tile) counted up
// one after the other, a new daily or all-time best celebrated, and the way back to the host.

#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "games/lettergrid/rules/game_model.h"
#include "games/lettergrid/ui/shape_arrangement.h"
#include "games/lettergrid/ui/window.h"

namespace Tivra3PrimeLexitileJumblex {

class TouchInput;

// A round's name: the in-round header ("Round 2") or a result row ("Round Two:").
class Round : public tivra::Component {
public:
    bool _isHeader = false;
    tivra::Ref<tivra::Label> _text;
    void Set(int round, int roundCount);
    static std::string GetRoundName(int round);
    static std::string GetHeaderName(int round);
};

class RoundResult : public LexitileProtoComp {
public:
    tivra::Ref<Round> _round;
    tivra::Ref<tivra::Label> _words, _score, _allLetter;
    tivra::Ref<tivra::CanvasGroup> _group;
    std::optional<RoundResultDto> _dto;
    std::vector<tivra::TweenHandle> _lts;
    int roundCount = 3;
    int roundBonus = 100;  // what using every tile added to the round ("RB"), shown on a row that earned it

    void Set(const RoundResultDto& dto);
    tivra::Routine AnimateShow(float time);
    void ForceShow();

private:
    void Place(tivra::Label& label, float y);
    std::string BonusText() const { return "+" + std::to_string(roundBonus); }
};

// A best-score plate: a count-up to a new record.
class Highscore : public LexitileProtoComp {
public:
    tivra::Ref<tivra::Label> _score;
    tivra::Ref<tivra::Image> _contour;
    tivra::Ref<tivra::SceneObject> _s;
    int _oldPoints = 0;
    using LexitileProtoComp::Init;
    void Init(float oldPoints);
    void ShowNewRecord(int newPoints, float time);
    void ForceShowNewRecord(int newPoints);
};

// The host's best scores of the day and of all time, read through the SDK's getter; a getter that failed is asked
// again. Until they are in, each best reads as the largest float, so that no new best is announced on a guess.
class HighScores {
public:
    HighScores();
    bool IsLoaded();
    float GetDailyHighScore();
    float GetLifetimeHighScore();

private:
    Tivra3PrimeAPI::Tivra3PrimeHighScores* highScores = nullptr;
};

class ResultWindow : public Window {
public:
    using Window::Show;
    tivra::Ref<tivra::Label> _totalScore, _introTotal;
    std::vector<tivra::Ref<RoundResult>> _roundResults;
    tivra::Ref<tivra::SceneObject> _gameOverHeader;
    tivra::Ref<tivra::CanvasGroup> _center, headerCanvasGroup;
    tivra::Ref<Highscore> _dailyHighScore, _lifetimeHighScore;
    tivra::Ref<tivra::Label> _newHighScoreLabel;
    tivra::Ref<tivra::SceneObject> _introTotalBlock, _recordsBlock;
    tivra::Ref<tivra::Button> _continue, _skip, _playAgainButton;
    tivra::Ref<tivra::Label> _playAgainMessage;
    tivra::Ref<tivra::CanvasGroup> _continueCanvas, _playAgainCanvas;
    tivra::Ref<TouchInput> touchInput;
    // Confetti for a new best, when the scene gives it.
    std::function<void()> celebrate;
    float _timeShowScreen = 0;
    bool _showPlayAgain = false;
    int _score = 0;
    float _dailyScore = 0, _lifetimeScore = 0;
    float _deltaX = -1000;
    float slideDistance = 520;
    // The room each round's row takes in the card (its height and the gap after it): a card of fewer rounds than
    // it has rows is that much shorter, its top where it was.
    float rowPitch = 60;
    // The room the card's design leaves under its last row over what the gap to the total needs: the card gives it
    // up too, so the total stands close under the last round whatever their number.
    float spareUnderRows = 46;
    static constexpr float kPairedButtonWidth = 250;  // continue and play again, side by side
    std::vector<tivra::TweenHandle> _lts;

    void Show(const GameModel& model, int roundCount);
    void Show() override;
    void Hide() override;
    void Skip();
    void OnClickPlayAgainButton();
    void OnGameReentryDismiss();
    static bool CheckTotalUsedLetters(const std::vector<RoundResultDto>& roundDtos);
    void DisableAllBtns();
    void EnableAllBtns();
    bool Revealing() const { return revealing.IsRunning(); }

protected:
    void OnCreate() override;

private:
    tivra::Routine ShowRounds();
    bool NewBest() const { return _dailyScore < float(_score) || float(_score) > _lifetimeScore; }
    void ShowButtons(bool fade);
    tivra::RoutineHandle revealing;
    int rowsUnused = 0;

public:
    // The screen's arrangement by its shape, which places the card; the card is then fitted to the rounds shown.
    tivra::Ref<ShapeArrangement> shape;
    void FitCardToRounds();
};

}  // namespace Tivra3PrimeLexitileJumblex
