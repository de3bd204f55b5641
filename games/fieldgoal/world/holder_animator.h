#pragma once
// The holder's motion, from the jig's holder state: looking back at the kicker, eyes on the ball once it is placed,
// braced over it as the kick comes, up and watching once it is away; a jump when the kick is good and a slump when
// it is not, while the camera still watches from behind the kicker.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/fieldgoal/rules/game_state.h"
#include "games/fieldgoal/rules/kick_flight.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeFieldGoalKicker {

class Ball;
class GameDelegates;
class PlayerJig;

class HolderAnimator : public tivra::Component {
public:
    tivra::Ref<PlayerJig> jig;
    // The holder, his upper body's pivot at the hips, and his helmet.
    tivra::Ref<tivra::SceneObject> holder, torso, helmet;
    // Mirrors the jig's holder state.
    int State = 0;

    // The kick was judged while the camera still watched it leave: he celebrates or hangs his head.
    void ShotMade() { Trigger(true); }
    void ShotMissed() { Trigger(false); }
    // Listens to the game's events: a kick judged while the camera still watches it leave, and each kick's path.
    void Listen(GameDelegates& hub);
    // The kick's path at launch: one that falls short or flies wide of the posts by a distance makes him give up on
    // it half way through its flight, before the ball is judged.
    void BallProjected(EProjectBallCategory category, float seconds);
    // Seconds until he gives up on the kick in the air; below 0 when he is not waiting to.
    float GiveUpIn() const { return giveUpIn; }
    // Seconds since the last reaction began; below 0 when none runs.
    float ReactionAge() const { return reactionAge; }
    bool ReactingToMake() const { return reactionAge >= 0 && made; }

protected:
    void OnUpdate() override;

private:
    void Trigger(bool wasMade);
    float lean = 0, look = -70, nod = 0;
    float reactionAge = -1;
    float giveUpIn = -1;
    bool watchingLaunch = false;  // the control state is the launch's first shot
    bool made = false;
    tivra::Vec3 home{0, 0, 0};
    bool homeKept = false;
};

}  // namespace Tivra3PrimeFieldGoalKicker
