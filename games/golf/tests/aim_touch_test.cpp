// Aiming by a tap: the ray worked out by hand from the camera's pose is the engine's own ray through that point,
// for a camera looking down a hole at a slant and one turned about every axis.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/math.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/picking.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/golf/ui/aim_touch.h"
#include "games/golf/ui/world_plates.h"

namespace Tivra3PrimeGolf {
namespace {

TEST(GolfAimTouch, TheTapRayIsTheCamerasRayThroughThatPoint) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Aim");
    tivra::SceneObject* eye = scene.CreateObject("Camera");
    auto* camera = eye->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Perspective;
    camera->fieldOfView = 50;
    struct Pose {
        tivra::Vec3 at, angles;
    };
    for (const Pose& pose :
         {Pose{{0, 80, -120}, {33, 0, 0}}, Pose{{12, 14, -10}, {8, -35, 4}}, Pose{{0, 0, 0}, {0, 0, 0}}}) {
        eye->SetPosition(pose.at);
        eye->SetRotation(tivra::EulerDegrees(pose.angles));
        const tivra::Vec2 size = camera->TargetSize();
        for (const tivra::Vec2 at : {tivra::Vec2{size.x / 2, size.y / 2}, tivra::Vec2{0, 0},
                                     tivra::Vec2{size.x, size.y}, tivra::Vec2{size.x * 0.2f, size.y * 0.9f}}) {
            const tivra::Ray ours = AimTouch::TouchRay(*camera, at), engine = tivra::ScreenPointToRay(*camera, at);
            EXPECT_NEAR(glm::length(ours.direction), 1.0f, 1e-6f);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(ours.direction[k], engine.direction[k], 2e-5f)
                    << "axis " << k << " at " << at.x << "," << at.y;
            }
            // The engine's ray starts on the near plane, ours at the eye: the same line.
            const tivra::Vec3 offset = engine.origin - ours.origin;
            EXPECT_NEAR(glm::length(glm::cross(offset, ours.direction)), 0.0f, 1e-3f);
            EXPECT_EQ(ours.origin, pose.at);
        }
    }
    // A point along a tap's ray maps back to the tapped pixel, in front of the camera; one behind it has a
    // negative depth.
    eye->SetPosition({3, 20, -40});
    eye->SetRotation(tivra::EulerDegrees({25, 10, 0}));
    const tivra::Vec2 tapped{120, 700};
    const tivra::Ray ray = AimTouch::TouchRay(*camera, tapped);
    const tivra::Vec3 back = AimTouch::ToScreen(*camera, ray.origin + ray.direction * 55.0f);
    EXPECT_NEAR(back.x, tapped.x, 0.05f);
    EXPECT_NEAR(back.y, tapped.y, 0.05f);
    EXPECT_GT(back.z, 0);
    EXPECT_LT(AimTouch::ToScreen(*camera, ray.origin - ray.direction * 5.0f).z, 0);
    // Straight ahead through the centre.
    eye->SetRotation(tivra::Quat(1, 0, 0, 0));
    const tivra::Vec2 size = camera->TargetSize();
    const tivra::Ray ahead = AimTouch::TouchRay(*camera, {size.x / 2, size.y / 2});
    EXPECT_EQ(ahead.direction, tivra::Vec3(0, 0, 1));
    tivra::Engine::Get().Reset();
}

