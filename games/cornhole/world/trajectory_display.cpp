#include "games/cornhole/world/trajectory_display.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/rules/throw_math.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/game_controller.h"

namespace Tivra3PrimeCornhole {

using tivra::Vec3;

void TrajectoryDisplay::Hide() {
    for (auto& dot : dots) {
        if (dot && dot->ActiveSelf()) {
            dot->SetActive(false);
        }
    }
    if (opponentAim && opponentAim->ActiveSelf()) {
        opponentAim->SetActive(false);
    }
}

void TrajectoryDisplay::OnLateUpdate() {
    GameController* c = world ? world->gameController.TryGet() : nullptr;
    const EState s = c ? c->State() : EState::Init;
    const bool shown =
        s == EState::AimingIdle || s == EState::AimingDrag || s == EState::ThrowIdle || s == EState::ThrowH1;
    ThrowData* t = world ? world->State().CurrentPlayerThrow.Get() : nullptr;
    PlayerJig* jig = world ? world->playerJig.TryGet() : nullptr;
    if (!shown || !t || !jig) {
        Hide();
        return;
    }
    // The arc of the aim without the release's errors: the point the player chose.
    const Vec3 from = jig->ThrowHandPosition();
    const Vec3 to = world->State().AimPointWorld.Get();
    const float gravity = -tivra::PhysicsWorld::Get().Gravity().y;
    const Vec3 v = CalculateLaunchVelocity(from, to, WorkingLoft(*t, world->Tuning()), gravity);
    const float level = glm::length(Vec3(v.x, 0, v.z));
    const float flight = level > 0 ? glm::length(Vec3(to.x - from.x, 0, to.z - from.z)) / level : 0;
    for (int i = 0; i < int(dots.size()); ++i) {
        tivra::SceneObject* dot = dots[size_t(i)].TryGet();
        if (!dot) {
            continue;
        }
        // The dots start a little out of the hand, so the first does not hide in it.
        const float time = flight * (0.08f + 0.92f * float(i + 1) / float(dots.size()));
        dot->SetPosition(from + v * time + Vec3(0, -0.5f * gravity * time * time, 0));
        if (!dot->ActiveSelf()) {
            dot->SetActive(level > 0);
        }
    }
    if (tivra::SceneObject* ring = opponentAim.TryGet()) {
        const ThrowData* next = world->State().CurrentOpponentThrow.Get();
        const bool aimShown =
            next && !world->Config().DisableOpponent.Get() && (s == EState::AimingIdle || s == EState::AimingDrag);
        if (aimShown) {
            ring->SetPosition(next->ThrowPoint() + Vec3(0, 1, 0));
        }
        if (ring->ActiveSelf() != aimShown) {
            ring->SetActive(aimShown);
        }
    }
}

}  // namespace Tivra3PrimeCornhole
