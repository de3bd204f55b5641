/*
 * Turns each verdict on a tap into points through `scoreRules`, which book them in `gameScore`,
 * and then sends a flyout that only shows what is already booked. The camera decides the route:
 * while it moves the points fly to the score, otherwise they are also counted in `PointsInBubble`
 * and held back from the display until the round ends. Flyout callbacks therefore carry no score
 * of their own and call `CalculateScore()`, which works the figure out again. `InitializeSystem()`
 * has to run before any points are added.
 */
#include "games/hiddenobject/world/score_tracker.h"

#include "engine/core/format.h"
#include "games/common/world/while_alive.h"
#include "games/hiddenobject/world/hidden_world.h"

namespace Tivra3PrimeHiddenObject {

using Tivra3PrimeCommon::WhileAlive;

void ScoreTracker::InitializeSystem() {
    // The rules are built on this score object, so it has to exist first, and a fresh score needs
    // fresh rules with it.
    gameScore = std::make_unique<GameScore>();
    scoreRules = std::make_unique<ScoreRules>(*world.config, world.scoreSO, *gameScore);
    activeBubble.reset();
}

void ScoreTracker::AddRegular(glm::vec2 position, int completedCount, bool inBubble) {
    SpawnFlyer(position, scoreRules->AddRegular(completedCount, inBubble));
    // This is the full total, bubble points included, so it can run ahead of the score on display.
    world.antiCheat.ScoreChanged.Raise(gameScore->TotalScore());
}

void ScoreTracker::AddSpecial(glm::vec2 position, bool inBubble) {
    SpawnFlyer(position, scoreRules->AddSpecial(inBubble));
    world.antiCheat.ScoreChanged.Raise(gameScore->TotalScore());
}

void ScoreTracker::AddMistake(glm::vec2 position, bool inBubble) {
    const double penalty = scoreRules->AddMistake(inBubble);
    // The seconds are charged when the penalty's flyout reaches the clock, and not after the game has ended.
    world.View().Flyout(position, FlyoutTarget::Time, tivra::Format("-{0}<size=80%>s", int(penalty)),
                        WhileAlive(&world, [penalty](HiddenWorld& w) {
                            if (!w.IsGameOver()) {
                                w.timer.OnTimePenalty.Raise(penalty);
                            }
                        }));
}

ScoreTracker::ScoreBubbleState& ScoreTracker::ActiveBubble() {
    // Round start and `SpawnFlyer()` both come through here, so points won with no live bubble
    // still find a place.
    if (!activeBubble) {
        activeBubble.emplace();
    }
    return *activeBubble;
}

void ScoreTracker::SpawnFlyer(glm::vec2 position, int points) {
    if (world.cameraSO.IsCameraMoving.Value()) {
        FlyToScore(position, points);
        return;
    }
    // Counted at once, not on landing. With a total of 500 of which 120 sit in the bubble,
    // `CalculateScore()` shows 380.
    AddSaturated(gameScore->PointsInBubble, points);
    ActiveBubble().scores.push_back(points);
    world.View().Flyout(position, FlyoutTarget::Bubble, tivra::Format("{0:N0}", points),
                        WhileAlive(&world, [points](HiddenWorld& w) { w.View().BubbleAdd(points); }));
}

// Landing order does not matter: with 100 and 50 in the air, the first to land already shows both,
// as the total holds them.
void ScoreTracker::FlyToScore(glm::vec2 position, int points) {
    world.View().Flyout(position, FlyoutTarget::Score, tivra::Format("{0:N0}", points),
                        WhileAlive(&world, [](HiddenWorld& w) { w.scoreTracker.CalculateScore(); }));
}

glm::vec2 ScoreTracker::BonusStart(std::optional<glm::vec2> root) const {
    return root ? *root : world.tuning->areas.ValidBounds.centre;
}

int ScoreTracker::CalculateTimeBonus(double fraction) {
    // Starts no flyout; the caller gets the bonus back and flies it, as `AddMeanderTimeBonus()`
    // does.
    const int bonus = scoreRules->CalculateTimeBonus(fraction);
    world.antiCheat.ScoreChanged.Raise(gameScore->TotalScore());
    return bonus;
}

void ScoreTracker::AddMeanderTimeBonus() {
    const int bonus = CalculateTimeBonus(scoreRules->MeanderTimeBonusFraction());
    // The path's bonus is the clock's: it flies from the time to the score.
    if (bonus > 0) {
        FlyToScore(BonusStart(world.View().TimeBonusRootPoint()), bonus);
    }
}

void ScoreTracker::AddPerfectGameBonus() {
    scoreRules->SetPerfectGameBonus();
    world.antiCheat.ScoreChanged.Raise(gameScore->TotalScore());
    FlyToScore(BonusStart(world.View().TimeBonusRootPoint()), int(world.config->PointsForPerfectGame));
}

void ScoreTracker::HandleRoundStart(int) {
    gameScore->RoundsPlayed.Add(1);
    ActiveBubble();
    world.View().BubbleShowDelayed();
}

void ScoreTracker::HandleRoundEnd(int timeBonus) {
    // The bonus the narwhal counted up at the end of its track flies on from the bubble there.
    if (timeBonus > 0) {
        FlyToScore(BonusStart(world.View().BubbleRootPoint()), timeBonus);
    }
    std::vector<int> scores;
    if (activeBubble) {
        // Emptied before the pop, so that the next `CalculateScore()` no longer holds these points
        // back: 380 becomes 500.
        gameScore->PointsInBubble.Set(0);
        scores = std::move(activeBubble->scores);
        activeBubble.reset();
        world.View().BubblePop(scores, WhileAlive(&world, [](HiddenWorld& w) { w.scoreTracker.CalculateScore(); }));
    }
    // With no points to pop, the display is brought up to date now.
    if (scores.empty()) {
        CalculateScore();
    }
}

void ScoreTracker::CalculateScore() {
    // Before the first `InitializeSystem()` there is no score to show.
    if (!gameScore) {
        return;
    }
    const int shown = gameScore->TotalScore() - gameScore->PointsInBubble.Get();
    world.scoreSO.OnNewScore.Raise(shown, world.scoreSO.SpecialObjectCount.Value());
}

// Returns the live score, not a copy; the next `InitializeSystem()` replaces that object and ends
// the reference.
const GameScore& ScoreTracker::UpdateFinalScore() {
    CalculateScore();
    return *gameScore;
}

}  // namespace Tivra3PrimeHiddenObject
