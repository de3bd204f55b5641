/*
 * Draws the derby's state: `Build` makes the scene objects once, and `OnLateUpdate` then moves
 * them each frame to match the play loop's actors, ball, boards, pigeons and powerup. `Build` has
 * to run first, since the sync methods use its objects directly. The view also keeps the
 * cutscene's clock. `StepCamera` passes each step of it to `DerbyAnimationEvents`, whose callbacks
 * lead back here to `Effect`, `LerpToMainCamera` and the bat. One bat is shared by the batters,
 * with `batCarrier` naming whose it is.
 */
#include "games/homerun/presentation/field_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/gfx/display.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "games/homerun/field/layout.h"
#include "games/homerun/presentation/derby_animation_events.h"

namespace Tivra3PrimeBaseball {

namespace kit = tivra::meshkit;
using tivra::Color;
using tivra::LitMaterial;
using tivra::Vec3;

namespace {

// The base pose of the view of play. `FitView` widens or narrows the angle, `FramePlayView` tilts
// the look point and the shake moves the eye, each working from these constants so that nothing
// adds up over the frames.
constexpr float kPlayFov = 52;
const Vec3 kPlayEye{0, 4.5f, -11};
const Vec3 kPlayLook{0, 1.5f, 30};

// `at` is local to the parent. The renderer is returned, and callers that need the object itself
// take its `Owner`.
tivra::MeshRenderer* Mesh(tivra::SceneObject* parent, const char* name, tivra::MeshPtr mesh,
                          std::shared_ptr<LitMaterial> material, Vec3 at = Vec3(0)) {
    tivra::SceneObject* o = parent->CreateChild(name);
    o->SetLocalPosition(at);
    auto* r = o->AddComponent<tivra::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(material);
    return r;
}

tivra::WorldLabel* Label(tivra::SceneObject* parent, Vec3 at, float size, tivra::Vec2 box) {
    tivra::SceneObject* o = parent->CreateChild("Label");
    o->SetLocalPosition(at);
    auto* label = o->AddComponent<tivra::WorldLabel>();
    label->style.family = "League Spartan";
    label->style.weight = tivra::FontWeight::Bold;
    label->style.size = size;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.wrap = false;
    label->size = box;
    return label;
}

// `text` points at string literals, so a look can be copied and kept freely.
struct BoardLook {
    const char* text;
    uint32_t colour;
};
BoardLook LookOf(const std::string& id) {
    if (id == "bb1b")
        return {"1B", 0x2e9e5b};
    if (id == "bb2b")
        return {"2B", 0x2f6fd6};
    if (id == "bb3b")
        return {"3B", 0x7a4fc9};
    if (id == "bbhr")
        return {"HR", 0xe23b3b};
    if (id == "bb-1s")
        return {"-1", 0xe8803a};
    if (id == "bbout")
        return {"OUT", 0x2b2f3a};
    // An empty slot or an unknown id gets no letters and the same grey that `Build` gives a new
    // board.
    return {"", 0x444444};
}

// Read once, when `SyncActors` creates the figure; a later change to the actor's look or to `pn`
// does not reach a figure already standing.
FigureLook LookFor(const Actor& a, bool pn) {
    // The costume sets' skin tones and hair colours, by their indices.
    static const uint32_t kSkins[] = {0xf1c7a4, 0xd9a27a, 0xa8704a, 0x6d4630};
    static const uint32_t kHairs[] = {0x1a1a1a, 0x2a1a10, 0x6b4423, 0xd8b04a, 0xa0522d, 0x8c8c8c};
    FigureLook look;
    // The absolute value comes before the remainder so that a negative index still lands in the
    // table: -5 gives 5 % 4 = 1.
    look.skin = Color::Hex(kSkins[size_t(std::abs(a.skinTone)) % 4]);
    look.hair = Color::Hex(kHairs[size_t(std::abs(a.hairColor)) % 6]);
    look.facialHair = a.facialHair;
    // A left-handed batter or pitcher is posed in the mirror; catchers and fielders stand as right-handers.
    look.leftHanded = (a.kind == ActorKind::Batter || a.kind == ActorKind::Pitcher) && a.handed == Handedness::Left;
    look.handed = a.handed;
    if (a.kind == ActorKind::Batter) {
        // The partner's home team in white and red; the product's own in gold and navy.
        look.shirt = Color::Hex(pn ? 0xffc53d : 0xf4f4f0);
        look.trousers = Color::Hex(pn ? 0x262c86 : 0xe9e6dc);
        look.cap = Color::Hex(pn ? 0x262c86 : 0xc62828);
    } else {
        look.shirt = Color::Hex(0x25407a);
        look.trousers = Color::Hex(0x9aa3b5);
        look.cap = Color::Hex(0x1b2a52);
        look.catcherGear = a.kind == ActorKind::Catcher;
    }
    return look;
}

Color EffectColour(EffectEnum e) {
    switch (e) {
        case EffectEnum::SingleBillboard:
            return Color::Hex(0x6df29a);
        case EffectEnum::DoubleBillboard:
            return Color::Hex(0x7fb2ff);
        case EffectEnum::TripleBillboard:
            return Color::Hex(0xc49bff);
        case EffectEnum::OutBillboard:
        case EffectEnum::MinusBillboard:
            return Color::Hex(0xff7a45);
        case EffectEnum::PowerupHit:
        case EffectEnum::PowerupActivate:
        case EffectEnum::PowerupScore:
            return Color::Hex(0x7ff0ff);
        // The home runs, the grand slam and the menu's fireworks end up here, in gold.
        default:
            return Color::Hex(0xffd54a);
    }
}

}  // namespace

// Called from `Build` once `fx` exists, since the shells hang from it. The sizes of `trail` and
// `slamTrail` set here also cap how many points the sync methods remember.
void FieldView::BuildTrails(tivra::SceneObject* parent) {
    // One material serves the eight ghosts; they differ in size and place, not in colour.
    auto ghost = LitMaterial::Make(Color(1, 1, 0.85f, 0.35f));
    ghost->unlit = true;
    ghost->mode = tivra::SurfaceMode::Transparent;
    for (int i = 0; i < 8; ++i) {
        tivra::MeshRenderer* ghostBall = Mesh(parent, "Trail", kit::Sphere(0.1f, 8, 6), ghost);
        // A see-through ghost of the ball: it throws no shadow.
        ghostBall->castShadows = false;
        trail.push_back(&ghostBall->Owner());
        trail.back()->SetActive(false);
    }
    // Each shell of a fireworks show carries its buzz.
    for (int i = 0; i < kFireworkShells; ++i) {
        auto* trigger = fx->CreateChild("FireworkShell")->AddComponent<Tivra3PrimeAppKit::VibrationTrigger>();
        // The shell's own delay is zero; `TriggerFireworkVibrations` adds its place in the show
        // each time.
        trigger->vibrationDelay = 0;
        trigger->m_vibrationType = Tivra3PrimeAPI::Tivra3VibrationType::Light;
        shellVibrations.push_back(tivra::Ref(trigger));
    }
    // The grand slam's trail: golden glows behind the batter as he circles the bases.
    auto gold = LitMaterial::Make(Color(1, 0.84f, 0.3f, 0.7f));
    gold->unlit = true;
    gold->mode = tivra::SurfaceMode::Additive;
    for (int i = 0; i < kSlamTrailLength; ++i) {
        tivra::MeshRenderer* glow = Mesh(parent, "GrandSlamTrail", kit::Sphere(0.22f, 8, 6), gold);
        glow->castShadows = false;
        slamTrail.push_back(&glow->Owner());
        slamTrail.back()->SetActive(false);
    }
}

void FieldView::Build(tivra::Scene& scene) {
    tivra::SceneObject* parent = scene.CreateObject("FieldView");
    fx = parent->CreateChild("Effects");
    // The cutscenes' clip events land here.
    events = tivra::Ref(parent->AddComponent<DerbyAnimationEvents>());
    events->root = root;
    // The callbacks hold a `Ref` to the view and ask it again on each call, so an event that
    // arrives when the view cannot be reached does nothing.
    auto self = tivra::Ref<FieldView>(this);
    events->effect = [self](EffectEnum effect) {
        if (FieldView* view = self.TryGet()) {
            // No place is given: fireworks have their own row of places, and another effect falls
            // back to the point `Effect` keeps for this.
            view->Effect(effect, std::nullopt);
        }
    };
    events->swingEffect = [self](bool on) {
        if (Bat* b = self ? self->bat.TryGet() : nullptr) {
            b->ToggleSwingEffect(on);
        }
    };
    events->lerpToMainCamera = [self](float seconds) {
        if (FieldView* view = self.TryGet()) {
            view->LerpToMainCamera(seconds);
        }
    };
    auto white = LitMaterial::Make(Color::Hex(0xfafafa), 0.4f);
    ball = &Mesh(parent, "Ball", kit::Sphere(0.12f, 14, 10), white)->Owner();
    // The field's one bat, a body that falls when dropped, and the ground it lands on.
    tivra::SceneObject* ground = parent->CreateChild("Ground");
    // The box is 1 high and centred half of that below zero, which puts its top face at height 0.
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<tivra::BoxCollider>()->SetSize({400, 1, 400});
    // The body's centre is the bat's middle; the wood hangs from it to the grip, 0.43 below.
    tivra::SceneObject* batObject = parent->CreateChild("Bat");
    auto wood = LitMaterial::Make(Color::Hex(0xd8b07a), 0.35f);
    Mesh(batObject, "Wood", Figure::BatMesh(), wood, {0, -0.43f, 0})->castShadows = true;
    // Waits below the ground, kinematic and without gravity so that it stays put, until a batter
    // takes it up in `CarryBat`.
    batObject->SetPosition({0, -5, 0});
    auto* body = batObject->AddComponent<tivra::Rigidbody>();
    body->SetMass(0.9f);
    body->SetDamping(0.2f, 0.6f);
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* capsule = batObject->AddComponent<tivra::CapsuleCollider>();
    capsule->SetSize(0.04f, 0.86f);
    auto* fieldBat = batObject->AddComponent<Bat>();
    fieldBat->wood = wood;
    // The six boards' bands of the hit window, slot 0 first; a left-hander's run the other way.
    for (int i = 0; i < Layout::kBillboardCount; ++i) {
        // With six boards, slot 2 spans 2/6 to 3/6 of the window. Both edges are worked out from
        // whole numbers, so the end of one band is exactly the start of the next.
        fieldBat->m_config.push_back({"slot" + std::to_string(i), float(i) / float(Layout::kBillboardCount),
                                      float(i + 1) / float(Layout::kBillboardCount)});
    }
    fieldBat->Build(parent);
    bat = tivra::Ref(fieldBat);
    batIK.m_bat = bat;
    // Comes after the bat, but what it needs is `fx`, made at the top.
    BuildTrails(parent);
    // The boards: a frame (the trim), the board with its face, a label for its kind. Their roundings are a pixel or
    // two of the screen across the park, a few in the closest view: two steps each draw them as four did.
    auto board = kit::RoundedBox({4 * Layout::kBillboardScale.x, 4 * Layout::kBillboardScale.y, 0.3f}, 0.15f, 2);
    auto frame =
        kit::RoundedBox({4 * Layout::kBillboardScale.x + 0.5f, 4 * Layout::kBillboardScale.y + 0.5f, 0.2f}, 0.2f, 2);
    for (int slot = 0; slot < Layout::kBillboardCount; ++slot) {
        Board b;
        b.root = parent->CreateChild("BillboardSlot");
        b.root->SetPosition(Layout::BillboardSlot(slot));
        b.pivot = b.root->CreateChild("Root");
        // The meshes are shared, but each board has a trim and a face material of its own, because
        // `SyncBoards` colours the boards one by one.
        b.trim = tivra::Ref(
            Mesh(b.pivot.TryGet(), "Trim", frame, LitMaterial::Make(Color::Hex(0xf0f0f0), 0.5f), {0, 0, 0.12f}));
        b.face = tivra::Ref(Mesh(b.pivot.TryGet(), "Board", board, LitMaterial::Make(Color::Hex(0x444444), 0.6f)));
        b.face->castShadows = true;
        // The label hangs from the root and not from the pivot, so it does not turn when the board
        // flips.
        b.label = tivra::Ref(Label(b.root.TryGet(), {0, 0, -0.6f}, 2.6f, {6, 3}));
        boards.push_back(b);
    }
    // The offered powerup: a glowing orb over its board.
    powerupMaterial = LitMaterial::Make(Color::Hex(0x7ff0ff), 0.3f);
    powerupMaterial->emissive = Color::Hex(0x1f6f7a);
    powerup = &Mesh(parent, "Powerup", kit::IcoSphere(1.1f, 2), powerupMaterial)->Owner();
    powerupLabel = tivra::Ref(Label(powerup.TryGet(), {0, 0, -1.3f}, 1.2f, {4, 1.5f}));
    powerup->SetActive(false);
    // The pigeons: a grey body and two wings.
    for (int i = 0; i < 20; ++i) {
        // One material per pigeon, shared by its body, head and wings, so that `FadePigeon` can
        // fade one bird without the others.
        auto grey = LitMaterial::Make(Color::Hex(kPigeonGrey), 0.8f);
        pigeonMaterials.push_back(grey);
        tivra::SceneObject* p = parent->CreateChild("Pigeon");
        Mesh(p, "Body", kit::Sphere(0.5f, 10, 8), grey)->Owner().SetLocalScale({0.8f, 0.7f, 1.4f});
        Mesh(p, "Head", kit::Sphere(0.28f, 8, 6), grey, {0, 0.35f, 0.6f});
        // The wings have to be made after the body and the head: `SyncPigeons` finds them as
        // children 2 and 3. The feathers sit 0.6 out, half their width of 1.2, so a wing turns
        // about its inner edge.
        for (float side : {-1.0f, 1.0f}) {
            tivra::SceneObject* wing = p->CreateChild("Wing");
            wing->SetLocalPosition({side * 0.3f, 0.1f, 0});
            Mesh(wing, "Feathers", kit::RoundedBox({1.2f, 0.08f, 0.6f}, 0.04f), grey, {side * 0.6f, 0, 0});
        }
        p->SetActive(false);
        pigeons.push_back(p);
    }
    if (tivra::CameraRig* r = rig.TryGet()) {
        // "Play" must exist before `FitView` and `FramePlayView` look it up below. The other names
        // are the ones handed to `PlayCutscene`, which uses them as view names; some are also clip
        // names in the event table.
        r->AddView("Play", tivra::CameraView::LookAt(kPlayEye, kPlayLook, kPlayFov));
        r->AddView("MainMenuIntro", tivra::CameraView::Orbit({0, 2, 40}, 20, 18, 95, 50));
        r->AddView("GettingReady0", tivra::CameraView::LookAt({7, 2.2f, -6}, {0, 1.4f, 1}, 40));
        r->AddView("TimeOut", tivra::CameraView::LookAt({3.5f, 1.6f, -5.5f}, {0, 0.9f, -1.5f}, 45));
        r->AddView("GameOver0", tivra::CameraView::LookAt({-3.5f, 1.8f, 4.5f}, {-0.85f, 1.2f, 0}, 45));
        r->AddView("GameOver1", tivra::CameraView::LookAt({3.5f, 1.8f, 4.5f}, {0.85f, 1.2f, 0}, 45));
        r->Cut("MainMenuIntro");
    }
    if (tivra::Camera* c = camera.TryGet()) {
        // The boards' middle, which the view of play keeps at its height on the screen.
        tivra::SceneObject* middle = parent->CreateChild("BoardsMiddle");
        // Slots 2 and 3 are the inner pair of the six, so their midpoint is the middle of the row.
        middle->SetPosition((Layout::BillboardSlot(2) + Layout::BillboardSlot(3)) * 0.5f);
        auto* tilt = c->Owner().AddComponent<Tivra3PrimeAppKit::CameraUIOffset>();
        tilt->m_screenHeightOffsetScale = kBoardsBelowTop;
        tilt->target = tivra::Ref(middle);
        tilt->m_camera = camera;
        // The rig sets the camera's pose every frame; the tilt is taken into the view of play instead.
        tilt->SetEnabled(false);
        playFraming = tivra::Ref(tilt);
        // After the rig has placed the camera, a cutscene's end may turn it on to the view of play's rotation.
        mainCameraRotation = tivra::Ref(parent->CreateChild("MainCameraRotation"));
        auto* lerp = c->Owner().AddComponent<Tivra3PrimeAppKit::RotationLerp>();
        lerp->m_targetTransform = mainCameraRotation;
        cutsceneLerp = tivra::Ref(lerp);
    }
    // The angle is set first, because the tilt is worked out with the field of view that `FitView`
    // leaves in "Play".
    FitView();
    FramePlayView();
}

// Works out the tilt by borrowing the real camera: it is put at the untilted view of play, `Frame`
// turns it, the result is stored as the view's target, and the camera goes back to where it was.
void FieldView::FramePlayView() {
    tivra::Camera* c = camera.TryGet();
    tivra::CameraRig* r = rig.TryGet();
    Tivra3PrimeAppKit::CameraUIOffset* tilt = playFraming.TryGet();
    const tivra::Vec2 size{float(tivra::Display::Width()), float(tivra::Display::Height())};
    // The work is done once for each display size. `framedFor` is written only after this test, so
    // a missing camera, rig or tilt, or a height of zero, means another try at the next call.
    if (!c || !r || !tilt || size == framedFor || size.y <= 0) {
        return;
    }
    framedFor = size;
    tivra::CameraView& play = r->View("Play");
    // Starts again from the plain look point; otherwise a second change of size would tilt a view
    // that is already tilted.
    play.target = kPlayLook;
    const tivra::CameraPose untilted = r->Evaluate("Play");
    // Kept so that a cutscene or blend in progress is not disturbed by the borrowing.
    const tivra::CameraPose now = r->Pose();
    tivra::SceneObject& eye = c->Owner();
    eye.SetPosition(untilted.position);
    eye.SetRotation(untilted.rotation);
    c->fieldOfView = untilted.fieldOfView;
    // Turns the camera itself, so its rotation can be read right after. The new target stays about
    // 41.1 from the eye, the length of (0, -3, 41).
    tilt->Frame();
    // The tilted direction as the point the view looks at, as far off as before.
    play.target = untilted.position + eye.Rotation() * Vec3(0, 0, 1) * glm::length(kPlayLook - kPlayEye);
    eye.SetPosition(now.position);
    eye.SetRotation(now.rotation);
    c->fieldOfView = now.fieldOfView;
}

void FieldView::FitView() {
    tivra::Camera* c = camera.TryGet();
    if (!c) {
        return;
    }
    // Wide enough for the six boards whatever the screen's shape: on a tall phone the view opens upwards.
    const float aspect = std::max(0.3f, c->Aspect());
    // The slope to a point 28 to the side at depth 84, seen from the eye at -11: 28 / 95, about
    // 0.295.
    const float halfWidth = 28.0f / (84.0f - kPlayEye.z);
    const float vertical = 2 * tivra::exact::Atan(halfWidth / aspect) * tivra::kRadToDeg;
    if (tivra::CameraRig* r = rig.TryGet()) {
        // At an aspect of 0.5 the angle comes to about 61 degrees and is used as it is. At 16:9 it
        // would be about 19, so the lower bound of 41.6 holds; very narrow screens stop at 75.
        r->View("Play").fieldOfView = std::clamp(vertical, kPlayFov * 0.8f, 75.0f);
    }
}

int FieldView::GrandSlamTrailShown() const {
    int shown = 0;
    for (const auto& glow : slamTrail) {
        const tivra::SceneObject* o = glow.TryGet();
        // Counts a glow only if its object is still there and switched on.
        shown += o && o->ActiveSelf() ? 1 : 0;
    }
    return shown;
}

void FieldView::LerpToMainCamera(float seconds) {
    tivra::CameraRig* r = rig.TryGet();
    tivra::SceneObject* target = mainCameraRotation.TryGet();
    if (Tivra3PrimeAppKit::RotationLerp* lerp = cutsceneLerp.TryGet(); lerp && r && target) {
        // The target is turned before the lerp starts, so the lerp does not set off towards a
        // rotation left from an earlier cutscene. `StepCamera` keeps it up to date from then on.
        target->SetRotation(r->Evaluate("Play").rotation);
        lerp->Activate(true, std::max(0.0f, seconds));
    }
}

void FieldView::PlayCutscene(const std::string& name) {
    tivra::CameraRig* r = rig.TryGet();
    if (!r) {
        return;
    }
    // Each cutscene starts from its own shot; the catch-up of the one before ends with it.
    if (Tivra3PrimeAppKit::RotationLerp* lerp = cutsceneLerp.TryGet()) {
        lerp->Activate(false, 0);
    }
    cutscene = name;
    // Starts the event clock afresh, so playing the same cutscene again fires its events again.
    cutsceneTime = 0;
    if (name == "GettingReady0") {
        // From the batter's side round to the view down the pitch over the countdown.
        r->Cut("GettingReady0");
        r->BlendTo("Play", 2.4f, tivra::Ease::InOutCubic);
        // The same length as the blend, so the cutscene finishes as the camera arrives. The clip's
        // "LerpToMainCamera" fits this too: it starts at 1.8 s and takes 0.6 s, which ends at 2.4.
        cutsceneLength = 2.4f;
    } else if (name == "MainMenuIntro") {
        r->Cut("MainMenuIntro");
        // A length of 0 makes `CutsceneFinished` true at once, while the name stays set, so the
        // looping clip goes on giving its fireworks until another call changes the cutscene.
        cutsceneLength = 0;
    } else {
        // The camera moves over from wherever it stands instead of cutting. Of the 3.2 s, the
        // first 1.2 are the blend and the other 2 hold the shot. `name` has to be one of the views
        // added in `Build`.
        r->BlendTo(name, 1.2f, tivra::Ease::InOutSine);
        cutsceneLength = 3.2f;
    }
}

void FieldView::StopCutscene() {
    // An empty name is what stops the clock and the events in `StepCamera`.
    cutscene.clear();
    cutsceneLength = 0;
    if (Tivra3PrimeAppKit::RotationLerp* lerp = cutsceneLerp.TryGet()) {
        // Ended before the blend back, so that the catch-up does not go on turning the camera
        // against the rig.
        lerp->Activate(false, 0);
    }
    if (tivra::CameraRig* r = rig.TryGet()) {
        r->BlendTo("Play", 0.6f);
    }
}

bool FieldView::CutsceneFinished() const {
    // Only tells that the time is up. The cutscene stays set, and `InPlayView` stays false, until
    // `StopCutscene` clears the name.
    return cutsceneTime >= cutsceneLength;
}

bool FieldView::InPlayView() const {
    const tivra::CameraRig* r = rig.TryGet();
    // The blend back counts as not yet in play, and so does a missing rig.
    return cutscene.empty() && r && !r->IsBlending();
}

// Starts the shake over if one is running. The kind of hit sets how long it lasts here; how far it
// reaches is decided frame by frame in `StepCamera`.
void FieldView::ShakeCamera(bool homeRun) {
    shakeTime = homeRun ? m_homeRunShakeTime : m_standardShakeTime;
    shakeTimer = 0;
    shaking = true;
}

tivra::Vec2 FieldView::ToScreen(Vec3 world) const {
    tivra::Camera* c = camera.TryGet();
    // Without a camera the answer is (0, 0), which a caller cannot tell from a real point.
    return c ? c->WorldToScreen(world) : tivra::Vec2(0);
}

bool FieldView::IsOffScreen(int actorId, Vec3 feet) const {
    // An actor with no figure is not drawn and so counts as off screen. A missing camera gives the
    // opposite answer.
    if (!figures.contains(actorId)) {
        return true;
    }
    tivra::Camera* c = camera.TryGet();
    if (!c) {
        return false;
    }
    // The box round a standing player, in clip space: off screen when every corner lies beyond one plane.
    const tivra::Mat4 clip = c->ViewProjection();
    int beyond[6] = {0, 0, 0, 0, 0, 0};
    // The three bits of `corner` choose the side in x, y and z: corner 5 is 101 in binary, so x is
    // +0.45, y is 0 and z is +0.45.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 at =
            feet + Vec3((corner & 1) ? 0.45f : -0.45f, (corner & 2) ? 1.95f : 0.0f, (corner & 4) ? 0.45f : -0.45f);
        const tivra::Vec4 p = clip * tivra::Vec4(at, 1);
        // Compared with w instead of dividing by it, which keeps the tests right for corners
        // behind the camera, where w is negative.
        beyond[0] += p.x < -p.w;
        beyond[1] += p.x > p.w;
        beyond[2] += p.y < -p.w;
        beyond[3] += p.y > p.w;
        beyond[4] += p.z < -p.w;
        beyond[5] += p.z > p.w;
    }
    // All eight corners have to be beyond the same plane. A box whose corners lie beyond different
    // planes may still cross the picture, so it counts as on screen.
    return std::any_of(std::begin(beyond), std::end(beyond), [](int n) { return n == 8; });
}

