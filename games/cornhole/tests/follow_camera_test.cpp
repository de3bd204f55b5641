// The follow camera: a snapped follow stands at the bag plus its offset turned to the flight and records where it
// stood; the first close-up after a follow fixes its Bezier path from there, which later calls keep until the next
// follow; the bad-throw close-up blends straight from the last followed place, whatever the path.

#include <gtest/gtest.h>

#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/world/main_camera.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

using tivra::Vec3;

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CornholeFollowCamera, FollowsTheBagThenClosesUpAlongOnePath) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 1}}), EState::AimingIdle));
    MainCameraController& cam = *World()->mainCamera;
    auto& node = cam.followNode;
    // Flying along +x: an offset of a metre back (-z in the flight's frame) stands a metre behind, at -x.
    cam.Follow({100, 50, 0}, {300, 0, 0}, {0, 0.5f, -1}, nullptr, true, 1);
    EXPECT_EQ(node.FollowState, EFollowCamState::Follow);
    ExpectNear(node.position, {0, 100, 0});
    ExpectNear(node.posRecord.back(), {0, 100, 0});
    EXPECT_FLOAT_EQ(node.fieldOfView, node.followFieldOfView);
    // Looking at where the bag will be a second on: along +x, a little down.
    const Vec3 forward = node.rotation * Vec3(0, 0, 1);
    EXPECT_GT(forward.x, 0.9f);
    EXPECT_LT(forward.y, 0);
    cam.Follow({130, 50, 0}, {300, 0, 0}, {0, 0.5f, -1}, nullptr, true, 1);
    ExpectNear(node.posRecord[2], {0, 100, 0});
    ExpectNear(node.posRecord[3], {30, 100, 0});

    const Vec3 look(0, 20, 800);
    cam.CloseUp(look, {0, 1.5f, -2.2f}, 0);
    EXPECT_EQ(node.FollowState, EFollowCamState::PostFollow);
    const auto path = node.bezierPoints;
    ExpectNear(path[0], {30, 100, 0});
    ExpectNear(path[1], path[0] + node.lastForward * MainCameraController::FollowCameraNode::CLOSEUP_BEZIER_P1_OFFSET);
    EXPECT_NEAR(glm::length(path[2] - path[0]), MainCameraController::FollowCameraNode::CLOSEUP_BEZIER_P2_OFFSET,
                1e-2f);
    EXPECT_NEAR(path[3].y - 150, look.y, 20) << "high over the look point";
    player.Step(1);
    cam.CloseUp(look + Vec3(50, 0, 0), {0, 1.5f, -2.2f}, 1);
    for (size_t i = 0; i < 4; ++i) {
        ExpectNear(node.bezierPoints[i], path[i]);
    }
    // Past the close-up's time the camera closes on the path's end, ever slower.
    for (int frame = 0; frame < 200; ++frame) {
        player.Step(1);
        cam.CloseUp(look, {0, 1.5f, -2.2f}, 0);
    }
    EXPECT_LT(glm::length(node.position - path[3]), 20);
    EXPECT_FLOAT_EQ(node.closeupMovementSpeed, 1);
    EXPECT_NEAR(node.fieldOfView, node.closeUpFieldOfView, 0.5f);

    // A bad throw: from the last followed place straight to the look point and offset, the path ignored.
    cam.Follow({0, 50, 0}, {0, 0, 300}, {0, 0.5f, -1}, nullptr, true, 1);
    const Vec3 from = node.posRecord.back();
    for (int frame = 0; frame < 200; ++frame) {
        player.Step(1);
        cam.BadThrowCloseUp(look, {0, 1.5f, -2.2f}, 1);
    }
    const Vec3 end = node.bezierPoints[3];
    ExpectNear(node.position, end, 1);
    EXPECT_GT(glm::length(end - from), 100);
    EXPECT_NEAR(node.fieldOfView, node.badThrowFoV, 1);
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
