/*
 * Keeps the parts of the score, adds them up and turns them into display lines. The rules write
 * through ScoreTracker into a shared ScoreSO, and GameResult::From copies the parts out whenever a
 * total is needed. The total is thus derived afresh each time, and PlayerScoreValue only holds the
 * figure last shown. Penalties are stored as negative amounts, so adding the parts is enough.
 * BuildSubScores and BuildSummaryLines then lay out a finished result for the record and the
 * summary panel.
 */
#include "games/pool/rules/score.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"

namespace Tivra3PrimePool {

void ScoreSO::InitializeSO() {
    for (DataLockerInt* v : {&BallPocketedCounterValue, &CompleteBonusValue, &EightBallFoulValue, &LiveBonusValue}) {
        v->Set(0);
    }
    LoseScalarValue.Set(0);
    for (DataLockerInt* v :
         {&PenaltyScoreValue, &PenatlyCountValue, &PlayerPointsValue, &PlayerScoreValue, &QuickShotBonusValue,
          &ShotTimerBonusValue, &StreakBonusCounterValue, &StreakBonusScoreValue, &LongestStreakBonusValue}) {
        v->Set(0);
    }
    AvgQuickShotTimeValue.Set(0);
    LiveRemainCountValue.Set(0);
    // The average is worked out from this whole list, so the two are reset together.
    quickShotTimerList.clear();
}

// The argument runs one behind the length that is stored: 3 records a streak of 4, and a later 1
// leaves that 4 in place. Zero and below record nothing.
void ScoreSO::SetLongestStreakBonus(int streakBonus) {
    if (streakBonus <= 0) {
        return;
    }
    LongestStreakBonusValue.Set(std::max(LongestStreakBonusValue.Get(), streakBonus + 1));
}

// The new time is added before dividing, so the list is never empty here. Times of 2, 4 and 6 give
// 4.
void ScoreSO::CalculateAvgQuickShotTime(float time) {
    quickShotTimerList.push_back(time);
    float sum = 0;
    for (float t : quickShotTimerList) {
        sum += t;
    }
    AvgQuickShotTimeValue.Set(double(sum / float(quickShotTimerList.size())));
}

GameResult GameResult::From(const ScoreSO& s) {
    GameResult r;
    // PlayerScore takes the ball points, not PlayerScoreValue. That one is written from this
    // result's total, so reading it here would count the earlier total again.
    r.PlayerScore = s.PlayerPointsValue;
    r.CompleteBonus = s.CompleteBonusValue;
    r.Penalty = s.PenaltyScoreValue;
    r.LiveRemainBonus = s.LiveBonusValue;
    r.StreakBonus = s.StreakBonusScoreValue;
    r.QuickShotBonus = s.QuickShotBonusValue;
    r.BallPocketed = s.BallPocketedCounterValue;
    r.EightBallFoul = s.EightBallFoulValue;
    r.BonusPocketPoints = s.BonusPocketPointsValue;
    r.BonusPocketCount = s.BonusPocketCountValue;
    r.PenaltyPocketCount = s.PenaltyPocketCountValue;
    return r;
}

// The sum is unsigned so that overflow wraps instead of being undefined. Negative parts still
// work: 500 and -100 give 400. The counts are not part of it.
int32_t GameResult::TotalPlayerScore() const {
    uint32_t sum = 0;
    for (int part : {PlayerScore, CompleteBonus, Penalty, LiveRemainBonus, StreakBonus, QuickShotBonus, EightBallFoul,
                     BonusPocketPoints}) {
        sum += uint32_t(part);
    }
    return int32_t(sum);
}

// Clears the displayed total and the parts that GameResult::From reads. The longest streak, the
// penalty count and the quick-shot times are left to InitializeSO.
void ScoreTracker::PrepareForNewGame() {
    for (DataLockerInt* v :
         {&score.PlayerScoreValue, &score.PlayerPointsValue, &score.CompleteBonusValue, &score.PenaltyScoreValue,
          &score.LiveBonusValue, &score.StreakBonusScoreValue, &score.QuickShotBonusValue,
          &score.BallPocketedCounterValue, &score.EightBallFoulValue, &score.BonusPocketPointsValue,
          &score.BonusPocketCountValue, &score.PenaltyPocketCountValue}) {
        v->Set(0);
    }
}

void ScoreTracker::AddPoints(int points) {
    score.PlayerPointsValue.Add(points);
    // Each call counts as one ball, and Times later divides the points by this count.
    score.BallPocketedCounterValue.Add(1);
}

void ScoreTracker::AddBonusPocketPoints(int points) {
    // An amount of zero or less still reaches the points but does not count as a bonus pocket.
    if (points > 0) {
        score.BonusPocketCountValue.Add(1);
    }
    score.BonusPocketPointsValue.Add(points);
}

void ScoreTracker::AddPenalty(int points) {
    score.PenaltyScoreValue.Add(points);
    score.PenatlyCountValue.Add(1);
}

void ScoreTracker::UpdateTotalScore() {
    // The total is stored before the event is raised, so listeners that read the score see the new
    // value.
    score.PlayerScoreValue.Set(GameResult::From(score).TotalPlayerScore());
    score.playerScoreChanged.Raise(score.PlayerScoreValue);
}

// With a scalar of 0.5 and a total of 75 the cut is 37.5, rounded up to 38, which leaves 37. A
// negative total returns early, as its cut would be negative and shrink the penalty.
void ScoreTracker::SetLoseScalar(float scalar) {
    const int total = GameResult::From(score).TotalPlayerScore();
    if (total < 0) {
        return;
    }
    const int cut = int(std::ceil(scalar * float(total)));
    score.PenaltyScoreValue.Set(score.PenaltyScoreValue - cut);
}

// Both variants need a completion bonus and no penalty. Chaos ignores startLives and asks that the
// bonus-pocket count match the balls pocketed; the others need LiveRemainCountValue to be set
// beforehand, as GetLiveRemainBonus does.
GameResult ScoreTracker::GetGameResult(bool chaosMode, int startLives) const {
    GameResult r = GameResult::From(score);
    const bool base = r.CompleteBonus >= 1 && r.Penalty == 0;
    r.IsPerfectGame = chaosMode ? base && r.BonusPocketCount == r.BallPocketed && r.PenaltyPocketCount == 0
                                : base && score.LiveRemainCountValue == startLives;
    return r;
}

namespace {

std::string Times(int count, int points) {
    // The zero test also prevents a division by zero. The division drops the remainder, so 3 balls
    // for 500 points read "3 x 166 pts".
    return count == 0 ? "" : tivra::Format("{0} x {1} pts", count, points / count);
}

}  // namespace

std::vector<PoolSubScore> BuildSubScores(const GameResult& r, const ScoreSO& score, bool bonusPocket) {
    std::vector<PoolSubScore> subs;
    subs.push_back({"Balls Pocketed", Times(r.BallPocketed, r.PlayerScore), r.PlayerScore});
    if (bonusPocket) {
        subs.push_back({"Bonus Pocket", Times(r.BonusPocketCount, r.BonusPocketPoints), r.BonusPocketPoints});
    } else {
        // The completion bonus is already inside EightBallScore, so this variant has no completion
        // line of its own.
        subs.push_back({"8-ball Score", "", r.EightBallScore()});
    }
    subs.push_back({"Penalties", "", r.Penalty});
    if (bonusPocket) {
        subs.push_back({"Completion Bonus", "", r.CompleteBonus});
    } else {
        subs.push_back({"Lives Bonus", Times(score.LiveRemainCountValue, r.LiveRemainBonus), r.LiveRemainBonus});
    }
    subs.push_back({"Streak Bonus", "", r.StreakBonus});
    subs.push_back({"Quick Shot Bonus", "", r.QuickShotBonus});
    return subs;
}

std::vector<SummaryLine> BuildSummaryLines(SummaryPanelKind panel, const SummaryFigures& f) {
    const GameResult& r = f.result;
    // Completion and 8-ball foul together: the 8-ball's figure in solo 8-ball, the completion line elsewhere.
    const int sumBonusPenalty = r.EightBallScore();
    std::vector<SummaryLine> lines;
    if (r.PlayerScore >= 1) {
        lines.push_back({"Balls Pocketed", Times(r.BallPocketed, r.PlayerScore), r.PlayerScore, true});
    }
    if (panel == SummaryPanelKind::EightBallSolitaire && sumBonusPenalty != 0) {
        lines.push_back({"8-ball Score", "", sumBonusPenalty, true});
    }
    if (panel == SummaryPanelKind::Chaos && r.BonusPocketPoints > 0) {
        lines.push_back({"Bonus Pocket", Times(r.BonusPocketCount, r.BonusPocketPoints), r.BonusPocketPoints, true});
    }
    // Losing half the points adds to the penalty without counting one, so a line with no count still shows.
    if (f.penaltiesCount > 0 || r.Penalty < 0) {
        // A penalty count with no points lost still gives a line, but its value does not count up.
        lines.push_back({"Penalties", Times(f.penaltiesCount, r.Penalty), r.Penalty, r.Penalty < 0});
    }
    // The points per life come straight from the figures here, not from dividing the bonus.
    const std::string each =
        f.livesRemaining > 0 ? tivra::Format("{0} x {1} pts", f.livesRemaining, f.livesPoints) : "";
    if (panel != SummaryPanelKind::EightBallSolitaire) {
        lines.push_back({"Completion Bonus", "", sumBonusPenalty, false});
    }
    // 9-ball pays its lives left too, so it shows them beside its completion, and its lines add up to the total.
    if (panel != SummaryPanelKind::Chaos) {
        lines.push_back({"Lives Bonus", each, r.LiveRemainBonus, false});
    }
    // The detail needs a streak of at least 2, while the line itself appears even with no bonus.
    lines.push_back({"Streak Bonus", f.longestStreak >= 2 ? tivra::Format("Longest streak {0}", f.longestStreak) : "",
                     r.StreakBonus, false});
    // Rounded to whole seconds for display, so 2.5 shows as 3.
    const int average = int(std::lround(f.avgQuickShotTime));
    lines.push_back({"Quick Shot Bonus", f.avgQuickShotTime > 0 ? tivra::Format("Average {0} s", average) : "",
                     r.QuickShotBonus, false});
    return lines;
}

}  // namespace Tivra3PrimePool
