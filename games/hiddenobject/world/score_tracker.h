#pragma once
// The score tracker: the modes' verdicts on each tap become points in the game's score parts, and every gain flies
// as it is won: straight to the score while the camera travels (the path modes), into the round's bubble while the
// round camera stands on its spot, where the points wait until the bubble pops at the round's end. A mistake costs
// seconds rather than points, charged as its flyout reaches the clock. Every change of the total is told to the
// input log.

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "games/hiddenobject/rules/game_system.h"
#include "games/hiddenobject/rules/score.h"

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

class ScoreTracker : public GameSystem {
public:
    explicit ScoreTracker(HiddenWorld& world) : world(world) {}

    // A new game's score parts, every one at 0.
    void InitializeSystem() override;
    void DeinitializeSystem() override {}

    int GoalObjectScore(int completedCount) const { return scoreRules->GoalObjectScore(completedCount); }
    int ScoreMultiplier(bool inBubble) const { return scoreRules->ScoreMultiplier(inBubble); }
    // A goal object found with its goal at `completedCount` finds, a treasure, a wrong tap; `position` is the tap's
    // column point and `inBubble` whether the object rose in a bubble.
    void AddRegular(glm::vec2 position, int completedCount, bool inBubble);
    void AddSpecial(glm::vec2 position, bool inBubble);
    void AddMistake(glm::vec2 position, bool inBubble);
    // ceil(MTB x fraction), added to the time bonus; the total's change is told.
    int CalculateTimeBonus(double fraction);
    // The path's bonus for the share of its required finds made, flown to the score.
    void AddMeanderTimeBonus();
    void AddPerfectGameBonus();
    // A round begins: it is counted, and its bubble comes up a moment later.
    void HandleRoundStart(int roundGoals);
    // A round ends: its time bonus flies from the bubble to the score, and the bubble pops its points there.
    void HandleRoundEnd(int timeBonus);
    // The score the display shows: the total without what still waits in the bubble.
    void CalculateScore();
    const GameScore& UpdateFinalScore();

    std::unique_ptr<GameScore> gameScore;
    std::unique_ptr<ScoreRules> scoreRules;

    // The round's bubble while it lives: the points flown into it, in the order they were won.
    struct ScoreBubbleState {
        std::vector<int> scores;
    };
    std::optional<ScoreBubbleState> activeBubble;
    // The live bubble, made (and shown a moment later) when none lives.
    ScoreBubbleState& ActiveBubble();

private:
    // Points from a column point: to the score while the camera moves, else into the round's bubble.
    void SpawnFlyer(glm::vec2 position, int points);
    // Points that fly to the score, which shows them as they land.
    void FlyToScore(glm::vec2 position, int points);
    // Where a bonus flyout starts: the display's point for it, or the middle of the play area.
    glm::vec2 BonusStart(std::optional<glm::vec2> root) const;

    HiddenWorld& world;
};

}  // namespace Tivra3PrimeHiddenObject
