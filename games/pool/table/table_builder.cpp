#include "games/pool/table/table_builder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/exact_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render3d/blob_shadow.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/inspect.h"
#include "games/pool/physics/ball_info.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/ball_texture.h"
#include "games/pool/table/render_order.h"
#include "games/pool/table/under_table.h"

namespace Tivra3PrimePool {

using tivra::Color;
using tivra::LitMaterial;
using tivra::LitMaterialPtr;
using tivra::MeshPtr;
using tivra::SceneObject;
using tivra::Vec3;
namespace kit = tivra::meshkit;

namespace {

constexpr float W = TableInfo::kHalfWidth;
constexpr float L = TableInfo::kHalfLength;
constexpr float R = TableInfo::kBallRadius;
constexpr float H = TableInfo::kCushionHeight;
constexpr float D = TableInfo::kCushionDepth;

tivra::PhysicsMaterial ClothMaterial() {
    return {.bounce = 0.0f,
            .friction = 0.4f,
            .rollingFriction = 0.001f,
            .spinningFriction = 0.002f,
            .bounceCombine = tivra::MaterialCombine::Minimum};
}

tivra::PhysicsMaterial CushionMaterial() {
    return {.bounce = 0.78f, .friction = 0.25f};
}

// A turn about the vertical, as glm::angleAxis makes it but with our own sine and cosine: the jaws are colliders,
// and the balls must meet them in the same place on every processor.
tivra::Quat Yaw(float radians) {
    const float half = radians * 0.5f;
    return tivra::Quat(tivra::exact::Cos(half), 0, tivra::exact::Sin(half), 0);
}

SceneObject* Solid(SceneObject* parent, const char* name, Vec3 at, tivra::Quat rotation, Vec3 size, MeshPtr mesh,
                   LitMaterialPtr material, bool collide = true) {
    SceneObject* o = parent->CreateChild(name);
    o->SetLocalPosition(at);
    o->SetLocalRotation(rotation);
    if (mesh) {
        auto* r = o->AddComponent<tivra::MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = std::move(material);
    }
    if (collide) {
        auto* box = o->AddComponent<tivra::BoxCollider>();
        box->SetSize(size);
        box->SetMaterial(CushionMaterial());
    }
    return o;
}

}  // namespace

namespace {

// The triangles of a shape that `keep` takes (by their three vertices' indices), with the vertices they use.
template <typename Keep>
MeshPtr PartOf(const tivra::Mesh& shape, const std::string& name, Keep keepTriangle) {
    auto part = std::make_shared<tivra::Mesh>();
    part->name = name;
    std::vector<uint32_t> kept(shape.VertexCount(), UINT32_MAX);
    auto keep = [&](uint32_t v) {
        if (kept[v] == UINT32_MAX) {
            kept[v] = part->AddVertex(shape.positions[v], shape.normals[v],
                                      shape.uvs.empty() ? tivra::Vec2(0) : shape.uvs[v]);
            if (!shape.colors.empty()) {
                part->colors.resize(part->positions.size());
                part->colors[kept[v]] = shape.colors[v];
            }
        }
        return kept[v];
    };
    for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        const uint32_t a = shape.indices[i], b = shape.indices[i + 1], c = shape.indices[i + 2];
        if (keepTriangle(a, b, c)) {
            const uint32_t ka = keep(a), kb = keep(b), kc = keep(c);
            part->AddTriangle(ka, kb, kc);
        }
    }
    if (shape.uvs.empty()) {
        part->uvs.clear();
    }
    part->Changed();
    return part;
}

// How far a point lies outside a solid (inside: below nothing).
float Outside(const RoundedSolid& solid, Vec3 p) {
    const Vec3 q = glm::abs(p - solid.centre) - (solid.half - Vec3(solid.rounding));
    return glm::length(glm::max(q, Vec3(0))) + std::min(std::max({q.x, q.y, q.z}), 0.0f) - solid.rounding;
}

}  // namespace

MeshPtr UpperPart(const tivra::Mesh& shape) {
    const std::vector<Vec3>& p = shape.positions;
    return PartOf(shape, shape.name + " (upper part)",
                  [&](uint32_t a, uint32_t b, uint32_t c) { return std::max({p[a].y, p[b].y, p[c].y}) > 0; });
}

