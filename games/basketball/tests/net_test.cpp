// The net's cloth: it hangs still at rest, gives way round a ball dropping through it (no knot inside the ball),
// swings back once the ball has gone, and keeps its top ring tied to the hoop.

#include <gtest/gtest.h>

#include <cmath>

#include "games/basketball/arena/bb_hoop_net.h"
#include "games/basketball/play/bb_court.h"

namespace Tivra3PrimeBasketball {
namespace {

using tivra::Vec3;

float ClosestKnot(const NetCloth& net, Vec3 centre) {
    float best = 1e9f;
    for (int r = 0; r < net.Rows(); ++r) {
        for (int c = 0; c < net.Columns(); ++c) {
            best = std::min(best, glm::length(net.Knot(r, c) - centre));
        }
    }
    return best;
}

TEST(HoopNet, HangsStillGivesWayToABallAndSwingsBack) {
    NetCloth net;
    for (int i = 0; i < 240; ++i) {
        net.Step(NetCloth::kStep, {});
    }
    // Left alone it barely sags from its rest shape.
    EXPECT_LT(net.Disturbance() / float(net.Rows() * net.Columns()), 0.03f);
    const float still = net.Disturbance();

    // A ball dropped through the middle at 4 m/s, a little off-centre, on the cloth's own steps.
    const float r = BBHoopGeometry::kBallRadius;
    float deepest = 0;
    for (float y = 0.2f; y > -0.9f; y -= 4.0f * NetCloth::kStep) {
        const Vec3 ball(0.03f, y, 0.0f);
        net.Step(NetCloth::kStep, {{ball, r}});
        EXPECT_GE(ClosestKnot(net, ball), r + NetCloth::kCordRadius - 1e-4f) << "at height " << y;
        deepest = std::max(deepest, net.Disturbance());
        for (int c = 0; c < net.Columns(); ++c) {
            ASSERT_EQ(net.Knot(0, c), net.RestKnot(0, c)) << "the top ring stays on the hoop";
        }
    }
    // The sleeve is narrower than the ball: it had to stretch round it.
    EXPECT_GT(deepest, still + 0.2f);
    // Three seconds after it has gone the net hangs nearly as it did.
    for (int i = 0; i < 360; ++i) {
        net.Step(NetCloth::kStep, {});
    }
    EXPECT_LT(net.Disturbance(), still + 0.05f);
    for (int r0 = 0; r0 < net.Rows(); ++r0) {
        for (int c = 0; c < net.Columns(); ++c) {
            ASSERT_TRUE(std::isfinite(net.Knot(r0, c).y));
        }
    }
}

TEST(HoopNet, AdvanceRunsWholeStepsAndSkipsBadFrames) {
    NetCloth a, b;
    const std::vector<NetCloth::Sphere> ball{{{0, -0.2f, 0}, BBHoopGeometry::kBallRadius}};
    // Three frames of 1/60 s are six steps, the same as six steps run by hand.
    for (int i = 0; i < 3; ++i) {
        a.Advance(1.0f / 60.0f, ball);
    }
    for (int i = 0; i < 6; ++i) {
        b.Step(NetCloth::kStep, ball);
    }
    EXPECT_NEAR(a.Disturbance(), b.Disturbance(), 1e-4f);
    // A frame that is not a number, negative, or hours long leaves the net finite.
    for (float dt : {std::nanf(""), -1.0f, 1e30f}) {
        a.Advance(dt, ball);
        EXPECT_TRUE(std::isfinite(a.Disturbance())) << dt;
    }
}

}  // namespace
}  // namespace Tivra3PrimeBasketball
