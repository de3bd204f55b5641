#pragma once
// The ghost cue-ball preview: while the player aims, translucent copies of the cue ball are fired along the aim with
// the real shot's impulse, one a second, and the real balls are frozen where they stand so that the copies meet
// them there. A copy fades out when it meets a ball, a pocket or a jaw, shortly after a cushion, or after three
// seconds; any change of the aim, power or spin clears the copies and starts again after a pause.
//
// The system listens from InitializeSystem on, and fires and freezes the table only after EnableGhostCueBall. The
// game leaves it off; a tuning key turns it on, and it then runs from each turn's cue until the shot.

#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/routine.h"
#include "games/common/systems/game_system.h"
#include "games/common/systems/object_pool.h"
#include "games/pool/flow/cue_so.h"
#include "games/pool/flow/group_assets.h"

namespace Tivra3PrimePool {

class BallMovementSystem;
class GhostCueBallSystem;

// One copy: its look, body and collider, and the routine of its life or its fade.
class GhostCueBall : public tivra::Component, public Tivra3PrimeCommon::Poolable, public tivra::ContactListener {
public:
    float tweenAlphaTime = 0.5f;
    float maxAlphaRenderer = 0.5f;
    float disappearTime = 3;
    float afterRailLifeTime = 0.2f;
    tivra::Ref<tivra::MeshRenderer> meshRenderer;
    tivra::Ref<tivra::Rigidbody> rb;
    tivra::Ref<tivra::SphereCollider> sphereCollider;

    tivra::Rigidbody* Rb() const { return rb.TryGet(); }
    tivra::SphereCollider* SphereCollider() const { return sphereCollider.TryGet(); }
    void SetTimeScale(const ProtectedDouble* value) { timeScale = value; }
    void SetGhostCueBallSystem(GhostCueBallSystem* system);

    void EnableGhostCueBall();
    // Stops the copy and fades it out over the fade's game time, then gives it back.
    void DisableGhostCueBall();
    // Stops the copy and gives it back at once.
    void DisableGhostCueBallInstant();
    // A cushion was met: a short life left, then the fade.
    void AfterRailHitDisappear();
    void ChangeAlpha(float alpha);
    float Alpha() const;
    bool Visible() const;

    void ObjectDestroyed() override;
    void OnTriggerEnter(const tivra::Contact& contact) override;
    void OnContactBegin(const tivra::Contact& contact) override;

    // Builds a copy of a cue ball of that radius under the parent, off until the pool hands it out.
    static GhostCueBall* Build(tivra::SceneObject* parent, float radius);

private:
    tivra::Routine DisappearBall(float time);
    tivra::Routine Fade();
    void Stop();

    tivra::RoutineHandle lastRoutine;
    // The world's clock group's time scale: its object is the scene's first, which an unload destroys last.
    const ProtectedDouble* timeScale = nullptr;
    tivra::Ref<GhostCueBallSystem> ghostCueBallSystem;
};

// The pool of copies, under its own object.
class GhostCueBallFactory : public Tivra3PrimeCommon::ObjectPool<GhostCueBall> {};

class GhostCueBallSystem : public Tivra3PrimeCommon::GameSystem {
public:
    // Game seconds from a change of the aim to the first copy, and between two copies.
    float reShotCooldown = 1;
    float nextBallSpawnTime = 1;
    tivra::Ref<BallMovementSystem> ballMovementSystem;
    tivra::Ref<GhostCueBallFactory> ghostCueBallFactory;
    // The world's groups, members of the scene root; its object is the scene's first, which an unload destroys last.
    CueSO* cueSORef = nullptr;
    TimerSO* timerSORef = nullptr;
    TableSO* tableSORef = nullptr;

    bool IsSimulationActive() const { return isSimulationActive; }
    bool IsEnabled() const { return enabled; }
    const std::vector<tivra::Ref<GhostCueBall>>& AllSpawned() const { return allSpawnedCueBallGhost; }
    // The tuning key's switch: while on, the preview runs from each cue shown until the shot.
    bool PreviewWanted() const { return previewWanted; }
    void SetPreviewWanted(bool wanted);

    void InitializeSystem() override;
    void DeinitializeSystem() override;
    void EnableGhostCueBall();
    void DisableGhostCueBall();
    void ResetSimulation();
    void ReShoot();
    void SpawnGhostCueBalls();
    void ShotGhostCueBall(GhostCueBall& ghost);
    void HideAllGhostCueBall();
    void RemoveMeFromList(GhostCueBall& ghost);

protected:
    void OnFixedUpdate() override;

private:
    void OnShotForceChange(double) { ResetSimulation(); }
    void OnCueRotationChange(double) { ResetSimulation(); }
    void OnSpinVectorChange(tivra::Vec2) { ResetSimulation(); }
    void SetTableFrozen(bool frozen);
    double TimeScale() const;

    tivra::RoutineHandle lastCoroutine;
    bool isSimulationActive = false;
    bool enabled = false;
    bool listening = false;
    bool previewWanted = false;
    std::vector<tivra::Ref<GhostCueBall>> allSpawnedCueBallGhost;
};

}  // namespace Tivra3PrimePool
