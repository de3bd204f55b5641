#include "games/penguin/world/models.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/texture.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/world_3d.h"
#include "engine/scene/scene_object.h"
#include "games/penguin/world/camera_controller.h"

namespace Tivra3PrimeGlaciby {

namespace kit = tivra::meshkit;
using tivra::Color;
using tivra::LitMaterial;
using tivra::Vec3;

namespace {

// Nearly every model is one colour: those draw by the programs that read no picture (the ripples and glints on
// the water, the only pictures, keep theirs).
Model M(tivra::MeshPtr mesh, Color color, float roughness = 0.6f, float metallic = 0) {
    Model m{std::move(mesh), LitMaterial::Make(color, roughness, metallic)};
    m.material->untexturedProgram = true;
    return m;
}

Model Glow(tivra::MeshPtr mesh, Color color) {
    Model m = M(std::move(mesh), color);
    m.material->mode = tivra::SurfaceMode::Transparent;
    m.material->unlit = true;
    return m;
}

// Ripples on open water: soft bright streaks that wave along the current, tiling every way so that they may
// drift. The material's colour tints it.
tivra::TexturePtr RippleTexture() {
    const int w = 128, h = 64;
    std::vector<uint8_t> px(size_t(w) * h * 4);
    constexpr float kTau = 6.2831853f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = float(x) / float(w), v = float(y) / float(h);
            // The box's top runs u across the row and v along it, with the current. Three streaks across a row,
            // each bending and broken along its length.
            const float across = u, along = v;
            const float wave =
                across * 3 + 0.12f * std::sin(along * kTau * 2 + across * 5) + 0.05f * std::sin(along * kTau * 5);
            const float band = std::abs(wave - std::floor(wave) - 0.5f) * 2;
            const float streak = std::pow(std::clamp(1 - band * 4, 0.0f, 1.0f), 2.0f) *
                                 (0.6f + 0.4f * std::sin(along * kTau * 3 + across * 11));
            const float value = std::clamp(0.8f + 0.2f * streak, 0.0f, 1.0f);
            uint8_t* p = &px[size_t(y * w + x) * 4];
            p[0] = p[1] = p[2] = uint8_t(value * 255);
            p[3] = 255;
        }
    }
    auto t = tivra::Texture::FromPixels(w, h, tivra::TextureFormat::Rgba8, std::move(px), "water ripples");
    t->SetWrap(tivra::TextureWrap::Repeat);
    return t;
}

// Glints on moving water: scattered soft flecks of light, clear between them, tiling every way.
tivra::TexturePtr GlintTexture() {
    const int w = 64, h = 64;
    std::vector<uint8_t> px(size_t(w) * h * 4, 0);
    constexpr float kTau = 6.2831853f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = float(x) / float(w), v = float(y) / float(h);
            // Two crossing waves whose peaks meet in flecks, stretched along the current.
            const float a = std::sin(u * kTau * 3 + 0.8f * std::sin(v * kTau * 2));
            const float b = std::sin(v * kTau * 2 + 1.3f * std::sin(u * kTau * 2) + u * kTau);
            const float fleck = std::pow(std::clamp(a * b, 0.0f, 1.0f), 2.0f);
            uint8_t* p = &px[size_t(y * w + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::clamp(fleck, 0.0f, 1.0f) * 255);
        }
    }
    auto t = tivra::Texture::FromPixels(w, h, tivra::TextureFormat::Rgba8, std::move(px), "water glints");
    t->SetWrap(tivra::TextureWrap::Repeat);
    return t;
}

tivra::MeshPtr Ellipsoid(Vec3 radii, int segments = 24) {
    return kit::Transformed(*kit::Sphere(1, segments, segments / 2), kit::Place({0, 0, 0}, {0, 0, 0}, radii));
}

PenguinParts MakePenguin(float s, Color back) {
    PenguinParts p;
    p.scale = s;
    p.body = M(Ellipsoid(Vec3(0.3f, 0.36f, 0.28f) * s), back, 0.45f);
    p.belly = M(Ellipsoid(Vec3(0.22f, 0.3f, 0.12f) * s), Color::Hex(0xf7f9ff), 0.5f);
    p.head = M(kit::Sphere(0.22f * s, 24, 12), back, 0.45f);
    p.beak = M(kit::Transformed(*kit::Cone(0.07f * s, 0.16f * s, 16), kit::Place({0, 0, 0}, {90, 0, 0})),
               Color::Hex(0xffa42b), 0.35f);
    p.eyeLeft = M(kit::Sphere(0.045f * s, 12, 6), Color::Hex(0x101418), 0.2f);
    p.eyeRight = p.eyeLeft;
    p.flipperLeft = M(Ellipsoid(Vec3(0.05f, 0.22f, 0.12f) * s, 16), back, 0.45f);
    p.flipperRight = p.flipperLeft;
    p.footLeft = M(Ellipsoid(Vec3(0.09f, 0.035f, 0.13f) * s, 12), Color::Hex(0xff9f1c), 0.4f);
    p.footRight = p.footLeft;
    return p;
}

