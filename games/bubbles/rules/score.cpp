/*
 * Turns shots, cleared boards and leftover time into points on the current round's record.
 * AddPoints scores a normal shot, while AddPointsPuzzle raises the base score to match how much of
 * the board and hopper is gone. Both order their flyouts outwards from the first bubble and hand
 * them to the flyouts callback. The end bonuses are derived from the points already recorded, so
 * they must run after the last shot is scored. Sums that could outgrow an int are mostly built in
 * 64 bits before narrowing.
 */
#include "games/bubbles/rules/score.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "games/bubbles/rules/geometry.h"

namespace Tivra3PrimeBubblePopper {

int RoundScore::TotalScore() const {
    const int64_t sum = int64_t(BaseScore.Get()) + ColorClearCombo.Get() + ColorClearBonus.Get() + TimeBonus.Get() +
                        UnusedItemsScore.Get();
    // A negative sum counts as 0, so one bad round cannot pull down the game's total.
    return int(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

RoundScore& GameScore::GetRoundScore(int round) {
    // Round 0 or lower gives the first record, and a round past the end gives the last. Rounds
    // must not be empty, which the tracker's constructor ensures by creating at least one.
    return Rounds[size_t(std::clamp(round, 1, int(Rounds.size())) - 1)];
}

const RoundScore& GameScore::GetRoundScore(int round) const {
    return Rounds[size_t(std::clamp(round, 1, int(Rounds.size())) - 1)];
}

int GameScore::TotalScore() const {
    int64_t sum = 0;
    for (const RoundScore& r : Rounds) {
        sum += r.TotalScore();
    }
    return int(std::min<int64_t>(sum, INT32_MAX));
}

ScoreTracker::ScoreTracker(BubblePopperDataLocker& settings, int rounds) : settings(settings) {
    gameScore.Rounds.resize(size_t(std::max(rounds, 1)));
}

// The k-th bubble is worth k times the base, up to the cap. Base 10, count 3 and cap 20 give 10 +
// 20 + 20 = 50; a count of 0 gives 0.
int ScoreTracker::CalculatePoints(int basePoints, int count, int cap) {
    int64_t sum = 0;
    for (int k = 1; k <= count; ++k) {
        sum += std::min<int64_t>(int64_t(basePoints) * k, cap);
    }
    return int(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// The uncapped sum in closed form: 10 points and n = 4 give 10 * 4 * 5 / 2 = 100.
int ScoreTracker::CalculatePoints(int pointsPerMatch, int n) {
    return int(int64_t(pointsPerMatch) * n * (n + 1) / 2);
}

void ScoreTracker::Report() {
    if (scoreChanged) {
        scoreChanged(GetRoundScore().TotalScore());
    }
}

float ScoreTracker::FlyoutDelay(int index) const {
    // With the default limit of 10, index 5 reads the curve at 0.5, and index 10 or higher at 1.
    // The inner max avoids a division by zero.
    const float t = std::clamp(float(index) / float(std::max(maxFlyoutsBeforeDelayCap, 1)), 0.0f, 1.0f);
    return maxDelay * std::clamp(tivra::Evaluate(flyoutDelayCurve, t), 0.0f, 1.0f);
}

ShotScoreSummary ScoreTracker::AddPoints(const std::vector<ScoredBubble>& matches,
                                         const std::vector<glm::vec2>& floaters, int overflowPowerups,
                                         int remainingColors) {
    const int n = int(matches.size() + floaters.size());
    const int pb = settings.PoppedBubblePoints, cap = settings.PoppedBubblePointsCap;
    const int d = CalculatePoints(pb, n, cap);
    int c = 0, s = 0;
    for (const ScoredBubble& m : matches) {
        if (m.scoreMultiplier > 0) {
            c += 1;
            s += m.scoreMultiplier;
        }
    }
    // Each multiplied bubble contributes its steps plus one: bubbles with 1 and 2 steps give s =
    // 3, c = 2 and a factor of 5. Without any, the factor is 1.
    const int f = c >= 1 ? s + c : 1;
    const int pp = settings.PowerupPoints;
    // The factor also applies to overflow powerups: d = 100, one powerup at 50 and f = 2 give 300.
    const int g = f * (d + overflowPowerups * pp);
    RoundScore& round = GetRoundScore();
    round.BaseScore.Add(g);
    if (overflowPowerups > 0) {
        round.PowerupOverflowCount.Add(overflowPowerups);
    }
    Report();
    if (remainingColors <= 2) {
        PointsWith2ColorsLeft += g;
    }
    // Floaters alone show no flyouts, because the ripple needs a popped bubble as its origin.
    if (n > 0 && !matches.empty()) {
        std::vector<glm::vec2> places;
        for (const ScoredBubble& m : matches) {
            places.push_back(m.position);
        }
        places.insert(places.end(), floaters.begin(), floaters.end());
        const glm::vec2 origin = matches.front().position;
        StableSort(places, [&](glm::vec2 a, glm::vec2 b) {
            const glm::vec2 da = a - origin, db = b - origin;
            return da.x * da.x + da.y * da.y < db.x * db.x + db.y * db.y;
        });
        std::vector<Flyout> shown;
        for (int i = 0; i < int(places.size()); ++i) {
            // Repeats the steps of CalculatePoints, so the numbers shown add up to the bubble
            // part, without the powerup points.
            const int points = f * int(std::min<int64_t>(int64_t(pb) * (i + 1), cap));
            shown.push_back({places[size_t(i)], points, FlyoutDelay(i), -1});
        }
        if (flyouts) {
            flyouts(shown);
        }
    }
    return {f * d, f * overflowPowerups * pp};
}

ShotScoreSummary ScoreTracker::AddPointsPuzzle(int startingHopperBubbles, int startingGridBubbles,
                                               int remainingGridBubbles, int remainingHopperBubbles, bool gridEmpty,
                                               const std::vector<glm::vec2>& clearedBubbles, int overflowCount) {
    const int total = startingHopperBubbles + startingGridBubbles;
    // An empty grid counts as fully cleared, even with bubbles left in the hopper.
    const int remaining = gridEmpty ? 0 : remainingGridBubbles + remainingHopperBubbles;
    RoundScore& round = GetRoundScore();
    // Tenths of a percent, rounded down: 10 of 40 bubbles remaining gives 750, hence a clear score
    // of 75000.
    const int percentage10 = total > 0 ? int(std::floor(1000.0f * float(total - remaining) / float(total))) : 0;
    round.PuzzleModePercentage10.Set(percentage10);
    const int clearScore = int(int64_t(percentage10) * kPuzzleModeScoreTarget / 1000);
    round.PuzzleModeClearScore.Set(clearScore);
    if (overflowCount > 0) {
        round.PowerupOverflowCount.Add(overflowCount);
    }
    const int oldBase = round.BaseScore;
    // The clear score replaces a lower base rather than adding to it, so the base never drops and
    // repeated calls don't count progress twice.
    const int newBase = std::max(clearScore, oldBase);
    const int diff = newBase - oldBase;
    if (!clearedBubbles.empty()) {
        std::vector<glm::vec2> places = clearedBubbles;
        // Copied by value, since sorting moves the elements of places.
        const glm::vec2 origin = places.front();
        StableSort(places, [&](glm::vec2 a, glm::vec2 b) {
            const glm::vec2 da = a - origin, db = b - origin;
            return da.x * da.x + da.y * da.y < db.x * db.x + db.y * db.y;
        });
        std::vector<Flyout> shown;
        int left = diff, running = oldBase;
        for (int i = 0; i < int(places.size()); ++i) {
            // Dividing what is left by the places left loses no remainder: 10 over three places
            // gives 3, 3 and 4.
            const int share = left / (int(places.size()) - i);
            left -= share;
            running += share;
            // Shows the running total in thousands, not the share: 75000 appears as 75 with style
            // 7.
            shown.push_back({places[size_t(i)], running / 1000, FlyoutDelay(i), running / 10000});
        }
        if (flyouts) {
            flyouts(shown);
        }
    }
    round.BaseScore.Set(newBase);
    Report();
    return {diff, 0};
}

ShotScoreSummary ScoreTracker::AddPointsPuzzle_UnusedItems(int count) {
    RoundScore& round = GetRoundScore();
    const int pp = settings.PowerupPoints;
    round.BaseScore.Add(count * pp);
    if (count > 0) {
        round.PowerupOverflowCount.Add(count);
    }
    Report();
    return {0, count * pp};
}

int ScoreTracker::AddColorClearedPoints(int count) {
    const int value = settings.ColorClearBonusFor(count);
    if (value <= 0) {
        return value;
    }
    GetRoundScore().ColorClearCombo.Add(value);
    Report();
    return value;
}

void ScoreTracker::AddColorClearBonus(int clearedColorsCount) {
    const float share = settings.ColorClearShareFor(clearedColorsCount);
    RoundScore& round = GetRoundScore();
    // Rounded up, so a share of 0.1 on 1234 points gives 124.
    const float bonus = std::ceil(share * float(round.BaseScore.Get() + round.ColorClearCombo.Get()));
    if (!(bonus >= 1)) {
        return;
    }
    // The limit keeps the float within int range, as converting a larger one is undefined.
    display.ColorBonus = round.ColorClearBonus.Set(int(std::min(bonus, 2.0e9f)));
    Report();
}

void ScoreTracker::AddDailyHopperPoints(EGameMode mode, GameEndReason reason) {
    if (mode != EGameMode::Daily || reason != GameEndReason::Finish) {
        return;
    }
    RoundScore& round = GetRoundScore();
    round.BaseScore.Set(settings.DailyHopperWinPoints);
    round.ColorClearCombo.Set(0);
    round.ColorClearBonus.Set(0);
    round.TimeBonus.Set(0);
    display.DailyMaxPoints = settings.DailyHopperWinPoints;
}

void ScoreTracker::CalculateEndGameBonuses(EGameMode mode, GameEndReason reason, int clearedColorsCount) {
    // This order matters: the daily score clears the colour bonus, which would otherwise be added
    // on top of the fixed points.
    AddColorClearBonus(clearedColorsCount);
    AddDailyHopperPoints(mode, reason);
}

std::pair<float, int> ScoreTracker::AddTimeBonus(double remainingGameTime) {
    const float t = float(remainingGameTime * 10);
    // Whole tenths of a second, with halves going to the even neighbour: 12.34 s becomes 123
    // tenths, and at 50 points a second that pays 615.
    const double e = tivra::RoundHalfEven(double(t));
    RoundScore& round = GetRoundScore();
    round.TimeBonusTimeRemaining.Set(e / 10);
    const int points = round.TimeBonus.Set(int(int64_t(e) * int(settings.TimeBonus) / 10));
    Report();
    return {float(e / 10), points};
}

void ScoreTracker::PowerupActivated(int level) {
    // Adds the level rather than one, so a level 2 activation counts as two powerups used.
    PowerupsUsedCount += level;
    PowerupMaxLevel = std::max(PowerupMaxLevel, level);
}

}  // namespace Tivra3PrimeBubblePopper