MeshPtr ShownFromAbove(const tivra::Mesh& shape) {
    const std::vector<Vec3>& p = shape.positions;
    const std::vector<Vec3>& n = shape.normals;
    return PartOf(shape, shape.name + " (shown from above)", [&](uint32_t a, uint32_t b, uint32_t c) {
        // A face's vertices carry its own normal (a hard edge has a vertex for each face).
        const bool down = n[a].y < -0.99f && n[b].y < -0.99f && n[c].y < -0.99f;
        return !down && glm::length(glm::cross(p[b] - p[a], p[c] - p[a])) > 0;
    });
}

MeshPtr OutsideOf(const tivra::Mesh& shape, Vec3 at, const std::vector<RoundedSolid>& solids) {
    // A millimetre to spare: what lies that near a solid's face may show through it where two surfaces meet.
    constexpr float kMargin = 0.001f;
    const std::vector<Vec3>& p = shape.positions;
    auto inside = [&](const RoundedSolid& solid, uint32_t v) { return Outside(solid, at + p[v]) < -kMargin; };
    return PartOf(shape, shape.name + " (outside)", [&](uint32_t a, uint32_t b, uint32_t c) {
        for (const RoundedSolid& solid : solids) {
            if (inside(solid, a) && inside(solid, b) && inside(solid, c)) {
                return false;
            }
        }
        return true;
    });
}

Color ClothColor(int index) {
    static const uint32_t kCloths[] = {0x1a6b40, 0x1a4f94, 0x7e1c2a, 0x4c3078, 0x1a6c72};
    return Color::Hex(kCloths[std::clamp(index, 0, 4)]);
}

Color CushionClothColor(Color felt) {
    return Color(felt.r * 0.82f, felt.g * 0.82f, felt.b * 0.82f, 1);
}

tivra::Bounds PlayArea(float reach) {
    tivra::Bounds b;
    b.Add({-W - reach, -R, -L - reach});
    b.Add({W + reach, 2 * R + reach, L + reach});
    return b;
}

namespace {

// The cushions and the pockets' jaws, in the cushions' cloth.
void BuildCushionsAndJaws(SceneObject* root, BuiltTable& built, std::vector<RoundedSolid>& solids) {
    // Cushions: two a long side and one a short side, between the pockets. Their roundings, as the rails' and the
    // pockets' rims, take as few steps as keep them round on the screen: each step is a strip a pixel or two wide,
    // and a software rasteriser shades the whole of every block of pixels that a strip touches.
    int railId = 0;
    auto cushion = [&](Vec3 centre, Vec3 size) {
        constexpr float kRounding = 0.012f;
        SceneObject* o = Solid(root, "Cushion", centre, tivra::Quat(1, 0, 0, 0), size,
                               kit::RoundedBox(size, kRounding, 2), built.cushionCloth);
        solids.push_back({centre, size * 0.5f, kRounding});
        o->AddComponent<RailInfo>()->id = railId++;
    };
    const float longLen = L - TableInfo::kCornerMouth - TableInfo::kSideMouth;
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            const float zc = sz * (TableInfo::kSideMouth + longLen / 2);
            cushion({sx * (W + D / 2), H / 2, zc}, {D, H, longLen});
        }
    }
    const float shortLen = 2 * (W - TableInfo::kCornerMouth);
    for (float sz : {-1.0f, 1.0f}) {
        cushion({0, H / 2, sz * (L + D / 2)}, {shortLen, H, D});
    }

    // Jaws: each corner mouth between two parallel faces along the pocket's diagonal, each side mouth straight.
    const float jawLength = 0.075f, jawThick = 0.022f;
    const Vec3 jawSize(jawThick, H, jawLength);
    const MeshPtr jawMesh = kit::RoundedBox(jawSize, 0.008f, 1);
    auto jaw = [&](int pocket, Vec3 start, Vec3 direction, Vec3 awayFromMouth) {
        const Vec3 centre = start + direction * (jawLength / 2) + awayFromMouth * (jawThick / 2) + Vec3(0, H / 2, 0);
        SceneObject* o = Solid(root, "Jaw", centre, Yaw(tivra::exact::Atan2(direction.x, direction.z)), jawSize,
                               jawMesh, built.cushionCloth);
        o->AddComponent<PocketRailInfo>()->pocket = pocket;
    };
    const float cm = TableInfo::kCornerMouth;
    for (int pocket = 0; pocket < 6; ++pocket) {
        const float sx = pocket % 2 == 0 ? -1.0f : 1.0f;
        const int row = pocket / 2;
        if (row == 1) {
            for (float sz : {-1.0f, 1.0f}) {
                jaw(pocket, {sx * W, 0, sz * TableInfo::kSideMouth}, {sx, 0, 0}, {0, 0, sz});
            }
            continue;
        }
        const float sz = row == 0 ? -1.0f : 1.0f;
        const Vec3 diagonal = glm::normalize(Vec3(sx, 0, sz));
        const Vec3 normal(-diagonal.z, 0, diagonal.x);  // across the diagonal
        const Vec3 fromLong(sx * W, 0, sz * (L - cm));
        const Vec3 fromShort(sx * (W - cm), 0, sz * L);
        // Each jaw's box lies on the side of its own cushion.
        const float sideLong = glm::dot(fromLong - fromShort, normal) > 0 ? 1.0f : -1.0f;
        jaw(pocket, fromLong, diagonal, normal * sideLong);
        jaw(pocket, fromShort, diagonal, -normal * sideLong);
    }
}

