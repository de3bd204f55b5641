#include "games/fieldgoal/scene/stadium.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/texture.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render3d/blob_shadow.h"
#include "engine/render3d/camera_rig.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/pools/pool_object.h"
#include "framework/pools/prefab.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/world/mesh_warm_up.h"
#include "games/fieldgoal/rules/kick_schedule.h"
#include "games/fieldgoal/scene/crowd_figure.h"
#include "games/fieldgoal/world/ball.h"
#include "games/fieldgoal/world/ball_trail.h"
#include "games/fieldgoal/world/camera_controller.h"
#include "games/fieldgoal/world/camera_flashes.h"
#include "games/fieldgoal/world/goal.h"
#include "games/fieldgoal/world/holder_animator.h"
#include "games/fieldgoal/world/pigeon.h"
#include "games/fieldgoal/world/player_jig.h"
#include "games/fieldgoal/world/powerup_cards.h"
#include "games/fieldgoal/world/wind_display.h"
#include "games/fieldgoal/world/wind_tassel.h"

namespace Tivra3PrimeFieldGoalKicker {

using tivra::Color;
using tivra::LitMaterial;
using tivra::MeshRenderer;
using tivra::SceneObject;
using tivra::Vec3;
namespace meshkit = tivra::meshkit;

namespace {

// The crowd's colours and places come from a fixed little generator: the same stands in every game.
struct Scatter {
    uint32_t state = 2463534242u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state % 10000) / 10000.0f;
    }
};

struct Look {
    Color grass, grassDark, endZone, post, seats, sky, horizon, crowd[5], jersey, helmet, clouds, board;
};

Look LookOf(bool pn) {
    if (pn) {
        return {Color::Hex(0x2f7d4a),
                Color::Hex(0x276b3f),
                Color::Hex(0x5b2a86),
                Color::Hex(0xf5e663),
                Color::Hex(0x2a2440),
                Color::Hex(0x0c0a24),
                Color::Hex(0x4a2e74),
                {Color::Hex(0xb388ff), Color::Hex(0xffffff), Color::Hex(0x7c4dff), Color::Hex(0xffd54f),
                 Color::Hex(0x4a148c)},
                Color::Hex(0x6a1b9a),
                Color::Hex(0xffd54f),
                Color(0.55f, 0.45f, 0.8f, 0.55f),
                Color::Hex(0xb388ff)};
    }
    return {
        Color::Hex(0x3f9a4b),
        Color::Hex(0x368a42),
        Color::Hex(0x0d47a1),
        Color::Hex(0xffd23f),
        Color::Hex(0x37474f),
        Color::Hex(0x3b6fc4),
        Color::Hex(0xbfd9f2),
        {Color::Hex(0xe53935), Color::Hex(0xffffff), Color::Hex(0x1e88e5), Color::Hex(0xfdd835), Color::Hex(0x43a047)},
        Color::Hex(0xc62828),
        Color::Hex(0x1565c0),
        Color(1, 1, 1, 0.9f),
        Color::Hex(0xffd23f)};
}

// The materials a skin repaints, each with the colour it takes from a skin's look.
struct Paints {
    std::vector<std::pair<tivra::LitMaterialPtr, std::function<Color(const Look&)>>> entries;
    tivra::LitMaterialPtr Add(tivra::LitMaterialPtr material, std::function<Color(const Look&)> colour) {
        entries.emplace_back(material, std::move(colour));
        return material;
    }
};
Paints* paints = nullptr;

tivra::LitMaterialPtr Paint(const Look& look, float roughness, float metallic, std::function<Color(const Look&)> of) {
    auto m = LitMaterial::Make(of(look), roughness, metallic);
    return paints ? paints->Add(m, std::move(of)) : m;
}

MeshRenderer* Draw(SceneObject& object, tivra::MeshPtr mesh, tivra::LitMaterialPtr material, bool shadows = true) {
    auto* r = object.AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(material);
    r->castShadows = shadows;
    return r;
}

SceneObject* Piece(SceneObject& parent, const char* name, Vec3 at) {
    SceneObject* o = parent.CreateChild(name);
    o->SetLocalPosition(at);
    return o;
}

// A picture that repeats without a seam: soft clouds, puffs of white whose density wraps at the edges.
tivra::TexturePtr CloudPicture() {
    constexpr int kSize = 128;
    Scatter scatter{.state = 912367u};
    struct Puff {
        float x, y, r;
    };
    std::vector<Puff> puffs;
    for (int i = 0; i < 22; ++i) {
        const float x = scatter.Next() * kSize, y = scatter.Next() * kSize * 0.5f;
        // A cloud is a few puffs in a row along the picture's x.
        for (int k = 0; k < 4; ++k) {
            puffs.push_back(
                {x + float(k) * 7 * (scatter.Next() + 0.5f), y + (scatter.Next() - 0.5f) * 6, 5 + scatter.Next() * 7});
        }
        if (i % 2) {
            puffs.back().y += kSize * 0.5f;
        }
    }
    std::vector<uint8_t> pixels(size_t(kSize) * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float density = 0;
            for (const Puff& p : puffs) {
                float dx = std::fmod(std::abs(float(x) - p.x), float(kSize));
                float dy = std::fmod(std::abs(float(y) - p.y), float(kSize));
                dx = std::min(dx, kSize - dx);
                dy = std::min(dy, kSize - dy);
                density += std::exp(-(dx * dx + dy * dy) / (p.r * p.r));
            }
            const float a = std::clamp((density - 0.45f) * 1.4f, 0.0f, 1.0f);
            const float shade = 1 - 0.18f * std::clamp(density - 1.2f, 0.0f, 1.0f);
            uint8_t* px = &pixels[(size_t(y) * kSize + size_t(x)) * 4];
            px[0] = px[1] = uint8_t(255 * shade);
            px[2] = 255;
            px[3] = uint8_t(255 * a);
        }
    }
    auto t = tivra::Texture::FromPixels(kSize, kSize, tivra::TextureFormat::Rgba8, std::move(pixels), "fg_clouds");
    t->SetWrap(tivra::TextureWrap::Repeat);
    return t;
}