TEST(GolfWorldPlates, ReadDistancesInYardsAndFeetAndKeepOffScreenPointsOnTheEdge) {
    EXPECT_EQ(WorldPlates::YardsText(150.4f), "164");
    EXPECT_EQ(WorldPlates::YardsText(1500), "1,640");
    EXPECT_EQ(WorldPlates::Feet(2), 7);
    EXPECT_EQ(WorldPlates::Feet(-3), -10);
    EXPECT_EQ(WorldPlates::YardsText(std::numeric_limits<float>::quiet_NaN()), "0");
    // Far off to the right, level with the centre: onto the right edge.
    tivra::Vec2 right{5000, 0};
    EXPECT_TRUE(WorldPlates::ClampToEdge(right, {230, 400}));
    EXPECT_NEAR(right.x, 230, 1e-3f);
    EXPECT_NEAR(right.y, 0, 1e-3f);
    tivra::Vec2 inside{100, -300};
    EXPECT_FALSE(WorldPlates::ClampToEdge(inside, {230, 400}));
    EXPECT_EQ(inside, tivra::Vec2(100, -300));
    // Planning shows all three; the swing's start keeps the flag's as it was, a shot in flight none; a putt none.
    EXPECT_EQ(WorldPlates::For(EState::PlanningIdle).aim, WorldPlates::Seen::Shown);
    EXPECT_EQ(WorldPlates::For(EState::PreShot).flag, WorldPlates::Seen::Kept);
    EXPECT_EQ(WorldPlates::For(EState::LiveShot).flag, WorldPlates::Seen::Hidden);
    EXPECT_EQ(WorldPlates::For(EState::PuttingIdle).flag, WorldPlates::Seen::Hidden);
    EXPECT_EQ(WorldPlates::For(EState::ExecuteIdle).ball, WorldPlates::Seen::Hidden);
}

// The edge marker's tail turns on its pivot toward the point off the screen: a ball far to the right, level with
// the centre, gets the tail at 90 degrees, its tip on the marker's right.
TEST(GolfWorldPlates, AnEdgeMarkersTailTurnsTowardItsPoint) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Plates");
    tivra::SceneObject* tail = scene.CreateObject("Tail");
    auto pointing = [](const tivra::SceneObject& o) {
        const tivra::Vec3 down = o.LocalRotation() * tivra::Vec3(0, -1, 0);
        return std::atan2(down.y, down.x) * 57.29578f;
    };
    struct Case {
        tivra::Vec2 from;
        float angle, pointing;  // the tail's turn, and the direction its tip takes (degrees)
    };
    for (const Case& c : {Case{{230, 0}, 90, 0}, Case{{-230, 0}, 270, 180}, Case{{0, 400}, 180, 90},
                          Case{{0, -400}, 0, -90}, Case{{300, 300}, 135, 45}}) {
        EXPECT_NEAR(WorldPlates::TailAngle(c.from), c.angle, 1e-3f) << c.from.x << "," << c.from.y;
        WorldPlates::TurnTail(*tail, c.from);
        EXPECT_NEAR(std::remainder(pointing(*tail) - c.pointing, 360.0f), 0, 0.01f) << c.from.x << "," << c.from.y;
    }
}

// A plate steps clear of another by the gap, the way it already lies, or down from a panel along the top; plates
// already apart (or only touching within the gap's reach on one axis) stay.
TEST(GolfWorldPlates, APlateStepsClearOfWhatItOverlapsAndNoFurther) {
    const float g = WorldPlates::kPlateGap;
    const tivra::RectF fixed{100, 100, 140, 60};
    struct Case {
        tivra::RectF moved;
        bool downOnly;
        float shift;
    };
    const Case cases[] = {
        {{120, 130, 140, 60}, false, 30 + g},      // above the centre: up until its foot clears the top
        {{120, 80, 140, 60}, false, -40 - g},      // below: down until its top clears the foot
        {{120, 130, 140, 60}, true, -90 - g},      // under a top panel it always goes down
        {{100 + 140 + g, 100, 60, 60}, false, 0},  // beside, the gap apart
        {{120, 100 + 60 + g, 60, 60}, false, 0},   // above, the gap apart
    };
    for (const Case& c : cases) {
        const float shift = WorldPlates::ClearanceShift(fixed, c.moved, c.downOnly);
        EXPECT_FLOAT_EQ(shift, c.shift) << c.moved.x << "," << c.moved.y;
        tivra::RectF after = c.moved;
        after.y += shift;
        EXPECT_FLOAT_EQ(WorldPlates::ClearanceShift(fixed, after, c.downOnly), 0);
    }
}

}  // namespace
}  // namespace Tivra3PrimeGolf