// The lengths of ground's rounded edges are a pixel or two across on the screen (the train's a few), and every step
// of a bevel is a sliver the driver bins across the whole picture: two steps each side of it shade them as the kit's
// four do, the light worked out at the vertices included (with one, the ground's bright rim came out dimmer).
constexpr int kEdgeSegments = 2;
// The dull lengths of ground are lit at their vertices, cut this many metres apart along the row: under this camera,
// some fifteen metres off, their broad light runs nearly straight over such a span (within a level at most pixels).
constexpr float kLightStep = 8.0f;

Models Build() {
    Models m;
    const float fullWidth = Models::kGroundWidth;
    m.snow = M(CutAlongX(*kit::RoundedBox({fullWidth, 0.3f, 1.0f}, 0.04f, kEdgeSegments), kLightStep),
               Color::Hex(0xeaf3fc), 0.85f);
    m.snowAlt = M(CutAlongX(*kit::RoundedBox({fullWidth, 0.3f, 1.0f}, 0.04f, kEdgeSegments), kLightStep),
                  Color::Hex(0xd9e8f6), 0.85f);
    m.edge = Glow(kit::RoundedBox({fullWidth / 2 - 6, 0.02f, 1.0f}), Color(0.12f, 0.2f, 0.38f, 0.38f));
    // Flat on the ground and under whatever else is blended over it: the shade draws first of what is blended.
    m.edge.material->renderQueue = tivra::kRenderQueueTransparent - 1;
    m.road = M(CutAlongX(*kit::RoundedBox({fullWidth, 0.24f, 1.0f}, 0.02f, kEdgeSegments), kLightStep),
               Color::Hex(0x4a5060), 0.7f);
    m.roadLine = M(kit::RoundedBox({0.5f, 0.02f, 0.06f}), Color::Hex(0xf2f2e6), 0.6f);
    m.rails = M(CutAlongX(*kit::RoundedBox({fullWidth, 0.22f, 1.0f}, 0.02f, kEdgeSegments), kLightStep),
                Color::Hex(0x8a7f78), 0.9f);
    m.kerb = M(CutAlongX(*kit::RoundedBox({fullWidth, 0.1f, 0.12f}, 0.02f, kEdgeSegments), kLightStep),
               Color::Hex(0xc9ced8), 0.6f);
    m.ballast = M(CutAlongX(*kit::RoundedBox({fullWidth, 0.06f, 0.14f}, 0.02f, kEdgeSegments), kLightStep),
                  Color::Hex(0x5f5650), 0.95f);
    m.bank = M(CutAlongX(*kit::RoundedBox({fullWidth, 0.14f, 0.16f}, 0.06f, kEdgeSegments), kLightStep),
               Color::Hex(0xf4faff), 0.85f);
    m.sleeper = M(kit::RoundedBox({0.16f, 0.06f, 0.8f}), Color::Hex(0x5b4030), 0.8f);
    m.water = M(kit::RoundedBox({fullWidth, 0.1f, 1.0f}), Color::Hex(0x3a93d4), 0.15f, 0.1f);
    m.iceWater = M(kit::RoundedBox({fullWidth, 0.1f, 1.0f}), Color::Hex(0x46a3dc), 0.15f, 0.1f);
    // One ripple tile every two columns along the row (the box's v), one across it.
    const tivra::TexturePtr ripples = RippleTexture();
    for (Model* water : {&m.water, &m.iceWater}) {
        water->material->texture = ripples;
        water->material->textureScale = {1, fullWidth / 2};
    }
    m.waterGlints = Glow(kit::RoundedBox({fullWidth, 0.01f, 0.9f}), Color(0.9f, 0.97f, 1.0f, 0.6f));
    m.waterGlints.material->texture = GlintTexture();
    m.waterGlints.material->textureScale = {2, fullWidth / 2};
    m.startStop = M(kit::RoundedBox({12.0f, 0.03f, 0.18f}), Color::Hex(0xe5484d), 0.4f);
    m.startGo = M(kit::RoundedBox({12.0f, 0.03f, 0.18f}), Color::Hex(0x3fcf6e), 0.4f);
    m.finish = M(kit::RoundedBox({1.0f, 0.03f, 0.5f}), Color::Hex(0x1c2233), 0.4f);
    m.chasm = M(kit::RoundedBox({0.92f, 0.32f, 0.92f}, 0.05f), Color::Hex(0x1b2a44), 0.9f);

    // A pine of three cones on a trunk; a rounded rock; a spire of ice.
    m.obstacles[0] = M(kit::Merge({{kit::Cylinder(0.09f, 0.3f, 12), kit::Place({0, 0.15f, 0})},
                                   {kit::Cone(0.42f, 0.55f, 18), kit::Place({0, 0.3f, 0})},
                                   {kit::Cone(0.34f, 0.5f, 18), kit::Place({0, 0.58f, 0})},
                                   {kit::Cone(0.24f, 0.42f, 18), kit::Place({0, 0.86f, 0})}}),
                       Color::Hex(0x2e7d5b), 0.7f);
    m.obstacles[1] = M(kit::Transformed(*kit::IcoSphere(0.38f, 1), kit::Place({0, 0.22f, 0}, {0, 20, 0}, {1, 0.7f, 1})),
                       Color::Hex(0x6f7a8c), 0.8f);
    m.obstacles[2] = M(kit::Merge({{kit::Cone(0.22f, 0.9f, 6), kit::Place({0, 0, 0})},
                                   {kit::Cone(0.14f, 0.6f, 6), kit::Place({0.18f, 0, 0.1f}, {0, 0, -12})},
                                   {kit::Cone(0.12f, 0.5f, 6), kit::Place({-0.16f, 0, -0.08f}, {0, 0, 14})}}),
                       Color::Hex(0xa9e4ff), 0.15f, 0.2f);
    m.decorations[0] = M(kit::Transformed(*kit::Sphere(0.14f, 12, 6), kit::Place({0, 0.02f, 0}, {}, {1.3f, 0.5f, 1})),
                         Color::Hex(0xffffff), 0.9f);
    m.decorations[1] = M(kit::IcoSphere(0.08f, 0), Color::Hex(0x7b8494), 0.8f);
    m.outOfBoundsDecorations[0] = m.obstacles[0];
    m.outOfBoundsDecorations[1] = m.obstacles[1];

    auto car = [](Color c) {
        return M(kit::Merge({{kit::RoundedBox({0.82f, 0.34f, 0.7f}, 0.1f), kit::Place({0, 0.3f, 0})},
                             {kit::RoundedBox({0.5f, 0.26f, 0.62f}, 0.08f), kit::Place({-0.05f, 0.56f, 0})},
                             {kit::Cylinder(0.12f, 0.72f, 12), kit::Place({0.24f, 0.13f, 0}, {90, 0, 0})},
                             {kit::Cylinder(0.12f, 0.72f, 12), kit::Place({-0.24f, 0.13f, 0}, {90, 0, 0})}}),
                 c, 0.3f, 0.2f);
    };
    m.carsSmall[0] = car(Color::Hex(0xe84a5f));
    m.carsSmall[1] = car(Color::Hex(0x3d7bf2));
    m.truck = M(kit::Merge({{kit::RoundedBox({2.0f, 0.7f, 0.78f}, 0.06f), kit::Place({-0.35f, 0.5f, 0})},
                            {kit::RoundedBox({0.7f, 0.56f, 0.74f}, 0.1f), kit::Place({1.0f, 0.42f, 0})},
                            {kit::Cylinder(0.14f, 0.8f, 12), kit::Place({0.9f, 0.14f, 0}, {90, 0, 0})},
                            {kit::Cylinder(0.14f, 0.8f, 12), kit::Place({-0.9f, 0.14f, 0}, {90, 0, 0})}}),
                Color::Hex(0xf2a541), 0.4f, 0.1f);
    m.plough = M(kit::Merge({{kit::RoundedBox({3.4f, 0.7f, 0.8f}, 0.08f), kit::Place({0, 0.5f, 0})},
                             {kit::RoundedBox({1.0f, 0.6f, 0.76f}, 0.1f), kit::Place({0.6f, 1.1f, 0})},
                             {kit::RoundedBox({0.16f, 0.5f, 1.0f}, 0.04f), kit::Place({2.0f, 0.3f, 0}, {0, 25, 0})},
                             {kit::Cylinder(0.18f, 0.84f, 14), kit::Place({1.2f, 0.18f, 0}, {90, 0, 0})},
                             {kit::Cylinder(0.18f, 0.84f, 14), kit::Place({-1.2f, 0.18f, 0}, {90, 0, 0})}}),
                 Color::Hex(0xffd23f), 0.4f, 0.1f);
    m.train =
        M(kit::Merge({{kit::RoundedBox({27.6f, 0.9f, 0.84f}, 0.12f, kEdgeSegments), kit::Place({-13.8f, 0.62f, 0})},
                      {kit::RoundedBox({27.0f, 0.2f, 0.86f}, 0.05f, kEdgeSegments), kit::Place({-13.8f, 0.95f, 0})}}),
          Color::Hex(0x5b6bd9), 0.35f, 0.2f);
    m.lightPole = M(kit::Merge({{kit::Cylinder(0.05f, 1.2f, 10), kit::Place({0, 0.6f, 0})},
                                {kit::RoundedBox({0.26f, 0.5f, 0.18f}, 0.05f), kit::Place({0, 1.3f, 0})}}),
                    Color::Hex(0x2b2f3a), 0.5f);
    m.lightRed = Glow(kit::Sphere(0.09f, 12, 6), Color(1, 0.2f, 0.2f, 1));
    m.lightGreen = Glow(kit::Sphere(0.09f, 12, 6), Color(0.2f, 1, 0.4f, 1));
    m.lightOff = M(kit::Sphere(0.09f, 12, 6), Color::Hex(0x444850), 0.5f);

    m.iceBlocks[0] = M(kit::RoundedBox({0.86f, 0.22f, 0.86f}, 0.08f), Color::Hex(0xa8e2f8), 0.15f, 0.15f);
    m.iceBlocks[1] = M(kit::Transformed(*kit::Cylinder(0.46f, 0.22f, 8, 0.04f), kit::Place({0, 0, 0}, {0, 22, 0})),
                       Color::Hex(0x9ad9f4), 0.15f, 0.15f);
    m.iceCracked = M(kit::RoundedBox({0.8f, 0.2f, 0.8f}, 0.08f), Color::Hex(0x7aaac6), 0.4f);
    auto log = [](float cells) {
        return M(kit::Transformed(*kit::Cylinder(0.3f, cells - 0.1f, 16, 0.05f),
                                  kit::Place({(cells - 1) * 0.5f, 0.06f, 0}, {0, 0, 90})),
                 Color::Hex(0x8a5a3b), 0.8f);
    };
    m.logDouble = log(2);
    m.logTriple = log(3);
    m.orca = M(kit::Merge({{Ellipsoid({1.4f, 0.34f, 0.45f}), kit::Place({1, 0.02f, 0})},
                           {kit::Transformed(*kit::Cone(0.16f, 0.5f, 8), kit::Place({0.5f, 0.3f, 0}, {0, 0, -25})),
                            kit::Place({0, 0, 0})},
                           {Ellipsoid({0.3f, 0.06f, 0.34f}), kit::Place({-0.4f, 0.05f, 0})}}),
               Color::Hex(0x16181f), 0.3f, 0.1f);
    // An orca's white eye patches either side of its head and the grey saddle behind its fin.
    m.orcaPatches = M(kit::Merge({{Ellipsoid({0.26f, 0.08f, 0.09f}), kit::Place({1.95f, 0.12f, 0.29f})},
                                  {Ellipsoid({0.26f, 0.08f, 0.09f}), kit::Place({1.95f, 0.12f, -0.29f})}}),
                      Color::Hex(0xf4f7fb), 0.4f);
    m.orcaSaddle = M(Ellipsoid({0.24f, 0.04f, 0.17f}), Color::Hex(0x5f6875), 0.5f);
    m.ringTrack = Glow(kit::Torus(0.82f, 0.08f, 48, 10), Color(0.05f, 0.16f, 0.3f, 0.6f));
    m.ringFill = Glow(kit::RoundedBox({0.2f, 0.1f, 0.2f}, 0.04f), Color(1, 0.84f, 0.25f, 1));
    m.ringRed = Glow(kit::RoundedBox({0.2f, 0.1f, 0.2f}, 0.04f), Color(1, 0.3f, 0.3f, 1));
    m.scarf = M(kit::Torus(0.2f, 0.06f, 32, 10), Color::Hex(0xe0344a), 0.55f);
    m.spray = Glow(kit::Transformed(*kit::Cone(0.35f, 1.6f, 14), kit::Place({0, 1.6f, 0}, {180, 0, 0})),
                   Color(0.85f, 0.95f, 1, 0.6f));

    m.penguin = MakePenguin(1, Color::Hex(0x1f2a44));
    m.baby = MakePenguin(0.55f, Color::Hex(0x8a97ad));
    m.babyGirl = MakePenguin(0.55f, Color::Hex(0xb58aa4));
    m.rival = MakePenguin(1, Color::Hex(0x6b3fa0));
    // A pale blue egg, standing nearly as wide as the penguin's body so that it reads beside it and from a row away.
    m.egg = M(Ellipsoid({0.27f, 0.35f, 0.27f}), Color::Hex(0x8fd6f2), 0.35f);
    m.nest = M(kit::Torus(0.32f, 0.12f, 24, 10), Color::Hex(0x9a6b3f), 0.9f);
    m.nestGlow = Glow(kit::Cylinder(0.46f, 0.04f, 24), Color(1, 0.85f, 0.3f, 0.55f));
    m.ticket = M(kit::RoundedBox({0.5f, 0.32f, 0.06f}, 0.04f), Color::Hex(0xffc83d), 0.25f, 0.8f);
    m.splash = Glow(kit::Torus(0.34f, 0.05f, 32, 8), Color(0.92f, 0.98f, 1, 0.75f));
    m.feather = M(Ellipsoid(Vec3(0.09f, 0.025f, 0.2f), 10), Color::Hex(0xf4f7fb), 0.7f);
    m.featherBlue = M(Ellipsoid(Vec3(0.06f, 0.018f, 0.14f), 10), Color::Hex(0xa9dcff), 0.7f);
    m.featherPink = M(Ellipsoid(Vec3(0.06f, 0.018f, 0.14f), 10), Color::Hex(0xffbcd9), 0.7f);
    m.deathMarker = Glow(kit::Torus(0.3f, 0.045f, 32, 8), Color(0.9f, 0.25f, 0.3f, 0.8f));
    m.frozen = Glow(kit::RoundedBox({0.8f, 1.1f, 0.8f}, 0.1f), Color(0.7f, 0.9f, 1, 0.5f));
    // The ground is drawn after what stands on it (still opaque, near to far among itself, before anything
    // blended): its middle lies under the middle of the row, so what stands beyond that point would otherwise be
    // drawn over ground already shaded. The depth test keeps the nearest either way.
    for (Model* ground :
         {&m.snow, &m.snowAlt, &m.road, &m.rails, &m.water, &m.iceWater, &m.kerb, &m.ballast, &m.bank}) {
        ground->material->renderQueue = tivra::kRenderQueueGeometry + 1;
    }
    for (Model* dull : {&m.snow, &m.snowAlt, &m.road, &m.rails, &m.kerb, &m.ballast, &m.bank}) {
        dull->material->vertexLit = true;
    }
    // What stands on many rows at once, each a copy of one model: the snow, roads and rails themselves, the trees,
    // rocks, spires and pebbles, the chasms, the finish line's squares, the road's kerbs, the rails' ballast, the
    // vehicles, the ice blocks, the logs and the water's banks draw all their copies in view in one call each (the
    // banks lit at their vertices: lit at every pixel, drawn together, their rounded edge's highlight came out a
    // shade apart where it meets the water).
    for (Model* many :
         {&m.bank,           &m.kerb,           &m.ballast,      &m.carsSmall[0], &m.carsSmall[1], &m.truck,
          &m.plough,         &m.iceBlocks[0],   &m.iceBlocks[1], &m.logDouble,    &m.logTriple,    &m.snow,
          &m.snowAlt,        &m.road,           &m.rails,        &m.obstacles[0], &m.obstacles[1], &m.obstacles[2],
          &m.decorations[0], &m.decorations[1], &m.chasm,        &m.finish}) {
        many->material->instancing = true;
    }
    return m;
}

}  // namespace

