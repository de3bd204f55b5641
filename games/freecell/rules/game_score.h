#pragma once
// The final score record of a game and its sub-scores.

#include <string>
#include <vector>

#include "games/common/world/sub_score.h"

namespace Tivra3PrimeSolitaireFreecell {

class DataLockerConfig;

struct GameScore {
    bool WonGame = false;
    int TotalScore = 0;
    double TimeRemainingSeconds = 0;
    int scorePerSecondRemaining = 0;
    int MoveScore = 0;
    int TimeBonus = 0;
    double CellFactor = 1;
    int cardsUncovered = 0;
    int cardsTotal = 0;

    GameScore() = default;
    // Computes the time bonus: the whole seconds left times the points a second, scaled by the share of cards
    // uncovered. A won game counts every card uncovered, so its share is 1 even when no card was left to uncover.
    GameScore(float cellFactor, int cardsUncovered, int cardsTotal, double timeRemaining, int moveScore, bool won,
              const DataLockerConfig& config);
};

using Tivra3PrimeCommon::SubScore;

std::vector<SubScore> GetSubScores(const GameScore& score);
// Seconds as "m:ss", fractions dropped.
std::string MinutesSeconds(double seconds);

}  // namespace Tivra3PrimeSolitaireFreecell
