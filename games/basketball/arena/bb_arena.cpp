#include "games/basketball/arena/bb_arena.h"

#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/gfx/line_renderer.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh_kit.h"
#include "games/basketball/arena/bb_anim_loop.h"
#include "games/basketball/arena/bb_auto_line.h"
#include "games/basketball/arena/bb_hoop_net.h"
#include "games/basketball/play/bb_court.h"
#include "games/common/world/mesh_warm_up.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::LitMaterial;
using tivra::Vec3;
using G = BBHoopGeometry;
namespace kit = tivra::meshkit;

namespace {

tivra::MeshRenderer* Show(tivra::SceneObject& o, tivra::MeshPtr mesh, std::shared_ptr<LitMaterial> material,
                          bool shadows = true) {
    auto* r = o.AddComponent<tivra::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(material);
    r->castShadows = shadows;
    return r;
}

tivra::SceneObject* Piece(tivra::SceneObject& parent, const char* name, tivra::MeshPtr mesh,
                          std::shared_ptr<LitMaterial> material, Vec3 at, bool shadows = true) {
    tivra::SceneObject* o = parent.CreateChild(name);
    o->SetLocalPosition(at);
    Show(*o, std::move(mesh), std::move(material), shadows);
    return o;
}

// A piece whose shadow a coarser mesh casts: the finer mesh's rounded edges and curves are finer than the shadow
// map's texels, and every caster's triangles are sent again each time the map is drawn.
tivra::SceneObject* CastBy(tivra::SceneObject* piece, tivra::MeshPtr coarse) {
    piece->GetComponent<tivra::MeshRenderer>()->shadowMesh = std::move(coarse);
    return piece;
}

std::shared_ptr<LitMaterial> Glow(Color c, float strength) {
    auto m = LitMaterial::Make(c, 0.4f);
    m->emissive = c * strength;
    return m;
}

// A painted line of the court: boxes laid end to end along an arc (or a straight run) on the floor.
tivra::MeshPtr ArcLine(float radius, float fromDeg, float toDeg, int pieces, float width) {
    std::vector<kit::Part> parts;
    const float step = (toDeg - fromDeg) / float(pieces);
    const float length = radius * step * tivra::kDegToRad * 1.05f;
    for (int i = 0; i < pieces; ++i) {
        const float a = fromDeg + step * (float(i) + 0.5f);
        const double r = double(a) * tivra::kDegToRad;
        const Vec3 at(radius * float(tivra::exact::Sin(r)), 0.004f, -radius * float(tivra::exact::Cos(r)));
        parts.push_back({kit::RoundedBox({length, 0.004f, width}), kit::Place(at, {0, -a, 0})});
    }
    return kit::Merge(parts);
}

}  // namespace

