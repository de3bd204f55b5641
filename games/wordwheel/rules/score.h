#pragma once
// The word-wheel score: named ints in the SDK's value store, the rules that change them (`ScoreModel`) and the
// report the legacy runtime submits at the end (`RotawordScoreReport`).

#include <string>
#include <vector>

#include "games/wordwheel/rules/events.h"
#include "legacy/runtime_events.h"
#include "legacy/score_report.h"

namespace RotawordTivra3Prime::Model {

class GameModel;
struct Settings;

class RotawordScoreReport : public Tivra3PrimeLegacy::LMScoreReport {
public:
    GameModes GameMode = GameModes::Classic;
    // Rounds of a toss-up game; set by the score model.
    int TossUpRounds = 0;

    int BaseScore() const { return Get("BaseScore"); }
    void BaseScore(int v) { Set("BaseScore", v); }
    int SpeedScore() const { return Get("SpeedScore"); }
    void SpeedScore(int v) { Set("SpeedScore", v); }
    int BonusPuzzleScore() const { return Get("BonusPuzzleScore"); }
    void BonusPuzzleScore(int v) { Set("BonusPuzzleScore", v); }
    int LettersLeftBonus() const { return Get("LettersLeftBonus"); }
    void LettersLeftBonus(int v) { Set("LettersLeftBonus", v); }
    bool MainPuzzleSolved() const { return Get("MainPuzzle_Solved") == 1; }
    void MainPuzzleSolved(bool v) { Set("MainPuzzle_Solved", v ? 1 : 0); }
    bool BonusPuzzleSolved() const { return Get("BonusPuzzle_Solved") == 1; }
    void BonusPuzzleSolved(bool v) { Set("BonusPuzzle_Solved", v ? 1 : 0); }
    int PurchasedVowels() const { return Get("VowelsPurchased"); }
    void IncreasePurchasedVowels() { Set("VowelsPurchased", PurchasedVowels() + 1); }
    int GetTossupScore(int round) const { return Get("TossUpScore_" + std::to_string(round)); }
    void SetTossUpScore(int round, int score) { Set("TossUpScore_" + std::to_string(round), score); }
    int GetDailyModeScore() const;

    int GetCurrentScore() override;
    std::vector<Stat> GetKeyStats(bool hasAborted) override { return {}; }
    std::vector<SubScore> GetSubScores(bool hasAborted) override;

    static int Get(const std::string& name);
    static void Set(const std::string& name, int value);
};

// The starting speed bonuses and the bonus puzzle's prize, from the game's settings.
struct ScoreUtils {
    static int GetStartingScoreBonus(const Settings& settings);
    static int GetStartingScoreBonusTossUp(const Settings& settings);
    static int GetSolveBonusScorePoints(const Settings& settings);
};

class ScoreModel {
public:
    ScoreModel(GameModel& model, RotawordScoreReport& report);
    ~ScoreModel();

    void AddToBaseScore(int amount);
    void ReduceTurn();
    void BonusPuzzleCompleted(int bonusPuzzleScore);
    void UpdateUsedLetters(int consonantCount, int usedConsonantsCount);
    void SetSpeedBonusMainPuzzleNotSolved();
    void ReduceScoreBonus(int quantity);
    void AddTossUpRoundScore();
    void TossUpRoundReset();
    // The main puzzle's solved flag, which brings the speed score (and in quick solve the letters left) into the
    // total: a change is published like any other, so that the heads-up display shows the total the results give.
    void MainPuzzleSolved(bool solved);
    void Destroy();

    int Score() const { return _scoreReport.BaseScore(); }
    int SpeedScore() const { return _scoreReport.SpeedScore(); }
    int BonusPuzzleScore() const { return _scoreReport.BonusPuzzleScore(); }
    int LettersLeftBonus() const { return _scoreReport.LettersLeftBonus(); }
    int LettersLeftCount() const { return TotalConsonantCount() - UsedConsonantCount(); }
    int Turns() const { return RotawordScoreReport::Get("Turns"); }
    void Turns(int v) { RotawordScoreReport::Set("Turns", v); }
    int TotalConsonantCount() const { return RotawordScoreReport::Get("TotalConsonantCount"); }
    int UsedConsonantCount() const { return RotawordScoreReport::Get("UsedConsonantCount"); }
    int CurrentTossUpRoundIndex() const { return RotawordScoreReport::Get("CurrentTossUpRoundIndex"); }
    int TotalScore() const;
    int TotalCash() const;

    int GetClassicModeScore() const;
    int GetQuickSolveModeScore() const;
    int GetTossUpTotalScore() const;
    int GetDailyModeScore() const { return _scoreReport.GetDailyModeScore(); }
    int GetClassicModeCash() const { return GetClassicModeScore(); }
    int GetQuickSolveModeCash() const { return GetQuickSolveModeScore(); }
    int GetTossUpCash() const { return GetTossUpTotalScore(); }
    int GetDailyModeCash() const { return GetClassicModeScore(); }

private:
    GameModel& _gameModel;
    RotawordScoreReport& _scoreReport;
    bool _canUpdateScore = true;
    bool listening = false;

    void Publish();
    void OnEndOfGame(const Tivra3PrimeLegacy::EndOfGameEvent& event);
};

}  // namespace RotawordTivra3Prime::Model