void BuildPockets(SceneObject* root, BuiltTable& built, const LitMaterialPtr& black, const LitMaterialPtr& leather,
                  std::vector<tivra::MeshRenderer*>& rims) {
    // Pockets: a trigger where a ball's centre has passed the mouth, a dark hole and a leather rim.
    const MeshPtr holeShape = ShownFromAbove(*kit::Cylinder(TableInfo::kPocketRadius + 0.012f, 0.003f, 40));
    const MeshPtr rimShape = kit::Torus(TableInfo::kPocketRadius + 0.02f, 0.012f, 40, 8);
    const MeshPtr glowShape = kit::Torus(TableInfo::kPocketRadius + 0.03f, 0.008f, 40, 10);
    for (int pocket = 0; pocket < TableInfo::kPocketCount; ++pocket) {
        const Vec3 c = TableInfo::PocketCentre(pocket);
        SceneObject* p = root->CreateChild("Pocket");
        p->SetLocalPosition({c.x, R, c.z});
        auto* trigger = p->AddComponent<tivra::SphereCollider>();
        trigger->SetRadius(TableInfo::kPocketRadius);
        trigger->SetTrigger(true);
        auto* info = p->AddComponent<PocketInfo>();
        info->id = pocket;
        built.pockets.emplace_back(info);
        SceneObject* hole = root->CreateChild("PocketHole");
        hole->SetLocalPosition({c.x, 0.0015f, c.z});
        auto* holeMesh = hole->AddComponent<tivra::MeshRenderer>();
        holeMesh->mesh = holeShape;
        holeMesh->material = black;
        holeMesh->castShadows = false;
        SceneObject* rim = root->CreateChild("PocketRim");
        rim->SetLocalPosition({c.x, H * 0.7f, c.z});
        auto* rimMesh = rim->AddComponent<tivra::MeshRenderer>();
        rimMesh->mesh = rimShape;
        rimMesh->material = leather;
        rims.push_back(rimMesh);
        // The neon ring a pocket lights when a ball drops, or while it is the bonus or penalty pocket.
        SceneObject* glow = root->CreateChild("PocketGlow");
        glow->SetLocalPosition({c.x, 0.004f, c.z});
        auto* glowMesh = glow->AddComponent<tivra::MeshRenderer>();
        glowMesh->mesh = glowShape;
        auto glowMaterial = LitMaterial::Make(Color::White(), 0.5f);
        glowMaterial->unlit = true;
        glowMaterial->mode = tivra::SurfaceMode::Additive;
        glowMesh->material = glowMaterial;
        glowMesh->castShadows = false;
        glow->SetActive(false);
        built.pocketGlows.push_back(tivra::Ref(glow));
    }
}

