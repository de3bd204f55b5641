#pragma once
// The pool score, held as separate parts and never as one running sum: ball points, streak and quick-shot
// bonuses, bonus-pocket points, penalties, the 8-ball foul, and at the end the completion and lives bonuses.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "framework/core/data_locker_type.h"
#include "games/common/systems/group_asset.h"
#include "games/common/world/sub_score.h"

namespace Tivra3PrimePool {

using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;

class ScoreSO : public Tivra3PrimeCommon::GroupAsset {
public:
    // What one scoring call of the rules shows: the amount (a penalty is negative) and its bonus-pocket points.
    struct ScoreEventScore {
        int Score = 0;
        int BonusPoints = 0;
    };

    DataLockerInt BallPocketedCounterValue;
    DataLockerInt CompleteBonusValue;
    DataLockerInt EightBallFoulValue;
    DataLockerInt LiveBonusValue;
    DataLockerDouble LoseScalarValue;
    DataLockerInt PenaltyScoreValue;
    DataLockerInt PenatlyCountValue;
    DataLockerInt PlayerPointsValue;
    DataLockerInt PlayerScoreValue;
    DataLockerInt QuickShotBonusValue;
    DataLockerInt ShotTimerBonusValue;
    DataLockerInt StreakBonusCounterValue;
    DataLockerInt StreakBonusScoreValue;
    DataLockerInt LongestStreakBonusValue;
    DataLockerDouble AvgQuickShotTimeValue;
    DataLockerInt LiveRemainCountValue;
    DataLockerInt BonusPocketPointsValue;
    DataLockerInt BonusPocketCountValue;
    DataLockerInt PenaltyPocketCountValue;
    std::vector<float> quickShotTimerList;

    // Told when the displayed running total changes (a flyout landed).
    tivra::Event<int> playerScoreChanged;
    // Every scoring call of the rules: the amount, where it was won, whether it won the game, whether it came
    // from a pocket.
    tivra::Event<const ScoreEventScore&, tivra::Vec3, bool, bool> PlayerScoreEvent;

    void InitializeSO() override;
    void SetLongestStreakBonus(int streakBonus);
    void CalculateAvgQuickShotTime(float time);
};

// The submitted total and the perfect-game flag, read from the parts.
struct GameResult {
    int PlayerScore = 0, CompleteBonus = 0, Penalty = 0, LiveRemainBonus = 0, StreakBonus = 0, QuickShotBonus = 0,
        BallPocketed = 0, EightBallFoul = 0, BonusPocketPoints = 0, BonusPocketCount = 0, PenaltyPocketCount = 0;
    bool IsPerfectGame = false;

    static GameResult From(const ScoreSO& score);
    int32_t TotalPlayerScore() const;
    int32_t EightBallScore() const { return int32_t(uint32_t(CompleteBonus) + uint32_t(EightBallFoul)); }
};

// The rules' calls on the score parts.
class ScoreTracker {
public:
    explicit ScoreTracker(ScoreSO& score) : score(score) {}
    void PrepareForNewGame();
    void AddPoints(int points);
    void AddStreakBonusPoints(int points) { score.StreakBonusScoreValue.Add(points); }
    void AddQuickShotBonus(int points) { score.QuickShotBonusValue.Add(points); }
    void AddBonusPocketPoints(int points);
    void AddPenaltyPocketCount() { score.PenaltyPocketCountValue.Add(1); }
    void AddPenalty(int points);
    void AddEightBallFoul(int points) { score.EightBallFoulValue.Add(points); }
    // The displayed total catches up with the parts; a landing flyout calls it.
    void UpdateTotalScore();
    void AddCompletionBonus(int bonus) { score.CompleteBonusValue.Set(bonus); }
    void AddLiveRemainBonus(int bonus) { score.LiveBonusValue.Set(bonus); }
    // LoseHalfPoints: the penalty grows by the scalar's share of a non-negative total, rounded up.
    void SetLoseScalar(float scalar);
    GameResult GetGameResult(bool chaosMode, int startLives) const;

private:
    ScoreSO& score;
};

// One line of the score record's sub-scores.
using PoolSubScore = Tivra3PrimeCommon::SubScore;
// The six sub-scores in their order; the bonus-pocket variant for chaos.
std::vector<PoolSubScore> BuildSubScores(const GameResult& result, const ScoreSO& score, bool bonusPocketVariant);

// Each mode's summary panel: which lines it shows and in what order.
enum class SummaryPanelKind { EightBallSolitaire, NineBall, Chaos };

// What the summary's lines are read from, besides the score parts.
struct SummaryFigures {
    GameResult result;
    int penaltiesCount = 0;
    int longestStreak = 0;
    double avgQuickShotTime = 0;
    int livesRemaining = 0;
    int livesPoints = 0;
};

// One line of the summary. A counted line's value counts up from 0; the others (the bonuses) drop in whole.
struct SummaryLine {
    std::string name, detail;
    int value = 0;
    bool counted = false;
};
// The panel's lines in the order they come in. A line that would count up from nothing (no ball pocketed, no
// 8-ball figure, no bonus pocket, no penalty) is left out; the bonus lines always come.
std::vector<SummaryLine> BuildSummaryLines(SummaryPanelKind panel, const SummaryFigures& figures);

}  // namespace Tivra3PrimePool