tivra::SceneObject* PutModel(tivra::SceneObject* parent, const char* name, const Model& model, Vec3 at, Vec3 euler,
                             Vec3 scale) {
    tivra::SceneObject* o = parent->CreateChild(name);
    o->SetLocalPosition(at);
    o->SetLocalRotation(tivra::EulerDegrees(euler));
    o->SetLocalScale(scale);
    auto* r = o->AddComponent<tivra::MeshRenderer>();
    r->mesh = model.mesh;
    r->material = model.material;
    return o;
}

PenguinRig BuildPenguinRig(tivra::SceneObject* root, const PenguinParts& p) {
    PenguinRig out;
    out.model = root->CreateChild("Model");
    tivra::SceneObject* m = out.model;
    const float s = p.scale;
    PutModel(m, "Body", p.body, Vec3(0, 0.38f, 0) * s);
    PutModel(m, "Belly", p.belly, Vec3(0, 0.34f, 0.17f) * s);
    tivra::SceneObject* head = PutModel(m, "Head", p.head, Vec3(0, 0.78f, 0.02f) * s);
    PutModel(head, "Beak", p.beak, Vec3(0, -0.02f, 0.22f) * s);
    PutModel(head, "EyeLeft", p.eyeLeft, Vec3(-0.09f, 0.06f, 0.18f) * s);
    PutModel(head, "EyeRight", p.eyeRight, Vec3(0.09f, 0.06f, 0.18f) * s);
    out.flipperLeft = m->CreateChild("ShoulderLeft");
    out.flipperLeft->SetLocalPosition(Vec3(-0.3f, 0.52f, 0) * s);
    PutModel(out.flipperLeft, "Flipper", p.flipperLeft, Vec3(0, -0.16f, 0) * s, {0, 0, -12});
    out.flipperRight = m->CreateChild("ShoulderRight");
    out.flipperRight->SetLocalPosition(Vec3(0.3f, 0.52f, 0) * s);
    PutModel(out.flipperRight, "Flipper", p.flipperRight, Vec3(0, -0.16f, 0) * s, {0, 0, 12});
    PutModel(m, "FootLeft", p.footLeft, Vec3(-0.11f, 0.03f, 0.08f) * s);
    PutModel(m, "FootRight", p.footRight, Vec3(0.11f, 0.03f, 0.08f) * s);
    return out;
}