void FieldView::Effect(EffectEnum effect, std::optional<Vec3> at) {
    // Effects are cosmetic: a puff of light at the place, fireworks over the park for the big ones.
    const bool fireworks = effect == EffectEnum::GrandSlam || effect == EffectEnum::MainMenuFireworks ||
                           effect == EffectEnum::SingleHomeRun || effect == EffectEnum::DoubleHomeRun ||
                           effect == EffectEnum::TripleHomeRun;
    const int count = fireworks ? kFireworkShells : 1;
    if (fireworks) {
        // Started together with the bursts below; both use `ShellStartDelay`, so each buzz falls
        // on its own shell.
        TriggerFireworkVibrations();
    }
    for (int i = 0; i < count; ++i) {
        Burst b;
        // Each burst has its own material because `StepBursts` fades it by its own age.
        b.material = LitMaterial::Make(EffectColour(effect).WithAlpha(0.8f));
        b.material->unlit = true;
        b.material->mode = tivra::SurfaceMode::Additive;
        b.object = &Mesh(fx.TryGet(), "Burst", kit::IcoSphere(1, 2), b.material)->Owner();
        Vec3 where = at.value_or(Vec3(0, 30, 70));
        // Fireworks ignore `at` and spread over the park: shell 3 stands at x = 15, height 38 and
        // depth 75.
        if (fireworks) {
            where = Vec3(-30 + 15.0f * float(i), 32 + 6.0f * float(i % 2), 75 + 4.0f * float(i % 3));
            b.life = 1.2f + 0.15f * float(i);
            b.grow = 9;
            // A negative age is the wait before the shell bursts; `StepBursts` keeps it hidden
            // until the age reaches 0.
            b.age = -ShellStartDelay(i);
        } else {
            b.life = 0.6f;
            // Contact with the ball gives a small puff, other single effects a wider one.
            b.grow = effect == EffectEnum::OnSoftHit || effect == EffectEnum::OnHeavyHit ? 1.2f : 4;
        }
        b.object->SetPosition(where);
        b.object->SetLocalScale(0.01f);
        bursts.push_back(b);
    }
}

