// The rows' models as the playground's camera sees them: without the triangles that face away from it, and with the
// ground's rounded ends apart from its middle, they draw every pixel as the whole models do, with far fewer
// triangles.

#include <gtest/gtest.h>

#include "engine/render3d/light.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/tests/gfx_fixture.h"
#include "games/penguin/world/models.h"
#include "games/penguin/world/playground_view.h"

namespace Tivra3PrimeGlaciby {
namespace {

using tivra::Vec3;

class RowModelsTest : public tivra::testing::GfxTest {
protected:
    // The playground's camera: orthographic, looking down the lanes from behind and to the right, never turning.
    tivra::Camera* PlaygroundCamera() {
        tivra::SceneObject* o = scene->CreateObject("Camera");
        const Vec3 offset = PlaygroundView::CameraOffset();
        o->SetLocalPosition(offset + Vec3(5.5f, 0, 1.5f));
        o->SetLocalRotation(glm::quatLookAtLH(glm::normalize(-offset), Vec3(0, 1, 0)));
        auto* c = o->AddComponent<tivra::Camera>();
        c->projection = tivra::Camera::Projection::Orthographic;
        c->orthographicSize = 4;
        c->nearPlane = 0.1f;
        c->farPlane = 80;
        c->background = tivra::Color::Hex(0x9fd3f2);
        return c;
    }
    void Put(const Model& model, Vec3 at, bool split = false, float yaw = 0) {
        if (split) {
            for (const tivra::MeshPtr& part : SplitEnds(*model.mesh, Models::kGroundWidth * 0.4f)) {
                Put({part, model.material}, at);
            }
            return;
        }
        tivra::SceneObject* o = scene->CreateObject("Piece");
        o->SetLocalPosition(at);
        o->SetLocalRotation(tivra::EulerDegrees({0, yaw, 0}));
        auto* r = o->AddComponent<tivra::MeshRenderer>();
        r->mesh = model.mesh;
        r->material = model.material;
        pieces.push_back(o);
    }
    // A water row between a road and two rows of snow, a rails row beyond, a log on the water, cars either way
    // on the road, the train, a snow lump and a pebble; the ground's lengths cut into their middles and ends or not,
    // the vehicles whole or as the camera sees them turned.
    void Lay(const Models& m, bool split = false, Vec3 towardsEye = Vec3(0)) {
        auto turned = [&](const Model& model, float yaw) {
            return split ? FacingTurned(model, towardsEye, yaw) : model;
        };
        for (tivra::SceneObject* o : pieces) {
            tivra::Destroy(o);
        }
        pieces.clear();
        Put(m.snow, {5.5f, -0.15f, -1}, split);
        Put(m.road, {5.5f, -0.12f, 0}, split);
        Put(m.kerb, {5.5f, 0, -0.46f}, split);
        Put(m.roadLine, {3, 0.01f, 0.5f});
        Put(m.water, {5.5f, -0.2f, 1});
        Put(m.bank, {5.5f, -0.1f, 0.54f}, split);
        Put(m.bank, {5.5f, -0.1f, 1.46f}, split);
        Put(m.logTriple, {4, -0.08f, 1});
        Put(m.snowAlt, {5.5f, -0.15f, 2}, split);
        Put(m.chasm, {7, -0.14f, 2});
        Put(m.rails, {5.5f, -0.11f, 3}, split);
        Put(m.sleeper, {5, 0.02f, 3});
        Put(m.ballast, {5.5f, 0, 2.54f}, split);
        Put(turned(m.carsSmall[0], 180), {6.3f, 0, 0}, false, 180);
        Put(turned(m.carsSmall[0], 0), {2.2f, 0, 0});
        Put(turned(m.truck, 180), {8.6f, 0, 0}, false, 180);
        Put(turned(m.train, 0), {9, 0, 3});
        Put(m.decorations[0], {3, 0, -1.2f});
        Put(m.decorations[1], {7.4f, 0, 2.2f});
        Step();
    }
    std::vector<tivra::SceneObject*> pieces;
};

TEST_F(RowModelsTest, TheRowsSeenFromThePlaygroundsCameraDrawAsTheWholeModels) {
    if (!OpenDisplay(270, 400)) {
        return;
    }
    tivra::Camera* camera = PlaygroundCamera();
    tivra::SceneObject* sun = scene->CreateObject("Sun");
    sun->SetRotation(tivra::EulerDegrees({52, -35, 0}));
    // As the playground's sun: the penguins' blob shadows ground them, not a shadow map.
    sun->AddComponent<tivra::Light>()->castShadows = false;

    Lay(Models::Get());
    const tivra::Bitmap whole = Frame();
    const Vec3 towardsEye = -camera->Owner().TransformDirection(Vec3(0, 0, 1));
    const Models seen = Models::SeenFrom(towardsEye);
    Lay(seen, true, towardsEye);
    const tivra::Bitmap facing = Frame();

    ASSERT_EQ(whole.width, facing.width);
    int differ = 0;
    for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
            differ += whole.At(x, y) != facing.At(x, y);
        }
    }
    EXPECT_EQ(differ, 0) << "pixels differ where only triangles facing away were left out, or the ground was cut";
    EXPECT_LT(seen.snow.mesh->TriangleCount() * 10, Models::Get().snow.mesh->TriangleCount() * 7);
    EXPECT_EQ(seen.snow.mesh->LocalBounds().min, Models::Get().snow.mesh->LocalBounds().min);
    EXPECT_LT(FacingTurned(Models::Get().carsSmall[0], towardsEye, 180).mesh->TriangleCount() * 10,
              Models::Get().carsSmall[0].mesh->TriangleCount() * 7);
    // Most of a length of ground is in its rounded ends, which stand beyond any window.
    const auto parts = SplitEnds(*Models::Get().snow.mesh, Models::kGroundWidth * 0.4f);
    EXPECT_EQ(parts[0]->TriangleCount() + parts[1]->TriangleCount() + parts[2]->TriangleCount(),
              Models::Get().snow.mesh->TriangleCount());
    EXPECT_LT(parts[0]->TriangleCount() * 4, Models::Get().snow.mesh->TriangleCount());
    EXPECT_LT(parts[1]->LocalBounds().max.x, -Models::kGroundWidth * 0.4f);
    EXPECT_GT(parts[2]->LocalBounds().min.x, Models::kGroundWidth * 0.4f);

    // Seen from straight below, the snow's top is among what faces away.
    const tivra::MeshPtr fromBelow = FacingOnly(*Models::Get().snow.mesh, Vec3(0, -1, 0));
    for (size_t t = 0; t < fromBelow->indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_LT(fromBelow->positions[fromBelow->indices[t + size_t(k)]].y, 0.149f);
        }
    }
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
