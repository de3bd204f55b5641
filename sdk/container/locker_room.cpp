// The locker room of the daily reward screen: three painted steel lockers on plinths in a dim vault, under a lamp,
// built from the mesh kit. Sizes are metres; the lockers stand on y = 0 along x, facing the camera on -z.

#include <cmath>

#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/blob_shadow.h"
#include "engine/render3d/camera_rig.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "sdk/container/opening_sequence.h"

namespace Container {

using tivra::Color;
using tivra::LitMaterial;
using tivra::LitMaterialPtr;
using tivra::MeshPtr;
using tivra::Ref;
using tivra::SceneObject;
using tivra::Vec2;
using tivra::Vec3;
namespace kit = tivra::meshkit;

namespace {

// Far below everything else of the container, so that no other camera comes near it.
const Vec3 kRoomOrigin{0, -4000, 0};
constexpr float kSpacing = 1.42f;
constexpr float kWidth = 1.0f, kHeight = 2.1f, kDepth = 0.86f, kWall = 0.055f;
constexpr float kPlinth = 0.14f;

// Polished dark tiles with a faint grid of light lines.
tivra::TexturePtr FloorTexture() {
    // The image holds two by two tiles of 64 texels in alternating shades. The chequer continues
    // across the border when the texture repeats.
    const int n = 128;
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            int tx = x % 64, ty = y % 64;
            // Distance to the nearest tile border: 0 gives a full line, 1 gives half and 2 or more
            // gives none. Both tiles at a joint draw their side of it, so the line stays centred
            // on the joint.
            float edge = float(std::min({tx, ty, 63 - tx, 63 - ty}));
            float line = 1 - tivra::Clamp01(edge / 2.0f);
            // A speckle computed from the position instead of a random number, so the floor comes
            // out the same on every build. It adds between 0 and about 0.047.
            float speck = float((x * 73 + y * 151) % 17) / 17.0f * 0.05f;
            bool odd = ((x / 64) + (y / 64)) % 2 == 1;
            float base = (odd ? 0.33f : 0.28f) + speck;
            float v = base + line * 0.16f;
            uint8_t* p = &px[size_t(y * n + x) * 4];
            // The larger factor on blue tints the tiles: a plain value of 0.28 gives red 47 and
            // blue 71.
            p[0] = uint8_t(std::clamp(v * 170.0f, 0.0f, 255.0f));
            p[1] = uint8_t(std::clamp(v * 175.0f, 0.0f, 255.0f));
            p[2] = uint8_t(std::clamp(v * 255.0f, 0.0f, 255.0f));
            p[3] = 255;
        }
    }
    auto t = tivra::Texture::FromPixels(n, n, tivra::TextureFormat::Rgba8, std::move(px), "locker room floor");
    // The floor's textureScale goes beyond 1, so the image has to repeat instead of stretching its
    // last texels.
    t->SetWrap(tivra::TextureWrap::Repeat);
    return t;
}

// Riveted wall panels: vertical plates with darker seams.
tivra::TexturePtr WallTexture() {
    const int w = 128, h = 128;
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int tx = x % 64, ty = y % 128;
            // Two texels on either side of a plate's joint are darkened, which makes a seam four
            // texels wide where plates meet.
            float seam = std::min(tx, 63 - tx) < 2 ? 0.55f : 1.0f;
            float rivet = 1;
            for (int ry : {8, 64, 120}) {
                // Columns 7 and 56 are equally far from the two sides of a 64-texel plate. A rivet
                // is brightest at its centre, 1.35, and falls to about 1.09 at its rim.
                for (int rx : {7, 56}) {
                    float d = std::hypot(float(tx - rx), float(ty - ry));
                    if (d < 2.6f) {
                        rivet = 1.35f - d * 0.1f;
                    }
                }
            }
            // The grain stays between 0.84 and 1. Taking x modulo 7 shifts the wave from column to
            // column, so it doesn't read as straight stripes across the plate.
            float grain = 0.92f + 0.08f * std::sin(float(y) * 0.9f + float(x % 7));
            float v = seam * rivet * grain;
            uint8_t* p = &px[size_t(y * w + x) * 4];
            // The clamp matters here: a rivet's 1.35 can push blue to about 317, which doesn't fit
            // in a byte.
            p[0] = uint8_t(std::clamp(v * 190.0f, 0.0f, 255.0f));
            p[1] = uint8_t(std::clamp(v * 200.0f, 0.0f, 255.0f));
            p[2] = uint8_t(std::clamp(v * 235.0f, 0.0f, 255.0f));
            p[3] = 255;
        }
    }
    auto t = tivra::Texture::FromPixels(w, h, tivra::TextureFormat::Rgba8, std::move(px), "locker room wall");
    t->SetWrap(tivra::TextureWrap::Repeat);
    return t;
}

