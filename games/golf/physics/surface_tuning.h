#pragma once
// The physical tunings of the ball: one air record, and one ground record per surface.

#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "games/golf/course/surface_type.h"

namespace Tivra3PrimeGolf {

struct BallPhysics {
    std::string name;
    float bounceBaseEnergyKeep = 0.8f;
    float bounceVerticalSpeedKeep = 0.2f;
    float bounceAngularVelocityKeep = 0.2f;
    float bounceVelAVelInterplayCoef = 0.75f;
    float captureThreshold = 1.0f;
    float surfaceFriction = 0;
    tivra::AnimationCurve surfaceFrictionMultOverTime{{{0, 1}, {1, 1}, {10, 10}}};
    float rollGravityForce = 1.0f;
    float rollGravityForcePutting = 1.0f;
    float spinRollInterplayCoef = 1.0f;

    // Its text form: its name, the surface's.
    const std::string& ToString() const { return name; }
};

struct BallAirbornePhysics {
    float drag = 0;
    float angularDrag = 0;
    float spinToForce = 45;
    float spinToForceMult = 0.00001f;
    float windEffect = 0;
    float ballIntoHoleForce = 100;
    float ballIntoHoleFriction = 5;

    float SpinToForceFinal() const { return spinToForce * spinToForceMult; }
};

struct SurfaceTuning {
    std::string name;
    ESurfaceType type = ESurfaceType::_INVALID;
    std::string displayTermInto;
    std::string displayTermOutOf;
    std::string verboseName;
    BallPhysics ballPhysics;
    float speedGolfPenalty = 0;
};

class SurfaceTuningLibrary {
public:
    BallAirbornePhysics airbornePhysics;
    std::vector<SurfaceTuning> surfaceTunings;  // indexed by ESurfaceType

    // Throws std::out_of_range for a surface without an entry.
    const SurfaceTuning& GetSurfaceTuning(ESurfaceType type) const;
};

}  // namespace Tivra3PrimeGolf