void BuildArenaView(tivra::Scene& scene, BBArenaParts& parts) {
    tivra::SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Perspective;
    camera->fieldOfView = 55;
    camera->nearPlane = 0.1f;
    camera->farPlane = 80;
    camera->background = Color::Hex(0x120d1f);
    auto* rig = cameraObject->AddComponent<tivra::CameraRig>();
    rig->AddView("game", tivra::CameraView::LookAt({0, 2.6f, -8}, {0, 2.7f, 0}, 55));
    rig->Cut("game");
    parts.camera = tivra::Ref<tivra::Camera>(camera);
    parts.rig = tivra::Ref<tivra::CameraRig>(rig);
    auto* resize = cameraObject->AddComponent<Tivra3PrimeCommon::CamResize>();
    resize->cam = tivra::Ref(camera);
    resize->aspect = 9.0f / 16.0f;
    resize->widenLens = true;
    parts.camResize = tivra::Ref(resize);
    // What play shows later (a rack's balls, the jersey camera's view without the shadow map) is made ready over
    // the start menu's frames, a millisecond of each: the opening sweep's frames, which see the whole arena, are the
    // start screen's heaviest.
    auto* warmUp = cameraObject->AddComponent<Tivra3PrimeCommon::MeshWarmUp>();
    warmUp->camera = tivra::Ref(camera);
    warmUp->msPerFrame = 1;

    tivra::SceneObject* key = scene.CreateObject("Arena Key Light");
    key->SetRotation(tivra::EulerDegrees({58, 24, 0}));
    auto* light = key->AddComponent<tivra::Light>();
    light->intensity = 1.1f;
    light->color = Color::Hex(0xfff1dc);
    light->shadowStrength = 0.55f;
    // The shooter and the balls move beside the still court: the still casters' picture is made with the map, not
    // in a frame of the start screen.
    light->stillCastersMapEarly = true;
    // When the standing casters' map is made again (the menu's camera and the cut to the game's camera move the
    // light's view), the map drawn beside it draws them once more rather than copying 2048 x 2048 of depth, which
    // the driver does on this thread.
    light->standingDrawnAgain = true;
    auto* env = key->AddComponent<tivra::Environment>();
    env->skyLight = Color::Hex(0x8c86b8);
    env->groundLight = Color::Hex(0x6b4a2e);
    env->ambientIntensity = 0.5f;
    env->skyTop = Color::Hex(0x07060f);
    env->skyHorizon = Color::Hex(0x2a1d45);
    env->skyBottom = Color::Hex(0x120c1d);
    env->fogColor = Color::Hex(0x1c1530);
    env->fogStart = 16;
    env->fogEnd = 40;
    // An arena's sky has no clouds: its program leaves their code out.
    env->cloudlessSkyProgram = true;
    // Lamps over the court, and two coloured ones that flash with the crowd.
    const struct {
        Vec3 at;
        uint32_t colour;
        float intensity;
    } lamps[] = {{{0, 6.5f, -3}, 0xffe6c0, 1.3f},
                 {{0, 5.5f, 1.5f}, 0xfff0d8, 1.0f},
                 {{-5, 5, -2}, 0xff5a8c, 0.0f},
                 {{5, 5, -2}, 0x4ad2ff, 0.0f}};
    for (const auto& l : lamps) {
        tivra::SceneObject* o = scene.CreateObject("Arena Lamp");
        o->SetPosition(l.at);
        auto* p = o->AddComponent<tivra::Light>();
        p->type = tivra::Light::Type::Point;
        p->color = Color::Hex(l.colour);
        p->intensity = l.intensity;
        p->range = 11;
        p->castShadows = false;
        if (l.intensity == 0) {
            parts.flashLights.push_back(tivra::Ref<tivra::Light>(p));
        } else {
            parts.standLights.push_back(tivra::Ref<tivra::Light>(p));
        }
    }
}