// A ribbon board's running pattern: bright chevrons on a dark band, one tile across.
tivra::TexturePtr RibbonPicture() {
    constexpr int kWide = 64, kHigh = 16;
    std::vector<uint8_t> pixels(size_t(kWide) * kHigh * 4, 255);
    for (int y = 0; y < kHigh; ++y) {
        for (int x = 0; x < kWide; ++x) {
            const int fromMiddle = std::abs(2 * y - (kHigh - 1)) / 2;
            const int u = (x + fromMiddle) % 16;
            const bool chevron = u < 5 && y > 1 && y < kHigh - 2;
            const bool rim = y == 0 || y == kHigh - 1;
            const uint8_t v = chevron ? 255 : rim ? 200 : 40;
            uint8_t* px = &pixels[(size_t(y) * kWide + size_t(x)) * 4];
            px[0] = px[1] = px[2] = v;
            px[3] = 255;
        }
    }
    auto t = tivra::Texture::FromPixels(kWide, kHigh, tivra::TextureFormat::Rgba8, std::move(pixels), "fg_ribbon");
    t->SetWrap(tivra::TextureWrap::Repeat);
    return t;
}

// The sky's clouds: a sheet high over the stadium whose picture the wind drives.
WindClouds* BuildClouds(SceneObject& root, const Look& look) {
    SceneObject* sky = Piece(root, "WindClouds", {0, 60, -40});
    auto clouds = Paint(look, 1, 0, [](const Look& l) { return l.clouds; });
    clouds->texture = CloudPicture();
    clouds->unlit = true;
    clouds->mode = tivra::SurfaceMode::Transparent;
    clouds->doubleSided = true;
    clouds->receiveShadows = false;
    Draw(*sky, meshkit::Plane({900, 900}, 1, 1, {10, 10}), clouds, false);
    auto* w = sky->AddComponent<WindClouds>();
    w->metresPerTile = 90;
    return w;
}

// The field: grass in alternating five-yard bands, the lines every five yards, the end zone and the hash marks.
void BuildField(SceneObject& root, const Look& look) {
    SceneObject* field = Piece(root, "Field", {0, 0, 0});
    auto grass = Paint(look, 0.9f, 0, [](const Look& l) { return l.grass; });
    auto band = Paint(look, 0.9f, 0, [](const Look& l) { return l.grassDark; });
    auto chalk = LitMaterial::Make(Color::Hex(0xf4f4f0), 0.8f);
    Draw(*Piece(*field, "Turf", {0, -0.02f, -40}), meshkit::Plane({90, 190}), grass, false);
    for (int yards = 0; yards < 110; yards += 10) {
        const float z = -YardsToMeters(float(yards) + 5) + YardsToMeters(2.5f) - YardsToMeters(5);
        Draw(*Piece(*field, "band", {0, -0.01f, z + YardsToMeters(2.5f)}), meshkit::Plane({48.8f, YardsToMeters(5)}),
             band, false);
    }
    for (int yards = 0; yards <= 110; yards += 5) {
        Draw(*Piece(*field, "Line", {0, 0.002f, -YardsToMeters(float(yards))}), meshkit::Plane({48.8f, 0.12f}), chalk,
             false);
    }
    for (float x : {-24.4f, 24.4f}) {
        Draw(*Piece(*field, "Sideline", {x, 0.003f, -40}), meshkit::Plane({0.2f, 150}), chalk, false);
    }
    auto endZone = Paint(look, 0.85f, 0, [](const Look& l) { return l.endZone; });
    Draw(*Piece(*field, "EndZone", {0, 0.001f, YardsToMeters(5)}), meshkit::Plane({48.8f, YardsToMeters(10)}), endZone,
         false);
    // The field's layers lie under everything else: drawn after the rest of the opaque meshes, they are shaded only
    // where nothing stands on them (drawn in their turns by their middles' distances, the turf was shaded under the
    // goal, the stands and the crowd beyond its middle, and then drawn over). Among themselves they keep their order,
    // as the layers a few millimetres apart need.
    for (const auto& layer : {grass, band, chalk, endZone}) {
        layer->renderQueue = tivra::kRenderQueueGeometry + 1;
    }
    auto* ground = field->CreateChild("Ground");
    ground->SetLocalPosition({0, -0.5f, -40});
    ground->AddComponent<tivra::BoxCollider>()->SetSize({200, 1, 300});
    ground->AddComponent<GroundPlane>();
}

// The goal: the crossbar 10 feet up, the uprights over it, the curved support behind, the plane of judgement, the
// projection's markers, the golden target and the goal-side cameras.
std::vector<WindTassel*> tassels;

