// The balls' sphere by their size on the screen: the fine one for a ball drawn large, the coarse one for a ball
// drawn small, changing as the camera or the ball moves; other meshes under the balls' parent are left alone.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/gfx/camera.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tests/gfx_fixture.h"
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

}  // namespace
}  // namespace Tivra3PrimePool
