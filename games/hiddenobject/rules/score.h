#pragma once
// Points of a hidden-object game: the score group (the power-up multiplier, the counters the hints and the
// summary read, the total's event), the score parts of one game and their total and sub-score lines, and the
// arithmetic of each find, mistake and bonus.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/core/data_locker_type.h"
#include "games/common/systems/group_asset.h"
#include "games/hiddenobject/rules/timer.h"

namespace Tivra3PrimeHiddenObject {

class ScoreSO : public Tivra3PrimeCommon::GroupAsset {
public:
    IntValue PowerUpMultiplier;
    IntValue GoalsCompletedCount, GoalObjectCount, MultipleGoalObjectCount, ExtraGoalObjectCount, SpecialObjectCount,
        MistakeObjectCount, InteractiveObjectCount, PowerupObjectCount;
    tivra::Event<int> OnTimeBonus;
    // The shown score (points still in the round's bubble left out) and the treasures found.
    tivra::Event<int, int> OnNewScore;

    void InitializeSO() override;
    static void Increment(IntValue& v) { v.SetValue(v.Value() + 1); }
};

// A sum or product of points, held to an int's range: a record's largest values saturate rather than wrap.
int SaturatedInt(int64_t value);
void AddSaturated(TivProto::DataLockerInt& part, int points);

struct SubScoreLine {
    std::string name;
    std::string description;
    int value = 0;
};

class GameScore {
public:
    TivProto::DataLockerInt GoalObjectScore{0};
    TivProto::DataLockerInt ExtraGoalObjectScore{0};
    TivProto::DataLockerInt SpecialObjectScore{0};
    TivProto::DataLockerInt MistakePenalty{0};
    TivProto::DataLockerInt TimeBonus{0};
    TivProto::DataLockerInt RoundsPlayed{0};
    TivProto::DataLockerInt PerfectGameBonus{0};
    TivProto::DataLockerInt PointsInBubble{0};

    int TotalScore() const;
    // Goal objects, extras, treasures, time bonus and the perfect game, as the SDK takes them.
    std::vector<SubScoreLine> GetSubScores(const HODataLockerConfig& config, const ScoreSO& score,
                                           bool roundMode) const;
};

// The arithmetic of the score tracker; the caller shows what it returns.
class ScoreRules {
public:
    ScoreRules(const HODataLockerConfig& config, ScoreSO& score, GameScore& game)
        : config(config), score(score), game(game) {}

    // The points of a goal object found with the goal at `completedCount` finds.
    int GoalObjectScore(int completedCount) const;
    int ScoreMultiplier(bool inBubble) const;
    // Returns the points won.
    int AddRegular(int completedCount, bool inBubble);
    int AddSpecial(bool inBubble);
    // Returns the seconds to charge once the mistake's flyout lands.
    double AddMistake(bool inBubble);
    // ceil(MTB x fraction), added to the time bonus.
    int CalculateTimeBonus(double fraction);
    // The share of the path's required finds made.
    double MeanderTimeBonusFraction() const;
    void SetPerfectGameBonus();

private:
    const HODataLockerConfig& config;
    ScoreSO& score;
    GameScore& game;
};

}  // namespace Tivra3PrimeHiddenObject