void BuildFrame(SceneObject* root, const LitMaterialPtr& wood, const LitMaterialPtr& pearl, UnderTable& underTable,
                std::vector<RoundedSolid>& solids) {
    // The wooden frame: rails round the cushions, with pearl sights, an apron and legs below.
    const float rw = TableInfo::kRailWidth;
    const float railH = H + 0.012f;
    constexpr float kRounding = 0.025f;
    auto rail = [&](Vec3 centre, Vec3 size) {
        Solid(root, "Rail", centre, tivra::Quat(1, 0, 0, 0), size, kit::RoundedBox(size, kRounding, 3), wood);
        solids.push_back({centre, size * 0.5f, kRounding});
    };
    for (float sx : {-1.0f, 1.0f}) {
        rail({sx * (W + D + rw / 2), railH / 2, 0}, Vec3(rw, railH, 2 * L + 2 * D + 2 * rw));
    }
    for (float sz : {-1.0f, 1.0f}) {
        rail({0, railH / 2, sz * (L + D + rw / 2)}, Vec3(2 * W + 2 * D, railH, rw));
    }
    // A sight sits half sunk in the rail's flat top: its lower half is drawn nowhere, and casts as a whole.
    const MeshPtr sightShape =
        kit::Transformed(*kit::Sphere(0.011f, 12, 6), kit::Place(Vec3(0), Vec3(0), Vec3(1, 0.35f, 1)));
    const MeshPtr sight = UpperPart(*sightShape);
    for (int i = 1; i < 8; ++i) {
        if (i == 4) {
            continue;
        }
        const float z = -L + 2 * L * float(i) / 8;
        for (float sx : {-1.0f, 1.0f}) {
            Solid(root, "Sight", {sx * (W + D + rw * 0.45f), railH, z}, tivra::Quat(1, 0, 0, 0), Vec3(0), sight, pearl,
                  false)
                ->GetComponent<tivra::MeshRenderer>()
                ->shadowMesh = sightShape;
        }
    }
    for (int i = 1; i < 4; ++i) {
        const float x = -W + 2 * W * float(i) / 4;
        for (float sz : {-1.0f, 1.0f}) {
            Solid(root, "Sight", {x, railH, sz * (L + D + rw * 0.45f)}, tivra::Quat(1, 0, 0, 0), Vec3(0), sight, pearl,
                  false)
                ->GetComponent<tivra::MeshRenderer>()
                ->shadowMesh = sightShape;
        }
    }
    // The apron and the legs draw with the cloth's queue, after it.
    auto under = std::make_shared<LitMaterial>(*wood);
    under->renderQueue = kClothQueue;
    const Vec3 apron(2 * W + 2 * D + 2 * rw - 0.04f, 0.2f, 2 * L + 2 * D + 2 * rw - 0.04f);
    Solid(root, "Apron", {0, -0.12f, 0}, tivra::Quat(1, 0, 0, 0), apron, kit::RoundedBox(apron, 0.03f, 3), under,
          false);
    const MeshPtr leg = kit::Cylinder(0.07f, 0.6f, 24, 0.02f);
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 0.0f, 1.0f}) {
            underTable.Add(*Solid(root, "Leg", {sx * (W + 0.05f), -0.5f, sz * (L - 0.05f)}, tivra::Quat(1, 0, 0, 0),
                                  Vec3(0), leg, under, false)
                                ->GetComponent<tivra::MeshRenderer>());
        }
    }
}

}  // namespace