Goal* BuildGoal(SceneObject& root, const Look& look) {
    SceneObject* g = Piece(root, "Goal", {0, 0, YardsToMeters(10)});
    auto* goal = g->AddComponent<Goal>();
    auto paint = Paint(look, 0.35f, 0.2f, [](const Look& l) { return l.post; });
    const float bar = Goal::kCrossbarHeight;
    const float half = Goal::kOpeningWidth / 2;
    SceneObject* crossbar = Piece(*g, "Crossbar", {0, bar, 0});
    Draw(*crossbar, meshkit::Cylinder(0.09f, Goal::kOpeningWidth * Goal::kWideFactor, 20), paint)->castShadows = true;
    crossbar->SetLocalRotation(tivra::EulerDegrees({0, 0, 90}));
    crossbar->AddComponent<tivra::BoxCollider>()->SetSize({0.18f, Goal::kOpeningWidth * Goal::kWideFactor, 0.18f});
    SceneObject* support = Piece(*g, "Support", {0, bar / 2, 1.6f});
    Draw(*support, meshkit::Cylinder(0.14f, bar, 20), paint);
    SceneObject* neck = Piece(*g, "Neck", {0, bar, 0.8f});
    Draw(*neck, meshkit::Cylinder(0.12f, 1.6f, 16), paint);
    neck->SetLocalRotation(tivra::EulerDegrees({90, 0, 0}));
    auto pad = LitMaterial::Make(Color::Hex(0x1a237e), 0.8f);
    Draw(*Piece(*g, "Pad", {0, 1, 1.6f}), meshkit::Cylinder(0.3f, 2, 20), pad);
    const char* names[] = {"leftUpright", "rightUpright"};
    for (int side = 0; side < 2; ++side) {
        SceneObject* upright = Piece(*g, names[side], {side == 0 ? -half : half, bar + 4.5f, 0});
        Draw(*upright, meshkit::Cylinder(0.07f, 9, 16), paint);
        upright->AddComponent<tivra::CapsuleCollider>()->SetSize(0.07f, 9);
        upright->AddComponent<GoalPost>();
        // The streamer at the top, a chain of links that the kick's wind blows.
        SceneObject* top = Piece(*upright, "Tassel", {0, 4.55f, 0});
        auto* tassel = top->AddComponent<WindTassel>();
        tassel->ClothRoot = tivra::Ref(Piece(*top, "ClothRoot", {0, 0, 0}));
        auto ribbon = LitMaterial::Make(Color::Hex(0xff6d00), 0.6f);
        ribbon->doubleSided = true;
        // Each link is a few pixels across from every camera: one bevel a rounded edge is as round as more.
        for (int k = 0; k < 6; ++k) {
            SceneObject* link = Piece(*g, "TasselLink", {0, 0, 0});
            Draw(*link, meshkit::RoundedBox({0.12f, 0.17f, 0.015f}, 0.005f, 1), ribbon, false);
            tassel->links.push_back(tivra::Ref(link));
        }
        tassels.push_back(tassel);
        (side == 0 ? goal->leftUpright : goal->rightUpright) = tivra::Ref(upright);
    }
    SceneObject* plane = Piece(*g, "GoalPlane", {0, bar + Goal::kPlaneHeight / 2, 0});
    plane->SetLocalScale({Goal::kOpeningWidth, Goal::kPlaneHeight, 1});
    goal->GoalPlane = tivra::Ref(plane);
    // The golden ball's target sits just behind the middle of the opening, over the bar.
    SceneObject* target = Piece(*g, "GoldenBallTarget", {0, bar + 2.5f, 3});
    Draw(*target, meshkit::Torus(0.6f, 0.06f, 32, 10), [] {
        auto m = LitMaterial::Make(Color::Hex(0xffc400), 0.2f, 0.9f);
        m->emissive = Color::Hex(0x7a5200);
        return m;
    }());
    goal->GoldenBallTarget = tivra::Ref(target);
    // Shown only while the golden ball flies to it.
    target->SetActive(false);
    // The projection's markers in the plane's frame: near misses within a metre and a half of an upright or the bar.
    const float wideX = 0.5f + 1.5f / Goal::kOpeningWidth;
    goal->markers = {
        .farLeft = -wideX, .left = -0.5f, .right = 0.5f, .farRight = wideX, .low = -0.5f - 1.5f / Goal::kPlaneHeight};
    for (const auto& [name, at, yaw] :
         {std::tuple{"LowCameraNode", Vec3(0, 1.2f, 12), 180.0f}, std::tuple{"LeftCameraNode", Vec3(-8, 4, 6), 125.0f},
          std::tuple{"RightCameraNode", Vec3(8, 4, 6), -125.0f}}) {
        SceneObject* node = Piece(*g, name, at);
        node->SetLocalRotation(tivra::EulerDegrees({-8, yaw, 0}));
        // The goal's cameras look up at a ball coming down on them: a little wider for the low one.
        node->AddComponent<CameraNode>()->FieldOfView = std::string(name) == "LowCameraNode" ? 48.0f : 44.0f;
        (std::string(name) == "LowCameraNode"    ? goal->LowCameraNode
         : std::string(name) == "LeftCameraNode" ? goal->LeftCameraNode
                                                 : goal->RightCameraNode) = tivra::Ref(node);
    }
    return goal;
}