namespace {

// The court's paint as a line shows it: a line is not lit, so it takes the lit paint's look under the lamps.
const Color kLinePaint = Color::Hex(0xe6ddd0);

// A circle painted on the floor, drawn by its line among the court's meshes: after the floor, under the contact
// shadows and behind whatever stands on it.
void FloorCircle(tivra::SceneObject& court, const char* name, float radius, float width, Color paint, Vec3 at) {
    tivra::SceneObject* o = court.CreateChild(name);
    o->SetLocalPosition(at);
    // The line's circle lies in its object's XY plane: a quarter turn about x lays it on the floor.
    o->SetLocalRotation(tivra::EulerDegrees({90, 0, 0}));
    auto* line = o->AddComponent<tivra::LineRenderer>();
    line->loop = true;
    line->startWidth = line->endWidth = width;
    line->startColor = line->endColor = paint;
    line->material = std::make_shared<tivra::Material>();
    line->material->renderQueue = tivra::kRenderQueueLastOpaque;
    auto* circle = o->AddComponent<AutoLine>();
    circle->Radius = radius;
    circle->Resolution = 72;
    circle->lineRenderer = tivra::Ref(line);
    circle->Init();
}

// The wooden floor, its painted key, lines and free-throw circle, and the dark surround beyond it.
void BuildFloor(tivra::SceneObject& court, BBArenaParts& parts) {
    auto wood = LitMaterial::Make(Color::Hex(0xc98b52), 0.45f);
    auto surround = LitMaterial::Make(Color::Hex(0x1b1426), 0.9f);
    // The floor and the surround lie under everything else: drawn after the rest of the opaque meshes (the stands'
    // tiers too), they are shaded only where nothing stands on them. Between the two they keep their order.
    wood->renderQueue = surround->renderQueue = tivra::kRenderQueueGeometry + 2;
    Piece(court, "Surround", kit::Plane({60, 60}), surround, {0, -0.01f, 0}, false);
    Piece(court, "Floor", kit::Plane({16, 20}, 6, 6), wood, {0, 0, -4}, false);
    std::vector<kit::Part> planks;
    for (int i = -7; i <= 7; ++i) {
        planks.push_back({kit::RoundedBox({0.012f, 0.002f, 17}), kit::Place({float(i) * 1.0f, 0.002f, -5.5f})});
    }
    Piece(court, "Planks", kit::Merge(planks), LitMaterial::Make(Color::Hex(0x9c6534), 0.6f), {0, 0, 0}, false);
    auto paint = LitMaterial::Make(Color::Hex(0xf6f1e8), 0.5f);
    auto keyPaint = LitMaterial::Make(Color::Hex(0x9c4a2a), 0.5f);
    parts.teamAccent.push_back(keyPaint);
    Piece(court, "Key", kit::RoundedBox({4.9f, 0.003f, 5.8f}), keyPaint, {0, 0.002f, -2.9f + 1.2f}, false);
    Piece(court, "Three Point Line", ArcLine(6.75f, -88, 88, 60, 0.06f), paint, {0, 0, 0}, false);
    FloorCircle(court, "Free Throw Circle", 1.8f, 0.05f, kLinePaint, {0, 0.004f, -4.6f});
    Piece(court, "Baseline", kit::RoundedBox({15, 0.004f, 0.06f}), paint, {0, 0.004f, 1.2f}, false);
}

// The hoop: post, arm, board with its target square and bank-bonus sign, the ring and the net.
void BuildHoop(tivra::SceneObject& court, BBArenaParts& parts) {
    auto steel = LitMaterial::Make(Color::Hex(0x3a3f52), 0.35f, 0.6f);
    auto pad = LitMaterial::Make(Color::Hex(0x5b2a86), 0.8f);
    parts.teamPaint.push_back(pad);
    CastBy(Piece(court, "Post Pad", kit::RoundedBox({0.5f, 1.6f, 0.5f}, 0.08f), pad, {0, 0.8f, 2.3f}),
           kit::RoundedBox({0.5f, 1.6f, 0.5f}, 0.08f, 2));
    Piece(court, "Post", kit::Cylinder(0.12f, 3.6f), steel, {0, 1.8f, 2.3f});
    CastBy(Piece(court, "Arm", kit::RoundedBox({0.2f, 0.2f, 1.9f}, 0.04f), steel, {0, 3.45f, 1.4f}),
           kit::RoundedBox({0.2f, 0.2f, 1.9f}, 0.04f, 2));
    auto glass = LitMaterial::Make(Color(0.92f, 0.96f, 1, 0.35f), 0.1f);
    glass->mode = tivra::SurfaceMode::Transparent;
    // The coloured lamps fade in and out and now and then leave a light too faint on the board to show: drawn by
    // the program for both, built in the load, rather than meeting a second one in the start screen's frames. And by
    // a program of its own, which no opaque mesh shares: a software driver builds a blended state of a program first
    // built for an opaque draw afresh on the next launch too, in the frame that meets it.
    glass->alwaysVertexLights = true;
    glass->untexturedProgram = true;
    const float boardY = G::kBoardBottom + G::kBoardHeight * 0.5f;
    Piece(court, "Backboard", kit::RoundedBox({G::kBoardWidth, G::kBoardHeight, 0.04f}, 0.02f), glass,
          {0, boardY, G::kBoardFaceZ + 0.025f}, false);
    auto frame = LitMaterial::Make(Color::Hex(0xf4f4f4), 0.3f);
    std::vector<kit::Part> edges;
    const float w = G::kBoardWidth, h = G::kBoardHeight;
    for (float side : {-1.0f, 1.0f}) {
        edges.push_back({kit::RoundedBox({0.05f, h, 0.05f}), kit::Place({side * (w - 0.05f) * 0.5f, 0, 0})});
        edges.push_back({kit::RoundedBox({w, 0.05f, 0.05f}), kit::Place({0, side * (h - 0.05f) * 0.5f, 0})});
    }
    const float sq = 0.45f, sy = G::kRimHeight + 0.15f - boardY;
    for (float side : {-1.0f, 1.0f}) {
        edges.push_back(
            {kit::RoundedBox({0.04f, 0.45f, 0.052f}), kit::Place({side * (sq * 0.5f + 0.1f), sy + 0.05f, 0})});
        edges.push_back({kit::RoundedBox({0.6f, 0.04f, 0.052f}), kit::Place({0, sy + 0.05f + side * 0.205f, 0})});
    }
    Piece(court, "Board Frame", kit::Merge(edges), frame, {0, boardY, G::kBoardFaceZ + 0.02f});
    tivra::SceneObject* bonus =
        Piece(court, "Bonus Display", kit::RoundedBox({0.7f, 0.14f, 0.02f}, 0.03f), Glow(Color::Hex(0x35f0a0), 1.2f),
              {0, G::kBoardBottom + 0.98f, G::kBoardFaceZ}, false);
    // While a bank bonus is on offer the sign over the board rises and settles, to catch the eye.
    auto* bob = bonus->AddComponent<SimpleAnimLoop>();
    const Vec3 rest = bonus->LocalPosition();
    bob->localPosList = {rest, rest + Vec3(0, 0.06f, 0)};
    bob->animTimes = {0.45f, 0.45f};
    bonus->SetActive(false);
    parts.bonusDisplay = tivra::Ref<tivra::SceneObject>(bonus);
    auto orange = LitMaterial::Make(Color::Hex(0xff5a1f), 0.3f, 0.5f);
    CastBy(Piece(court, "Rim", kit::Torus(G::kRimRadius + G::kRimTube, G::kRimTube, 48, 10), orange, G::RimCentre()),
           kit::Torus(G::kRimRadius + G::kRimTube, G::kRimTube, 24, 6));
    Piece(court, "Rim Neck", kit::RoundedBox({0.06f, 0.025f, 0.16f}), orange, {0, G::kRimHeight, 0.31f});
    // The net: a sleeve of knotted cord under the ring, moved as a cloth (`BBHoopNet`).
    auto cord = LitMaterial::Make(Color(1, 1, 1, 0.85f), 0.8f);
    cord->doubleSided = true;
    tivra::SceneObject* net = court.CreateChild("Net");
    net->SetLocalPosition(G::RimCentre());
    auto* netLook = Show(*net, std::make_shared<tivra::Mesh>(), cord, false);
    auto* cloth = net->AddComponent<BBHoopNet>();
    cloth->origin = G::RimCentre();
    cloth->renderer = tivra::Ref<tivra::MeshRenderer>(netLook);
    cloth->Redraw();
    parts.hoopNet = tivra::Ref<BBHoopNet>(cloth);
    parts.net = tivra::Ref<tivra::SceneObject>(net);
}

// The stands behind the board and along both sides, with a crowd in the team's colours, and the banner over them
// with its two rafter lamps. Each stand's rows rise away from the court. The side stands stand back from the
// floor's edge, behind the camera of a corner three (4.4 m behind a spot 6.75 m out at 80 degrees, x = 11), so the
// fans never come between it and the shooter; the stand behind the board runs out to meet them.
void BuildStands(tivra::SceneObject& court, BBArenaParts& parts) {
    constexpr float kSideStandX = 12.2f;
    auto seat = LitMaterial::Make(Color::Hex(0x2c2440), 0.8f);
    // The tiers stand behind their fans, whose copies are drawn after every single draw of their queue: in a queue
    // of their own after the fans', the tiers are shaded only where no fan stands in front of them.
    seat->renderQueue = tivra::kRenderQueueGeometry + 1;
    const uint32_t shirts[] = {0x7a2e9a, 0xf2c14e, 0xffffff, 0x3b82f6, 0xe4572e, 0x5b2a86};
    // Eight sides round a fan: a fan is some fifteen pixels wide, and the crowd's vertices are most of a frame's.
    auto body = kit::Capsule(0.18f, 0.7f, 8, 3);
    std::vector<std::shared_ptr<LitMaterial>> shirtLooks;
    for (uint32_t s : shirts) {
        auto m = LitMaterial::Make(Color::Hex(s), 0.7f);
        m->instancing = true;
        shirtLooks.push_back(m);
    }
    int n = 0;
    auto flashMesh = kit::RoundedBox({0.16f, 0.16f, 0.02f}, 0.06f);
    auto flashLook = Glow(Color::Hex(0xf4f8ff), 3.5f);
    const struct {
        Vec3 at;
        float yaw;
        float length;
    } stands[] = {{{0, 0, 6.5f}, 0, 2 * kSideStandX}, {{-kSideStandX, 0, -3}, -90, 14}, {{kSideStandX, 0, -3}, 90, 14}};
    for (const auto& s : stands) {
        tivra::SceneObject* stand = court.CreateChild("Stand");
        stand->SetLocalPosition(s.at);
        stand->SetLocalRotation(tivra::EulerDegrees({0, s.yaw, 0}));
        for (int row = 0; row < 5; ++row) {
            const float z = float(row) * 0.8f, y = float(row) * 0.5f;
            Piece(*stand, "Tier", kit::RoundedBox({s.length, 0.5f, 0.8f}, 0.03f), seat, {0, y + 0.25f, z}, false);
            for (float x = -s.length * 0.5f + 0.4f; x < s.length * 0.5f - 0.3f; x += 0.62f) {
                tivra::SceneObject* fan = Piece(*stand, "Fan", body, shirtLooks[size_t(n % 6)],
                                                {x + float((n * 7) % 5) * 0.04f, y + 0.95f, z + 0.05f}, false);
                parts.crowd.push_back(tivra::Ref<tivra::SceneObject>(fan));
                // Every third fan holds up a camera whose flash pops now and then.
                if (n % 3 == 1) {
                    tivra::SceneObject* flash =
                        Piece(*fan, "Camera Flash", flashMesh, flashLook, {0.1f, 0.42f, -0.2f}, false);
                    flash->SetActive(false);
                    parts.cameraFlashes.push_back(tivra::Ref<tivra::SceneObject>(flash));
                }
                ++n;
            }
        }
    }
    // Banners over the stands.
    auto banner = Glow(Color::Hex(0x7a2e9a), 0.5f);
    parts.teamPaint.push_back(banner);
    Piece(court, "Banner", kit::RoundedBox({9, 1.1f, 0.05f}, 0.05f), banner, {0, 6.2f, 9.4f}, false);
    // Two rafter lamps over the banner, bright enough to flare in the lens.
    for (float x : {-3.6f, 3.6f}) {
        const Vec3 at(x, 7.35f, 9.3f);
        Piece(court, "Rafter Lamp", kit::Cylinder(0.32f, 0.12f, 24), Glow(Color::Hex(0xfff3d6), 2.2f), at, false)
            ->SetLocalRotation(tivra::EulerDegrees({90, 0, 0}));
        parts.flareSources.push_back(at - Vec3(0, 0, 0.08f));
    }
}

// Each skin's marks: on the key and on the banner's face towards the court. The floor's mark lies nearer the hoop
// than the lowest edge of the picture from any spot, at any screen's shape, so it is never cut off there (in the
// free-throw circle a wider lens showed one arm of it at the foot of the screen), and short of where the balls
// drop, so the follow camera shows a ball against the wood.
void BuildSkinMarks(tivra::SceneObject& court, BBArenaParts& parts) {
    const Vec3 kFloorMark(0, 0.006f, -2.0f);
    tivra::SceneObject* zw = court.CreateChild("Skin ZW");
    tivra::SceneObject* pn = court.CreateChild("Skin PN");
    tivra::SceneObject* zwBanner = court.CreateChild("Banner ZW");
    tivra::SceneObject* pnBanner = court.CreateChild("Banner PN");
    auto gold = Glow(Color::Hex(0xf2c14e), 0.35f);
    auto coral = Glow(Color::Hex(0xff7a59), 0.35f);
    Piece(*zw, "Floor Star", kit::Extrude(kit::StarOutline(5, 0.9f, 0.38f), 0.004f), gold, kFloorMark, false)
        ->SetLocalRotation(tivra::EulerDegrees({90, 0, 0}));
    Piece(*pn, "Floor Ring",
          kit::Transformed(*kit::Torus(0.8f, 0.06f, 48, 4), kit::Place({0, 0, 0}, {0, 0, 0}, {1, 0.05f, 1})), coral,
          kFloorMark, false);
    for (float x : {-3.2f, 3.2f}) {
        Piece(*zwBanner, "Banner Star", kit::Extrude(kit::StarOutline(5, 0.42f, 0.18f), 0.02f), gold, {x, 6.2f, 9.36f},
              false);
        Piece(*pnBanner, "Banner Ring", kit::Torus(0.36f, 0.05f, 40, 8), coral, {x, 6.2f, 9.36f}, false)
            ->SetLocalRotation(tivra::EulerDegrees({90, 0, 0}));
    }
    pn->SetActive(false);
    pnBanner->SetActive(false);
    parts.zwObjects.emplace_back(zw);
    parts.pnObjects.emplace_back(pn);
    parts.zwBanner.emplace_back(zwBanner);
    parts.pnBanner.emplace_back(pnBanner);
}

}  // namespace