BuiltTable BuildTable(tivra::Scene& scene) {
    BuiltTable built;
    SceneObject* root = scene.CreateObject("Table");
    built.root = tivra::Ref(root);
    // The default felt from the first frame drawn, so the table never shows white before the entry's cloth
    // colour is read.
    built.cloth = HallMaterial(ClothColor(0), 0.95f);
    built.cloth->texture = ClothTexture(Color::White());
    built.cloth->textureScale = {12, 24};
    built.cloth->rim = 0.05f;
    built.cloth->renderQueue = kClothQueue;
    built.cushionCloth = HallMaterial(CushionClothColor(ClothColor(0)), 0.85f);
    auto wood = HallMaterial(Color::White(), 0.35f);
    wood->texture = WoodTexture();
    wood->textureScale = {6, 1};
    auto black = HallMaterial(Color::Hex(0x050506), 0.9f);
    black->renderQueue = kPocketQueue;
    auto leather = HallMaterial(Color::Hex(0x1a1411), 0.5f);
    leather->renderQueue = kPocketQueue;
    auto pearl = HallMaterial(Color::Hex(0xf4efe2), 0.3f);
    // The repeated parts (sights, jaws, pocket holes and rims, legs) share a mesh and draw in one call each, and the
    // table's other parts draw by the same program.
    for (auto* m : {&built.cushionCloth, &wood, &black, &leather, &pearl}) {
        ShareInstancedProgram(**m);
    }

    // The bed: what the balls roll on, on a layer of its own.
    SceneObject* bed = root->CreateChild("Bed");
    bed->layer = kBedLayer;
    bed->SetLocalPosition({0, -0.05f, 0});
    auto* bedBox = bed->AddComponent<tivra::BoxCollider>();
    bedBox->SetSize({2 * W + 0.5f, 0.1f, 2 * L + 0.5f});
    bedBox->SetMaterial(ClothMaterial());
    // The cloth's top, all of it that shows (its edges lie under the cushions): one level sheet, whose weave runs
    // along the table's length as its first coordinate. The balls' shadows cross it in small parts, and only
    // there is a shadow looked for.
    SceneObject* cloth = root->CreateChild("Cloth");
    auto* clothMesh = cloth->AddComponent<tivra::MeshRenderer>();
    // A grid of about 12 cm: its highlights, broad on the cloth, are lit at the corners (the still light is baked).
    clothMesh->mesh = kit::Plane({2 * W + 2 * D, 2 * L + 2 * D}, 12, 24);
    for (tivra::Vec2& uv : clothMesh->mesh->uvs) {
        uv = {uv.y, uv.x};
    }
    clothMesh->material = built.cloth;
    clothMesh->castShadows = false;
    clothMesh->shadowRegions = true;
    built.clothRenderer = tivra::Ref(clothMesh);

    std::vector<RoundedSolid> solids;
    BuildCushionsAndJaws(root, built, solids);

    std::vector<tivra::MeshRenderer*> rims;
    BuildPockets(root, built, black, leather, rims);

    auto* under = root->AddComponent<UnderTable>();
    built.underTable = tivra::Ref(under);
    BuildFrame(root, wood, pearl, *under, solids);

    // A pocket's rim runs half inside the rails and the cushions round it: that part shows from nowhere, and each rim
    // draws the rest alone (its copies no longer share a shape), casting from the whole ring.
    for (tivra::MeshRenderer* rim : rims) {
        rim->shadowMesh = rim->mesh;
        rim->mesh = OutsideOf(*rim->shadowMesh, rim->Owner().LocalPosition(), solids);
    }
    return built;
}

