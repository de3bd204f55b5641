/*
 * Turns the current aim into a level for each ball concerned, then moves the drawn alphas toward
 * what those levels ask. Levels hold the request and alphas what is on the screen, so a level can
 * jump while the ball still fades. OnUpdate settles the levels before it calls Fade, which lets a
 * new request start to show in the same frame.
 */
#include "games/pool/ui/ball_transparency.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/render3d/blob_shadow.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/ui/camera_controller.h"

namespace Tivra3PrimePool {

using tivra::Vec3;

namespace {

// The tolerance grows with the values: about 0.000004 at 4. Its tiny floor stays above zero,
// because two zeros would otherwise fail the strict comparison.
bool Equal(float a, float b) {
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * 1.401298e-45f);
}

}  // namespace

float BallTransparency::Level(int ball) const {
    auto it = levels.find(ball);
    return it == levels.end() ? 1.0f : it->second;
}

float BallTransparency::Alpha(int ball) const {
    auto it = alphas.find(ball);
    return it == alphas.end() ? 1.0f : it->second;
}

void BallTransparency::SetLevel(int ball, float level) {
    levels[ball] = std::clamp(level, 0.0f, 1.0f);
}

// Resets the requests only; Fade brings the alphas back over the next frames. The entries stay in
// the map, so the empty check in OnUpdate holds just until a first level is set.
void BallTransparency::AllSolid() {
    for (auto& [ball, level] : levels) {
        level = 1;
    }
    lastTargetBall = -1;
}

void BallTransparency::OnUpdate() {
    PoolWorld* w = world.TryGet();
    const CameraController* c = cameras.TryGet();
    if (!w || !c) {
        return;
    }
    const bool aiming = w->cueVisible && w->CanShoot();
    const bool perspective = c->ActiveView() == CameraController::PERSPECTIVE;
    if (!aiming || !perspective || w->GameEnded() || w->ballInHand) {
        AllSolid();
    } else {
        // Recomputed only while the camera moves, so that a camera at rest keeps what the player sees.
        const Vec3 now = c->perspective.CurrentCameraPosition();
        const Vec3 target = c->perspective.TargetCameraPosition();
        const bool moving = !Equal(now.x, target.x) || !Equal(now.y, target.y) || !Equal(now.z, target.z);
        if (moving || levels.empty()) {
            const AimCollision aim = w->CurrentAim();
            // With the default 0.2, a contact 0.05 away gives level 0.25, which the default curve
            // turns into alpha 0.8125; from 0.2 on the ball is solid.
            SetLevel(0, aim.DistanceToHitFromCueball / distanceToTransparentBall);
            const int targetBall = aim.kind == AimCollision::Kind::Ball ? aim.TargetBall : -1;
            // Only the present target is written below, so the one just left must be set solid
            // here or it would stay faded.
            if (lastTargetBall >= 0 && lastTargetBall != targetBall) {
                SetLevel(lastTargetBall, 1);
            }
            lastTargetBall = targetBall;
            if (targetBall >= 0) {
                const Vec3 camera = c->CameraPosition();
                Vec3 v(aim.HitPosition.x - camera.x, 0, aim.HitPosition.z - camera.z);
                const float length = glm::length(v);
                // A camera right over the contact has no flat direction; the zero vector then
                // leads to angle 0 below instead of a division by almost nothing.
                v = length > 1e-5f ? v / length : Vec3(0);
                const float lengths = glm::length(v) * glm::length(aim.OtherBallReflect);
                // The angle is in degrees, 0 when the ball's path runs straight away from the
                // camera. Rounding can push the cosine just past 1, where acos gives NaN, hence
                // the clamp.
                const float angle =
                    lengths < 1e-15f ? 0.0f
                                     : std::acos(std::clamp(glm::dot(v, aim.OtherBallReflect) / lengths, -1.0f, 1.0f)) /
                                           tivra::kDegToRad;
                // By default 30 degrees gives level 0.5, and 60 or more leaves the ball solid.
                SetLevel(targetBall, angle / maxAngleToChangeTransparency);
            }
        }
    }
    // Called in both branches, as balls set solid must fade back too; unscaled time keeps the pace
    // when the game's clock is slowed.
    Fade(tivra::Time::UnscaledDeltaTime());
}

void BallTransparency::Fade(float dt) {
    const PoolWorld* w = world.TryGet();
    const BallMovementSystem* t = w ? w->table.TryGet() : nullptr;
    if (!t) {
        return;
    }
    // fadeSeconds is the time for a full change from 0 to 1: at 0.1, a frame of 0.02 seconds moves
    // alpha by 0.2. Zero or less makes the change immediate.
    const float step = fadeSeconds > 0 ? dt / fadeSeconds : 1.0f;
    // While the player places the cue ball it gives way to the cross that marks its spot, shadow and all.
    const bool placing = w->ballInHand && w->tableSO.IsBallDraggedValue.Value() && !w->GameEnded();
    for (const auto& ref : t->ballsOnTable) {
        BallInfo* b = ref.TryGet();
        auto* renderer = b ? b->GetComponent<tivra::MeshRenderer>() : nullptr;
        if (!renderer || !renderer->material) {
            continue;
        }
        const bool gone = placing && b->isCueBall;
        // The cue ball being placed bypasses the curve, whose default never goes below 0.75.
        const float wanted = gone ? 0.0f : levelToAlpha.Evaluate(Level(b->id));
        // A ball met for the first time starts solid; the reference writes the new alpha back into
        // the map.
        float& alpha = alphas.try_emplace(b->id, 1.0f).first->second;
        alpha = alpha < wanted ? std::min(wanted, alpha + step) : std::max(wanted, alpha - step);
        // A solid ball draws with the opaque ones, so that it keeps its shadow and its place in the depth.
        renderer->material->baseColor.a = alpha;
        renderer->material->mode = alpha < 0.999f ? tivra::SurfaceMode::Transparent : tivra::SurfaceMode::Opaque;
        if (b->isCueBall) {
            // Alpha lands exactly on 0 because the step stops at the wanted value, so the renderer
            // goes off when the fade ends, while the shadow goes at its start.
            renderer->SetEnabled(alpha > 0);
            if (auto* shadow = b->GetComponent<tivra::BlobShadow>()) {
                shadow->SetEnabled(!gone);
            }
        }
    }
}

}  // namespace Tivra3PrimePool
