#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/picking.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/inspect.h"

namespace tivra {
namespace {

// Picking needs no display: everything here runs with drawing off.
class PickingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::Get().UseVirtual(Clock::kVirtualEpoch);
        Engine::Get().Reset();
        Display::SetSize(400, 400);
        scene = &Engine::Get().Scenes().CreateScene("Picking");
    }
    void TearDown() override { Engine::Get().Reset(); }
    MeshRenderer* Add(const char* name, MeshPtr mesh, Vec3 at, int layer = 0) {
        SceneObject* o = scene->CreateObject(name);
        o->SetLocalPosition(at);
        o->layer = layer;
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        return r;
    }
    Scene* scene = nullptr;
};

TEST_F(PickingTest, TheNearestMeshAlongTheRayWins) {
    auto box = meshkit::RoundedBox({1, 1, 1}, 0.1f);
    // Enabled far first, so that order of registration can't pass for distance.
    MeshRenderer* far = Add("Far", box, {0, 0, 6});
    MeshRenderer* near = Add("Near", box, {0, 0, 3});
    MeshRenderer* hidden = Add("Hidden", box, {0, 0, 9}, 5);
    Ray ray{{0, 0, -5}, {0, 0, 1}};
    MeshHit hit;
    ASSERT_TRUE(RaycastMeshes(ray, hit));
    EXPECT_EQ(hit.renderer, near);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);  // the near face of a unit box at z = 3
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);

    auto all = RaycastAllMeshes(ray);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].renderer, far);
    EXPECT_EQ(all[2].renderer, hidden);
    // A layer mask leaves the box on layer 5 out; the distance limit the far one.
    EXPECT_EQ(RaycastAllMeshes(ray, 1e30f, ~(1u << 5)).size(), 2u);
    EXPECT_EQ(RaycastAllMeshes(ray, 10).size(), 1u);
    // A disabled renderer is not there; a ray pointing away meets nothing.
    near->SetEnabled(false);
    ASSERT_TRUE(RaycastMeshes(ray, hit));
    EXPECT_EQ(hit.renderer, far);
    EXPECT_FALSE(RaycastMeshes({{0, 0, -5}, {0, 0, -1}}, hit));
}

TEST_F(PickingTest, TrianglesDecideInsideTheBounds) {
    // Through a corner of the sphere's box, outside the sphere: the box is met, the mesh is not.
    MeshRenderer* ball = Add("Ball", meshkit::Sphere(1, 32, 16), {0, 0, 0});
    ball->Owner().SetLocalScale(2);  // a radius of 2 in the world
    MeshHit hit;
    EXPECT_FALSE(RaycastMeshes({{1.8f, 1.8f, -10}, {0, 0, 1}}, hit));
    ASSERT_TRUE(RaycastMeshes({{0, 0, -10}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 8, 0.02f);  // measured in the world, not in the mesh's own units
    // Turned and moved: the hit follows the transform.
    ball->Owner().SetLocalPosition({5, 0, 0});
    ball->Owner().SetLocalRotation(glm::angleAxis(0.7f, glm::normalize(Vec3(1, 1, 0))));
    EXPECT_FALSE(RaycastMeshes({{0, 0, -10}, {0, 0, 1}}, hit));
    ASSERT_TRUE(RaycastMeshes({{5, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_NEAR(hit.point.y, 2, 0.02f);
}

TEST_F(PickingTest, ScreenPointsBecomeRaysFromTheCamera) {
    SceneObject* c = scene->CreateObject("Camera");
    c->SetLocalPosition({0, 4, -8});
    c->SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(0, -4, 8)), Vec3(0, 1, 0)));
    auto* camera = c->AddComponent<Camera>();
    camera->projection = Camera::Projection::Perspective;
    MeshRenderer* left = Add("Left", meshkit::Sphere(0.5f), {-2, 0, 0});
    MeshRenderer* right = Add("Right", meshkit::Sphere(0.5f), {2, 0, 0});
    for (MeshRenderer* target : {left, right}) {
        Vec2 screen = camera->WorldToScreen(target->Owner().Position());
        MeshHit hit;
        ASSERT_TRUE(RaycastMeshes(ScreenPointToRay(*camera, screen), hit));
        EXPECT_EQ(hit.renderer, target);
    }
    MeshHit hit;
    EXPECT_FALSE(RaycastMeshes(ScreenPointToRay(*camera, {200, 200}), hit));  // between them
    Ray r = ScreenPointToRay(*camera, {200, 200});
    EXPECT_NEAR(glm::length(r.direction), 1, 1e-5f);
    EXPECT_NEAR(glm::distance(r.origin, c->Position()), camera->nearPlane, 0.05f);
}

TEST_F(PickingTest, NamedMeshesShowToInspectionWhereTheCameraSeesThem) {
    SceneObject* c = scene->CreateObject("Camera");
    c->SetLocalPosition({0, 4, -8});
    c->SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(0, -4, 8)), Vec3(0, 1, 0)));
    auto* camera = c->AddComponent<Camera>();
    camera->projection = Camera::Projection::Perspective;
    camera->cullingMask = 1u;  // layer 0 only
    auto named = [&](const char* name, Vec3 at, int layer) {
        MeshRenderer* r = Add(name, meshkit::Sphere(0.5f), at, layer);
        r->Owner().AddComponent<Inspectable>()->label = name;
        return r;
    };
    MeshRenderer* near = named("Near", {1, 0, -2}, 0);
    named("Far", {-1, 0, 3}, 0);
    named("Behind", {0, 4, -12}, 0);
    named("Hidden", {0, 0, 0}, 5);
    Add("Unnamed", meshkit::Sphere(0.5f), {0, 0, 1});
    Engine::Get().StepFrames(1);
    std::vector<std::string> labels;
    for (const InspectNode& node : InspectScreen()) {
        labels.push_back(node.label);
        if (node.label == "Near") {
            Vec2 centre = camera->WorldToScreen(near->Owner().Position());
            EXPECT_NEAR(node.rect.x + node.rect.width / 2, centre.x, 3);
            EXPECT_NEAR(node.rect.y + node.rect.height / 2, 400 - centre.y, 3);  // from the top
            EXPECT_EQ(node.control, "piece");
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Far", "Near"}));  // back to front
}

}  // namespace
}  // namespace tivra
