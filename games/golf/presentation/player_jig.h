#pragma once
// The stand under the golfer, tilted to the slope so that its feet meet the ground: turned a degree at a time about
// its z axis until the centre tripod point touches the ground, then about its x axis for the right one, each ended
// by the fraction of a degree that puts the point on the ground.

#include "engine/core/math.h"
#include "games/golf/course/terrain_field.h"

namespace Tivra3PrimeGolf {

class PlayerJig {
public:
    static constexpr int kMaxTurns = 80;

    struct Stand {
        glm::quat rotation{1, 0, 0, 0};  // the stand's local rotation in the jig's frame
        int rollTurns = 0, pitchTurns = 0;
    };

    // How far the point stands above the ground (negative below it).
    static float HeightAt(Vec3 pos, const TerrainField& terrain);
    // The stand levelled for a jig at `position` turned by `rotation`, its tripod points given in the stand's frame.
    static Stand LevelStand(Vec3 position, glm::quat rotation, Vec3 tripodCenter, Vec3 tripodRight,
                            const TerrainField& terrain);
};

}  // namespace Tivra3PrimeGolf
