#include "games/pool/table/under_table.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/gfx/camera.h"
#include "engine/gfx/screenshot.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tests/gfx_fixture.h"
#include "games/pool/table/table_builder.h"

namespace Tivra3PrimePool {
namespace {

using tivra::Vec3;

class UnderTableTest : public tivra::testing::GfxTest {
protected:
    tivra::Camera* Eye(Vec3 from, Vec3 at) {
        tivra::SceneObject* o = scene->CreateObject("Eye");
        o->SetLocalPosition(from);
        o->SetLocalRotation(glm::quatLookAtLH(glm::normalize(at - from), Vec3(0, 0, 1)));
        auto* c = o->AddComponent<tivra::Camera>();
        c->projection = tivra::Camera::Projection::Perspective;
        c->fieldOfView = 40;
        c->nearPlane = 0.05f;
        c->farPlane = 40;
        return c;
    }
    // The renderers of the table's parts of this name.
    std::vector<tivra::MeshRenderer*> Parts(const BuiltTable& table, const std::string& name) {
        std::vector<tivra::MeshRenderer*> found;
        for (tivra::MeshRenderer* r : table.root.TryGet()->GetComponentsInChildren<tivra::MeshRenderer>()) {
            if (r->Owner().Name() == name) {
                found.push_back(r);
            }
        }
        return found;
    }
};

TEST_F(UnderTableTest, OnlyACameraOverTheTopInsideTheApronSeesNothingUnderIt) {
    struct Case {
        Vec3 eye;
        bool hidden;
    };
    for (const Case& c : {Case{{0, 3.5f, 0}, true}, Case{{0.5f, 1.6f, -1.1f}, true}, Case{{0, 0.6f, 0}, false},
                          Case{{0, 1.8f, -1.9f}, false}, Case{{0.9f, 3, 0}, false}, Case{{0, -1, 0}, false}}) {
        EXPECT_EQ(UnderTable::Hidden(c.eye), c.hidden) << c.eye.x << " " << c.eye.y << " " << c.eye.z;
    }
}

TEST_F(UnderTableTest, FromAboveTheLegsDrawNothingAndTheFrameIsTheSame) {
    if (!OpenDisplay(270, 480)) {
        return;
    }
    BuiltTable table = BuildTable(*scene);
    BuildHall(*scene);
    tivra::Camera* camera = Eye({0.1f, 3.4f, 0.05f}, {0, 0, 0});
    UnderTable* under = table.underTable.TryGet();
    ASSERT_TRUE(under);
    under->camera = tivra::Ref(camera);
    std::vector<tivra::MeshRenderer*> parts = Parts(table, "Leg");
    ASSERT_EQ(parts.size(), 6u);
    std::vector<tivra::MeshPtr> shapes;
    for (tivra::MeshRenderer* r : parts) {
        shapes.push_back(r->mesh);
    }

    Step();
    const tivra::Bitmap hidden = Frame();
    for (size_t i = 0; i < parts.size(); ++i) {
        // A stand-in of the shape's bounds, in view and in the light's view as the shape is; the shape casts.
        EXPECT_NE(parts[i]->mesh, shapes[i]);
        EXPECT_EQ(parts[i]->mesh->TriangleCount(), 1u);
        EXPECT_EQ(parts[i]->mesh->LocalBounds().min, shapes[i]->LocalBounds().min);
        EXPECT_EQ(parts[i]->mesh->LocalBounds().max, shapes[i]->LocalBounds().max);
        EXPECT_EQ(parts[i]->shadowMesh, shapes[i]);
    }
    // The legs still share one stand-in, and draw in one call.
    EXPECT_EQ(parts[0]->mesh, parts[5]->mesh);

    under->SetEnabled(false);
    Step();
    const tivra::Bitmap drawn = Frame();
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->mesh, shapes[i]);
    }
    ASSERT_EQ(hidden.width, drawn.width);
    ASSERT_EQ(hidden.height, drawn.height);
    int differing = 0, shown = 0;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            differing += hidden.At(x, y) != drawn.At(x, y);
            shown += drawn.At(x, y) != drawn.At(0, 0);
        }
    }
    EXPECT_EQ(differing, 0);
    // Not an empty picture: the table and its shadow on the floor fill most of it.
    EXPECT_GT(shown, drawn.width * drawn.height / 2);

    // Low beside the table the camera looks under it: the parts draw their own shapes.
    under->SetEnabled(true);
    camera->Owner().SetLocalPosition({1.8f, 0.3f, 0.4f});
    Step();
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->mesh, shapes[i]);
    }
}

}  // namespace
}  // namespace Tivra3PrimePool