void BuildArenaCourt(tivra::SceneObject& root, BBArenaParts& parts) {
    tivra::SceneObject* court = root.CreateChild("Court Dressing");
    BuildFloor(*court, parts);
    BuildHoop(*court, parts);
    BuildStands(*court, parts);
    BuildSkinMarks(*court, parts);
}

bool BBShooterArms::SetAnimatedValue(std::string_view property, float value) {
    if (property == "raise") {
        raise = value;
    } else if (property == "bend") {
        bend = value;
    } else {
        return false;
    }
    return true;
}

bool BBShooterArms::GetAnimatedValue(std::string_view property, float& value) const {
    if (property == "raise") {
        value = raise;
    } else if (property == "bend") {
        value = bend;
    } else {
        return false;
    }
    return true;
}

namespace {

// A jointed figure in the team's kit, its joints named for the poses.
BBShooterFigure BuildFigure(tivra::SceneObject& root, const char* name, BBArenaParts& parts) {
    BBShooterFigure f;
    tivra::SceneObject* shooter = root.CreateChild(name);
    f.root = tivra::Ref<tivra::SceneObject>(shooter);
    tivra::SceneObject* hop = shooter->CreateChild("Hop");
    f.hop = tivra::Ref<tivra::SceneObject>(hop);
    auto jersey = LitMaterial::Make(Color::Hex(0x7a2e9a), 0.6f);
    auto skin = LitMaterial::Make(Color::Hex(0x9a6a4a), 0.55f);
    auto shorts = LitMaterial::Make(Color::Hex(0xf2c14e), 0.6f);
    parts.teamPaint.push_back(jersey);
    parts.teamAccent.push_back(shorts);
    auto shoes = LitMaterial::Make(Color::Hex(0xf5f5f5), 0.4f);
    f.torso =
        tivra::Ref<tivra::SceneObject>(Piece(*hop, "Torso", kit::Capsule(0.2f, 0.62f, 16, 4), jersey, {0, 1.3f, 0}));
    CastBy(Piece(*hop, "Shorts", kit::RoundedBox({0.42f, 0.26f, 0.26f}, 0.08f), shorts, {0, 0.93f, 0}),
           kit::RoundedBox({0.42f, 0.26f, 0.26f}, 0.08f, 2));
    const auto shoeShadow = kit::RoundedBox({0.13f, 0.1f, 0.28f}, 0.04f, 2);
    f.head = tivra::Ref<tivra::SceneObject>(Piece(*hop, "Head", kit::Sphere(0.13f, 20, 12), skin, {0, 1.78f, 0}));
    for (int side : {-1, 1}) {
        tivra::SceneObject* leg = hop->CreateChild(side < 0 ? "Leg Left" : "Leg Right");
        leg->SetLocalPosition({float(side) * 0.11f, 0.88f, 0});
        Piece(*leg, "Thigh", kit::Capsule(0.085f, 0.8f, 12, 3), skin, {0, -0.42f, 0});
        CastBy(Piece(*leg, "Shoe", kit::RoundedBox({0.13f, 0.1f, 0.28f}, 0.04f), shoes, {0, -0.83f, 0.05f}),
               shoeShadow);
        tivra::SceneObject* arm = hop->CreateChild(side < 0 ? "Arm Left" : "Arm Right");
        arm->SetLocalPosition({float(side) * 0.27f, 1.55f, 0});
        Piece(*arm, "Upper Arm", kit::Capsule(0.06f, 0.36f, 10, 3), skin, {0, -0.16f, 0});
        tivra::SceneObject* fore = arm->CreateChild("Forearm");
        fore->SetLocalPosition({0, -0.32f, 0});
        Piece(*fore, "Lower Arm", kit::Capsule(0.055f, 0.34f, 10, 3), skin, {0, -0.15f, 0});
        (side < 0 ? f.legLeft : f.legRight) = tivra::Ref<tivra::SceneObject>(leg);
        (side < 0 ? f.armLeft : f.armRight) = tivra::Ref<tivra::SceneObject>(arm);
        (side < 0 ? f.forearmLeft : f.forearmRight) = tivra::Ref<tivra::SceneObject>(fore);
    }
    f.hand = tivra::Ref<tivra::SceneObject>(hop->CreateChild("Hand"));
    return f;
}

}  // namespace