void FieldView::TriggerFireworkVibrations() {
    SystemManager* r = root.TryGet();
    for (int i = 0; i < int(shellVibrations.size()); ++i) {
        Tivra3PrimeAppKit::VibrationTrigger* trigger = shellVibrations[size_t(i)].TryGet();
        if (!trigger) {
            continue;
        }
        // The manager is handed over at each show, so the triggers follow the one the root has at
        // that time.
        if (r) {
            trigger->manager = r->m_vibrationManager;
        }
        // Each shell buzzes as it bursts: its own delay and the shell's start, afresh for every show.
        trigger->DoVibration();
        // Written after `DoVibration`, so this wait is the one that stands whatever that call left
        // in the timer.
        trigger->delayTimer = trigger->vibrationDelay + ShellStartDelay(i);
    }
}

void FieldView::Cheer(float target, float in, float hold, float out) {
    if (CrowdManager* c = crowd.TryGet()) {
        c->Cheer(target, in, hold, out);
    }
}

void FieldView::MainMenuCheer(bool on) {
    if (CrowdManager* c = crowd.TryGet()) {
        c->SetMainMenuCheer(on);
    }
}

void FieldView::StepBursts(float dt) {
    for (Burst& b : bursts) {
        b.age += dt;
        // The clamp holds a shell that is still waiting at 0. A burst of life 0.6 and growth 4 is
        // halfway at age 0.3: its scale is 2.01 and its alpha 0.4.
        const float t = std::clamp(b.age / b.life, 0.0f, 1.0f);
        b.object->SetActive(b.age >= 0);
        b.object->SetLocalScale(0.01f + b.grow * t);
        b.material->baseColor.a = 0.8f * (1 - t);
    }
    // A second pass, so that the list does not shrink while it is being stepped. The object is
    // destroyed before its entry goes, as the entry holds the handle to it.
    for (auto it = bursts.begin(); it != bursts.end();) {
        if (it->age >= it->life) {
            tivra::Destroy(it->object);
            it = bursts.erase(it);
        } else {
            ++it;
        }
    }
}

