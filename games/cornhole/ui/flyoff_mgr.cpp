/*
 * Queues fly-off requests and hands them to the shared manager in order of arrival, at most one
 * per request or update, once the accumulated time has passed the blocked time.
 */
#include "games/cornhole/ui/flyoff_mgr.h"

#include <utility>

#include "engine/core/clock.h"

namespace Tivra3PrimeCornhole {

void FlyoffMgr::RequestFlyoff(Tivra3PrimeCommon::FlyoffParameters parameters) {
    // An ignored kind is dropped before it is queued, and its OnFinish does not run.
    if (const Tivra3PrimeCommon::FlyoffManager* shared = flyoffs.TryGet();
        shared && shared->library.ignored && *shared->library.ignored == parameters.Type) {
        return;
    }
    pendingFlyoffs.push_back(std::move(parameters));
    ProcessQueue();
}

void FlyoffMgr::AbortAllFlyoffs() {
    // Waiting requests go without their OnFinish being called.
    pendingFlyoffs.clear();
    if (Tivra3PrimeCommon::FlyoffManager* shared = flyoffs.TryGet()) {
        shared->AbortAllFlyoffs(false);
    }
}

void FlyoffMgr::OnUpdate() {
    timeAccum += tivra::Time::DeltaTime();
    ProcessQueue();
}

void FlyoffMgr::ProcessQueue() {
    if (pendingFlyoffs.empty() || !(timeAccum > timeBlockedUntil)) {
        return;
    }
    // Taken off the queue before it is started, so an OnFinish that requests another fly-off finds
    // the queue consistent.
    Tivra3PrimeCommon::FlyoffParameters next = std::move(pendingFlyoffs.front());
    pendingFlyoffs.erase(pendingFlyoffs.begin());
    if (Tivra3PrimeCommon::FlyoffManager* shared = flyoffs.TryGet()) {
        shared->TriggerFlyoff(std::move(next));
    } else if (next.OnFinish) {
        // With nowhere to fly, the points land at once.
        next.OnFinish();
    }
}

}  // namespace Tivra3PrimeCornhole
