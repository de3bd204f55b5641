#pragma once
// The game's own tunings of the ball, the surfaces, the colliders and the clubs: the values the game is played on.

#include <utility>
#include <vector>

#include "engine/core/curve.h"
#include "games/golf/course/golf_collider.h"
#include "games/golf/course/range_target.h"
#include "games/golf/physics/club_tuning.h"
#include "games/golf/physics/game_tuning.h"
#include "games/golf/physics/surface_tuning.h"

namespace Tivra3PrimeGolf {

// A curve through the points with each key's tangents on its segments' slopes: straight between keys.
tivra::AnimationCurve PolylineCurve(const std::vector<std::pair<float, float>>& points);

SurfaceTuningLibrary MakeSurfaceTuningLibrary();
GolfColliderTuningLibrary MakeColliderTuningLibrary();
ClubTuningLibrary MakeClubTuningLibrary();
GameTuning MakeGameTuning();
TargetTuningLibrary MakeTargetTuningLibrary();

// The clubs of the library by their place in it.
enum ClubIndex : int { kDriver = 0, kWood = 1, kIron = 2, kWedge = 3, kPutter = 4 };

}  // namespace Tivra3PrimeGolf