void FieldView::StepCamera(float dt) {
    // Done each frame, because the screen's shape can change while the game runs; the angle again
    // comes before the tilt.
    FitView();
    FramePlayView();
    if (!cutscene.empty()) {
        const float before = cutsceneTime;
        cutsceneTime += dt;
        // The name is copied and the calls are gathered before the first one fires, so a handler
        // that starts or stops a cutscene does not change the list being walked.
        const std::string playing = cutscene;
        for (const ClipCall& call : DerbyAnimationEvents::CallsBetween(playing, before, cutsceneTime)) {
            if (DerbyAnimationEvents* e = events.TryGet()) {
                e->Fire(call.event, call.parameter);
            }
        }
    }
    // The catch-up aims at the view of play as it stands this frame.
    const Tivra3PrimeAppKit::RotationLerp* lerp = cutsceneLerp.TryGet();
    tivra::SceneObject* target = mainCameraRotation.TryGet();
    if (lerp && lerp->m_active && target && rig) {
        target->SetRotation(rig->Evaluate("Play").rotation);
    }
    tivra::CameraRig* r = rig.TryGet();
    if (!r) {
        return;
    }
    Vec3 offset{0};
    if (shaking) {
        // The shake stands still while the game does; its reach is the home run's while the board aimed at shows one.
        const float scale = tivra::Time::TimeScale();
        shakeTimer += std::fmod(tivra::Time::DeltaTime(), 60.0f);
        SystemManager* sm = root.TryGet();
        // The target is looked up on each frame of the shake, so the reach can change partway
        // through if the aim moves to another board.
        BillboardSlot* target = sm && sm->playLoop ? sm->playLoop->Billboards().TargetBillboard() : nullptr;
        const bool homeRun = target && target->HasBillboard() && target->SafeContentID() == "bbhr";
        const float range = homeRun ? m_homerunShakeRange : m_normalShakeRange;
        // Fresh random offsets each frame, sideways and up or down but not in depth. A time scale
        // of 0.5 halves them and 0 removes them.
        offset = {tivra::UnseededRandom::Range(-range, range) * scale,
                  tivra::UnseededRandom::Range(-range, range) * scale, 0};
        // The last frame drops its offset, so the eye ends exactly on its base position.
        if (shakeTimer >= shakeTime) {
            shaking = false;
            offset = Vec3(0);
        }
    }
    // Set from the constant and not added to the last position, so the shake cannot drift. The
    // target is left alone: it holds the tilt from `FramePlayView`.
    r->View("Play").position = kPlayEye + offset;
}

