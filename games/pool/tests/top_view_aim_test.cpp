// Aiming from above by touch, in both of the player's styles: with the rotation controls (a new player's) a finger
// turns the cue round the ball like a wheel, with its marker on the cloth; without them the cue follows the finger.
// A tap turns the cue towards the point in both.

#include <gtest/gtest.h>

#include <cmath>

#include "games/pool/tests/launch_fixture.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimePool::testing {
namespace {

using tivra::Value;
using tivra::Vec3;

struct PoolTopViewAim : PoolLaunchFixture {
    void SetUp() override {
        PoolLaunchFixture::SetUp();
        Value start = Value::MakeObject();
        start["Seed"] = 5;
        world = Start("_NINEBALL", start);
        ASSERT_TRUE(world);
        for (int i = 0; i < 300 && !world->ballInHand; ++i) {
            player.Step(6);
        }
        ASSERT_TRUE(player.Tap("PLACE"));
        player.Step(90);
        ASSERT_TRUE(world->IsTopView() && world->cueVisible);
        camera = FindInScenes<PoolScreens>()->camera.TryGet();
        ASSERT_TRUE(camera);
    }
    std::pair<float, float> OnScreen(Vec3 p) const { return ScreenPoint(*camera, {p.x, TableInfo::kBallRadius, p.z}); }
    // The finger a quarter turn round the cue ball, counter-clockwise on screen, 150 px out.
    void QuarterTurn() {
        const auto [cx, cy] = OnScreen(world->BallPosition(0));
        auto at = [&](float degrees) {
            const float r = degrees * 3.14159265f / 180;
            return std::pair<float, float>(cx + 150 * std::cos(r), cy - 150 * std::sin(r));
        };
        player.Session().Touch("down", at(0).first, at(0).second);
        player.Step(2);
        for (int i = 1; i <= 20; ++i) {
            player.Session().Touch("move", at(4.5f * float(i)).first, at(4.5f * float(i)).second);
            player.Step(1);
            markerSeen = markerSeen || world->rotationMarkerShown;
        }
        player.Session().Touch("up", at(90).first, at(90).second);
        player.Step(2);
    }
    float Turned(float from) const { return std::remainder(world->CueRotation() - from, 360.0f); }

    PoolWorld* world = nullptr;
    const tivra::Camera* camera = nullptr;
    bool markerSeen = false;
};

TEST_F(PoolTopViewAim, WithRotationControlsADragTurnsTheCueRoundTheBallAndATapTurnsItToThePoint) {
    EXPECT_TRUE(world->input.IsRotationControls.Value()) << "a new player starts with the rotation controls";
    const float before = world->CueRotation();
    QuarterTurn();
    // A quarter turn of the finger turns the cue the other way by the sensitivity's share, a fast finger at its
    // full rate; the marker showed while it turned and goes with the finger. A long drag doesn't re-aim at its end.
    EXPECT_NEAR(Turned(before), -90 * 0.7f, 1.5f);
    EXPECT_TRUE(markerSeen);
    EXPECT_FALSE(world->rotationMarkerShown);
    player.Step(20);
    EXPECT_NEAR(Turned(before), -90 * 0.7f, 1.5f);

    // A tap turns the cue to the point over a moment, the plain numbers in between.
    const Vec3 cue = world->BallPosition(0);
    const Vec3 point = cue + Vec3(0.3f, 0, -0.4f);
    const float wanted = RotationTowards(cue, point);
    const float start = world->CueRotation();
    player.Tap(OnScreen(point));
    EXPECT_GT(std::abs(world->CueRotation() - start), 0.0f);
    EXPECT_GT(std::abs(world->CueRotation() - wanted), 0.5f) << "the turn is eased over a moment";
    player.Step(10);
    EXPECT_NEAR(std::remainder(world->CueRotation() - wanted, 360.0f), 0, 0.5f);
}

TEST_F(PoolTopViewAim, WithoutThemTheCueFollowsTheFingerAndTheChoiceIsKept) {
    // The switch on the pause panel, kept in the game's storage.
    ASSERT_TRUE(player.Tap("II"));
    player.Step(30);
    ASSERT_TRUE(player.Tap("Rotation controls"));
    player.Step(5);
    EXPECT_FALSE(world->input.IsRotationControls.Value());
    EXPECT_EQ(Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage().GetInt("RotationControls_3", 1,
                                                                                Tivra3PrimeAPI::StorageScope::None),
              0);
    ASSERT_TRUE(player.Tap("Resume"));
    player.Step(30);

    const Vec3 cue = world->BallPosition(0);
    const Vec3 a = cue + Vec3(0.4f, 0, 0.1f), b = cue + Vec3(-0.2f, 0, 0.45f);
    player.Session().Touch("down", OnScreen(a).first, OnScreen(a).second);
    player.Step(12);
    EXPECT_NEAR(std::remainder(world->CueRotation() - RotationTowards(cue, a), 360.0f), 0, 0.5f);
    player.Session().Touch("move", OnScreen(b).first, OnScreen(b).second);
    player.Step(1);
    EXPECT_NEAR(std::remainder(world->CueRotation() - RotationTowards(cue, b), 360.0f), 0, 0.5f);
    EXPECT_FALSE(world->rotationMarkerShown);
    player.Session().Touch("up", OnScreen(b).first, OnScreen(b).second);
    player.Step(2);
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
