#include "games/homerun/presentation/figure.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/exact_math.h"
#include "engine/core/log.h"
#include "engine/render3d/mesh_kit.h"

namespace Tivra3PrimeBaseball {

namespace kit = tivra::meshkit;
using tivra::Vec3;

namespace {
float Sin(float x) {
    return tivra::exact::Sin(x);
}
tivra::Quat Euler(Vec3 degrees) {
    return tivra::EulerDegrees(degrees);
}
// The kit's shapes, made once and shared by every figure. The small rounded boxes (a shoe, the catcher's gear, a
// moustache) round in two steps, a third of the triangles of four: their roundings are a few pixels on the screen,
// even in the close views of a game's end. The hips, a hand wide at the end's close views, round in three.
constexpr int kRoundSteps = 2;
struct HeadShapes {
    tivra::MeshPtr head, capCrown, brim, moustache, beard, mask;
};
struct Shapes {
    tivra::MeshPtr torso = kit::Capsule(0.22f, 0.62f, 16, 4);
    tivra::MeshPtr hips = kit::RoundedBox({0.42f, 0.22f, 0.26f}, 0.08f, 3);
    tivra::MeshPtr head = kit::Sphere(0.15f, 16, 10);
    tivra::MeshPtr capCrown = kit::Sphere(0.158f, 16, 8);
    tivra::MeshPtr brim = kit::Cylinder(0.11f, 0.02f, 16);
    tivra::MeshPtr upperArm = kit::Capsule(0.065f, 0.3f, 10, 3);
    tivra::MeshPtr forearm = kit::Capsule(0.058f, 0.28f, 10, 3);
    tivra::MeshPtr thigh = kit::Capsule(0.095f, 0.42f, 10, 3);
    tivra::MeshPtr shin = kit::Capsule(0.08f, 0.42f, 10, 3);
    tivra::MeshPtr shoe = kit::RoundedBox({0.12f, 0.08f, 0.26f}, 0.03f, kRoundSteps);
    tivra::MeshPtr glove = kit::Sphere(0.11f, 12, 8);
    tivra::MeshPtr bat = kit::Lathe(
        {{0, -0.05f}, {0.022f, -0.04f}, {0.018f, 0.25f}, {0.03f, 0.55f}, {0.038f, 0.8f}, {0.03f, 0.84f}, {0, 0.85f}},
        16);
    tivra::MeshPtr mask = kit::RoundedBox({0.26f, 0.24f, 0.06f}, 0.03f, kRoundSteps);
    tivra::MeshPtr chest = kit::RoundedBox({0.46f, 0.5f, 0.12f}, 0.05f, kRoundSteps);
    tivra::MeshPtr moustache = kit::RoundedBox({0.11f, 0.028f, 0.035f}, 0.012f, kRoundSteps);
    tivra::MeshPtr beard = kit::Sphere(0.1f, 12, 8);
    // The shadow map's texels are centimetres of the field (about six): every part casts its shadow from the same
    // shape in fewer steps, its roundings in one, the limbs eight sides round, one mesh for every figure whatever
    // its colours. The outlines stay within a fifth of a texel of the view's shapes.
    tivra::MeshPtr torsoShadow = kit::Capsule(0.22f, 0.62f, 12, 3);
    tivra::MeshPtr hipsShadow = kit::RoundedBox({0.42f, 0.22f, 0.26f}, 0.08f, 1);
    tivra::MeshPtr upperArmShadow = kit::Capsule(0.065f, 0.3f, 8, 2);
    tivra::MeshPtr forearmShadow = kit::Capsule(0.058f, 0.28f, 8, 2);
    tivra::MeshPtr thighShadow = kit::Capsule(0.095f, 0.42f, 8, 2);
    tivra::MeshPtr shinShadow =
        kit::Merge({{kit::Capsule(0.08f, 0.42f, 8, 2), kit::Place({0, -0.21f, 0})},
                    {kit::RoundedBox({0.12f, 0.08f, 0.26f}, 0.03f, 1), kit::Place({0, -0.46f, 0.06f})}});
    tivra::MeshPtr chestShadow = kit::RoundedBox({0.46f, 0.5f, 0.12f}, 0.05f, 1);
    tivra::MeshPtr gloveShadow = kit::Sphere(0.11f, 8, 5);
    // The head's pieces, and the same in coarser shapes for its shadow, a third of the triangles or fewer: a head is
    // five texels of the map.
    HeadShapes headShapes{head, capCrown, brim, moustache, beard, mask};
    HeadShapes headShadowShapes{kit::Sphere(0.15f, 10, 6),       kit::Sphere(0.158f, 10, 5),
                                kit::Cylinder(0.11f, 0.02f, 10), kit::RoundedBox({0.11f, 0.028f, 0.035f}, 0.012f, 1),
                                kit::Sphere(0.1f, 8, 5),         kit::RoundedBox({0.26f, 0.24f, 0.06f}, 0.03f, 1)};
};
const Shapes& Kit() {
    static const Shapes kShapes;
    return kShapes;
}
const tivra::Color kGear = tivra::Color::Hex(0x2b2f3a);
const tivra::Color kShoes = tivra::Color::Hex(0x1b1b22);
const tivra::Color kLeather = tivra::Color::Hex(0x8a4b1f);
// A copy of a kit shape with every vertex in one colour, for a mesh merged of pieces of several.
tivra::MeshPtr Painted(const tivra::MeshPtr& shape, tivra::Color colour) {
    tivra::MeshPtr copy = kit::Transformed(*shape, tivra::Mat4(1));
    kit::Paint(*copy, colour);
    return copy;
}
// A head's pieces where they sit, from one set of shapes; painted in the look's colours, or left as they are for a
// shadow, which has none.
std::vector<kit::Part> HeadParts(const HeadShapes& k, const FigureLook& look, bool paint) {
    auto in = [paint](const tivra::MeshPtr& shape, tivra::Color colour) {
        return paint ? Painted(shape, colour) : shape;
    };
    std::vector<kit::Part> parts = {
        {in(k.head, look.skin), kit::Place({0, 0.04f, 0})},
        {in(k.head, look.hair), kit::Place({0, 0.03f, -0.035f}, Vec3(0), {0.97f, 0.72f, 0.9f})}};
    // Hair shows under the cap at the back and sides; a moustache or a beard in the same colour.
    if (look.facialHair == 0) {
        parts.push_back({in(k.moustache, look.hair), kit::Place({0, -0.005f, 0.142f})});
    } else if (look.facialHair == 1) {
        parts.push_back({in(k.beard, look.hair), kit::Place({0, -0.045f, 0.06f}, Vec3(0), {1, 0.75f, 0.72f})});
    }
    parts.push_back({in(k.capCrown, look.cap), kit::Place({0, 0.1f, -0.01f})});
    parts.push_back({in(k.brim, look.cap), kit::Place({0, 0.1f, 0.13f}, Vec3(0), {1, 1, 1.3f})});
    if (look.catcherGear) {
        parts.push_back({in(k.mask, kGear), kit::Place({0, 0.03f, 0.15f})});
    }
    return parts;
}
// The shadow of a head of this look's kind (its facial hair, the catcher's mask), made once for every such head.
tivra::MeshPtr HeadShadow(const FigureLook& look) {
    static std::map<std::pair<int, bool>, tivra::MeshPtr> made;
    const int hair = look.facialHair == 0 || look.facialHair == 1 ? look.facialHair : -1;
    tivra::MeshPtr& shadow = made[{hair, look.catcherGear}];
    if (!shadow) {
        shadow = kit::Merge(HeadParts(Kit().headShadowShapes, look, false));
    }
    return shadow;
}
}  // namespace

tivra::MeshPtr Figure::BatMesh() {
    return Kit().bat;
}

tivra::SceneObject* Figure::Part(tivra::SceneObject* parent, const char* name, Vec3 at) {
    tivra::SceneObject* part = parent->CreateChild(name);
    part->SetLocalPosition(at);
    return part;
}

tivra::MeshRenderer* Figure::Solid(tivra::SceneObject* on, tivra::MeshPtr mesh, const tivra::LitMaterialPtr& material,
                                   Vec3 at) {
    tivra::SceneObject* o = on->CreateChild("Mesh");
    o->SetLocalPosition(at);
    auto* r = o->AddComponent<tivra::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = material;
    return r;
}

namespace {
tivra::LitMaterialPtr Instanced(tivra::Color colour, float roughness) {
    auto m = tivra::LitMaterial::Make(colour, roughness);
    m->instancing = true;
    return m;
}
// The shin and its shoe: one mesh, the shoe in its own colour, the same for both legs.
tivra::MeshPtr ShinIn(tivra::Color trousers) {
    return kit::Merge({{Painted(Kit().shin, trousers), kit::Place({0, -0.21f, 0})},
                       {Painted(Kit().shoe, kShoes), kit::Place({0, -0.46f, 0.06f})}});
}
}  // namespace

tivra::LitMaterialPtr SharedLooks::Material(tivra::Color colour, float roughness) {
    tivra::LitMaterialPtr& m = materials[{colour.r, colour.g, colour.b, colour.a, roughness}];
    if (!m) {
        m = Instanced(colour, roughness);
    }
    return m;
}

tivra::MeshPtr SharedLooks::Shin(tivra::Color trousers) {
    tivra::MeshPtr& shin = shins[{trousers.r, trousers.g, trousers.b, trousers.a}];
    if (!shin) {
        shin = ShinIn(trousers);
    }
    return shin;
}

Figure::Figure(tivra::SceneObject* parent, ActorKind kind, const FigureLook& look, int id, const GloveTemplates& gloves,
               SharedLooks* shared)
    : id(id), mirrored(look.leftHanded) {
    const Shapes& k = Kit();
    // A figure's parts in one colour draw together where they share a mesh too (the arms, the legs), and with the
    // like parts of the other players that share their looks; a fading figure is see-through and draws part by part
    // again.
    if (kind == ActorKind::Batter) {
        shared = nullptr;
    }
    auto make = [&](tivra::Color c, float rough) { return shared ? shared->Material(c, rough) : Instanced(c, rough); };
    auto shirt = make(look.shirt, 0.8f), trousers = make(look.trousers, 0.8f), cap = make(look.cap, 0.6f);
    auto skin = make(look.skin, 0.7f), legs = make(tivra::Color::White(), 0.75f);
    auto gloved = make(tivra::Color::White(), 0.65f), wood = make(tivra::Color::Hex(0xd8b07a), 0.35f);
    auto gear = make(kGear, 0.5f);
    root = parent->CreateChild("Player");
    hips = Part(root.TryGet(), "Hips", {0, 0.98f, 0});
    Solid(hips.TryGet(), k.hips, trousers)->shadowMesh = k.hipsShadow;
    torso = Part(hips.TryGet(), "Torso", {0, 0.1f, 0});
    Solid(torso.TryGet(), k.torso, shirt, {0, 0.33f, 0})->shadowMesh = k.torsoShadow;
    if (look.catcherGear) {
        Solid(torso.TryGet(), k.chest, gear, {0, 0.36f, 0.16f})->shadowMesh = k.chestShadow;
    }
    head = Part(torso.TryGet(), "Head", {0, 0.78f, 0});
    // The head and all it wears move as one: one mesh, each piece in its own colour, lit as the skin. Its shadow is
    // the same pieces in coarser shapes, one mesh for every head of its kind.
    Solid(head.TryGet(), kit::Merge(HeadParts(k.headShapes, look, true)), make(tivra::Color::White(), 0.7f))
        ->shadowMesh = HeadShadow(look);
    const tivra::MeshPtr shin = shared ? shared->Shin(look.trousers) : ShinIn(look.trousers);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.27f : 0.27f;
        tivra::SceneObject* shoulder = Part(torso.TryGet(), side == 0 ? "ShoulderL" : "ShoulderR", {x, 0.6f, 0});
        Solid(shoulder, k.upperArm, shirt, {0, -0.15f, 0})->shadowMesh = k.upperArmShadow;
        tivra::SceneObject* elbow = Part(shoulder, "Elbow", {0, -0.32f, 0});
        tivra::SceneObject* hand = Part(elbow, "Hand", {0, -0.3f, 0});
        Solid(elbow, k.forearm, skin, {0, -0.14f, 0})->shadowMesh = k.forearmShadow;
        (side == 0 ? handL : handR) = hand;
        // The bat in the batting hand: the right, or a left-hander's left; the other arm reaches for it.
        const int batSide = look.leftHanded ? 0 : 1;
        if (kind == ActorKind::Batter && side == batSide) {
            bat = Part(hand, "Bat", {0, 0, 0});
            ownBat = Solid(bat.TryGet(), k.bat, wood);
        }
        (side == 0 ? shoulderL : shoulderR) = shoulder;
        (side == 0 ? elbowL : elbowR) = elbow;
        if (side != batSide) {
            freeArm.m_name = side == 0 ? "ArmL" : "ArmR";
            freeArm.InitializeFromEnd(hand, root.TryGet());
        }
        tivra::SceneObject* hip = Part(hips.TryGet(), side == 0 ? "HipL" : "HipR", {x * 0.45f, -0.06f, 0});
        Solid(hip, k.thigh, trousers, {0, -0.22f, 0})->shadowMesh = k.thighShadow;
        tivra::SceneObject* knee = Part(hip, "Knee", {0, -0.46f, 0});
        Solid(knee, shin, legs)->shadowMesh = k.shinShadow;
        (side == 0 ? hipL : hipR) = hip;
        (side == 0 ? kneeL : kneeR) = knee;
    }
    (void)gear;
    leather = gloved;
    if (kind != ActorKind::Batter) {
        ApplyHandedness(kind, look.handed, gloves);
    }
    CollectRenderers();
}