// The sky, the bursts and the camera run even without a play loop, which lets a cutscene and its
// effects play outside a game; only the syncing needs the loop.
void FieldView::OnLateUpdate() {
    const float dt = tivra::Time::DeltaTime();
    const float time = float(tivra::Time::Now());
    TurnSky(park, dt * m_envDomeRotSpeed);
    StepBursts(dt);
    StepCamera(dt);
    SystemManager* r = root.TryGet();
    PlayLoop* loop = r ? r->playLoop.get() : nullptr;
    if (!loop) {
        return;
    }
    SyncActors(*loop, time);
    SyncBall(*loop);
    SyncBoards(*loop);
    SyncPigeons(*loop, time);
    SyncPowerup(*loop);
}

// Called for each batter in turn, so during a run both the runner and the next batter can pass
// through here in one frame. `batCarrier` decides which of them may move or drop the bat.
void FieldView::CarryBat(const Actor& a, Figure& figure, Ball* ball) {
    Bat* b = bat.TryGet();
    tivra::SceneObject* grip = figure.BatGrip();
    if (!b || !grip) {
        return;
    }
    // The figure's own bat is hidden, as the field's bat takes its place in his hands.
    figure.ShowOwnBat(false);
    const bool swinging = a.InState("ActorBatterSwingState") && !a.swingFinished;
    // A new batter takes the bat up once he has faded in; until then it falls and lies where it fell.
    const bool takesItUp = b->Held() ? batCarrier == a.id : a.m_fadeAlpha >= 0.999f && !a.m_fadeIn;
    if (a.holdsBat && !a.IsRunning() && takesItUp) {
        if (!b->Held() || batCarrier != a.id) {
            // A new batter takes the bat up: the bands follow his hand.
            batCarrier = a.id;
            b->Hold();
            batIK.ApplyHandedness(a.handed);
            b->ChangeSwingDirection(a.handed);
            b->ToggleSwingEffect(false);
            // What is left of the last carrier's swing is cleared, or the new batter's first
            // contact could be skipped.
            batAligned = batReleased = batSwinging = false;
        }
        // A swing puts the trail on; its clip's "TurnOffSwingFX" (or its end) takes it off.
        if (swinging != batSwinging) {
            batSwinging = swinging;
            b->ToggleSwingEffect(swinging);
            // Below zero, so the first step can take in a moment at the very start of the clip.
            swingClipSeen = -1;
        }
        if (swinging) {
            // A hit type below 0 means no hit, and the miss clip has its own moments.
            const auto& clip = a.hitType >= 0 ? SwingClip::HitEvents() : SwingClip::MissEvents();
            for (const std::string& event : ClipEventsBetween(clip, swingClipSeen, a.swingClipTime)) {
                if (DerbyAnimationEvents* e = events.TryGet()) {
                    e->Fire(event);
                }
            }
            swingClipSeen = a.swingClipTime;
        }
        // At contact the bat faces the ball at once; when the hit stop ends it turns back to the hands.
        const std::optional<Vec3> at = ball ? std::optional<Vec3>(ball->position) : std::nullopt;
        // The two flags let each turn happen once in a swing: one at contact, the other when the
        // bat is released, and the second needs `ballHit` as well.
        if (a.ballHit && !batAligned) {
            batAligned = true;
            b->m_batAlignment.ballRadius = ball ? ball->Radius() : 0.1f;
            b->AlignToBall(at, 0, 1);
        }
        if (a.ballHit && a.BatReleased() && !batReleased) {
            batReleased = true;
            b->AlignToBall(at, 0.15f, -1);
        }
        // Leaving the swing state makes both turns ready for the next swing.
        if (!a.InState("ActorBatterSwingState")) {
            batAligned = batReleased = false;
        }
        // Runs after the turns above, and relies on `SyncActors` having posed the figure first, so
        // the grip is where this frame draws it.
        batIK.UpdateBatAlignment(*grip, tivra::Time::DeltaTime());
        b->SetFade(a.m_fadeAlpha);
    } else if (b->Held() && batCarrier == a.id) {
        // He sets off for first: the bat falls by the plate.
        b->Drop(&Owner(), uint32_t(a.id));
    }
}