// Four power-up cards hung in the opening over the bar, two rows of two; each a coloured board with its label,
// hidden until a kick offers it.
PowerupWHud* BuildCards(Goal& goal) {
    SceneObject& g = goal.Owner();
    auto* hud = g.AddComponent<PowerupWHud>();
    const float bar = Goal::kCrossbarHeight;
    for (const tivra::Vec2 at : {tivra::Vec2(-1.35f, bar + 1.4f), tivra::Vec2(1.35f, bar + 1.4f),
                                 tivra::Vec2(-1.35f, bar + 3.1f), tivra::Vec2(1.35f, bar + 3.1f)}) {
        SceneObject* card = Piece(g, "PowerupCard", {at.x, at.y, 0.1f});
        auto face = LitMaterial::Make(Color::White(), 0.4f);
        face->emissive = Color(0.2f, 0.2f, 0.2f);
        face->mode = tivra::SurfaceMode::Transparent;
        Draw(*card, meshkit::RoundedBox({1.6f, 1.1f, 0.06f}, 0.12f), face, false);
        SceneObject* text = Piece(*card, "Label", {0, 0.12f, -0.05f});
        auto* label = text->AddComponent<tivra::WorldLabel>();
        label->size = {1.5f, 0.5f};
        label->style.size = 0.3f;
        label->style.weight = tivra::FontWeight::Black;
        label->style.align = tivra::TextAlign::Center;
        label->billboard = false;
        // The free points it gives, under its name.
        SceneObject* points = Piece(*card, "Points", {0, -0.2f, -0.05f});
        auto* pointsLabel = points->AddComponent<tivra::WorldLabel>();
        pointsLabel->size = {1.5f, 0.3f};
        pointsLabel->style.size = 0.2f;
        pointsLabel->style.weight = tivra::FontWeight::Black;
        pointsLabel->style.align = tivra::TextAlign::Center;
        pointsLabel->billboard = false;
        // Its frame: gold for a power-up kept in a slot, white for one that acts as it is picked up.
        auto frame = [&](const char* name, Color colour) {
            SceneObject* f = Piece(*card, name, {0, 0, 0.025f});
            auto m = LitMaterial::Make(colour, 0.35f);
            m->emissive = Color(colour.r * 0.3f, colour.g * 0.3f, colour.b * 0.3f);
            Draw(*f, meshkit::RoundedBox({1.76f, 1.26f, 0.04f}, 0.16f), m, false);
            return f;
        };
        SceneObject* activeFrame = frame("ActiveFrame", Color::Hex(0xffc400));
        SceneObject* passiveFrame = frame("PassiveFrame", Color::Hex(0xf5f5f5));
        // The pickup timer along its foot: the time left, bright, over the time gone, dark.
        auto bar = [&](const char* name, float z) {
            SceneObject* b = Piece(*card, name, {0, -0.42f, z});
            auto m = LitMaterial::Make(Color::White(), 0.5f);
            m->unlit = true;
            Draw(*b, meshkit::RoundedBox({1.36f, 0.11f, 0.02f}, 0.04f, 2), m, false);
            return b;
        };
        SceneObject* negative = bar("mask_Negative", -0.045f);
        SceneObject* positive = bar("mask_Positive", -0.06f);
        card->SetActive(false);
        hud->Targets.push_back({.object = tivra::Ref(card),
                                .mask_Positive = tivra::Ref(positive),
                                .mask_Negative = tivra::Ref(negative),
                                .activeFrame = tivra::Ref(activeFrame),
                                .passiveFrame = tivra::Ref(passiveFrame),
                                .val_Points = tivra::Ref(points)});
    }
    // The dead-centre ring: gold, facing the kicker, shown where such a kick crosses.
    SceneObject* ring = Piece(g, "DeadCenterIndicator", {0, bar + 1, 0});
    ring->SetLocalRotation(tivra::EulerDegrees({90, 0, 0}));
    auto gold = LitMaterial::Make(Color::Hex(0xffd54f), 0.3f);
    gold->unlit = true;
    gold->mode = tivra::SurfaceMode::Transparent;
    Draw(*ring, meshkit::Torus(0.5f, 0.05f, 40, 8), gold, false);
    ring->SetActive(false);
    hud->DeadCenterIndicator = tivra::Ref(ring);
    hud->onShown = [](PowerupCard& card) {
        tivra::SceneObject* o = card.object.TryGet();
        if (!o) {
            return;
        }
        // The card in its power-up's colour; the timer's bars that colour brightened and darkened.
        const Color c = card.tuning.fxColor;
        if (auto* r = o->GetComponent<MeshRenderer>()) {
            r->material->baseColor = c.WithAlpha(0.85f);
        }
        const Color bright(c.r + (1 - c.r) * 0.5f, c.g + (1 - c.g) * 0.5f, c.b + (1 - c.b) * 0.5f,
                           c.a + (1 - c.a) * 0.5f);
        const Color dark(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, (c.a + 1) / 2);
        for (auto [bar, colour] :
             {std::pair{card.mask_Positive.TryGet(), bright}, {card.mask_Negative.TryGet(), dark}}) {
            if (MeshRenderer* r = bar ? bar->GetComponent<MeshRenderer>() : nullptr) {
                r->material->baseColor = colour;
            }
        }
        if (auto* label = o->GetComponentInChildren<tivra::WorldLabel>()) {
            label->text = card.tuning.ButtonTxt;
        }
        if (tivra::SceneObject* p = card.val_Points.TryGet()) {
            if (auto* label = p->GetComponent<tivra::WorldLabel>()) {
                label->text = card.tuning.SubPoints >= 1 ? tivra::Format("+{0}", card.tuning.SubPoints) : "";
            }
        }
    };
    return hud;
}

// The bonus bird's perches on the goal, the two turning points of its flight across the field in front of it, and the
// bird: a grey body with its head, beak and flapping wings, a wide trigger that a passing kick scares it with and a
// small one that a kick explodes it with.
PigeonMgr* BuildPigeons(SceneObject& root, Goal& goal) {
    SceneObject* holder = Piece(root, "Pigeons", {0, 0, 0});
    auto* mgr = holder->AddComponent<PigeonMgr>();
    const Vec3 g = goal.Owner().Position();
    const float bar = Goal::kCrossbarHeight, half = Goal::kOpeningWidth / 2;
    // On the crossbar, where a kick clearing it passes close enough to scare it, and beside its ends.
    mgr->SpawnDatas = {{g + Vec3(-half * 0.45f, bar + 0.2f, 0), 160, 100},
                       {g + Vec3(half * 0.45f, bar + 0.2f, 0), -160, 100},
                       {g + Vec3(-half - 0.4f, bar + 0.2f, 0), 180, 60},
                       {g + Vec3(half + 0.4f, bar + 0.2f, 0), 180, 60}};
    mgr->TargetA = tivra::Ref(Piece(root, "PigeonTargetA", g + Vec3(-16, 7, -6)));
    mgr->TargetB = tivra::Ref(Piece(root, "PigeonTargetB", g + Vec3(16, 7, -6)));
    auto feathers = LitMaterial::Make(Color::Hex(0x9e9ea8), 0.8f);
    auto dark = LitMaterial::Make(Color::Hex(0x5c5c6e), 0.8f);
    auto beak = LitMaterial::Make(Color::Hex(0xffb300), 0.5f);
    mgr->makePigeon = [feathers, dark, beak](SceneObject& parent) -> Pigeon* {
        SceneObject* bird = parent.CreateChild("Pigeon");
        Draw(*Piece(*bird, "Body", {0, 0, 0}),
             meshkit::Transformed(*meshkit::Sphere(0.22f, 16, 10),
                                  meshkit::Place({0, 0, 0}, {0, 0, 0}, {1, 0.9f, 1.4f})),
             feathers);
        Draw(*Piece(*bird, "Head", {0, 0.18f, 0.26f}), meshkit::Sphere(0.12f, 12, 8), dark);
        Draw(*Piece(*bird, "Beak", {0, 0.16f, 0.4f}), meshkit::Cone(0.04f, 0.1f, 8), beak)
            ->Owner()
            .SetLocalRotation(tivra::EulerDegrees({90, 0, 0}));
        SceneObject* wings = Piece(*bird, "Wings", {0, 0.05f, 0});
        Draw(*wings, meshkit::RoundedBox({0.95f, 0.03f, 0.26f}, 0.01f), dark);
        auto* pigeon = bird->AddComponent<Pigeon>();
        pigeon->wings = tivra::Ref(wings);
        SceneObject* scare = Piece(*bird, "ScareTrigger", {0, 0, 0});
        auto* scareCollider = scare->AddComponent<tivra::CapsuleCollider>();
        scareCollider->SetSize(2.5f, 5);
        scareCollider->SetTrigger(true);
        pigeon->ScareCollider = tivra::Ref<tivra::Collider>(scareCollider);
        SceneObject* impact = Piece(*bird, "ImpactTrigger", {0, 0, 0});
        auto* impactCollider = impact->AddComponent<tivra::CapsuleCollider>();
        impactCollider->SetSize(0.9f, 1.8f);
        impactCollider->SetTrigger(true);
        pigeon->ImpactCollider = tivra::Ref<tivra::Collider>(impactCollider);
        return pigeon;
    };
    return mgr;
}

