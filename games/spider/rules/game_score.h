#pragma once
// The final score record of a game and its sub-scores.

#include <string>
#include <vector>

#include "games/common/world/sub_score.h"

namespace Tivra3PrimeSpider {

class DataLockerConfig;

using Tivra3PrimeCommon::SubScore;

struct GameScore {
    bool WonGame = false;
    double TimeRemainingSeconds = 0;
    int RevealCount = 0;
    int RevealScore = 0;
    int SequenceCount = 0;
    int SequenceScore = 0;
    int TimeBonus = 0;
    int BonusColumnScore = 0;
    int TotalScore = 0;
    // The configuration's values that the sub-scores and the end screen show.
    int ScoreForOpen = 0;
    int ScoreForSequence = 0;
    int MaxSequences = 1;
    bool hasBonusColumn = false;
    bool hasTimeScore = false;

    GameScore() = default;
    GameScore(float timeRemainingSeconds, int revealCount, int sequenceCount, bool bonusColumnUsed, bool won,
              const DataLockerConfig& config);

    std::vector<SubScore> GetSubScores() const;
    // The share of the time bonus earned: "0.##" of completed sequences over all of them.
    std::string SequenceShare() const;
};

}  // namespace Tivra3PrimeSpider
