#pragma once
// The three calls a legacy game's life cycle makes to the host: asking for the start record, handing in the final
// score and going back to the container. A game's scene points them at the games' shared launch steps; a call left
// unset goes to the SDK directly, as the runtime's own tests run it.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLegacy {

struct HostRoad {
    using Stat = Tivra3PrimeAPI::Tivra3Prime::Stat;
    using SubScore = Tivra3PrimeAPI::Tivra3Prime::SubScore;
    using AchievementStats = Tivra3PrimeAPI::Tivra3Prime::AchievementStats;
    using Ready = std::function<void(const tivra::Value& startRecord)>;

    // Asks for the start record for `owner`, which hears it through `ready` only while it lives.
    std::function<void(tivra::Object& owner, Ready ready)> askStartRecord;
    std::function<void(int score, std::vector<Stat> keyStats, std::vector<SubScore> subScores, bool aborted,
                       std::optional<AchievementStats> achievements)>
        finish;
    std::function<void()> returnToHost;

    void AskStartRecord(tivra::Object& owner, Ready ready) const;
    void Finish(int score, std::vector<Stat> keyStats, std::vector<SubScore> subScores, bool aborted,
                std::optional<AchievementStats> achievements) const;
    void ReturnToHost() const;
};

}  // namespace Tivra3PrimeLegacy