// How many sections a stand's crowd is cut into along its length: a few metres each, about what the kicker's camera
// sees across at the stand behind the goal a fifth of.
int CrowdSections(float length) {
    constexpr float kSectionMetres = 6;
    return std::max(1, int(std::ceil(length / kSectionMetres)));
}

// A bank of seats rising away from the field, filled with the crowd: meshes of many small figures.
CameraFlasher* BuildStand(SceneObject& root, const Look& look, Vec3 at, float yaw, float length, Scatter& scatter) {
    SceneObject* stand = Piece(root, "Stand", at);
    stand->SetLocalRotation(tivra::EulerDegrees({0, yaw, 0}));
    std::vector<meshkit::Part> steps;
    // Two segments to each rounded edge, a third of the triangles of four: from every camera the 5 cm edge is a
    // pixel or two across.
    const auto step = meshkit::RoundedBox({length, 0.9f, 1.4f}, 0.05f, 2);
    for (int row = 0; row < 12; ++row) {
        steps.push_back({step, meshkit::Place({0, 0.45f + row * 0.9f, row * 1.3f})});
    }
    Draw(*stand, meshkit::Merge(steps), Paint(look, 0.8f, 0, [](const Look& l) { return l.seats; }), false);
    // The ribbon board along the front of the lowest row, its chevrons running.
    SceneObject* ribbon = Piece(*stand, "RibbonBoard", {0, 0.45f, -0.72f});
    ribbon->SetLocalRotation(tivra::EulerDegrees({-90, 0, 0}));
    auto board = Paint(look, 1, 0, [](const Look& l) { return l.board; });
    board->texture = RibbonPicture();
    board->unlit = true;
    board->doubleSided = true;
    board->receiveShadows = false;
    Draw(*ribbon, meshkit::Plane({length, 0.86f}, 1, 1, {length / 3.4f, 1}), board, false);
    ribbon->AddComponent<Tivra3PrimeCommon::MaterialBasicScroll>()->scrollVector = {0.8f, 0};
    // Cut edges shaded round: at the stands' distance a figure looks as a rounded box does, and the crowd's
    // thousands of figures are most of the stadium's triangles.
    const auto body = CrowdFigure({0.45f, 0.7f, 0.35f}, 0.12f);
    // The crowd of each colour in sections along the stand, so that a camera draws only the sections in its view
    // (the kicker's sees a third of the stand behind the goal and none of the side stands): every vertex is sent
    // to the driver in each frame that draws it.
    const int sections = CrowdSections(length);
    std::vector<std::vector<meshkit::Part>> people(size_t(5 * sections));
    for (int row = 0; row < 12; ++row) {
        for (float x = -length / 2 + 0.4f; x < length / 2 - 0.4f; x += 0.62f) {
            if (scatter.Next() < 0.18f) {
                continue;
            }
            const int colour = int(scatter.Next() * 5) % 5;
            const float lift = scatter.Next() * 0.25f;
            const int section = std::clamp(int((x + length / 2) / length * float(sections)), 0, sections - 1);
            people[size_t(colour * sections + section)].push_back(
                {body, meshkit::Place({x, 1.25f + row * 0.9f + lift, row * 1.3f})});
        }
    }
    for (int c = 0; c < 5; ++c) {
        auto paint = Paint(look, 0.9f, 0, [c](const Look& l) { return l.crowd[c]; });
        for (int k = 0; k < sections; ++k) {
            if (!people[size_t(c * sections + k)].empty()) {
                Draw(*stand->CreateChild("Crowd"), meshkit::Merge(people[size_t(c * sections + k)]), paint, false);
            }
        }
    }
    // The crowd's cameras: spots among the seats where flashes go off, faster the longer the streak.
    SceneObject* flashObject = stand->CreateChild("Flashes");
    auto* flasher = flashObject->AddComponent<CameraFlasher>();
    for (int i = 0; i < 60; ++i) {
        const int row = int(scatter.Next() * 12) % 12;
        flasher->points.push_back({(scatter.Next() - 0.5f) * (length - 1), 1.9f + row * 0.9f, row * 1.3f - 0.3f});
    }
    return flasher;
}

void BuildLights(SceneObject& root, const Look& look, bool pn) {
    auto steel = LitMaterial::Make(Color::Hex(0x90a4ae), 0.4f, 0.6f);
    auto lamp = LitMaterial::Make(Color::White(), 0.2f);
    lamp->emissive = pn ? Color::Hex(0xe1bee7) : Color::Hex(0xfff8e1);
    for (const Vec3& at : {Vec3(-42, 0, -70), Vec3(42, 0, -70), Vec3(-42, 0, 20), Vec3(42, 0, 20)}) {
        SceneObject* tower = Piece(root, "Floodlight", at);
        Draw(*Piece(*tower, "Mast", {0, 14, 0}), meshkit::Cylinder(0.4f, 28, 12), steel, false);
        SceneObject* head = Piece(*tower, "Lamps", {0, 28.5f, 0});
        head->SetLocalRotation(tivra::EulerDegrees({20, at.x < 0 ? 60.0f : -60.0f, 0}));
        Draw(*head, meshkit::RoundedBox({6, 3, 0.5f}, 0.2f), lamp, false);
    }
    (void)look;
}

