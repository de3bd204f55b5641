// The marks on the course and over it: the shapes of the run-time mesh builder, the green's slope grid, the rules of
// the wind rings and brackets, the marks of a round in play, the range targets' plates and the overpull glow.

#include <gtest/gtest.h>

#include <limits>

#include <cmath>

#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/services/stored_settings.h"
#include "games/golf/tests/host_fixture.h"
#include "games/golf/tests/test_hole.h"
#include "games/golf/ui/aim_point_indicator.h"
#include "games/golf/ui/aim_touch.h"
#include "games/golf/ui/full_screen_fx.h"
#include "games/golf/ui/golf_hints.h"
#include "games/golf/ui/greenalyzer.h"
#include "games/golf/ui/overpull_ring.h"
#include "games/golf/ui/proto_dynamic_mesh.h"
#include "games/golf/ui/pull_pad.h"
#include "games/golf/ui/target_plates.h"

namespace Tivra3PrimeGolf {
namespace {

// Compares each axis within 1e-5. The checks do not stop the test, and a failure reports a line in
// this helper, not the caller's.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(GolfDynamicMesh, ShapesLayTheirVerticesAndTrianglesInOrder) {
    ProtoDynamicMesh dm;
    // The width counts to each side, so 0.02 gives a strip 0.04 across. Its corners go round the
    // strip: two at the start, then two at the end in the opposite order.
    dm.AddLine(Vec3(0), Vec3(1, 0, 0), 0.02f, tivra::Color::White());
    ASSERT_EQ(dm.vertices.size(), 4u);
    ExpectNear(dm.vertices[0], Vec3(0, 0, -0.02f));
    ExpectNear(dm.vertices[1], Vec3(0, 0, 0.02f));
    ExpectNear(dm.vertices[2], Vec3(1, 0, 0.02f));
    ExpectNear(dm.vertices[3], Vec3(1, 0, -0.02f));
    EXPECT_TRUE(dm.normals.empty()) << "a line adds no normals";
    ASSERT_TRUE(dm.colors.has_value());
    EXPECT_EQ(dm.colors->size(), 4u);

    dm.Clear();
    // Clearing drops the colours altogether; an empty list would still count as having some.
    EXPECT_FALSE(dm.colors.has_value());
    // Four segments need five vertices a row, since the last repeats the first for the texture's
    // seam. Four quads of two triangles make the eight. Vertex 4 closes the inner row at radius 1
    // and vertex 5 opens the outer one at radius 2.
    dm.AddRing(Vec3(0), 1, 2, 0, 1, 4, 1);
    EXPECT_EQ(dm.vertices.size(), 10u) << "two rows of five, the seam repeated";
    EXPECT_EQ(dm.triangles.size(), 8u * 3u);
    EXPECT_NEAR(dm.vertices[4].x, 1, 1e-5f);
    EXPECT_NEAR(dm.vertices[5].x, 2, 1e-5f);

    dm.Clear();
    // Centred on the origin and laid column by column, each from low z to high, unlike a line's
    // corners, which go round.
    dm.AddRectangle(2, 2, 1, 1, Vec2(0), Vec2(1));
    ASSERT_EQ(dm.vertices.size(), 4u);
    ExpectNear(dm.vertices[0], Vec3(-1, 0, -1));
    ExpectNear(dm.vertices[1], Vec3(-1, 0, 1));
    ExpectNear(dm.vertices[2], Vec3(1, 0, -1));
    ExpectNear(dm.vertices[3], Vec3(1, 0, 1));
    EXPECT_EQ(dm.triangles.size(), 6u);
    dm.AddRectangle(2, 2, 0, 3, Vec2(0), Vec2(1));
    EXPECT_EQ(dm.triangles.size(), 6u) << "a rectangle of no columns adds no triangles";

    // Every triangle faces up, whatever the shape.
    dm.Clear();
    dm.AddCircle(Vec3(0), 1, 8, 2);
    dm.AddRing(Vec3(0), 1, 2, 0, 1, 8, 2);
    dm.AddRectangle(3, 2, 3, 2, Vec2(0), Vec2(1));
    dm.AddLine(Vec3(0), Vec3(2, 0, 1), 0.1f);
    // The sign of the cross product's y tells which way a triangle is wound. For (-1, 0, -1), (-1,
    // 0, 1), (1, 0, -1) in that order it is 4, so the triangle faces up; swapping two corners
    // would make it -4.
    for (size_t t = 0; t < dm.triangles.size(); t += 3) {
        const Vec3 a = dm.vertices[dm.triangles[t]], b = dm.vertices[dm.triangles[t + 1]],
                   c = dm.vertices[dm.triangles[t + 2]];
        EXPECT_GT(Cross(b - a, c - a).y, 0) << "triangle " << t / 3;
    }
}

// The ring is added without colours and the line without normals, so the lists come out uneven and
// Apply has to fill the gaps before the mesh is valid. The last vertex belongs to the line, hence
// the red.
TEST(GolfDynamicMesh, ApplyMakesADrawableMeshAndAClearedBuilderEmptiesIt) {
    ProtoDynamicMesh dm;
    dm.AddRing(Vec3(0), 1, 2, 0, 1, 16, 1);
    dm.AddLine(Vec3(0), Vec3(0, 0, 3), 0.05f, tivra::Color(1, 0, 0, 1));
    tivra::MeshPtr mesh;
    dm.Apply(mesh);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->Valid()) << "normals and colours filled for every vertex";
    EXPECT_EQ(mesh->VertexCount(), dm.vertices.size());
    EXPECT_EQ(mesh->colors.back(), tivra::Color(1, 0, 0, 1));
    dm.Clear();
    // Applied to the same mesh, so this shows the old shape is removed and not left standing when
    // there is nothing to draw.
    dm.Apply(mesh);
    EXPECT_EQ(mesh->VertexCount(), 0u);
    EXPECT_EQ(mesh->TriangleCount(), 0u);
}

