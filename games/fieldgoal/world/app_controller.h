#pragma once
// Watches the application go to the background and come back, and tells the game how long it was away; the
// flow charges that time to the pause allowance, then the clock.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeFieldGoalKicker {

class FGWorld;

class AppController : public tivra::Component {
public:
    tivra::Ref<FGWorld> world;

    // The last pause state seen, and the real time since start-up when the application went away.
    bool PauseStatusPrev() const { return pauseStatusPrev; }
    double PauseTime() const { return pauseTime; }

protected:
    void OnApplicationPause(bool paused) override;

private:
    bool pauseStatusPrev = false;
    double pauseTime = 0;
};

}  // namespace Tivra3PrimeFieldGoalKicker
