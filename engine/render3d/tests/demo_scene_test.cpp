// A small scene of kit models on a tiled floor under a key light, kept as a picture for people to look at.
#include "engine/render3d/blob_shadow.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/render_quality.h"
#include "engine/render3d/world_3d.h"
#include "engine/render3d/world_label.h"
#include "engine/tests/gfx_fixture.h"

namespace tivra::testing {
namespace {

using namespace meshkit;

// Integer brightness with weights 3, 6 and 1, which add up to 10, so a grey pixel gives back its
// own channel value.
int Luma(uint32_t p) {
    return (R(p) * 3 + G(p) * 6 + B(p)) / 10;
}

// Warm tiles with soft grout, drawn in code.
TexturePtr TileTexture() {
    // The picture holds two by two tiles of 64 pixels. An even number of tiles each way lets the
    // light and dark ones still alternate where the texture repeats.
    const int n = 128;
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int tx = x % 64, ty = y % 64;
            bool odd = ((x / 64) + (y / 64)) % 2 == 1;
            // Distance in pixels to the nearest side of the tile: 0 on its border, 31 at its
            // middle.
            float edge = float(std::min({tx, ty, 63 - tx, 63 - ty}));
            // Pure grout (0) up to a distance of 1.5 and pure tile (1) from 4 on, with a soft step
            // between: 2 gives 0.2 and 3 gives 0.6.
            float grout = Clamp01((edge - 1.5f) / 2.5f);
            float base = odd ? 0.86f : 0.78f;
            float v = 0.55f + (base - 0.55f) * grout;
            uint8_t* p = &px[size_t(y * n + x) * 4];
            // One brightness scaled by 255, 236 and 212 makes the warm tint: 0.86 becomes about
            // 219, 202, 182.
            p[0] = uint8_t(std::clamp(v * 255.0f, 0.0f, 255.0f));
            p[1] = uint8_t(std::clamp(v * 236.0f, 0.0f, 255.0f));
            p[2] = uint8_t(std::clamp(v * 212.0f, 0.0f, 255.0f));
            p[3] = 255;
        }
    auto t = Texture::FromPixels(n, n, TextureFormat::Rgba8, px, "tiles");
    t->SetWrap(TextureWrap::Repeat);
    return t;
}

// The profile lists radius and height. It starts and ends on the axis, which closes the solid, and
// its last point at 1.1 lies below the rim at 1.32, which hollows the cup.
MeshPtr Trophy() {
    return Lathe({{0, 0},
                  {0.55f, 0},
                  {0.55f, 0.12f},
                  {0.55f, 0.12f},
                  {0.2f, 0.2f},
                  {0.12f, 0.5f},
                  {0.14f, 0.7f},
                  {0.45f, 0.9f},
                  {0.55f, 1.3f},
                  {0.5f, 1.32f},
                  {0, 1.1f}},
                 48);
}

// Half an ellipse from x = -0.9 over a top at y = 1.1 to x = 0.9. Both ends lie at y = 0, so the
// arch stands on the height it is placed at.
MeshPtr Arch() {
    std::vector<Vec3> path;
    // Inclusive, so 24 steps give 25 points and the path reaches the second foot.
    for (int i = 0; i <= 24; ++i) {
        float a = kPi * float(i) / 24;
        path.push_back({-std::cos(a) * 0.9f, std::sin(a) * 1.1f, 0});
    }
    return Sweep(CircleOutline(0.09f, 20), path);
}

TEST_F(GfxTest, DemoSceneOfKitModels) {
    if (!OpenDisplay(540, 960))
        return;
    RenderQuality::Reset();
    SceneObject* cam = scene->CreateObject("Camera");
    cam->SetLocalPosition({0, 6.5f, -10.5f});
    // The direction is worked out from the camera's position, so the position has to be set first.
    cam->SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(0, 0.4f, 0.6f) - cam->LocalPosition()), Vec3(0, 1, 0)));
    auto* camera = cam->AddComponent<Camera>();
    camera->projection = Camera::Projection::Perspective;
    camera->fieldOfView = 48;
    camera->nearPlane = 0.1f;
    camera->farPlane = 120;

    auto* env = scene->CreateObject("Environment")->AddComponent<Environment>();
    // Fog in the horizon's colour lets distant ground melt into the sky instead of ending at a
    // visible edge.
    env->fogColor = env->skyHorizon;
    env->fogStart = 18;
    env->fogEnd = 60;
    SceneObject* sun = scene->CreateObject("Sun");
    sun->SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(0.6f, -1, 0.45f)), Vec3(0, 1, 0)));
    auto* key = sun->AddComponent<Light>();
    key->color = Color::Hex(0xfff1dc);
    key->intensity = 0.95f;
    key->shadowStrength = 0.6f;

    auto add = [&](MeshPtr mesh, LitMaterialPtr material, Vec3 at, float yaw = 0, bool blob = false) {
        // The name is read here, before the mesh pointer is moved into the renderer below;
        // afterwards `mesh` would be empty.
        SceneObject* o = scene->CreateObject(mesh->name);
        o->SetLocalPosition(at);
        o->SetLocalRotation(glm::angleAxis(yaw * kDegToRad, Vec3(0, 1, 0)));
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = std::move(material);
        if (blob) {
            auto* b = o->AddComponent<BlobShadow>();
            b->radius = 0.75f;
            b->strength = 0.35f;
        }
        return r;
    };
    auto floor = LitMaterial::Make(Color::White(), 0.75f);
    floor->texture = TileTexture();
    // 22 repeats over 90 units make one about 4.1 units wide, so a tile is about 2 units.
    floor->textureScale = {22, 22};
    add(Plane({90, 90}, 8, 8), floor, {0, 0, 0});
    // Rolling hills far behind, fading into the fog: a height field.
    {
        const int cols = 61, rows = 21;
        std::vector<float> heights;
        for (int z = 0; z < rows; ++z)
            for (int x = 0; x < cols; ++x) {
                // Dividing by one less than the count makes the last sample land exactly on 1.
                float fx = float(x) / float(cols - 1), fz = float(z) / float(rows - 1);
                float h =
                    2.2f * std::sin(fx * 9.0f) * std::sin(fz * 3.1f + 0.4f) + 1.6f * std::sin(fx * 23.0f + fz * 5.0f);
                // Row by row, 61 * 21 = 1281 samples; a list too short would give an empty mesh.
                // At fz = 0 the height is -0.2, so the near edge starts under the floor, and the
                // fz terms raise the hills towards the back.
                heights.push_back(0.45f * (std::max(h, 0.0f) * fz + fz * fz * 3.0f) - 0.2f);
            }
        add(HeightField({70, 22}, cols, rows, heights), LitMaterial::Make(Color::Hex(0x7fa66a), 0.9f), {0, 0, 30});
    }
    // A low stage under the models.
    add(Cylinder(3.2f, 0.25f, 64, 0.08f), LitMaterial::Make(Color::Hex(0x3b4a6b), 0.35f), {0, 0.125f, 0.6f});

    auto gold = LitMaterial::Make(Color::Hex(0xe8b34a), 0.25f, 0.9f);
    // The stage's top is at 0.25, and models are placed from there: the trophy's base at 0.25, the
    // box of half height 0.55 at 0.8.
    add(Trophy(), gold, {0, 0.25f, 1.4f}, 0, true);
    add(RoundedBox({1.1f, 1.1f, 1.1f}, 0.18f, 5), LitMaterial::Make(Color::Hex(0xd9483b), 0.45f), {-1.9f, 0.8f, 0.7f},
        25, true);
    auto star = Extrude(StarOutline(5, 0.6f, 0.27f), 0.22f, 0.06f, 3);
    add(star, LitMaterial::Make(Color::Hex(0xffd23f), 0.3f, 0.6f), {1.9f, 0.95f, 0.7f}, -20, true);
    add(Capsule(0.32f, 1.3f, 40), LitMaterial::Make(Color::Hex(0x4bb3a7), 0.35f), {-0.9f, 0.9f, -0.6f}, 0, true);
    add(IcoSphere(0.38f, 3), LitMaterial::Make(Color::Hex(0x8e6cd8), 0.2f), {0.95f, 0.63f, -0.7f}, 0, true);
    // `add` only turns about Y, so the returned renderer is used to replace that rotation with a
    // tilt of 0.35 radians, about 20 degrees, about X.
    add(Torus(0.42f, 0.12f, 48, 20), LitMaterial::Make(Color::Hex(0xf28fb0), 0.3f), {2.3f, 0.37f, -0.8f}, 0, false)
        ->Owner()
        .SetLocalRotation(glm::angleAxis(0.35f, Vec3(1, 0, 0)));
    add(Arch(), LitMaterial::Make(Color::Hex(0xf2f2f2), 0.3f), {0, 0.25f, 3.2f});
    auto glass = LitMaterial::Make(Color::Hex(0x9fd8ff, 0.45f), 0.1f);
    // Blended surfaces are drawn after the opaque ones, so what stands behind the sphere shows
    // through it.
    glass->mode = SurfaceMode::Transparent;
    add(Sphere(0.45f, 40, 20), glass, {-1.9f, 0.7f, -1.5f}, 0, true);

    SceneObject* title = scene->CreateObject("Title");
    title->SetLocalPosition({0, 3.2f, 2.5f});
    auto* label = title->AddComponent<WorldLabel>();
    label->text = "<b>MESH KIT</b>";
    label->style.size = 0.55f;
    label->style.color = Color::Hex(0x24324f);
    label->size = {6, 1};

    Step();
    Bitmap img = Frame();
    Keep(img, "render3d_demo");
    // Eleven mesh renderers are added above, and at least ten must be counted as drawn.
    EXPECT_GT(World3D::LastMeshesDrawn(), 9);
    // Surroundings, not a void: the sky above the horizon is light and blue.
    uint32_t sky = img.At(270, 20);
    // The sampled pixel is in the middle column of the 540 wide picture and near its top, as rows
    // count downwards.
    EXPECT_GT(B(sky), R(sky));
    EXPECT_GT(Luma(sky), 80);
}

}  // namespace
}  // namespace tivra::testing