TEST(GolfDynamicMesh, TerrainShapesFollowTheGroundAndTheWater) {
    testing::TestHoleSpec spec;
    spec.height = [](float x, float) { return x * 0.1f; };  // under the water west of x = -30
    const auto hole = testing::MakeTestHole(spec);
    const TerrainField& terrain = hole->Terrain();
    const tivra::Mat4 at = glm::translate(tivra::Mat4(1), Vec3(20, 0, 5));
    ProtoDynamicMesh dm;
    // Four steps each way make five by five vertices.
    dm.AddTerrainMappedRectangleSimple(4, 4, at, 0.15f, 4, &terrain, std::nullopt, 9.0f);
    ASSERT_EQ(dm.vertices.size(), 25u);
    // Vertices are local to the transform, so its offset is added to find the ground below them.
    // The offset has no height, which lets the local y be compared with the world height as it is.
    for (const Vec3& v : dm.vertices) {
        EXPECT_NEAR(v.y, terrain.WorldHeight(v + Vec3(20, 0, 5)) + 0.15f, 1e-3f);
    }
    dm.Clear();
    dm.AddRing(Vec3(0), 1, 1.2f, 0, 1, 8, 1);
    // Thirty metres past the water's edge on a slope of 0.1, so the ground here lies 3 m under the
    // surface and the water's 9 must win.
    const tivra::Mat4 west = glm::translate(tivra::Mat4(1), Vec3(-60, 0, 0));
    dm.AdjustToTerrain(west, 0.15f, &terrain, 9.0f);
    for (const Vec3& v : dm.vertices) {
        EXPECT_NEAR(v.y, 9.0f + 0.15f, 1e-4f) << "below the water the marks lie on it";
    }
    // The lift of 1 passed here is not applied either: without a terrain the call changes nothing.
    dm.AdjustToTerrain(west, 1, nullptr, 9.0f);
    EXPECT_NEAR(dm.vertices[0].y, 9.15f, 1e-4f) << "no terrain: left where they were";

    // The upright band: a foot on the slope (or the water) and a top its height above, columns bottom then top.
    dm.Clear();
    // Four segments give five columns of a foot and a top, the seam column repeated, which makes
    // ten vertices.
    dm.AddVerticalRing(at, 2, 0.5f, 0, 1, 4, &terrain, 9.0f);
    ASSERT_EQ(dm.vertices.size(), 10u);
    ASSERT_EQ(dm.normals.size(), 10u);
    EXPECT_EQ(dm.triangles.size(), 4u * 6u);
    EXPECT_EQ(std::vector<uint32_t>(dm.triangles.begin(), dm.triangles.begin() + 6),
              (std::vector<uint32_t>{0, 1, 2, 1, 3, 2}));
    for (size_t i = 0; i < dm.vertices.size(); i += 2) {
        const Vec3 foot = dm.vertices[i] + Vec3(20, 0, 5);
        EXPECT_NEAR(foot.y, terrain.WorldHeight(foot), 1e-3f) << i;
        ExpectNear(dm.vertices[i + 1], dm.vertices[i] + Vec3(0, 0.5f, 0));
        EXPECT_NEAR(dm.uvs[i].y, 0, 1e-6f);
        EXPECT_NEAR(dm.uvs[i + 1].y, 1, 1e-6f);
    }
    // Vertex 0 stands at local x = 2 and vertex 4, half a turn on, at x = -2. Four metres on a
    // slope of 0.1 put it 0.4 lower.
    EXPECT_NEAR(dm.vertices[4].y + 5 - dm.vertices[0].y, 5 - 0.4f, 1e-3f) << "the far side stands 4 m further west";
    // Vertex 2 is the foot a quarter turn round, at +z, so the normals point outward.
    ExpectNear(dm.normals[2], Vec3(0, 0, 1));
    dm.Clear();
    dm.AddVerticalRing(west, 1, 0.5f, 0, 1, 8, &terrain, 9.0f);
    EXPECT_NEAR(dm.vertices[0].y, 9.0f, 1e-4f) << "below the water the band stands on it";
    dm.Clear();
    // A negative number of segments adds nothing.
    dm.AddVerticalRing(west, 1, 0.5f, 0, 1, -1, &terrain);
    EXPECT_TRUE(dm.vertices.empty());
}

// Laid on the ground's own samples: inner vertices on every `resolution`-th height sample at its exact height, the
// edge vertices on the rectangle's sides at the ground interpolated there; texture across the rectangle.
TEST(GolfDynamicMesh, TheSampledRectangleStandsOnTheGroundsOwnSamples) {
    testing::TestHoleSpec spec;
    spec.height = [](float x, float z) { return x * 0.1f + z * z * 0.01f; };
    const auto hole = testing::MakeTestHole(spec);  // 101 samples over 200 m: one every 2 m from -100
    const TerrainField& terrain = hole->Terrain();
    const tivra::Mat4 at = glm::translate(tivra::Mat4(1), Vec3(21.3f, 0, 5.3f));
    struct Case {
        int resolution;
        size_t columns, rows;
        float firstInnerX, firstInnerZ;  // world
    };
    // The rectangle spans x 16.3 to 26.3 and z 2.3 to 8.3. Every sample gives inner x 18, 20, 22,
    // 24, 26 and z 4, 6, 8, so 7 columns and 5 rows with the edges. Every second sample, counted
    // from x = 16 and z = 2 just before the edges, gives 20, 24 and 6, so 4 and 3.
    for (const Case& c : {Case{1, 7, 5, 18, 4}, Case{2, 4, 3, 20, 6}}) {
        ProtoDynamicMesh dm;
        dm.AddTerrainMappedRectangle(10, 6, at, 0.05f, c.resolution, &terrain);
        ASSERT_EQ(dm.vertices.size(), c.columns * c.rows) << c.resolution;
        EXPECT_EQ(dm.triangles.size(), (c.columns - 1) * (c.rows - 1) * 6) << c.resolution;
        EXPECT_EQ(dm.uvs.size(), dm.vertices.size());
        EXPECT_EQ(dm.normals.size(), dm.vertices.size());
        // Column by column: the first is the rectangle's west side, its first vertex the south-west corner.
        ExpectNear(dm.vertices[0], Vec3(-5, terrain.WorldHeight(Vec3(16.3f, 0, 2.3f)) + 0.05f, -3));
        EXPECT_NEAR(dm.uvs[0].x, 0, 1e-6f);
        EXPECT_NEAR(dm.uvs[0].y, 0, 1e-6f);
        EXPECT_NEAR(dm.uvs.back().x, 1, 1e-5f);
        EXPECT_NEAR(dm.uvs.back().y, 1, 1e-5f);
        // The second vertex of the second column is the first that lies on neither edge, so it
        // must sit on a sample.
        const Vec3 inner = dm.vertices[c.rows + 1] + Vec3(21.3f, 0, 5.3f);
        EXPECT_NEAR(inner.x, c.firstInnerX, 1e-4f) << c.resolution;
        EXPECT_NEAR(inner.z, c.firstInnerZ, 1e-4f) << c.resolution;
        // From world metres to sample indices: x = 18 gives (18 + 100) / 2 = 59. Read there, the
        // height needs no interpolation and can be compared closely.
        const int sx = int(std::lround((inner.x + 100) / 2)), sz = int(std::lround((inner.z + 100) / 2));
        EXPECT_FLOAT_EQ(inner.y, 9 + terrain.HeightSample(sx, sz) + 0.05f) << "the sample itself";
        // Neighbouring columns lie one row count apart, so with five rows the first quad is 0, 1,
        // 5 and 1, 6, 5.
        EXPECT_EQ(std::vector<uint32_t>(dm.triangles.begin(), dm.triangles.begin() + 6),
                  (std::vector<uint32_t>{0, 1, uint32_t(c.rows), 1, uint32_t(c.rows + 1), uint32_t(c.rows)}));
    }
    // Turned a quarter about the texture's centre; raised to the floor; nothing without ground or steps.
    ProtoDynamicMesh dm;
    // The quarter turn takes the first corner's texture from (0, 0) to (1, 0). The floor of 40 is
    // higher than the ground under the rectangle, so the whole of it comes out flat.
    dm.AddTerrainMappedRectangle(10, 6, at, 0, 1, &terrain, 1.5707964f, 40.0f);
    EXPECT_NEAR(dm.uvs[0].x, 1, 1e-5f);
    EXPECT_NEAR(dm.uvs[0].y, 0, 1e-5f);
    for (const Vec3& v : dm.vertices) {
        EXPECT_FLOAT_EQ(v.y, 40);
    }
    const size_t before = dm.vertices.size();
    dm.AddTerrainMappedRectangle(10, 6, at, 0, 1, nullptr);
    dm.AddTerrainMappedRectangle(10, 6, at, 0, 0, &terrain);
    EXPECT_EQ(dm.vertices.size(), before);
    // Written to no renderer: said, and nothing else happens.
    tivra::LogCapture log;
    // The capture is opened before the call so that the message is caught in it.
    dm.Apply(static_cast<tivra::MeshRenderer*>(nullptr));
    EXPECT_TRUE(log.Contains("ProtoDynamicMesh.Apply failing - mesh filter is null"));
}