GloveTemplates GloveTemplates::Kit() {
    static const tivra::MeshPtr kGlove = Painted(::Tivra3PrimeBaseball::Kit().glove, kLeather);
    return {kGlove, kGlove};
}

void Figure::ApplyHandedness(ActorKind kind, Handedness handed, const GloveTemplates& gloves) {
    if (kind == ActorKind::Batter) {
        return;
    }
    const bool right = handed == Handedness::Right;
    // A pitcher wears the glove made for his other hand on it; a catcher or fielder the one of his own hand on it.
    const bool onLeft = kind == ActorKind::Pitcher ? right : !right;
    const tivra::MeshPtr& glove = kind == ActorKind::Pitcher
                                      ? (right ? gloves.m_fieldGloveLeft : gloves.m_fieldGloveRight)
                                      : (right ? gloves.m_fieldGloveRight : gloves.m_fieldGloveLeft);
    if (!glove) {
        const char* who = kind == ActorKind::Pitcher   ? "ActorPitcher"
                          : kind == ActorKind::Catcher ? "ActorCatcher"
                                                       : "ActorFielder";
        tivra::Log::Error(std::string("Missing Field Glove Reference On ") + who + ".");
        return;
    }
    if (m_fieldGloveInstance) {
        return;
    }
    tivra::SceneObject* hand = (onLeft ? handL : handR).TryGet();
    if (!hand) {
        return;
    }
    tivra::MeshRenderer* r = Solid(hand, glove, leather);
    r->Owner().SetName("Glove");
    // The kit's glove casts a coarser ball of its size; another template casts its own shape.
    if (glove == GloveTemplates::Kit().m_fieldGloveLeft) {
        r->shadowMesh = ::Tivra3PrimeBaseball::Kit().gloveShadow;
    }
    m_fieldGloveInstance = tivra::Ref(&r->Owner());
    CollectRenderers();
}

