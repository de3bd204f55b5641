#pragma once
// The three scenes that frame a game: the opening, the title's camera shots and the ending, each a rig of its own
// with its clips, held by the world. Built once the field and its throwers stand.

#include "engine/scene/scene.h"

namespace Tivra3PrimeCornhole {

class CHWorld;

void BuildCinematics(tivra::Scene& scene, CHWorld& world);

}  // namespace Tivra3PrimeCornhole
