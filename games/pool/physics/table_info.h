#pragma once
// The table's measures: the cloth inside the cushion noses, the six pockets, the spots and the areas in which
// the cue ball may be placed. The table's long side runs along z; the head (the cue ball's end) is at -z.

#include <array>

#include "engine/core/math.h"
#include "games/pool/physics/random_gaussian.h"
#include "games/pool/rules/game_mode.h"

namespace Tivra3PrimePool {

struct TableInfo {
    static constexpr float kBallRadius = 0.028575f;
    static constexpr float kHalfWidth = 0.56f;   // x, to the cushion nose
    static constexpr float kHalfLength = 1.12f;  // z
    static constexpr float kCushionHeight = 2 * kBallRadius;
    static constexpr float kCushionDepth = 0.05f;
    static constexpr float kRailWidth = 0.13f;     // the wooden rail outside the cushion
    static constexpr float kCornerMouth = 0.075f;  // the cushion stops this far from a corner, along each side
    static constexpr float kSideMouth = 0.062f;    // half the side pocket's opening
    static constexpr float kPocketRadius = 0.047f;
    static constexpr int kPocketCount = 6;

    // Pockets numbered 0 to 5: head left, head right, side left, side right, foot left, foot right.
    static tivra::Vec3 PocketCentre(int pocket);
    // Where a ball's centre is taken to be in the pocket: the mouth's middle, for aiming.
    static tivra::Vec3 PocketTarget(int pocket);
    // Where a camera watches a ball drop into the pocket: above the cloth, on the table's side of it.
    static tivra::Vec3 PocketCameraPosition(int pocket);
    static tivra::Vec3 HeadSpot() { return {0, kBallRadius, -kHalfLength / 2}; }
    static tivra::Vec3 FootSpot() { return {0, kBallRadius, kHalfLength / 2}; }
    // The rack's centre: the foot spot is its apex.
    static tivra::Vec3 RackCentre();

    // The area of a ball's centre: all the cloth (General) or behind the head string (Initial).
    static bool InsideArea(MoveAreaType area, tivra::Vec3 p);
    static tivra::Vec3 ClampToArea(MoveAreaType area, tivra::Vec3 p);
    // The box of an area's ball centres on the cloth: x and z of its corners, y the cloth level of a ball.
    static tivra::Vec3 AreaMin(MoveAreaType area);
    static tivra::Vec3 AreaMax(MoveAreaType area);
    // A point of the area drawn bell-shaped about its middle, x first and then z.
    template <class Random>
    static tivra::Vec3 GetRandomXZPointInsideCollider(MoveAreaType area, Random& random, float stdDev) {
        const tivra::Vec3 min = AreaMin(area), max = AreaMax(area);
        const float x = RandomGaussian::GetRandomGaussian(stdDev, min.x, max.x, random);
        const float z = RandomGaussian::GetRandomGaussian(stdDev, min.z, max.z, random);
        return {x, max.y, z};
    }
};

}  // namespace Tivra3PrimePool