TEST(GolfGreenReader, TheGridCoversTheGreenFromTheFlagAndColoursEachLinkBySlope) {
    Greenalyzer reader;
    reader.colors = {tivra::Color(0, 0, 1, 1), tivra::Color(0, 1, 0, 1), tivra::Color(1, 0, 0, 1)};
    // A slope of 0.05 or more is meant to read as full, and smaller ones fall off by the power 1.5
    // with their sign kept: 0.0125 is a quarter, and 0.25 to that power is 0.125.
    EXPECT_NEAR(reader.SlopeOf(0.05f), 1, 1e-6f);
    EXPECT_NEAR(reader.SlopeOf(-0.0125f), -0.125f, 1e-6f);
    EXPECT_EQ(reader.ColorIndex(1), 2) << "full slope takes the last colour";
    EXPECT_EQ(reader.ColorIndex(-0.125f), 0);

    testing::TestHoleSpec spec;
    spec.greenRadius = 6;
    spec.height = [](float, float z) { return z * 0.01f; };
    const auto hole = testing::MakeTestHole(spec);
    const GolfColliderTuningLibrary colliders = MakeColliderTuningLibrary();
    reader.Populate(*hole, colliders);
    // About pi 6^2 square metres in squares a foot wide.
    const double expected = 3.14159 * 36 * 3.28084 * 3.28084;
    // The circle's 113 square metres are about 1217 square feet. The margin of 8 percent allows
    // for the squares the rim cuts through.
    EXPECT_NEAR(double(reader.NodeCount()), expected, expected * 0.08);
    ASSERT_FALSE(reader.Edges().empty());
    for (const auto& edge : reader.Edges()) {
        // Links along z climb a foot at a time; links along x are level.
        const float expectedSlope = edge.a.y != edge.b.y ? -std::pow(0.003048f / 0.05f, 1.5f) : 0.0f;
        // One foot at a slope of 0.01 climbs 0.003048 m, which over 0.05 is about 0.061 and to the
        // power 1.5 about 0.015. The tolerance of 0.002 is small enough to tell such a link from a
        // level one.
        EXPECT_NEAR(edge.slope, expectedSlope, 2e-3f);
    }
    // Each link is drawn as one strip of four vertices.
    EXPECT_EQ(reader.Builder().vertices.size(), reader.Edges().size() * 4);

    reader.turboDrive = true;
    // The grid from the first green has to go before the count is read, or it could hide that the
    // turbo drive added nothing.
    reader.Clear();
    reader.Populate(*hole, colliders);
    EXPECT_EQ(reader.NodeCount(), 0u) << "the turbo drive shows no grid";

    reader.turboDrive = false;
    spec.greenRadius = 20;
    spec.height = [](float, float) { return 3.0f; };
    const auto big = testing::MakeTestHole(spec);
    reader.Populate(*big, colliders);
    EXPECT_EQ(reader.NodeCount(), size_t(Greenalyzer::kMaxNodes)) << "a green of 13,500 feet squared stops at 10,000";
}

// The next state depends on the marks' present state as well as on the game's: the shot's intro
// keeps a preload going but switches planning marks off. The two enums share a name, so each gets
// an alias here.
TEST(GolfAimMarks, TheMarksStateFollowsTheRound) {
    using G = ::Tivra3PrimeGolf::EState;
    using A = AimPointIndicator::EState;
    const std::tuple<G, A, A> cases[] = {
        {G::LoadingHole, A::Off, A::Preload},
        {G::ShotIntro, A::Preload, A::Preload},
        {G::ShotIntro, A::Planning, A::Off},
        {G::PlanningAimPointDrag, A::Off, A::Planning},
        {G::PracticeSwingFail, A::Planning, A::Execute},
        {G::PuttingCameraDrag, A::Off, A::Putting},
        {G::LiveShot, A::Putting, A::Off},
        {G::Fini, A::Preload, A::Preload},
    };
    for (const auto& [game, from, to] : cases) {
        EXPECT_EQ(AimPointIndicator::StateFor(game, from), to) << StateName(game);
    }
}

