#pragma once
// The kicker, the holder and the tee: stands at the kick's spot facing the posts, holds the next ball on the tee,
// launches it, and carries the camera nodes that look past the kicker.

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "framework/pools/prefab.h"
#include "games/fieldgoal/rules/game_state.h"
#include "games/fieldgoal/rules/kick_flight.h"
#include "games/fieldgoal/world/ball.h"

namespace tivra {
class SceneObject;
class WorldLabel;
}  // namespace tivra

namespace TivProto {
class ProtoWorld;
}

namespace Tivra3PrimeFieldGoalKicker {

class GameDelegates;

enum class EHolderState { LookingAtPlayer = 0, Placed = 1, Braced = 2, KickLive = 3 };

class PlayerJig : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> EndZone;
    tivra::Ref<tivra::SceneObject> BallPoint;
    tivra::Ref<tivra::SceneObject> ShotCameraNode, TrackingCameraNode, FollowCameraNode;
    tivra::Ref<tivra::SceneObject> BallMgr;  // the parent of kicked balls
    // The ball's template, spawned from the world's pools under BallMgr: a gone ball goes back for the next kick.
    TivProto::PrefabPtr BallPrefab;
    tivra::Ref<TivProto::ProtoWorld> world;
    bool YawToGoal = false;
    // The kick's distance painted on the turf beside the tee; optional.
    tivra::Ref<tivra::WorldLabel> YardageTxt;
    // What is seen of the jig (the kicker, the holder, the yardage): out of sight before play and during the
    // intro, in sight through play and its ending.
    std::vector<tivra::Ref<tivra::SceneObject>> visuals;

    void Listen(GameDelegates& hub);
    void OnGameStateChanged(EGameState state);

    float ShotYards() const { return shotYards; }
    float ShotLateralYards() const { return shotLateralYards; }
    float ShotYaw() const { return shotYaw; }
    Ball* CurrentBall() const;
    EHolderState HolderState() const { return holderState; }
    void SetHolderState(EHolderState state) { holderState = state; }

    void MoveToShot(float yards, float lateralYards);
    // A ball on the tee unless one is there or on its way.
    void EnsureBall();
    // Launches the ball on the tee; null when there is none.
    Ball* TakeShot(const ShotParams& shot);

private:
    float shotYards = 30;
    float shotLateralYards = 0;
    float shotYaw = 0;
    BallRef currentBall;
    bool ballRequested = false;
    EHolderState holderState = EHolderState::LookingAtPlayer;
};

}  // namespace Tivra3PrimeFieldGoalKicker