tivra::MeshRenderer* BuildHall(tivra::Scene& scene) {
    SceneObject* hall = scene.CreateObject("Hall");
    auto* env = hall->AddComponent<tivra::Environment>();
    env->skyLight = Color::Hex(0x6a6290);
    env->groundLight = Color::Hex(0x1a1220);
    env->ambientIntensity = 0.42f;
    env->skyTop = Color::Hex(0x07060d);
    env->skyHorizon = Color::Hex(0x1a1030);
    env->skyBottom = Color::Hex(0x050408);
    env->fogColor = Color::Hex(0x0c0a16);
    env->fogStart = 4;
    env->fogEnd = 12;

    SceneObject* key = hall->CreateChild("Lamp");
    key->SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(0.25f, -1, 0.35f)), Vec3(0, 1, 0)));
    auto* light = key->AddComponent<tivra::Light>();
    light->color = Color::Hex(0xfff0d8);
    light->intensity = 1.0f;
    light->shadowStrength = 0.55f;

    auto carpet = HallMaterial(Color::Hex(0x2a1a30), 0.95f);
    // The carpet is baked into a picture of its light in the load (SceneWarmUp) and drawn unlit from it after: the
    // bake reads no white picture at a million texels, and its program is the cheaper one to build.
    carpet->untexturedProgram = true;
    auto wall = HallMaterial(Color::Hex(0x161224), 0.9f);
    // No shadow the lamp casts reaches the walls, but they take the lookup that the table's wood takes, so that both
    // draw by one program: it finds them lit.
    auto shade = HallMaterial(Color::Hex(0x1b4d3a), 0.4f, 0.3f);
    auto bulb = HallMaterial(Color::Hex(0xfff2d0), 0.2f);
    bulb->emissive = Color::Hex(0xfff2d0);
    // The room draws by the table's program.
    for (auto* m : {&wall, &shade, &bulb}) {
        ShareInstancedProgram(**m);
    }
    auto add = [&](const char* name, MeshPtr mesh, LitMaterialPtr material, Vec3 at, bool shadows = true) {
        SceneObject* o = hall->CreateChild(name);
        o->SetLocalPosition(at);
        auto* r = o->AddComponent<tivra::MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = std::move(material);
        r->castShadows = shadows;
        return o;
    };
    // The room draws after the table and the balls, which hide much of it: its pixels behind them are skipped.
    SceneObject* floor = add("Floor", kit::Plane({14, 14}, 4, 4), carpet, {0, -0.8f, 0}, false);
    // Every camera of the hall sees the floor: a view looking down on it shows no sky.
    env->skyCover = floor->GetComponent<tivra::MeshRenderer>()->WorldBounds();
    for (SceneObject* room :
         {floor, add("WallBack", kit::RoundedBox({14, 5, 0.2f}, 0.02f), wall, {0, 1.7f, 4.2f}, false),
          add("WallLeft", kit::RoundedBox({0.2f, 5, 14}, 0.02f), wall, {-3.2f, 1.7f, 0}, false),
          add("WallRight", kit::RoundedBox({0.2f, 5, 14}, 0.02f), wall, {3.2f, 1.7f, 0}, false)}) {
        room->AddComponent<MaterialRenderOrderOverride>()->indexOverrideValue = kHallQueue;
    }
    // Two shaded lamps over the table.
    for (float z : {-0.6f, 0.6f}) {
        // The lamps hang on their own layer, which the top-down view leaves out.
        add("LampShade", kit::Lathe({{0, 0.12f}, {0.06f, 0.12f}, {0.26f, 0}, {0.25f, -0.01f}, {0, 0.08f}}, 40), shade,
            {0, 1.35f, z}, false)
            ->layer = kLampLayer;
        add("Bulb", kit::Sphere(0.05f, 16, 8), bulb, {0, 1.36f, z}, false)->layer = kLampLayer;
        SceneObject* pool = hall->CreateChild("LampLight");
        pool->SetLocalPosition({0, 1.2f, z});
        auto* p = pool->AddComponent<tivra::Light>();
        p->type = tivra::Light::Type::Point;
        p->color = Color::Hex(0xffe6c0);
        p->intensity = 0.6f;
        p->range = 2.6f;
    }
    // Neon on the walls: pink and cyan tubes, a cue and a ball drawn in light.
    auto neon = [&](Color c) {
        auto m = LitMaterial::Make(c, 0.3f);
        m->unlit = true;
        m->emissive = c;
        return m;
    };
    const Color pink = Color::Hex(0xff3fa4), cyan = Color::Hex(0x3ff0ff), amber = Color::Hex(0xffb23f);
    add("NeonRing", kit::Torus(0.45f, 0.025f, 48, 10), neon(pink), {-1.4f, 2.2f, 4.05f}, false)
        ->SetLocalRotation(glm::angleAxis(1.5708f, Vec3(1, 0, 0)));
    add("NeonEight", kit::Torus(0.18f, 0.02f, 36, 8), neon(cyan), {-1.4f, 2.2f, 4.04f}, false)
        ->SetLocalRotation(glm::angleAxis(1.5708f, Vec3(1, 0, 0)));
    add("NeonCue", kit::Capsule(0.025f, 2.2f, 16, 4), neon(amber), {0.9f, 2.1f, 4.05f}, false)
        ->SetLocalRotation(glm::angleAxis(0.9f, Vec3(0, 0, 1)));
    for (float sx : {-1.0f, 1.0f}) {
        add("NeonStrip", kit::Capsule(0.02f, 9, 12, 4), neon(sx < 0 ? pink : cyan), {sx * 3.08f, 2.9f, 0}, false)
            ->SetLocalRotation(glm::angleAxis(1.5708f, Vec3(1, 0, 0)));
        SceneObject* wash = hall->CreateChild("NeonLight");
        wash->SetLocalPosition({sx * 2.6f, 2.4f, 0.5f});
        auto* p = wash->AddComponent<tivra::Light>();
        p->type = tivra::Light::Type::Point;
        p->color = sx < 0 ? pink : cyan;
        p->intensity = 0.5f;
        p->range = 3.5f;
    }
    return floor->GetComponent<tivra::MeshRenderer>();
}