// Creates the room's objects and puts each one on the sequence's layer, which the locker camera
// draws. An object made without it needs its layer set by hand, or the camera's mask may leave it
// out.
struct Builder {
    SceneObject* Object(SceneObject& parent, const std::string& name, Vec3 at, Vec3 euler = Vec3(0)) const {
        SceneObject* o = parent.CreateChild(name);
        o->layer = OpeningSequence::Layer;
        o->SetLocalPosition(at);
        o->SetLocalRotation(tivra::EulerDegrees(euler));
        return o;
    }
    // Returns the renderer, since callers mostly keep that; the object is reached through Owner().
    // Flat pictures, thin trims and the room's shell pass false for shadows.
    tivra::MeshRenderer* Mesh(SceneObject& parent, const std::string& name, MeshPtr mesh, LitMaterialPtr material,
                              Vec3 at = Vec3(0), Vec3 euler = Vec3(0), bool shadows = true) const {
        SceneObject* o = Object(parent, name, at, euler);
        auto* r = o->AddComponent<tivra::MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = std::move(material);
        r->castShadows = shadows;
        return r;
    }
};

LitMaterialPtr Paint(uint32_t hex, float roughness, float metallic, float rim = 0.25f) {
    auto m = LitMaterial::Make(Color::Hex(hex), roughness, metallic);
    m->rim = rim;
    return m;
}

// Unlit, so a sprite keeps its own colours whatever the lamps do, and transparent for its cut-out
// edges. Each call makes a new material. Locker's WithPicture copies these settings along when it
// puts a sprite on the door emblem, the ticket or the cash shield.
LitMaterialPtr Picture(float brightness) {
    auto m = LitMaterial::Make(Color(brightness, brightness, brightness, 1));
    m->unlit = true;
    m->mode = tivra::SurfaceMode::Transparent;
    m->receiveShadows = false;
    return m;
}

// The walls, top and floor of the cabinet, open at the front, with a crown and a plinth.
MeshPtr CabinetMesh() {
    // Seven overlapping boxes merged into one mesh, with nothing at the -z side, where the door
    // goes. The foot spans y = 0 to 0.1 and the cabinet's floor begins at 0.06, so no gap shows
    // between them; the crown overlaps the top in the same way.
    float w = kWidth, h = kHeight, d = kDepth, t = kWall;
    return kit::Merge({
        {kit::RoundedBox({w, h, t}, 0.02f), kit::Place({0, h / 2, d / 2 - t / 2})},
        {kit::RoundedBox({t, h, d}, 0.02f), kit::Place({-w / 2 + t / 2, h / 2, 0})},
        {kit::RoundedBox({t, h, d}, 0.02f), kit::Place({w / 2 - t / 2, h / 2, 0})},
        {kit::RoundedBox({w, t, d}, 0.02f), kit::Place({0, h - t / 2, 0})},
        {kit::RoundedBox({w, t, d}, 0.02f), kit::Place({0, t / 2 + 0.06f, 0})},
        {kit::RoundedBox({w + 0.07f, 0.09f, d + 0.07f}, 0.035f, 4), kit::Place({0, h + 0.035f, 0})},
        {kit::RoundedBox({w + 0.03f, 0.1f, d + 0.03f}, 0.03f, 4), kit::Place({0, 0.05f, 0})},
    });
}

// Slots punched across the door's top and its foot.
MeshPtr VentsMesh(float doorWidth) {
    // Coordinates are those of a door whose hinge is at x = 0 and which extends towards +x. The
    // slots are centred at z = -0.052 and 0.02 thick, so they stand 0.012 proud of the door's face
    // at -0.05.
    std::vector<kit::Part> parts;
    auto slot = kit::RoundedBox({doorWidth * 0.56f, 0.042f, 0.02f}, 0.018f, 3);
    parts.reserve(4);
    for (int k = 0; k < 4; ++k) {
        parts.push_back({slot, kit::Place({doorWidth / 2, 0.78f - float(k) * 0.085f, -0.052f})});
    }
    for (int k = 0; k < 3; ++k) {
        parts.push_back({slot, kit::Place({doorWidth / 2, -0.66f - float(k) * 0.085f, -0.052f})});
    }
    return kit::Merge(parts);
}