void Figure::ShowOwnBat(bool shown) {
    if (ownBat) {
        ownBat->SetEnabled(shown);
    }
}

void Figure::Remove() {
    if (tivra::SceneObject* r = root.TryGet()) {
        tivra::Destroy(r);
    }
    root = nullptr;
}

void Figure::CollectRenderers() {
    renderers.clear();
    if (tivra::SceneObject* r = root.TryGet()) {
        for (tivra::MeshRenderer* renderer : r->GetComponentsInChildren<tivra::MeshRenderer>(true)) {
            renderers.emplace_back(renderer);
        }
    }
    if (!renderers.empty() && renderers.front()->material) {
        probeMat = renderers.front()->material;
    }
}

tivra::LitMaterial* Figure::FirstMaterial() const {
    const tivra::MeshRenderer* first = renderers.empty() ? nullptr : renderers.front().TryGet();
    return first ? first->material.get() : nullptr;
}

void Figure::UpdateMaterialList(const Actor& a) {
    CollectRenderers();
    shownAlpha = -1;
    seenFadeAlpha = a.m_fadeAlpha;
    SetFade(a.m_fadeTimer ? a.m_fadeAlpha : 0.0f);
}

void Figure::SetFade(float alpha) {
    if (alpha == shownAlpha) {
        return;
    }
    shownAlpha = alpha;
    root->SetActive(alpha > 0.01f);
    // Only the alpha changes: each material keeps its own colour. Parts that share a material take it once.
    std::vector<tivra::LitMaterial*> done;
    for (const tivra::Ref<tivra::MeshRenderer>& ref : renderers) {
        tivra::MeshRenderer* r = ref.TryGet();
        tivra::LitMaterial* m = r ? r->material.get() : nullptr;
        if (!m || std::find(done.begin(), done.end(), m) != done.end()) {
            continue;
        }
        done.push_back(m);
        m->baseColor = m->baseColor.WithAlpha(alpha);
        m->mode = alpha < 0.999f ? tivra::SurfaceMode::Transparent : tivra::SurfaceMode::Opaque;
    }
}

