#pragma once
// One figure of the crowd: a box whose edges and corners are cut flat at 45 degrees, `bevel` in from each face, each
// vertex with the normal of its face, so that the cuts shade from one face's light to the next as a rounded edge
// does. At the stands' distance it looks as a rounded box of one bevel does, with 44 triangles against its 108: the
// crowd's thousands of figures are most of the triangles a frame of play sends to the driver.

#include "engine/core/math.h"
#include "engine/render3d/mesh.h"

namespace Tivra3PrimeFieldGoalKicker {

tivra::MeshPtr CrowdFigure(tivra::Vec3 size, float bevel);

}  // namespace Tivra3PrimeFieldGoalKicker