void FieldView::SyncActors(PlayLoop& loop, float time) {
    // The ids met this frame. Destroyed actors are left out, so their figures are removed at the
    // end of this same call.
    std::map<int, bool> seen;
    for (const auto& owned : loop.Environment().Actors()) {
        const Actor& a = *owned;
        if (a.destroyed) {
            continue;
        }
        seen[a.id] = true;
        auto found = figures.find(a.id);
        // A figure is made the first time its actor is seen and kept under the actor's id from
        // then on.
        if (found == figures.end()) {
            const bool pn = root && root->m_skinManager.IsPN();
            found = figures
                        .emplace(a.id, std::make_unique<Figure>(&Owner(), a.kind, LookFor(a, pn), a.id,
                                                                GloveTemplates::Kit(), &sharedLooks))
                        .first;
        }
        found->second->Pose(a, time);
        if (a.kind == ActorKind::Batter) {
            CarryBat(a, *found->second, loop.Environment().GetBall());
        }
        if (a.grandSlamTrail) {
            slammer = a.id;
            // Every other frame a point at his waist, the newest first.
            if (tivra::Time::FrameCount() % 2 == 0) {
                // Newest at the front, so a point's index is its age and matches the glow that
                // shows it; the oldest falls off once there are more points than glows.
                slamPoints.insert(slamPoints.begin(), a.position + Vec3(0, 0.9f, 0));
                if (slamPoints.size() > slamTrail.size()) {
                    slamPoints.pop_back();
                }
            }
        }
    }
    // The trail goes with its runner.
    if (slammer >= 0 && !seen.contains(slammer)) {
        // -1 stands for no runner, which also keeps this from running again each frame.
        slammer = -1;
        slamPoints.clear();
    }
    for (size_t i = 0; i < slamTrail.size(); ++i) {
        tivra::SceneObject* glow = slamTrail[i].TryGet();
        if (!glow) {
            continue;
        }
        glow->SetActive(i < slamPoints.size());
        if (i < slamPoints.size()) {
            glow->SetPosition(slamPoints[i]);
            // The newest glow has full size and the one halfway back 0.6; the last stays just
            // above 0.2.
            glow->SetLocalScale(1 - 0.8f * float(i) / float(slamTrail.size()));
        }
    }
    for (auto it = figures.begin(); it != figures.end();) {
        if (!seen.contains(it->first)) {
            // Taken out of the scene before its entry is erased; `erase` then gives the next
            // entry, so the walk goes on from a valid place.
            it->second->Remove();
            it = figures.erase(it);
        } else {
            ++it;
        }
    }
}

