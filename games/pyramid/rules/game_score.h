/*
 * Carries the result of a finished game as plain values, which the functions at the end turn into
 * sub-scores, stats and achievement figures.
 */
#pragma once
// The final score record of a game, its sub-scores, key stat and achievement record.

#include <string>
#include <vector>

#include "games/common/world/sub_score.h"

namespace Tivra3PrimeStonerise {

// Declared only, since the config is passed by reference; this header therefore need not include
// config.h.
class GameDataLocker;

// A default record is a lost game with zero points, so a field left unset adds nothing.
struct GameScore {
    bool WonGame = false;
    int TotalScore = 0;
    int TimeRemainingSeconds = 0;
    int pyramidTotalCards = 0;
    int pyramidCardsMatched = 0;
    int totalMatches = 0;
    int totalCardsRemaining = 0;
    int reshuffles = 0;
    int MoveScore = 0;
    int StreakBonus = 0;
    int CardRemainingBonus = 0;
    int ReshuffleCost = 0;
    int CompletionBonus = 0;
    int TimeBonus = 0;
    int MaxStreak = 0;
    int NumberOfRedraws = 0;
    bool CompletedWithHeldStone = false;
    int GameDuration = 0;
};

struct AchievementStatsForRound {
    int FinalScore = 0;
    int NumberOfRedraws = 0;
    int MaxStreak = 0;
    bool GameSolved = false;
    int ElapsedTimeSeconds = 0;
    int StonesRemainingBonus = 0;
    bool LastMatchMadeWithHeldStone = false;
};

using Tivra3PrimeCommon::SubScore;

// The value is text, so a number must be formatted before it is stored here.
struct Stat {
    std::string name;
    std::string value;
};

std::vector<SubScore> GetSubScores(const GameScore& score, const GameDataLocker& config);
std::vector<Stat> GetStats(const GameScore& score);
AchievementStatsForRound GetAchievementStats(const GameScore& score, bool lastMatchMadeWithHeldStone);

}  // namespace Tivra3PrimeStonerise
