/*
 * Checks terrain height sampling and the helpers built on it, along with two unrelated helpers for
 * materials and debug lines. MakeSlope builds one known field that two of the tests share, so the
 * expected heights can be worked out by hand. SampleHeight takes a world position and answers
 * relative to the terrain object, and the helpers differ in whether they add that object's own
 * height. The active terrain is shared state, so the order in which terrains are created and
 * switched off matters.
 */
#include <gtest/gtest.h>

#include "engine/gfx/line_renderer.h"
#include "engine/render3d/mesh_renderer.h"
#include "framework/tests/framework_fixture.h"
#include "framework/util/proto_objects.h"
#include "framework/util/proto_terrain.h"
#include "framework/util/proto_utility.h"

namespace TivProto {
namespace {

using TerrainTest = testing::FrameworkTest;
using V = ProtoVector3Extensions;

// A 10 x 10 field at (100, 5, 200) rising along x from 0 to 4, the same along z.
ProtoTerrain* MakeSlope(tivra::Scene* scene, const char* name = "Ground") {
    tivra::SceneObject* ground = scene->CreateObject(name);
    ground->SetPosition({100, 5, 200});
    auto* terrain = ground->AddComponent<ProtoTerrain>();
    terrain->width = 10;
    terrain->length = 10;
    // Three samples along x in each of two rows along z, so they stand 5 units apart in x: local x
    // 2.5 lies halfway between 0 and 2 and gives 1.
    terrain->SetHeights(3, 2, {0, 2, 4, 0, 2, 4});
    return terrain;
}

TEST_F(TerrainTest, HeightsFollowTheFieldBetweenSamplesAndStopAtItsEdges) {
    ProtoTerrain* terrain = MakeSlope(scene);
    // The object stands at y 5, yet its corner reads 0: the object's own height is not part of the
    // answer.
    EXPECT_FLOAT_EQ(terrain->SampleHeight({100, 0, 200}), 0);
    EXPECT_FLOAT_EQ(terrain->SampleHeight({102.5f, 0, 203}), 1);  // between the first two samples
    EXPECT_FLOAT_EQ(terrain->SampleHeight({107.5f, 0, 209}), 3);
    EXPECT_FLOAT_EQ(terrain->SampleHeight({130, 0, 250}), 4);  // beyond the far corner: the corner's
    EXPECT_FLOAT_EQ(terrain->SampleHeight({50, 0, 150}), 0);

    // A count that does not match its heights is no height data.
    auto* flat = scene->CreateObject("Flat")->AddComponent<ProtoTerrain>();
    flat->SetHeights(3, 3, {1, 2});
    EXPECT_FALSE(flat->HasHeightData());
    EXPECT_FLOAT_EQ(flat->SampleHeight({0, 0, 0}), 0);
}

TEST_F(TerrainTest, TheHelpersStandOnTheActiveTerrainOrLeaveThePointAlone) {
    const glm::vec3 point{105, 50, 205};
    // No terrain yet: nothing moves, and the snap says why.
    EXPECT_EQ(V::AdjustedHeightToTerrain(point, 1), point);
    glm::vec3 untouched = point;
    V::HeightToTerrain(untouched, 1);
    EXPECT_EQ(untouched, point);
    tivra::SceneObject* ball = scene->CreateObject("Course")->CreateChild("Ball");
    ball->SetPosition(point);
    ProtoObjects::SnapTransformToTerrain(*ball, 0.5f);
    EXPECT_EQ(ball->Position(), point);
    EXPECT_TRUE(log.Contains("SnapTransformToTerrain(Course/Ball, 0.5) Failing - no active terrain"));

    ProtoTerrain* terrain = MakeSlope(scene);
    ASSERT_EQ(ProtoTerrain::Active(), terrain);
    // Ground at x 105 is 2 above the terrain's origin, which stands at 5.
    EXPECT_EQ(V::AdjustedHeightToTerrain(point, 1), glm::vec3(105, 8, 205));
    // The last argument is a floor for the ground height, applied before the offset is added:
    // max(7, 10) + 1 = 11, while a floor of 3 changes nothing and leaves 7 + 1 = 8.
    EXPECT_EQ(V::AdjustedHeightToTerrain(point, 1, nullptr, 10.0f), glm::vec3(105, 11, 205));
    EXPECT_EQ(V::AdjustedHeightToTerrain(point, 1, nullptr, 3.0f), glm::vec3(105, 8, 205));
    glm::vec3 onGround = point;
    V::HeightToTerrain(onGround, 1);  // without the terrain's own height
    EXPECT_EQ(onGround, glm::vec3(105, 3, 205));
    // The snap leaves out the terrain's own height as well: 2 + 0.5 = 2.5.
    ProtoObjects::SnapTransformToTerrain(*ball, 0.5f);
    EXPECT_EQ(ball->Position(), glm::vec3(105, 2.5f, 205));

    // A terrain given by name wins over the active one; the first switched on stays active until it goes off.
    ProtoTerrain* second = MakeSlope(scene, "Second");
    // Moved so that the point falls on its x edge, where the field is 0; the active terrain would
    // have given 5 + 2 = 7.
    second->Owner().SetPosition({105, 0, 200});
    EXPECT_EQ(V::AdjustedHeightToTerrain(point, 0, second), glm::vec3(105, 0, 205));
    EXPECT_EQ(ProtoTerrain::Active(), terrain);
    terrain->SetEnabled(false);
    EXPECT_EQ(ProtoTerrain::Active(), second);
}

TEST_F(TerrainTest, AnObjectGetsItsOwnCopyOnlyOfTheMaterialItDrawsWith) {
    auto shared = tivra::LitMaterial::Make(tivra::Color(1, 0, 0, 1));
    auto other = tivra::LitMaterial::Make(tivra::Color(0, 1, 0, 1));
    tivra::SceneObject* first = scene->CreateObject("First");
    tivra::SceneObject* second = scene->CreateObject("Second");
    first->AddComponent<tivra::MeshRenderer>()->material = shared;
    second->AddComponent<tivra::MeshRenderer>()->material = shared;

    // The object does not draw with this material, so no copy is made. An object without a
    // renderer gets the same answer: the material that was passed in.
    EXPECT_EQ(ProtoObjects::InstanceMaterialOnObject(other, *first), other);
    EXPECT_EQ(ProtoObjects::InstanceMaterialOnObject(shared, *scene->CreateObject("Bare")), shared);
    // The copy is made and put on the renderer in the same call. The second object keeps the
    // shared material, so changing the copy does not show on it.
    tivra::LitMaterialPtr own = ProtoObjects::InstanceMaterialOnObject(shared, *first);
    ASSERT_NE(own, shared);
    EXPECT_EQ(first->GetComponent<tivra::MeshRenderer>()->material, own);
    EXPECT_EQ(second->GetComponent<tivra::MeshRenderer>()->material, shared);
}

TEST_F(TerrainTest, ADebugAxisDrawsThreeColouredLinesForItsTime) {
    ProtoObjects::DrawDebugAxis({1, 2, 3}, 2, 0.5f);
    tivra::SceneObject* axis = scene->Find("DebugAxis");
    ASSERT_NE(axis, nullptr);
    auto* x = axis->Find("X")->GetComponent<tivra::LineRenderer>();
    auto* z = axis->Find("Z")->GetComponent<tivra::LineRenderer>();
    EXPECT_EQ(x->points, (std::vector<tivra::Vec3>{{1, 2, 3}, {3, 2, 3}}));
    EXPECT_EQ(x->startColor, tivra::Color(1, 0, 0, 1));
    EXPECT_EQ(z->points.back(), tivra::Vec3(1, 2, 5));
    EXPECT_EQ(z->endColor, tivra::Color(0, 0, 1, 1));
    // 20 steps of 0.02 make 0.4 seconds, inside the lifetime of 0.5; ten more make 0.6 and the
    // axis is gone.
    Step(20, 0.02f);
    EXPECT_NE(scene->Find("DebugAxis"), nullptr);
    Step(10, 0.02f);
    EXPECT_EQ(scene->Find("DebugAxis"), nullptr);
}

}  // namespace
}  // namespace TivProto
