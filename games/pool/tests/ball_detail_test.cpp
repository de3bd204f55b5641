// The balls' sphere by their size on the screen: the fine one for a ball drawn large, the coarse one for a ball
// drawn small, changing as the camera or the ball moves; other meshes under the balls' parent are left alone.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/gfx/camera.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tests/gfx_fixture.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/table_builder.h"
#include "games/pool/ui/ball_detail.h"

namespace Tivra3PrimePool {
namespace {

using tivra::Vec3;

class BallDetailTest : public tivra::testing::GfxTest {
protected:
    tivra::Camera* Eye(Vec3 from) {
        tivra::SceneObject* o = scene->CreateObject("Eye");
        o->SetLocalPosition(from);
        o->SetLocalRotation(glm::quatLookAtLH(glm::normalize(-from), Vec3(0, 0, 1)));
        auto* c = o->AddComponent<tivra::Camera>();
        c->projection = tivra::Camera::Projection::Perspective;
        c->fieldOfView = 40;
        return c;
    }
    tivra::MeshRenderer* Ball(tivra::SceneObject* parent, Vec3 at, tivra::MeshPtr mesh) {
        tivra::SceneObject* o = parent->CreateChild("Ball");
        o->SetLocalPosition(at);
        auto* r = o->AddComponent<tivra::MeshRenderer>();
        r->mesh = std::move(mesh);
        return r;
    }
};

TEST_F(BallDetailTest, ABallTakesTheFineSphereOnlyWhenItIsDrawnLarge) {
    tivra::Camera* camera = Eye({0, 4, 0});
    tivra::SceneObject* balls = scene->CreateObject("Balls");
    tivra::MeshRenderer* near = Ball(balls, {0, 3.7f, 0}, BallMesh());
    tivra::MeshRenderer* far = Ball(balls, {0, 0, 0}, BallMesh());
    tivra::MeshRenderer* other = Ball(balls, {0, 3.8f, 0}, tivra::meshkit::Sphere(0.03f, 8, 4));
    const tivra::MeshPtr otherMesh = other->mesh;
    auto* detail = scene->CreateObject("Detail")->AddComponent<BallDetail>();
    detail->camera = tivra::Ref(camera);
    detail->balls = tivra::Ref(balls);
    // From the view above, four metres off, a ball is a few tens of pixels across; a hand's width off, hundreds.
    EXPECT_LT(BallDetail::PixelsAcross(*camera, {0, 0, 0}), BallDetail::kFinePixels);
    EXPECT_GT(BallDetail::PixelsAcross(*camera, {0, 3.7f, 0}), BallDetail::kFinePixels);
    Step();
    EXPECT_EQ(near->mesh, BallMesh());
    EXPECT_EQ(far->mesh, BallSmallMesh());
    EXPECT_EQ(other->mesh, otherMesh);
    // The camera comes down to the far ball, and the near one drops far below it.
    camera->Owner().SetLocalPosition({0, 0.3f, 0});
    near->Owner().SetLocalPosition({0.2f, -3, 0});
    Step();
    EXPECT_EQ(near->mesh, BallSmallMesh());
    EXPECT_EQ(far->mesh, BallMesh());
    EXPECT_EQ(other->mesh, otherMesh);
}

TEST_F(BallDetailTest, ABallsShadowIsFittedOverItsSphereHoweverItIsTurned) {
    tivra::Camera* camera = Eye({0, 4, 0});
    tivra::SceneObject* balls = scene->CreateObject("Balls");
    tivra::MeshRenderer* ball = Ball(balls, {0.2f, TableInfo::kBallRadius, 0.3f}, BallMesh());
    auto* detail = scene->CreateObject("Detail")->AddComponent<BallDetail>();
    detail->camera = tivra::Ref(camera);
    detail->balls = tivra::Ref(balls);
    const float r = TableInfo::kBallRadius;
    const tivra::Bounds sphere = BallDetail::SphereBounds({0.2f, r, 0.3f});
    // A rolling ball's own box, its mesh's corners turned with it, reaches well over its top.
    ball->Owner().SetLocalRotation(glm::angleAxis(0.7f, glm::normalize(Vec3(1, 0.4f, 0.2f))));
    EXPECT_GT(ball->WorldBounds().max.y, sphere.max.y + 0.25f * r);
    for (float turn : {0.0f, 0.7f, 1.9f, 3.0f}) {
        ball->Owner().SetLocalRotation(glm::angleAxis(turn, glm::normalize(Vec3(0.3f, 1, -0.5f))));
        Step();
        EXPECT_EQ(ball->wholeBounds.min, sphere.min) << turn;
        EXPECT_EQ(ball->wholeBounds.max, sphere.max) << turn;
    }
    EXPECT_NEAR(sphere.max.y, 2 * r, 1e-6f);
    EXPECT_NEAR(sphere.max.x - sphere.min.x, 2 * r, 1e-6f);
    // It follows the ball wherever it goes (off the table too, where the fit must reach it).
    ball->Owner().SetLocalPosition({1.5f, -0.4f, 2});
    Step();
    EXPECT_EQ(ball->wholeBounds.min, BallDetail::SphereBounds({1.5f, -0.4f, 2}).min);
    EXPECT_EQ(ball->wholeBounds.max, BallDetail::SphereBounds({1.5f, -0.4f, 2}).max);
}

}  // namespace
}  // namespace Tivra3PrimePool
