// The course's dressing: the day's light from its one value, rain drifting with the wind, the tee markers in the
// skin's colours, the birds going round, and the ground drawn in tiles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/golf/presentation/biome_view.h"
#include "games/golf/presentation/cloud_shadows.h"
#include "games/golf/presentation/course_dressing.h"
#include "games/golf/presentation/course_view.h"
#include "games/golf/presentation/terrain_tiles.h"
#include "games/golf/presentation/wind_view.h"
#include "games/golf/tests/test_hole.h"

namespace Tivra3PrimeGolf {
namespace {

class GolfCourseDressing : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Dressing");
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    tivra::Scene* scene = nullptr;
};

TEST_F(GolfCourseDressing, TheDaysValueSetsLightsFogAndRain) {
    tivra::SceneObject* parent = scene->CreateObject("LightParent");
    auto* sun = parent->CreateChild("Sun")->AddComponent<tivra::Light>();
    auto* moon = parent->CreateChild("Moon")->AddComponent<tivra::Light>();
    auto* environment = scene->CreateObject("Sky")->AddComponent<tivra::Environment>();
    auto* wind = scene->CreateObject("Wind")->AddComponent<WindScript>();
    wind->windDirection = Vec2(1, 0);
    wind->windSpeed = 2;
    tivra::SceneObject* rainObject = scene->CreateObject("Rain");
    auto* day = scene->CreateObject("DayNight")->AddComponent<DayNightController>();
    day->LightParent = tivra::Ref(parent);
    day->SunLight = tivra::Ref(sun);
    day->MoonLight = tivra::Ref(moon);
    day->environment = tivra::Ref(environment);
    day->WindDirrection = tivra::Ref(wind);
    day->rainParticle = tivra::Ref(rainObject);
    day->FogColorDay = tivra::Color::Hex(0xcfe4f7);

    // A quarter: the moon's light, the night's fog, the sun's colours at their day values.
    day->DayNightAnimation = 0.25f;
    day->Apply();
    EXPECT_FALSE(sun->Owner().ActiveSelf());
    EXPECT_TRUE(moon->Owner().ActiveSelf());
    EXPECT_NEAR(environment->fogColor.r, 0, 1e-3f);
    EXPECT_NEAR(sun->color.g, day->DaySunColor.g, 1e-3f);
    // Three quarters: the sun's light and the day's fog; the lights turned three quarters round.
    day->DayNightAnimation = 0.75f;
    day->Apply();
    EXPECT_TRUE(sun->Owner().ActiveSelf());
    EXPECT_FALSE(moon->Owner().ActiveSelf());
    EXPECT_NEAR(environment->fogColor.b, day->FogColorDay.b, 1e-3f);
    const Vec3 turned = parent->LocalRotation() * Vec3(1, 0, 0);
    EXPECT_NEAR(turned.y, -1, 1e-4f);
    // Half way to the evening the sun warms toward its afternoon colour.
    day->DayNightAnimation = 0.625f;
    day->Apply();
    EXPECT_LT(sun->color.b, day->DaySunColor.b);
    EXPECT_GT(sun->color.b, day->AfternoonSunColor.b);
    // Rain: shown, no sun on the sky, drifting against the wind's way at twenty times its speed; under its overcast
    // the sun casts no shadow and the clouds' shadows are gone, both back once the sky clears.
    EXPECT_FALSE(rainObject->ActiveSelf());
    EXPECT_TRUE(sun->castShadows);
    EXPECT_EQ(wind->cloudShadowColor.a, 1);
    day->rain = true;
    day->Apply();
    EXPECT_TRUE(rainObject->ActiveSelf());
    EXPECT_EQ(day->sunSize, 0);
    EXPECT_EQ(day->rainDrift, Vec2(-40, 0));
    EXPECT_FALSE(sun->castShadows);
    EXPECT_EQ(wind->cloudShadowColor.a, 0);
    day->rain = false;
    day->Apply();
    EXPECT_TRUE(sun->castShadows);
    EXPECT_EQ(wind->cloudShadowColor.a, 1);
}

// The sky's clouds take the day's colours: their cover and tops by day, undersides between the afternoon's and
// noon's, greyer and closer under rain, the night's at night; they drift with the ground's noise.
TEST_F(GolfCourseDressing, TheSkysCloudsTakeTheDaysColoursAndDriftWithTheWind) {
    auto* environment = scene->CreateObject("Sky")->AddComponent<tivra::Environment>();
    auto* wind = scene->CreateObject("Wind")->AddComponent<WindScript>();
    auto* day = scene->CreateObject("DayNight")->AddComponent<DayNightController>();
    day->environment = tivra::Ref(environment);
    day->WindDirrection = tivra::Ref(wind);
    day->CloudeDay = tivra::Color(1, 1, 1, 0.3f);
    day->CloudeShadowDay = tivra::Color(0.8f, 0.8f, 0.8f, 1);
    day->CloudeShadowAfternoon = tivra::Color(0.6f, 0.4f, 0.4f, 1);
    day->CloudeDayInRain = tivra::Color(0.5f, 0.5f, 0.5f, 0.9f);
    day->CloudeShadowDayInRain = day->CloudeShadowAfternoonInRain = tivra::Color(0.3f, 0.3f, 0.3f, 1);
    day->CloudeColorNight = tivra::Color(0.2f, 0.2f, 0.3f, 1);
    day->CloudeShadowColorNight = tivra::Color(0.1f, 0.1f, 0.1f, 1);
    struct Case {
        float hour;
        bool rain;
        tivra::Color tops, undersides;
    };
    const Case cases[] = {
        {0.75f, false, {1, 1, 1, 0.3f}, {0.8f, 0.8f, 0.8f, 1}},
        {0.5f, false, {1, 1, 1, 0.3f}, {0.6f, 0.4f, 0.4f, 1}},
        {0.75f, true, {0.5f, 0.5f, 0.5f, 0.9f}, {0.3f, 0.3f, 0.3f, 1}},
        {0.25f, false, {0.2f, 0.2f, 0.3f, 0.3f}, {0.1f, 0.1f, 0.1f, 1}},
    };
    for (const Case& k : cases) {
        day->DayNightAnimation = k.hour;
        day->rain = k.rain;
        day->Apply();
        const tivra::Color tops = environment->cloudColor, under = environment->cloudShadowColor;
        EXPECT_NEAR(tops.r, k.tops.r, 1e-3f) << k.hour << k.rain;
        EXPECT_NEAR(tops.b, k.tops.b, 1e-3f) << k.hour << k.rain;
        EXPECT_NEAR(tops.a, k.tops.a, 1e-3f) << k.hour << k.rain;
        EXPECT_NEAR(under.r, k.undersides.r, 1e-2f) << k.hour << k.rain;
        EXPECT_NEAR(under.g, k.undersides.g, 1e-2f) << k.hour << k.rain;
    }
    wind->tileAndOffcet = Vec2(0.25f, -0.5f);
    day->Apply();
    EXPECT_EQ(environment->cloudOffset, Vec2(0.5f, -1.0f));
}

// The ground's tiles hold every triangle of the whole mesh once, corner for corner as it winds, each tile a square
// of the ground; they take the clouds' paint as it changes and are cut again for a new hole's ground. The whole
// mesh is not drawn itself.
TEST_F(GolfCourseDressing, TheGroundDrawsInTilesThatHoldItsTrianglesAndFollowItsPaint) {
    auto* wind = scene->CreateObject("Wind")->AddComponent<WindScript>();
    tivra::SceneObject* terrain = scene->CreateObject("Terrain");
    auto* renderer = terrain->AddComponent<tivra::MeshRenderer>();
    renderer->material = tivra::LitMaterial::Make(tivra::Color::White());
    auto* tiles = terrain->AddComponent<TerrainTiles>();
    auto hole = testing::MakeTestHole();
    renderer->mesh = TerrainMesh(*hole);
    terrain->SetPosition(Vec3(0, 3, 0));
    tiles->Follow();
    auto* clouds = scene->CreateObject("Clouds")->AddComponent<CloudShadows>();
    clouds->wind = tivra::Ref(wind);
    clouds->terrain = tivra::Ref(terrain);

    using Corners = std::tuple<float, float, float, float, float, float, float, float, float>;
    auto corners = [](const tivra::Mesh& m, size_t i) {
        const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        return Corners{a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
    };
    // Each triangle of the whole, with the vertices it is drawn from; each tile's triangle must be one of them.
    auto expectTheWholeGround = [&](const char* when) {
        const tivra::Mesh& whole = *renderer->mesh;
        std::map<Corners, size_t> triangles;
        for (size_t i = 0; i < whole.indices.size(); i += 3) {
            triangles[corners(whole, i)] = i;
        }
        EXPECT_FALSE(renderer->Enabled()) << when;
        const std::vector<tivra::MeshRenderer*> drawn = tiles->Tiles();
        ASSERT_EQ(drawn.size(), size_t(TerrainTiles::kTilesASide * TerrainTiles::kTilesASide)) << when;
        const tivra::Bounds box = whole.LocalBounds();
        size_t count = 0;
        for (const tivra::MeshRenderer* tile : drawn) {
            const tivra::Mesh& m = *tile->mesh;
            EXPECT_EQ(tile->material, renderer->material) << when;
            EXPECT_TRUE(tile->Owner().ActiveInHierarchy()) << when;
            EXPECT_EQ(tile->Owner().Position(), terrain->Position()) << when;
            // A tile is an eighth of the ground across, and a grid square more where its triangles reach over.
            const tivra::Bounds b = m.LocalBounds();
            EXPECT_LE(b.max.x - b.min.x, (box.max.x - box.min.x) / TerrainTiles::kTilesASide + 4.01f) << when;
            EXPECT_LE(b.max.z - b.min.z, (box.max.z - box.min.z) / TerrainTiles::kTilesASide + 4.01f) << when;
            for (size_t i = 0; i < m.indices.size(); i += 3, ++count) {
                auto it = triangles.find(corners(m, i));
                ASSERT_NE(it, triangles.end()) << when;
                for (size_t k = 0; k < 3; ++k) {
                    const uint32_t v = m.indices[i + k], w = whole.indices[it->second + k];
                    EXPECT_EQ(m.normals[v], whole.normals[w]) << when;
                    EXPECT_EQ(m.uvs[v], whole.uvs[w]) << when;
                    EXPECT_EQ(m.colors[v], whole.colors[w]) << when;
                }
                triangles.erase(it);
            }
        }
        EXPECT_EQ(count, whole.TriangleCount()) << when;
        EXPECT_TRUE(triangles.empty()) << when;
    };
    expectTheWholeGround("cut");
    const std::vector<tivra::Color> clear = renderer->mesh->colors;
    clouds->Refresh();
    ASSERT_NE(renderer->mesh->colors, clear) << "the clouds shade some of the ground";
    expectTheWholeGround("repainted");
    renderer->mesh = TerrainMesh(*hole);
    renderer->mesh->positions[0].y += 2;
    renderer->mesh->Changed();
    tiles->Follow();
    expectTheWholeGround("a new ground");
    // The same triangles over a grid drawn in toward its middle fall into other tiles: that ground is cut again.
    renderer->mesh = TerrainMesh(*hole);
    const float half = renderer->mesh->LocalBounds().max.x;
    for (Vec3& p : renderer->mesh->positions) {
        p.x = p.x * std::fabs(p.x) / half;
    }
    renderer->mesh->Changed();
    tiles->Follow();
    expectTheWholeGround("a ground drawn in");
}

TEST_F(GolfCourseDressing, CloudShadowsDarkenTheGroundAndDriftWithTheWind) {
    auto* wind = scene->CreateObject("Wind")->AddComponent<WindScript>();
    tivra::SceneObject* terrain = scene->CreateObject("Terrain");
    auto* renderer = terrain->AddComponent<tivra::MeshRenderer>();
    auto hole = testing::MakeTestHole();
    renderer->mesh = TerrainMesh(*hole);
    const std::vector<tivra::Color> clear = renderer->mesh->colors;
    auto* clouds = scene->CreateObject("Clouds")->AddComponent<CloudShadows>();
    clouds->wind = tivra::Ref(wind);
    clouds->terrain = tivra::Ref(terrain);

    // Some of the ground lies in shadow, darkened by the shadow's power at most, and none is lightened.
    clouds->Refresh();
    const std::vector<tivra::Color> shaded = renderer->mesh->colors;
    int darker = 0;
    for (size_t i = 0; i < clear.size(); ++i) {
        EXPECT_LE(shaded[i].g, clear[i].g + 1e-6f);
        EXPECT_GE(shaded[i].g, clear[i].g * (1 - wind->shadowPower) - 1e-5f);
        darker += shaded[i].g < clear[i].g * 0.99f ? 1 : 0;
    }
    EXPECT_GT(darker, int(clear.size()) / 20);
    EXPECT_LT(darker, int(clear.size()));
    // The scroll moves the pattern across the ground: a point's cover is its upwind neighbour's of before.
    const float before = CloudShadows::CloudCover(Vec2(10, 20), *wind);
    wind->tileAndOffcet = Vec2(0.3f, 0);
    EXPECT_NEAR(CloudShadows::CloudCover(Vec2(40, 20), *wind), before, 1e-5f);
    // A new hole's ground keeps its own clear colours; with the shadow's alpha at 0 the ground is clear again.
    renderer->mesh = TerrainMesh(*hole);
    wind->cloudShadowColor.a = 0;
    clouds->Refresh();
    EXPECT_EQ(renderer->mesh->colors, clear);
}

// The ground is painted in its surfaces' terrain layers, and the boundary line leaves out what lies over the water
// and closes only a loop.
TEST_F(GolfCourseDressing, TheGroundWearsItsLayersAndTheBoundaryLineSkipsTheWater) {
    testing::TestHoleSpec spec;
    // The ground 12 m up, but a lake bed at 8 m west of x = -40.
    spec.height = [](float x, float) { return x < -40 ? -1.0f : 3.0f; };
    spec.oobLoops.push_back(testing::PolygonLoop({{-80, -90}, {80, -90}, {80, 90}, {-80, 90}}));
    auto hole = testing::MakeTestHole(spec);
    const testing::Tunings tunings;
    SurfaceTuningLibrary surfaces = tunings.surfaces;
    surfaces.surfaceTunings[size_t(ESurfaceType::Green)].terrainLayer.tint = tivra::Color(1, 0, 1, 1);
    const tivra::MeshPtr ground = TerrainMesh(*hole, surfaces);
    const Vec3 flag = hole->CurrentFlag().position;
    bool greenSeen = false;
    for (size_t i = 0; i < ground->positions.size(); ++i) {
        const Vec3 p = ground->positions[i];
        if (DistanceXZ(p, flag) < 5) {
            EXPECT_EQ(ground->colors[i], tivra::Color(1, 0, 1, 1));
            greenSeen = true;
        }
    }
    EXPECT_TRUE(greenSeen);
    const tivra::MeshPtr line = CourseView::BoundsMesh(*hole, 0.4f);
    float lowest = 1e9f;
    for (const Vec3& p : line->positions) {
        lowest = std::min(lowest, p.y);
    }
    // The tube's underside over a point just above the water is about 9.15 m up; over the lake bed it would be 8.15.
    EXPECT_GT(lowest, 9.1f) << "nothing drawn over the lake bed";
    // From on high the line stands further over the ground, by the tuning's offset.
    EXPECT_FLOAT_EQ(CourseView::BoundsLiftFor(tunings.game, 0), CourseView::kBoundsLineLift);
    const float high = CourseView::BoundsLiftFor(tunings.game, 100);
    EXPECT_NEAR(high, CourseView::kBoundsLineLift + tunings.game.cameraHeightToOOBZOffset.Evaluate(100), 0.05f);
    EXPECT_GT(high, CourseView::kBoundsLineLift + 1);
    float raisedLowest = 1e9f;
    const tivra::MeshPtr raised = CourseView::BoundsMesh(*hole, 0.4f, high);
    for (const Vec3& p : raised->positions) {
        raisedLowest = std::min(raisedLowest, p.y);
    }
    EXPECT_NEAR(raisedLowest - lowest, high - CourseView::kBoundsLineLift, 1e-3f);
}

TEST_F(GolfCourseDressing, TeeMarkersWearTheSkinAndStandBesideTheTee) {
    tivra::SceneObject* root = scene->CreateObject("Dressing");
    TeeMarkers* markers = TeeMarkers::Build(*root);
    ASSERT_EQ(markers->meshes.size(), 2u);
    auto material = [&](size_t i) { return markers->meshes[i]->GetComponent<tivra::MeshRenderer>()->material; };
    markers->UpdateSkin(ESkin::PN);
    EXPECT_EQ(material(0), markers->mat_PN);
    EXPECT_EQ(material(1), markers->mat_PN);
    markers->UpdateSkin(ESkin::ZW);
    EXPECT_EQ(material(1), markers->mat_ZW);
    auto hole = testing::MakeTestHole();
    const Tee& tee = hole->CurrentTee();
    markers->PlaceAt(tee, *hole);
    const Vec3 left = markers->meshes[0]->Position(), right = markers->meshes[1]->Position();
    EXPECT_NEAR(DistanceXZ(left, right), 6.4f, 1e-3f);
    EXPECT_NEAR(left.y, hole->Terrain().WorldHeight(left), 1e-4f);
    EXPECT_NEAR(DistanceXZ((left + right) * 0.5f, tee.ballPoint), 1.2f, 1e-3f);
}

TEST_F(GolfCourseDressing, TheBirdsWheelRoundAndBeatTheirWings) {
    BirdParticleController* birds = BirdParticleController::Build(*scene->CreateObject("Dressing"));
    ASSERT_EQ(int(birds->Owner().ChildCount()), BirdParticleController::kBirds);
    birds->Step(0.1f);
    const Vec3 first = birds->Owner().Child(0)->Position();
    const tivra::Quat wing = birds->Owner().Child(0)->Child(1)->LocalRotation();
    birds->Step(2.0f);
    EXPECT_GT(Length(birds->Owner().Child(0)->Position() - first), 5.0f);
    EXPECT_NE(birds->Owner().Child(0)->Child(1)->LocalRotation(), wing);
}

TEST_F(GolfCourseDressing, ALoopAskedToReverseItsWindingRunsItsLineTheOtherWay) {
    testing::TestHoleSpec spec;
    spec.oobLoops.push_back(testing::PolygonLoop({{-80, -90}, {80, -90}, {80, 90}, {-80, 90}}));
    auto hole = testing::MakeTestHole(spec);
    GolfSpline loop = hole->Layout().oobLoops.front();
    const std::vector<Vec3> forward = CourseView::BoundsLine(loop);
    ASSERT_GE(forward.size(), 4u);
    loop.reverseLineRendererWinding = true;
    const std::vector<Vec3> backward = CourseView::BoundsLine(loop);
    ASSERT_EQ(backward.size(), forward.size());
    EXPECT_TRUE(std::equal(forward.rbegin(), forward.rend(), backward.begin()));
    // A closed loop still closes on the point it starts from.
    EXPECT_EQ(backward.front(), backward.back());
    EXPECT_NE(backward[1], forward[1]);
}

// The scenery round the course stands in sectors, so that a camera leaves out those it doesn't see: every hill,
// tree and island is there once, in renderers that share their piece's material and are lit and shadow-fitted for
// the whole ring, as the one mesh was.
TEST_F(GolfCourseDressing, TheSceneryRingStandsInSectorsLitForTheWholeRing) {
    namespace kit = tivra::meshkit;
    auto tris = [](const tivra::MeshPtr& m) { return m->indices.size() / 3; };
    const size_t sphere24 = tris(kit::Sphere(1, 24, 12)), sphere10 = tris(kit::Sphere(1, 24, 10));
    const size_t cone8 = tris(kit::Cone(1, 1, 8)), cone7 = tris(kit::Cone(1, 1, 7)),
                 cylinder6 = tris(kit::Cylinder(1, 1, 6));
    struct Case {
        BiomeTuning::EType biome;
        const char* piece;
        size_t triangles;
    };
    const Case cases[] = {
        {BiomeTuning::EType::AClassic, "Hills", 28 * sphere24},
        {BiomeTuning::EType::AClassic, "Pines", 84 * cone8},
        {BiomeTuning::EType::AClassic, "Trunks", 84 * cylinder6},
        {BiomeTuning::EType::BTropical, "Islands", 9 * sphere10},
        {BiomeTuning::EType::BTropical, "Beaches", 9 * sphere10},
        {BiomeTuning::EType::BTropical, "PalmTrunks", 36 * cylinder6},
        {BiomeTuning::EType::BTropical, "PalmFronds", 36 * cone7},
    };
    for (const Case& c : cases) {
        BiomeTuning biome;
        biome.type = c.biome;
        biome.environmentPrefabRef = "Scenery";
        tivra::SceneObject* root = BuildEnvironment(*scene->CreateObject("Biome"), biome);
        tivra::SceneObject* piece = root->Find(c.piece);
        ASSERT_NE(piece, nullptr) << c.piece;
        size_t triangles = 0;
        tivra::Bounds whole;
        std::vector<tivra::MeshRenderer*> sectors;
        for (size_t i = 0; i < piece->ChildCount(); ++i) {
            auto* r = piece->Child(i)->GetComponent<tivra::MeshRenderer>();
            ASSERT_NE(r, nullptr) << c.piece;
            sectors.push_back(r);
            triangles += tris(r->mesh);
            whole.Add(r->WorldBounds());
        }
        ASSERT_GE(sectors.size(), 4u) << c.piece;
        EXPECT_EQ(triangles, c.triangles) << c.piece;
        for (const tivra::MeshRenderer* r : sectors) {
            EXPECT_EQ(r->material, sectors[0]->material) << c.piece;
            EXPECT_FALSE(r->castShadows) << c.piece;
            EXPECT_EQ(r->lightBounds.min, whole.min) << c.piece;
            EXPECT_EQ(r->lightBounds.max, whole.max) << c.piece;
            EXPECT_EQ(r->wholeBounds.min, whole.min) << c.piece;
            EXPECT_EQ(r->wholeBounds.max, whole.max) << c.piece;
            // A sector spans a part of the ring, not the whole of it.
            const tivra::Bounds own = r->WorldBounds();
            EXPECT_LT((own.max.x - own.min.x) * (own.max.z - own.min.z),
                      0.75f * (whole.max.x - whole.min.x) * (whole.max.z - whole.min.z))
                << c.piece;
        }
    }
}

}  // namespace
}  // namespace Tivra3PrimeGolf
