#include "games/homerun/presentation/ballpark.h"

#include <cmath>

#include "engine/core/exact_math.h"
#include "engine/render3d/light.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/world_3d.h"
#include "games/homerun/field/layout.h"
#include "games/homerun/presentation/branding_switch.h"
#include "games/homerun/presentation/crowd.h"

namespace Tivra3PrimeBaseball {

namespace kit = tivra::meshkit;
using tivra::Color;
using tivra::LitMaterial;
using tivra::Vec3;

namespace {

tivra::MeshRenderer* Add(tivra::SceneObject* parent, const char* name, tivra::MeshPtr mesh,
                         std::shared_ptr<LitMaterial> material, Vec3 at, Vec3 euler = Vec3(0), bool shadows = false) {
    tivra::SceneObject* o = parent->CreateChild(name);
    o->SetLocalPosition(at);
    o->SetLocalRotation(tivra::EulerDegrees(euler));
    auto* r = o->AddComponent<tivra::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(material);
    r->castShadows = shadows;
    return r;
}

void BuildStand(Ballpark& park, tivra::SceneObject* parent, Vec3 at, float yaw, float width, int rows) {
    tivra::SceneObject* stand = parent->CreateChild("Stand");
    stand->SetLocalPosition(at);
    stand->SetLocalRotation(tivra::EulerDegrees({0, yaw, 0}));
    auto concrete = LitMaterial::Make(Color::Hex(0x6f7785), 0.9f);
    // The steps, one mesh a stand.
    std::vector<kit::Part> steps;
    auto step = kit::RoundedBox({width, 1.2f, 1.6f});
    for (int r = 0; r < rows; ++r) {
        const float y = 1.2f * float(r), z = 1.6f * float(r);
        steps.push_back({step, kit::Place({0, y + 0.6f, z})});
    }
    Add(stand, "Steps", kit::Merge(steps), concrete, Vec3(0));
    // The spectators: one generated mesh of rows up the steps' slope (1.2 up for 1.6 back, two units a row),
    // each row's quad standing up from its step.
    auto crowd = LitMaterial::Make(Color::White(), 0.85f);
    crowd->texture = CrowdQuad::SpectatorTexture();
    crowd->mode = tivra::SurfaceMode::Transparent;
    crowd->doubleSided = true;
    crowd->receiveShadows = false;
    const Vec3 slope = glm::normalize(Vec3(0, 1.2f, 1.6f));
    tivra::SceneObject* spectators = stand->CreateChild("CrowdQuad");
    spectators->SetLocalPosition(Vec3(0, 1.2f, -0.3f) + slope * float(rows));
    spectators->SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(0, -1.6f, 1.2f)), slope));
    auto* renderer = spectators->AddComponent<tivra::MeshRenderer>();
    renderer->material = crowd;
    renderer->castShadows = false;
    auto* quad = spectators->AddComponent<CrowdQuad>();
    quad->m_renderer = tivra::Ref(renderer);
    quad->m_height = 2 * rows;
    quad->m_topWidth = quad->m_bottomWidth = int(width) - 1;
    park.stands.push_back(quad);
}

}  // namespace