MeshPtr HandleMesh() {
    // A pull bar standing off the door on two posts.
    std::vector<Vec3> path{{0, -0.17f, 0.0f},   {0, -0.17f, -0.07f}, {0, -0.12f, -0.095f},
                           {0, 0.12f, -0.095f}, {0, 0.17f, -0.07f},  {0, 0.17f, 0.0f}};
    // The path begins and ends at z = 0 and bulges towards the camera, which makes the posts and
    // the bar one swept piece. The mesh is built around its own centre, so the same one serves
    // doors hinged on either side.
    auto bar = kit::Sweep(kit::CircleOutline(0.02f, 16), path);
    auto plate = kit::RoundedBox({0.07f, 0.44f, 0.02f}, 0.01f);
    return kit::Merge({{bar, kit::Place({0, 0, -0.02f})}, {plate, kit::Place({0, 0, -0.02f})}});
}

MeshPtr DialMesh() {
    // A combination dial facing the camera, with its pointer knob.
    auto face = kit::Cylinder(0.1f, 0.045f, 40, 0.012f);
    auto knob = kit::Cylinder(0.035f, 0.05f, 20, 0.01f);
    auto tick = kit::RoundedBox({0.012f, 0.04f, 0.01f}, 0.004f);
    std::vector<kit::Part> parts{{face, kit::Place({0, 0, 0}, {90, 0, 0})},
                                 {knob, kit::Place({0, 0, -0.04f}, {90, 0, 0})}};
    for (int k = 0; k < 12; ++k) {
        // One tick every 30 degrees. For k = 3 the tick sits at (0.075, 0) and is turned by -90,
        // which keeps its long side pointing away from the centre.
        float a = float(k) * 30 * tivra::kDegToRad;
        parts.push_back(
            {tick, kit::Place({std::sin(a) * 0.075f, std::cos(a) * 0.075f, -0.025f}, {0, 0, -float(k) * 30})});
    }
    return kit::Merge(parts);
}

MeshPtr CoinStackMesh() {
    auto coin = kit::Cylinder(0.13f, 0.032f, 36, 0.01f);
    std::vector<kit::Part> parts;
    parts.reserve(6);
    for (int k = 0; k < 6; ++k) {
        // The first coin's centre is half its thickness above zero, so the stack rests on y = 0.
        // The step of 0.033 against a thickness of 0.032 leaves a hairline between coins, and the
        // small shifts and turns keep the pile from looking like one solid cylinder.
        parts.push_back({coin, kit::Place({-0.13f + float(k % 2) * 0.012f, 0.016f + float(k) * 0.033f, 0.0f},
                                          {0, float(k) * 23, 0})});
    }
    for (int k = 0; k < 3; ++k) {
        parts.push_back({coin, kit::Place({0.14f, 0.016f + float(k) * 0.033f, -0.05f}, {0, float(k) * 40, 0})});
    }
    return kit::Merge(parts);
}

MeshPtr TicketMesh() {
    auto body = kit::Extrude(kit::RoundedRectOutline({0.62f, 0.36f}, 0.06f, 6), 0.025f, 0.008f, 2);
    // A thin raised line at x = 0.17, near the right end of a ticket that reaches 0.31, marks off
    // the stub. Its front lies at z = -0.02, which the icon placed later has to clear.
    auto stub = kit::RoundedBox({0.012f, 0.3f, 0.03f}, 0.004f);
    return kit::Merge({{body, kit::Place({0, 0, 0})}, {stub, kit::Place({0.17f, 0, -0.005f})}});
}

}  // namespace