void ShareInstancedProgram(LitMaterial& material) {
    material.instancing = true;
    material.instancedAlone = true;
}

LitMaterialPtr HallMaterial(Color base, float roughness, float metallic) {
    auto material = LitMaterial::Make(base, roughness, metallic);
    material->alwaysVertexLights = true;
    return material;
}

namespace {

// A sphere of a ball's size, made once and kept while any ball holds it.
MeshPtr KeptSphere(std::weak_ptr<tivra::Mesh>& kept, int segments, int rings) {
    MeshPtr mesh = kept.lock();
    if (!mesh) {
        mesh = kit::Sphere(R, segments, rings);
        kept = mesh;
    }
    return mesh;
}

}  // namespace

MeshPtr BallMesh() {
    static std::weak_ptr<tivra::Mesh> kept;
    return KeptSphere(kept, 40, 20);
}

MeshPtr BallSmallMesh() {
    static std::weak_ptr<tivra::Mesh> kept;
    return KeptSphere(kept, 24, 12);
}

MeshPtr BallShadowMesh() {
    static std::weak_ptr<tivra::Mesh> kept;
    return KeptSphere(kept, 16, 8);
}

LitMaterialPtr BallMaterial(int id) {
    auto material = HallMaterial(Color::White(), 0.12f);
    material->texture = BallTexture(id);
    material->rim = 0.25f;
    return material;
}

BallInfo* BuildBall(tivra::Scene& scene, SceneObject* parent, int id) {
    SceneObject* o = parent->CreateChild(id == 0 ? "CueBall" : "Ball" + std::to_string(id));
    tivra::Engine::ActivationBatch batch;
    auto* sphere = o->AddComponent<tivra::SphereCollider>();
    sphere->SetRadius(R);
    sphere->SetMaterial({.bounce = 0.96f, .friction = 0.0f});
    auto* body = o->AddComponent<tivra::Rigidbody>();
    auto* renderer = o->AddComponent<tivra::MeshRenderer>();
    // Every ball has its own picture, on the one sphere they share.
    renderer->mesh = BallMesh();
    // In the shadow map a ball is a dozen texels across: a sphere of a sixth the triangles casts the same shadow.
    renderer->shadowMesh = BallShadowMesh();
    renderer->lightBounds = PlayArea();
    renderer->material = BallMaterial(id);
    auto* shadow = o->AddComponent<tivra::BlobShadow>();
    shadow->radius = R * 1.3f;
    shadow->strength = 0.45f;
    // Hosts and tests find the balls by name; only the cue ball in hand takes touches.
    auto* inspectable = o->AddComponent<tivra::Inspectable>();
    inspectable->label = id == 0 ? "Cue Ball" : "Ball " + std::to_string(id);
    inspectable->takesTouches = false;
    auto* info = o->AddComponent<BallInfo>();
    info->id = id;
    info->isCueBall = id == 0;
    info->rb = tivra::Ref(body);
    info->sphereCollider = tivra::Ref(sphere);
    (void)scene;
    return info;
}

}  // namespace Tivra3PrimePool
