/*
 * Turns finds, mistakes and a time fraction into points, with the counts kept in the score group
 * and the points in the parts of one game. A find is priced by its goal's progress, multiplied by
 * the power-up and bubble factors, then added to its part with saturation. The total and the
 * sub-score lines are worked out from those parts on request. InitializeSO clears the counters, so
 * it belongs before a game's first find.
 */
#include "games/hiddenobject/rules/score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/format.h"

namespace Tivra3PrimeHiddenObject {

int SaturatedInt(int64_t value) {
    return int(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Widens before adding: two ints near the limit would overflow in int arithmetic before any clamp
// could act.
void AddSaturated(TivProto::DataLockerInt& part, int points) {
    part.Set(SaturatedInt(int64_t(part.Get()) + points));
}

void ScoreSO::InitializeSO() {
    // The multiplier is a factor, so its neutral start is 1; at 0 every find would score nothing.
    PowerUpMultiplier.SetValue(1);
    for (IntValue* v : {&GoalsCompletedCount, &GoalObjectCount, &MultipleGoalObjectCount, &ExtraGoalObjectCount,
                        &SpecialObjectCount, &MistakeObjectCount, &InteractiveObjectCount, &PowerupObjectCount}) {
        v->SetValue(0);
    }
}

// Five ints cannot overflow the 64-bit sum, and a negative sum shows as 0. MistakePenalty is left
// out because mistakes cost seconds, not points.
int GameScore::TotalScore() const {
    const int64_t sum = int64_t(GoalObjectScore.Get()) + ExtraGoalObjectScore.Get() + SpecialObjectScore.Get() +
                        TimeBonus.Get() + PerfectGameBonus.Get();
    return int(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

std::vector<SubScoreLine> GameScore::GetSubScores(const HODataLockerConfig& config, const ScoreSO& score,
                                                  bool roundMode) const {
    // A count of zero gives an empty description, while the goal line prints its zero, as in "0 /
    // 5".
    auto countText = [](int n) { return n >= 1 ? std::to_string(n) : std::string(); };
    std::vector<SubScoreLine> lines;
    lines.push_back({"GOAL OBJECT\nSCORE",
                     tivra::Format("{0} / {1}", score.GoalsCompletedCount.Value(), config.MaxGoals()),
                     GoalObjectScore.Get()});
    lines.push_back({"EXTRA GOAL\nOBJECTS", countText(score.ExtraGoalObjectCount.Value()), ExtraGoalObjectScore.Get()});
    lines.push_back({"TREASURE\nBONUS", countText(score.SpecialObjectCount.Value()), SpecialObjectScore.Get()});
    lines.push_back(
        {"TIME\nBONUS", roundMode ? tivra::Format("Out of {0}", config.MaxTimeBonusOfGame()) : "", TimeBonus.Get()});
    lines.push_back({"PERFECT\nGAME BONUS", "", PerfectGameBonus.Get()});
    return lines;
}

// The finds a goal requires pay the first entry, later ones climb the table and then stay on its
// last entry. With GoalCollectTimes 3 and four entries, counts 0 to 2 give index 0, count 3 gives
// 1, and count 5 or more gives 3.
int ScoreRules::GoalObjectScore(int completedCount) const {
    const int length = config.PointsPerObject.Length();
    if (length < 1) {
        return 0;
    }
    const int index = std::clamp(completedCount + 1 - int(config.GoalCollectTimes), 0, length - 1);
    return config.PointsPerObject.Get(index);
}

int ScoreRules::ScoreMultiplier(bool inBubble) const {
    const int m = score.PowerUpMultiplier.Value();
    return inBubble ? SaturatedInt(int64_t(m) * int(config.BubblePointsMultiplier)) : m;
}

int ScoreRules::AddRegular(int completedCount, bool inBubble) {
    const int points = SaturatedInt(int64_t(GoalObjectScore(completedCount)) * ScoreMultiplier(inBubble));
    const int gct = int(config.GoalCollectTimes);
    // completedCount excludes this find. With GoalCollectTimes 3, count 2 is the find that
    // completes the goal and count 3 is the first extra.
    if (completedCount > gct - 1) {
        ScoreSO::Increment(score.ExtraGoalObjectCount);
        AddSaturated(game.ExtraGoalObjectScore, points);
    } else {
        AddSaturated(game.GoalObjectScore, points);
        if (completedCount + 1 == gct) {
            ScoreSO::Increment(score.GoalsCompletedCount);
        }
    }
    // Extras are counted here too, which is why MeanderTimeBonusFraction subtracts them.
    ScoreSO::Increment(score.GoalObjectCount);
    if (completedCount > 0) {
        ScoreSO::Increment(score.MultipleGoalObjectCount);
    }
    return points;
}

int ScoreRules::AddSpecial(bool inBubble) {
    ScoreSO::Increment(score.SpecialObjectCount);
    const int points = SaturatedInt(int64_t(int(config.PointsPerSpecialObject)) * ScoreMultiplier(inBubble));
    AddSaturated(game.SpecialObjectScore, points);
    return points;
}

// The penalty is recorded in the game's parts and returned, but the clock is not touched here: the
// caller charges it.
double ScoreRules::AddMistake(bool inBubble) {
    ScoreSO::Increment(score.MistakeObjectCount);
    const int factor = bool(config.MultipliersAffectMistakes) ? ScoreMultiplier(inBubble) : 1;
    const int penalty = SaturatedInt(int64_t(int(config.MistakePenalty)) * factor);
    AddSaturated(game.MistakePenalty, penalty);
    return double(penalty);
}

int ScoreRules::CalculateTimeBonus(double fraction) {
    // Narrowing to float drops tiny double excess before the ceiling, so 300.00000000000006 gives
    // 300, not 301. A real fraction still rounds up: 500 x 0.2501 = 125.05 gives 126.
    const float product = float(double(int(config.MaxTimeBonus)) * fraction);
    // A float of the largest bonuses rounds past an int's range, where converting it would be undefined.
    const int bonus = int(std::clamp(std::ceil(double(product)), double(INT32_MIN), double(INT32_MAX)));
    AddSaturated(game.TimeBonus, bonus);
    return bonus;
}

// With 4 goals of 3 finds, 12 are required; 10 finds with 1 extra among them give 9 / 12 = 0.75.
double ScoreRules::MeanderTimeBonusFraction() const {
    const int required = int(config.TotalGoals) * int(config.GoalCollectTimes);
    if (required <= 0) {
        return 0;
    }
    const double made = double(score.GoalObjectCount.Value() - score.ExtraGoalObjectCount.Value());
    return std::clamp(made / double(required), 0.0, 1.0);
}

void ScoreRules::SetPerfectGameBonus() {
    // Set rather than added, so a repeated call does not pay the bonus twice.
    game.PerfectGameBonus.Set(int(config.PointsForPerfectGame));
}

}  // namespace Tivra3PrimeHiddenObject
