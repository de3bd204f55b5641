// The shot cameras through the host: a drive is watched from behind the golfer, then followed down and rolled out
// behind, never under the ground; a putt starts on the putt's own camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render3d/camera_rig.h"
#include "games/golf/presentation/course_view.h"
#include "games/golf/presentation/golf_camera.h"
#include "games/golf/presentation/golfer.h"
#include "games/golf/tests/host_fixture.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

using Cam = GolfCamera::EShotCamState;

// From the hole's opening to the strike the camera rests on its views and blends between them, and while it blends
// it stands at least 0.1 m over the ground; the out-of-bounds line is bolder seen from on high than from the ball.
TEST(GolfShotCamera, BlendsBetweenTheRoundsViewsKeepOverTheGround) {
    HoleRun run("STANDARD");
    ASSERT_TRUE(run.launched);
    auto* camera = Find<GolfCamera>();
    auto* rig = Find<tivra::CameraRig>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(run.PlayUntil(EState::ShotIntro));
    const Hole& hole = *run.Game().CurrentHole();
    ASSERT_TRUE(rig->blendFloor);
    const Vec3 probe = hole.CurrentTee().ballPoint + Vec3(3, 0, 7);
    EXPECT_FLOAT_EQ(rig->blendFloor(probe), hole.Terrain().WorldHeight(probe) + 0.1f);
    const auto* course = Find<CourseView>();
    ASSERT_NE(course, nullptr);
    float planningWidth = 0, addressWidth = 0;
    std::set<GolfCamera::EState> seen;
    while (run.Game().State() != EState::LiveShot && run.golfer.frames < 4000) {
        run.golfer.Act();
        seen.insert(camera->State());
        if (!rig->IsBlending() && camera->CurrentView() == "address") {
            addressWidth = course->BoundsWidth();
        }
        if (rig->IsBlending()) {
            const Vec3 at = rig->Pose().position;
            ASSERT_GE(at.y, hole.Terrain().WorldHeight(at) + 0.1f - 1e-4f) << StateName(run.Game().State());
            ASSERT_EQ(camera->State(), GolfCamera::EState::LerpCameraNode);
        }
    }
    ASSERT_EQ(run.Game().State(), EState::LiveShot);
    EXPECT_TRUE(seen.count(GolfCamera::EState::LerpCameraNode));
    EXPECT_TRUE(seen.count(GolfCamera::EState::HardCameraNode));
    // The out-of-bounds line was built bolder for the planning camera on high (the next shot's, left to rest) than
    // for the one at the ball.
    ASSERT_TRUE(run.PlayUntil(EState::PlanningIdle, 12000));
    run.player.Step(150);
    ASSERT_EQ(camera->CurrentView(), "overhead");
    ASSERT_FALSE(rig->IsBlending());
    planningWidth = course->BoundsWidth();
    EXPECT_GT(planningWidth, addressWidth);
    EXPECT_GT(addressWidth, 0);
}

// Into planning the lens moves by the same step every frame (its own linear curve) while the pose eases; the
// player's node holds still until the camera rests on it, and only then does a push glide it.
TEST(GolfShotCamera, IntoPlanningTheLensRunsLinearlyAndTheNodeWaitsForTheRest) {
    HoleRun run("STANDARD");
    ASSERT_TRUE(run.launched);
    auto* camera = Find<GolfCamera>();
    auto* rig = Find<tivra::CameraRig>();
    const tivra::Camera* lens = Find<tivra::Camera>();
    ASSERT_TRUE(camera && rig && lens);
    ASSERT_TRUE(run.PlayUntil(EState::PlanningIdle));
    ASSERT_TRUE(rig->IsBlending());
    camera->PushOverheadCamVelocity(Vec3(6, 0, 0));
    const Vec3 node = camera->Overhead().position;
    std::vector<float> fovs, heights;
    while (rig->IsBlending() && fovs.size() < 600) {
        ASSERT_EQ(camera->Overhead().position, node) << "the node moved during the blend";
        fovs.push_back(lens->fieldOfView);
        heights.push_back(rig->Pose().position.y);
        run.player.Step(1);
    }
    ASSERT_GE(fovs.size(), 8u);
    const float step = fovs[2] - fovs[1];
    ASSERT_GT(std::fabs(step), 1e-3f) << "the views' lenses differ";
    float poseChange = 0;
    for (size_t i = 2; i + 1 < fovs.size(); ++i) {
        EXPECT_NEAR(fovs[i] - fovs[i - 1], step, 2e-3f) << "frame " << i;
        poseChange = std::max(poseChange, std::fabs((heights[i + 1] - heights[i]) - (heights[i] - heights[i - 1])));
    }
    EXPECT_GT(poseChange, 1e-3f) << "the pose eased";
    run.player.Step(20);
    EXPECT_GT(Length(camera->Overhead().position - node), 0.5f) << "the push glided the resting node";
}