std::vector<tivra::WarmCase> PlayWarmCases() {
    const Models& m = Models::Get();
    std::vector<tivra::WarmCase> cases;
    auto add = [&](const Model& model, int layer = 0, bool blobShadow = false) {
        if (!model.mesh || !model.material) {
            return;
        }
        const int copies = model.material->instancing ? 2 : 1;
        for (int k = 0; k < copies; ++k) {
            tivra::WarmCase c;
            c.mesh = model.mesh;
            c.material = model.material;
            c.layer = layer;
            c.model = glm::translate(tivra::Mat4(1), Vec3(float(k) * 2, 0, 0));
            c.blobShadow = blobShadow;
            cases.push_back(std::move(c));
        }
    };
    for (const Model* model :
         {&m.snow,       &m.snowAlt,     &m.road,        &m.roadLine,  &m.rails,       &m.sleeper,     &m.water,
          &m.iceWater,   &m.startStop,   &m.startGo,     &m.finish,    &m.chasm,       &m.edge,        &m.waterGlints,
          &m.kerb,       &m.ballast,     &m.bank,        &m.lightPole, &m.lightRed,    &m.lightGreen,  &m.lightOff,
          &m.iceCracked, &m.logDouble,   &m.logTriple,   &m.orca,      &m.orcaPatches, &m.orcaSaddle,  &m.spray,
          &m.egg,        &m.nest,        &m.nestGlow,    &m.ticket,    &m.frozen,      &m.deathMarker, &m.splash,
          &m.feather,    &m.featherBlue, &m.featherPink, &m.ringTrack, &m.ringFill,    &m.ringRed,     &m.scarf}) {
        add(*model);
    }
    for (const Model& model : m.obstacles) {
        add(model);
    }
    for (const auto* group : {&m.decorations, &m.outOfBoundsDecorations, &m.iceBlocks}) {
        for (const Model& model : *group) {
            add(model);
        }
    }
    for (const Model* vehicle : {&m.carsSmall[0], &m.carsSmall[1], &m.truck, &m.plough, &m.train}) {
        add(*vehicle, GameConstants::kMovingObstaclesLayer);
    }
    for (const PenguinParts* p : {&m.penguin, &m.baby, &m.babyGirl, &m.rival}) {
        for (const Model* part : {&p->body, &p->belly, &p->head, &p->beak, &p->eyeLeft, &p->eyeRight, &p->flipperLeft,
                                  &p->flipperRight, &p->footLeft, &p->footRight}) {
            add(*part, 0, part == &p->body);
        }
    }
    return cases;
}

