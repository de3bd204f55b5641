#pragma once
// The crowd's camera flashes: each stand flashes at a rate that grows with the streak, and every made kick sets off
// a flurry that dies back down over a second.

#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Tivra3PrimeFieldGoalKicker {

class CameraFlasher : public tivra::Component {
public:
    // Where in the stand a camera may flash, in the object's own frame.
    std::vector<tivra::Vec3> points;
    float minFlashRate = 1.5f, maxFlashRate = 24;  // flashes a second at intensity 0 and 1
    float flurryMultiplier = 3;
    float flashSeconds = 0.09f;
    float pendingIntensity = 0, currentIntensity = 0;
    bool doNotInterrupt = false;
    bool isFlurrying = false;
    double flurryCooldownStart = 0;

    // The streak's intensity: kept for after a running flurry, else taken at once.
    void SetIntensity(float intensity);
    // A flurry of `seconds` from the present intensity; void while one that may not be interrupted runs.
    void StartFlurry(float seconds, bool interruptible);
    // Flashes a second as they are now.
    float EmissionRate() const { return rate; }
    int LitCount() const { return int(lit.size()); }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    struct Flash {
        tivra::Vec3 at;
        float age;
    };
    void SetRate(float intensity);
    tivra::Routine Flurry(float seconds, float intensity);
    void Redraw();

    tivra::RoutineHandle flurry;
    float rate = 0;
    float toEmit = 0;
    std::vector<Flash> lit;
};

class CameraFlashesMgr : public tivra::Component {
public:
    std::vector<tivra::Ref<CameraFlasher>> cameraFlashers;
    tivra::AnimationCurve StreakLengthToFlashIntensity = tivra::AnimationCurve::Linear(0, 0, 10, 1);

    void CurrentStreakChanged(int streak);
    // A made kick: every stand bursts for a quarter of a second, which a later make may cut short.
    void ShotMade();
};

}  // namespace Tivra3PrimeFieldGoalKicker
