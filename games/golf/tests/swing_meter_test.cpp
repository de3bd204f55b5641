// The swing meter's face: the arc's ellipse edges, where the needle stands on them, the perfect glow and error
// arrows by the needle, and the power read-out's text and colour.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "games/golf/ui/ellipse_segment.h"
#include "games/golf/ui/execute_hud.h"

namespace Tivra3PrimeGolf {
namespace {

EllipseSegment Edge(float top, float rx, float ry, float width) {
    EllipseSegment e{.Top = {5, top, 2}, .Rx = rx, .Ry = ry, .ThetaCenter = 90, .ThetaWidth = width};
    e.Recalculate();
    return e;
}

TEST(GolfSwingMeter, TheEllipseEdgeRunsFromItsFirstAngleToItsLastThroughItsTop) {
    const EllipseSegment e = Edge(40, 100, 60, 120);
    EXPECT_FLOAT_EQ(e.Center.y, -20);
    EXPECT_FLOAT_EQ(e.Theta0, 30);
    EXPECT_FLOAT_EQ(e.Theta1, 150);
    const tivra::Vec3 mid = e.GetRelativePoint(0.5f);
    EXPECT_NEAR(mid.x, 5, 1e-4f);
    EXPECT_NEAR(mid.y, 40, 1e-4f);
    EXPECT_FLOAT_EQ(mid.z, 2);
    const tivra::Vec3 first = e.GetRelativePoint(0);
    EXPECT_NEAR(first.x, 5 + 100 * std::cos(30 * 0.017453292f), 1e-3f);
    EXPECT_NEAR(first.y, -20 + 60 * 0.5f, 1e-3f);
    // Not clamped: past the end the point keeps going round.
    EXPECT_NEAR(e.GetRelativePoint(1.5f).y, -20 + 60 * std::sin(210 * 0.017453292f), 1e-3f);
}

TEST(GolfSwingMeter, TheNeedleSpansTheArcFromInnerToOuterEdge) {
    const EllipseSegment inner = Edge(20, 80, 40, 100), outer = Edge(50, 110, 70, 100);
    // The centre: upright, midway between the tops.
    const ExecuteHUD::Placement c = ExecuteHUD::PlaceNeedle(inner, outer, 0);
    EXPECT_NEAR(c.position.x, 5, 1e-4f);
    EXPECT_NEAR(c.position.y, 35, 1e-4f);
    EXPECT_NEAR(c.degrees, 0, 1e-3f);
    EXPECT_NEAR(c.length, 30, 1e-3f);
    // -1 is the left end (the arc's last angle), 1 the right end (its first), each leaning outward.
    const ExecuteHUD::Placement l = ExecuteHUD::PlaceNeedle(inner, outer, -1),
                                r = ExecuteHUD::PlaceNeedle(inner, outer, 1);
    const tivra::Vec3 in = inner.GetRelativePoint(1), out = outer.GetRelativePoint(1);
    EXPECT_NEAR(l.position.x, (in.x + out.x) / 2, 1e-3f);
    EXPECT_NEAR(l.length, glm::length(out - in), 1e-3f);
    EXPECT_LT(l.position.x, 5);
    EXPECT_GT(r.position.x, 5);
    EXPECT_GT(l.degrees, 0);
    EXPECT_LT(r.degrees, 0);
}

TEST(GolfSwingMeter, TheGlowLightsNearTheCentreAndTheArrowsFadeInTowardsTheEnds) {
    struct Case {
        float n, glow, error;
    };
    for (const Case& k : {Case{0, 1, 0}, Case{0.25f, 0.3f, 0}, Case{-0.25f, 0.3f, 0}, Case{0.5f, -1, 0},
                          Case{-0.5f, -1, 0}, Case{0.75f, -1, 0.5f}, Case{-1, -1, 1}, Case{1, -1, 1}}) {
        EXPECT_NEAR(ExecuteHUD::PerfectGlowAlpha(k.n), k.glow, 1e-5f) << k.n;
        EXPECT_NEAR(ExecuteHUD::ErrorAlpha(k.n), k.error, 1e-5f) << k.n;
    }
    // A needle that is no number lights nothing rather than everything.
    EXPECT_LT(ExecuteHUD::PerfectGlowAlpha(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(ExecuteHUD::ErrorAlpha(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(GolfSwingMeter, ThePowerReadsInWholePercentPerfectAtAHundred) {
    ExecuteHUD hud;
    struct Case {
        float power;
        const char* text;
    };
    for (const Case& k : {Case{0.999f, "100%"}, Case{1.001f, "100%"}, Case{1.0f, "100%"}, Case{0.998f, "99%"},
                          Case{1.0011f, "101%"}, Case{0.5f, "50%"}, Case{0, "0%"}}) {
        EXPECT_EQ(hud.PowerReadout(k.power, 0, 1.2f).text, k.text) << k.power;
    }
    EXPECT_EQ(hud.PowerReadout(1, 0, 1.2f).color, hud.clr_Perfect);
    // Under: from the first colour at the curve's lowest value to the second just short of a hundred.
    EXPECT_EQ(hud.PowerReadout(0, 0, 1.2f).color, hud.clr_PowerUnder[0]);
    EXPECT_NEAR(hud.PowerReadout(0.9989f, 0, 1.2f).color.g, hud.clr_PowerUnder[1].g, 1e-3f);
    // Over: towards the second over colour at the curve's highest value; a curve topping at 1 shows it at once.
    EXPECT_NEAR(hud.PowerReadout(1.2f, 0, 1.2f).color.g, hud.clr_PowerOver[1].g, 1e-5f);
    EXPECT_NEAR(hud.PowerReadout(1.05f, 0, 1).color.g, hud.clr_PowerOver[1].g, 1e-5f);
    EXPECT_NEAR(hud.PowerReadout(1.0011f, 0, 1.2f).color.g, hud.clr_PowerOver[0].g, 1e-3f);
    EXPECT_EQ(hud.PowerReadout(std::numeric_limits<float>::quiet_NaN(), 0, 1).text, "0%");
}

}  // namespace
}  // namespace Tivra3PrimeGolf