// Builds the whole room under sceneParent and returns its sequence with three lockers, all
// switched off. The sequence is made first because the camera, rig, lamp and lockers are stored on
// it as they are created. Meshes and most paints are made once and shared by the lockers, while
// materials that differ from locker to locker are made inside the loop.
Ref<OpeningSequence> BuildOpeningSequence(SceneObject& sceneParent, SceneObject* chest) {
    Builder b;
    SceneObject* room = sceneParent.CreateChild("LockerRoom");
    room->layer = OpeningSequence::Layer;
    room->SetPosition(kRoomOrigin);
    room->SetRotation(tivra::Quat(1, 0, 0, 0));
    auto sequence = Ref<OpeningSequence>(room->AddComponent<OpeningSequence>());

    // The camera, its rig, and the vault's air.
    SceneObject* camObject = b.Object(*room, "LockerCamera", {0, 1.8f, -8});
    auto* camera = camObject->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Perspective;
    camera->fieldOfView = 36;
    camera->nearPlane = 0.1f;
    camera->farPlane = 60;
    camera->depth = -50;
    // The mask is limited to the lockers' layer and the room shell's layer, so nothing on other
    // layers appears in this view.
    camera->cullingMask = (1u << OpeningSequence::Layer) | (1u << OpeningSequence::RoomLayer);
    camera->background = Color::Hex(0x120E3A);
    sequence->cam = camera;
    auto* rig = camObject->AddComponent<tivra::CameraRig>();
    // Matches the lockers, which also move on unscaled time; otherwise camera and lockers would
    // drift apart when game time is slowed.
    rig->unscaledTime = true;
    sequence->rig = rig;

    auto* env = b.Object(*room, "Environment", {0, 0, 0})->AddComponent<tivra::Environment>();
    env->skyLight = Color::Hex(0x8C86E8);
    env->groundLight = Color::Hex(0x2A1F4A);
    env->ambientIntensity = 0.55f;
    env->skyTop = Color::Hex(0x0B0930);
    env->skyHorizon = Color::Hex(0x2B2478);
    env->skyBottom = Color::Hex(0x120E3A);
    env->fogColor = Color::Hex(0x1A1550);
    env->fogStart = 9;
    env->fogEnd = 24;

    SceneObject* sun = b.Object(*room, "KeyLight", {0, 0, 0});
    // The light points down, to the right and away from the camera, so the fronts of the lockers
    // are lit and their shadows fall towards the back wall.
    sun->SetLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(0.35f, -1, 0.6f)), Vec3(0, 1, 0)));
    auto* key = sun->AddComponent<tivra::Light>();
    key->color = Color::Hex(0xFFF1DC);
    key->intensity = 0.9f;
    key->shadowStrength = 0.65f;
    auto* lamp = b.Object(*room, "Lamp", {0, 3.3f, -1.4f})->AddComponent<tivra::Light>();
    lamp->type = tivra::Light::Type::Point;
    lamp->intensity = 1.2f;
    lamp->range = 6;
    lamp->color = Color::Hex(0xFFE7A0);
    // The mask comes from the sequence, which also receives the lamp as lightToSwitch.
    lamp->cullingMask = sequence->cashLightLayers;
    sequence->lightToSwitch = lamp;
    // A blue light on the left and a violet one on the right stand at z = 0.9, between the
    // cabinets' backs at 0.43 and the wall at 1.35, and so catch the lockers' edges from behind.
    for (auto [x, hex] : {std::pair{-3.4f, 0x5A7CFFu}, std::pair{3.4f, 0xC05AFFu}}) {
        auto* rim = b.Object(*room, "RimLight", {x, 1.8f, 0.9f})->AddComponent<tivra::Light>();
        rim->type = tivra::Light::Type::Point;
        rim->color = Color::Hex(hex);
        rim->intensity = 1.4f;
        rim->range = 4.5f;
    }

    // Floor, back wall with a gold strip of light, and a plinth for each locker.
    auto floor = Paint(0xFFFFFF, 0.3f, 0.25f, 0.05f);
    floor->texture = FloorTexture();
    // Deep enough towards the camera that a tall window's wide view never looks past its edge.
    floor->textureScale = {10, 14};
    // Builder has already put the mesh on the lockers' layer; this moves the shell and the plinths
    // to a layer of their own, so that masks can tell them from the lockers.
    auto onRoomLayer = [](tivra::MeshRenderer* r) { r->Owner().layer = OpeningSequence::RoomLayer; };
    // The plane runs from z = -26, well behind the camera at -8, to z = 2, just past the back
    // wall. Over 20 by 28 metres, 10 by 14 repeats make each 2 metres long, so the tiles come out
    // as 1 metre squares.
    onRoomLayer(b.Mesh(*room, "Floor", kit::Plane({20, 28}, 4, 6), floor, {0, 0, -12}, Vec3(0), false));
    auto wall = Paint(0x4A4C9A, 0.55f, 0.35f, 0.1f);
    wall->texture = WallTexture();
    wall->textureScale = {9, 3};
    // The quarter turn stands the plane upright facing the camera, and a height of 3.5, half of 7,
    // puts its lower edge on the floor.
    onRoomLayer(b.Mesh(*room, "BackWall", kit::Plane({18, 7}, 2, 2), wall, {0, 3.5f, 1.35f}, {-90, 0, 0}, false));
    auto strip = Paint(0xFFD34A, 0.2f, 0.2f);
    strip->emissive = Color::Hex(0xFFB21E);
    onRoomLayer(b.Mesh(*room, "LightStrip", kit::RoundedBox({5.2f, 0.05f, 0.05f}, 0.02f), strip, {0, 3.15f, 1.3f},
                       Vec3(0), false));
    onRoomLayer(b.Mesh(*room, "Skirting", kit::RoundedBox({18, 0.16f, 0.08f}, 0.02f), Paint(0x1C1B4A, 0.4f, 0.5f),
                       {0, 0.08f, 1.3f}, Vec3(0), false));
    auto plinthPaint = Paint(0x22224E, 0.35f, 0.55f);
    auto plinthMesh = kit::RoundedBox({kWidth + 0.24f, kPlinth, kDepth + 0.3f}, 0.04f, 4);
    for (int i = 0; i < 3; ++i) {
        // Raised by half its height, the plinth stands on the floor and has its top at 0.14, where
        // the locker bases are placed.
        onRoomLayer(b.Mesh(*room, "Plinth", plinthMesh, plinthPaint, {(float(i) - 1) * kSpacing, kPlinth / 2, 0}));
    }

    // The lockers.
    const std::vector<LitMaterialPtr> weekPaints = {
        Paint(0x3F6FE0, 0.32f, 0.35f),  // steel blue
        Paint(0x2FAE92, 0.32f, 0.35f),  // teal
        Paint(0xA254DC, 0.32f, 0.35f),  // violet
        Paint(0xE0922E, 0.3f, 0.45f),   // bronze
    };
    // These paints are shared by the three lockers, so changing one of them at run time changes
    // every locker.
    auto dark = Paint(0x090B26, 0.7f, 0.1f, 0.05f);
    auto chrome = Paint(0xE6EAF5, 0.12f, 0.95f);
    auto gold = Paint(0xF7C843, 0.3f, 0.55f, 0.35f);
    gold->emissive = Color::Hex(0x3A2800);
    auto navy = Paint(0x161A52, 0.3f, 0.3f);
    auto cabinet = CabinetMesh();
    float doorWidth = kWidth - 0.05f, doorHeight = kHeight - 0.14f;
    auto doorMesh = kit::RoundedBox({doorWidth, doorHeight, 0.05f}, 0.025f, 4);
    auto vents = VentsMesh(doorWidth);
    auto handle = HandleMesh();
    auto dial = DialMesh();
    auto ring = kit::Torus(0.115f, 0.014f, 40, 10);
    auto emblem = kit::Cylinder(0.2f, 0.03f, 48, 0.01f);
    auto emblemRing = kit::Torus(0.2f, 0.02f, 48, 12);
    auto picture = kit::Plane({1, 1});
    auto shelf = kit::RoundedBox({kWidth - 2 * kWall, 0.035f, kDepth - 2 * kWall}, 0.01f);
    auto coins = CoinStackMesh();
    auto ticketMesh = TicketMesh();

    for (int i = 0; i < 3; ++i) {
        float x = (float(i) - 1) * kSpacing;
        // The base holds the locker's place and the child does the moving. Spawn ends its drop at
        // local y = 0; with a single object that would sink the locker 0.14 into its plinth.
        SceneObject* base = b.Object(*room, tivra::Format("LockerBase{0}", i + 1), {x, kPlinth, 0});
        SceneObject* o = b.Object(*base, tivra::Format("Locker{0}", i + 1), {0, 0, 0});
        o->SetLocalPosition({0, 0, 0});
        auto* locker = o->AddComponent<Locker>();
        locker->lockerMaterialsByWeek = weekPaints;
        auto* blob = o->AddComponent<tivra::BlobShadow>();
        blob->radius = 0.75f;
        blob->strength = 0.5f;

        // The first week's paint is there until OnSpawn gives the body and the door panel the
        // right one.
        locker->meshRenderer = b.Mesh(*o, "Body", cabinet, weekPaints[0]);
        // The inside: a dark back plate that glows when the door opens, and a shelf.
        auto inner = Paint(0x14123A, 0.6f, 0.2f, 0.1f);
        b.Mesh(*o, "Inside", kit::RoundedBox({kWidth - 2 * kWall, kHeight - 0.2f, 0.02f}, 0.01f), inner,
               {0, kHeight / 2 + 0.03f, kDepth / 2 - kWall - 0.012f}, Vec3(0), false);
        b.Mesh(*o, "Shelf", shelf, dark, {0, 0.78f, 0});
        auto* glow = b.Object(*o, "Glow", {0, 1.2f, -0.15f})->AddComponent<tivra::Light>();
        glow->type = tivra::Light::Type::Point;
        glow->color = Color::Hex(0xFFD36A);
        // Dark while the door is shut; RevealInside raises the intensity as the door opens.
        glow->intensity = 0;
        glow->range = 1.7f;
        locker->glow = glow;

        // The reward inside: the emblem at the back, coins on the shelf or a golden ticket above it.
        auto* shield =
            b.Mesh(*o, "Shield", picture, Picture(1), {0, 1.42f, kDepth / 2 - kWall - 0.05f}, {-90, 0, 0}, false);
        // RevealInside takes this scale as its target, so the shield grows to half size, not to 1.
        // It stays off until SetPrize has a picture for it.
        shield->Owner().SetLocalScale(0.5f);
        shield->Owner().SetActive(false);
        locker->shield = shield;
        // The shelf's top is at 0.7975, so the coins rest just above it. The outer object lets
        // SetPrize switch the pile and RevealInside scale it as one.
        SceneObject* coinStack = b.Object(*o, "DollarSign", {0.02f, 0.8f, 0.05f});
        b.Mesh(*coinStack, "Coins", coins, gold);
        coinStack->SetActive(false);
        locker->dollarSignMesh = coinStack;
        SceneObject* ticket = b.Object(*o, "Ticket", {0, 1.02f, 0.02f}, {8, 0, -6});
        b.Mesh(*ticket, "Body", ticketMesh, gold);
        // As a child of the ticket, the icon tilts, grows and hides with it. At z = -0.022 it lies
        // just in front of the stub line.
        auto* ticketIcon = b.Mesh(*ticket, "Icon", picture, Picture(1), {-0.08f, 0, -0.022f}, {-90, 0, 0}, false);
        ticketIcon->Owner().SetLocalScale(0.26f);
        locker->ticketIcon = ticketIcon;
        ticket->SetActive(false);
        locker->ticket = ticket;

        // The prize text stands in front of the opening; its two anchors.
        locker->centeredTextPosition = b.Object(*o, "CenteredText", {0, 0.62f, -kDepth / 2 - 0.2f});
        // Lower than the centred anchor by 0.2 and a little nearer to the camera. Both anchors are
        // bare objects whose positions SetPrize copies to the text.
        locker->badPrizePosition = b.Object(*o, "BadPrizeText", {0, 0.42f, -kDepth / 2 - 0.25f});
        SceneObject* textObject = b.Object(*o, "PrizeText", {0, 0.62f, -kDepth / 2 - 0.2f});
        auto* text = textObject->AddComponent<tivra::WorldLabel>();
        text->style.family = "League Spartan";
        text->style.weight = tivra::FontWeight::Black;
        text->style.size = 0.2f;
        text->style.align = tivra::TextAlign::Center;
        text->style.valign = tivra::TextVAlign::Middle;
        text->size = {1.3f, 0.8f};
        text->effects.outlineWidth = 0.012f;
        text->effects.outlineColor = Color::Hex(0x0B0930);
        text->effects.shadow = true;
        text->effects.shadowOffset = {0, -0.015f};
        // Without the depth test, the text is not cut off by the door or the cabinet's edges as
        // they pass in front of it.
        text->depthTest = false;
        locker->prizeText = text;

        // The door on its left hinge: panel, vents, handle, dial and the emblem with its question mark.
        // The right-hand locker is hinged on its right, so that the outer doors swing away from the middle.
        bool mirrored = i == 2;
        // The object's origin sits on the door's edge, because SetDoorAngle turns it about that
        // point; at the door's middle it would spin like a turnstile. The leaf is 1.96 high and
        // centred at 1.08, so it spans 0.10 to 2.06 and clears the crown.
        SceneObject* hinge = b.Object(
            *o, "Door", {mirrored ? doorWidth / 2 : -doorWidth / 2, kHeight / 2 + 0.03f, -kDepth / 2 - 0.003f});
        SceneObject* leaf = hinge;
        float sx = mirrored ? -1.0f : 1.0f;  // the door's parts are symmetric: only their places mirror
        locker->door = hinge;
        // The mirrored door extends towards -x from its hinge, so the opposite turn is needed to
        // bring its free edge towards the camera.
        locker->hingeSign = mirrored ? -1.0f : 1.0f;
        locker->doorPanel = b.Mesh(*leaf, "Panel", doorMesh, weekPaints[0], {sx * doorWidth / 2, 0, -0.025f});
        // This mesh is the exception to the sx rule: its slots are already centred at half the
        // door's width, 0.475. Shifting it by the full -0.95 puts them at -0.475, the middle of
        // the mirrored door.
        b.Mesh(*leaf, "Vents", vents, dark, {mirrored ? -doorWidth : 0.0f, 0, 0}, Vec3(0), false);
        b.Mesh(*leaf, "Handle", handle, chrome, {sx * (doorWidth - 0.1f), -0.05f, -0.03f});
        b.Mesh(*leaf, "Dial", dial, chrome, {sx * doorWidth / 2, -0.34f, -0.07f});
        b.Mesh(*leaf, "DialRing", ring, gold, {sx * doorWidth / 2, -0.34f, -0.075f}, {90, 0, 0}, false);
        // The layers of the emblem step towards the camera to avoid flickering into each other:
        // the disc's face is at z = -0.08, the picture at -0.087 and the question mark at -0.088.
        b.Mesh(*leaf, "Emblem", emblem, navy, {sx * doorWidth / 2, 0.2f, -0.065f}, {90, 0, 0});
        b.Mesh(*leaf, "EmblemRing", emblemRing, gold, {sx * doorWidth / 2, 0.2f, -0.08f}, {90, 0, 0}, false);
        auto* logo =
            b.Mesh(*leaf, "GameShield", picture, Picture(1), {sx * doorWidth / 2, 0.2f, -0.087f}, {-90, 0, 0}, false);
        logo->Owner().SetLocalScale(0.34f);
        // Off at first, with the question mark showing in the same spot;
        // SetPreChoiceGameShieldLogo swaps the two.
        logo->Owner().SetActive(false);
        locker->gameShield = logo;
        SceneObject* markObject = b.Object(*leaf, "Mark", {sx * doorWidth / 2, 0.2f, -0.088f});
        auto* mark = markObject->AddComponent<tivra::WorldLabel>();
        mark->text = "?";
        // A billboard would keep turning to the camera; this mark has to stay flat on the door as
        // it swings.
        mark->billboard = false;
        mark->style.family = "League Spartan";
        mark->style.weight = tivra::FontWeight::Black;
        mark->style.size = 0.3f;
        mark->style.color = Color::Hex(0xFFDC2E);
        mark->style.align = tivra::TextAlign::Center;
        mark->style.valign = tivra::TextVAlign::Middle;
        mark->size = {0.4f, 0.4f};
        locker->doorMark = mark;

        // The base that SetPrize copies when it puts the cash icon on the shield, so this material
        // itself never receives the picture.
        auto cash = Picture(1);
        locker->cashMaterial = cash;

        // Inspection's stand-in for the locker, over the chest: a box that draws nothing and lets taps through.
        if (chest) {
            tivra::Ui markerUi = tivra::Ui(chest).Child(tivra::Format("Locker{0}", i + 1));
            markerUi.Rect().Place({0, 0}, {0, 0}, {10, 10});
            markerUi.Box(tivra::BoxLook{Color::Clear(), Color::Clear()})->raycastTarget = false;
            auto* piece = markerUi.Object()->AddComponent<tivra::Inspectable>();
            piece->label = tivra::Format("Locker {0}", i + 1);
            piece->takesTouches = false;
            // Without a chest the marker remains an empty Ref, so code that uses it has to allow
            // for that.
            locker->marker = markerUi.Object();
        }
        // The locker is switched off only after its parts are wired up. Lockers join the list from
        // left to right, so index 0 is the one at x = -1.42 and index 2 the one with the mirrored
        // door.
        o->SetActive(false);
        sequence->lockers.push_back(locker);
    }
    return sequence;
}

}  // namespace Container