TEST(GolfAimMarks, TheGrabAreaSnapsToTheWindRingAndTheMissLineBlinks) {
    const float w = 10;
    const std::pair<float, float> cases[] = {{2, 2},   {5, 5},   {5.5f, 6.5f}, {6.7f, 10},
                                             {10, 10}, {14, 10}, {17.5f, 15},  {25, 25}};
    // Near the ring's radius of 10 the grab area is drawn to it, as 6.7, 10 and 14 all give 10.
    // Far from it, at 2, 5 and 25, it is left alone, while 5.5 and 17.5 fall on the stretches that
    // join the two without a jump.
    for (const auto& [base, radius] : cases) {
        EXPECT_NEAR(AimPointIndicator::SnapInteractionRadius(base, w), radius, 1e-4f) << base;
    }
    // The probes stand on both sides of the switch: lit just before 0.3, dark just after it, and
    // lit again at 0.41.
    EXPECT_TRUE(AimPointIndicator::MissLineLit(0.29f));
    EXPECT_FALSE(AimPointIndicator::MissLineLit(0.31f));
    EXPECT_TRUE(AimPointIndicator::MissLineLit(0.41f));
    // The putt's reach circle: the first colour at no pull, the last at a full one, blended between.
    const std::vector<tivra::Color> ramp{tivra::Color(0, 0, 0, 1), tivra::Color(1, 0, 0, 1), tivra::Color(1, 1, 0, 1)};
    EXPECT_EQ(AimPointIndicator::PuttingRangeColor(0, ramp), ramp[0]);
    EXPECT_EQ(AimPointIndicator::PuttingRangeColor(1, ramp), ramp[2]);
    EXPECT_EQ(AimPointIndicator::PuttingRangeColor(0.5f, ramp), ramp[1]);
    // With three colours 0.75 lies halfway between the second and the third, which gives a green
    // of 0.5.
    EXPECT_EQ(AimPointIndicator::PuttingRangeColor(0.75f, ramp), tivra::Color(1, 0.5f, 0, 1));
    // A pull that is no number takes the first colour, and an empty ramp gives white, so neither
    // leads to an index outside the list.
    EXPECT_EQ(AimPointIndicator::PuttingRangeColor(std::nanf(""), ramp), ramp[0]);
    EXPECT_EQ(AimPointIndicator::PuttingRangeColor(0.3f, {}), tivra::Color::White());
    // The wind numbers stand only in a view from above: none at 25 degrees down or less, full from 45.
    EXPECT_EQ(AimPointIndicator::WindNumberScale(20), 0);
    EXPECT_EQ(AimPointIndicator::WindNumberScale(25), 0);
    // Ten of the twenty degrees between 25 and 45 make a half.
    EXPECT_FLOAT_EQ(AimPointIndicator::WindNumberScale(35), 0.5f);
    EXPECT_EQ(AimPointIndicator::WindNumberScale(60), 1);
    // The pulse climbs over one unit and falls over the next: 1.5 is halfway down, and 2.25 is a
    // quarter into the second climb.
    EXPECT_NEAR(AimPointIndicator::BracketPulse(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(AimPointIndicator::BracketPulse(1.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(AimPointIndicator::BracketPulse(2.25f), 0.25f, 1e-6f);
}

}  // namespace
}  // namespace Tivra3PrimeGolf

namespace Tivra3PrimeGolf::Testing {
namespace {

// Values copied out of a round, not pointers into it, because the player that MarksInPlanning runs
// is gone by the time the tests read them.
struct Marks {
    bool planning = false, ringsShown = false, targetShown = false;
    float windEffect = 0;
    Vec3 ideal{0}, aim{0};
    // The spin marks, where they stand and where the club's spin factors put them along the line.
    bool spinShown = false;
    Vec3 shortAt{0}, longAt{0}, shortWanted{0}, longWanted{0};
};

// Plays a fresh round as far as planning and notes the marks. The seed is fixed, so two calls
// differ just by the wind tier and the rings flag they pass.
Marks MarksInPlanning(int windTier, bool noWindRings) {
    Register();
    Player player;
    EXPECT_TRUE(Launched(
        player, kGame,
        Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
        Record(
            {{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}, {"WT", windTier}, {"NOWINDRINGS", noWindRings ? 1 : 0}})));
    player.Step(60);
    TouchGolfer golfer{player};
    golfer.UntilPlanning();
    player.Step(10);
    Marks marks;
    auto* aim = Find<AimPointIndicator>();
    // A function that returns a value cannot use the fatal assertions, so the failure is recorded
    // by hand and the blank marks returned; their false flags then fail the caller's checks too.
    if (!aim) {
        ADD_FAILURE() << "no aim marks in the scene";
        return marks;
    }
    marks.planning = aim->State() == AimPointIndicator::EState::Planning;
    marks.ringsShown = aim->rings->ActiveInHierarchy();
    marks.targetShown = aim->target->ActiveInHierarchy();
    marks.windEffect = aim->WindEffect();
    marks.ideal = aim->IdealLanding();
    const ShotParams& shot = golfer.Game().CurrentShotParams();
    // The rings belong at the adjusted aim when the shot has one, otherwise at the plain aim.
    marks.aim = shot.aimPointAdjusted.value_or(shot.aimPoint);
    marks.spinShown =
        aim->Planning_ShortIndicator->ActiveInHierarchy() && aim->Planning_LongIndicator->ActiveInHierarchy();
    marks.shortAt = aim->Planning_ShortIndicator->Position();
    marks.longAt = aim->Planning_LongIndicator->Position();
    const Vec3 coef = golfer.Game().CurrentClubSubTuning().backspinDistCoef;
    // Each factor scales the whole way from the ball to the aim. With factors of 0.95 and 1.05 and
    // an aim 200 m off, the marks stand at 190 m and 210 m.
    marks.shortWanted = shot.startPosition + (shot.aimPoint - shot.startPosition) * coef.z;
    marks.longWanted = shot.startPosition + (shot.aimPoint - shot.startPosition) * coef.x;
    return marks;
}

TEST(GolfAimMarks, TheWindRingsGrowWithTheirWindReachAndHideOnRequest) {
    const Marks calm = MarksInPlanning(0, false), windy = MarksInPlanning(4, false);
    for (const Marks* m : {&calm, &windy}) {
        EXPECT_TRUE(m->planning);
        EXPECT_TRUE(m->ringsShown);
        EXPECT_TRUE(m->targetShown);
        EXPECT_NEAR(Length(m->ideal - m->aim), 0, 1e-4f) << "the rings stand at the ideal landing point";
        // A standard wind pushes a full drive several metres, whatever the wind blowing today.
        EXPECT_GT(m->windEffect, 2);
        // The spin marks bracket the aim: short of it with backspin, past it with topspin.
        EXPECT_TRUE(m->spinShown);
        // Compared on the level alone: the wanted points lie on the straight line from ball to
        // aim, and their height need not be the ground's.
        EXPECT_NEAR(LengthXZ(m->shortAt - m->shortWanted), 0, 1e-3f);
        EXPECT_NEAR(LengthXZ(m->longAt - m->longWanted), 0, 1e-3f);
        EXPECT_GT(LengthXZ(m->longAt - m->shortAt), 1);
    }
    // The same strong wind as the windy round, so the missing rings can come from the flag alone.
    const Marks hidden = MarksInPlanning(4, true);
    EXPECT_TRUE(hidden.planning);
    EXPECT_FALSE(hidden.ringsShown);
    EXPECT_TRUE(hidden.targetShown);
    EXPECT_EQ(hidden.windEffect, 1) << "without rings the wind-effect radius is 1";
}

// While the hole loads every mark is drawn once ahead of the camera, and gone again before play; in planning the
// grab area's thin ring stands a ninth outside it, and a developer's debug recorder gets the four pillars.
TEST(GolfAimMarks, TheMarksPreloadOnceRingTheGrabAreaAndFeedADebugRecorder) {
    // The recorder is put in while the hole is still loading, before the run is played on to
    // planning, so it is there from the first planning frame.
    HoleRun run("STANDARD");
    ASSERT_TRUE(run.launched);
    auto* aim = Find<AimPointIndicator>();
    ASSERT_NE(aim, nullptr);
    aim->dbgStream = std::make_shared<DebugStream>();
    int draws = 0;
    aim->dbgStream->drawHook = [&draws](const DebugStream&) { ++draws; };
    ASSERT_TRUE(run.PlayUntil(EState::PlanningIdle));
    // A few frames more, so that the marks drawn ahead of time have been switched off again.
    run.player.Step(4);
    EXPECT_TRUE(aim->Preloaded());
    EXPECT_FALSE(aim->puttCircle->ActiveSelf()) << "the preload's marks went once drawn";
    EXPECT_FALSE(aim->executeCarry->ActiveSelf());
    ASSERT_TRUE(aim->AimPointIndicator_FixedRings->ActiveSelf());
    // A grab radius of 9 puts the ring at 10.
    EXPECT_NEAR(aim->FixedRadiusFinal(), aim->InteractionRadius() * 10 / 9, 1e-3f);
    const auto* ring = aim->AimPointIndicator_FixedRings->GetComponent<tivra::MeshRenderer>();
    ASSERT_TRUE(ring && ring->mesh);
    // An inner and an outer row of 128 segments, each with its seam vertex repeated.
    EXPECT_EQ(ring->mesh->VertexCount(), 2u * 129u);
    const Vec3 centre = aim->AimPointIndicator_FixedRings->Position();
    const float reach = LengthXZ(ring->mesh->positions[0]);
    // The first vertex is on the inner row, half the band's width inside the ring's radius. At a
    // grab radius of 9 that is 10 - 0.1125 = 9.8875.
    EXPECT_NEAR(reach, aim->FixedRadiusFinal() - 0.0125f * aim->InteractionRadius(), 1e-3f);
    EXPECT_NEAR(LengthXZ(centre - run.Game().CurrentShotParams().aimPoint), 0, 1e-3f);
    EXPECT_TRUE(aim->Planning_WindTextTriangle->ActiveSelf());
    ASSERT_GE(draws, 1);
    std::vector<std::string> names;
    for (const DebugStream::Label& l : aim->dbgStream->DbgLabels) {
        names.push_back(l.text);
    }
    // The order counts as well as the names, because the first line checked below belongs to this
    // sequence.
    EXPECT_EQ(names, (std::vector<std::string>{"AimPoint", "AimPointAdjusted", "ActualImpactLocation",
                                               "Wind Impact Location"}));
    // Four, whatever number of draws was counted: the lines of earlier frames must not pile up.
    // Each pillar rises 10 from its foot.
    ASSERT_EQ(aim->dbgStream->DbgLines.size(), 4u);
    EXPECT_NEAR(aim->dbgStream->DbgLines[0].to.y - aim->dbgStream->DbgLines[0].from.y, 10, 1e-4f);
}

TEST(GolfAimMarks, TheAimIsGrabbedByItsSphereOnALayerOfItsOwnAndOnlyWhilePlanning) {
    HoleRun run("STANDARD");
    ASSERT_TRUE(run.launched);
    ASSERT_TRUE(run.PlayUntil(EState::PlanningIdle));
    run.player.Step(4);
    auto* aim = Find<AimPointIndicator>();
    auto* input = Find<PlanningInput>();
    ASSERT_TRUE(aim && input && input->camera.TryGet());
    tivra::SceneObject& grab = *aim->Planning_InteractionCollider;
    ASSERT_TRUE(grab.ActiveInHierarchy());
    EXPECT_EQ(grab.layer, AimPointIndicator::kInteractionLayer);
    const auto* sphere = grab.GetComponent<tivra::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    // The collider keeps a radius of one half and is sized by its object's scale, so a scale of 2r
    // gives a sphere of radius r: for a grab area of 4 the scale is 8.
    EXPECT_EQ(sphere->Radius(), 0.5f);
    const Vec3 at = run.Game().CurrentShotParams().aimPoint;
    const float r = aim->InteractionRadius();
    ASSERT_GT(r, 0.0f);
    EXPECT_NEAR(Length(grab.Position() - at), 0, 1e-3f);
    EXPECT_NEAR(grab.LocalScale().x, 2 * r, 1e-4f) << "as large as the grab area";
    EXPECT_NEAR(aim->FixedRadiusFinal(), r * 10 / 9, 1e-3f) << "the ring drawn just outside it";

    // A cast on its layer meets it; casts on every other layer pass through.
    tivra::PhysicsWorld& physics = tivra::PhysicsWorld::Get();
    // The two masks are complements, so together they cover the layers with no overlap, and a
    // sphere on the wrong layer fails both checks.
    tivra::QueryFilter own, others;
    own.layerMask = AimPointIndicator::InteractionLayerMask;
    others.layerMask = ~AimPointIndicator::InteractionLayerMask;
    // Cast from 50 above straight down over 100, so the ray passes through the whole sphere. One
    // hit exactly shows that nothing else shares the layer at this place.
    EXPECT_EQ(physics.RaycastAll(at + Vec3(0, 50, 0), Vec3(0, -1, 0), 100, own).size(), 1u);
    EXPECT_TRUE(physics.RaycastAll(at + Vec3(0, 50, 0), Vec3(0, -1, 0), 100, others).empty());

    // Through the camera: within the sphere's reach a press grabs the aim, beyond it the course.
    const tivra::Camera& cam = *input->camera;
    const Vec3 eye = cam.Owner().Position();
    // Level and square to the line of sight, so a step along it moves the point sideways on screen
    // and not toward the eye.
    const Vec3 across = Normalized(Cross(Vec3(0, 1, 0), at - eye));
    auto screen = [&cam](Vec3 world) {
        const Vec3 s = AimTouch::ToScreen(cam, world);
        return tivra::Vec2(s.x, s.y);
    };
    EXPECT_TRUE(input->OnAimRing(screen(at)));
    // At 0.6 of the radius the ray still passes through the sphere. At 1.6 it misses it clearly,
    // with room to spare for the perspective.
    EXPECT_TRUE(input->OnAimRing(screen(at + across * r * 0.6f)));
    EXPECT_FALSE(input->OnAimRing(screen(at + across * r * 1.6f)));
    const tivra::Vec2 on = screen(at);
    const float height = cam.PixelRect().height;
    // OnAimRing counts y from the bottom and the session's touches from the top, hence the flip:
    // 300 up on a screen 800 high is sent as 500.
    run.player.Session().Touch("down", on.x, height - on.y);
    run.player.Step(1);
    // The press has to land on the sphere: one beside it would start the camera drag from the same
    // state.
    EXPECT_EQ(run.Game().State(), EState::PlanningAimPointDrag);
    run.player.Session().Touch("up", on.x, height - on.y);
    run.player.Step(2);
    ASSERT_TRUE(run.PlayUntil(EState::ExecuteIdle));
    EXPECT_FALSE(grab.ActiveInHierarchy()) << "no grab once the swing is set up";
    // The same cast found the sphere while planning, so an empty answer now means the collider has
    // left the physics world and is not just hidden.
    EXPECT_TRUE(physics.RaycastAll(at + Vec3(0, 50, 0), Vec3(0, -1, 0), 100, own).empty());
}

// Plays a hybrid round to planning, before a shot is struck, so the plates must all still be idle.
// They need not all be active at this view, but at least one has to be.
TEST(GolfTargetPlates, EachRangeTargetOfTheHoleHasItsPlateInPlay) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "HYBRID"}, {"NH", 1}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "HYBRID"}, {"T", 300}})));
    player.Step(60);
    TouchGolfer golfer{player};
    golfer.UntilPlanning();
    player.Step(4);
    auto* plates = Find<TargetPlateMgr>();
    ASSERT_NE(plates, nullptr);
    const auto& targets = golfer.Game().CurrentHole()->Targets();
    ASSERT_FALSE(targets.empty());
    // Equal counts catch plates left over from the hole shown behind the title as well as targets
    // that got none.
    EXPECT_EQ(plates->Plates().size(), targets.size()) << "one plate a target, the title hole's gone";
    int onScreen = 0;
    for (const TargetPlate& plate : plates->Plates()) {
        onScreen += plate.root->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(plate.state, TargetPlate::EState::Idle);
    }
    EXPECT_GT(onScreen, 0);
}

