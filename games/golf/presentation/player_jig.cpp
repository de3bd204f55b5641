#include "games/golf/presentation/player_jig.h"

namespace Tivra3PrimeGolf {
namespace {

// Turns the stand about one of the jig's own axes until the point reaches the ground, then by the fraction of the
// last degree that lands it there. `below` is the turn taken while the point lies under the ground.
int LevelAbout(glm::quat& local, Vec3 axis, float below, Vec3 point, Vec3 position, glm::quat rotation,
               const TerrainField& terrain) {
    auto height = [&] { return PlayerJig::HeightAt(position + rotation * (local * point), terrain); };
    auto turn = [&](float degrees) { local = glm::angleAxis(glm::radians(degrees), axis) * local; };
    float e = height();
    if (e == 0) {
        return 0;
    }
    const bool under = e < 0;
    const float step = under ? below : -below;
    float before = e;
    int turns = 0;
    while ((under ? e < 0 : e > 0) && turns < PlayerJig::kMaxTurns) {
        before = e;
        turn(step);
        e = height();
        ++turns;
    }
    const float w = (0 - e) / (before - e);
    if (turns > 0 && w > 0 && w < 1) {
        turn(w * -step);
    }
    return turns;
}

}  // namespace

float PlayerJig::HeightAt(Vec3 pos, const TerrainField& terrain) {
    return pos.y - terrain.WorldHeight(pos);
}

PlayerJig::Stand PlayerJig::LevelStand(Vec3 position, glm::quat rotation, Vec3 tripodCenter, Vec3 tripodRight,
                                       const TerrainField& terrain) {
    Stand stand;
    if (!terrain.HasData()) {
        return stand;
    }
    stand.rollTurns = LevelAbout(stand.rotation, Vec3(0, 0, 1), -1, tripodCenter, position, rotation, terrain);
    stand.pitchTurns = LevelAbout(stand.rotation, Vec3(1, 0, 0), 1, tripodRight, position, rotation, terrain);
    return stand;
}

}  // namespace Tivra3PrimeGolf
