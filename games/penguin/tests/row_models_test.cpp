// The rows' models as the playground's camera sees them: without the triangles that face away from it, and with the
// ground's rounded ends apart from its middle, they draw every pixel as the whole models do, with far fewer
// triangles.

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/render3d/light.h"
#include "engine/render3d/mesh_kit.h"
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
    // A length of ground's rounded ends, which stand beyond any window, are apart from its middle.
    const auto parts = SplitEnds(*Models::Get().snow.mesh, Models::kGroundWidth * 0.4f);
    EXPECT_EQ(parts[0]->TriangleCount() + parts[1]->TriangleCount() + parts[2]->TriangleCount(),
              Models::Get().snow.mesh->TriangleCount());
    EXPECT_GE(parts[0]->LocalBounds().min.x, -Models::kGroundWidth * 0.4f - 8);
    EXPECT_LE(parts[0]->LocalBounds().max.x, Models::kGroundWidth * 0.4f + 8);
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

// The lengths of ground cut along the row for their light at the vertices are the same surface: lit at every pixel,
// a length cut and uncut draws alike (a crack where two cut triangles meet would show the sky through), no cut
// triangle spans more than its step, and the box stays closed.
TEST_F(RowModelsTest, AGroundCutAlongTheRowIsTheSameSurface) {
    if (!OpenDisplay(270, 400)) {
        return;
    }
    tivra::SceneObject* sun = scene->CreateObject("Sun");
    sun->SetRotation(tivra::EulerDegrees({52, -35, 0}));
    sun->AddComponent<tivra::Light>()->castShadows = false;
    PlaygroundCamera();
    const tivra::MeshPtr box = tivra::meshkit::RoundedBox({Models::kGroundWidth, 0.3f, 1.0f}, 0.04f, 1);
    const tivra::MeshPtr cut = CutAlongX(*box, 2);
    auto material = tivra::LitMaterial::Make(tivra::Color::Hex(0xeaf3fc), 0.85f);
    auto draw = [&](const tivra::MeshPtr& mesh) {
        for (tivra::SceneObject* o : pieces) {
            tivra::Destroy(o);
        }
        pieces.clear();
        for (float z : {-1.0f, 0.0f, 1.0f, 2.0f}) {
            Put({mesh, material}, {5.5f, -0.15f, z});
        }
        Step();
        return Frame();
    };
    const tivra::Bitmap whole = draw(box), pieces = draw(cut);
    // Within two levels but for a few pixels where two rows' edges meet and a sliver between them lands a pixel
    // over (a crack along a cut would run the height of a row at every cut, about fifty pixels each).
    int apart = 0;
    for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
            const uint32_t a = whole.At(x, y), b = pieces.At(x, y);
            int most = 0;
            for (int shift : {0, 8, 16}) {
                most = std::max(most, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
            }
            apart += most > 2;
        }
    }
    EXPECT_LE(apart, 12);

    // The kit's flat quads are cut as quads, two triangles a slab, rather than each of their triangles apart (the
    // diagonal of a long quad crosses every slab, and that made twice the triangles).
    EXPECT_GT(cut->TriangleCount(), box->TriangleCount() * 5);
    EXPECT_LT(cut->TriangleCount(), box->TriangleCount() * 8);
    for (size_t t = 0; t < cut->indices.size(); t += 3) {
        float low = 1e9f, high = -1e9f;
        for (size_t k = 0; k < 3; ++k) {
            const float x = cut->positions[cut->indices[t + k]].x;
            low = std::min(low, x);
            high = std::max(high, x);
        }
        ASSERT_LE(high - low, 2.0f + 1e-4f);
    }
    // The box stays closed: every edge, by where its ends stand, is met by two triangles, even where two faces of
    // the kit's box meet on vertices of their own.
    std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int> edges;
    for (size_t t = 0; t < cut->indices.size(); t += 3) {
        for (size_t k = 0; k < 3; ++k) {
            const Vec3 a = cut->positions[cut->indices[t + k]], b = cut->positions[cut->indices[t + (k + 1) % 3]];
            const auto p = std::make_tuple(a.x, a.y, a.z), q = std::make_tuple(b.x, b.y, b.z);
            ++edges[{std::min(p, q), std::max(p, q)}];
        }
    }
    int open = 0;
    for (const auto& [edge, count] : edges) {
        open += count != 2;
    }
    EXPECT_EQ(open, 0) << "a closed box cut along its length stays closed";
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