void BuildShooterAndRack(tivra::SceneObject& root, BBArenaParts& parts, int rackBalls) {
    parts.shooter = BuildFigure(root, "Shooter", parts);
    BBShooterFigure& f = parts.shooter;
    tivra::SceneObject* shooter = f.root.TryGet();
    parts.menuShooter = BuildFigure(root, "Menu Shooter", parts);
    parts.menuShooter.root->SetActive(false);
    // Layer 0 holds the phase's pose (the view sets it); layer 1 is the release, arms reaching up and over with the
    // wrists flicked, laid over it by the shot's curves. The view advances it after posing, so it is not stepped.
    f.arms = tivra::Ref(shooter->AddComponent<BBShooterArms>());
    auto release = std::make_shared<tivra::AnimationClip>();
    release->name = "release";
    release->Track("", "raise", tivra::AnimationCurve::Constant(0, 1, 175))
        .Track("", "bend", tivra::AnimationCurve::Constant(0, 1, 0));
    auto controller = std::make_shared<tivra::AnimatorController>();
    controller->layers = {{.name = "Base", .states = {{.name = "ready_to_shoot"}}},
                          {.name = "Shoot", .states = {{.name = "release", .clip = release}}}};
    f.animator = tivra::Ref(shooter->AddComponent<tivra::Animator>());
    f.animator->controller = controller;
    f.animator->SetLayerWeight(1, 0);
    f.animator->SetEnabled(false);
    // The ball rack: a two-rail stand on legs, its balls in a row.
    tivra::SceneObject* rack = root.CreateChild("Ball Rack");
    parts.rack = tivra::Ref<tivra::SceneObject>(rack);
    auto metal = LitMaterial::Make(Color::Hex(0xb8bcc8), 0.3f, 0.8f);
    // Its shadow is cast by the same frame with its feet's 1 cm edges cut flat.
    std::vector<kit::Part> frame, shadowFrame;
    for (float side : {-0.14f, 0.14f}) {
        frame.push_back({kit::Cylinder(0.018f, 1.3f, 10), kit::Place({side, 0.72f, 0}, {0, 0, 90})});
    }
    shadowFrame = frame;
    for (float x : {-0.6f, 0.6f}) {
        frame.push_back({kit::Cylinder(0.02f, 0.72f, 10), kit::Place({x, 0.36f, 0})});
        shadowFrame.push_back(frame.back());
        frame.push_back({kit::RoundedBox({0.06f, 0.03f, 0.5f}, 0.01f), kit::Place({x, 0.015f, 0})});
        shadowFrame.push_back({kit::RoundedBox({0.06f, 0.03f, 0.5f}, 0.01f, 1), kit::Place({x, 0.015f, 0})});
    }
    Show(*rack, kit::Merge(frame), metal)->shadowMesh = kit::Merge(shadowFrame);
    for (int i = 0; i < rackBalls; ++i) {
        tivra::SceneObject* spot = rack->CreateChild(tivra::Format("Rack Ball {0}", i));
        spot->SetLocalPosition({-0.5f + float(i % 5) * 0.25f, 0.86f + float(i / 5) * 0.22f, 0});
        parts.rackBalls.push_back(DressBall(*spot));
    }
}

