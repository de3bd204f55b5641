#include "games/pool/ui/table_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/inspect.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/table_builder.h"

namespace Tivra3PrimePool {

using tivra::Vec3;

namespace {

tivra::Quat FromTo(Vec3 a, Vec3 b) {
    const Vec3 axis = glm::cross(a, b);
    const float w = 1 + glm::dot(a, b);
    if (w < 1e-6f) {
        return tivra::Quat(0, 1, 0, 0);
    }
    return glm::normalize(tivra::Quat(w, axis.x, axis.y, axis.z));
}

tivra::Quat LookRotation(Vec3 forward, Vec3 up) {
    return glm::quatLookAtLH(glm::normalize(forward), up);
}

// Lays a unit-long bar (along its local z) from a to b.
void Bar(tivra::SceneObject* bar, Vec3 a, Vec3 b, float width) {
    const Vec3 d = b - a;
    const float length = glm::length(d);
    if (length < 1e-4f) {
        bar->SetActive(false);
        return;
    }
    bar->SetActive(true);
    bar->SetLocalPosition((a + b) * 0.5f);
    bar->SetLocalRotation(LookRotation(d, Vec3(0, 1, 0)));
    bar->SetLocalScale({width, 1, length});
}

}  // namespace

void TableView::OnStart() {
    if (PoolWorld* w = world.TryGet()) {
        w->tableSO.UnderBallCircleIdsEvent.Add(this, &TableView::OnCircleIds);
        w->tableSO.BallInPocketEvent.Add(this, &TableView::OnBallPocketed);
        w->tableSO.ReturnSpottedBallToTableEvent.Add(this, &TableView::OnBallReturned);
        w->tableSO.ReturnCueBallToTableEvent.Add(this, &TableView::OnBallReturned);
        w->gameParameters.GameStartedEvent.Add(this, [this] {
            circleIds.clear();
            pocketed.clear();
        });
    }
}

void TableView::OnBallPocketed(BallInfo& ball, int) {
    if (std::find(pocketed.begin(), pocketed.end(), ball.id) == pocketed.end()) {
        pocketed.push_back(ball.id);
    }
}

void TableView::OnBallReturned(BallInfo& ball) {
    pocketed.erase(std::remove(pocketed.begin(), pocketed.end(), ball.id), pocketed.end());
}

void TableView::OnLateUpdate() {
    PoolWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    const bool aiming = w->cueVisible && w->CanShoot();
    const Vec3 cueBall = w->BallPosition(0);
    const Vec3 dir = DirectionFromRotation(w->CueRotation());
    // The stick: drawn back with the power, then a quick stroke through the ball after a shot.
    if (tivra::SceneObject* stick = cue.TryGet()) {
        if (wasVisible && !w->cueVisible) {
            strike = 0.12f;
        }
        wasVisible = w->cueVisible;
        strike = std::max(0.0f, strike - tivra::Time::DeltaTime());
        const bool show = w->cueVisible || strike > 0;
        stick->SetActive(show && w->State() == FlowState::Gameplay);
        if (show) {
            const float back = strike > 0 ? -0.02f + strike * 0.2f : 0.02f + pull * 0.28f;
            const Vec3 tip = cueBall - dir * (TableInfo::kBallRadius + back) + Vec3(0, 0.004f, 0);
            // The butt rises a little over the rail, as a real cue does.
            const Vec3 along = glm::normalize(-dir + Vec3(0, 0.09f, 0));
            stick->SetLocalPosition(tip);
            stick->SetLocalRotation(FromTo(Vec3(0, 1, 0), along));
        }
    }
    const AimCollision aim = aiming ? w->CurrentAim() : AimCollision{};
    const bool line = aiming && aim.kind != AimCollision::Kind::Nothing;
    const float y = TableInfo::kBallRadius;
    if (tivra::SceneObject* a = aimLine.TryGet()) {
        if (line) {
            Bar(a, {cueBall.x, y, cueBall.z}, {aim.ghost.x, y, aim.ghost.z}, 0.006f);
        } else {
            a->SetActive(false);
        }
    }
    if (tivra::SceneObject* g = ghost.TryGet()) {
        g->SetActive(line);
        if (line) {
            g->SetLocalPosition({aim.ghost.x, y, aim.ghost.z});
        }
    }
    const bool ballHit = line && aim.kind == AimCollision::Kind::Ball;
    const bool legal = ballHit && w->mode && w->mode->CanHitBall(aim.targetBall);
    if (tivra::SceneObject* o = objectLine.TryGet()) {
        if (ballHit && legal) {
            const Vec3 from = w->BallPosition(aim.targetBall);
            Bar(o, {from.x, y, from.z}, Vec3(from.x, y, from.z) + aim.otherBallReflect * 0.3f, 0.006f);
        } else {
            o->SetActive(false);
        }
    }
    if (tivra::SceneObject* c = cueLine.TryGet()) {
        if (line && glm::length(aim.cueReflect) > 0.01f && (legal || aim.kind == AimCollision::Kind::Rail)) {
            Bar(c, {aim.ghost.x, y, aim.ghost.z}, Vec3(aim.ghost.x, y, aim.ghost.z) + aim.cueReflect * 0.15f, 0.005f);
        } else {
            c->SetActive(false);
        }
    }
    // Rings under the balls the player should aim at, while the table is still.
    const bool still = w->State() == FlowState::Gameplay && !w->tableSO.BallsInMoveValue.Value();
    const std::vector<int> onTable = w->ObjectBallsOnTable();
    size_t used = 0;
    for (int id : still ? circleIds : std::vector<int>{}) {
        if (used >= targetRings.size() || std::find(pocketed.begin(), pocketed.end(), id) != pocketed.end() ||
            std::find(onTable.begin(), onTable.end(), id) == onTable.end()) {
            continue;
        }
        if (tivra::SceneObject* ring = targetRings[used].TryGet()) {
            const Vec3 p = w->BallPosition(id);
            ring->SetActive(true);
            ring->SetLocalPosition({p.x, 0.002f, p.z});
        }
        ++used;
    }
    for (; used < targetRings.size(); ++used) {
        if (tivra::SceneObject* ring = targetRings[used].TryGet()) {
            ring->SetActive(false);
        }
    }
    if (BallMovementSystem* t = w->table.TryGet()) {
        if (BallInfo* c = t->CueBall()) {
            if (auto* inspectable = c->GetComponent<tivra::Inspectable>()) {
                inspectable->takesTouches = w->ballInHand;
            }
        }
    }
    if (tivra::SceneObject* hand = handRing.TryGet()) {
        hand->SetActive(w->ballInHand);
        if (w->ballInHand) {
            hand->SetLocalPosition({cueBall.x, 0.003f, cueBall.z});
            const float s = 1 + 0.12f * std::sin(float(tivra::Time::FrameCount()) * 0.15f);
            hand->SetLocalScale({s, s, 1});
        }
    }
}

}  // namespace Tivra3PrimePool
