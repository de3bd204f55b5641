/*
 * Declares the table of point amounts, the model that applies it to board events, and the report
 * that splits the result by kind. ScoreModel shares ownership of its ScoreReport with the runtime,
 * so both look at the same object. Board code calls the On... methods as things happen; many
 * return the scaled amount, so the caller can use it without working it out again. Context
 * counters link calls together, which is why the idle board and reset hooks matter.
 */
#pragma once
// Scoring: every amount is scaled by the current level, then multiplied by the score multiplier (doubled while
// party time runs). The running score lives in the score report, which the runtime reads at the end of a run.

#include <map>
#include <memory>
#include <vector>

#include "framework/core/data_locker_type.h"
#include "games/match3/rules/actions.h"
#include "games/match3/rules/enums.h"
#include "legacy/score_report.h"

namespace Tivra3PrimeMatch3 {

class ComboSwapActivator;

// Each accessor pair is an overload: without an argument it reads the stored total, with an int it
// replaces it. These four totals are kept outside the object, whereas the counters below are
// ordinary fields that ScoreModel doesn't touch.
class ScoreReport : public Tivra3PrimeLegacy::LMScoreReport {
public:
    ScoreReport();
    // Holds each level's own share of the score, not the running total.
    std::map<int, int> scorePerLevel;
    int NumberOfMatches3 = 0;
    int NumberOfMatches4 = 0;
    int NumberOfMatches5 = 0;
    int NumberOfPowersDetonated = 0;
    int NumberOfStarsDetonated = 0;
    int NumberOfRocketsDetonated = 0;
    int NumberOfHypercubesDetonated = 0;
    int PowerGemScore = 0;
    int StarGemScore = 0;
    int RocketGemScore = 0;
    int HypercubeScore = 0;

    int MatchesScore() const;
    void MatchesScore(int v);
    int CombosScore() const;
    void CombosScore(int v);
    int PowerUpsScore() const;
    void PowerUpsScore(int v);
    int HintScore() const;
    void HintScore(int v);
    // HintScore holds lost points as a positive number, hence the subtraction: 300 from matches
    // and 50 lost to hints give 250.
    int BaseScore() const { return MatchesScore() - HintScore(); }

    void AddScoreForLevel(int level, int score);
    const std::map<int, int>& ScorePerLevel() const { return scorePerLevel; }
    std::vector<Stat> GetKeyStats(bool hasAborted) override;
    std::vector<SubScore> GetSubScores(bool hasAborted) override;
};

class ScoreModel {
public:
    // Indexed by the combo count before the match, from 0 to 8.
    static constexpr int MATCH_COMBO_SCORES[9] = {10, 20, 30, 40, 60, 80, 110, 160, 210};
    static constexpr int STAR_GEM_REGULAR_GEM_SCORE = 5;
    static constexpr int STAR_GEM_SPECIAL_GEM_SCORE = 5;
    static constexpr int ROCKET_GEM_EXPLODE_GEM_SCORE = 5;
    static constexpr int POWER_GEM_EXPLODE_GEM_SCORE = 5;
    static constexpr int POWER_STAR_COMBO_SPECIAL_GEM_SCORE = 10;
    // Paid for each piece beyond three, so a match of five earns 20 extra.
    static constexpr int MATCH_COUNT_EXTRA_SCORE = 10;
    static constexpr int MATCH_SPECIAL_GEMS_INITIAL_SCORE = 20;
    static constexpr int MATCH_SPECIAL_GEMS_EXTRA_SCORE = 10;
    static constexpr int HYPERCUBE_BASE_SCORE = 75;
    static constexpr int HYPERCUBE_REGULAR_GEM_SCORE = 20;
    static constexpr int HYPERCUBE_SPECIAL_GEM_SCORE = 60;
    // Negative because it is added to the score; the hint total subtracts it to record a positive
    // 50.
    static constexpr int HINT_USED_SCORE = -50;

    // Installs its report as the runtime's.
    ScoreModel();
    static ScoreModel& GetScoreModel();

    int GetScore();
    ScoreReport& GetScoreReport() { return *_scoreReport; }
    // Lets a holder keep the report alive after the model is gone.
    std::shared_ptr<ScoreReport> GetScoreReportShared() { return _scoreReport; }
    int ScoreMultiplier() const { return _scoreMultiplier; }
    void ScoreMultiplier(int v) { _scoreMultiplier.Set(v); }
    float GetTotalScoreMultiplier() const;
    int getMatchContextScore() const { return _matchContextScore; }
    int getHypercubeContextScore() const { return _hypercubeContextScore; }
    int ComboCount() const { return _comboCountInMatchContext; }

    void OnMatch(GameAction* parentAction, int pieceCount);
    int OnSpecialGemDetonatedDuringMatch(int baseScore);
    int OnRegularGemDetonatedByRocketGem(ComboSwapActivator* combo);
    int OnRegularGemDetonatedByPowerGem(ComboSwapActivator* combo);
    void OnAllRegularGemsDetonatedByPowerGem(int total);
    int OnRegularGemDetonatedByStarGem(ComboSwapActivator* combo);
    int OnSpecialGemDetonatedByStarGem(ComboSwapActivator* combo);
    int OnSpecialGemDetonatedByPowerStarCombo();
    int OnHypercubeActivated();
    int OnRegularGemDetonatedByHypercube();
    int OnSpecialGemDetonatedByHypercube();
    // The swap amounts are before scaling, and they are booked under powerups rather than combos.
    int OnPowerXPowerSwap() { return ComboSwapScore(40); }
    int OnRocketXRocketSwap() { return ComboSwapScore(40); }
    int OnRocketXPowerSwap() { return ComboSwapScore(40); }
    int OnRocketXStarSwap() { return ComboSwapScore(40); }
    int OnStarXStarSwap() { return ComboSwapScore(40); }
    int OnPowerXStarSwap() { return ComboSwapScore(40); }
    int OnHypercubeXSpecialSwap() { return ComboSwapScore(150); }
    void OnHintUsed();
    void OnTargetLevelReached();
    void OnIdleBoardBeforeGameOverAttempt();
    void OnIdleBoard();
    void IncrementScore(int increment, ScoreUpdateSource source);
    void ResetMatchContext();
    void DebugAddScore(int score);

private:
    std::shared_ptr<ScoreReport> _scoreReport;
    // Survives from match to match within a cascade, and returns to 0 when the board is idle.
    TivProto::DataLockerInt _comboCountInMatchContext{0};
    int _specialGemsInMatchContext = 0;
    int _matchContextScore = 0;
    int _hypercubeContextScore = 0;
    // Multiplies each scaled award and the bonus time thresholds, so 1 is the neutral value.
    TivProto::DataLockerInt _scoreMultiplier{1};
    // Collects increments only; the hint penalty doesn't lower it.
    int _totalScoreSinceLastMove = 0;
    std::vector<int> _turboExtraTimePerMessage;
    // A separate flag is needed because the setting may give an empty list, which would otherwise
    // be rebuilt at each check.
    bool turboBuilt = false;

    int Scaled(int x) const;
    int PerGem(int x, bool addToScore);
    int ComboSwapScore(int x);
    void SendProgress(int score);
};

}  // namespace Tivra3PrimeMatch3
