#pragma once
// The inputs of one shot, as the flow gathers them from the player.

#include <optional>
#include <string>

#include "games/golf/course/golf_vector.h"
#include "games/golf/physics/club_tuning.h"

namespace Tivra3PrimeGolf {

struct ShotContext {
    EShotType type = EShotType::None;
    ESurfaceType surfaceType = ESurfaceType::_INVALID;
};

// The context as "Tee [Fairway]": the shot's kind, then the surface it is played from.
std::string ShotContextText(const ShotContext& context);

struct ShotParams {
    ShotContext shotContext;
    int clubIndex = 0;
    Vec3 startPosition{0};
    Vec3 aimPoint{0};
    std::optional<Vec3> aimPointAdjusted;
    float power = 1;   // 0..1; not positive means 1
    float twist = 0;   // -1..1
    Vec2 spin{0};      // y: backspin (-) and topspin (+)
    float needle = 0;  // the swing meter's timing error, 0 = perfect
    float additionalLoft = 0;
};

}  // namespace Tivra3PrimeGolf
