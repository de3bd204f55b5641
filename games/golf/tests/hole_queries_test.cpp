// What a hole says about a point: the blended paint, the loops that bound it, its cart paths; and the tee and flag
// it is played from.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/util/proto_utility.h"
#include "games/golf/tests/test_hole.h"

namespace Tivra3PrimeGolf::testing {
namespace {

// A hole whose paint is two layers blended by the given shares everywhere.
std::unique_ptr<Hole> BlendedHole(int layerA, uint8_t shareA, int layerB, uint8_t shareB) {
    HoleLayout layout;
    layout.terrain = TerrainField(3, 100, 9, std::vector<float>(9, 3.0f));
    std::array<uint8_t, kLayerCount> texel{};
    texel[size_t(layerA)] = shareA;
    texel[size_t(layerB)] = shareB;
    layout.terrain.SetSplat(4, std::vector<std::array<uint8_t, kLayerCount>>(16, texel));
    for (int i = 0; i < kLayerCount; ++i) {
        layout.surfaceTypeMapping[size_t(i)] = ESurfaceType(i);
    }
    layout.flags.push_back({});
    layout.tees.push_back({});
    return std::make_unique<Hole>(std::move(layout));
}

TEST(GolfHoleSurface, TheHigherOfTwoLayersWinsOnlyAboveTheirThreshold) {
    const GolfColliderTuningLibrary tunings = MakeColliderTuningLibrary();
    struct Case {
        int fairwayShare, roughShare;
        ESurfaceType expected;
    };
    // Fairway 4 and rough 6 meet at a threshold of 0.4, whichever of the two is stronger.
    for (const Case& c :
         {Case{128, 128, ESurfaceType::Rough}, Case{153, 102, ESurfaceType::Fairway},
          Case{77, 178, ESurfaceType::Rough}, Case{255, 0, ESurfaceType::Fairway}, Case{0, 0, ESurfaceType::Dirt}}) {
        const auto hole = BlendedHole(4, uint8_t(c.fairwayShare), 6, uint8_t(c.roughShare));
        EXPECT_EQ(hole->GetSurface(Vec3(10, 12, 10), false, tunings), c.expected)
            << c.fairwayShare << "/" << c.roughShare;
    }
    // Asked to, the lookup writes out the blend it read and how it decided.
    std::string dbg;
    EXPECT_EQ(BlendedHole(4, 153, 6, 102)->GetSurface(Vec3(10, 12, 10), false, tunings, &dbg), ESurfaceType::Fairway);
    EXPECT_EQ(dbg, "4-0.6000, 6-0.4000, indexA:4,0.6000 indexB:6,0.4000 result: 4->Fairway");
    dbg.clear();
    BlendedHole(2, 255, 6, 0)->GetSurface(Vec3(10, 12, 10), false, tunings, &dbg);
    EXPECT_EQ(dbg, "2-1.0000, indexA:2,1.0000 indexB:-1                      result: 2->Green");
    EXPECT_EQ(Hole::SurfaceTestingThresholds()[1][2], 0.295f);
    EXPECT_EQ(Hole::SurfaceTestingThresholds()[0][7], 0.45f);
    EXPECT_EQ(Hole::SurfaceTestingThresholds()[8][9], 0.375f);
}

TEST(GolfHoleSurface, TheShapersToolsReadACellsPaintDrawItInTheSurfacesColoursAndFlattenTheGround) {
    // Fairway 0.6 and rough 0.4 in every cell, the ground 3 m up on a base of 9, under water at 12.5.
    const auto hole = BlendedHole(4, 153, 6, 102);
    EXPECT_EQ(hole->CalcSurfaceAtCoord(1, 2), ESurfaceType::Fairway);
    EXPECT_EQ(hole->CalcSurfaceAtCoord(4, 0), ESurfaceType::_INVALID) << "past the paint";
    EXPECT_EQ(BlendedHole(4, 0, 6, 0)->CalcSurfaceAtCoord(0, 0), ESurfaceType::_INVALID) << "no paint";

    const Tunings tunings;
    Hole::DebugPalette palette = tunings.surfaces.DebugPalette(12.5f);
    EXPECT_EQ(palette.surfaces[size_t(ESurfaceType::Rough)],
              tunings.surfaces.GetSurfaceTuning(ESurfaceType::Rough).debugColor);
    EXPECT_NE(palette.surfaces[size_t(ESurfaceType::Fairway)], palette.surfaces[size_t(ESurfaceType::Rough)]);
    struct Line {
        Vec3 a, b;
        tivra::Color color;
    };
    std::vector<Line> lines;
    const Hole::DebugLine draw = [&](Vec3 a, Vec3 b, tivra::Color c) { lines.push_back({a, b, c}); };
    EXPECT_EQ(hole->DbgDrawTerrainCoord(draw, palette, 1, 2), "[1,2]4: 0.60, 6: 0.40, ");
    // A post for each layer, as tall as its weight, in its surface's colour; then the water's cross.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].color, palette.surfaces[size_t(ESurfaceType::Fairway)]);
    EXPECT_NEAR(lines[0].b.y - lines[0].a.y, 0.6f, 1e-6f);
    EXPECT_NEAR(lines[0].a.y, 12.0f, 1e-5f) << "on the ground";
    EXPECT_EQ(lines[1].color, palette.surfaces[size_t(ESurfaceType::Rough)]);
    EXPECT_EQ(lines[2].color, palette.water);
    EXPECT_EQ(lines[2].a.y, 12.5f);
    // Above the water no cross; the four cells round a point each give their line.
    lines.clear();
    palette.waterHeight = 9;
    const std::string corners = hole->DbgDrawTerrainCorners(draw, palette, Vec3(10, 12, 10));
    EXPECT_EQ(lines.size(), 8u);
    EXPECT_EQ(std::count(corners.begin(), corners.end(), '\n'), 4);
    EXPECT_EQ(corners.substr(0, corners.find('\n')), "[1,1]4: 0.60, 6: 0.40, ");

    hole->Flatten();
    EXPECT_EQ(hole->Terrain().WorldHeight(Vec3(10, 0, -30)), 9.25f);
    EXPECT_EQ(hole->GetSurface(Vec3(10, 12, 10), false, tunings.colliders), ESurfaceType::Fairway) << "the paint stays";
}

TEST(GolfHoleSurface, APointInsideOneLoopIsInBoundsAndInsideTwoNestedLoopsIsOut) {
    TestHoleSpec spec;
    spec.oobLoops = {PolygonLoop({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}),
                     PolygonLoop({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}})};
    // A curved loop: handles pull the sides out into arcs.
    GolfSpline round;
    for (const Vec2 c : {Vec2(60, 5), Vec2(80, 25), Vec2(60, 45), Vec2(40, 25)}) {
        const Vec2 tangent = Vec2(-(c.y - 25), c.x - 60) * 0.55f;
        round.controlPoints.push_back({c, -tangent, tangent, Vec3(0), Vec3(0), Vec3(0)});
    }
    spec.oobLoops.push_back(round);
    const auto hole = MakeTestHole(spec);
    EXPECT_FALSE(hole->IsOutOfBounds(Vec3(30, 12, 0)));
    EXPECT_TRUE(hole->IsOutOfBounds(Vec3(0, 12, 0)));
    EXPECT_TRUE(hole->IsOutOfBounds(Vec3(-70, 12, 0)));
    EXPECT_FALSE(hole->IsOutOfBounds(Vec3(60, 12, 25)));
    EXPECT_FALSE(hole->IsOutOfBounds(Vec3(78, 12, 25)));  // inside the arc, beyond the straight chord
    EXPECT_TRUE(hole->IsOutOfBounds(Vec3(82, 12, 25)));
    // Asked to, it shows each test it made: at (0, 0) inside both squares, two crossings either way along x and
    // along z; at (30, 0) one crossing ahead and three behind along x, odd, so no test along z.
    std::vector<std::pair<float, std::string>> posts;
    const Hole::DebugPillar dbg = [&](Vec3, float height, const std::string& label) {
        posts.push_back({height, label});
    };
    EXPECT_TRUE(hole->IsOutOfBounds(Vec3(0, 12, 0), &dbg));
    EXPECT_EQ(posts, (std::vector<std::pair<float, std::string>>{{1.0f, "OOB: 0,0 isects:2, 2"},
                                                                 {1.1f, "OOB: 0,0 isects:2, 2"}}));
    posts.clear();
    EXPECT_FALSE(hole->IsOutOfBounds(Vec3(30, 12, 0), &dbg));
    EXPECT_EQ(posts, (std::vector<std::pair<float, std::string>>{{1.0f, "OOB: 1,1 isects:1, 3"}}));
}

TEST(GolfHoleSurface, EachCartPathIsReadOnlyToItsOwnEndWhereAShorterOneSharesALongOnesCells) {
    TestHoleSpec spec;
    GolfSpline longPath;
    longPath.pattern = GolfSpline::EPattern::CartPath;
    longPath.isLoop = false;
    longPath.halfWidth = 1.2f;
    for (const Vec2 c : {Vec2(-60, 0), Vec2(0, 0), Vec2(0, 40)}) {
        longPath.controlPoints.push_back({c, Vec2(0), Vec2(0), Vec3(0), Vec3(0), Vec3(0)});
    }
    GolfSpline shortPath = longPath;
    shortPath.controlPoints = {{Vec2(-2, 30), Vec2(0), Vec2(0), Vec3(0), Vec3(0), Vec3(0)},
                               {Vec2(2, 30), Vec2(0), Vec2(0), Vec3(0), Vec3(0), Vec3(0)}};
    spec.cartPaths = {shortPath, longPath};
    const auto hole = MakeTestHole(spec);
    ASSERT_LT(hole->Layout().cartPaths[0].lut.size(), 8u);
    ASSERT_GT(hole->Layout().cartPaths[1].lut.size(), 60u);
    const GolfColliderTuningLibrary tunings = MakeColliderTuningLibrary();
    // On the long path where the short one crosses it: the cell's segment range is the long path's.
    EXPECT_TRUE(hole->CheckSurfaceColliders(Vec3(0.5f, 12, 30)).has_value());
    EXPECT_TRUE(hole->CheckSurfaceColliders(Vec3(1.5f, 12, 30.2f)).has_value());  // the short path's end
    EXPECT_FALSE(hole->CheckSurfaceColliders(Vec3(4, 12, 34)).has_value());
    EXPECT_EQ(hole->GetSurface(Vec3(-30, 12, 0.5f), true, tunings), ESurfaceType::Path);
    EXPECT_EQ(hole->GetSurface(Vec3(-30, 12, 0.5f), false, tunings), ESurfaceType::Fairway);
}

TEST(GolfHoleSurface, OverridesWinThenTheSequenceThenADraw) {
    HoleLayout layout = MakeTestHole()->Layout();
    layout.tees.resize(3, layout.tees[0]);
    layout.flags.resize(2, layout.flags[0]);
    auto hole = std::make_unique<Hole>(std::move(layout));
    Tivra3PrimeAPI::Tivra3PrimeRandom random(7);
    EXPECT_NE(hole->BeginHole(13, 0, -1, 2, random).find("TeeOverride: 0"), std::string::npos);
    EXPECT_NE(hole->BeginHole(0, 0, 4, 0, random).find("SequencedTee: 1"), std::string::npos);
    // Without either, the tee and the flag are drawn: one draw each from the primary stream.
    Tivra3PrimeAPI::Tivra3PrimeRandom expected = random;
    hole->BeginHole(0, 0, -1, -1, random);
    EXPECT_EQ(hole->TeeIndex(), TivProto::ProtoUtility::RandomIndex(expected, 3));
    EXPECT_EQ(hole->FlagIndex(), TivProto::ProtoUtility::RandomIndex(expected, 2));
    EXPECT_EQ(random.GetNext(), expected.GetNext());
}

TEST(GolfHoleSurface, TheDefaultAimFollowsTheAimPathOrTheStraightLine) {
    TestHoleSpec spec;
    auto straight = MakeTestHole(spec);
    const Vec3 tee = straight->CurrentTee().ballPoint;
    const Vec3 aim = straight->FindPointOnPath(tee, 50);
    EXPECT_NEAR(aim.z - tee.z, 50, 1e-3f);
    EXPECT_NEAR(aim.x, 0, 1e-4f);
    // Along a path the flag within reach is the answer.
    HoleLayout layout = straight->Layout();
    layout.aimPaths.push_back({{{Vec3(20, 12, -20), false}}});
    const Hole withPath(std::move(layout));
    EXPECT_EQ(withPath.FindPointOnPath(withPath.CurrentFlag().position + Vec3(0, 0, -5), 50),
              withPath.CurrentFlag().position);
    const Vec3 bent = withPath.FindPointOnPath(tee, 30);
    EXPECT_NEAR(Length(bent - tee), 30, 1e-3f);
    EXPECT_GT(bent.x, 5);  // toward the dogleg's node
}

}  // namespace
}  // namespace Tivra3PrimeGolf::testing
