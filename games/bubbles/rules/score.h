#pragma once
// The score: each shot's popped and dropped bubbles at an escalating value, multiplied by the multiplier powerups
// among the popped ones; colour-clear combos during play; the colour-clear bonus, the time bonus and the daily
// fixed score at the end. One record a round; the game's total is the sum of the rounds'.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/curve.h"
#include "games/bubbles/rules/config.h"

namespace Tivra3PrimeBubblePopper {

// Every part is kept in the launch's value store, each created at 0.
struct RoundScore {
    DataLockerInt BaseScore{0};
    DataLockerInt ColorClearCombo{0};
    DataLockerInt ColorClearBonus{0};
    DataLockerDouble TimeBonusTimeRemaining{0.0};
    DataLockerInt TimeBonus{0};
    DataLockerInt UnusedItemsScore{0};
    DataLockerInt PowerupOverflowCount{0};
    DataLockerInt PuzzleModePercentage10{0};
    DataLockerInt PuzzleModeClearScore{0};

    int TotalScore() const;
};

struct GameScore {
    std::vector<RoundScore> Rounds;
    // The record of a 1-based round, clamped to the rounds there are.
    RoundScore& GetRoundScore(int round);
    const RoundScore& GetRoundScore(int round) const;
    int TotalScore() const;
};

// What the outro replays of the round's end.
struct HudPointsDisplayAfterGameOver {
    int FinalShot = 0;
    int RemainingPowerups = 0;
    int ColorBonus = 0;
    int DailyMaxPoints = 0;
    int TimeBonus = 0;
    float TimeBonusSeconds = 0;
};

struct ShotScoreSummary {
    int BubblePoints = 0;
    int PowerupPoints = 0;
};

// One floating number of a shot, at a board position after a delay.
struct Flyout {
    glm::vec2 position{0};
    int points = 0;
    float delay = 0;
    int styleOverride = -1;
};

// A popped bubble as scoring sees it: where it stood and its multiplier steps.
struct ScoredBubble {
    glm::vec2 position{0};
    int scoreMultiplier = 0;
};

struct ResultStat {
    std::string name;
    std::string value;
};
struct ResultSubScore {
    std::string name;
    std::string description;
    int value = 0;
};

class ScoreTracker {
public:
    ScoreTracker(BubblePopperDataLocker& settings, int rounds);

    // The current round total, after every change but the daily fixed score's (the input telemetry).
    std::function<void(int)> scoreChanged;
    std::function<void(const std::vector<Flyout>&)> flyouts;

    static constexpr int kPuzzleModeScoreTarget = 100000;
    // A flyout's place in the sequence (up to `maxFlyoutsBeforeDelayCap`) to its share of `maxDelay` seconds: the
    // ripple eases out from the impact, quick at first and slower at the edge.
    tivra::Ease flyoutDelayCurve = tivra::Ease::OutQuad;
    float maxDelay = 1;
    int maxFlyoutsBeforeDelayCap = 10;

    static int CalculatePoints(int basePoints, int count, int cap);
    static int CalculatePoints(int pointsPerMatch, int matchesCount);

    void SetRound(int round) { currentRound = round; }
    int Round() const { return currentRound; }
    // Every set-up: a new, zeroed record of what the outro replays. The game score and the counts of the game
    // stay.
    void ReInitializeSystem() { display = {}; }
    GameScore& GetScore() { return gameScore; }
    const GameScore& GetScore() const { return gameScore; }
    RoundScore& GetRoundScore() { return gameScore.GetRoundScore(currentRound); }
    HudPointsDisplayAfterGameOver& PointsDisplayAfterGameOver() { return display; }

    ShotScoreSummary AddPoints(const std::vector<ScoredBubble>& matches, const std::vector<glm::vec2>& floaters,
                               int overflowPowerups, int remainingColors);
    ShotScoreSummary AddPointsPuzzle(int startingHopperBubbles, int startingGridBubbles, int remainingGridBubbles,
                                     int remainingHopperBubbles, bool gridEmpty,
                                     const std::vector<glm::vec2>& clearedBubbles, int overflowCount);
    ShotScoreSummary AddPointsPuzzle_UnusedItems(int unusedItemCount);
    int AddColorClearedPoints(int clearedColorsCount);
    void CalculateEndGameBonuses(EGameMode mode, GameEndReason reason, int clearedColorsCount);
    void AddColorClearBonus(int clearedColorsCount);
    void AddDailyHopperPoints(EGameMode mode, GameEndReason reason);
    // The seconds counted and the points.
    std::pair<float, int> AddTimeBonus(double remainingGameTime);
    void PowerupActivated(int level);

    int PointsWith2ColorsLeft = 0;
    int PowerupsUsedCount = 0;
    int PowerupMaxLevel = 0;
    std::vector<ResultStat> stats;
    std::vector<ResultSubScore> subScores;
    // The mode builds the expanded results as its round ends; the flow submits those present at the summary.
    void SetExpandedResults(std::vector<ResultStat> newStats, std::vector<ResultSubScore> newSubScores) {
        stats = std::move(newStats);
        subScores = std::move(newSubScores);
    }
    std::pair<std::vector<ResultStat>, std::vector<ResultSubScore>> GetExpandedResults() const {
        return {stats, subScores};
    }

private:
    void Report();
    float FlyoutDelay(int index) const;

    BubblePopperDataLocker& settings;
    GameScore gameScore;
    HudPointsDisplayAfterGameOver display;
    int currentRound = 1;
};

}  // namespace Tivra3PrimeBubblePopper
