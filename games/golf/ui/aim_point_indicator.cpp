/*
 * Draws the aiming aids of a shot as overlay meshes and world labels. OnLateUpdate maps the
 * round's state to one of the indicator's own and rebuilds the marks when Key, a string of the
 * shot's inputs, has changed; the moving parts are redrawn each frame besides. PlanningDisplay and
 * PuttingDisplay simulate the shot and hand the results to the Build methods, which fill a reused
 * mesh and apply it to its object. ApplyVisibility then reads the flags they have set, so it has
 * to come last. While a hole loads, PreloadDisplay draws the marks once ahead of time.
 */
#include "games/golf/ui/aim_point_indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/physics/collider.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/golf/course/art_tuning.h"
#include "games/golf/presentation/flag_view.h"
#include "games/golf/ui/greenalyzer.h"
#include "games/golf/ui/pull_pad.h"

namespace Tivra3PrimeGolf {
namespace {

// Wind vectors are in metres per second; multiplying by this gives miles per hour, so a wind of 10
// reads about 22.4, and dividing goes back.
constexpr float kMph = 2.236936f;
constexpr float kRingToSquare = 1.3709677f;  // the outer ring's place in its square: 85/62
constexpr float kRaise = 0.15f;
constexpr float kWater = 9;
constexpr float kPi = 3.14159265f;

tivra::Mat4 At(Vec3 p) {
    return glm::translate(tivra::Mat4(1), p);
}

void Show(const tivra::Ref<tivra::SceneObject>& object, bool on) {
    if (tivra::SceneObject* o = object.TryGet()) {
        o->SetActive(on);
    }
}

void Place(const tivra::Ref<tivra::SceneObject>& object, Vec3 at) {
    if (tivra::SceneObject* o = object.TryGet()) {
        o->SetPosition(at);
    }
}

void ApplyTo(const tivra::Ref<tivra::SceneObject>& object, const ProtoDynamicMesh& dm) {
    if (tivra::SceneObject* o = object.TryGet()) {
        dm.Apply(o->GetComponent<tivra::MeshRenderer>());
    }
}

// Colours the vertices added since `from`.
void Paint(ProtoDynamicMesh& dm, size_t from, tivra::Color color) {
    dm.EnsureColors();
    // Cuts off any colours past from, and fills missing ones before it with white, so that the
    // next resize gives the new colour to exactly the new vertices. Resizing straight to the
    // vertex count would leave entries already there as they were.
    dm.colors->resize(from, tivra::Color::White());
    dm.colors->resize(dm.vertices.size(), color);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Makes an inactive object with an empty mesh and an unlit, transparent material, casting no
// shadow. It shows nothing until Show turns it on and a mesh is applied. The order runs from 0 for
// the Greenalyzer's grid to 4 for the brackets.
tivra::SceneObject* Overlay(tivra::SceneObject* parent, const std::string& name, int order) {
    tivra::SceneObject* object = parent->CreateChild(name);
    auto* renderer = object->AddComponent<tivra::MeshRenderer>();
    renderer->mesh = std::make_shared<tivra::Mesh>();
    renderer->material = tivra::LitMaterial::Make(tivra::Color::White());
    renderer->material->unlit = true;
    renderer->material->mode = tivra::SurfaceMode::Transparent;
    renderer->castShadows = false;
    renderer->sortingOrder = order;
    object->SetActive(false);
    return object;
}

// Makes a centred, one-line label that skips the depth test, so that ground in front of it does
// not cover it.
tivra::WorldLabel* Number(tivra::SceneObject* parent, const std::string& name, float size) {
    tivra::SceneObject* object = parent->CreateChild(name);
    auto* label = object->AddComponent<tivra::WorldLabel>();
    label->style.size = size;
    label->style.weight = tivra::FontWeight::Bold;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.wrap = false;
    label->size = Vec2(6, 3);
    label->depthTest = false;
    return label;
}

}  // namespace

// Creates all the objects under one root, stores references to them in the component and
// subscribes to two of the world's events. The callbacks hold a Ref and test it before use, so an
// event raised after the component has gone does nothing.
AimPointIndicator* AimPointIndicator::Build(tivra::Scene& scene, GWorld& world) {
    tivra::SceneObject* root = scene.CreateObject("AimPointIndicator");
    auto* aim = root->AddComponent<AimPointIndicator>();
    aim->world = tivra::Ref(&world);
    aim->rings = tivra::Ref(Overlay(root, "AimPointIndicatorRings", 1));
    aim->target = tivra::Ref(Overlay(root, "AimPointIndicatorTarget", 2));
    aim->chevrons = tivra::Ref(Overlay(root, "Planning_WindChevrons", 1));
    aim->missLine = tivra::Ref(Overlay(root, "Planning_Trajectory_Fail", 3));
    aim->missRing = tivra::Ref(Overlay(root, "AimPointIndicatorFail", 2));
    aim->actualLanding = tivra::Ref(Overlay(root, "AimPointIndicatorFail2", 2));
    aim->puttCircle = tivra::Ref(Overlay(root, "PuttingRangeCircle", 3));
    aim->PuttingPredictionArrow = tivra::Ref(Overlay(root, "PuttingPredictionArrow", 3));
    aim->PuttingPredictionArrow2 = tivra::Ref(Overlay(root, "PuttingPredictionArrow2", 3));
    aim->PuttingDirectionArrow = tivra::Ref(Overlay(root, "PuttingDirectionArrow", 3));
    aim->executeCarry = tivra::Ref(Overlay(root, "Execute_Trajectory_Carry", 3));
    aim->Planning_ShortIndicator = tivra::Ref(Overlay(root, "Planning_ShortIndicator", 3));
    aim->Planning_LongIndicator = tivra::Ref(Overlay(root, "Planning_LongIndicator", 3));
    aim->AimPointIndicator_FixedRings = tivra::Ref(Overlay(root, "AimPointIndicator_FixedRings", 2));
    aim->Planning_WindTextTriangle = tivra::Ref(Overlay(root, "Planning_WindTextTriangle", 1));
    tivra::SceneObject* grab = root->CreateChild("Planning_InteractionCollider");
    grab->layer = kInteractionLayer;
    auto* sphere = grab->AddComponent<tivra::SphereCollider>();
    // A radius of 0.5 makes the sphere one unit across, so the scale set in
    // PlaceInteractionCollider is its diameter: an interaction radius of 3 gives a scale of 6.
    sphere->SetRadius(0.5f);
    sphere->SetTrigger(true);
    grab->SetActive(false);
    aim->Planning_InteractionCollider = tivra::Ref(grab);
    for (size_t i = 0; i < aim->brackets.size(); ++i) {
        aim->brackets[i] = tivra::Ref(Overlay(root, tivra::Format("Bracket{0}", i), 4));
    }
    tivra::SceneObject* numbers = root->CreateChild("WindNumRoot");
    for (size_t i = 0; i < aim->windNumbers.size(); ++i) {
        tivra::WorldLabel* n = Number(numbers, tivra::Format("WindNum{0}Root", 4 * (i + 1)), 1.2f);
        n->style.color = tivra::Color(1, 1, 1, 0.9f);
        aim->windNumbers[i] = tivra::Ref(n);
    }
    aim->rings->SetActive(false);
    tivra::SceneObject* plate = root->CreateChild("Planning_WindTextRoot");
    aim->windText = tivra::Ref(Number(plate, "Planning_WindTxt", 2));
    tivra::WorldLabel* unit = Number(plate, "Planning_WindUnit", 0.8f);
    unit->text = "MPH";
    unit->Owner().SetLocalPosition(Vec3(0, -1.1f, 0));
    aim->windPlate = tivra::Ref(plate);
    plate->SetActive(false);
    // As children of the rings the numbers appear and vanish with them, which is why
    // ApplyVisibility does not name them. They also move with the rings, so their own positions
    // have to be set after the rings'.
    numbers->SetParent(aim->rings.TryGet());
    tivra::SceneObject* grid = Overlay(root, "Greenalyzer", 0);
    auto* reader = root->AddComponent<Greenalyzer>();
    reader->renderer = tivra::Ref(grid->GetComponent<tivra::MeshRenderer>());
    reader->colors = {tivra::Color::Hex(0x9fe8ff), tivra::Color::Hex(0xc8f27a), tivra::Color::Hex(0xffe066),
                      tivra::Color::Hex(0xffa34a), tivra::Color::Hex(0xff5a4a)};
    aim->greenalyzer = tivra::Ref(reader);
    // A hole's loading can pass within a frame: heard as it happens, it leaves the marks to be drawn once.
    world.delegates->gameControllerStateChanged.Subscribe([self = tivra::Ref(aim)](::Tivra3PrimeGolf::EState s) {
        if (AimPointIndicator* a = self.TryGet(); a && s == ::Tivra3PrimeGolf::EState::LoadingHole) {
            a->state = EState::Preload;
            a->lastKey.clear();
        }
    });
    world.delegates->aimPointInteractionSizeChanged.Subscribe([self = tivra::Ref(aim)](float baseSize) {
        if (AimPointIndicator* a = self.TryGet()) {
            a->AimPointInteractionSizeChanged(baseSize);
        }
    });
    return aim;
}

// Inside this class EState alone means the indicator's own enum; the round's enum has to be
// written with its namespace, here shortened to G.
AimPointIndicator::EState AimPointIndicator::StateFor(::Tivra3PrimeGolf::EState s, EState current) {
    using G = ::Tivra3PrimeGolf::EState;
    switch (s) {
        case G::LoadingHole:
            return EState::Preload;
        case G::PlanningIdle:
        case G::PlanningCameraDrag:
        case G::PlanningAimPointDrag:
            return EState::Planning;
        case G::ExecuteIdle:
        case G::ExecuteEngaged:
        case G::PracticeSwingSuccess:
        case G::PracticeSwingFail:
            return EState::Execute;
        case G::PuttingIntro:
        case G::PuttingIdle:
        case G::PuttingEngaged:
        case G::PuttingAutoIntro:
        case G::PuttingAuto:
        case G::PuttingCameraDrag:
            return EState::Putting;
        default:
            // Round states without a case keep a pending Preload, so a load that began and ended
            // between two frames still gets its drawing. From any other state they turn the marks
            // off.
            return current == EState::Preload ? EState::Preload : EState::Off;
    }
}

// Makes the grab radius b stick to the wind ring's radius w when the two are close, without a jump
// at either side. With w = 6, b below 3 comes back as it is, 3 to 4 climbs from 3 to 6, 4 to 9 is
// held at 6, 9 to 12 climbs from 6 to 12, and from 12 on b comes back as it is again. So 3.5 gives
// 4.5 and 10 gives 8.
float AimPointIndicator::SnapInteractionRadius(float b, float w) {
    if (b < w / 2) {
        return b;
    }
    if (b < 2 * w / 3) {
        return Lerp(w / 2, w, (b - w / 2) / (2 * w / 3 - w / 2));
    }
    if (b < 3 * w / 2) {
        return w;
    }
    if (b < 2 * w) {
        return Lerp(w, 2 * w, (b - 3 * w / 2) / (2 * w - 3 * w / 2));
    }
    return b;
}

// A triangle wave between 0 and 1 with a period of 2: both 0.5 and 1.5 give 0.5, and 2 is back at
// 0. Negative times count as 0.
float AimPointIndicator::BracketPulse(float t) {
    const float p = std::fmod(std::max(t, 0.0f), 2.0f);
    return p < 1 ? p : 2 - p;
}

// Blinks with a period of 0.4 seconds, lit for the first 0.3: at 1.0 the remainder is 0.2 and the
// line is lit, at 0.35 it is dark.
bool AimPointIndicator::MissLineLit(float seconds) {
    return std::fmod(std::max(seconds, 0.0f), 0.4f) < 0.3f;
}

tivra::Color AimPointIndicator::PuttingRangeColor(float power, const std::vector<tivra::Color>& colors) {
    if (colors.empty()) {
        return tivra::Color::White();
    }
    // Clamping the power first keeps both indices inside the list. With five colours a power of
    // 0.6 gives e = 2.4, which is 40% of the way from colors[2] to colors[3]; a power of 1 gives
    // the last colour for both ends. A power that is not finite counts as 0.
    const float e = (std::isfinite(power) ? std::clamp(power, 0.0f, 1.0f) : 0.0f) * float(colors.size() - 1);
    const size_t low = size_t(std::floor(e)), high = size_t(std::ceil(e));
    const float t = std::clamp(e - std::floor(e), 0.0f, 1.0f);
    const tivra::Color a = colors[low], b = colors[high];
    return tivra::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// Shrinks the numbers as the camera comes down towards the horizon: nothing up to 25 degrees, half
// size at 35, full size from 45. A pitch that is not finite gives full size.
float AimPointIndicator::WindNumberScale(float pitchDegrees) {
    return std::isfinite(pitchDegrees) ? std::clamp((pitchDegrees - 25) / (45 - 25), 0.0f, 1.0f) : 1.0f;
}

void AimPointIndicator::ScaleWindNumbers() {
    const tivra::Camera* camera = tivra::Camera::Main();
    if (!camera) {
        return;
    }
    // The pitch is how far the camera looks below the horizon.
    const Vec3 forward = camera->Owner().Rotation() * Vec3(0, 0, 1);
    // Rounding can carry the component of a unit vector slightly past 1, where asin gives NaN, so
    // it is clamped. Looking straight down, forward.y is -1 and the pitch is 90 degrees.
    const float pitch = std::asin(std::clamp(-forward.y, -1.0f, 1.0f)) * 57.29578f;
    const float scale = WindNumberScale(pitch);
    for (const auto& n : windNumbers) {
        if (tivra::WorldLabel* label = n.TryGet()) {
            label->Owner().SetLocalScale(Vec3(scale));
        }
    }
}

// Recompute runs when this string changes, so whatever the marks are built from has to show up in
// it. A display that comes to depend on a new input needs that input added here, or it keeps
// showing the old result. The state is part of it because the same shot is drawn differently in
// planning and in putting.
std::string AimPointIndicator::Key(GameController& c) const {
    const ShotParams& s = c.CurrentShotParams();
    const Vec3 aim = s.aimPointAdjusted.value_or(s.aimPoint);
    return tivra::Format("{0},{1},{2},{3},{4},{5},{6},{7},{8},{9}", aim.x, aim.z, c.Ball().position.x,
                         c.Ball().position.z, s.clubIndex, s.spin.y, int(s.shotContext.type), c.Wind().x, c.Wind().z,
                         int(state));
}

void AimPointIndicator::SetState(EState next, GameController& controller) {
    // Only entering planning asks for a new startWindEffect. The target disc is sized from that,
    // so it keeps its size while the aim is dragged, whereas the rings grow and shrink with every
    // rebuild.
    if (next == EState::Planning && state != EState::Planning) {
        calcPullHandleSize = true;
    }
    state = next;
    // A key is never empty, so clearing the last one makes the next comparison fail and forces a
    // rebuild.
    lastKey.clear();
    ApplyVisibility(controller);
}

void AimPointIndicator::ApplyVisibility(GameController& c) {
    const bool planning = state == EState::Planning;
    // NoWindRings takes away the rings with their numbers, the chevrons and the brackets; the
    // target, the wind plate and the grab area stay.
    const bool rings = planning && !c.Config().NoWindRings.Get();
    for (const auto& o : {this->rings, chevrons}) {
        Show(o, rings);
    }
    for (const auto& b : brackets) {
        Show(b, rings);
    }
    Show(target, planning);
    Show(AimPointIndicator_FixedRings, planning && fixedRadiusFinal > 0);
    Show(Planning_InteractionCollider, planning);
    if (planning) {
        // PlanningDisplay ends with this method, so the grab sphere is moved to the aim again on
        // each completed rebuild.
        PlaceInteractionCollider(c);
    }
    Show(windPlate, planning);
    Show(Planning_WindTextTriangle, planning);
    Show(Planning_ShortIndicator, planning);
    Show(Planning_LongIndicator, planning);
    for (const auto& o : {missLine, missRing, actualLanding}) {
        Show(o, planning && showFailTrajectory);
    }
    for (const auto& o : {puttCircle, PuttingPredictionArrow, PuttingDirectionArrow}) {
        Show(o, state == EState::Putting && PuttMarksShown(c));
    }
    // The dashed line to the aim stays up all through putting; the three marks above also need a
    // valid pull and a putt that can roll.
    Show(PuttingPredictionArrow2, state == EState::Putting);
}

void AimPointIndicator::Recompute(GameController& c) {
    ++recomputes;
    wind = c.Wind();
    // A wind weaker than 0.1 has no useful direction, and dividing by a length of zero would give
    // NaN. The +z axis stands in, so windNormalized is a unit vector in any case.
    windNormalized = SqrLength(wind) > 0.01f ? wind / Length(wind) : Vec3(0, 0, 1);
    const ShotParams& base = c.CurrentShotParams();
    PlaceSpinMarkers(c, base);
    Greenalyzer* reader = greenalyzer.TryGet();
    if (state == EState::Preload) {
        PreloadDisplay(c);
    } else if (state == EState::Planning) {
        PlanningDisplay(c, base);
    } else if (state == EState::Putting) {
        PuttingDisplay(c, base);
        if (reader) {
            reader->Show(*c.CurrentHole(), c.Tunings().colliders);
        }
    } else if (reader) {
        // Off and Execute end up here. In planning, PlanningDisplay itself shows or hides the
        // reader by the surface under the aim.
        reader->Hide();
    }
}

void AimPointIndicator::PlaceSpinMarkers(GameController& c, const ShotParams& base) {
    const Hole* hole = c.CurrentHole();
    if (!hole) {
        return;
    }
    // The club's distance factors at full backspin and full topspin, along the line from the ball to the aim.
    const Vec3 coef = c.CurrentClubSubTuning().backspinDistCoef;
    const Vec3 d = base.aimPoint - base.startPosition;
    const Vec3 flat(d.x, 0, d.z);
    // Half the mark's width, growing with the length of the shot: 200 units give 2.4, and below
    // about 67 it stays at 0.8.
    const float width = std::max(LengthXZ(d) * 0.012f, 0.8f);
    const std::pair<const tivra::Ref<tivra::SceneObject>*, float> markers[] = {{&Planning_ShortIndicator, coef.z},
                                                                               {&Planning_LongIndicator, coef.x}};
    for (const auto& [marker, factor] : markers) {
        tivra::SceneObject* o = marker->TryGet();
        if (!o || !o->ActiveSelf()) {
            continue;
        }
        // The factor scales the whole way from the start to the aim: with the aim 100 units off,
        // 0.95 puts the mark at 95. The height is then replaced by that of the ground there.
        Vec3 at = base.startPosition + d * factor;
        at.y = ProtoDynamicMesh::AdjustedHeight(hole->Terrain(), at, kWater) + kRaise;
        o->SetPosition(at);
        if (SqrLength(flat) > 1e-6f) {
            // Turns the mark's own +z towards the aim: an aim straight along +x gives a yaw of 90
            // degrees. With the aim right above or below the start there is no direction, and the
            // last rotation stays.
            o->SetRotation(glm::quat(Vec3(0, std::atan2(flat.x, flat.z), 0)));
        }
        // The short mark is a bar across the line, the long one a chevron pointing on down it.
        ProtoDynamicMesh dm;
        const tivra::Color color(1, 1, 1, 0.8f);
        if (marker == &Planning_ShortIndicator) {
            dm.AddLine(Vec3(-width, 0, 0), Vec3(width, 0, 0), width * 0.12f, color);
        } else {
            dm.AddLine(Vec3(-width, 0, -width * 0.5f), Vec3(0, 0, 0), width * 0.12f, color);
            dm.AddLine(Vec3(0, 0, 0), Vec3(width, 0, -width * 0.5f), width * 0.12f, color);
        }
        ApplyTo(*marker, dm);
    }
}

// Simulates several flights from a single launch. The first, without wind, finds where the shot
// lands; the second, in a standard wind, finds how far it drifts, which becomes the radius of the
// rings; a third is flown for the miss line if the first lands too far from the aim.
void AimPointIndicator::PlanningDisplay(GameController& c, const ShotParams& base) {
    const PhysicsWorld physics = c.World();
    const Hole& hole = *c.CurrentHole();
    idealLanding = base.aimPointAdjusted.value_or(base.aimPoint);
    ShotParams shot = base;
    // The marks stand for a full, straight hit from where the ball lies now, whatever power, twist
    // or needle the stored shot holds. The loft is worked out after these fields are set and
    // before the launch is computed from the shot.
    shot.startPosition = c.Ball().position;
    shot.power = 1;
    shot.twist = 0;
    shot.needle = 0;
    GolfPhysics::CalculateAdditionalLoft(physics, shot);
    AdvanceBallOptions launchOptions;
    launchOptions.disableWind = launchOptions.disableHole = true;
    launchOptions.terrainHeightOverride = idealLanding.y;
    launchOptions.disableOOBLoopChecks = launchOptions.disableSurfaceColliderChecks = true;
    launchOptions.disableCollisions = true;
    const BallMoment launch = GolfPhysics::CalculateLaunchMoment(physics, c.Generation(), shot, launchOptions);
    AdvanceBallOptions flight;
    // Unlike the launch and the two later flights, this one is given no terrainHeightOverride, so
    // its impact is not tied to the height of the aim.
    flight.disableWind = flight.disableHole = flight.disableOOBLoopChecks = flight.disableCollisions = true;
    GolfPhysics::Trajectory predicted;
    GolfPhysics::CalculateTrajectoryFromMoment(physics, c.Generation(), launch, flight, predicted, -1);
    const Vec3 p = predicted.firstImpact;
    // A first impact within one unit of the world's origin is taken as a failed flight. The method
    // leaves before touching any of its own marks, so those of the last good flight stand.
    if (SqrLength(p) < 1) {
        tivra::Log::Warning(tivra::Format("AimPointIndicator Calculate Failed : {0}, {1} launchMoment:{2}, {3}",
                                          shot.startPosition.x, shot.startPosition.z, launch.position.y,
                                          Length(launch.velocity)));
        return;
    }
    actualLandingPoint = p;
    AdvanceBallOptions reach = launchOptions;
    reach.disableWind = false;
    reach.useWindOverride = true;
    // The direction is that of the current wind but the strength is the standard one, so the size
    // of the rings does not depend on how hard it blows. The speed is held in miles per hour: 16
    // would become about 7.15 metres per second.
    reach.windOverride = windNormalized * (aimPointRadiusWindSpeed / kMph);
    reach.terrainHeightOverride = base.aimPoint.y;
    const Vec3 q = GolfPhysics::CalculateTrajectoryImpactFromMoment(physics, c.Generation(), launch, reach, -1);
    if (DebugStream* debug = dbgStream.get()) {
        debug->Clear();
        debug->DrawPillar(base.aimPoint, "AimPoint", tivra::Color::Hex(0xffffff), 10);
        debug->DrawPillar(idealLanding, "AimPointAdjusted", tivra::Color::Hex(0x7cff6b), 10);
        debug->DrawPillar(p, "ActualImpactLocation", tivra::Color::Hex(0xff6a4a), 10);
        debug->DrawPillar(q, "Wind Impact Location", tivra::Color::Hex(0x9fe8ff), 10);
        debug->Draw();
    }
    const float w = Length(q - idealLanding);
    if (c.Config().NoWindRings.Get()) {
        // Without rings a radius of 1 stands in, as the wind plate, its patch and the snapping of
        // the grab area still scale with windEffect.
        windEffect = 1;
    } else {
        // The floor of 0.5 keeps the rings from shrinking to a point when the wind hardly moves
        // the shot, and a drift that is not finite falls back to 5.
        windEffect = std::isfinite(w) ? std::max(w, 0.5f) : 5.0f;
        if (calcPullHandleSize) {
            calcPullHandleSize = false;
            startWindEffect = windEffect;
        }
    }
    // The grab area of the aim, as large as the round last said for the camera's distance, snapping to the wind ring.
    // (Before the first planning frame has told it, the last size stands.)
    const float baseSize = c.AimPointInteractionSize();
    InteractionSizeChanged(baseSize > 0 ? SnapInteractionRadius(baseSize, windEffect) : interactionRadiusOld,
                           hole.Terrain());
    // Set before BuildRingsAndMarkers and ApplyVisibility, since the first builds the miss marks
    // and the second shows them by this flag.
    showFailTrajectory = Length(p - idealLanding) > impactDistanceToAimPointThresh;
    lineDm.Clear();
    if (showFailTrajectory) {
        AdvanceBallOptions miss = launchOptions;
        miss.terrainHeightOverride = base.aimPoint.y;
        GolfPhysics::Trajectory fail;
        GolfPhysics::CalculateTrajectoryFromMoment(physics, c.Generation(), launch, miss, fail, -1);
        for (size_t i = 1; i < fail.carryPositions.size(); ++i) {
            lineDm.AddLine(fail.carryPositions[i - 1], fail.carryPositions[i], 0.12f,
                           tivra::Color::Hex(0xff6a4a, 0.85f));
        }
    }
    // Applied even when no line was drawn, so that an earlier miss does not stay in the mesh.
    ApplyTo(missLine, lineDm);
    // The rings are placed before BuildWindDisplay sets the numbers. The numbers are children of
    // the rings, and the other way round they would be carried off by the move.
    BuildRingsAndMarkers(hole.Terrain());
    BuildWindDisplay(hole.Terrain());
    if (Greenalyzer* reader = greenalyzer.TryGet()) {
        if (hole.GetSurface(base.aimPoint, false, c.Tunings().colliders) == ESurfaceType::Green) {
            reader->Show(hole, c.Tunings().colliders);
        } else {
            reader->Hide();
        }
    }
    ApplyVisibility(c);
}

void AimPointIndicator::PlaceInteractionCollider(GameController& c) {
    if (tivra::SceneObject* grab = Planning_InteractionCollider.TryGet()) {
        grab->SetPosition(c.CurrentShotParams().aimPoint);
        grab->SetLocalScale(Vec3(2 * interactionRadius));
    }
}

// Takes a new grab size as soon as it is announced, because Key does not contain it and no rebuild
// would follow. Sizes that are not positive and finite are ignored, as are any that come outside
// planning.
void AimPointIndicator::AimPointInteractionSizeChanged(float baseSize) {
    GWorld* w = world.TryGet();
    GameController* c = w ? w->controller.get() : nullptr;
    if (!c || !c->CurrentHole()) {
        return;
    }
    if (state != EState::Planning || baseSize <= 0 || !std::isfinite(baseSize)) {
        return;
    }
    const float r = SnapInteractionRadius(baseSize, windEffect);
    if (std::fabs(r - interactionRadiusOld) >= 0.01f) {
        InteractionSizeChanged(r, c->CurrentHole()->Terrain());
    } else {
        // A change of less than 0.01 reaches the grab sphere but leaves the drawn ring and the
        // brackets as they are.
        interactionRadius = r;
    }
    PlaceInteractionCollider(*c);
}

void AimPointIndicator::InteractionSizeChanged(float r, const TerrainField& terrain) {
    interactionRadius = r;
    // interactionRadius follows every call, while interactionRadiusOld, from which the marks are
    // sized, moves only by steps of at least 0.01. A radius of 9 gives a bracket size of 1.125 and
    // a fixed ring of radius 10. The second test lets the first call through even if the radius
    // happens to match.
    if (std::fabs(r - interactionRadiusOld) >= 0.01f || fixedRadiusFinal <= 0) {
        interactionRadiusOld = bracketRadiusBase = r;
        bracketSize = r / 8;
        fixedRadiusFinal = r * 1.1111112f;
    }
    // One thin ring round the grab area, where the aim stands, laid on the ground there.
    const GWorld* w = world.TryGet();
    // Centred on aimPoint like the grab sphere, whereas the wind rings stand at the adjusted aim.
    // Without a controller the last landing point serves.
    const Vec3 at = w && w->controller ? w->controller->CurrentShotParams().aimPoint : idealLanding;
    // From here r is the drawn radius, not the one passed in, so that the band's thickness fits
    // fixedRadiusFinal.
    r = interactionRadiusOld;
    Place(AimPointIndicator_FixedRings, at);
    fixedRingsDm.Clear();
    fixedRingsDm.AddRing(Vec3(0), fixedRadiusFinal - 0.0125f * r, fixedRadiusFinal + 0.0125f * r, 0, 1, 128, 1);
    Paint(fixedRingsDm, 0, tivra::Color(1, 1, 1, 0.55f));
    // The ring is built round the origin and moved by its object. AdjustToTerrain is given that
    // same translation, so that it samples the ground where the ring will stand; the two positions
    // have to agree.
    fixedRingsDm.AdjustToTerrain(At(at), kRaise, &terrain, kWater);
    ApplyTo(AimPointIndicator_FixedRings, fixedRingsDm);
    Show(AimPointIndicator_FixedRings, state == EState::Planning && fixedRadiusFinal > 0);
}

void AimPointIndicator::PreloadDisplay(GameController& c) {
    const tivra::Camera* camera = tivra::Camera::Main();
    const Hole* hole = c.CurrentHole();
    if (!camera || !hole) {
        return;
    }
    // Everything drawn once, small, a hundred units ahead of the camera while the hole loads under the wipe, so
    // that the first real frame of planning costs nothing more than the next.
    const Vec3 p = camera->Owner().Position() + camera->Owner().Rotation() * Vec3(0, 0, 100);
    idealLanding = actualLandingPoint = p;
    windEffect = 1;
    const Vec3 up = p + Vec3(0, 1, 0);
    // These meshes hold world coordinates, so their objects are put at the origin. Anywhere else
    // the lines would be shifted by the object's position.
    const std::pair<const tivra::Ref<tivra::SceneObject>*, ProtoDynamicMesh*> lines[] = {
        {&missLine, &lineDm},
        {&executeCarry, &executeDm},
        {&puttCircle, &circleDm},
        {&PuttingPredictionArrow, &arrowDm},
        {&PuttingPredictionArrow2, &arrow2Dm}};
    for (const auto& [line, dm] : lines) {
        dm->Clear();
        dm->AddLine(p, up, 0.12f, tivra::Color::White());
        Place(*line, Vec3(0));
        ApplyTo(*line, *dm);
    }
    const bool fail = showFailTrajectory;
    // BuildRingsAndMarkers skips the miss marks unless this is set. It is forced for the one call
    // and then put back, so that the preload leaves no false miss behind.
    showFailTrajectory = true;
    BuildRingsAndMarkers(hole->Terrain());
    showFailTrajectory = fail;
    BuildWindDisplay(hole->Terrain());
    BuildChevrons(hole->Terrain());
    for (const auto& o :
         {rings, target, chevrons, windPlate, missLine, missRing, actualLanding, puttCircle, executeCarry,
          PuttingPredictionArrow, PuttingPredictionArrow2, PuttingDirectionArrow, Planning_ShortIndicator,
          Planning_LongIndicator, AimPointIndicator_FixedRings, Planning_WindTextTriangle}) {
        Show(o, true);
    }
    for (const auto& b : brackets) {
        Show(b, true);
    }
    // preloadShown makes the next OnLateUpdate that finds a hole hide all of this again.
    preloaded = preloadShown = true;
}

void AimPointIndicator::HideAll() {
    // This list includes the grab sphere, which PreloadDisplay leaves out, so that nothing can be
    // grabbed while the marks are hidden.
    for (const auto& o : {rings, target, chevrons, windPlate, missLine, missRing, actualLanding, puttCircle,
                          executeCarry, PuttingPredictionArrow, PuttingPredictionArrow2, PuttingDirectionArrow,
                          Planning_ShortIndicator, Planning_LongIndicator, AimPointIndicator_FixedRings,
                          Planning_WindTextTriangle, Planning_InteractionCollider}) {
        Show(o, false);
    }
    for (const auto& b : brackets) {
        Show(b, false);
    }
}

void AimPointIndicator::BuildRingsAndMarkers(const TerrainField& terrain) {
    // The side of the square that holds the outer ring: a windEffect of 10 gives about 27.4.
    dynamicSizeFinal = windEffect * kRingToSquare * 2;
    Place(rings, idealLanding);
    Place(target, idealLanding);
    // One ring for each 4 mph of the standard wind, outermost at the wind's reach, each in the wind's colour.
    ringsDm.Clear();
    for (int k = 1; k <= 4; ++k) {
        // With a windEffect of 8 the rings lie at 2, 4, 6 and 8, each 0.56 wide. Their alpha falls
        // outwards from 0.73 to 0.37.
        const float r = windEffect * float(k) / 4;
        // Remembers where this ring's vertices begin, so that Paint leaves the colours of the
        // rings before it alone.
        const size_t from = ringsDm.vertices.size();
        ringsDm.AddRing(Vec3(0), r - 0.035f * windEffect, r + 0.035f * windEffect, 0, 1, 64, 1);
        const float mph = aimPointRadiusWindSpeed * float(k) / 4;
        // GetWindColor is given metres per second here, as it is for the real wind in
        // BuildWindDisplay, so that a ring and the plate have the same colour at the same speed.
        tivra::Color color = FlagView::GetWindColor(mph / kMph, GameArt().clrWindEffect);
        color.a = 0.85f - 0.12f * float(k);
        Paint(ringsDm, from, color);
    }
    ringsDm.AdjustToTerrain(At(idealLanding), kRaise, &terrain, kWater);
    ApplyTo(rings, ringsDm);
    // The target: a soft disc at the ideal landing point with a firm edge.
    const float t = std::max(startWindEffect * targetScale, 0.6f);
    targetDm.Clear();
    targetDm.AddCircle(Vec3(0), t, 48, 1);
    Paint(targetDm, 0, tivra::Color(1, 1, 1, 0.28f));
    const size_t edge = targetDm.vertices.size();
    targetDm.AddRing(Vec3(0), t, t * 1.12f, 0, 1, 48, 1);
    Paint(targetDm, edge, tivra::Color(1, 1, 1, 0.95f));
    // Raised 0.02 more than the rings, so that the two do not lie in one plane where they overlap.
    targetDm.AdjustToTerrain(At(idealLanding), kRaise + 0.02f, &terrain, kWater);
    ApplyTo(target, targetDm);
    // Without a miss the old meshes are left as they are; ApplyVisibility keeps their objects
    // hidden. The ring begins at 1.1 times windEffect, clear of the outermost wind ring, which
    // ends at 1.035. The landing spot has a fixed radius of 1.2.
    if (showFailTrajectory) {
        Place(missRing, idealLanding);
        failDm.Clear();
        failDm.AddRing(Vec3(0), windEffect * 1.1f, windEffect * 1.18f, 0, 1, 64, 1);
        Paint(failDm, 0, tivra::Color::Hex(0xff6a4a, 0.8f));
        failDm.AdjustToTerrain(At(idealLanding), kRaise, &terrain, kWater);
        ApplyTo(missRing, failDm);
        Place(actualLanding, actualLandingPoint);
        fail2Dm.Clear();
        fail2Dm.AddCircle(Vec3(0), 1.2f, 24, 1);
        Paint(fail2Dm, 0, tivra::Color::Hex(0xff6a4a, 0.7f));
        fail2Dm.AdjustToTerrain(At(actualLandingPoint), kRaise, &terrain, kWater);
        ApplyTo(actualLanding, fail2Dm);
    }
}

void AimPointIndicator::BuildWindDisplay(const TerrainField& terrain) {
    const float mph = Length(wind) * kMph;
    const tivra::Color color = FlagView::GetWindColor(Length(wind), GameArt().clrWindEffect);
    // The wind's numbers stand just past their rings, downwind; the plate stands upwind of the rings.
    const Vec3 along = mph < 0.05f ? Vec3(0, 0, 1) : windNormalized;
    const float step = windEffect / 4;
    for (size_t k = 0; k < windNumbers.size(); ++k) {
        if (tivra::WorldLabel* label = windNumbers[k].TryGet()) {
            // Each number stands 0.35 of a step outside its ring: with a windEffect of 8 the step
            // is 2 and the first number is 2.7 from the centre.
            Vec3 at = idealLanding + along * (step * float(k + 1) + 0.35f * step);
            at.y = ProtoDynamicMesh::AdjustedHeight(terrain, at, kWater) + 0.6f;
            label->Owner().SetPosition(at);
            label->text = tivra::Format("{0}", 4 * int(k + 1));
            label->style.size = std::clamp(windEffect * 0.18f, 0.8f, 6.0f);
        }
    }
    // With a windEffect of 8 the plate stands 11 units upwind of the landing point, outside the
    // rings.
    Vec3 plate = idealLanding - along * (windEffect * 1.25f + 1.0f);
    plate.y = ProtoDynamicMesh::AdjustedHeight(terrain, plate, kWater) + 1.2f;
    Place(windPlate, plate);
    Vec3 ground = plate;
    ground.y = 0;
    Place(Planning_WindTextTriangle, ground);
    windIndicatorBracketDm.Clear();
    // The mapping gets the same translation as the object was given above; the patch would miss
    // its ground if only one of them changed.
    windIndicatorBracketDm.AddTerrainMappedRectangle(windEffect, windEffect, At(ground), 0.05f, 4, &terrain,
                                                     std::nullopt, kWater);
    tivra::Color patch = color;
    patch.a = 0.3f;
    Paint(windIndicatorBracketDm, 0, patch);
    ApplyTo(Planning_WindTextTriangle, windIndicatorBracketDm);
    if (tivra::WorldLabel* label = windText.TryGet()) {
        // This is the wind that really blows, rounded to a whole number, while the rings and their
        // numbers stand for the standard speeds.
        label->text = tivra::Format("{0:F0}", mph);
        label->style.color = color;
        label->style.size = std::clamp(windEffect * 0.3f, 1.2f, 8.0f);
    }
}

void AimPointIndicator::BuildChevrons(const TerrainField& terrain) {
    // Chevrons pointing downwind in two strips, one upwind of the rings and one downwind, scrolling with the wind:
    // more of them and faster the stronger it blows.
    const float mph = Length(wind) * kMph;
    // From calm to 30 mph and no further: 15 mph gives 7 chevrons a strip and a speed of 7, 30 mph
    // or more gives 10 of each.
    const float t = std::clamp(mph / 30, 0.0f, 1.0f);
    const int count = int(std::lround(Lerp(4, 10, t)));
    const float speed = Lerp(4, 10, t);
    const float length = windEffect * windChevronsSizeRatio.y, width = windEffect * windChevronsSizeRatio.x;
    const Vec3 along = windNormalized, side = Cross(Vec3(0, 1, 0), windNormalized);
    // One whole phase is the distance from one chevron to the next, so when it wraps from 1 to 0
    // each chevron stands where its neighbour was and no jump shows. At a speed of 7 the strip
    // moves 0.35 of that distance a second. Below 1 mph it stands still.
    const float phase = mph < 1 ? 0.0f : std::fmod(clock * speed * 0.05f, 1.0f);
    const tivra::Color color = FlagView::GetWindColor(Length(wind), GameArt().clrWindEffect);
    chevronsDm.Clear();
    for (const float sign : {-1.0f, 1.0f}) {
        // Puts the near end of each strip at the outer ring's radius. With a windEffect of 8 and a
        // length ratio of 1, the strip is 8 long, its centre lies at 12, and it runs from 8 to 16.
        const Vec3 centre = along * (sign * (1 + windChevronsSizeRatio.y / 2) * windEffect);
        for (int i = 0; i < count; ++i) {
            const float f = std::fmod((float(i) + phase) / float(count), 1.0f);
            const Vec3 at = centre + along * ((f - 0.5f) * length);
            const Vec3 tip = at + along * (width * 0.35f);
            // Faded in at the strip's upwind end and out at its downwind end.
            tivra::Color c = color;
            // The sine is 0 at both ends of the strip, so a chevron is invisible at the moment it
            // wraps round from one end to the other.
            c.a = 0.75f * std::sin(f * kPi);
            chevronsDm.AddLine(at + side * (width / 2), tip, windEffect * 0.03f, c);
            chevronsDm.AddLine(tip, at - side * (width / 2), windEffect * 0.03f, c);
        }
    }
    chevronsDm.AdjustToTerrain(At(idealLanding), 0.05f, &terrain, kWater);
    Place(chevrons, idealLanding);
    ApplyTo(chevrons, chevronsDm);
}

void AimPointIndicator::AnimateBrackets(bool frozen, float dt, const TerrainField& terrain) {
    // Grabbing or letting go starts the fade from the beginning: towards ringAlphaWhenTouched
    // while the aim is held, back to full after that.
    if (frozen != wasFrozen) {
        bracketFadeTime = 0;
        wasFrozen = frozen;
    }
    bracketFadeTime += dt;
    // The floor keeps a fade duration of zero from dividing by zero.
    const float fade = std::clamp(bracketFadeTime / std::max(ringFadeDuration, 0.001f), 0.0f, 1.0f);
    float alpha;
    if (frozen) {
        alpha = Lerp(1, ringAlphaWhenTouched, fade);
        // A pulse under way when the aim is grabbed is not cut off: it runs on at double speed
        // until it is nearly in, then rests at 0. bracketTime stops there too, so after release
        // the pulse starts again from close to that point.
        if (bracketOffset >= 0.1f) {
            bracketTime += 2 * bracketSpeed * dt;
            bracketOffset = bracketRadiusBase * BracketPulse(bracketTime);
        } else {
            bracketOffset = 0;
        }
    } else {
        alpha = Lerp(ringAlphaWhenTouched, 1, fade);
        bracketTime += bracketSpeed * dt;
        bracketOffset = bracketRadiusBase * BracketPulse(bracketTime);
    }
    // With a base radius of 8 the bracket size is 1, so the brackets rest at 9.5 and swing out to
    // 11.5 at the height of the pulse.
    const float distance = bracketOffset * 0.25f + bracketRadiusBase + 1.5f * bracketSize;
    for (size_t i = 0; i < brackets.size(); ++i) {
        tivra::SceneObject* o = brackets[i].TryGet();
        if (!o) {
            continue;
        }
        // The brackets start on the diagonal at 45 degrees and follow at quarter turns, each
        // spanning 0.6 radians.
        const float angle = kPi / 4 + float(i) * kPi / 2;
        o->SetPosition(idealLanding);
        bracketDm.Clear();
        bracketDm.AddRingSegment(Vec3(0), distance, distance + bracketSize * 0.35f, 0, 1, 8, 1, angle - 0.3f,
                                 angle + 0.3f);
        Paint(bracketDm, 0, tivra::Color(1, 1, 1, alpha));
        bracketDm.AdjustToTerrain(At(idealLanding), 0.3f, &terrain, kWater);
        ApplyTo(brackets[i], bracketDm);
    }
}

// Rolls a full-power putt dead straight to find its reach, then builds the circle of that reach,
// the path with its break, the direction arrow and the dashed line to the aim.
void AimPointIndicator::PuttingDisplay(GameController& c, const ShotParams& base) {
    const PhysicsWorld physics = c.World();
    ShotParams shot = base;
    shot.startPosition = c.Ball().position;
    shot.power = 1;
    shot.twist = shot.needle = 0;
    shot.spin = Vec2(0);
    AdvanceBallOptions options;
    options.disableWind = options.disableHole = options.disableOOBLoopChecks = true;
    options.disableSurfaceColliderChecks = options.disableCollisions = options.forceStraightRoll = true;
    const BallMoment launch = GolfPhysics::CalculateLaunchMoment(physics, c.Generation(), shot, options);
    GolfPhysics::Trajectory reach;
    GolfPhysics::CalculateTrajectoryFromMoment(physics, c.Generation(), launch, options, reach, -1);
    // The end is the last point of the last list that holds any; if all three are empty it is the
    // launch position.
    Vec3 end = launch.position;
    for (const auto* list : {&reach.carryPositions, &reach.bouncePositions, &reach.rollPositions}) {
        if (!list->empty()) {
            end = list->back();
        }
    }
    // The reach is shortened by a fixed 0.1524, so a roll of 5 counts as 4.8476. A putt that gets
    // no farther than that margin counts as one that cannot roll, and gets no circle, break or
    // direction arrow.
    puttingDist = Length(end - shot.startPosition) - 0.1524f;
    puttCanRoll = puttingDist > 0;
    if (GWorld* w = world.TryGet()) {
        // Raised on each putting rebuild, even when the putt cannot roll, so listeners have to
        // expect a reach of zero or less. The second value is the distance from the ball to the
        // flag.
        w->delegates->puttingFinalPowerChanged.Raise(
            puttingDist, Length(c.CurrentHole()->CurrentFlag().position - shot.startPosition));
    }
    circleDm.Clear();
    if (puttCanRoll) {
        const Vec3 start = shot.startPosition;
        // Half a turn is added so that the circle starts and closes on the side away from the aim.
        const float first = std::atan2(base.aimPoint.z - start.z, base.aimPoint.x - start.x) + kPi;
        DiscountVectorList& points = circlePoints;
        points.Clear();
        // There are 129 points for 128 segments: the last falls on the first and closes the
        // circle.
        for (int i = 0; i <= 128; ++i) {
            const float a = first + float(i) * 2 * kPi / 128;
            Vec3 p = start + Vec3(std::cos(a), 0, std::sin(a)) * puttingDist;
            p.y = ProtoDynamicMesh::AdjustedHeight(c.CurrentHole()->Terrain(), p, kWater) + 0.025f;
            points.Add(p);
        }
        for (int i = 1; i < points.Count(); ++i) {
            circleDm.AddLine(points[i - 1], points[i], 0.03f, tivra::Color(1, 1, 1, 0.9f));
        }
    }
    Place(puttCircle, Vec3(0));
    ApplyTo(puttCircle, circleDm);
    arrowDm.Clear();
    if (puttCanRoll) {
        BuildBreakArrow(c, shot, base.aimPoint, options);
    }
    Place(PuttingPredictionArrow, Vec3(0));
    ApplyTo(PuttingPredictionArrow, arrowDm);
    BuildDirectionArrow(*c.CurrentHole(), shot.startPosition, base.aimPoint);
    BuildStartLine(*c.CurrentHole(), shot.startPosition, base.aimPoint);
    ApplyVisibility(c);
}

// The state of the pull is not part of Key, so OnLateUpdate asks this each frame as well as
// ApplyVisibility on each rebuild.
bool AimPointIndicator::PuttMarksShown(const GameController& c) const {
    return c.State() == ::Tivra3PrimeGolf::EState::PuttingEngaged && c.PuttingState() == EPuttingState::ValidPull &&
           puttCanRoll;
}

void AimPointIndicator::BuildDirectionArrow(const Hole& hole, Vec3 start, Vec3 aim) {
    ProtoDynamicMesh dm;
    const Vec3 d(aim.x - start.x, 0, aim.z - start.z);
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    if (puttCanRoll && length > 1e-4f) {
        // A short shaft ahead of the ball and its head, flat on the green a little above it.
        const Vec3 u = d / length, across(-u.z, 0, u.x);
        // The shaft is 35% of the reach within limits: a reach of 2 gives 0.7, and from about 3.4
        // on it stays at 1.2.
        const float reach = std::clamp(puttingDist * 0.35f, 0.3f, 1.2f);
        auto on = [&hole](Vec3 p) {
            p.y = ProtoDynamicMesh::AdjustedHeight(hole.Terrain(), p, kWater) + 0.03f;
            return p;
        };
        const Vec3 from = on(start + u * 0.12f), tip = on(start + u * (0.12f + reach));
        const float head = std::min(0.12f + reach * 0.2f, 0.3f);
        const tivra::Color color(1, 1, 1, 0.85f);
        dm.AddLine(from, tip, 0.025f, color);
        // The barbs are dropped onto the green separately, as the ground beside the tip can be
        // higher or lower than at the tip itself.
        dm.AddLine(tip, on(tip - u * head + across * head * 0.6f), 0.025f, color);
        dm.AddLine(tip, on(tip - u * head - across * head * 0.6f), 0.025f, color);
    }
    Place(PuttingDirectionArrow, Vec3(0));
    // The mesh is still empty if the putt cannot roll or has no direction; applying it removes the
    // earlier arrow.
    ApplyTo(PuttingDirectionArrow, dm);
}

void AimPointIndicator::BuildStartLine(const Hole& hole, Vec3 start, Vec3 aim) {
    arrow2Dm.Clear();
    const Vec3 d(aim.x - start.x, 0, aim.z - start.z);
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    // Dashes of 0.3 m every 0.5 m from just ahead of the ball, the last ending at the aim, each end on the green a
    // little above it; fainter and thinner than the break, so that the two never read as one.
    constexpr float kFrom = 0.15f, kDash = 0.3f, kEvery = 0.5f;
    if (length > kFrom + 0.05f) {
        const Vec3 u = d / length;
        auto on = [&hole](Vec3 p) {
            p.y = ProtoDynamicMesh::AdjustedHeight(hole.Terrain(), p, kWater) + 0.02f;
            return p;
        };
        const tivra::Color color(1, 1, 1, 0.6f);
        // An aim 2 units away gives 4 dashes, ending at 0.5, 1, 1.5 and 2. They are counted back
        // from the aim, so the odd remainder falls at the ball.
        const int dashes = int(std::ceil((length - kFrom) / kEvery));
        for (int i = dashes - 1; i >= 0; --i) {
            // Near the ball the dash is cut short rather than run under it: with the aim at 1.8
            // the first dash goes from 0.15 to 0.3. A remnant of 0.01 or less is dropped.
            const float to = length - float(i) * kEvery, from = std::max(to - kDash, kFrom);
            if (to - from > 0.01f) {
                arrow2Dm.AddLine(on(start + u * from), on(start + u * to), 0.025f, color);
            }
        }
    }
    Place(PuttingPredictionArrow2, Vec3(0));
    ApplyTo(PuttingPredictionArrow2, arrow2Dm);
}

// PuttingDisplay has cleared arrowDm before this call, so each early return leaves no arrow. The
// shot and the options come by value, and the change to forceStraightRoll does not reach the
// caller.
void AimPointIndicator::BuildBreakArrow(GameController& c, ShotParams shot, Vec3 aim, AdvanceBallOptions options) {
    // The putt as it rolls, with the green's slopes: from the ball until it starts to come back or reaches its
    // reach, each step a point.
    const PhysicsWorld physics = c.World();
    options.forceStraightRoll = false;
    const BallMoment launch = GolfPhysics::CalculateLaunchMoment(physics, c.Generation(), shot, options);
    GolfPhysics::Trajectory path;
    GolfPhysics::CalculateTrajectoryFromMoment(physics, c.Generation(), launch, options, path, -1);
    const Vec3 start = shot.startPosition;
    Vec3 along = aim - start;
    along.y = 0;
    if (SqrLength(along) < 1e-8f) {
        return;
    }
    along = Normalized(along);
    DiscountVectorList& points = pathPoints;
    points.Clear();
    points.Add(start);
    float travelled = 0;
    for (const auto* list : {&path.carryPositions, &path.bouncePositions, &path.rollPositions}) {
        for (const Vec3& p : *list) {
            const Vec3 step = p - points.Back();
            const float length = Length(step);
            // Repeated points are passed over, since the next test divides by the length of the
            // step.
            if (length < 1e-5f) {
                continue;
            }
            // A negative dot product means the step leads back against the line to the aim.
            // travelled adds up the length of the path itself, curves included.
            if (Dot(along, step / length) < 0 || travelled >= puttingDist) {
                break;
            }
            travelled += length;
            points.Add(p);
        }
    }
    // The length is tested before a step is added, so the last one can overshoot. Points farther
    // from the ball than the reach, measured straight, are taken off the end, which keeps the
    // arrow inside the circle.
    while (points.Count() > 1 && Length(points.Back() - start) > puttingDist) {
        points.Truncate(points.Count() - 1);
    }
    if (points.Count() < 2) {
        return;
    }
    const tivra::Color color = tivra::Color::Hex(0xffffff, 0.9f);
    const Vec3 lift(0, 0.03f, 0);
    for (int i = 1; i < points.Count(); ++i) {
        arrowDm.AddLine(points[i - 1] + lift, points[i] + lift, 0.04f, color);
    }
    // The head: two strokes back from the end, either side of the last step.
    const Vec3 tip = points.Back() + lift;
    Vec3 back = points[points.Count() - 2] - points.Back();
    back.y = 0;
    // If the last step went straight up or down it has no direction on the ground, and the shaft
    // stays without a head. Otherwise each stroke reaches 0.35 back and 0.21 to the side.
    if (SqrLength(back) > 1e-8f) {
        back = Normalized(back) * 0.35f;
        const Vec3 side(back.z, 0, -back.x);
        arrowDm.AddLine(tip, tip + back + side * 0.6f, 0.04f, color);
        arrowDm.AddLine(tip, tip + back - side * 0.6f, 0.04f, color);
    }
}

// Draws the flight for the current pull. It runs each frame of Execute and keeps its own record of
// what was drawn, because power and twist are not part of Key.
void AimPointIndicator::ExecuteDisplay(GameController& c) {
    const bool valid = c.State() == ::Tivra3PrimeGolf::EState::ExecuteEngaged &&
                       (c.ExecuteState() == EExecuteState::ValidPull || c.ExecuteState() == EExecuteState::Overpull);
    Show(executeCarry, valid);
    if (!valid) {
        // Marks that no pull is drawn, so that the next valid pull is simulated even if its power
        // and twist match the last.
        executePower = -1;
        return;
    }
    const float power = c.CurrentPower();
    const float twist = std::clamp(c.CurrentTwist(), -1.0f, 1.0f);
    // Small changes of the pull are not worth a new flight.
    if (executePower >= 0 && std::fabs(power - executePower) <= 0.1f && std::fabs(twist - executeTwist) <= 0.02f) {
        return;
    }
    executePower = power;
    executeTwist = twist;
    ++executeDraws;
    const PhysicsWorld physics = c.World();
    ShotParams shot = c.CurrentShotParams();
    shot.startPosition = c.Ball().position;
    shot.power = power;
    shot.twist = twist;
    shot.needle = 0;
    GolfPhysics::CalculateAdditionalLoft(physics, shot);
    AdvanceBallOptions options;
    options.disableWind = options.disableHole = options.disableOOBLoopChecks = true;
    options.disableSurfaceColliderChecks = options.disableCollisions = true;
    const BallMoment launch = GolfPhysics::CalculateLaunchMoment(physics, c.Generation(), shot, options);
    GolfPhysics::Trajectory carry;
    GolfPhysics::CalculateTrajectoryFromMoment(physics, c.Generation(), launch, options, carry, 0);
    DiscountVectorList& points = carryPoints;
    points.Clear();
    // Carry and bounces are drawn as one line; the roll is left out.
    for (const auto* list : {&carry.carryPositions, &carry.bouncePositions}) {
        for (const Vec3& q : *list) {
            points.Add(q);
        }
    }
    executeDm.Clear();
    for (int i = 1; i < points.Count(); ++i) {
        executeDm.AddLine(points[i - 1], points[i], 0.14f, tivra::Color::Hex(0xffe066, 0.9f));
    }
    Place(executeCarry, Vec3(0));
    ApplyTo(executeCarry, executeDm);
}

void AimPointIndicator::OnLateUpdate() {
    GWorld* w = world.TryGet();
    GameController* c = w ? w->controller.get() : nullptr;
    if (!c || !c->CurrentHole()) {
        // A hole on its way keeps the marks waiting to be drawn once it stands.
        const EState waiting = c && StateFor(c->State(), state) == EState::Preload ? EState::Preload : EState::Off;
        // Acts only on a change, so a missing hole does not hide everything anew each frame.
        if (state != waiting) {
            state = waiting;
            lastKey.clear();
            HideAll();
        }
        return;
    }
    // A new hole makes what the Greenalyzer holds out of date. It is cleared before any Recompute
    // of this frame can show it again.
    if (c->CurrentHole() != lastHole) {
        lastHole = c->CurrentHole();
        if (Greenalyzer* reader = greenalyzer.TryGet()) {
            reader->turboDrive = c->GameMode() == EGameMode::TurboDrive;
            reader->Clear();
            reader->Hide();
        }
    }
    // The state has to be settled before Key is built, since Key contains it and SetState clears
    // the last one.
    const EState next = StateFor(c->State(), state);
    if (next != state) {
        SetState(next, *c);
    }
    // The marks drawn while the hole loads have been drawn once; they go until the round needs them.
    if (preloadShown) {
        // Hiding comes before Recompute, so that the planning or putting display can turn its own
        // marks back on in the same frame.
        preloadShown = false;
        HideAll();
    }
    const std::string key = Key(*c);
    if (key != lastKey) {
        lastKey = key;
        Recompute(*c);
    }
    const float dt = tivra::Time::DeltaTime();
    clock += dt;
    if (state == EState::Planning) {
        const bool frozen = c->State() == ::Tivra3PrimeGolf::EState::PlanningAimPointDrag;
        // These depend on the clock, the frame time or the camera, none of which is in Key, so
        // they run on each planning frame.
        if (!c->Config().NoWindRings.Get()) {
            AnimateBrackets(frozen, dt, c->CurrentHole()->Terrain());
            BuildChevrons(c->CurrentHole()->Terrain());
            ScaleWindNumbers();
        }
        if (showFailTrajectory) {
            if (tivra::SceneObject* line = missLine.TryGet()) {
                if (auto* r = line->GetComponent<tivra::MeshRenderer>()) {
                    // Blinks the renderer rather than the object, whose active flag belongs to
                    // ApplyVisibility.
                    r->SetEnabled(MissLineLit(clock));
                }
            }
        }
    }
    if (state == EState::Putting) {
        // The reach's colour follows the pull.
        if (tivra::SceneObject* circle = puttCircle.TryGet()) {
            auto* r = circle->GetComponent<tivra::MeshRenderer>();
            if (r && r->material) {
                r->material->baseColor = PuttingRangeColor(c->PuttingPower(), puttingPowerColors);
            }
        }
        for (const auto& o : {puttCircle, PuttingPredictionArrow, PuttingDirectionArrow}) {
            // Repeated each frame because starting or dropping a pull changes the answer without
            // causing a rebuild.
            Show(o, PuttMarksShown(*c));
        }
    }
    if (state == EState::Execute) {
        ExecuteDisplay(*c);
    } else {
        // ApplyVisibility does not deal with the carry line, so it is hidden here in every state
        // but Execute.
        Show(executeCarry, false);
    }
}

}  // namespace Tivra3PrimeGolf
