// The load's warm-up of a 3D scene: what shows only later, and what an inset view draws without the shadow map,
// finds its programs built over the frames after the load, so the frame that first shows it builds none.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/camera.h"
#include "engine/render3d/light.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/pass_3d.h"
#include "engine/render3d/world_3d.h"
#include "engine/scene/scene_object.h"
#include "engine/tests/gfx_fixture.h"
#include "games/common/world/mesh_warm_up.h"

namespace Tivra3PrimeCommon {
namespace {

using tivra::Color;
using tivra::Vec3;

class MeshWarmUpTest : public tivra::testing::GfxTest {
protected:
    // Makes a perspective camera that looks from the given point at the origin. The point must not
    // be the origin, which has no direction to normalize, nor straight above or below it, where
    // the view would run parallel to the up vector.
    tivra::Camera* Eye(const char* name, Vec3 from) {
        tivra::SceneObject* o = scene->CreateObject(name);
        o->SetLocalPosition(from);
        o->SetLocalRotation(glm::quatLookAtLH(glm::normalize(-from), Vec3(0, 1, 0)));
        auto* c = o->AddComponent<tivra::Camera>();
        c->projection = tivra::Camera::Projection::Perspective;
        c->fieldOfView = 50;
        c->nearPlane = 0.1f;
        c->farPlane = 100;
        c->background = Color::Black();
        return c;
    }
    tivra::SceneObject* Solid(const char* name, tivra::MeshPtr mesh, tivra::LitMaterialPtr material, Vec3 at) {
        tivra::SceneObject* o = scene->CreateObject(name);
        o->SetLocalPosition(at);
        auto* r = o->AddComponent<tivra::MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = std::move(material);
        return o;
    }
    // Counts the lit program slots with a nonzero id. Comparing two counts tells whether a program
    // was built in between, without naming which one.
    static int LitProgramsBuilt() {
        int n = 0;
        for (const tivra::pass3d::Program& p : tivra::pass3d::S().litPrograms) {
            n += p.id != 0;
        }
        return n;
    }
};

TEST_F(MeshWarmUpTest, AMeshShownLaterInAnInsetViewFindsItsProgramsBuilt) {
    if (!OpenDisplay(96, 96)) {
        return;
    }
    tivra::Camera* view = Eye("Main", {0, 4, -6});
    tivra::SceneObject* key = scene->CreateObject("Key");
    // The light points mostly down the Y axis, so Z serves as the up hint here instead of the Y
    // used for the cameras.
    key->SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(0.3f, -1, 0.4f)), Vec3(0, 0, 1)));
    key->AddComponent<tivra::Light>();
    Solid("Floor", tivra::meshkit::Plane({8, 8}), tivra::LitMaterial::Make(Color::Hex(0x406080), 0.9f), {0, 0, 0});
    // Not in the load's view: a shiny ball racked later, and a small view from beside it.
    tivra::SceneObject* ball = Solid("Ball", tivra::meshkit::Sphere(0.4f, 16, 8),
                                     tivra::LitMaterial::Make(Color::Hex(0xc04040), 0.2f), {0, 0.4f, 0});
    ball->GetComponent<tivra::MeshRenderer>()->material->emissive = Color::Hex(0x201000);
    // Switched off before the first step, as the inset camera is below, so that no frame drawn
    // ahead of the final check can show the ball and build its programs in the ordinary way.
    ball->SetActive(false);
    tivra::Camera* inset = Eye("Inset", {3, 2, -3});
    inset->inset = true;
    inset->depth = view->depth + 1;
    inset->viewport = {0.6f, 0.6f, 0.35f, 0.35f};
    inset->SetEnabled(false);
    auto* warm = view->Owner().AddComponent<MeshWarmUp>();
    warm->camera = tivra::Ref(view);

    // One ordinary frame comes first, so the main view has already drawn the floor before the
    // warm-up is told that the load screen is hiding.
    Step();
    Frame();
    warm->OnLoadScreenHide();
    // At least two rounds run even if nothing is pending yet, since an empty queue at the start
    // does not prove that the work is done. The limit of 30 makes a queue that never drains fail
    // the assertion below instead of looping forever.
    for (int i = 0; i < 30 && (i < 2 || tivra::World3D::PendingWarmCases() > 0); ++i) {
        Step();
        Frame();
    }
    ASSERT_EQ(tivra::World3D::PendingWarmCases(), 0u);
    // The baseline is taken only once the queue is empty; a case still waiting could raise the
    // count later and be blamed on the ball.
    const int ready = LitProgramsBuilt();

    ball->SetActive(true);
    inset->SetEnabled(true);
    Step();
    Frame();
    EXPECT_EQ(LitProgramsBuilt(), ready) << "a program was first built in the frame that showed the ball";
}

}  // namespace
}  // namespace Tivra3PrimeCommon
