// The shot cameras through the host: a drive is watched from behind the golfer, then followed down and rolled out
// behind, never under the ground; a putt starts on the putt's own camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render3d/camera_rig.h"
#include "games/golf/presentation/golf_camera.h"
#include "games/golf/tests/host_fixture.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

using Cam = GolfCamera::EShotCamState;

TEST(GolfShotCamera, ADriveIsTrackedThenFollowedDownAndRolledOut) {
    Register();
    Player player;
    ASSERT_TRUE(LaunchedOnHole(player, "STANDARD", "Meadowbrook"));
    TouchGolfer golfer{player};
    auto* camera = Find<GolfCamera>();
    auto* rig = Find<tivra::CameraRig>();
    auto called = std::make_shared<std::vector<std::string>>();
    golfer.Game().callout.Subscribe([called](const CalloutRequest& c) { called->push_back(c.type); });
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(rig, nullptr);
    while (golfer.Game().State() != EState::LiveShot && golfer.frames < 4000) {
        golfer.Act();
    }
    ASSERT_EQ(golfer.Game().State(), EState::LiveShot);
    EXPECT_EQ(camera->ShotCamState(), Cam::ShotCamA_Tracking);
    EXPECT_EQ(camera->CurrentView(), "tracking");
    // The tracking camera stands behind the ball at the strike, looking along the line of the shot.
    const Vec3 start = golfer.Game().CurrentShotParams().startPosition;
    const Vec3 aim = golfer.Game().CurrentShotParams().aimPoint;
    const tivra::CameraView& tracking = rig->View("tracking");
    EXPECT_GT(DistanceXZ(tracking.position, aim), DistanceXZ(start, aim));
    EXPECT_GT(tracking.position.y, start.y);
    std::set<Cam> seen;
    const Hole& hole = *golfer.Game().CurrentHole();
    while (golfer.Game().State() == EState::LiveShot && golfer.frames < 8000) {
        player.Step(1);
        ++golfer.frames;
        seen.insert(camera->ShotCamState());
        const Vec3 follow = rig->View("follow").position;
        if (camera->ShotCamState() != Cam::ShotCamA_Tracking) {
            ASSERT_GE(follow.y, hole.Terrain().WorldHeight(follow) + 0.099f);
        }
    }
    EXPECT_TRUE(seen.count(Cam::ShotCamB_Follow) || seen.count(Cam::ShotCamC_Rollout));
    EXPECT_TRUE(seen.count(Cam::ShotCamC_Rollout));
    EXPECT_EQ(camera->CurrentView(), "follow");
    // The strike was called by its shape before anything else of the shot.
    ASSERT_FALSE(called->empty());
    EXPECT_EQ(called->front().rfind("Hit", 0), 0u) << called->front();
}

TEST(GolfShotCamera, APuttStartsOnThePuttCamera) {
    Register();
    Player player;
    ASSERT_TRUE(LaunchedOnHole(player, "PUTTING", "Meadowbrook"));
    TouchGolfer golfer{player};
    auto* camera = Find<GolfCamera>();
    ASSERT_NE(camera, nullptr);
    while (golfer.Game().State() != EState::LiveShot && golfer.frames < 4000) {
        golfer.Act();
    }
    ASSERT_EQ(golfer.Game().State(), EState::LiveShot);
    EXPECT_EQ(camera->ShotCamState(), Cam::PuttCamA);
    // A putt from beyond ten feet is followed from behind once it has run a second.
    const bool longPutt =
        DistanceXZ(golfer.Game().CurrentShotParams().startPosition,
                   golfer.Game().CurrentHole()->CurrentFlag().position) > camera->shotCam.shortPuttDistance;
    std::set<Cam> seen;
    float longestOnPuttCamera = 0;
    while (golfer.Game().State() == EState::LiveShot && golfer.frames < 8000) {
        player.Step(1);
        ++golfer.frames;
        seen.insert(camera->ShotCamState());
        if (camera->ShotCamState() == Cam::PuttCamA) {
            longestOnPuttCamera = std::max(longestOnPuttCamera, camera->ShotCamTimeAccum());
        }
    }
    EXPECT_FALSE(seen.count(Cam::ShotCamA_Tracking));
    if (longPutt) {
        // Followed once it has run a second (the last frame seen on the putt camera is within a frame of it).
        ASSERT_TRUE(seen.count(Cam::PuttCamB));
        EXPECT_GT(longestOnPuttCamera, 0.9f);
        EXPECT_LE(longestOnPuttCamera, 1.0f);
    } else {
        EXPECT_FALSE(seen.count(Cam::PuttCamB));
    }
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
