#include "games/fieldgoal/world/app_controller.h"

#include "engine/core/clock.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/game_delegates.h"

namespace Tivra3PrimeFieldGoalKicker {

void AppController::OnApplicationPause(bool paused) {
    // A repeated notice of the same state keeps the first time away.
    if (paused == pauseStatusPrev) {
        return;
    }
    if (paused) {
        pauseTime = tivra::Time::RealtimeSinceStartup();
    } else if (FGWorld* w = world.TryGet()) {
        w->Delegates().EmitApplicationSuspended(float(tivra::Time::RealtimeSinceStartup() - pauseTime));
    }
    pauseStatusPrev = paused;
}

}  // namespace Tivra3PrimeFieldGoalKicker
