// The shot tester and golf's small services: a tee shot set up and flown on a test hole, its inputs held to range,
// the ground sampled, sphere casts over the hole's solids and ground, debug shapes, rows made from a list's first,
// and digits in fixed-width groups.

#include <gtest/gtest.h>

#include <array>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "games/golf/physics/shot_tester.h"
#include "games/golf/tests/test_hole.h"

namespace Tivra3PrimeGolf::testing {
namespace {

TEST(GolfShotTester, ATeeShotStandsOnTheTeeAndReportsItsFlight) {
    auto hole = MakeTestHole();
    const SurfaceTuningLibrary surfaces = MakeSurfaceTuningLibrary();
    const GolfColliderTuningLibrary colliders = MakeColliderTuningLibrary();
    const ClubTuningLibrary clubs = MakeClubTuningLibrary();
    const GameTuning game = MakeGameTuning();
    const PhysicsWorld world{*hole, surfaces, colliders, clubs, game, Vec3(0)};

    ShotTester tester;
    tester.shotContext.type = EShotType::Tee;
    tester.shotContext.surfaceType = ESurfaceType::Fairway;
    tester.clubIndex = kIron;
    tester.spin = Vec2(0, -3);
    tester.twist = 2;
    tester.position = Vec3(40, 0, 40);
    tester.Validate(hole.get());
    EXPECT_TRUE(tester.isDirty);
    EXPECT_EQ(tester.spin, Vec2(0, -1));
    EXPECT_EQ(tester.twist, 1);
    EXPECT_EQ(tester.position, hole->CurrentTee().ballPoint);

    tester.twist = 0;
    tester.spin = Vec2(0);
    tester.aimPoint = hole->CurrentFlag().position;
    tester.Run(world, 2);
    EXPECT_EQ(tester.clubName, "Iron");
    EXPECT_GT(tester.launchSpeedMph, 20);
    EXPECT_EQ(tester.launchSpin, tester.launchMoment.angularVelocity);
    EXPECT_EQ(tester.launchGroundSpin, tester.launchMoment.groundSpin);
    EXPECT_TRUE(tester.options.disableWind);
    EXPECT_GT(tester.launchAngle, 5);
    EXPECT_LT(tester.launchAngle, 60);
    EXPECT_GT(tester.maxHeightFeet, 10);
    EXPECT_NEAR(tester.maxHeightYards * 3, tester.maxHeightFeet, 0.01f * tester.maxHeightFeet);
    ASSERT_FALSE(tester.bounceLog.empty());
    EXPECT_GT(tester.landAngle, 0);
    EXPECT_NEAR(tester.distanceToTarget, Length(tester.aimPoint - tester.position), 1e-4f);

    tester.shotContext.type = EShotType(7);
    EXPECT_THROW(tester.Validate(hole.get()), std::out_of_range);
}

TEST(GolfGlobals, GroundSamplingAndGroupedDigits) {
    auto hole = MakeTestHole();
    EXPECT_EQ(GolfGlobals::SampleHeight(Vec3(0), 2, nullptr), 0);
    EXPECT_FLOAT_EQ(GolfGlobals::SampleHeight(Vec3(0), 0.5f, &hole->Terrain()), 12.5f);
    EXPECT_FLOAT_EQ(GolfGlobals::SampleHeight(Vec3(0), 0.5f, &hole->Terrain(), 20.0f), 20.5f);
    EXPECT_FLOAT_EQ(GolfGlobals::SampleHeight(Vec3(0), 0, &hole->Terrain(), 3.0f), 12);
    // Naming no terrain asks the active one, while it lasts; a copy of it is not active.
    {
        auto shown = MakeTestHole();
        shown->Terrain().MakeActive();
        EXPECT_FLOAT_EQ(GolfGlobals::SampleHeight(Vec3(0), 0.5f, nullptr), 12.5f);
        const TerrainField copy = shown->Terrain();
        EXPECT_EQ(TerrainField::Active(), &shown->Terrain());
    }
    EXPECT_EQ(TerrainField::Active(), nullptr);
    EXPECT_EQ(GolfGlobals::SampleHeight(Vec3(0), 2, nullptr), 0);
    EXPECT_EQ(GolfGlobals::GenerateMSpaceNumberString(1234567, "0.6em", "-0.2em"),
              "<mspace=0.6em>1</mspace>,<space=-0.2em><mspace=0.6em>234</mspace>,<space=-0.2em>"
              "<mspace=0.6em>567</mspace>");
    EXPECT_EQ(GolfGlobals::GenerateMSpaceNumberString(42, "1", "0"), "<mspace=1>42</mspace>");
}

GolfCollider Solid(GolfCollider::EShape shape, Vec3 centre, float radius, float height = 0) {
    GolfCollider c;
    c.shape = shape;
    c.centre = centre;
    c.radius = radius;
    c.height = height;
    return c;
}

TEST(GolfGlobals, SphereCastsTouchTheFirstSolidOnTheirLayers) {
    // Ground 12 m up; a tree's trunk (a cylinder of radius 0.5 from the ground to 20 m) at z = 20 and a ball-shaped
    // canopy of radius 2 at z = 40, 2 m and 3 m off the line; the golfer a cylinder at z = 60.
    TestHoleSpec spec;
    spec.colliders = {Solid(GolfCollider::EShape::Cylinder, Vec3(2, 12, 20), 0.5f, 8),
                      Solid(GolfCollider::EShape::Sphere, Vec3(-3, 15, 40), 2)};
    auto hole = MakeTestHole(spec);
    const std::array<GolfCollider, 1> golfer{Solid(GolfCollider::EShape::Cylinder, Vec3(0, 12, 60), 0.4f, 1.8f)};
    const GolfGlobals::CastScene scene{hole.get(), golfer};
    using G = GolfGlobals;

    struct Case {
        const char* what;
        Vec3 a, b;
        float radius;
        uint32_t mask;
        int hits;
        float firstDistance;  // of the nearest hit; < 0: none
        uint32_t firstLayer;
    };
    const Case cases[] = {
        // A thin line passes 1.5 m beside the trunk, 1 m beside the canopy and over the golfer; lower, he stops it.
        {"thin", Vec3(0, 15, 0), Vec3(0, 15, 80), 0.1f, G::kDefaultLayers, 0, -1, 0},
        {"thin, low", Vec3(0, 13, 0), Vec3(0, 13, 80), 0.1f, G::kDefaultLayers, 1, 59.5f, G::kLayerPlayerAvatar},
        // A fat sphere (radius 1.6) grazes the trunk's side at z = 20 - sqrt(2.1^2 - 2^2), then the canopy.
        {"fat, props", Vec3(0, 15, 0), Vec3(0, 15, 50), 1.6f, G::kLayerProps, 2, 20 - std::sqrt(2.1f * 2.1f - 4),
         G::kLayerProps},
        // The same sweep on the golfer's layer alone sees nothing; down to the ground it meets the grass.
        {"fat, avatar only", Vec3(0, 15, 0), Vec3(0, 15, 50), 1.6f, G::kLayerPlayerAvatar, 0, -1, 0},
        {"down", Vec3(10, 20, 0), Vec3(10, 0, 0), 1, G::kLayerTerrain, 1, 7, G::kLayerTerrain},
        // Starting inside the canopy: not hit; no length: nothing at all.
        {"from inside", Vec3(-3, 15, 40), Vec3(-3, 15, 80), 0.5f, G::kLayerProps, 0, -1, 0},
        {"no length", Vec3(0, 13, 60), Vec3(0, 13, 60), 1, G::kDefaultLayers, 0, -1, 0},
    };
    for (const Case& c : cases) {
        std::array<G::SphereHit, 8> hits{};
        const int n = G::SphereCastAll(scene, c.a, c.b, c.radius, c.mask, hits);
        EXPECT_EQ(n, c.hits) << c.what;
        float nearest = -1;
        uint32_t layer = 0;
        for (int i = 0; i < n; ++i) {
            if (nearest < 0 || hits[size_t(i)].distance < nearest) {
                nearest = hits[size_t(i)].distance;
                layer = hits[size_t(i)].layer;
            }
        }
        EXPECT_NEAR(nearest, c.firstDistance, 2e-3f) << c.what;
        EXPECT_EQ(layer, c.firstLayer) << c.what;
        if (c.mask == G::kDefaultLayers) {
            const auto first = G::SphereCast(scene, c.a, c.b, c.radius);
            EXPECT_EQ(first.has_value(), c.hits > 0) << c.what;
        }
    }

    // The nearest of several, and where it touches: the trunk's surface, its normal pointing back at the sweep.
    const auto trunk = G::SphereCast(scene, Vec3(2, 15, 0), Vec3(2, 15, 80), 0.25f);
    ASSERT_TRUE(trunk.has_value());
    EXPECT_EQ(trunk->layer, G::kLayerProps);
    EXPECT_EQ(trunk->collider, 0);
    EXPECT_NEAR(trunk->distance, 19.25f, 2e-3f);
    EXPECT_NEAR(trunk->point.z, 19.5f, 2e-3f);
    EXPECT_NEAR(trunk->normal.z, -1, 1e-3f);

    // Hits past the array's room are not written.
    std::array<G::SphereHit, 1> one{};
    EXPECT_EQ(G::SphereCastAll(scene, Vec3(0, 15, 0), Vec3(0, 15, 50), 1.6f, G::kLayerProps, one), 1);
}

TEST(GolfGlobals, DebugShapesDrawOnlyThroughASinkAndOnlyWhenAsked) {
    int lines = 0;
    GolfGlobals::SetLineSink([&](Vec3, Vec3, tivra::Color, float) { ++lines; });
    GolfGlobals::DrawLine(false, Vec3(0), Vec3(1), tivra::Color::White(), 0);
    EXPECT_EQ(lines, 0);
    GolfGlobals::DbgDrawPoint(Vec3(0), Vec3(0, 0, 1), {});
    EXPECT_EQ(lines, 3);
    lines = 0;
    GolfGlobals::DbgDrawCapsule(Vec3(0), Vec3(0, 0, 5), 1, {});
    EXPECT_EQ(lines, 2 + 2 * 32);
    // A cast drawn with a hit: the whole capsule, the capsule to the hit, the solid (a sphere) and the point.
    TestHoleSpec spec;
    spec.colliders = {Solid(GolfCollider::EShape::Sphere, Vec3(0, 20, 20), 1)};
    auto hole = MakeTestHole(spec);
    lines = 0;
    const GolfGlobals::SphereCastDrawData draw;
    ASSERT_TRUE(GolfGlobals::SphereCast({hole.get(), {}}, Vec3(0, 20, 0), Vec3(0, 20, 40), 0.5f, &draw));
    EXPECT_EQ(lines, 66 + 66 + 32 + 3);
    GolfGlobals::SetLineSink(nullptr);
    GolfGlobals::DbgDrawPoint(Vec3(0), Vec3(0), {});
}

TEST(GolfGlobals, RowsAreMadeFromTheListsFirstRow) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Rows");
    tivra::SceneObject* list = scene.CreateObject("List");
    int built = 0;
    auto build = [&](tivra::SceneObject& row) {
        row.CreateChild("TitleTxt");
        ++built;
    };
    tivra::SceneObject* first = list->CreateChild("Row");
    build(*first);
    first->SetLocalPosition(Vec3(0, -16, 0));
    list->CreateChild("Row");
    list->CreateChild("Row");

    GolfGlobals::PrepRows(*first, true);
    EXPECT_EQ(list->ChildCount(), 1u);
    EXPECT_FALSE(first->ActiveSelf());
    // The first row is used again once, then new ones are built beside it.
    EXPECT_EQ(&GolfGlobals::CloneRow(*first, build), first);
    EXPECT_TRUE(first->ActiveSelf());
    tivra::SceneObject& second = GolfGlobals::CloneRow(*first, build);
    EXPECT_NE(&second, first);
    EXPECT_EQ(second.Parent(), list);
    EXPECT_EQ(second.Name(), "Row");
    EXPECT_EQ(second.LocalPosition(), Vec3(0, -16, 0));
    ASSERT_NE(second.Find("TitleTxt"), nullptr);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(list->ChildCount(), 2u);
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeGolf::testing