Ballpark BuildBallpark(tivra::Scene& scene) {
    Ballpark park;
    park.root = scene.CreateObject("Ballpark");
    tivra::SceneObject* root = park.root.TryGet();
    auto* env = root->AddComponent<tivra::Environment>();
    env->skyLight = Color::Hex(0xbfd9ff);
    env->groundLight = Color::Hex(0x3b5a2a);
    env->ambientIntensity = 0.55f;
    env->skyTop = Color::Hex(0x2f6fd6);
    env->skyHorizon = Color::Hex(0xa9d3ff);
    env->skyBottom = Color::Hex(0x6e9a4a);
    env->fogColor = Color::Hex(0xb9d8f5);
    env->fogStart = 90;
    env->fogEnd = 260;

    tivra::SceneObject* sun = root->CreateChild("Sun");
    sun->SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(0.35f, -1, 0.55f)), Vec3(0, 1, 0)));
    auto* light = sun->AddComponent<tivra::Light>();
    light->color = Color::Hex(0xfff3dc);
    light->intensity = 1.05f;
    light->shadowStrength = 0.5f;
    // The boards, the bases and the posts stand while the players move: their depth is kept apart from the load on.
    light->stillCastersMapEarly = true;
    // The view of play looks down the middle: the players off to its sides cast nothing it shows.
    light->castersOnlyIntoView = true;
    // The boards flip now and then, and their depth is kept again after each flip: drawn twice, not copied.
    light->standingDrawnAgain = true;

    // The turning sky: a dome of drifting cloud puffs around the park, one mesh for each eighth of the way round, so
    // that those out of the view (most of them) are not drawn.
    park.sky = root->CreateChild("SkyDome");
    constexpr int kSkySectors = 8;
    std::vector<kit::Part> puffs[kSkySectors];
    auto puff = kit::IcoSphere(1, 1);
    for (int i = 0; i < 26; ++i) {
        const float a = float(i) * 0.2417f * 6.2831853f;
        const float r = 230 + 25 * tivra::exact::Sin(float(i) * 1.7f);
        const Vec3 at{r * tivra::exact::Cos(a), 45 + 20 * tivra::exact::Sin(float(i) * 2.3f), r * tivra::exact::Sin(a)};
        const int sector = int(std::fmod(a / 6.2831853f, 1.0f) * kSkySectors) % kSkySectors;
        for (int k = 0; k < 3; ++k) {
            puffs[sector].push_back({puff, kit::Place(at + Vec3(float(k) * 9 - 9, float(k % 2) * 3, 0), Vec3(0),
                                                      Vec3(12 - float(k % 2) * 3, 6, 8))});
        }
    }
    auto cloud = LitMaterial::Make(Color(1, 1, 1, 0.9f));
    cloud->unlit = true;
    for (const std::vector<kit::Part>& sector : puffs) {
        if (!sector.empty()) {
            tivra::MeshRenderer* clouds = Add(park.sky.TryGet(), "Clouds", kit::Merge(sector), cloud, Vec3(0));
            park.cloudBounds.Add(clouds->mesh->LocalBounds());
            park.clouds.push_back(tivra::Ref(clouds));
        }
    }
    TurnSky(park, 0);

    auto grass = LitMaterial::Make(Color::Hex(0x3f8f3a), 0.95f);
    auto grassDark = LitMaterial::Make(Color::Hex(0x367d33), 0.95f);
    auto dirt = LitMaterial::Make(Color::Hex(0xb9835a), 1);
    auto chalk = LitMaterial::Make(Color::Hex(0xf4f4f0), 0.8f);
    // The field's layers lie under everything else: drawn after the rest of the opaque meshes, they are shaded
    // only where nothing stands on them (drawn in their turns by their middles' distances, the outfield was shaded
    // under the wall and the stands beyond its middle, and then drawn over). Among themselves they keep their order,
    // as the layers a few centimetres apart need.
    for (const auto& layer : {grass, grassDark, dirt, chalk}) {
        layer->renderQueue = tivra::kRenderQueueGeometry + 1;
    }
    auto wall = LitMaterial::Make(Color::Hex(0x1f4d2e), 0.7f);
    auto steel = LitMaterial::Make(Color::Hex(0x8d96a6), 0.4f, 0.6f);
    // The outfield's grass is the lowest layer, and goes after the layers that lie on it (the stripes, the dirt,
    // the chalk), so that it is shaded only where none of them is.
    auto outfield = std::make_shared<LitMaterial>(*grass);
    outfield->renderQueue = tivra::kRenderQueueGeometry + 2;
    Add(root, "Outfield", kit::Plane({260, 260}, 8, 8), outfield, {0, 0, 60});
    // Mown stripes across the outfield. Pieces of one material that never move are merged into one mesh each.
    std::vector<kit::Part> stripes;
    auto stripe = kit::Plane({120, 6});
    for (int i = 0; i < 7; ++i) {
        stripes.push_back({stripe, kit::Place({0, 0.01f, 30 + 12.0f * float(i)})});
    }
    Add(root, "Stripes", kit::Merge(stripes), grassDark, Vec3(0));
    // The infield's dirt: a square turned to the diamond, and the cut-outs round home and the mound. The square is
    // a frame round the infield's grass, which lies a centimetre above it and hides its middle: the dirt stops a
    // hand's width under the grass's edge rather than being shaded beneath the whole of it.
    const Vec3 diamond{0, 0.02f, 19.4f};
    const tivra::Quat turned = tivra::EulerDegrees({0, 45, 0});
    constexpr float kDirtHalf = 15, kGrassHalf = 10.5f, kHoleHalf = kGrassHalf - 0.15f;
    constexpr float kBand = kDirtHalf - kHoleHalf, kBandMiddle = (kDirtHalf + kHoleHalf) / 2;
    // The circle round home first: it lies over the frame's near corner, which is then not shaded under it.
    std::vector<kit::Part> infield = {{kit::Cylinder(4.5f, 0.02f, 40), kit::Place({0, 0.03f, 0})}};
    for (float side : {-1.0f, 1.0f}) {
        infield.push_back({kit::Plane({2 * kDirtHalf, kBand}),
                           kit::Place(diamond + turned * Vec3(0, 0, side * kBandMiddle), {0, 45, 0})});
        infield.push_back({kit::Plane({kBand, 2 * kHoleHalf}),
                           kit::Place(diamond + turned * Vec3(side * kBandMiddle, 0, 0), {0, 45, 0})});
    }
    infield.push_back({kit::Cylinder(2.8f, 0.25f, 40, 0.1f), kit::Place(Layout::kMound - Vec3(0, 0.12f, 0))});
    Add(root, "Infield", kit::Merge(infield), dirt, Vec3(0));
    Add(root, "InfieldGrass", kit::Plane({2 * kGrassHalf, 2 * kGrassHalf}), grass, {0, 0.03f, 19.4f}, {0, 45, 0});
    // The chalk: the rubber, the plate, the foul lines and the batter's boxes.
    auto plate = kit::Extrude({{-0.22f, 0}, {0.22f, 0}, {0.22f, 0.22f}, {0, 0.44f}, {-0.22f, 0.22f}}, 0.03f);
    std::vector<kit::Part> chalkParts = {
        {kit::RoundedBox({0.6f, 0.04f, 0.15f}), kit::Place(Layout::kMound + Vec3(0, 0.14f, 0))},
        {plate, kit::Place({0, 0.05f, -0.25f}, {90, 0, 0})},
        {kit::Plane({0.12f, 110}), kit::Place({38.9f, 0.04f, 38.9f}, {0, 45, 0})},
        {kit::Plane({0.12f, 110}), kit::Place({-38.9f, 0.04f, 38.9f}, {0, -45, 0})}};
    for (float x : {-0.85f, 0.85f}) {
        chalkParts.push_back({kit::Plane({1.2f, 1.8f}), kit::Place({x, 0.035f, 0.1f})});
    }
    Add(root, "Chalk", kit::Merge(chalkParts), chalk, Vec3(0));
    // The bases, which throw their shadows; their roundings are a pixel or two across, drawn in two steps.
    std::vector<kit::Part> bases;
    auto bag = kit::RoundedBox({0.45f, 0.09f, 0.45f}, 0.03f, 2);
    for (const Vec3& base : {Layout::kFirst, Layout::kSecond, Layout::kThird}) {
        bases.push_back({bag, kit::Place(base + Vec3(0, 0.05f, 0), {0, 45, 0})});
    }
    Add(root, "Bases", kit::Merge(bases), chalk, Vec3(0), Vec3(0), true);
    // The outfield wall, the posts of the six boards, the foul poles and the light towers.
    std::vector<kit::Part> wallParts;
    for (int i = -14; i <= 14; ++i) {
        const float x = float(i) * 4;
        const float z = 94 - 0.011f * x * x;
        wallParts.push_back({kit::RoundedBox({4.1f, 3, 0.5f}), kit::Place({x, 1.5f, z}, {0, -0.63f * float(i), 0})});
    }
    tivra::MeshRenderer* wallMesh = Add(root, "Wall", kit::Merge(wallParts), wall, Vec3(0));
    // The partner's park is green with yellow poles; the product's own is navy with gold ones.
    auto* wallLook = wallMesh->Owner().AddComponent<BrandingSwitch>();
    wallLook->mesh_Target = tivra::Ref(wallMesh);
    wallLook->mat_Branded = {wall};
    wallLook->mat_UnBranded = {LitMaterial::Make(Color::Hex(0x262c86), 0.7f)};
    std::vector<kit::Part> posts;
    for (int slot = 0; slot < Layout::kBillboardCount; ++slot) {
        const Vec3 at = Layout::BillboardSlot(slot);
        auto post = kit::Cylinder(0.18f, at.y, 10);
        for (float side : {-2.2f, 2.2f}) {
            posts.push_back({post, kit::Place({at.x + side, at.y / 2, at.z + 0.4f})});
        }
    }
    Add(root, "Posts", kit::Merge(posts), steel, Vec3(0), Vec3(0), true);
    auto pole = LitMaterial::Make(Color::Hex(0xf5d142), 0.4f);
    auto goldPole = LitMaterial::Make(Color::Hex(0xffc53d), 0.4f);
    for (float x : {-66.0f, 66.0f}) {
        tivra::MeshRenderer* foulPole = Add(root, "FoulPole", kit::Cylinder(0.25f, 22, 12), pole, {x, 11, 66});
        auto* look = foulPole->Owner().AddComponent<BrandingSwitch>();
        look->mesh_Target = tivra::Ref(foulPole);
        look->mat_Branded = {pole};
        look->mat_UnBranded = {goldPole};
    }
    auto lamp = LitMaterial::Make(Color::Hex(0xfff6d0));
    lamp->emissive = Color::Hex(0xfff0b0);
    std::vector<kit::Part> towers, lamps;
    for (float x : {-70.0f, 70.0f}) {
        towers.push_back({kit::Cylinder(0.6f, 34, 10), kit::Place({x, 17, 40})});
        lamps.push_back({kit::RoundedBox({8, 4, 1}, 0.3f), kit::Place({x, 35, 40}, {20, x < 0 ? 40.0f : -40.0f, 0})});
    }
    Add(root, "Towers", kit::Merge(towers), steel, Vec3(0));
    Add(root, "Lamps", kit::Merge(lamps), lamp, Vec3(0));
    // Stands behind the outfield wall and down both lines.
    BuildStand(park, root, {0, 0, 100}, 0, 110, 6);
    BuildStand(park, root, {-60, 0, 30}, -70, 60, 5);
    BuildStand(park, root, {60, 0, 30}, 70, 60, 5);
    return park;
}

void TurnSky(Ballpark& park, float degrees) {
    tivra::SceneObject* sky = park.sky.TryGet();
    if (!sky) {
        return;
    }
    if (degrees != 0) {
        sky->SetLocalRotation(sky->LocalRotation() * tivra::AngleAxis(degrees, {0, 1, 0}));
    }
    for (const tivra::Ref<tivra::MeshRenderer>& ref : park.clouds) {
        if (tivra::MeshRenderer* clouds = ref.TryGet()) {
            clouds->wholeBounds = park.cloudBounds.Transformed(clouds->Owner().LocalToWorld());
        }
    }
}

}  // namespace Tivra3PrimeBaseball
