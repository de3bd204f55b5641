#pragma once
// The scoring of one bingo game: points for daubs and skips with their speed bonus, penalties for wrong daubs,
// misses and wrong skips, Buena lines, combo streaks, blackouts, the blackout time bonus and the perfect-game bonus.
// Each operation changes the run's total at once and returns its points so that the caller can fly them off; the
// breakdown is kept in a ScoreReport for the end screen and the eleven sub-scores handed to the SDK.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/data_locker_type.h"
#include "games/bingo/rules/config.h"
#include "games/bingo/rules/game_clock.h"
#include "games/bingo/rules/tuning.h"
#include "games/common/world/sub_score.h"

namespace Tivra3PrimeLoteria {

enum class EEndgameType { None = 0, Blackout = 1, Abort = 2, Timeout = 3, NoCards = 4 };
const char* EndgameTypeName(EEndgameType type);

struct ScoreReport {
    // The counts and points live in the value store, as every value that decides the game does; a copy of a report
    // reads the same stored values.
    std::string EndGameBy = "None";
    TivProto::DataLockerInt DaubsScore;
    TivProto::DataLockerInt DaubsCount;
    TivProto::DataLockerInt DaubsSpeedBonusScore;
    TivProto::DataLockerInt BadDaubsCount;
    TivProto::DataLockerInt BadDaubsPenaltyScore;
    TivProto::DataLockerInt BuenaCount;
    TivProto::DataLockerInt BuenaScore;
    TivProto::DataLockerInt ComboBuenaBonus;
    TivProto::DataLockerInt ComboBuenaCount;
    TivProto::DataLockerInt SpeedBuenaBonus;
    TivProto::DataLockerInt BlackoutCount;
    TivProto::DataLockerInt BlackoutScore;
    TivProto::DataLockerDouble BlackoutTime;
    TivProto::DataLockerInt BlackoutTimeBonus;
    TivProto::DataLockerInt SkipCount;
    TivProto::DataLockerInt SkipScore;
    TivProto::DataLockerInt SkipSpeedBonusScore;
    TivProto::DataLockerInt BadSkipCount;  // counted only when the score may go negative
    TivProto::DataLockerInt BadSkipPenaltyScore;
    TivProto::DataLockerBool CanGetPerfectGame{true};
    TivProto::DataLockerInt PerfectGameScore;
    int MaxStreakCount = 0;
    // These hold the largest time seen, as the statistics always have.
    float FastestDaubTime = 0;
    float AverageDaubTime = 0;
    float FastestSkipTime = 0;
    float AverageSkipTime = 0;

    // The end screen's conditional rows. A wrong skip costs points even where it is not counted, so its row shows
    // whenever its penalty is not 0.
    bool ShowsWrongDaubRow() const { return BadDaubsCount >= 1; }
    bool ShowsWrongSkipRow() const { return BadSkipCount >= 1 || BadSkipPenaltyScore != 0; }
    bool ShowsBuenaSpeedRow() const { return SpeedBuenaBonus >= 1; }
    // Whether a penalty row's "count X points" line matches the points the row shows. Where the total may not fall
    // below 0 a penalty is cut to what the total held, and then the line would contradict the row's value.
    static bool CountMatchesPoints(int count, int unit, int points) {
        return count >= 1 && int64_t(count) * int64_t(unit) == int64_t(points);
    }
};

using SubScore = Tivra3PrimeCommon::SubScore;

// A statistic handed on with the score: a name and its value as text.
struct Stat {
    std::string name;
    std::string value;
};

// One range of the streak's points, kept in the value store like the other scoring constants: a streak count up to
// MaxStreakCount pays ScorePerStreak.
struct StreakScoreRangeDataLocker {
    explicit StreakScoreRangeDataLocker(const StreakScoreRange& range)
        : MaxStreakCount(range.MaxStreakCount), ScorePerStreak(range.ScorePerStreak) {}
    TivProto::DataLockerInt MaxStreakCount;
    TivProto::DataLockerInt ScorePerStreak;
};

// The expanded results that travel with the score.
struct ExpandedResults {
    std::vector<Stat> stats;
    std::vector<SubScore> subScores;
};

// The scoring rules on the run's total (the run state's TotalScore): the stored value decides, the plain copy is for
// displays. Whether the total may fall below 0 is the configuration's "NEGATIVESCORE".
class Score {
public:
    // anticheat hears every new total (the input telemetry's score updates).
    Score(DataLockerState& dataLockerState, const DataLockerConfig& dataLockerConfig,
          std::function<void(int)> anticheat, const GameTuning& tuning, int boards);

    const ScoreReport& Report() const { return report; }
    int Total() const { return _dataLockerState.TotalScore.Get(); }

    int OnCellMatch(float timeLeft, float totalTime, float perfectTime, bool isPowerUp);
    int OnSkippedCard(bool hasValidDaub, float timeLeft, float totalTime, float perfectTime, bool ignoreSpeedBonus);
    int OnCellMiss();
    int OnLinesComplete(int boardAmount, int amount);
    int GetScoreForCurrentStreakCount(int count) const;
    int OnBuenaStreak(int streakAmount);
    int OnBlackout();
    int OnEndGameByBlackoutTimeBonus(int timeRemaining);
    void SetEndGameType(EEndgameType type);
    int CheckPerfectScore(EEndgameType type, int boardCount);
    // Mini-game points reach the shown score only.
    void OnMiniGameScore(int) {}

    std::vector<SubScore> GetSubScores() const;
    // No statistics travel with the score: the list is empty.
    std::vector<Stat> GetStats() const { return {}; }
    ExpandedResults GetExpandedResults() const { return {GetStats(), GetSubScores()}; }
    // Whole seconds as "05s" under a minute, else "2m05s".
    static std::string IntToTimeString(float time);

private:
    static float SpeedFactor(float timeLeft, float totalTime, float perfectTime);
    bool NegativeScore() const { return _dataLockerConfig.NegativeScoreEnabled.Get(); }
    void AddToTotal(int points);
    // The penalty the report records: all of it when the score may go negative, else only what was lost.
    int PenaltyTaken(int penalty) const;

    ScoreReport report;
    const DataLockerConfig& _dataLockerConfig;
    DataLockerState& _dataLockerState;
    std::function<void(int)> _anticheat;
    TivProto::DataLockerInt WrongDaubScore;
    TivProto::DataLockerInt DaubScore;
    TivProto::DataLockerInt DaubBonusTimeScore;
    TivProto::DataLockerInt DaubPenaltyScore;
    TivProto::DataLockerInt SkipScore;
    TivProto::DataLockerInt SkipBonusTimeScore;
    TivProto::DataLockerInt SkipPenaltyScore;
    std::vector<StreakScoreRangeDataLocker> StreakScore;
    TivProto::DataLockerInt BuenaScore;
    TivProto::DataLockerInt BlackoutScore;
    TivProto::DataLockerInt BlackoutBonusTimeScore;
    TivProto::DataLockerInt PerfectBonusScore;
    EEndgameType endGameType = EEndgameType::None;
    float _totalDaubTime = 0;
    int _totalDaubCount = 0;
    float _totalSkipTime = 0;
};

}  // namespace Tivra3PrimeLoteria
