#pragma once
// The game's fly-off requests: a queue in front of the shared fly-off manager that starts at most one request a call,
// the oldest first, once the queue's own clock (scaled game time) is past the time it is blocked until. A request is
// looked at once when it is made and the queue once every frame, so that requests made while the queue is blocked
// set off one a frame after it opens.

#include <limits>
#include <vector>

#include "engine/scene/component.h"
#include "games/common/ui/flyoff_manager.h"

namespace Tivra3PrimeCornhole {

class FlyoffMgr : public tivra::Component {
public:
    tivra::Ref<Tivra3PrimeCommon::FlyoffManager> flyoffs;
    float timeBlockedUntil = std::numeric_limits<float>::lowest();
    float timeAccum = 0;

    // Queues the request (a kind the library ignores is dropped) and looks at the queue once.
    void RequestFlyoff(Tivra3PrimeCommon::FlyoffParameters parameters);
    // Empties the queue and ends every fly-off on its way without telling its requester.
    void AbortAllFlyoffs();
    size_t PendingCount() const { return pendingFlyoffs.size(); }

protected:
    void OnUpdate() override;

private:
    void ProcessQueue();
    std::vector<Tivra3PrimeCommon::FlyoffParameters> pendingFlyoffs;
};

}  // namespace Tivra3PrimeCornhole