TEST(GolfFullScreenFX, TheGlowShowsOnlyWhileTheSwingIsPulledTooFarAndTheCarryFollowsThePull) {
    EXPECT_TRUE(FullScreenFX::Visible(EState::ExecuteEngaged, true));
    EXPECT_FALSE(FullScreenFX::Visible(EState::ExecuteIdle, true));
    EXPECT_FALSE(FullScreenFX::Visible(EState::ExecuteEngaged, false));
    EXPECT_EQ(FullScreenFX::GetUIObjectScale(0.5625f, 1170, 1170), Vec3(0.5625f, 1, 1)) << "9:16: the height";
    EXPECT_EQ(FullScreenFX::GetUIObjectScale(0.75f, 900, 1170), Vec3(0.75f, 1, 1));
    // Narrower than 9:16 the object grows with the width: 1268 / 1170 is about 1.084, and x is
    // that times the aspect of 0.4615, about 0.5.
    const Vec3 narrow = FullScreenFX::GetUIObjectScale(9 / 19.5f, 1268, 1170);
    EXPECT_NEAR(narrow.y, 1268.0f / 1170, 1e-5f) << "narrower: the width";
    EXPECT_NEAR(narrow.x, 9 / 19.5f * 1268.0f / 1170, 1e-5f);

    Register();
    Player player;
    ASSERT_TRUE(
        Launched(player, kGame,
                 Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                 Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(60);
    TouchGolfer golfer{player};
    // Bounded by a frame count, so a round that gets stuck ends at the assertion after the loop
    // and does not hang.
    while (golfer.Game().State() != EState::ExecuteIdle && golfer.frames < 900) {
        golfer.Act();
    }
    ASSERT_EQ(golfer.Game().State(), EState::ExecuteIdle);
    player.Step(20);
    EXPECT_FALSE(Find<AimPointIndicator>()->PuttingPredictionArrow2->ActiveSelf()) << "no putting line at a swing";
    auto* fx = Find<FullScreenFX>();
    ASSERT_NE(fx, nullptr);
    // Touch points a share of a full pull below the pull area.
    const PullPad& pad = *Find<PullPad>();
    // A share of 0 is the start of the pull, 1 a full pull, and more than 1 goes past it.
    auto pulled = [&pad](float share) { return PullOf(GolfTouch::Kind::Press, pad, share, 1).to; };
    auto& session = player.Session();
    // The finger goes down at no pull and is then moved, as a player's would be; the engaged state
    // is checked after that move.
    session.Touch("down", pulled(0).first, pulled(0).second);
    player.Step(2);
    session.Touch("move", pulled(0.9f).first, pulled(0.9f).second);
    player.Step(2);
    EXPECT_EQ(golfer.Game().State(), EState::ExecuteEngaged);
    EXPECT_FALSE(fx->Shown()) << "a full pull is no overpull";
    // The swing's carry at the pull's power is drawn, and not worked out again for a small change of the pull.
    auto* marks = Find<AimPointIndicator>();
    EXPECT_TRUE(marks->executeCarry->ActiveSelf());
    // Working out the carry is counted, so the small step from 0.9 to 0.91 can show that the drawn
    // one is kept.
    const int draws = marks->ExecuteDraws();
    EXPECT_GE(draws, 1);
    session.Touch("move", pulled(0.91f).first, pulled(0.91f).second);
    player.Step(2);
    EXPECT_EQ(marks->ExecuteDraws(), draws);
    session.Touch("move", pulled(1.3f).first, pulled(1.3f).second);
    player.Step(2);
    EXPECT_TRUE(fx->Shown());
    session.Touch("move", pulled(0.8f).first, pulled(0.8f).second);
    player.Step(2);
    // The glow follows the present pull, and having once been overpulled does not keep it lit.
    EXPECT_FALSE(fx->Shown()) << "back within the full pull";
    session.Touch("up", pulled(0.8f).first, pulled(0.8f).second);
    player.Step(2);
    EXPECT_FALSE(fx->Shown());
    // Letting go takes the carry away along with the swing.
    EXPECT_FALSE(marks->executeCarry->ActiveSelf());
}

// Calls the glow's two handlers directly, without a swing, so the order in which the states are
// heard can be chosen freely.
TEST(GolfFullScreenFX, TheStatesHeardShowTheGlowAndTheEffectQuickensToItsFastest) {
    HoleRun run("STANDARD");
    ASSERT_TRUE(run.launched);
    ASSERT_TRUE(run.PlayUntil(EState::PlanningIdle));
    auto* fx = Find<FullScreenFX>();
    ASSERT_NE(fx, nullptr);
    // An overpull heard outside the engaged swing shows nothing; entering it while overpulled shows the glow.
    fx->GameDelegatesOnGameControllerExecuteStateChanged(EExecuteState::Overpull);
    EXPECT_FALSE(fx->Shown());
    fx->GameDelegatesOnGameControllerStateChanged(EState::ExecuteIdle);
    EXPECT_FALSE(fx->Shown());
    // No second overpull is sent: the one heard earlier is remembered, so the glow shows as soon
    // as both conditions hold, whichever came first. Leaving the engaged swing alone is enough to
    // hide it.
    fx->GameDelegatesOnGameControllerStateChanged(EState::ExecuteEngaged);
    EXPECT_TRUE(fx->Shown());
    fx->GameDelegatesOnGameControllerStateChanged(EState::PreShot);
    EXPECT_FALSE(fx->Shown());

    EXPECT_EQ(FullScreenFX::ColorAlpha(tivra::Color(0.2f, 0.4f, 0.6f, 1), 0.25f),
              tivra::Color(0.2f, 0.4f, 0.6f, 0.25f));
    // Half its speed-up already passed: the pulse and the scroll start halfway to their fastest.
    ASSERT_FALSE(fx->powerupFXHolder->ActiveSelf()) << "the round never starts it";
    // Two seconds of speed-up with one already gone, so the values start midway, at 0.45 and 0.8,
    // and must come down to the 0.3 and 0.4 checked at the end.
    fx->SetupEffect(tivra::Color(1, 0, 0, 1), 2, 1);
    EXPECT_TRUE(fx->powerupFXHolder->ActiveSelf());
    EXPECT_FLOAT_EQ(fx->currentPulseTime, 0.45f);
    EXPECT_FLOAT_EQ(fx->currentScrollTime, 0.8f);
    EXPECT_EQ(fx->funnel1->color, tivra::Color(1, 0.5f, 0.5f, 0.333f)) << "halfway to white, a third opaque";
    EXPECT_EQ(fx->funnel2->color, fx->funnel1->color);
    // Started at the opposite ends of the range, so the first frame sets both.
    float lowest = 1, highest = 0;
    std::vector<float> offsets;
    for (int i = 0; i < 30; ++i) {
        run.player.Step(1);
        const tivra::Color c = fx->img_BGSimple->color;
        // The alpha is put aside before comparing, as the pulse may change that and must leave the
        // colour itself alone.
        EXPECT_EQ(tivra::Color(c.r, c.g, c.b, 1), tivra::Color(1, 0, 0, 1));
        EXPECT_EQ(fx->img_BGSliced->color, c);
        lowest = std::min(lowest, c.a);
        highest = std::max(highest, c.a);
        offsets.push_back(fx->FunnelOffset().x);
    }
    EXPECT_LT(lowest, 0.2f) << "the backgrounds pulse by the curve";
    EXPECT_GT(highest, 0.4f);
    EXPECT_NE(offsets.front(), offsets.back()) << "the funnels scroll";
    EXPECT_LT(fx->currentPulseTime, 0.45f);
    // Long enough for the remaining speed-up to run out, after which the times must hold at their
    // fastest and not go on shrinking.
    run.player.Step(120);
    EXPECT_FLOAT_EQ(fx->currentPulseTime, 0.3f) << "the fastest once the speed-up is over";
    EXPECT_FLOAT_EQ(fx->currentScrollTime, 0.4f);
}

// The glow changes how the canvas is scaled, which moves the pull pad under a finger that is
// already pulling. The test pulls to 0.8, past the full pull and back to the same point, and
// expects the same power both times.
TEST(GolfFullScreenFX, WhileTheGlowShowsTheCanvasMatchesTheScreenAndThePullKeepsTheAreaItStartedWith) {
    EXPECT_EQ(FullScreenFX::CanvasMatch(0.5625f), 1.0f) << "9:16 matches the height";
    EXPECT_EQ(FullScreenFX::CanvasMatch(0.75f), 1.0f);
    EXPECT_EQ(FullScreenFX::CanvasMatch(9 / 19.5f), 0.0f) << "narrower matches the width";

    // A 9:16 screen, where matching the height scales the interface otherwise than the canvas's own blend.
    Register();
    Tivra3PrimeAPI::HostSession::Options options;
    options.width = 720;
    options.height = 1280;
    Player player(options);
    ASSERT_TRUE(
        Launched(player, kGame,
                 Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                 Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(60);
    TouchGolfer golfer{player};
    while (golfer.Game().State() != EState::ExecuteIdle && golfer.frames < 900) {
        golfer.Act();
    }
    ASSERT_EQ(golfer.Game().State(), EState::ExecuteIdle);
    ASSERT_EQ(tivra::Display::Width(), 720);
    player.Step(20);
    auto* fx = Find<FullScreenFX>();
    PullPad& pad = *Find<PullPad>();
    auto* canvas = pad.Owner().GetComponentInParent<tivra::Canvas>();
    // Kept to check that the canvas gets it back. If it were already 1, the change made by the
    // glow could not be seen.
    const float ownMatch = canvas->matchWidthOrHeight;
    ASSERT_NE(ownMatch, 1.0f);
    const auto* padRect = pad.Owner().GetComponent<tivra::RectTransform>();
    // The pad's centre carried through its matrix to the screen, with w = 1 so that the
    // translation counts.
    const Vec2 areaBefore = Vec2(padRect->ScreenMatrix() * tivra::Vec4(padRect->Rect().Center(), 0, 1));
    // The touch points, worked out once before the pull.
    const auto at80 = PullOf(GolfTouch::Kind::Press, pad, 0.8f, 1).to;
    const auto at130 = PullOf(GolfTouch::Kind::Press, pad, 1.3f, 1).to;
    const auto start = PullOf(GolfTouch::Kind::Press, pad, 0, 1).to;
    auto& session = player.Session();
    session.Touch("down", start.first, start.second);
    player.Step(2);
    session.Touch("move", at80.first, at80.second);
    player.Step(2);
    const float power80 = golfer.Game().CurrentPower();
    // Strictly between none and full, so the equality checked later cannot come from a power held
    // at either end.
    ASSERT_GT(power80, 0.0f);
    ASSERT_LT(power80, 1.0f);
    session.Touch("move", at130.first, at130.second);
    player.Step(2);
    ASSERT_TRUE(fx->Shown());
    EXPECT_EQ(canvas->matchWidthOrHeight, 1.0f) << "the glow matches the height on a 9:16 screen";
    const Vec2 areaDuring = Vec2(padRect->ScreenMatrix() * tivra::Vec4(padRect->Rect().Center(), 0, 1));
    // Proves that the rescaling did shift the pad; without that the equal power below would show
    // nothing.
    EXPECT_GT(glm::length(areaDuring - areaBefore), 1.0f) << "the pad moved on screen as the canvas rescaled";
    // Back to the same point: the same pull, measured against the area as it stood when the pull began.
    session.Touch("move", at80.first, at80.second);
    // One frame, enough for the move to be read. The glow's going and the canvas's own match are
    // looked at after two more.
    player.Step(1);
    EXPECT_FLOAT_EQ(golfer.Game().CurrentPower(), power80);
    player.Step(2);
    EXPECT_FALSE(fx->Shown());
    EXPECT_EQ(canvas->matchWidthOrHeight, ownMatch) << "the canvas takes its own match back";
    session.Touch("up", at80.first, at80.second);
    player.Step(2);
}

TEST(GolfAimMarks, APlayerWhoHasAimedIsShownTheWindAndItsRingsOnce) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame,
                         Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "STANDARD"}, {"T", 300}, {"WT", 4}})));
    // A player who has aimed and set the stance before (stored before the hints choose their groups).
    ASSERT_FALSE(Find<GolfHints>()->Chosen());
    // Stored before the frames are stepped, because the hints choose their groups once and would
    // otherwise treat this as a new player.
    Tivra3PrimeCommon::StoredSettings::SetFlag(GolfHints::kAimingDone, true);
    Tivra3PrimeCommon::StoredSettings::SetFlag(GolfHints::kStanceDone, true);
    player.Step(60);
    TouchGolfer golfer{player};
    ASSERT_TRUE(golfer.UntilPlanning());
    // Turns metres a second into miles an hour, the unit of the threshold: 4 m/s is about 8.9 mph.
    // Below the threshold the wind hints would not be due and the test would prove nothing.
    ASSERT_GT(Length(golfer.Game().Wind()) * 2.236936f, GolfHints::kHintWindThreshold);
    std::vector<std::string> seen;
    for (int i = 0; i < 80; ++i) {
        player.Step(10);
        const std::string shown = Find<GolfHints>()->Showing();
        // Notes a text just when it differs from the last one noted. A hint that stays up is
        // listed once, while one that came back after another would be listed again and fail the
        // comparison.
        if (!shown.empty() && (seen.empty() || seen.back() != shown)) {
            seen.push_back(shown);
        }
    }
    const std::vector<std::string> expected = {
        "Current wind is displayed here.",
        "Use the rings to help compensate for wind. Each ring corresponds to 4mph of wind."};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(Tivra3PrimeCommon::StoredSettings::GetFlag(GolfHints::kWindDone, 0));
    // With the flag stored, the group must be finished and not start over in the same round.
    EXPECT_FALSE(Find<GolfHints>()->WindHints());
}

