#pragma once
// The shooter on the start menu and in the end of the game: between rounds of idling it dribbles, gestures to the
// crowd or changes its stance, each chosen afresh at the end of a round (its chances shifting away from what it
// just did), and at the end it celebrates or hangs its head. Its choices come from the engine's unseeded generator,
// never the game's streams.

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace Tivra3PrimeBasketball {

class BBGameController;

class BBStartMenuCharacter : public tivra::Component {
public:
    // What the figure shows: the stance it idles in, a dribble, a gesture, a celebration or a sad emote.
    enum class Motion { Idle, Dribble, Gesture, Celebrate, Sad };

    tivra::Ref<tivra::SceneObject> ball;  // held in the hand
    // Its dribble's bounces ("DribbleSfx") and its shoes as it changes stance ("ShoeSqueak").
    std::function<void(const std::string&)> playSound;
    static constexpr float kBounce = 0.6f;  // seconds between a dribble's bounces
    float loopChance = 0.7f, gestureChance = 0.3f;
    bool isLooping = false, doGesture = false, poseSwitch = false;
    // Seconds of one round of idling, at whose end the next is chosen.
    static constexpr float kRound = 2.4f;

    // The round's end: draws two values and chooses.
    void ShuffleAnimations();
    void ShuffleAnimations(float r1, float r2);
    // A gesture's start: the stance flips.
    void EnteringPose();
    // The end of the game: the failure when a daily game scored nothing or sudden death missed a shot, else the
    // celebration.
    void StartGameEndCelebrate(const BBGameController& game);
    void FailAnimation();
    static bool Failed(const BBGameController& game);

    Motion CurrentMotion() const;
    // Seconds into the current round.
    float RoundClock() const { return roundClock; }
    // On the menu (true) the rounds run; off, the figure belongs to the game.
    void SetShown(bool shown);
    bool Shown() const { return shown; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    bool shown = true;
    bool celebrate = false, sad = false;
    float roundClock = 0;
};

}  // namespace Tivra3PrimeBasketball