void ApplySkin(BBArenaParts& parts, bool pn) {
    const Color paint = pn ? Color::Hex(0x13888a) : Color::Hex(0x7a2e9a);
    const Color accent = pn ? Color::Hex(0xff7a59) : Color::Hex(0xf2c14e);
    for (auto& m : parts.teamPaint) {
        m->baseColor = paint;
        if (m->emissive.r + m->emissive.g + m->emissive.b > 0) {
            m->emissive = paint * 0.5f;
        }
    }
    for (size_t i = 0; i < parts.teamAccent.size(); ++i) {
        // The key is stained in the side's court colour; the shorts take the accent.
        const Color key = pn ? Color::Hex(0x1f6e70) : Color::Hex(0x9c4a2a);
        parts.teamAccent[i]->baseColor = i == 0 ? key : accent;
    }
}

BBBallLooks DressBall(tivra::SceneObject& ball) {
    static auto sphere = kit::Sphere(G::kBallRadius, 24, 14);
    // A ball's shadow is some twenty texels of the map across: a sphere of fewer sides casts it.
    static auto shadowSphere = kit::Sphere(G::kBallRadius, 16, 8);
    static auto seams =
        kit::Merge({{kit::Torus(G::kBallRadius * 1.005f, 0.004f, 32, 4), kit::Place({0, 0, 0})},
                    {kit::Torus(G::kBallRadius * 1.005f, 0.004f, 32, 4), kit::Place({0, 0, 0}, {90, 0, 0})},
                    {kit::Torus(G::kBallRadius * 1.005f, 0.004f, 32, 4), kit::Place({0, 0, 0}, {0, 0, 90})}});
    static auto leather = LitMaterial::Make(Color::Hex(0xe8702a), 0.55f);
    static auto seam = LitMaterial::Make(Color::Hex(0x1e1410), 0.7f);
    static auto gold = [] {
        auto m = LitMaterial::Make(Color::Hex(0xffcf3a), 0.25f, 0.7f);
        m->emissive = Color::Hex(0x4a3300);
        return m;
    }();
    static auto power = [] {
        auto m = LitMaterial::Make(Color::Hex(0x38c8ff), 0.25f, 0.3f);
        m->emissive = Color::Hex(0x0d4f8a);
        return m;
    }();
    static auto fire = [] {
        auto m = LitMaterial::Make(Color::Hex(0xff5a1a), 0.3f);
        m->emissive = Color::Hex(0xc22a00);
        return m;
    }();
    BBBallLooks looks;
    auto dress = [&](const char* name, std::shared_ptr<LitMaterial> skin) {
        tivra::SceneObject* o = ball.CreateChild(name);
        Show(*o, sphere, std::move(skin))->shadowMesh = shadowSphere;
        Piece(*o, "Seams", seams, seam, {0, 0, 0}, false);
        return tivra::Ref<tivra::SceneObject>(o);
    };
    looks.regular = dress("Regular", leather);
    looks.money = dress("Money", gold);
    looks.power = dress("Power", power);
    looks.fire = dress("Fire", fire);
    // Each ball warms on its own.
    looks.heatingMaterial = LitMaterial::Make(Color::Hex(0xe8702a), 0.5f);
    looks.heating = dress("Heating", looks.heatingMaterial);
    looks.heating->SetActive(false);
    looks.haloMaterial = LitMaterial::Make(looks.haloColor, 0.9f);
    looks.haloMaterial->mode = tivra::SurfaceMode::Transparent;
    looks.haloMaterial->emissive = looks.haloColor;
    // By a program of its own, as the board's glass is.
    looks.haloMaterial->untexturedProgram = true;
    tivra::SceneObject* halo = ball.CreateChild("Halo");
    Show(*halo, sphere, looks.haloMaterial, false);
    halo->SetLocalScale(tivra::Vec3(1.45f));
    halo->SetActive(false);
    looks.haloFX = tivra::Ref<tivra::SceneObject>(halo);
    looks.money->SetActive(false);
    looks.power->SetActive(false);
    looks.fire->SetActive(false);
    return looks;
}

}  // namespace Tivra3PrimeBasketball
