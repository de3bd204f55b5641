/*
 * Turns solved puzzles, speed and leftover letters into a running total whose formula depends on
 * the game mode. `ScoreModel` writes a changed part through `RotawordScoreReport` and then calls
 * `Publish`, which recomputes the total from the stored parts and sends it to the report and to
 * the game model as an event. Both classes read the same store entries, so neither holds a copy
 * that could fall behind. Turns are counted here too, and using up the last one moves the state
 * machine to the puzzle-complete state.
 */
#include "games/wordwheel/rules/score.h"

#include "engine/core/format.h"
#include "games/wordwheel/rules/model.h"
#include "sdk/api/tivra3prime.h"

namespace RotawordTivra3Prime::Model {

using namespace Tivra3PrimeLegacy;

namespace {

// Gives null when there is no SDK instance. `Get` then answers 0 and `Set` drops the value, so
// callers need no check of their own.
Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* Store() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? &sdk->GetSafeDataLocker() : nullptr;
}

}  // namespace

// A name that was never written also reads as 0, which makes an unset solved flag count as
// unsolved.
int RotawordScoreReport::Get(const std::string& name) {
    auto* store = Store();
    return store ? store->GetInt(name, 0) : 0;
}

void RotawordScoreReport::Set(const std::string& name, int value) {
    if (auto* store = Store()) {
        store->SetInt(name, value);
    }
}

int RotawordScoreReport::GetDailyModeScore() const {
    return ((MainPuzzleSolved() ? 1 : 0) + (BonusPuzzleSolved() ? 1 : 0)) * Constants::SCORE_PER_PUZZLE_DAILY;
}

// Daily is worked out afresh from the two solved flags on each call, while the other modes use the
// base class's figure.
int RotawordScoreReport::GetCurrentScore() {
    if (GameMode == GameModes::Daily) {
        return GetDailyModeScore();
    }
    return LMScoreReport::GetCurrentScore();
}

std::vector<LMScoreReport::SubScore> RotawordScoreReport::GetSubScores(bool hasAborted) {
    std::vector<SubScore> subs;
    auto add = [&subs](const std::string& name, int value, const std::string& description = "") {
        SubScore s;
        s.name = name;
        s.description = description;
        s.value = value;
        subs.push_back(s);
    };
    switch (GameMode) {
        case GameModes::QuickSolve:
            add("MAIN\nROUND", BaseScore());
            // An aborted game shows no speed bonus, whatever is still stored.
            add("SPEED\nBONUS", hasAborted ? 0 : SpeedScore());
            add("UNUSED\nCONSONANTS", LettersLeftBonus());
            add("BONUS\nROUND", BonusPuzzleScore());
            break;
        case GameModes::Daily: {
            int n = (MainPuzzleSolved() ? 1 : 0) + (BonusPuzzleSolved() ? 1 : 0);
            add("SOLVED\nPUZZLES", n * Constants::SCORE_PER_PUZZLE_DAILY,
                tivra::Format("{0} x {1}pts", n, Constants::SCORE_PER_PUZZLE_DAILY));
            break;
        }
        case GameModes::TossUp:
            for (int r = 0; r < TossUpRounds; ++r) {
                // Rounds are stored from 0 but shown from 1, so three rounds read `TossUpScore_0`
                // to `TossUpScore_2` under the titles ROUND 1 to ROUND 3.
                add("ROUND " + std::to_string(r + 1), GetTossupScore(r));
            }
            break;
        default:
            add("MAIN\nROUND", BaseScore());
            add("SPEED\nBONUS", hasAborted ? 0 : SpeedScore());
            add("BONUS\nROUND", BonusPuzzleScore());
            break;
    }
    return subs;
}