// The kicker and the holder on their jig, the tee's ball point and the jig's camera nodes.
// A kicker of the scenes around play: legs, body, helmet, with his blob of shadow.
SceneObject* BuildFigure(SceneObject& root, const char* name, Vec3 at, bool pn) {
    SceneObject* f = Piece(root, name, at);
    auto jersey = Paint(LookOf(pn), 0.7f, 0, [](const Look& l) { return l.jersey; });
    auto helmet = Paint(LookOf(pn), 0.25f, 0.3f, [](const Look& l) { return l.helmet; });
    auto pants = LitMaterial::Make(Color::Hex(0xeeeeee), 0.7f);
    auto skin = LitMaterial::Make(Color::Hex(0xc68642), 0.6f);
    Draw(*Piece(*f, "Legs", {0, 0.55f, 0}), meshkit::Capsule(0.2f, 1.1f), pants);
    Draw(*Piece(*f, "Body", {0, 1.35f, 0}), meshkit::Capsule(0.27f, 0.8f), jersey);
    Draw(*Piece(*f, "Helmet", {0, 1.9f, 0}), meshkit::Sphere(0.2f, 20, 12), helmet);
    for (float side : {-1.0f, 1.0f}) {
        SceneObject* arm = Piece(*f, "Arm", {side * 0.38f, 1.55f, 0});
        arm->SetLocalRotation(tivra::EulerDegrees({0, 0, side * -35}));
        Draw(*arm, meshkit::Capsule(0.08f, 0.6f), jersey);
        Draw(*Piece(*arm, "Hand", {0, 0.34f, 0}), meshkit::Sphere(0.08f, 10, 6), skin);
    }
    f->AddComponent<tivra::BlobShadow>()->radius = 0.5f;
    return f;
}

