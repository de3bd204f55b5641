/*
 * Routes each call to the function set for it, else to the SDK instance. With neither, the start
 * request and the score submission log an error, while the return does nothing.
 */
#include "legacy/host_road.h"

#include <utility>

#include "legacy/utilities.h"

namespace Tivra3PrimeLegacy {

void HostRoad::AskStartRecord(tivra::Object& owner, Ready ready) const {
    if (askStartRecord) {
        askStartRecord(owner, std::move(ready));
        return;
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!sdk) {
        // ready is not called on this path, so the log is the only sign that no record will come.
        Logger::Error("HostRoad: no SDK to ask for the start record");
        return;
    }
    // The record can arrive after the owner is gone, so the callback holds a checked reference and
    // drops a late record. A set askStartRecord has to make that check itself.
    tivra::Ref<tivra::Object> alive(&owner);
    sdk->StartGame([alive, ready = std::move(ready)](const tivra::Value& record) {
        if (alive.TryGet()) {
            ready(record);
        }
    });
}

void HostRoad::Finish(int score, std::vector<Stat> keyStats, std::vector<SubScore> subScores, bool aborted,
                      std::optional<AchievementStats> achievements) const {
    if (finish) {
        finish(score, std::move(keyStats), std::move(subScores), aborted, std::move(achievements));
    } else if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->FinishGame(score, std::move(keyStats), std::move(subScores), aborted, std::move(achievements));
    } else {
        Logger::Error("HostRoad: no SDK to submit the score to");
    }
}

void HostRoad::ReturnToHost() const {
    if (returnToHost) {
        returnToHost();
    } else if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->ReturnToContainer();
    }
}

}  // namespace Tivra3PrimeLegacy
