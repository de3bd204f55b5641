#pragma once
// Racks: the spots of the 8-ball triangle and the 9-ball diamond, and the seeded layout of the balls on them.
// The cue ball stands at the spot with the smallest z, the apex ball next; the rack's centre is the local origin.

#include <map>
#include <vector>

#include "engine/core/math.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimePool {

struct RackLayout {
    // Local position of each ball by number (0 is the cue ball), in the rack's space.
    std::map<int, tivra::Vec3> positions;
    // The balls an automatic break aims at: the apex and the two back corners.
    std::vector<int> cornerBalls;
};

// The spots of a layout in list order: the cue ball's first, then the rack row by row.
std::vector<tivra::Vec3> EightBallSpots(float ballRadius, float cueBallZ);
std::vector<tivra::Vec3> NineBallSpots(float ballRadius, float cueBallZ);

// Ball i stands on spot i before the shuffle; the generator is made anew from the seed each time.
RackLayout RandomizeEightBallRack(const std::vector<tivra::Vec3>& spots, uint32_t seed);
RackLayout RandomizeNineBallRack(const std::vector<tivra::Vec3>& spots, uint32_t seed);

}  // namespace Tivra3PrimePool
