// The pull's elastic band: its mesh laid out from its two ends, the band collapsing onto its caps when the ends
// meet, a cap of no size leaving the texture coordinates finite, and the colour that follows the power.

#include <gtest/gtest.h>

#include <cmath>

#include "games/common/ui/pull_link.h"

namespace Tivra3PrimeCommon {
namespace {

using tivra::Vec3;

TEST(PullLink, TheBandRunsFromCapToCapWithItsWaistPinched) {
    PullLink link;
    link.ARadius = 20;
    link.BRadius = 30;
    const Vec3 a(0, 0, 0), b(0, -200, 0);
    link.Rebuild(a, b, 0.5f, 0);
    ASSERT_EQ(link.Vertices.size(), 66u);
    EXPECT_EQ(link.Points.size(), 64u);
    EXPECT_EQ(link.Triangles.size(), size_t(62 * 3));
    EXPECT_EQ(link.Vertices[0], a);
    EXPECT_EQ(link.Vertices[33], b);
    // The start cap's first point lies a radius from the start along the band (straight down), its last opposite.
    EXPECT_NEAR(link.Vertices[1].y, -20, 1e-3f);
    EXPECT_NEAR(link.Vertices[16].y, 20, 1e-3f);
    EXPECT_NEAR(link.Vertices[34].y, -200 + 30, 1e-3f);
    // The sides: as wide as each cap at its end, pinched at the middle by the length's coefficient.
    const float waist = link.PullDistToPullInCoef.Evaluate(200) * 20;
    EXPECT_NEAR(std::abs(link.Vertices[17].x), 20, 1e-3f);
    EXPECT_NEAR(std::abs(link.Vertices[32].x), 30, 1e-3f);
    EXPECT_NEAR(link.SideAnimCurve.Evaluate(0.5f), waist, 1e-3f);
    EXPECT_LT(waist, 20);
    // The two sides mirror each other: vertex 65 - k lies opposite 17 + k.
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR(link.Vertices[17 + k].x, -link.Vertices[65 - k].x, 1e-3f) << k;
        EXPECT_NEAR(link.Vertices[17 + k].y, link.Vertices[65 - k].y, 1e-3f) << k;
    }
    for (uint32_t index : link.Triangles) {
        EXPECT_LT(index, 66u);
    }
    // Across the band's middle line the texture sits at its centre.
    EXPECT_NEAR(link.UVs[0].x, 0.5f, 1e-5f);
    EXPECT_NEAR(link.UVs[0].y, -0.5f, 1e-5f);
}

// Every point inside the band's outline is painted: the mesh leaves no corner open between a cap and the sides.
TEST(PullLink, TheMeshFillsItsWholeOutline) {
    PullLink link;
    link.ARadius = 20;
    link.BRadius = 30;
    link.Rebuild(Vec3(10, 5, 0), Vec3(-60, -180, 0), 0.5f, 0);
    const auto inside = [](const std::vector<tivra::Vec2>& loop, tivra::Vec2 p) {
        bool in = false;
        for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
            const tivra::Vec2 a = loop[i], b = loop[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                in = !in;
            }
        }
        return in;
    };
    const auto painted = [&](tivra::Vec2 p) {
        for (size_t t = 0; t + 2 < link.Triangles.size(); t += 3) {
            const tivra::Vec2 a(link.Vertices[link.Triangles[t]]), b(link.Vertices[link.Triangles[t + 1]]),
                c(link.Vertices[link.Triangles[t + 2]]);
            const auto side = [](tivra::Vec2 u, tivra::Vec2 v, tivra::Vec2 w) {
                return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
            };
            const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
            const bool negative = d1 < -1e-3f || d2 < -1e-3f || d3 < -1e-3f;
            const bool positive = d1 > 1e-3f || d2 > 1e-3f || d3 > 1e-3f;
            if (!(negative && positive)) {
                return true;
            }
        }
        return false;
    };
    int checked = 0;
    for (float x = -100; x <= 40; x += 1.5f) {
        for (float y = -220; y <= 30; y += 1.5f) {
            const tivra::Vec2 p(x, y);
            if (inside(link.Points, p)) {
                ++checked;
                EXPECT_TRUE(painted(p)) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST(PullLink, EndsAtOnePointCollapseTheSidesAndCentreTheTexture) {
    PullLink link;
    link.ARadius = link.BRadius = 25;
    link.Rebuild(Vec3(10, 10, 0), Vec3(10, 10, 0), 0, 0.1f);
    ASSERT_EQ(link.Vertices.size(), 66u);
    for (int j = 17; j <= 32; ++j) {
        EXPECT_EQ(link.Vertices[j], Vec3(10, 10, 0)) << j;
    }
    for (const tivra::Vec2& uv : link.UVs) {
        EXPECT_FLOAT_EQ(uv.x, 0.5f);
        EXPECT_FLOAT_EQ(uv.y, -0.5f);
    }
}

TEST(PullLink, ACapOfNoSizeLeavesTheTextureFinite) {
    PullLink link;  // both radii 0, as constructed
    link.Rebuild(Vec3(0), Vec3(40, 30, 0), 1, 0.016f);
    for (const tivra::Vec2& uv : link.UVs) {
        EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
    }
}

TEST(PullLink, TheColourFollowsThePowerAndTheStripesScrollByLength) {
    PullLink link;
    link.ARadius = link.BRadius = 10;
    struct Case {
        float power, t;
    };
    // t = clamp01((2p - 1)^2 - 0.3): the start colour through the middle, toward the end colour at either end.
    for (const Case& k : {Case{0.5f, 0}, Case{0.75f, 0}, Case{1, 0.7f}, Case{0, 0.7f}, Case{1.2f, 1}}) {
        link.Rebuild(Vec3(0), Vec3(0, -100, 0), k.power, 0);
        EXPECT_NEAR(link.MeshColor().r, k.t, 1e-5f) << k.power;
    }
    PullLink a, b;
    a.Rebuild(Vec3(0), Vec3(0, -1, 0), 0.5f, 0.01f);
    b.Rebuild(Vec3(0), Vec3(0, -5, 0), 0.5f, 0.01f);
    // Offsets fall by the curve's speed (1 at length 0, 10 at 5) and wrap into 0..1.
    EXPECT_NEAR(1 - a.TextureOffset(), a.PullDistToScrollSpeed.Evaluate(1) * 0.01f, 1e-4f);
    EXPECT_NEAR(1 - b.TextureOffset(), 10 * 0.01f, 1e-4f);
}

}  // namespace
}  // namespace Tivra3PrimeCommon