tivra::MeshPtr FacingOnly(const tivra::Mesh& mesh, Vec3 towardsEye) {
    auto out = std::make_shared<tivra::Mesh>(mesh);
    out->indices.clear();
    const Vec3 eye = glm::normalize(towardsEye);
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                   c = mesh.positions[mesh.indices[t + 2]];
        const Vec3 outward = glm::cross(b - a, c - a);
        // Kept unless it plainly faces away: one seen nearly edge-on stays as it was.
        if (glm::dot(outward, eye) < -1e-3f * glm::length(outward)) {
            continue;
        }
        out->indices.insert(out->indices.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
    }
    out->Changed();
    return out;
}

tivra::MeshPtr CutAlongX(const tivra::Mesh& mesh, float step) {
    auto out = std::make_shared<tivra::Mesh>(mesh);
    out->indices.clear();
    // Each cut is made once for the two triangles of an edge, and always from the same end (the lower in x, then y,
    // then z), so that where two faces meet on vertices of their own their cuts stand on the same point.
    std::map<std::tuple<uint32_t, uint32_t, int>, uint32_t> cuts;
    auto cutAt = [&](uint32_t i, uint32_t j, int k) {
        const Vec3 p = mesh.positions[i], q = mesh.positions[j];
        if (std::make_tuple(q.x, q.y, q.z) < std::make_tuple(p.x, p.y, p.z)) {
            std::swap(i, j);
        }
        auto [found, fresh] = cuts.try_emplace({i, j, k}, 0);
        if (fresh) {
            const Vec3 a = mesh.positions[i], b = mesh.positions[j];
            const float x = float(k) * step, t = (x - a.x) / (b.x - a.x);
            found->second = uint32_t(out->positions.size());
            Vec3 at = a + (b - a) * t;
            at.x = x;
            out->positions.push_back(at);
            out->normals.push_back(glm::normalize(glm::mix(mesh.normals[i], mesh.normals[j], t)));
            if (!mesh.uvs.empty()) {
                out->uvs.push_back(glm::mix(mesh.uvs[i], mesh.uvs[j], t));
            }
            if (!mesh.colors.empty()) {
                const Color p = mesh.colors[i], q = mesh.colors[j];
                out->colors.push_back(
                    Color(p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t));
            }
        }
        return found->second;
    };
    // A flat convex quad of two triangles (as the kit stitches its faces) is cut as one, into a quad a slab: its
    // diagonal, which runs the whole length, would otherwise be cut too and give each slab two triangles more.
    auto quadOf = [&](size_t t, std::vector<uint32_t>& corners) {
        if (t + 5 >= mesh.indices.size()) {
            return false;
        }
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (mesh.indices[t + 3] != a || mesh.indices[t + 4] != c) {
            return false;
        }
        const uint32_t d = mesh.indices[t + 5];
        const Vec3 pa = mesh.positions[a], pb = mesh.positions[b], pc = mesh.positions[c], pd = mesh.positions[d];
        const Vec3 n = glm::cross(pb - pa, pc - pa);
        const float size = glm::length(n);
        if (size <= 0 || std::abs(glm::dot(pd - pa, n)) > 1e-5f * size) {
            return false;
        }
        const Vec3 ring[4] = {pa, pb, pc, pd};
        for (int k = 0; k < 4; ++k) {
            if (glm::dot(glm::cross(ring[(k + 1) % 4] - ring[k], ring[(k + 2) % 4] - ring[(k + 1) % 4]), n) <= 0) {
                return false;
            }
        }
        corners = {a, b, c, d};
        return true;
    };
    std::vector<uint32_t> corners, polygon;
    for (size_t t = 0; t + 2 < mesh.indices.size();) {
        if (quadOf(t, corners)) {
            t += 6;
        } else {
            corners = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
            t += 3;
        }
        float low = mesh.positions[corners[0]].x, high = low;
        for (uint32_t i : corners) {
            low = std::min(low, mesh.positions[i].x);
            high = std::max(high, mesh.positions[i].x);
        }
        if (high <= low) {
            // Square to x (a face of the ends): within one slab, whole.
            for (size_t p = 1; p + 1 < corners.size(); ++p) {
                out->indices.insert(out->indices.end(), {corners[0], corners[p], corners[p + 1]});
            }
            continue;
        }
        // The polygon within each slab between two cuts: walking its edges in turn, each corner inside the slab
        // and each point where an edge crosses the slab's sides, in order along the edge.
        for (int k = int(std::floor(low / step)); float(k) * step < high; ++k) {
            const float x0 = float(k) * step, x1 = float(k + 1) * step;
            if (std::min(high, x1) - std::max(low, x0) <= 0) {
                continue;
            }
            polygon.clear();
            for (size_t e = 0; e < corners.size(); ++e) {
                const uint32_t i = corners[e], j = corners[(e + 1) % corners.size()];
                const float xi = mesh.positions[i].x, xj = mesh.positions[j].x;
                if (xi >= x0 && xi <= x1) {
                    polygon.push_back(i);
                }
                const bool crosses0 = (xi < x0 && xj > x0) || (xi > x0 && xj < x0);
                const bool crosses1 = (xi < x1 && xj > x1) || (xi > x1 && xj < x1);
                if (crosses0 && crosses1) {
                    // Both sides: the nearer to i first.
                    const bool lowFirst = xi < xj;
                    polygon.push_back(cutAt(i, j, lowFirst ? k : k + 1));
                    polygon.push_back(cutAt(i, j, lowFirst ? k + 1 : k));
                } else if (crosses0) {
                    polygon.push_back(cutAt(i, j, k));
                } else if (crosses1) {
                    polygon.push_back(cutAt(i, j, k + 1));
                }
            }
            for (size_t p = 1; p + 1 < polygon.size(); ++p) {
                const Vec3 a = out->positions[polygon[0]], b = out->positions[polygon[p]],
                           c = out->positions[polygon[p + 1]];
                if (glm::length(glm::cross(b - a, c - a)) > 1e-9f) {
                    out->indices.insert(out->indices.end(), {polygon[0], polygon[p], polygon[p + 1]});
                }
            }
        }
    }
    out->Changed();
    return out;
}