// The mode is copied into the report first, because the choice of starting bonus and turns below,
// and later the choice of total, read it from there. In a toss-up the round index and each round's
// score are overwritten with 0, so rounds not yet played add nothing to the total.
ScoreModel::ScoreModel(GameModel& model, RotawordScoreReport& report) : _gameModel(model), _scoreReport(report) {
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->AddEventListener(Tivra3GameEventsTypes::endOfGameEventType, {this, &ScoreModel::OnEndOfGame});
        listening = true;
    }
    _scoreReport.GameMode = model.CurrentGameMode();
    Settings& settings = model.GetSettings();
    if (_scoreReport.GameMode == GameModes::TossUp) {
        _scoreReport.TossUpRounds = settings.TossUpTotalRounds();
        _scoreReport.SpeedScore(ScoreUtils::GetStartingScoreBonusTossUp(settings));
        Turns(settings.TOSS_UP_TURNS.Get());
        RotawordScoreReport::Set("CurrentTossUpRoundIndex", 0);
        for (int r = 0; r < settings.TossUpTotalRounds(); ++r) {
            _scoreReport.SetTossUpScore(r, 0);
        }
    } else {
        _scoreReport.SpeedScore(ScoreUtils::GetStartingScoreBonus(settings));
        Turns(settings.TURNS.Get());
    }
}

int ScoreUtils::GetStartingScoreBonus(const Settings& settings) {
    return settings.STARTING_SCORE_BONUS_POINTS.Get();
}
int ScoreUtils::GetStartingScoreBonusTossUp(const Settings& settings) {
    return settings.STARTING_SCORE_BONUS_POINTS_TOSS_UP.Get();
}
int ScoreUtils::GetSolveBonusScorePoints(const Settings& settings) {
    return settings.BONUS_PUZZLE_COMPLETE_AMOUNT.Get();
}

ScoreModel::~ScoreModel() {
    Destroy();
}

// Can be called more than once: the flag is cleared on the first call, and the destructor's later
// call then does nothing. Removal has to pass the same object and method pair that the constructor
// registered.
void ScoreModel::Destroy() {
    if (listening) {
        listening = false;
        if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
            runtime->RemoveEventListener(Tivra3GameEventsTypes::endOfGameEventType, {this, &ScoreModel::OnEndOfGame});
        }
    }
}

void ScoreModel::OnEndOfGame(const EndOfGameEvent&) {
    _canUpdateScore = false;
}

// Callers must store their change first, since the total is read back from the store here.
void ScoreModel::Publish() {
    int total = TotalScore();
    _scoreReport.OnScoreUpdate(total);
    _gameModel.Dispatch(UpdateScoreEvent(total, TotalCash()));
}

void ScoreModel::AddToBaseScore(int amount) {
    if (!_canUpdateScore) {
        return;
    }
    // A deduction stops at 0: a base of 50 with an amount of -80 gives 0, not -30.
    _scoreReport.BaseScore(std::max(0, _scoreReport.BaseScore() + amount));
    Publish();
}

void ScoreModel::ReduceTurn() {
    Turns(Turns() - 1);
    if (Turns() < 1) {
        PuzzleCompleteState& complete = _gameModel.GetPuzzleCompleteState();
        // The flag is set before the state is entered, because `PuzzleCompleteState::EnterState`
        // reads it to decide whether to reveal the answer.
        complete.IsMainPuzzleSolved(false);
        _gameModel.GetStateMachine().EnterState(complete);
    }
}

void ScoreModel::BonusPuzzleCompleted(int bonusPuzzleScore) {
    _scoreReport.BonusPuzzleScore(bonusPuzzleScore);
    Publish();
}

// Both counts are stored before the bonus is computed, as `LettersLeftCount` reads them back. With
// 7 consonants of which 4 are used, the bonus is 3 times the setting.
void ScoreModel::UpdateUsedLetters(int consonantCount, int usedConsonantsCount) {
    RotawordScoreReport::Set("TotalConsonantCount", consonantCount);
    RotawordScoreReport::Set("UsedConsonantCount", usedConsonantsCount);
    _scoreReport.LettersLeftBonus(_gameModel.GetSettings().QUICK_SOLVE_BONUS_PER_NON_REVEALED_CONSONANT.Get() *
                                  LettersLeftCount());
    Publish();
}