PlayerJig* BuildJig(SceneObject& root, SceneObject& endZone, bool pn) {
    SceneObject* j = Piece(root, "PlayerJig", {0, 0, -YardsToMeters(30)});
    auto* jig = j->AddComponent<PlayerJig>();
    jig->EndZone = tivra::Ref(&endZone);
    auto jersey = Paint(LookOf(pn), 0.7f, 0, [](const Look& l) { return l.jersey; });
    auto pants = LitMaterial::Make(Color::Hex(0xeeeeee), 0.7f);
    auto skin = LitMaterial::Make(Color::Hex(0xc68642), 0.6f);
    auto helmet = Paint(LookOf(pn), 0.25f, 0.3f, [](const Look& l) { return l.helmet; });
    SceneObject* kicker = Piece(*j, "Kicker", {-1.3f, 0, -2.2f});
    kicker->SetLocalScale(0.92f);
    Draw(*Piece(*kicker, "Legs", {0, 0.55f, 0}), meshkit::Capsule(0.2f, 1.1f), pants);
    Draw(*Piece(*kicker, "Body", {0, 1.35f, 0}), meshkit::Capsule(0.27f, 0.8f), jersey);
    Draw(*Piece(*kicker, "Helmet", {0, 1.9f, 0}), meshkit::Sphere(0.2f, 20, 12), helmet);
    kicker->AddComponent<tivra::BlobShadow>()->radius = 0.5f;
    // The kick's distance painted on the turf ahead of the tee, read from behind the kicker.
    SceneObject* yardage = Piece(*j, "YardageTxt", {-1.6f, 0.02f, 6.5f});
    yardage->SetLocalRotation(tivra::EulerDegrees({90, 0, 0}));
    auto* yards = yardage->AddComponent<tivra::WorldLabel>();
    yards->size = {3, 1.4f};
    yards->style.size = 1.1f;
    yards->style.weight = tivra::FontWeight::Black;
    yards->style.align = tivra::TextAlign::Center;
    yards->billboard = false;
    jig->YardageTxt = tivra::Ref(yards);
    SceneObject* holder = Piece(*j, "Holder", {0.75f, 0, 0.15f});
    holder->SetLocalScale(0.85f);
    Draw(*Piece(*holder, "Knees", {0, 0.3f, 0}), meshkit::Capsule(0.2f, 0.6f), pants);
    // His upper body turns at the hips, his helmet on it.
    SceneObject* torso = Piece(*holder, "Torso", {0, 0.5f, 0});
    Draw(*Piece(*torso, "Body", {0, 0.3f, 0}), meshkit::Capsule(0.26f, 0.7f), jersey);
    SceneObject* head = Piece(*torso, "Helmet", {0, 0.75f, 0});
    Draw(*head, meshkit::Sphere(0.19f, 20, 12), helmet);
    Draw(*Piece(*head, "Facemask", {0, -0.02f, -0.17f}), meshkit::RoundedBox({0.2f, 0.1f, 0.05f}, 0.02f),
         LitMaterial::Make(Color::Hex(0xeeeeee), 0.5f));
    Draw(*Piece(*holder, "Hand", {-0.4f, 0.35f, 0}), meshkit::Sphere(0.07f, 10, 6), skin);
    holder->AddComponent<tivra::BlobShadow>()->radius = 0.45f;
    jig->visuals = {tivra::Ref(kicker), tivra::Ref(holder), tivra::Ref(yardage)};
    auto* animator = j->AddComponent<HolderAnimator>();
    animator->jig = tivra::Ref(jig);
    animator->holder = tivra::Ref(holder);
    animator->torso = tivra::Ref(torso);
    animator->helmet = tivra::Ref(head);
    SceneObject* ballPoint = Piece(*j, "BallPoint", {0, 0.2f, 0});
    jig->BallPoint = tivra::Ref(ballPoint);
    SceneObject* shot = Piece(*j, "ShotCameraNode", {0, 2.1f, -7.4f});
    shot->SetLocalRotation(tivra::EulerDegrees({6, 0, 0}));
    jig->ShotCameraNode = tivra::Ref(shot);
    SceneObject* tracking = Piece(*j, "TrackingCameraNode", {0, 2.6f, -8.5f});
    tracking->SetLocalRotation(tivra::EulerDegrees({4, 0, 0}));
    jig->TrackingCameraNode = tivra::Ref(tracking);
    // The shot's camera keeps the main camera's lens, by which the pull is measured; the others have their own.
    tracking->AddComponent<CameraNode>()->FieldOfView = 40;
    SceneObject* follow = Piece(root, "FollowCameraNode", {0, 3, -30});
    follow->AddComponent<CameraNode>()->FieldOfView = 38;
    jig->FollowCameraNode = tivra::Ref(follow);
    jig->BallMgr = tivra::Ref(Piece(root, "BallMgr", {0, 0, 0}));
    // The ball's template: a brown oval with its white laces, a body of mass 1 and a sphere to touch with.
    auto leather = LitMaterial::Make(Color::Hex(0x7b3f1d), 0.55f);
    auto laces = LitMaterial::Make(Color::Hex(0xfafafa), 0.7f);
    auto ballMesh =
        meshkit::Merge({{meshkit::Sphere(0.11f, 24, 14), meshkit::Place({0, 0, 0}, {0, 0, 0}, {1, 1, 1.6f})},
                        {meshkit::RoundedBox({0.03f, 0.02f, 0.12f}, 0.008f), meshkit::Place({0, 0.108f, 0})}});
    auto marker = LitMaterial::Make(Color(0, 0, 0, 0.3f), 1);
    marker->mode = tivra::SurfaceMode::Transparent;
    marker->unlit = true;
    // The golden ball's glow and the tail of sparks it streams.
    auto goldGlow = LitMaterial::Make(Color::Hex(0xffc83d, 0.55f));
    goldGlow->mode = tivra::SurfaceMode::Additive;
    goldGlow->unlit = true;
    goldGlow->receiveShadows = false;
    auto goldTail = LitMaterial::Make(Color::Hex(0xffe082, 0.4f));
    goldTail->mode = tivra::SurfaceMode::Additive;
    goldTail->unlit = true;
    goldTail->doubleSided = true;
    goldTail->receiveShadows = false;
    const tivra::MeshPtr glowMesh = meshkit::Sphere(0.3f, 16, 10);
    const tivra::MeshPtr tailMesh =
        meshkit::Merge({{meshkit::Cone(0.22f, 1.8f, 12), meshkit::Place({0, 0, 1.0f}, {-90, 0, 0})},
                        {meshkit::Cone(0.12f, 1.2f, 8), meshkit::Place({0.12f, 0.08f, 0.8f}, {-90, 0, 0})}});
    auto trailLook = LitMaterial::Make(Color::White());
    trailLook->mode = tivra::SurfaceMode::Additive;
    trailLook->unlit = true;
    trailLook->doubleSided = true;
    trailLook->receiveShadows = false;
    // The pooled ball: the ball, its ground marker and its trail under one object, which goes back to the pool
    // whole.
    jig->BallPrefab = TivProto::MakePrefab("Ball",
                                           [ballMesh, leather, marker, goldGlow, goldTail, glowMesh, tailMesh,
                                            trailLook](SceneObject* pool) -> SceneObject* {
                                               SceneObject& parent = *pool->CreateChild("Ball");
                                               parent.AddComponent<TivProto::PoolObject>();
                                               SceneObject* b = parent.CreateChild("Ball");
                                               auto* r = b->AddComponent<MeshRenderer>();
                                               r->mesh = ballMesh;
                                               r->material = leather;
                                               auto* body = b->AddComponent<tivra::Rigidbody>();
                                               body->SetMass(1);
                                               body->SetDamping(0, 0.05f);
                                               body->SetMaxAngularVelocity(60);
                                               body->SetKinematic(true);
                                               auto* sphere = b->AddComponent<tivra::SphereCollider>();
                                               sphere->SetRadius(0.12f);
                                               tivra::PhysicsMaterial bounce;
                                               bounce.bounce = 0.45f;
                                               bounce.friction = 0.5f;
                                               sphere->SetMaterial(bounce);
                                               auto* ball = b->AddComponent<Ball>();
                                               SceneObject* ground = parent.CreateChild("BallGroundMarker");
                                               auto* dot = ground->AddComponent<MeshRenderer>();
                                               dot->mesh = meshkit::Cylinder(0.16f, 0.005f, 16);
                                               dot->material = marker;
                                               dot->castShadows = false;
                                               ball->groundMarker = tivra::Ref(ground);
                                               SceneObject* streak = parent.CreateChild("BallTrail");
                                               Draw(*streak, std::make_shared<tivra::Mesh>(), trailLook, false);
                                               auto* trail = streak->AddComponent<BallTrail>();
                                               trail->target = tivra::Ref(b);
                                               ball->trail = tivra::Ref(trail);
                                               SceneObject* golden = b->CreateChild("GoldenParticles");
                                               Draw(*golden, glowMesh, goldGlow, false);
                                               Draw(*golden->CreateChild("Tail"), tailMesh, goldTail, false);
                                               golden->SetActive(false);
                                               ball->goldenParticles = tivra::Ref(golden);
                                               return &parent;
                                           });
    (void)laces;
    return jig;
}

}  // namespace