TEST(GolfShotCamera, ADriveIsTrackedThenFollowedDownAndRolledOut) {
    HoleRun run("STANDARD");
    ASSERT_TRUE(run.launched);
    Player& player = run.player;
    TouchGolfer& golfer = run.golfer;
    auto* camera = Find<GolfCamera>();
    auto* rig = Find<tivra::CameraRig>();
    auto called = std::make_shared<std::vector<std::string>>();
    golfer.Game().callout.Subscribe([called](const CalloutRequest& c) { called->push_back(c.type); });
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(run.PlayUntil(EState::LiveShot));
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
        // The props shown through stay so while the camera tracks from behind the golfer, and no longer.
        if (golfer.Game().State() == EState::LiveShot) {
            ASSERT_EQ(golfer.Game().XRayVisionState(), camera->ShotCamState() == Cam::ShotCamA_Tracking
                                                           ? EXRayVisionState::Sustain
                                                           : EXRayVisionState::Off);
        }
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
    HoleRun run("PUTTING");
    ASSERT_TRUE(run.launched);
    Player& player = run.player;
    TouchGolfer& golfer = run.golfer;
    auto* camera = Find<GolfCamera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(run.PlayUntil(EState::LiveShot));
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

// A press on the course while the putt waits pitches the putting camera: dragging up lifts it over the line, the
// release returns to the putt at rest with the pitch kept, and the next putt starts level again.
TEST(GolfShotCamera, DraggingTheCourseBeforeAPuttPitchesThePuttCamera) {
    HoleRun run("PUTTING");
    ASSERT_TRUE(run.launched);
    auto* rig = Find<tivra::CameraRig>();
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(run.PlayUntil(EState::PuttingIdle));
    run.player.Step(40);
    // The golfer stands beside the line, clear of the sight to the cup: the camera keeps the putt's own pitch.
    const auto* camera = Find<GolfCamera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->golferHides);
    EXPECT_EQ(camera->PuttHunt().target, 0);
    const auto* golfer = Find<Golfer>();
    const tivra::SceneObject* body = golfer ? golfer->CurrentCharacter() : nullptr;
    ASSERT_NE(body, nullptr);
    const Vec3 feet = body->Position();
    EXPECT_TRUE(camera->golferHides(feet + Vec3(-3, 1, 0), feet + Vec3(3, 1, 0), 0.3f)) << "a sight through him";
    EXPECT_FALSE(camera->golferHides(feet + Vec3(-3, 1, 2), feet + Vec3(3, 1, 2), 0.3f)) << "a sight 2 m aside";
    const float levelHeight = rig->View("putt").position.y;
    const Vec3 ball = run.Game().Ball().position;
    const float levelPitch = std::atan2(levelHeight - ball.y, DistanceXZ(rig->View("putt").position, ball));
    bool dragging = false;
    run.Game().gameControllerStateChanged.Subscribe(
        [&dragging](EState s) { dragging = dragging || s == EState::PuttingCameraDrag; });
    run.player.Drag({270, 330}, {270, 150}, 20);
    run.player.Step(2);
    EXPECT_TRUE(dragging);
    EXPECT_EQ(run.Game().State(), EState::PuttingIdle);
    EXPECT_GT(run.Game().ManualPitchAdjustValueTarget(), 0.3f);
    EXPECT_GT(run.Game().ManualPitchAdjustValue(), 0.3f);
    const Vec3 lifted = rig->View("putt").position;
    EXPECT_GT(std::atan2(lifted.y - ball.y, DistanceXZ(lifted, ball)), levelPitch + 0.1f);
    // The putt is still the player's to pull, and the next one starts level.
    ASSERT_TRUE(run.PlayUntil(EState::LiveShot));
    ASSERT_TRUE(run.PlayUntil(EState::PuttingIntro, 8000));
    EXPECT_EQ(run.Game().ManualPitchAdjustValue(), 0);
    EXPECT_EQ(run.Game().ManualPitchAdjustValueTarget(), 0);
}