void FieldView::SyncBall(PlayLoop& loop) {
    Ball* b = loop.Environment().GetBall();
    ball->SetActive(b != nullptr);
    if (!b) {
        return;
    }
    Vec3 at = b->position;
    // A ball held before the pitch is drawn at the pitcher's hand, with an offset that turns with
    // him. With no pitcher, the ball's own position stands.
    if (b->IsHeld() && !b->IsCaught()) {
        if (Actor* pitcher = loop.Environment().Pitcher()) {
            at = pitcher->position + pitcher->rotation * Vec3(0.3f, 1.3f, 0.1f);
        }
    }
    ball->SetPosition(at);
    ball->SetRotation(b->rotation);
    if (b->trail == Ball::Trail::None) {
        // Forgetting the points keeps the next trail from starting at the end of the last one.
        trailPoints.clear();
    } else {
        // Takes the place where the ball is drawn, which may be the pitcher's hand and not the
        // ball's own position.
        trailPoints.insert(trailPoints.begin(), at);
        if (trailPoints.size() > trail.size()) {
            trailPoints.pop_back();
        }
    }
    for (size_t i = 0; i < trail.size(); ++i) {
        trail[i]->SetActive(i < trailPoints.size());
        if (i < trailPoints.size()) {
            trail[i]->SetPosition(trailPoints[i]);
            // With eight ghosts in a home run's trail the first has scale 2.2, the fifth 1.1 and
            // the last 0.275.
            const float s = (b->trail == Ball::Trail::HomeRun ? 2.2f : 1.4f) * (1 - float(i) / float(trail.size()));
            trail[i]->SetLocalScale(s);
        }
    }
}