StadiumParts BuildStadium(tivra::Scene& scene, bool pn) {
    const Look look = LookOf(pn);
    auto painted = std::make_shared<Paints>();
    paints = painted.get();
    tivra::PhysicsWorld& physics = tivra::PhysicsWorld::Get();
    physics.Reset();
    // A ball at 35 m/s moves 2 cm in an inner step: finer than the posts it may meet.
    physics.SetMaxInnerMove(0.02f);
    StadiumParts parts;
    SceneObject* root = scene.CreateObject("Stadium");
    parts.root = root;
    SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Perspective;
    camera->fieldOfView = 42;
    camera->nearPlane = 0.2f;
    camera->farPlane = 400;
    camera->background = look.sky;
    parts.camera = camera;
    auto* rig = cameraObject->AddComponent<tivra::CameraRig>();
    auto* controller = cameraObject->AddComponent<MainCameraController>();
    controller->rig = tivra::Ref(rig);
    // The framing is a 9:16 screen's: a narrower one sees the same width through a wider lens.
    auto* resize = cameraObject->AddComponent<CamResize>();
    resize->cam = tivra::Ref(camera);
    resize->aspect = 9.0f / 16.0f;
    resize->widenLens = true;
    controller->resize = tivra::Ref(resize);
    parts.mainCamera = controller;
    // What the kicks show later (the ball's flight, the wind arrow's view without the shadow map) is made ready over
    // the start screen's frames, a millisecond of each, so that its first frames, which see all three stands, stay
    // light.
    auto* warmUp = cameraObject->AddComponent<Tivra3PrimeCommon::MeshWarmUp>();
    warmUp->camera = tivra::Ref(camera);
    warmUp->msPerFrame = 1;
    // The power-up cards' and markers' blended states are built in the load: a software driver may build them
    // afresh on the next launch too (their programs are the stands'), and one would stop a start-screen frame.
    warmUp->blendedInLoad = true;

    SceneObject* sun = scene.CreateObject("Sun");
    sun->SetRotation(tivra::EulerDegrees({pn ? 60.0f : 48.0f, -30, 0}));
    auto* light = sun->AddComponent<tivra::Light>();
    light->intensity = pn ? 0.75f : 1.1f;
    light->color = pn ? Color::Hex(0xd1c4e9) : Color::Hex(0xfff3e0);
    light->castShadows = false;
    auto* env = sun->AddComponent<tivra::Environment>();
    env->skyLight = pn ? Color::Hex(0x8e7cc3) : Color::Hex(0xd6e8ff);
    env->groundLight = pn ? Color::Hex(0x2e4a3a) : Color::Hex(0x5d7a4a);
    env->ambientIntensity = pn ? 0.55f : 0.6f;
    env->skyTop = look.sky;
    env->skyHorizon = look.horizon;
    env->skyBottom = look.grassDark;
    env->fogColor = look.horizon;
    env->fogStart = 90;
    env->fogEnd = 260;

    BuildField(*root, look);
    parts.clouds = BuildClouds(*root, look);
    SceneObject* endZone = Piece(*root, "EndZoneAnchor", {0, 0, 0});
    tassels.clear();
    parts.goal = BuildGoal(*root, look);
    for (WindTassel* t : tassels) {
        parts.tassels.push_back(tivra::Ref(t));
    }
    parts.cards = BuildCards(*parts.goal);
    parts.pigeons = BuildPigeons(*root, *parts.goal);
    Scatter scatter;
    for (CameraFlasher* flasher : {BuildStand(*root, look, {-33, 0, -45}, 90, 120, scatter),
                                   BuildStand(*root, look, {33, 0, -45}, -90, 120, scatter),
                                   BuildStand(*root, look, {0, 0, 24}, 0, 70, scatter)}) {
        parts.flashers.push_back(tivra::Ref(flasher));
    }
    // The fireworks' emitters, in bunches over the end zone between the posts and the stand behind them.
    const std::vector<std::vector<Vec3>> bunches = {{{-6, 8, 18}, {6, 8, 18}},
                                                    {{0, 9.5f, 21}},
                                                    {{-9, 6.5f, 15}, {9, 6.5f, 15}},
                                                    {{-3, 7.5f, 20}, {3, 7.5f, 20}},
                                                    {{-8, 9, 22}, {8, 9, 22}}};
    for (const std::vector<Vec3>& bunch : bunches) {
        std::vector<tivra::Ref<SceneObject>>& emitters = parts.fireworkEmitters.emplace_back();
        for (const Vec3& at : bunch) {
            emitters.push_back(tivra::Ref(Piece(*root, "FireworksEmitter", at)));
        }
    }
    BuildLights(*root, look, pn);
    parts.jig = BuildJig(*root, *endZone, pn);
    SceneObject* intro = Piece(*root, "IntroCameraNode", {-14, 9, -22});
    intro->SetLocalRotation(tivra::EulerDegrees({14, 32, 0}));
    parts.introCameraNode = intro;
    intro->AddComponent<CameraNode>()->FieldOfView = 44;
    SceneObject* outro = Piece(*root, "OutroCameraNode", {10, 6, -6});
    outro->SetLocalRotation(tivra::EulerDegrees({10, -40, 0}));
    parts.outroCameraNode = outro;
    // The outro's lens is a camera's: 32 mm on a full-frame sensor.
    auto* outroLens = outro->AddComponent<CameraNode>();
    outroLens->UsePhysicalProperties = true;
    outroLens->FocalLength = 32;
    outroLens->SensorSize = {36, 24};
    // The intro's kicker juggling in the end zone, and the outro's celebrating on the field.
    parts.introKicker = BuildFigure(*root, "IntroKicker", {1.2f, 0, 3.5f}, pn);
    SceneObject* juggled = Piece(*root, "IntroBall", {1.5f, 0.5f, 3.5f});
    Draw(*juggled, meshkit::Sphere(0.11f, 20, 12), LitMaterial::Make(Color::Hex(0x7b3f1d), 0.55f));
    juggled->SetLocalScale({1, 1, 1.6f});
    parts.introBall = juggled;
    parts.outroKicker = BuildFigure(*root, "OutroKicker", {1, 0, 4.7f}, pn);
    parts.outroKicker->SetActive(false);
    paints = nullptr;
    tivra::Ref<tivra::Camera> cameraRef(camera);
    tivra::Ref<tivra::Light> lightRef(light);
    tivra::Ref<tivra::Environment> envRef(env);
    parts.applySkin = [painted, cameraRef, lightRef, envRef](bool night) {
        const Look l = LookOf(night);
        for (auto& [material, colour] : painted->entries) {
            material->baseColor = colour(l);
        }
        if (tivra::Camera* c = cameraRef.TryGet()) {
            c->background = l.sky;
        }
        if (tivra::Light* k = lightRef.TryGet()) {
            k->intensity = night ? 0.75f : 1.1f;
            k->color = night ? Color::Hex(0xd1c4e9) : Color::Hex(0xfff3e0);
        }
        if (tivra::Environment* e = envRef.TryGet()) {
            e->skyLight = night ? Color::Hex(0x8e7cc3) : Color::Hex(0xd6e8ff);
            e->groundLight = night ? Color::Hex(0x2e4a3a) : Color::Hex(0x5d7a4a);
            e->ambientIntensity = night ? 0.55f : 0.6f;
            e->skyTop = l.sky;
            e->skyHorizon = l.horizon;
            e->skyBottom = l.grassDark;
            e->fogColor = l.horizon;
        }
    };
    return parts;
}

}  // namespace Tivra3PrimeFieldGoalKicker
