// The ball's trail: points laid along the live flight, forgotten when old, cleared when the ball is placed anew,
// and drawn as a ribbon that fades out at the eye.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/golf/presentation/ball_trail.h"

namespace Tivra3PrimeGolf {
namespace {

class GolfBallTrail : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Trail");
        trail = BallTrail::Build(*scene->CreateObject("Course"));
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    tivra::Scene* scene = nullptr;
    BallTrail* trail = nullptr;
    const Vec3 eye{0, 30, -40};
};

TEST_F(GolfBallTrail, AFlightLaysPointsThatFadeAndAreForgotten) {
    // A ball flying 1 m a frame leaves a point a frame; one that is not live leaves none.
    for (int i = 0; i < 20; ++i) {
        trail->Step(Vec3(0, 12 + float(i) * 0.2f, float(i)), true, 0.02f, eye);
    }
    EXPECT_EQ(trail->PointCount(), 20u);
    EXPECT_EQ(trail->Ribbon().VertexCount(), 40u);
    EXPECT_EQ(trail->Ribbon().TriangleCount(), 38u);
    EXPECT_TRUE(trail->Ribbon().Valid());
    // The head is the strongest; the tail fades toward nothing.
    EXPECT_GT(trail->Ribbon().colors.back().a, trail->Ribbon().colors.front().a);
    trail->Step(Vec3(0, 15.8f, 19.1f), true, 0.02f, eye);  // closer than the spacing: no point
    EXPECT_EQ(trail->PointCount(), 20u);
    trail->Step(Vec3(0, 15.8f, 19.1f), false, BallTrail::kLifetime + 0.01f, eye);
    EXPECT_EQ(trail->PointCount(), 0u);
    EXPECT_EQ(trail->Ribbon().VertexCount(), 0u);
}

TEST_F(GolfBallTrail, ABallPlacedAnewLeavesNothingBehindIt) {
    for (int i = 0; i < 10; ++i) {
        trail->Step(Vec3(0, 12, float(i)), true, 0.02f, eye);
    }
    ASSERT_EQ(trail->PointCount(), 10u);
    // Dropped 80 m away: the old path goes.
    trail->Step(Vec3(80, 12, 0), false, 0.02f, eye);
    EXPECT_EQ(trail->PointCount(), 0u);
    trail->Step(Vec3(80, 12, 1), true, 0.02f, eye);
    trail->Step(Vec3(80, 12, 2), true, 0.02f, eye);
    ASSERT_EQ(trail->PointCount(), 2u);
    trail->ClearTrail();
    EXPECT_EQ(trail->PointCount(), 0u);
}

TEST_F(GolfBallTrail, TheRibbonFacesTheEyeAndVanishesAtIt) {
    // Seen from beside the path, the ribbon spreads up and down; at the eye itself it is clear.
    const Vec3 side(-20, 12, 5);
    for (int i = 0; i < 5; ++i) {
        trail->Step(Vec3(0, 12, float(i)), true, 0, side);
    }
    const auto& p = trail->Ribbon().positions;
    EXPECT_NEAR(std::fabs(p[2].y - p[3].y), 2 * BallTrail::kHalfWidth * (0.35f + 0.65f * 0.25f), 1e-3f);
    EXPECT_NEAR(p[2].x, p[3].x, 1e-3f);
    trail->Step(Vec3(0, 12, 5), true, 0, Vec3(0, 12, 5.5f));
    EXPECT_EQ(trail->Ribbon().colors.back().a, 0);
}

}  // namespace
}  // namespace Tivra3PrimeGolf
