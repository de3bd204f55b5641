#pragma once
// The physical tunings of the ball: one air record, and one ground record per surface.

#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "games/golf/course/hole.h"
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

// How a surface is painted on the ground: its grass's (or sand's, or path's) colour, and whether it is mown in
// stripes along the line of play, a shade lighter every other eight metres.
struct TerrainLayer {
    tivra::Color tint = tivra::Color::White();
    bool mownStripes = false;
};

struct SurfaceTuning {
    std::string name;
    ESurfaceType type = ESurfaceType::_INVALID;
    std::string displayTermInto;
    std::string displayTermOutOf;
    std::string verboseName;
    std::string icon;  // the picture of the lie, by its name among the game's pictures
    TerrainLayer terrainLayer;
    BallPhysics ballPhysics;
    tivra::Color debugColor = tivra::Color::White();  // the surface in the hole's debug drawing
    float speedGolfPenalty = 0;
};

class SurfaceTuningLibrary {
public:
    BallAirbornePhysics airbornePhysics;
    std::vector<SurfaceTuning> surfaceTunings;             // indexed by ESurfaceType
    tivra::Color waterDebugColor = tivra::Color::White();  // ground under the water in the hole's debug drawing

    // Throws std::out_of_range for a surface without an entry.
    const SurfaceTuning& GetSurfaceTuning(ESurfaceType type) const;
    // The hole's debug drawing in the library's colours: each surface's debug colour and the water's.
    Hole::DebugPalette DebugPalette(float waterHeight) const;
};

}  // namespace Tivra3PrimeGolf
