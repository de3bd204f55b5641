/*
 * Runs the aiming preview as real physics on pooled copies of the cue ball. Cue events pass
 * through ResetSimulation and ReShoot to SpawnGhostCueBalls, which takes a copy from the pool,
 * strikes it in ShotGhostCueBall and books its own next run. isSimulationActive then lets
 * OnFixedUpdate step the world, while a copy ends by timer or contact and returns to the pool. The
 * system keeps one handle for the pending spawn and a copy one for its life or fade, so the old
 * routine has to stop before another takes its place.
 */
#include "games/pool/shooting/ghost_cue_ball.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/physics/physics_world.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/scene/scene_object.h"
#include "games/common/systems/wait_routines.h"
#include "games/pool/physics/ball_movement_system.h"
#include "games/pool/shooting/aim_line.h"

namespace Tivra3PrimePool {

namespace {

// The relative term is a millionth of the value itself and so never exceeds it: 0.001 is compared
// with 0.000000001 and fails. Only zero, or a value under the floor of about 1.1e-44, passes, so
// the lightest pull on the cue still counts as a power.
bool ApproximatelyZero(double v) {
    return std::abs(v) < std::max(0.000001 * std::abs(v), 8.0 * double(std::numeric_limits<float>::denorm_min()));
}

}  // namespace

// --- a copy

GhostCueBall* GhostCueBall::Build(tivra::SceneObject* parent, float radius) {
    tivra::SceneObject* o = parent->CreateChild("GhostCueBall");
    auto* sphere = o->AddComponent<tivra::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetMaterial({.bounce = 0.96f, .friction = 0.0f});
    auto* body = o->AddComponent<tivra::Rigidbody>();
    const PhysicsConfig config;
    body->SetMass(config.ballMass);
    body->SetDamping(config.ballDrag, config.ballAngularDrag);
    body->SetMaxAngularVelocity(config.ballMaxAngularVelocity);
    body->SetKinematic(true);
    auto* renderer = o->AddComponent<tivra::MeshRenderer>();
    renderer->mesh = tivra::meshkit::Sphere(radius, 24, 12);
    // A pale, clear ball of its own material, so that each copy fades alone.
    auto material = tivra::LitMaterial::Make(tivra::Color(0.92f, 0.96f, 1.0f, 0.5f), 0.2f);
    material->mode = tivra::SurfaceMode::Transparent;
    material->rim = 0.6f;
    material->receiveShadows = false;
    renderer->material = material;
    renderer->castShadows = false;
    renderer->SetEnabled(false);
    auto* ghost = o->AddComponent<GhostCueBall>();
    ghost->meshRenderer = tivra::Ref(renderer);
    ghost->rb = tivra::Ref(body);
    ghost->sphereCollider = tivra::Ref(sphere);
    o->SetActive(false);
    return ghost;
}

void GhostCueBall::SetGhostCueBallSystem(GhostCueBallSystem* system) {
    ghostCueBallSystem = system ? tivra::Ref(system) : tivra::Ref<GhostCueBallSystem>();
}

void GhostCueBall::ChangeAlpha(float alpha) {
    if (tivra::MeshRenderer* r = meshRenderer.TryGet(); r && r->material) {
        r->material->baseColor.a = alpha;
    }
}

float GhostCueBall::Alpha() const {
    const tivra::MeshRenderer* r = meshRenderer.TryGet();
    return r && r->material ? r->material->baseColor.a : 0;
}

bool GhostCueBall::Visible() const {
    const tivra::MeshRenderer* r = meshRenderer.TryGet();
    return r && r->Enabled() && Owner().ActiveInHierarchy();
}

void GhostCueBall::EnableGhostCueBall() {
    if (tivra::MeshRenderer* r = meshRenderer.TryGet()) {
        r->SetEnabled(true);
    }
    ChangeAlpha(maxAlphaRenderer);
    if (tivra::Rigidbody* body = rb.TryGet()) {
        body->SetKinematic(false);
    }
    // Drops a life or fade left from the copy's last use, which would otherwise hide it in
    // mid-run.
    lastRoutine.Stop();
    lastRoutine = Start(DisappearBall(disappearTime));
}

// Waits without regard to timeScale. DisableGhostCueBall then stops lastRoutine, the handle of
// this very routine, and puts the fade in its place, so no step may follow that call.
tivra::Routine GhostCueBall::DisappearBall(float time) {
    co_await tivra::WaitSeconds(time);
    DisableGhostCueBall();
}

// The velocities are cleared so that the next use starts from rest. The kinematic flag makes both
// contact handlers return early, so a copy that is already fading cannot start its fade again.
void GhostCueBall::Stop() {
    lastRoutine.Stop();
    if (tivra::Rigidbody* body = rb.TryGet()) {
        body->SetVelocity(tivra::Vec3(0));
        body->SetAngularVelocity(tivra::Vec3(0));
        body->SetKinematic(true);
        body->ResetInertiaTensor();
        body->Sleep();
    }
}

void GhostCueBall::DisableGhostCueBall() {
    Stop();
    // Taken out of the member, so a running fade keeps the pointer it began with; the value must
    // outlive the fade. Null counts as normal speed.
    const ProtectedDouble* scale = timeScale;
    // The fade starts from full, above the copy's own alpha, and runs on game time.
    lastRoutine = Start(Tivra3PrimeCommon::TimeDuration(
        tweenAlphaTime, [scale] { return scale ? scale->Value() : 1.0; }, [this](float left) { ChangeAlpha(left); },
        [this] {
            if (tivra::MeshRenderer* r = meshRenderer.TryGet()) {
                r->SetEnabled(false);
            }
            ReturnToPool();
        }));
}

void GhostCueBall::DisableGhostCueBallInstant() {
    Stop();
    if (tivra::MeshRenderer* r = meshRenderer.TryGet()) {
        r->SetEnabled(false);
    }
    ReturnToPool();
}

// Replaces the life that was left and lets the ball roll on. With the defaults a cushion met at
// 1.0 s starts the fade at 1.2 s, and one met at 2.9 s starts it at 3.1 s. Another cushion in
// between starts the wait afresh.
void GhostCueBall::AfterRailHitDisappear() {
    lastRoutine.Stop();
    lastRoutine = Start(DisappearBall(afterRailLifeTime));
}

void GhostCueBall::ObjectDestroyed() {
    if (GhostCueBallSystem* system = ghostCueBallSystem.TryGet()) {
        system->RemoveMeFromList(*this);
    }
}

void GhostCueBall::OnTriggerEnter(const tivra::Contact& contact) {
    const tivra::Collider* other = contact.other.TryGet();
    if (!other || (rb.TryGet() && rb.TryGet()->IsKinematic())) {
        return;
    }
    if (other->Owner().GetComponent<PocketInfo>() || other->Owner().GetComponent<PocketRailInfo>()) {
        DisableGhostCueBall();
    }
}

void GhostCueBall::OnContactBegin(const tivra::Contact& contact) {
    const tivra::Collider* other = contact.other.TryGet();
    if (!other || (rb.TryGet() && rb.TryGet()->IsKinematic())) {
        return;
    }
    const tivra::SceneObject& o = other->Owner();
    // This table's jaws are solid, so a jaw is met by contact rather than by its trigger.
    if (o.GetComponent<BallInfo>() || o.GetComponent<PocketRailInfo>()) {
        DisableGhostCueBall();
    } else if (o.GetComponent<RailInfo>()) {
        AfterRailHitDisappear();
    }
}

// --- the system

double GhostCueBallSystem::TimeScale() const {
    return timerSORef ? timerSORef->TimeScaleValue.Value() : 1.0;
}

// `listening` keeps a second call from adding the handlers twice. Without a cue group nothing is
// subscribed and the flag stays false, which also keeps SetPreviewWanted from starting the
// preview.
void GhostCueBallSystem::InitializeSystem() {
    if (cueSORef && !listening) {
        cueSORef->CuePowerValue.OnValueChanged.Add(this, &GhostCueBallSystem::OnShotForceChange);
        cueSORef->CueRotationValue.OnValueChanged.Add(this, &GhostCueBallSystem::OnCueRotationChange);
        cueSORef->CueSpinValue.OnValueChanged.Add(this, &GhostCueBallSystem::OnSpinVectorChange);
        // The preview runs from the cue shown until the shot.
        cueSORef->CueShowEvent.Add(this, [this] {
            if (previewWanted) {
                EnableGhostCueBall();
            }
        });
        cueSORef->CueHideEvent.Add(this, [this] { DisableGhostCueBall(); });
        if (tableSORef) {
            tableSORef->BallsStartedMovingEvent.Add(this, [this] { DisableGhostCueBall(); });
        }
        listening = true;
    }
    DisableGhostCueBall();
}

// Every event InitializeSystem adds to needs its removal here, because the handlers hold this
// object's address. The closing call also thaws a table that is still frozen.
void GhostCueBallSystem::DeinitializeSystem() {
    if (cueSORef) {
        cueSORef->CuePowerValue.OnValueChanged.RemoveAll(this);
        cueSORef->CueRotationValue.OnValueChanged.RemoveAll(this);
        cueSORef->CueSpinValue.OnValueChanged.RemoveAll(this);
        cueSORef->CueShowEvent.RemoveAll(this);
        cueSORef->CueHideEvent.RemoveAll(this);
    }
    if (tableSORef) {
        tableSORef->BallsStartedMovingEvent.RemoveAll(this);
    }
    listening = false;
    DisableGhostCueBall();
}

void GhostCueBallSystem::SetPreviewWanted(bool wanted) {
    previewWanted = wanted;
    const BallMovementSystem* table = ballMovementSystem.TryGet();
    const bool still = table && !table->BallsInMove() && !table->BallsInMoveBreak();
    // Covers a switch made in mid-turn, when CueShowEvent has already gone by. With balls rolling
    // nothing starts, since the freeze would take hold of them in motion; the next cue shown does
    // it instead.
    if (wanted && listening && still && cueSORef && cueSORef->IsAimingActive.Value()) {
        EnableGhostCueBall();
    } else if (!wanted) {
        DisableGhostCueBall();
    }
}

// OnFixedUpdate steps the whole physics world, so balls left free would be knocked about by the
// copies.
void GhostCueBallSystem::SetTableFrozen(bool frozen) {
    BallMovementSystem* table = ballMovementSystem.TryGet();
    if (!table) {
        return;
    }
    for (const auto& ref : table->ballsOnTable) {
        if (BallInfo* ball = ref.TryGet(); ball && ball->rb.TryGet()) {
            ball->rb.TryGet()->SetKinematic(frozen);
        }
    }
    // The frozen balls' contacts end as the copies step the world: they are no shot's contacts.
    table->contactsMuted = frozen;
}

void GhostCueBallSystem::EnableGhostCueBall() {
    if (!enabled) {
        SetTableFrozen(true);
    }
    enabled = true;
    ResetSimulation();
}

// The pending spawn is cancelled first, so no copy appears after the others are hidden. The thaw
// depends on `enabled` because the cue's hiding and the balls' start both land here: a second call
// leaves the balls' bodies alone.
void GhostCueBallSystem::DisableGhostCueBall() {
    lastCoroutine.Stop();
    if (enabled) {
        SetTableFrozen(false);
    }
    enabled = false;
    isSimulationActive = false;
    HideAllGhostCueBall();
}

// Before the first copy flies there is nothing to clear and only the wait restarts. Changes that
// follow each other faster than reShotCooldown, say every 0.2 s against 1 s, therefore keep
// putting the first copy off until the aim rests.
void GhostCueBallSystem::ResetSimulation() {
    if (isSimulationActive) {
        isSimulationActive = false;
        HideAllGhostCueBall();
    }
    ReShoot();
}

void GhostCueBallSystem::ReShoot() {
    // Stopped ahead of the checks, so that a call while off or not aiming still cancels a waiting
    // spawn.
    lastCoroutine.Stop();
    if (!enabled || !cueSORef || !cueSORef->IsAimingActive.Value()) {
        return;
    }
    lastCoroutine = Start(Tivra3PrimeCommon::Wait(
        double(reShotCooldown), [this] { return TimeScale(); }, [this] { SpawnGhostCueBalls(); }));
}

// Forms a chain that runs until lastCoroutine is stopped. With the defaults a copy rolls for 3 s
// and fades for 0.5 s, so about four are out at once. An early return ends the chain until the
// next ReShoot.
void GhostCueBallSystem::SpawnGhostCueBalls() {
    GhostCueBallFactory* factory = ghostCueBallFactory.TryGet();
    BallMovementSystem* table = ballMovementSystem.TryGet();
    BallInfo* cue = table ? table->CueBall() : nullptr;
    if (!factory || !cue) {
        return;
    }
    GhostCueBall* g = factory->GetInstance();
    if (!g) {
        return;
    }
    // The pool hands copies out again, and the ignored pairs are set up only when one is first
    // seen. The push comes after the loop, so a copy is not paired with itself.
    const bool known = std::any_of(allSpawnedCueBallGhost.begin(), allSpawnedCueBallGhost.end(),
                                   [g](const tivra::Ref<GhostCueBall>& r) { return r.TryGet() == g; });
    if (!known) {
        tivra::PhysicsWorld& world = tivra::PhysicsWorld::Get();
        // Copies pass through each other and through the real cue ball they start inside.
        for (const auto& ref : allSpawnedCueBallGhost) {
            if (GhostCueBall* other = ref.TryGet(); other && other->SphereCollider() && g->SphereCollider()) {
                world.IgnoreCollision(*g->SphereCollider(), *other->SphereCollider());
            }
        }
        if (g->SphereCollider() && cue->sphereCollider.TryGet()) {
            world.IgnoreCollision(*g->SphereCollider(), *cue->sphereCollider.TryGet());
        }
        allSpawnedCueBallGhost.push_back(tivra::Ref(g));
    }
    g->SetTimeScale(timerSORef ? &timerSORef->TimeScaleValue : nullptr);
    g->SetGhostCueBallSystem(this);
    ShotGhostCueBall(*g);
    lastCoroutine = Start(Tivra3PrimeCommon::Wait(
        double(nextBallSpawnTime), [this] { return TimeScale(); }, [this] { SpawnGhostCueBalls(); }));
}

void GhostCueBallSystem::ShotGhostCueBall(GhostCueBall& g) {
    BallMovementSystem* table = ballMovementSystem.TryGet();
    BallInfo* cue = table ? table->CueBall() : nullptr;
    tivra::Rigidbody* body = g.Rb();
    if (!cue || !body || !cueSORef) {
        return;
    }
    isSimulationActive = true;
    double power = cueSORef->CuePowerValue.Value();
    // Half power stands in until the player sets one; a set power, however small, is used as it
    // is.
    if (ApproximatelyZero(power)) {
        power = 0.5;
    }
    const tivra::Vec3 from = cue->Owner().Position();
    g.Owner().SetPosition(from);
    body->SetPosition(from);
    // Comes before the impulse, since the copy leaves the pool with a kinematic body that this
    // call releases.
    g.EnableGhostCueBall();
    const CueStrike strike =
        ComputeCueStrike(table->config, DirectionFromRotation(float(cueSORef->CueRotationValue.Value())),
                         float(std::clamp(power, 0.0, 1.0)), ClampSpin(cueSORef->CueSpinValue.Value()), cue->Radius(),
                         from, body->Mass());
    body->AddForceAtPosition(strike.impulse, strike.at, tivra::ForceMode::Impulse);
}

// Walks a duplicate of the list, since a copy destroyed on the way would erase itself from the
// original through RemoveMeFromList. Inactive copies are skipped so that none is returned twice,
// and all stay listed so that SpawnGhostCueBalls still knows them.
void GhostCueBallSystem::HideAllGhostCueBall() {
    const std::vector<tivra::Ref<GhostCueBall>> copies = allSpawnedCueBallGhost;
    for (const auto& ref : copies) {
        if (GhostCueBall* g = ref.TryGet(); g && g->Owner().ActiveSelf()) {
            g->DisableGhostCueBallInstant();
        }
    }
}

void GhostCueBallSystem::RemoveMeFromList(GhostCueBall& ghost) {
    allSpawnedCueBallGhost.erase(
        std::remove_if(allSpawnedCueBallGhost.begin(), allSpawnedCueBallGhost.end(),
                       [&ghost](const tivra::Ref<GhostCueBall>& r) { return r.TryGet() == &ghost || !r.TryGet(); }),
        allSpawnedCueBallGhost.end());
}

// Scales the length of the step, not the number of steps: 0.02 s at half speed becomes 0.01 s. A
// stopped clock skips the step.
void GhostCueBallSystem::OnFixedUpdate() {
    const double scale = TimeScale();
    if (isSimulationActive && !ApproximatelyZero(scale)) {
        tivra::PhysicsWorld::Get().Simulate(float(double(tivra::Time::FixedDeltaTime()) * scale));
    }
}

}  // namespace Tivra3PrimePool
