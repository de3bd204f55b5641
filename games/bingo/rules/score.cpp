/*
 * Turns game events into points, keeping a running total in the shared run state and a breakdown
 * in the report. Each scoring handler reads its constants from the value store, records counts and
 * points in the report, passes the sum through AddToTotal and returns it. Penalties are measured
 * against the total before they are applied, so the report can show what was really lost. Misses
 * and wrong skips also clear the perfect-game flag, which CheckPerfectScore reads at the end.
 * GetSubScores then lays the report out as rows.
 */
#include "games/bingo/rules/score.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/format.h"

namespace Tivra3PrimeLoteria {

// The switch has no default, so a value outside the enum also ends at "None", the same text a
// fresh report starts with. The names are string literals, so the pointer stays valid for the
// whole program.
const char* EndgameTypeName(EEndgameType type) {
    switch (type) {
        case EEndgameType::Blackout:
            return "Blackout";
        case EEndgameType::Abort:
            return "Abort";
        case EEndgameType::Timeout:
            return "Timeout";
        case EEndgameType::NoCards:
            return "NoCards";
        case EEndgameType::None:
            break;
    }
    return "None";
}

namespace {

// The ranges in the value store, made in their order; the vector is filled in place, so no value is copied.
std::vector<StreakScoreRangeDataLocker> StoredStreakScores(const std::vector<StreakScoreRange>& ranges) {
    std::vector<StreakScoreRangeDataLocker> stored;
    // Reserving first keeps emplace_back from reallocating, which would have to move or copy the
    // elements already made.
    stored.reserve(ranges.size());
    for (const StreakScoreRange& range : ranges) {
        stored.emplace_back(range);
    }
    return stored;
}

}  // namespace

// The state and the configuration are held by reference and must outlive this object. The tuning
// is only read here, so later changes to it don't reach a running game. The board count serves
// only to pick the perfect-game bonus, and one outside 1 to 3 throws.
Score::Score(DataLockerState& dataLockerState, const DataLockerConfig& dataLockerConfig,
             std::function<void(int)> anticheat, const GameTuning& tuning, int boards)
    : _dataLockerConfig(dataLockerConfig),
      _dataLockerState(dataLockerState),
      _anticheat(std::move(anticheat)),
      WrongDaubScore(tuning.ScoreWrongDaub),
      DaubScore(tuning.ScoreDaub),
      DaubBonusTimeScore(tuning.ScoreBonusTimeDaub),
      DaubPenaltyScore(tuning.ScoreWrongDaub),
      SkipScore(tuning.SkipScore),
      SkipBonusTimeScore(tuning.SkipTimeBonusMultiplier),
      SkipPenaltyScore(tuning.SkipPenaltyScore),
      StreakScore(StoredStreakScores(tuning.StreakScores)),
      BuenaScore(tuning.ScoreBingo),
      BlackoutScore(tuning.ScoreBlackout),
      BlackoutBonusTimeScore(tuning.ScoreBonusTimeBlackout),
      PerfectBonusScore(tuning.GetPerfectScoreBonus(boards)) {}

// Gives the share of a speed bonus earned, from 0 to 1. With 10 seconds in total and a perfect
// time of 3, 8 seconds left means 2 elapsed and the full 1, while 5 left gives 0.5. A perfect time
// of 0 turns the full-bonus window off, and a total of 0 skips the division.
float Score::SpeedFactor(float timeLeft, float totalTime, float perfectTime) {
    const float elapsed = totalTime - timeLeft;
    float factor = 0;
    if (perfectTime > 0 && elapsed <= perfectTime) {
        factor = 1;
    } else if (totalTime != 0) {
        factor = timeLeft / totalTime;
    }
    // Time left below 0 or above the total would otherwise give a negative bonus or one above the
    // full amount.
    return std::clamp(factor, 0.0f, 1.0f);
}

void Score::AddToTotal(int points) {
    TivProto::DataLockerInt& total = _dataLockerState.TotalScore;
    int next = total.Get() + points;
    // With negative scores off the total stops at 0: 30 points and a penalty of -50 leave 0, not
    // -20.
    if (!NegativeScore() && next < 0) {
        next = 0;
    }
    total.Set(next);
    // Calling an empty std::function would throw. The callback gets the total after the floor at
    // 0.
    if (_anticheat) {
        _anticheat(next);
    }
}

// Must run before AddToTotal, as it compares the penalty with the total still held. With negative
// scores off, -50 against a total of 120 is recorded whole, but against 30 it becomes -30.
int Score::PenaltyTaken(int penalty) const {
    const int total = _dataLockerState.TotalScore.Get();
    if (NegativeScore() || std::abs(penalty) <= total) {
        return penalty;
    }
    return -total;
}

int Score::OnCellMatch(float timeLeft, float totalTime, float perfectTime, bool isPowerUp) {
    const int base = DaubScore.Get();
    report.DaubsCount.Add(1);
    report.DaubsScore.Add(base);
    // The cast drops the fraction, so a bonus is rounded down to whole points.
    const int bonus = int(SpeedFactor(timeLeft, totalTime, perfectTime) * float(DaubBonusTimeScore.Get()));
    report.DaubsSpeedBonusScore.Add(bonus);
    if (isPowerUp) {
        const float elapsed = totalTime - timeLeft;
        _totalDaubCount += 1;
        _totalDaubTime += elapsed;
        report.AverageDaubTime = _totalDaubTime / float(_totalDaubCount);
        report.FastestDaubTime = std::max(report.FastestDaubTime, elapsed);
    }
    AddToTotal(base + bonus);
    return base + bonus;
}

int Score::OnSkippedCard(bool hasValidDaub, float timeLeft, float totalTime, float perfectTime, bool ignoreSpeedBonus) {
    int points = 0;
    if (hasValidDaub) {
        report.CanGetPerfectGame.Set(false);
        points = SkipPenaltyScore.Get();
        if (NegativeScore()) {
            report.BadSkipCount.Add(1);
        }
        // The report takes the cut penalty, while the caller gets the full one back.
        report.BadSkipPenaltyScore.Add(PenaltyTaken(points));
    } else {
        const int base = SkipScore.Get();
        report.SkipCount.Add(1);
        const float factor = ignoreSpeedBonus ? 0.0f : SpeedFactor(timeLeft, totalTime, perfectTime);
        const int bonus = int(factor * float(SkipBonusTimeScore.Get()));
        report.SkipSpeedBonusScore.Add(bonus);
        report.SkipScore.Add(base);
        const float elapsed = totalTime - timeLeft;
        _totalSkipTime += elapsed;
        // SkipCount was raised above, so the divisor is at least 1 even on the first skip.
        report.AverageSkipTime = _totalSkipTime / float(report.SkipCount);
        report.FastestSkipTime = std::max(report.FastestSkipTime, elapsed);
        points = base + bonus;
    }
    AddToTotal(points);
    return points;
}

int Score::OnCellMiss() {
    const int penalty = DaubPenaltyScore.Get();
    report.CanGetPerfectGame.Set(false);
    report.BadDaubsCount.Add(1);
    report.BadDaubsPenaltyScore.Add(PenaltyTaken(penalty));
    AddToTotal(penalty);
    return penalty;
}

int Score::OnLinesComplete(int, int amount) {
    report.BuenaCount.Add(amount);
    const int points = amount * BuenaScore.Get();
    report.BuenaScore.Add(points);
    AddToTotal(points);
    return points;
}

// Takes the first range whose maximum reaches the count, so the ranges must be in ascending order.
// Counts past the last range pay the last range's points, and an empty list pays 0.
int Score::GetScoreForCurrentStreakCount(int count) const {
    for (const StreakScoreRangeDataLocker& range : StreakScore) {
        if (range.MaxStreakCount.Get() >= count) {
            return range.ScorePerStreak.Get();
        }
    }
    return StreakScore.empty() ? 0 : StreakScore.back().ScorePerStreak.Get();
}

std::string Score::IntToTimeString(float time) {
    const int seconds = int(std::floor(time));
    if (seconds < 60) {
        return tivra::Format("{0:00}s", seconds);
    }
    return tivra::Format("{0:0}m{1:00}s", seconds / 60, seconds % 60);
}

int Score::OnBuenaStreak(int streakAmount) {
    if (streakAmount < 2) {
        return 0;
    }
    int points = 0;
    // Pays the sum of every step from 1 up, not just the newest. If counts up to 2 pay 100 and
    // counts up to 5 pay 200, a streak of 3 gives 100 + 100 + 200 = 400.
    for (int i = 1; i <= streakAmount; ++i) {
        points += GetScoreForCurrentStreakCount(i);
    }
    report.ComboBuenaCount.Add(streakAmount - 1);
    report.ComboBuenaBonus.Add(points);
    report.MaxStreakCount = std::max(report.MaxStreakCount, streakAmount);
    AddToTotal(points);
    return points;
}

int Score::OnBlackout() {
    const int points = BlackoutScore.Get();
    report.BlackoutCount.Add(1);
    report.BlackoutScore.Add(points);
    AddToTotal(points);
    return points;
}

int Score::OnEndGameByBlackoutTimeBonus(int timeRemaining) {
    // A negative remainder counts as 0, so the bonus can't take points away.
    const int seconds = std::max(0, timeRemaining);
    report.BlackoutTime.Set(seconds);
    report.BlackoutTimeBonus.Set(seconds * BlackoutBonusTimeScore.Get());
    AddToTotal(report.BlackoutTimeBonus);
    return report.BlackoutTimeBonus;
}

void Score::SetEndGameType(EEndgameType type) {
    endGameType = type;
    report.EndGameBy = EndgameTypeName(type);
}

// Pays only for a blackout with at least one daub and the flag still set, so it belongs after the
// last miss or skip. Each qualifying call adds the bonus to the total again, though the report
// holds it once.
int Score::CheckPerfectScore(EEndgameType type, int) {
    if (type == EEndgameType::Blackout && report.CanGetPerfectGame && report.DaubsCount.Get() != 0) {
        report.PerfectGameScore.Set(PerfectBonusScore.Get());
        AddToTotal(report.PerfectGameScore);
        return report.PerfectGameScore;
    }
    report.PerfectGameScore.Set(0);
    return 0;
}

std::vector<SubScore> Score::GetSubScores() const {
    const ScoreReport& r = report;
    auto countTimes = [](int count, int unit) { return tivra::Format("{0} x {1:N0} pts", count, unit); };
    // With negative scores off the penalty may have been cut, so the count text stays empty and
    // only the recorded points show.
    const std::string wrongDaubs =
        NegativeScore() ? tivra::Format("{0} x {1}", r.BadDaubsCount.Get(), WrongDaubScore.Get()) : std::string();
    const std::string wrongSkips =
        NegativeScore() ? tivra::Format("{0} x {1}", r.BadSkipCount.Get(), SkipPenaltyScore.Get()) : std::string();
    const std::string blackoutTime =
        tivra::Format("{0:0s} x {1:N0} pts", r.BlackoutTime.Get(), BlackoutBonusTimeScore.Get());
    return {
        {"MATCHES", countTimes(r.DaubsCount, DaubScore.Get()), r.DaubsScore},
        {"MATCHES\nSPEED BONUS", "", r.DaubsSpeedBonusScore},
        {"MATCHES\nWRONG", wrongDaubs, r.BadDaubsPenaltyScore},
        {"SKIPS", countTimes(r.SkipCount, SkipScore.Get()), r.SkipScore},
        {"SKIPS\nSPEED BONUS", "", r.SkipSpeedBonusScore},
        {"SKIPS\nWRONG", wrongSkips, r.BadSkipPenaltyScore},
        {"BUENAS", countTimes(r.BuenaCount, BuenaScore.Get()), r.BuenaScore},
        {"BUENAS\nSTREAKS", "", r.ComboBuenaBonus},
        {"BLACKOUT!", countTimes(r.BlackoutCount, BlackoutScore.Get()), r.BlackoutScore},
        {"BLACKOUT!\nTIME BONUS", blackoutTime, r.BlackoutTimeBonus},
        {"PERFECT\nGAME", "", r.PerfectGameScore},
    };
}

}  // namespace Tivra3PrimeLoteria
