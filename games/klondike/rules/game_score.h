/*
 * Describes the outcome of a game as two flat structs of plain values, one for the final score and
 * one for achievements, each starting as a game not won with its numbers at zero.
 */
#pragma once
// The final score record of a game, its sub-scores and its achievement record.

#include <string>
#include <vector>

#include "games/common/world/sub_score.h"

namespace Tivra3PrimeKlondike {

// It is used here only by reference, so the forward declaration spares this header config.h.
class DataLockerConfig;

struct GameScore {
    bool WonGame = false;
    int TotalScore = 0;
    int TimeRemainingSeconds = 0;
    int MoveScore = 0;
    int TimeBonus = 0;
    int ShuffleScore = 0;
    int CardsCompleted = 0;
    int Redeals = 0;
    int GameDuration = 0;
    int cardsAvailable = 0;

    // Needed because the constructor below suppresses the implicit one, and GameLogic holds a
    // finalScore from its start.
    GameScore() = default;
    GameScore(int cardsCompleted, float timeRemainingSeconds, int score, int shuffleScore, bool won, int redeals,
              float maxTimeSeconds, const DataLockerConfig& config);
};

using Tivra3PrimeCommon::SubScore;

struct AchievementStatsForRound {
    bool WonGame = false;
    int TimeRemainingSeconds = 0;
    int TimeBonus = 0;
    int MoveScore = 0;
    int CardsCompleted = 0;
    int ShuffleScore = 0;
    int TotalScore = 0;
    int Redeals = 0;
    int GameDurationSeconds = 0;
    bool IsAnyCard = false;
    bool IsQueensOnly = false;
    bool IsAceInTheHole = false;
    bool Is1CardDraw = false;
    bool Is3CardDraw = false;

    std::string ToString() const;
};

std::vector<SubScore> GetSubScores(const GameScore& score, const DataLockerConfig& config);

}  // namespace Tivra3PrimeKlondike
