#pragma once

#include "engine/scene/scene.h"

namespace Tivra3PrimePool {

class CameraController;
class PoolWorld;
struct BuiltTable;

// The cameras' groups (the pockets, and what moves in a shot) with their keepers, and the table the menu camera
// looks at.
void BuildCameraTargets(tivra::Scene& scene, CameraController& cameras, PoolWorld& world, const BuiltTable& table);

}  // namespace Tivra3PrimePool