void FieldView::SyncBoards(PlayLoop& loop) {
    BillboardManager& manager = loop.Billboards();
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (size_t i = 0; i < boards.size() && i < manager.Billboards().size(); ++i) {
        Board& b = boards[i];
        BillboardSlot& slot = manager.Billboards()[i];
        const std::string id = slot.HasBillboard() ? slot.SafeContentID() : "";
        // Colour and letters are set only when the kind changes; trim, rotation and position below
        // follow the slot every frame.
        if (id != b.shown) {
            b.shown = id;
            const BoardLook look = LookOf(id);
            b.face->material->baseColor = Color::Hex(look.colour);
            b.label->text = look.text;
        }
        const bool trimOn = manager.TrimOn(int(i));
        b.trim->material->baseColor = trimOn ? Color::Hex(0xffd54a) : Color::Hex(0xf0f0f0);
        b.trim->material->emissive = trimOn ? Color::Hex(0x7a5a00) : Color::Black();
        b.pivot->SetLocalRotation(slot.RootRotation());
        // The root keeps the slot's place in the park, so the shake and the raise are local to it.
        b.pivot->SetLocalPosition({slot.shakeOffset, slot.raise, 0});
        // The kind's letters stand upright in front; they hide while the board is edge-on in a flip.
        const tivra::Quat q = slot.RootRotation();
        // 1 when the board is flat to the view and 0 when it is edge-on; the absolute value counts
        // the back as facing too. The limit of 0.5 hides the letters between 60 and 120 degrees of
        // a flip.
        const float facing = std::fabs((q * Vec3(0, 0, 1)).z);
        b.label->Owner().SetActive(facing > 0.5f && !id.empty());
        // The label is not under the pivot, so it has to be given the same shake and raise to stay
        // with its board.
        b.label->Owner().SetLocalPosition({slot.shakeOffset, slot.raise, -0.6f});
    }
}

void FieldView::FadePigeon(size_t index, float alpha) {
    if (index >= pigeonMaterials.size()) {
        return;
    }
    LitMaterial& m = *pigeonMaterials[index];
    // White tints the grey unchanged; only the alpha moves.
    const Color tint{1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)};
    const Color grey = Color::Hex(kPigeonGrey);
    // Worked out from the constant grey each time; fading the material's current colour would
    // multiply the alpha again every frame.
    m.baseColor = Color{grey.r * tint.r, grey.g * tint.g, grey.b * tint.b, grey.a * tint.a};
    // A bird shown in full goes back to opaque, so one used again after a hit does not stay
    // see-through.
    m.mode = tint.a < 0.999f ? tivra::SurfaceMode::Transparent : tivra::SurfaceMode::Opaque;
}

void FieldView::SyncPigeons(PlayLoop& loop, float time) {
    const auto& all = loop.Environment().GetPigeons().All();
    for (size_t i = 0; i < pigeons.size(); ++i) {
        // A drawn pigeon with no partner in the game's list is hidden; the game's pigeons beyond
        // those built are not drawn.
        const Pigeon* p = i < all.size() ? all[i].get() : nullptr;
        const bool shown = p && p->Visible();
        pigeons[i]->SetActive(shown);
        if (!shown) {
            continue;
        }
        pigeons[i]->SetPosition(p->position);
        pigeons[i]->SetRotation(p->rotation);
        // The index is also the material's, since `Build` adds a pigeon and its material together.
        FadePigeon(i, p->state == Pigeon::StateId::Hit ? p->fade : 1.0f);
        // The wings swing 35 degrees each way, a little under three beats a second; adding the
        // index keeps the birds out of step.
        const float flap = 35 * tivra::exact::Sin(time * 18 + float(i));
        for (int w = 0; w < 2; ++w) {
            // Children 0 and 1 are the body and the head. The second wing gets the opposite angle,
            // so the pair beats as mirror images.
            tivra::SceneObject* wing = pigeons[i]->Child(size_t(2 + w));
            wing->SetLocalRotation(tivra::EulerDegrees({0, 0, w == 0 ? flap : -flap}));
        }
    }
}

void FieldView::SyncPowerup(PlayLoop& loop) {
    const Powerup* offered = loop.Powerups().ActivePowerup();
    powerup->SetActive(offered != nullptr);
    if (!offered) {
        return;
    }
    // Text and colour share one index, so the two tables must keep the same order and the same
    // four entries.
    static const char* const kText[] = {"HR", "LOAD", "x2", "+5s"};
    static const uint32_t kColour[] = {0xff5a5a, 0x5ad17a, 0xffd54a, 0x7ff0ff};
    // The orb bobs 0.3 up and down about its spot, once in about 2.1 s.
    powerup->SetPosition(Layout::PowerupSpot(offered->billboardSlot) +
                         Vec3(0, 0.3f * tivra::exact::Sin(float(tivra::Time::Now()) * 3), 0));
    powerup->SetLocalScale(offered->Scale());
    powerupMaterial->baseColor = Color::Hex(kColour[offered->kind % 4]);
    powerupLabel->text = kText[offered->kind % 4];
}

}  // namespace Tivra3PrimeBaseball
