/*
 * Keeps two camera target groups in step with the pool table. One is filled from a list of pockets
 * at set-up; the other is rebuilt when a movement phase starts and then fed from `OnUpdate`, which
 * starts `AddSmooth` for a ball that rolls fast enough. The table's pocket event leads through
 * `OnBallInPocket` and `BallEnterPocket` to `ChangeSmooth`, which swaps the ball for the pocket.
 * These routines find their member by index across frames, so the moving group may be cleared only
 * after `StopAllRoutines`.
 */
#include "games/pool/ui/target_groups.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/ui/camera_controller.h"

namespace Tivra3PrimePool {

using tivra::CameraTargetGroup;
using tivra::Ref;
using tivra::SceneObject;

namespace TargetGroupExtensions {

void Clear(CameraTargetGroup& group) {
    group.Clear();
}

bool Contains(const CameraTargetGroup& group, const SceneObject* target) {
    return group.FindMember(target) >= 0;
}

tivra::Routine AddSmooth(Ref<CameraTargetGroup> group, Ref<SceneObject> target, float weight, float radius,
                         float transitionTime) {
    CameraTargetGroup* g = group.TryGet();
    if (!g || !target.TryGet() || Contains(*g, target.TryGet())) {
        co_return;
    }
    // Weight 0 keeps the framing from jumping, while the radius counts in full from the start. The
    // new member is the last one, which gives its index.
    g->AddMember(target, 0, radius);
    const size_t index = g->members.size() - 1;
    float elapsed = 0;
    while (elapsed < transitionTime) {
        elapsed += tivra::Time::DeltaTime();
        // Looked up again after every wait, since the group may have gone in the meantime; a
        // missing group or an index past the end finishes the routine quietly.
        g = group.TryGet();
        if (!g || index >= g->members.size()) {
            co_return;
        }
        // With a weight of 1.5 over 0.3 s, the member stands at 0.5 after 0.1 s.
        g->members[index].weight = weight * std::clamp(elapsed / transitionTime, 0.0f, 1.0f);
        co_await tivra::NextFrame();
    }
    // A transition time of 0 skips the loop, and its division with it, so the full weight is set
    // here.
    g = group.TryGet();
    if (g && index < g->members.size()) {
        g->members[index].weight = weight;
    }
}

tivra::Routine ChangeSmooth(Ref<CameraTargetGroup> group, Ref<SceneObject> from, Ref<SceneObject> to, float weight,
                            float radius, float transitionTime) {
    CameraTargetGroup* g = group.TryGet();
    const int found = g ? g->FindMember(from.TryGet()) : -1;
    if (found < 0) {
        co_return;
    }
    const size_t index = size_t(found);
    // The object changes at once and only weight and radius ramp. They start from the member's
    // present values, so a ball going from weight 1 to 1.2 passes 1.1 halfway.
    g->members[index].target = to;
    const float startWeight = g->members[index].weight;
    const float startRadius = g->members[index].radius;
    float elapsed = 0;
    while (elapsed < transitionTime) {
        elapsed += tivra::Time::DeltaTime();
        const float s = std::clamp(elapsed / transitionTime, 0.0f, 1.0f);
        g = group.TryGet();
        if (!g || index >= g->members.size()) {
            co_return;
        }
        g->members[index].weight = startWeight + (weight - startWeight) * s;
        g->members[index].radius = startRadius + (radius - startRadius) * s;
        co_await tivra::NextFrame();
    }
    g = group.TryGet();
    if (g && index < g->members.size()) {
        g->members[index].weight = weight;
        g->members[index].radius = radius;
    }
}

}  // namespace TargetGroupExtensions

void StaticTargetGroup::InitializeSystem(const std::vector<Ref<SceneObject>>& pockets) {
    CameraTargetGroup* g = targetGroup.TryGet();
    if (!g) {
        return;
    }
    // Emptied first, so that a second set-up doesn't add the pockets twice.
    g->Clear();
    for (const Ref<SceneObject>& pocket : pockets) {
        g->AddMember(pocket, pocketWeight, pocketRadius);
    }
}

void StaticTargetGroup::DeinitializeSystem() {
    if (CameraTargetGroup* g = targetGroup.TryGet()) {
        TargetGroupExtensions::Clear(*g);
    }
}

void DynamicTargetGroup::InitializeSystem() {
    // A group that was assigned beforehand is kept; otherwise the one on this object is used.
    if (!targetGroup) {
        targetGroup = Ref(GetComponent<CameraTargetGroup>());
    }
    initialized = true;
    wasMoving = false;
    if (PoolWorld* w = world.TryGet()) {
        // Removing this listener before adding it keeps a repeated set-up from handling one
        // pocketed ball twice.
        w->tableSO.BallInPocketEvent.RemoveAll(this);
        w->tableSO.BallInPocketEvent.Add(this, &DynamicTargetGroup::OnBallInPocket);
    }
}

void DynamicTargetGroup::OnBallInPocket(BallInfo& ball, int pocket) {
    // The pocket takes the ball's place in the group.
    if (!initialized || pocket < 0 || pocket >= int(pockets.size())) {
        return;
    }
    if (SceneObject* p = pockets[size_t(pocket)].TryGet()) {
        BallEnterPocket(ball.Owner(), *p, TableInfo::kPocketRadius);
    }
}

void DynamicTargetGroup::DeinitializeSystem() {
    // Must come before the clear: a routine still running would write its weight to whatever
    // member later takes its index.
    StopAllRoutines();
    initialized = false;
    if (PoolWorld* w = world.TryGet()) {
        w->tableSO.BallInPocketEvent.RemoveAll(this);
    }
    if (CameraTargetGroup* g = targetGroup.TryGet()) {
        TargetGroupExtensions::Clear(*g);
    }
}

void DynamicTargetGroup::OnBallsStartedMoving(bool moving) {
    if (!moving) {
        return;
    }
    // Ramps left from the previous phase hold indices into the list that is about to be emptied.
    StopAllRoutines();
    CameraTargetGroup* g = targetGroup.TryGet();
    if (!g) {
        return;
    }
    TargetGroupExtensions::Clear(*g);
    if (tableCenter.TryGet()) {
        g->AddMember(tableCenter, tableCenterWeight, tableCenterRadius);
    }
}

void DynamicTargetGroup::BallEnterPocket(SceneObject& ball, SceneObject& pocket, float pocketRadius) {
    CameraTargetGroup* g = targetGroup.TryGet();
    // A ball that never joined the group, for instance because it rolled too slowly, brings no
    // pocket into it.
    if (g && TargetGroupExtensions::Contains(*g, &ball)) {
        Start(TargetGroupExtensions::ChangeSmooth(targetGroup, Ref(&ball), Ref(&pocket), pocketedWeight,
                                                  pocketRadius * 1.1f, changeTransitionTime));
    }
}

void DynamicTargetGroup::OnUpdate() {
    PoolWorld* w = world.TryGet();
    const BallMovementSystem* table = w ? w->table.TryGet() : nullptr;
    if (!initialized || !table) {
        return;
    }
    const bool moving = table->BallsInMove();
    // Only the change from rest to motion restarts the group. This comes before the camera check,
    // so the group is reset under the 2D camera too, though no balls are added then.
    if (moving && !wasMoving) {
        OnBallsStartedMoving(true);
    }
    wasMoving = moving;
    const CameraController* c = cameraController.TryGet();
    if (!moving || !c || c->IsCamera2D()) {
        return;
    }
    for (const auto& ref : table->ballsOnTable) {
        BallInfo* b = ref.TryGet();
        const tivra::Rigidbody* body = b ? b->rb.TryGet() : nullptr;
        if (!body || !b->IsMoving()) {
            continue;
        }
        const tivra::Vec3 v = body->Velocity();
        const tivra::CameraTargetGroup* g = targetGroup.TryGet();
        // A ball already in the group stays as it is: each joins once a movement phase.
        if (g && !TargetGroupExtensions::Contains(*g, &b->Owner()) && std::sqrt(v.x * v.x + v.z * v.z) > minimumSpeed) {
            Start(TargetGroupExtensions::AddSmooth(targetGroup, Ref(&b->Owner()),
                                                   b->isCueBall ? cueBallWeight : ballWeight, TableInfo::kBallRadius,
                                                   addTransitionTime));
        }
    }
}

}  // namespace Tivra3PrimePool
