#pragma once
// The hoop as the physics meets it: the floor, the backboard, the rim (a ring of triangles) and its neck, and the
// trigger zones the ball's state machine reads (above the rim, below it inside the net, the miss zone below and in
// front, near the hoop, behind the board). The scene dresses it; the tests shoot at it alone.

#include "engine/scene/scene_object.h"
#include "games/basketball/play/bb_ball.h"

namespace Tivra3PrimeBasketball {

struct BBHoopBuild {
    tivra::Ref<BBBasket> basket;
    tivra::Ref<tivra::SceneObject> net;
};

// Lays the hoop's colliders and zones out under `parent`.
BBHoopBuild BuildHoopPhysics(tivra::SceneObject& parent);

// `count` balls under `parent`, parked out of play, with their manager.
tivra::Ref<BBBallMgr> BuildBalls(tivra::SceneObject& parent, int count);

// The physics settings the court is played with: a launch starts from them.
void ConfigureCourtPhysics();

// The rim's ring of triangles: `segments` round the hoop, `sides` round the tube, from tivra::exact so its bits are
// the same on every processor.
void RimRing(float radius, float tube, int segments, int sides, std::vector<tivra::Vec3>& vertices,
             std::vector<uint32_t>& indices);

}  // namespace Tivra3PrimeBasketball