// The putting view looks down the line from behind the ball: steeply over a short putt and at 20 degrees from five
// metres on, toward the lowest and the highest pitch at -1 and 1, its pivot sinking and the camera coming in as the
// player pitches down.
TEST(GolfShotCamera, ThePuttViewSwingsBetweenItsPitches) {
    const Vec3 ball(0, 12, 0), dir(0, 0, 1);
    auto pitchOf = [&](float reach, float manual) {
        const tivra::CameraView v = GolfCamera::PuttView(ball, dir, reach, manual);
        EXPECT_LT(v.position.z, ball.z);
        EXPECT_GT(v.target.z, ball.z);
        EXPECT_NEAR(v.position.x, 0, 1e-6f);
        return Degrees(std::atan2(v.position.y - v.target.y, v.target.z - v.position.z));
    };
    EXPECT_NEAR(pitchOf(0, 0), 60, 1e-3f);
    EXPECT_NEAR(pitchOf(2.5f, 0), 40, 1e-3f);
    EXPECT_NEAR(pitchOf(5, 0), 20, 1e-3f);
    EXPECT_NEAR(pitchOf(12, 0), 20, 1e-3f);
    EXPECT_NEAR(pitchOf(8, 1), GolfCamera::kPuttCameraMaxPitch, 1e-3f);
    EXPECT_NEAR(pitchOf(8, -1), GolfCamera::kPuttCameraMinPitch, 1e-3f);
    EXPECT_NEAR(pitchOf(8, 0.5f), (20 + GolfCamera::kPuttCameraMaxPitch) / 2, 1e-3f);
    EXPECT_NEAR(pitchOf(8, std::nanf("")), 20, 1e-3f);
    // Level, the pivot stands a metre over the ball with the camera 5.5 m behind it; pitched all the way down,
    // 0.1 m and 3 m.
    const struct {
        float manual, height, distance;
    } jigs[] = {{0, 1, 5.5f}, {1, 1, 5.5f}, {-1, 0.1f, 3}, {-0.5f, 0.55f, 4.25f}};
    for (const auto& jig : jigs) {
        const tivra::CameraView v = GolfCamera::PuttView(ball, dir, 8, jig.manual);
        const float pitch = pitchOf(8, jig.manual) * 0.017453292f;
        EXPECT_NEAR(v.position.y, ball.y + jig.height + jig.distance * std::sin(pitch), 1e-4f) << jig.manual;
        EXPECT_NEAR(-v.position.z, jig.distance * std::cos(pitch), 1e-4f) << jig.manual;
    }
}

// Left alone, the putting camera lifts itself just clear of the golfer: with him hiding the aim below 30 degrees it
// settles a degree or so either side of that over a putt's own 20, and with nobody in the way it stays down.
TEST(GolfShotCamera, ThePuttCameraLiftsItselfJustClearOfTheGolfer) {
    GolfCamera::PuttPitchHunt hunt;
    for (int frame = 0; frame < 240; ++frame) {
        GolfCamera::HuntPuttPitch(hunt, 20, 1.0f / 60.0f, [](float pitch) { return pitch < 30; });
    }
    EXPECT_NEAR(hunt.target, 10, 2);
    EXPECT_NEAR(hunt.adjust, 10, 2);
    GolfCamera::PuttPitchHunt clear;
    for (int frame = 0; frame < 240; ++frame) {
        GolfCamera::HuntPuttPitch(clear, 20, 1.0f / 60.0f, [](float) { return false; });
    }
    EXPECT_EQ(clear.target, 0);
    // Never past 45 degrees, whatever stands in the way.
    GolfCamera::PuttPitchHunt blocked;
    for (int frame = 0; frame < 600; ++frame) {
        GolfCamera::HuntPuttPitch(blocked, 20, 1.0f / 60.0f, [](float) { return true; });
    }
    EXPECT_EQ(blocked.target, 45);
    // The lift adds to the putt's own pitch.
    const tivra::CameraView v = GolfCamera::PuttView(Vec3(0, 12, 0), Vec3(0, 0, 1), 8, 0, 10);
    EXPECT_NEAR(Degrees(std::atan2(v.position.y - v.target.y, v.target.z - v.position.z)), 30, 1e-3f);
    // The sight passes within reach of a body beside it, not of one well aside.
    EXPECT_NEAR(GolfCamera::SegmentDistance({0, 1, -5}, {0, 0, 3}, {0.4f, 0, 0}, {0.4f, 2, 0}), 0.4f, 1e-4f);
    EXPECT_NEAR(GolfCamera::SegmentDistance({0, 0, 0}, {0, 0, 1}, {0, 0, 3}, {0, 0, 4}), 2, 1e-5f);
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
