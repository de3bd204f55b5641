#pragma once
// The short scenes around a game: the intro plays while the title is up (the camera easing in over the end zone,
// a kicker juggling a ball, a trick when the screen is touched) and hands over to the kicker's jig as play starts;
// the outro, once the ending's message has had its moment, cuts to its own camera where the kicker celebrates, and
// then lets the results in, at once when the screen is touched.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/fieldgoal/rules/game_state.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeFieldGoalKicker {

class FGWorld;
class MainCameraController;

class Intro : public tivra::Component {
public:
    enum class EState { Idle = 0, Intro = 1, Skip = 2, StartScreenLoop = 3, TransitionToGame = 4 };

    tivra::Ref<MainCameraController> mainCamera;
    tivra::Ref<tivra::SceneObject> IntroCameraNode, IntroKicker, introBall;
    // Seconds the camera takes to ease in to its node; the distance it starts back.
    float easeSeconds = 3;
    tivra::Vec3 easeFrom{-4, 2.5f, -6};

    EState State = EState::Idle;
    bool skipped = false;

    void OnGameStateChanged(EGameState state);
    // A touch or a press: the camera arrives at once and the kicker does a trick.
    void Skip();
    float Age() const { return age; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    tivra::Vec3 nodeHome{0, 0, 0};
    tivra::Vec3 kickerHome{0, 0, 0};
    float age = 0;
    float trickAge = -1;
};

class Outro : public tivra::Component {
public:
    tivra::Ref<FGWorld> world;
    tivra::Ref<MainCameraController> mainCamera;
    tivra::Ref<tivra::SceneObject> CameraNode, OutroKicker, jig;
    // Seconds of the celebration before the results come in.
    float bringInSeconds = 0.6f;

    EEndgameType endgameType = EEndgameType::OutOfKicks;
    bool entered = false;
    bool skipped = false;
    bool bringInUIHasFired = false;

    // The game ended: from now on a touch clears the centre message and hurries the outro.
    void EndGame2(EEndgameType type);
    // The outro's camera and the celebrating kicker, in place of the jig.
    void Enter();
    // The results may come in: the celebration ran its time, or a touch cut it short.
    bool BringInUI();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    bool shown = false;
    float age = 0;
    tivra::Vec3 kickerHome{0, 0, 0};
};

}  // namespace Tivra3PrimeFieldGoalKicker