// The reach's marker: the reach along the way to the flag; the ball itself for a flag on the ball or a reach that
// is no number.
TEST(GolfAimMarks, TheReachMarkerStandsAtTheReachTowardTheFlag) {
    const Vec3 ball{2, 1, 3};
    // The flag lies straight along z, so a reach of 4 from z = 3 gives 7; in the next case 3 along
    // falling x takes 2 to -1.
    EXPECT_EQ(GolfHints::ReachPoint(ball, {2, 1, 13}, 4), Vec3(2, 1, 7));
    EXPECT_EQ(GolfHints::ReachPoint(ball, {-4, 1, 3}, 3), Vec3(-1, 1, 3));
    // With the flag on the ball there is no direction to go in, and normalising a zero vector
    // would spread numbers that are not numbers into the marker's place.
    EXPECT_EQ(GolfHints::ReachPoint(ball, ball, 5), ball);
    EXPECT_EQ(GolfHints::ReachPoint(ball, {2, 1, 13}, std::numeric_limits<float>::quiet_NaN()), ball);
}

TEST(GolfAimMarks, AFreshPlayersFirstPuttPullIsToldWhatTheArrowAndTheCircleShow) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "PUTTING"}, {"PH", "Meadowbrook"}, {"NH", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "PUTTING"}, {"T", 300}})));
    player.Step(30);
    TouchGolfer golfer{player};
    // Plays on until the first putt comes up, with a frame limit so that a round that never
    // reaches it fails at the assertion.
    while (golfer.Game().State() != EState::PuttingIdle && golfer.frames < 2400) {
        golfer.Act();
        player.Step(4);
    }
    ASSERT_EQ(golfer.Game().State(), EState::PuttingIdle);
    player.Step(40);
    EXPECT_EQ(Find<GolfHints>()->Showing(), "Drag down to begin putt");
    auto* marks = Find<AimPointIndicator>();
    ASSERT_NE(marks, nullptr);
    {
        // Before the pull only the start line shows: dashes flat on the green, from the ball straight to the aim.
        ASSERT_TRUE(marks->PuttingPredictionArrow2->ActiveSelf());
        EXPECT_FALSE(marks->PuttingPredictionArrow->ActiveSelf());
        const auto* line = marks->PuttingPredictionArrow2->GetComponent<tivra::MeshRenderer>();
        ASSERT_TRUE(line && line->mesh);
        const std::vector<Vec3>& v = line->mesh->positions;
        ASSERT_GE(v.size(), 8u) << "two dashes or more";
        // Each dash is a strip of four vertices, two at its near end and two at its far end, so
        // the count must divide by four.
        ASSERT_EQ(v.size() % 4, 0u);
        const Vec3 ball = golfer.Game().Ball().position, aim = golfer.Game().CurrentShotParams().aimPoint;
        const Vec3 along = Normalized(Vec3(aim.x - ball.x, 0, aim.z - ball.z));
        const TerrainField& terrain = golfer.Game().CurrentHole()->Terrain();
        float last = 0;
        for (size_t i = 0; i < v.size(); i += 4) {
            // The middle of each pair is the dash's centre line, free of its width.
            const Vec3 from = (v[i] + v[i + 1]) * 0.5f, to = (v[i + 2] + v[i + 3]) * 0.5f;
            for (const Vec3& end : {from, to}) {
                const Vec3 off(end.x - ball.x, 0, end.z - ball.z);
                // With a direction of length one this product is the sideways distance from the
                // line in metres.
                EXPECT_NEAR(off.x * along.z - off.z * along.x, 0, 1e-3f) << "on the line to the aim";
                // Each end must lie no nearer than the one before, with a little room for
                // rounding, so the dashes neither overlap nor run backwards.
                EXPECT_GE(Dot(off, along), last - 1e-4f) << "in order, away from the ball";
                last = Dot(off, along);
                // Laid on the ground, or on the water's 9 where that is higher, and lifted by
                // 0.02.
                EXPECT_NEAR(end.y, ProtoDynamicMesh::AdjustedHeight(terrain, end, 9.0f) + 0.02f, 1e-3f);
            }
            EXPECT_FLOAT_EQ(v[i].y, v[i + 1].y) << "flat across";
        }
        // After the loop this is the far end of the last dash, so the line must not stop at a gap
        // short of the aim.
        EXPECT_NEAR(last, LengthXZ(aim - ball), 1e-3f) << "as far as the aim";
    }
    const auto pad = golfer.Spot("PullPad");
    auto& session = player.Session();
    // Touches count from the top, so going from 60 above the spot to 20 below it is a pull of 80
    // pixels downward.
    session.Touch("down", pad.first, pad.second - 60);
    player.Step(2);
    session.Touch("move", pad.first, pad.second + 20);
    player.Step(20);
    ASSERT_EQ(golfer.Game().State(), EState::PuttingEngaged);
    EXPECT_EQ(Find<GolfHints>()->Showing(), "Arrow shows how the ball will break");
    // The arrow's hint has to have had its time by now and given way to the circle's, with the
    // finger held still.
    player.Step(70);
    EXPECT_EQ(Find<GolfHints>()->Showing(), "Circle shows how far the ball will go");
    EXPECT_TRUE(marks->PuttingPredictionArrow2->ActiveSelf()) << "the start line stays beside the break";
    EXPECT_EQ(marks->State(), AimPointIndicator::EState::Putting);
    EXPECT_TRUE(marks->puttCircle->ActiveSelf()) << "the circle the hint names is drawn";
    // Its balloon points at a marker on that circle, toward the flag from the ball, not at the pull pad.
    auto* hints = Find<GolfHints>();
    ASSERT_TRUE(hints->camera && hints->puttingBTarget);
    player.Step(2);
    const Vec3 reachAt = GolfHints::ReachPoint(
        golfer.Game().Ball().position, golfer.Game().CurrentHole()->CurrentFlag().position, marks->PuttingDistance());
    const tivra::Vec2 onScreen = hints->camera->WorldToScreen(reachAt);
    const tivra::RectF markerRect = hints->puttingBTarget->GetComponent<tivra::RectTransform>()->ScreenRect();
    // The middle of the marker's rectangle within two pixels of where the camera shows the reach
    // point.
    EXPECT_NEAR(markerRect.x + markerRect.width / 2, onScreen.x, 2);
    EXPECT_NEAR(markerRect.y + markerRect.height / 2, onScreen.y, 2);
    EXPECT_NEAR(LengthXZ(reachAt - golfer.Game().Ball().position), marks->PuttingDistance(), 1e-3f);
    // Compared exactly, because the hints should hold the very value the marks sent and not one
    // worked out again.
    EXPECT_EQ(hints->PuttingDistLast(), marks->PuttingDistance()) << "the reach reaches the hints through the hub";
    // And the arrow it names: the putt's path from the ball on towards the aim, within the reach, with its head.
    ASSERT_TRUE(marks->PuttingPredictionArrow->ActiveSelf());
    const auto* arrow = marks->PuttingPredictionArrow->GetComponent<tivra::MeshRenderer>();
    ASSERT_TRUE(arrow && arrow->mesh);
    // Four vertices for one stroke of the path and four for each of the head's two strokes.
    ASSERT_GE(arrow->mesh->VertexCount(), 12u) << "a stroke and the head's two";
    const Vec3 ball = golfer.Game().Ball().position, aim = golfer.Game().CurrentShotParams().aimPoint;
    const std::vector<Vec3>& v = arrow->mesh->positions;
    EXPECT_LT(LengthXZ(v.front() - ball), 0.1f);
    // The head takes the last eight vertices, so the ninth from the end closes the path itself:
    // index 3 when there are twelve.
    EXPECT_GT(Dot(v[v.size() - 9] - ball, aim - ball), 0) << "on towards the aim";
    for (const Vec3& p : v) {
        EXPECT_LE(LengthXZ(p - ball), marks->PuttingDistance() + 0.6f);
    }
    EXPECT_GT(marks->PuttingDistance(), 0);
    EXPECT_TRUE(marks->greenalyzer->IsShown());
    EXPECT_GT(marks->greenalyzer->NodeCount(), 100u);
    // The direction arrow with them: from just ahead of the ball toward the aim, within the reach.
    ASSERT_TRUE(marks->PuttingDirectionArrow->ActiveSelf());
    const auto* direction = marks->PuttingDirectionArrow->GetComponent<tivra::MeshRenderer>();
    ASSERT_TRUE(direction && direction->mesh);
    // Exactly twelve here, as the shaft is a single straight stroke, while the break's path may
    // take several.
    ASSERT_EQ(direction->mesh->VertexCount(), 12u) << "a shaft and its head's two strokes";
    // The third vertex of a strip lies at its far end, so this is the shaft's tip. The cosine of
    // 0.999 below allows it to be about 2.5 degrees off the aim.
    const Vec3 tip = direction->mesh->positions[2];
    EXPECT_GT(
        Dot(Normalized(Vec3(tip.x - ball.x, 0, tip.z - ball.z)), Normalized(Vec3(aim.x - ball.x, 0, aim.z - ball.z))),
        0.999f);
    EXPECT_LE(LengthXZ(tip - ball), marks->PuttingDistance() + 0.2f);
    // A pull back to the pull area is too short: none of them shows.
    const auto atArea = PullOf(GolfTouch::Kind::Press, *Find<PullPad>(), 0, 1).to;
    session.Touch("move", atArea.first, atArea.second);
    player.Step(3);
    ASSERT_EQ(golfer.Game().State(), EState::PuttingEngaged);
    // The putt is still engaged, so it is the pull being too short, and not the state being left,
    // that hides the marks.
    ASSERT_NE(golfer.Game().PuttingState(), EPuttingState::ValidPull);
    EXPECT_FALSE(marks->PuttingDirectionArrow->ActiveSelf());
    EXPECT_FALSE(marks->puttCircle->ActiveSelf());
    // Pulled out again before the finger lifts, so the release comes from a proper pull and the
    // hints end with it.
    session.Touch("move", pad.first, pad.second + 20);
    player.Step(3);
    session.Touch("up", pad.first, pad.second + 20);
    player.Step(4);
    EXPECT_EQ(Find<GolfHints>()->Showing(), "");
}

