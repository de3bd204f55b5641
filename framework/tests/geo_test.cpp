/*
 * Builds plane meshes and a ring of capsule colliders in a test scene and compares them with
 * expected vertices, indices and sizes, then looks up a named point that refers to itself. The
 * generators read their public fields when Generate runs, so a test changes the fields and calls
 * Generate again. Bad input is covered too: an unknown pattern throws, while a missing mesh or too
 * few segments is reported in the log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render3d/mesh.h"
#include "engine/render3d/mesh_renderer.h"
#include "framework/core/proto_basic_geo.h"
#include "framework/core/proto_point.h"
#include "framework/core/proto_world.h"
#include "framework/tests/framework_fixture.h"

namespace TivProto {
namespace {

using GeoTest = testing::FrameworkTest;

TEST_F(GeoTest, PlanesInBothPatternsAndSides) {
    tivra::SceneObject* object = scene->CreateObject("Plane");
    auto* renderer = object->AddComponent<tivra::MeshRenderer>();
    renderer->mesh = std::make_shared<tivra::Mesh>();
    auto* geo = object->AddComponent<ProtoBasicGeo>();
    geo->Generate();
    // This reference is read again after the later Generate calls, so Generate has to refill this
    // mesh and not put a new one in the renderer.
    const tivra::Mesh& mesh = *renderer->mesh;
    EXPECT_EQ(mesh.positions,
              (std::vector<tivra::Vec3>{{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}));
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh.normals[0], tivra::Vec3(0, 0, 1));
    geo->Pattern = ProtoBasicGeo::EPattern::PlaneXZ;
    geo->Size = {2, 5, 4};
    geo->GenerateBackSide = true;
    geo->Generate();
    EXPECT_EQ(mesh.positions.size(), 8u);
    // The back side adds vertices 4 to 7 with the winding turned round: 0, 1, 2 comes back as 4,
    // 6, 5.
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6}));
    // Half of x and half of z give the corner, 2 / 2 = 1 and 4 / 2 = 2; the 5 in y plays no part
    // in this plane.
    EXPECT_EQ(mesh.positions[2], tivra::Vec3(1, 0, 2));
    EXPECT_EQ(mesh.normals[7], tivra::Vec3(0, -1, 0));
    EXPECT_TRUE(mesh.Valid());
    geo->Pattern = ProtoBasicGeo::EPattern(5);
    EXPECT_THROW(geo->Generate(), std::out_of_range);
    scene->CreateObject("Bare")->AddComponent<ProtoBasicGeo>()->Generate();
    EXPECT_TRUE(log.Contains("ProtoBasicGeo.Generate failing - mesh filter missing"));
}

TEST_F(GeoTest, ARingOfCapsulesWhoseLastMeetsTheFirst) {
    tivra::SceneObject* ring = scene->CreateObject("Ring");
    auto* colliders = ring->AddComponent<ProtoRingCollider>();
    colliders->Generate();
    ASSERT_EQ(ring->ChildCount(), 16u);
    EXPECT_EQ(ring->Child(15)->Name(), "RingCollider 15");
    tivra::Vec3 first = ring->Child(0)->LocalPosition(), last = ring->Child(15)->LocalPosition();
    EXPECT_NEAR(glm::length(first - last), 0, 1e-3);
    auto* capsule = ring->Child(3)->GetComponentInChildren<tivra::CapsuleCollider>();
    ASSERT_TRUE(capsule);
    // A circumference of 10 * 2 * pi is about 62.83; a fourteenth of it is 4.488, and the factor
    // 1.1 makes that 4.937.
    EXPECT_NEAR(capsule->Height(), 10 * 2 * 3.14159265f / 14 * 1.1f, 1e-3);
    EXPECT_EQ(capsule->Radius(), 1.0f);
    colliders->segmentCount = 2;
    colliders->Generate();
    EXPECT_TRUE(log.Contains("needs at least 3 segments"));
}

TEST_F(GeoTest, ALoopOfPointNamesEndsAsAMissingPoint) {
    tivra::SceneObject* root = scene->CreateObject("World");
    ProtoWorld* world = root->AddComponent<ProtoWorld>();
    ProtoPointMgr* points = root->AddComponent<ProtoPointMgr>();
    world->Init();
    points->worldPoints.push_back({ProtoPoint::EType::WorldPoint, "a"});
    points->worldPoints.push_back({ProtoPoint::EType::WorldPoint, "b", {}, {}, {}});
    points->worldPoints[0].name = "a";  // names itself
    ProtoPoint self{ProtoPoint::EType::WorldPoint, "a"};
    // A name that leads back to itself has to end at the origin and not recurse for ever.
    EXPECT_EQ(self.GetPosition(world), tivra::Vec3(0));
}

}  // namespace
}  // namespace TivProto