void Figure::Joints(float hipTurn, float lean, Vec3 leftArm, Vec3 leftElbow, Vec3 rightArm, Vec3 rightElbow,
                    float leftLeg, float leftKnee, float rightLeg, float rightKnee) {
    if (mirrored) {
        // The pose seen in a mirror: the sides change places and every turn about the up and forward axes reverses.
        auto flip = [](Vec3 e) { return Vec3(e.x, -e.y, -e.z); };
        hipTurn = -hipTurn;
        std::swap(leftArm, rightArm);
        std::swap(leftElbow, rightElbow);
        leftArm = flip(leftArm);
        rightArm = flip(rightArm);
        leftElbow = flip(leftElbow);
        rightElbow = flip(rightElbow);
        std::swap(leftLeg, rightLeg);
        std::swap(leftKnee, rightKnee);
    }
    hips->SetLocalRotation(Euler({0, hipTurn * 0.4f, 0}));
    torso->SetLocalRotation(Euler({lean, hipTurn * 0.6f, 0}));
    shoulderL->SetLocalRotation(Euler(leftArm));
    elbowL->SetLocalRotation(Euler(leftElbow));
    shoulderR->SetLocalRotation(Euler(rightArm));
    elbowR->SetLocalRotation(Euler(rightElbow));
    hipL->SetLocalRotation(Euler({leftLeg, 0, 0}));
    kneeL->SetLocalRotation(Euler({leftKnee, 0, 0}));
    hipR->SetLocalRotation(Euler({rightLeg, 0, 0}));
    kneeR->SetLocalRotation(Euler({rightKnee, 0, 0}));
}