// Setting the flag to the value it already has publishes nothing. After the end of the game a
// change is still stored, but no longer published.
void ScoreModel::MainPuzzleSolved(bool solved) {
    if (_scoreReport.MainPuzzleSolved() == solved) {
        return;
    }
    _scoreReport.MainPuzzleSolved(solved);
    if (_canUpdateScore) {
        Publish();
    }
}

void ScoreModel::SetSpeedBonusMainPuzzleNotSolved() {
    _scoreReport.SpeedScore(0);
    Publish();
}

void ScoreModel::ReduceScoreBonus(int quantity) {
    int speed = _scoreReport.SpeedScore() - quantity * _gameModel.GetSettings().REDUCE_SPEED_BONUS_EACH_SECOND.Get();
    // The bonus never goes below 0: 30 left, less 2 times a setting of 20, would be -10 and is
    // stored as 0.
    _scoreReport.SpeedScore(speed < 1 ? 0 : speed);
    Publish();
}

// Banks what is left of the speed bonus as the score of the current round and moves the index on.
// With 3 rounds, the call at index 2 stores the last score and sets the index to 3, and a further
// call returns early. The base score grows as well, but the toss-up total sums only the round
// scores, so nothing is counted twice.
void ScoreModel::AddTossUpRoundScore() {
    int n = CurrentTossUpRoundIndex();
    if (n >= _gameModel.GetSettings().TossUpTotalRounds()) {
        return;
    }
    int speed = _scoreReport.SpeedScore();
    _scoreReport.SetTossUpScore(n, speed);
    RotawordScoreReport::Set("CurrentTossUpRoundIndex", n + 1);
    _scoreReport.BaseScore(_scoreReport.BaseScore() + speed);
    Publish();
}

void ScoreModel::TossUpRoundReset() {
    _scoreReport.SpeedScore(ScoreUtils::GetStartingScoreBonusTossUp(_gameModel.GetSettings()));
    Turns(_gameModel.GetSettings().TOSS_UP_TURNS.Get());
    Publish();
}

// With a base of 500, a speed bonus of 200 and a bonus prize of 1000, a solved main puzzle gives
// 1700 and an unsolved one 1500.
int ScoreModel::GetClassicModeScore() const {
    return Score() + BonusPuzzleScore() + (_scoreReport.MainPuzzleSolved() ? SpeedScore() : 0);
}

int ScoreModel::GetQuickSolveModeScore() const {
    if (_scoreReport.MainPuzzleSolved()) {
        return Score() + SpeedScore() + BonusPuzzleScore() + LettersLeftBonus();
    }
    return Score() + BonusPuzzleScore();
}

int ScoreModel::GetTossUpTotalScore() const {
    int total = 0;
    for (int r = 0; r < _gameModel.GetSettings().TossUpTotalRounds(); ++r) {
        total += _scoreReport.GetTossupScore(r);
    }
    return total;
}

int ScoreModel::TotalScore() const {
    switch (_scoreReport.GameMode) {
        case GameModes::QuickSolve:
            return GetQuickSolveModeScore();
        case GameModes::TossUp:
            return GetTossUpTotalScore();
        case GameModes::Daily:
            return GetDailyModeScore();
        default:
            return GetClassicModeScore();
    }
}

// Differs from `TotalScore` only in daily mode, where the score counts solved puzzles but the cash
// uses the classic formula.
int ScoreModel::TotalCash() const {
    switch (_scoreReport.GameMode) {
        case GameModes::QuickSolve:
            return GetQuickSolveModeCash();
        case GameModes::TossUp:
            return GetTossUpCash();
        case GameModes::Daily:
            return GetDailyModeCash();
        default:
            return GetClassicModeCash();
    }
}

}  // namespace RotawordTivra3Prime::Model
