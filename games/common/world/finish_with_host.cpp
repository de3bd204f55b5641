/*
 * Hands a finished game's total, stats, score lines and achievements to the SDK; the overload for
 * the game's own score lines first converts them to the SDK's type.
 */
#include "games/common/world/finish_with_host.h"

#include <utility>

namespace Tivra3PrimeCommon {

void FinishWithHost(int total, std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> stats, const std::vector<SubScore>& lines,
                    bool aborted, std::optional<Tivra3PrimeAPI::Tivra3Prime::AchievementStats> achievements) {
    std::vector<Tivra3PrimeAPI::Tivra3Prime::SubScore> subs;
    subs.reserve(lines.size());
    for (const SubScore& s : lines) {
        subs.push_back({s.name, s.description, s.value});
    }
    // The type of `subs` selects the other overload, so this does not call itself.
    FinishWithHost(total, std::move(stats), std::move(subs), aborted, std::move(achievements));
}

void FinishWithHost(int total, std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> stats,
                    std::vector<Tivra3PrimeAPI::Tivra3Prime::SubScore> lines, bool aborted,
                    std::optional<Tivra3PrimeAPI::Tivra3Prime::AchievementStats> achievements) {
    // Without an SDK instance the call does nothing, and the result is reported nowhere.
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->FinishGame(total, std::move(stats), std::move(lines), aborted, std::move(achievements));
    }
}

}  // namespace Tivra3PrimeCommon