void Figure::Pose(const Actor& a, float time) {
    if (a.kind == ActorKind::Batter && probeMat && FirstMaterial() != probeMat.get()) {
        UpdateMaterialList(a);
    }
    root->SetPosition(a.position);
    root->SetRotation(a.rotation);
    const float t = a.stateTime;
    const float breathe = 2 * Sin(time * 2.1f + float(id));
    float y = 0.98f;
    const std::string& s = a.state;
    if (s == "ActorRunningState") {
        const float stride = Sin(t * 13) * 38;
        Joints(0, 14, {-stride, 0, -8}, {-40, 0, 0}, {stride, 0, 8}, {-40, 0, 0}, stride, -30 - stride * 0.4f, -stride,
               -30 + stride * 0.4f);
    } else if (s == "ActorSlideState") {
        y = 0.45f;
        Joints(0, -55, {-150, 0, -20}, {0, 0, 0}, {-150, 0, 20}, {0, 0, 0}, -70, 10, -80, 20);
    } else if (s == "ActorBatterSwingState") {
        // The swing's clip: load, the turn through the ball at the contact event, the follow-through.
        const float c = std::clamp(a.swingClipTime / SwingClip::kLength, 0.0f, 1.0f);
        const float e = SwingClip::kHitEventTime / SwingClip::kLength;
        const float turn = c < e ? -25 + 115 * (c / e) : 90 + 70 * std::min(1.0f, (c - e) / (1 - e) * 1.6f);
        const float arms = -70 + (turn + 25) * 0.2f;
        Joints(turn, 10, {arms, 20, -30}, {-60, 0, 0}, {arms - 10, -20, 30}, {-70, 0, 0}, -10, -15, 18, -20);
    } else if (a.kind == ActorKind::Batter &&
               (s == "ActorBatterIdleState" || s == "ActorBatterGettingReadyState" || s == "ActorBatterOutState")) {
        // The stance: bat up over the back shoulder, knees bent.
        Joints(-25 + breathe, 10, {-75, 20, -30}, {-60, 0, 0}, {-85, -20, 30}, {-70, 0, 0}, -10, -15, 18, -20);
        y = 0.94f;
    } else if (s == "ActorPitcherPitchState") {
        const float c = std::clamp(t / PitchClip::kLength, 0.0f, 1.0f);
        const float wind = c < 0.5f ? c * 2 : 1;
        const float arm = c < 0.45f ? -40 - 150 * (c / 0.45f) : -190 + 240 * std::min(1.0f, (c - 0.45f) / 0.25f);
        Joints(0, 20 * wind, {-60, 0, -10}, {-50, 0, 0}, {arm, 0, 20}, {-30, 0, 0}, -60 * wind * (1 - c), -40 * (1 - c),
               10, -10);
    } else if (a.kind == ActorKind::Catcher) {
        y = 0.55f;
        const float reach = s == "ActorCatcherCatchState" ? std::max(0.0f, 1 - t * 2) : 0;
        Joints(0, 25, {-70 - 20 * reach, 0, -15}, {-30, 0, 0}, {-20, 0, 10}, {-60, 0, 0}, -95, 110, -95, 110);
    } else if (s == "ActorGameOverState") {
        // A best beaten or a perfect game: he leaps with both arms up. A poor score or a strike out: head and arms
        // hang. Otherwise one fist goes up, a small bounce in the knees.
        const bool cheer = a.resultType >= 2;
        const bool glum = !cheer && (a.resultType == 0 || a.outType == 1);
        if (cheer) {
            y += std::max(0.0f, Sin(t * 6)) * 0.25f;
            Joints(0, -5, {-170, 0, -20}, {-20, 0, 0}, {-170, 0, 20}, {-20, 0, 0}, 0, 0, 0, 0);
        } else if (glum) {
            const float sag = std::min(1.0f, t * 2);
            Joints(0, 30 * sag, {5, 0, -6}, {-10, 0, 0}, {5, 0, 6}, {-10, 0, 0}, -4, 8, -4, 8);
        } else {
            const float pump = std::max(0.0f, Sin(t * 5));
            y -= 0.04f * pump;
            Joints(0, 0, {-10, 0, -12}, {-20, 0, 0}, {-150 - 20 * pump, 0, 15}, {-40, 0, 0}, -10 * pump, 20 * pump,
                   -10 * pump, 20 * pump);
        }
    } else {
        Joints(breathe, 6, {-10, 0, -12 - breathe}, {-20, 0, 0}, {-10, 0, 12 + breathe}, {-20, 0, 0}, -8, -14, -8, -14);
        if (a.kind == ActorKind::Fielder) {
            y = 0.9f;
        }
    }
    hips->SetLocalPosition({0, y, 0});
    if (bat) {
        bat->SetActive(a.holdsBat);
        bat->SetLocalRotation(Euler({-100, 0, 0}));
        // Both hands on the bat while batting: the free hand reaches the grip above the other one, its elbow out
        // and down.
        const bool batting = s == "ActorBatterSwingState" || s == "ActorBatterIdleState" ||
                             s == "ActorBatterGettingReadyState" || s == "ActorBatterOutState";
        if (a.holdsBat && batting) {
            const Vec3 grip = bat->Position() + bat->Rotation() * Vec3(0, 0.14f, 0);
            tivra::SceneObject* freeShoulder = (mirrored ? shoulderR : shoulderL).TryGet();
            const Vec3 pole = freeShoulder->Position() + torso->Rotation() * Vec3(mirrored ? 0.5f : -0.5f, -0.5f, 0.1f);
            freeArm.Solve(grip, pole);
        }
    }
    if (a.kind != ActorKind::Batter) {
        SetFade(1.0f);
    } else if (a.m_fadeAlpha != seenFadeAlpha) {
        seenFadeAlpha = a.m_fadeAlpha;
        SetFade(a.m_fadeAlpha);
    }
}

}  // namespace Tivra3PrimeBaseball
