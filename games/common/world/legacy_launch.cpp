/*
 * Points the legacy road's three callbacks at the shared launch code, each holding what it needs
 * by value because they outlive this call.
 */
#include "games/common/world/legacy_launch.h"

#include <memory>
#include <utility>

#include "games/common/world/finish_with_host.h"
#include "games/common/world/launch_steps.h"
#include "games/common/world/return_to_host.h"

namespace Tivra3PrimeCommon {

void UseSharedLaunchSteps(Tivra3PrimeLegacy::HostRoad& road, tivra::Ref<TivProto::PoolsManager> pools) {
    using Road = Tivra3PrimeLegacy::HostRoad;
    // Shared by every copy of the callback, so there is one asked flag; a request copied into each
    // could ask the SDK again.
    auto request = std::make_shared<StartRequest>();
    road.askStartRecord = [request](tivra::Object& owner, Road::Ready ready) {
        request->Ask(&owner, [ready = std::move(ready)](tivra::Object&, const tivra::Value& record) { ready(record); });
    };
    road.finish = [](int score, std::vector<Road::Stat> keyStats, std::vector<Road::SubScore> subScores, bool aborted,
                     std::optional<Road::AchievementStats> achievements) {
        FinishWithHost(score, std::move(keyStats), std::move(subScores), aborted, std::move(achievements));
    };
    road.returnToHost = [pools] { ReturnToHost(pools); };
}

}  // namespace Tivra3PrimeCommon
