/*
 * Stands the kicker at the kick's spot and passes one ball at a time from the pools to the tee and
 * into flight. MoveToShot stores the distance and yaw that TakeShot later gives the ball, so it
 * must run before the kick. EnsureBall fills the tee, and TakeShot empties it, which lets the next
 * EnsureBall spawn another.
 */
#include "games/fieldgoal/world/player_jig.h"

#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/scene_object.h"
#include "framework/core/proto_world.h"
#include "framework/pools/pools_manager.h"
#include "games/fieldgoal/rules/kick_schedule.h"
#include "games/fieldgoal/world/ball.h"
#include "games/fieldgoal/world/game_delegates.h"

namespace Tivra3PrimeFieldGoalKicker {

Ball* PlayerJig::CurrentBall() const {
    return currentBall.TryGet();
}

void PlayerJig::Listen(GameDelegates& hub) {
    hub.GameStateChanged().Add(this, &PlayerJig::OnGameStateChanged);
}

void PlayerJig::OnGameStateChanged(EGameState state) {
    // Fini leaves the visuals as the state before it set them.
    if (state == EGameState::Fini) {
        return;
    }
    const bool shown = state == EGameState::Game || state == EGameState::Ending;
    for (const tivra::Ref<tivra::SceneObject>& v : visuals) {
        if (tivra::SceneObject* o = v.TryGet()) {
            o->SetActive(shown);
        }
    }
}

void PlayerJig::MoveToShot(float yards, float lateralYards) {
    shotYards = yards;
    shotLateralYards = lateralYards;
    tivra::Vec3 origin{0, 0, 0};
    if (const tivra::SceneObject* zone = EndZone.TryGet()) {
        origin = zone->Position();
    }
    // Distance runs back along -z from the end zone, or from the world's origin when there is
    // none.
    Owner().SetPosition(origin + tivra::Vec3(YardsToMeters(lateralYards), 0, -YardsToMeters(yards)));
    // The posts stand 10 yards beyond the end zone's line: 30 yards out and 10 to the side gives
    // Atan2(10, 40), a yaw of about -14 degrees.
    shotYaw = YawToGoal ? -tivra::exact::Atan2(lateralYards, yards + 10) * 57.29577951308232f : 0.0f;
    Owner().SetRotation(tivra::AngleAxis(shotYaw, {0, 1, 0}));
    // The tee has moved with the jig, so a waiting ball is placed again; one in any other state is
    // left alone.
    if (Ball* ball = CurrentBall(); ball && ball->State() == Ball::EState::Idle) {
        ball->PlaceOnTee();
    }
    if (tivra::WorldLabel* label = YardageTxt.TryGet()) {
        label->style.color = tivra::Color(0, 0, 0, 1);
        label->text = tivra::Format("{0}", yards + 10);
    }
}

void PlayerJig::EnsureBall() {
    if (CurrentBall() || ballRequested) {
        return;
    }
    const TivProto::ProtoWorld* w = world.TryGet();
    TivProto::PoolsManager* manager = w ? w->poolsManager.TryGet() : nullptr;
    if (!manager || !BallPrefab) {
        return;
    }
    // Guards against a second spawn started from inside this one; it is cleared as soon as Spawn
    // returns, so a spawn that yields no ball can be tried again.
    ballRequested = true;
    const tivra::Ref<tivra::SceneObject> tee = BallPoint;
    const tivra::Ref<PlayerJig> self(this);
    manager->Spawn<TivProto::PoolObject>(
        BallPrefab,
        [self, tee](TivProto::PoolObject* spawned) {
            PlayerJig* jig = self.TryGet();
            Ball* ball = spawned->Owner().GetComponentInChildren<Ball>(true);
            if (!jig || !ball) {
                return;
            }
            ball->pooled = tivra::Ref(spawned);
            ball->Respawn();
            ball->tee = tee;
            ball->PlaceOnTee();
            jig->currentBall = BallRef(ball);
        },
        BallMgr.TryGet());
    ballRequested = false;
}

Ball* PlayerJig::TakeShot(const ShotParams& shot) {
    Ball* ball = CurrentBall();
    if (!ball) {
        return nullptr;
    }
    // Let go before the launch, so the jig already counts the tee as empty while the ball's own
    // TakeShot runs.
    currentBall = {};
    ball->TakeShot(shot, shotYards, shotYaw);
    return ball;
}

}  // namespace Tivra3PrimeFieldGoalKicker