std::array<tivra::MeshPtr, 3> SplitEnds(const tivra::Mesh& mesh, float cut) {
    std::array<tivra::MeshPtr, 3> parts;
    std::array<std::vector<int>, 3> made;  // each part's vertex for each of the mesh's, or -1
    for (size_t k = 0; k < parts.size(); ++k) {
        parts[k] = std::make_shared<tivra::Mesh>();
        parts[k]->name = mesh.name;
        made[k].assign(mesh.positions.size(), -1);
    }
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        float x = 0;
        for (size_t k = 0; k < 3; ++k) {
            x += mesh.positions[mesh.indices[t + k]].x / 3;
        }
        const size_t part = x < -cut ? 1 : x > cut ? 2 : 0;
        tivra::Mesh& out = *parts[part];
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t v = mesh.indices[t + k];
            int& at = made[part][v];
            if (at < 0) {
                at = int(out.positions.size());
                out.positions.push_back(mesh.positions[v]);
                out.normals.push_back(mesh.normals[v]);
                if (!mesh.uvs.empty()) {
                    out.uvs.push_back(mesh.uvs[v]);
                }
                if (!mesh.colors.empty()) {
                    out.colors.push_back(mesh.colors[v]);
                }
            }
            out.indices.push_back(uint32_t(at));
        }
    }
    for (const tivra::MeshPtr& part : parts) {
        part->Changed();
    }
    return parts;
}

Model FacingTurned(const Model& model, Vec3 towardsEye, float yaw) {
    // The way back to the eye in the model's own space, where its triangles are.
    const Vec3 local = glm::inverse(tivra::EulerDegrees({0, yaw, 0})) * towardsEye;
    return Model{FacingOnly(*model.mesh, local), model.material};
}

Models Models::SeenFrom(Vec3 towardsEye) {
    Models seen = Get();
    for (Model* model : {&seen.snow,    &seen.snowAlt,   &seen.road,      &seen.roadLine,       &seen.rails,
                         &seen.sleeper, &seen.water,     &seen.iceWater,  &seen.startStop,      &seen.startGo,
                         &seen.finish,  &seen.chasm,     &seen.edge,      &seen.kerb,           &seen.ballast,
                         &seen.bank,    &seen.logDouble, &seen.logTriple, &seen.decorations[0], &seen.decorations[1]}) {
        model->mesh = FacingOnly(*model->mesh, towardsEye);
    }
    return seen;
}

const Models& Models::Get() {
    static const Models kModels = Build();
    return kModels;
}

}  // namespace Tivra3PrimeGlaciby
