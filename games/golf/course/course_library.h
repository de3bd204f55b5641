#pragma once
// The game's holes: the classic nine and the others, each a blueprint, and the tuning library the draw reads.

#include <memory>
#include <string>
#include <vector>

#include "games/golf/course/hole.h"
#include "games/golf/course/hole_blueprint.h"

namespace Tivra3PrimeGolf {

const std::vector<HoleBlueprint>& AllHoleBlueprints();
// nullptr when no hole has the name (ignoring case).
const HoleBlueprint* FindHoleBlueprint(const std::string& assetName);
CourseTuningLibrary MakeCourseTuningLibrary();
// The hole behind the start screen.
inline constexpr const char* kStartScreenHoleName = "Clubhouse";

}  // namespace Tivra3PrimeGolf