// The factor goes from z at full backspin through 1 at none to x at full topspin: -0.5 is halfway
// from 1 to 0.95, so 0.975, and a spin of 3 is held to the full 1.05. The round then taps a flag
// too far away to reach.
TEST(GolfOverpullRing, AimingPastTheClubsReachLightsTheRingAtThatReachForASecond) {
    const Vec3 k(1.05f, 1, 0.95f);
    EXPECT_FLOAT_EQ(OverpullRing::SpinFactor(k, 0), 1);
    EXPECT_FLOAT_EQ(OverpullRing::SpinFactor(k, -1), 0.95f);
    EXPECT_FLOAT_EQ(OverpullRing::SpinFactor(k, 3), 1.05f);
    EXPECT_FLOAT_EQ(OverpullRing::SpinFactor(k, -0.5f), 0.975f);

    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "STANDARD"}, {"NH", 1}, {"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                         Record({{"Seed", 7}, {"GMSR", "STANDARD"}, {"T", 300}})));
    player.Step(60);
    TouchGolfer golfer{player};
    ASSERT_TRUE(golfer.UntilPlanning());
    player.Step(10);
    GameController& game = golfer.Game();
    const Vec3 flag = game.CurrentHole()->CurrentFlag().position;
    // Without this the tap would be an ordinary aim and the ring would have no reason to light.
    ASSERT_GT(DistanceXZ(flag, game.Ball().position), game.MaxTargetingRange()) << "a par 5's flag is out of reach";
    auto* ring = Find<OverpullRing>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->Alpha(), 0);
    const auto* camera = Find<tivra::Camera>();
    const Vec3 at = AimTouch::ToScreen(*camera, flag);
    // A point behind the camera would still give screen numbers, but a tap there would mean
    // nothing.
    ASSERT_GT(at.z, 0);
    // The pipe's touches count from the top.
    player.Tap(std::pair<float, float>{at.x, float(camera->PixelRect().height) - at.y});
    player.Step(10);
    EXPECT_GT(ring->Alpha(), 0.3f);
    // The ring marks the reach for the spin now chosen: a range of 200 with a factor of 0.95 puts
    // it at 190.
    EXPECT_NEAR(ring->InnerRadius(),
                game.MaxTargetingRange() * OverpullRing::SpinFactor(game.CurrentClubSubTuning().backspinDistCoef,
                                                                    game.CurrentShotParams().spin.y),
                1e-3f);
    player.Step(180);
    EXPECT_EQ(ring->Alpha(), 0) << "a second lit, then faded";
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
