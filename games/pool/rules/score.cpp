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
    quickShotTimerList.clear();
}

void ScoreSO::SetLongestStreakBonus(int streakBonus) {
    if (streakBonus <= 0) {
        return;
    }
    LongestStreakBonusValue.Set(std::max(LongestStreakBonusValue.Get(), streakBonus + 1));
}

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

int32_t GameResult::TotalPlayerScore() const {
    uint32_t sum = 0;
    for (int part : {PlayerScore, CompleteBonus, Penalty, LiveRemainBonus, StreakBonus, QuickShotBonus, EightBallFoul,
                     BonusPocketPoints}) {
        sum += uint32_t(part);
    }
    return int32_t(sum);
}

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
    score.BallPocketedCounterValue.Add(1);
}

void ScoreTracker::AddBonusPocketPoints(int points) {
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
    score.PlayerScoreValue.Set(GameResult::From(score).TotalPlayerScore());
    score.playerScoreChanged.Raise(score.PlayerScoreValue);
}

void ScoreTracker::SetLoseScalar(float scalar) {
    const int total = GameResult::From(score).TotalPlayerScore();
    if (total < 0) {
        return;
    }
    const int cut = int(std::ceil(scalar * float(total)));
    score.PenaltyScoreValue.Set(score.PenaltyScoreValue - cut);
}

GameResult ScoreTracker::GetGameResult(bool chaosMode, int startLives) const {
    GameResult r = GameResult::From(score);
    const bool base = r.CompleteBonus >= 1 && r.Penalty == 0;
    r.IsPerfectGame = chaosMode ? base && r.BonusPocketCount == r.BallPocketed && r.PenaltyPocketCount == 0
                                : base && score.LiveRemainCountValue == startLives;
    return r;
}

namespace {

std::string Times(int count, int points) {
    return count == 0 ? "" : tivra::Format("{0} x {1} pts", count, points / count);
}

}  // namespace

std::vector<PoolSubScore> BuildSubScores(const GameResult& r, const ScoreSO& score, bool bonusPocket) {
    std::vector<PoolSubScore> subs;
    subs.push_back({"Balls Pocketed", Times(r.BallPocketed, r.PlayerScore), r.PlayerScore});
    if (bonusPocket) {
        subs.push_back({"Bonus Pocket", Times(r.BonusPocketCount, r.BonusPocketPoints), r.BonusPocketPoints});
    } else {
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

}  // namespace Tivra3PrimePool
