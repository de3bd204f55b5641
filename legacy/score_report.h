#pragma once
// The score source that the end of a game reads. The base keeps the score in the SDK's value store; each game
// installs a subclass that adds its key stats, sub-scores and achievement stats.

#include <vector>

#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLegacy {

class LMScoreReport {
public:
    using Stat = Tivra3PrimeAPI::Tivra3Prime::Stat;
    using SubScore = Tivra3PrimeAPI::Tivra3Prime::SubScore;
    using AchievementStats = Tivra3PrimeAPI::Tivra3Prime::AchievementStats;

    static constexpr const char* SCORE_KEY = "LMScore";

    virtual ~LMScoreReport() = default;
    virtual int GetCurrentScore();
    // None in the base.
    virtual std::vector<Stat> GetKeyStats(bool hasAborted) { return {}; }
    virtual std::vector<SubScore> GetSubScores(bool hasAborted) { return {}; }
    virtual AchievementStats GetAchievementStats() { return {}; }

    // Stores the score and stamps it on later input telemetry.
    void OnScoreUpdate(int score);
};

}  // namespace Tivra3PrimeLegacy
