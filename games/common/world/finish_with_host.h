#pragma once
// Hands a game's final score to the host: its total, its key stats, its sub-score lines and its achievement record.
// Nothing is sent without an SDK instance.

#include <optional>
#include <vector>

#include "games/common/world/sub_score.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCommon {

void FinishWithHost(int total, std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> stats, const std::vector<SubScore>& lines,
                    bool aborted, std::optional<Tivra3PrimeAPI::Tivra3Prime::AchievementStats> achievements);
// The same with the lines as the SDK takes them, as the legacy runtime's score report gives them.
void FinishWithHost(int total, std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> stats,
                    std::vector<Tivra3PrimeAPI::Tivra3Prime::SubScore> lines, bool aborted,
                    std::optional<Tivra3PrimeAPI::Tivra3Prime::AchievementStats> achievements);

}  // namespace Tivra3PrimeCommon
