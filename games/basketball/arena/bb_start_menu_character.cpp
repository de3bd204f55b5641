/*
 * Picks what the menu figure does, round by round, and switches it to a celebration or a sad pose
 * when the game ends. OnUpdate runs the round clock only while the figure is shown and shuffles at
 * each round's end; CurrentMotion turns the resulting flags into one motion.
 */
#include "games/basketball/arena/bb_start_menu_character.h"

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "games/basketball/core/bb_game_controller.h"

namespace Tivra3PrimeBasketball {

void BBStartMenuCharacter::OnStart() {
    poseSwitch = tivra::UnseededRandom::Value() < 0.5f;
}

void BBStartMenuCharacter::ShuffleAnimations() {
    const float r1 = tivra::UnseededRandom::Value();
    const float r2 = tivra::UnseededRandom::Value();
    ShuffleAnimations(r1, r2);
}

void BBStartMenuCharacter::ShuffleAnimations(float r1, float r2) {
    // Both draws are tested before either chance moves. From 0.7 and 0.3, draws of 0.5 and 0.2
    // give a loop and a gesture, leaving about 0.5 and 0. Nothing clamps the chances: one below 0
    // fails its next draw and climbs again by 0.1.
    isLooping = r1 < loopChance;
    doGesture = r2 < gestureChance;
    loopChance += isLooping ? -0.1f : 0.1f;
    if (doGesture) {
        gestureChance -= 0.2f;
        if (isLooping) {
            loopChance -= 0.1f;
            gestureChance -= 0.1f;
        }
    } else {
        gestureChance += 0.1f;
    }
}

void BBStartMenuCharacter::EnteringPose() {
    poseSwitch = !poseSwitch;
    if (playSound && shown) {
        playSound("ShoeSqueak");
    }
}

bool BBStartMenuCharacter::Failed(const BBGameController& game) {
    const BBDataLocker& c = game.config;
    return ((c.DailyRackMode.Get() || c.DailyPowerballMode.Get()) && game.playerState.Score() == 0) ||
           (c.SuddenDeathMode.Get() && game.playerState.TotalShotsMade() < game.playerState.TotalShots());
}

void BBStartMenuCharacter::StartGameEndCelebrate(const BBGameController& game) {
    // Stops the idle rounds, since OnUpdate returns at once while this is false.
    shown = false;
    if (Failed(game)) {
        FailAnimation();
        return;
    }
    celebrate = true;
    if (tivra::SceneObject* b = ball.TryGet()) {
        b->SetActive(true);
    }
}

void BBStartMenuCharacter::FailAnimation() {
    if (tivra::SceneObject* b = ball.TryGet()) {
        b->SetActive(false);
    }
    sad = true;
    celebrate = false;
}

BBStartMenuCharacter::Motion BBStartMenuCharacter::CurrentMotion() const {
    // The order is the priority: an ending beats idling, and a round that drew both a gesture and
    // a loop shows the gesture.
    if (sad) {
        return Motion::Sad;
    }
    if (celebrate) {
        return Motion::Celebrate;
    }
    if (doGesture) {
        return Motion::Gesture;
    }
    return isLooping ? Motion::Dribble : Motion::Idle;
}

void BBStartMenuCharacter::SetShown(bool on) {
    shown = on;
    // Once an ending has begun, the ball's visibility belongs to it.
    if (tivra::SceneObject* b = ball.TryGet(); b && !celebrate && !sad) {
        b->SetActive(on);
    }
}

void BBStartMenuCharacter::OnUpdate() {
    if (!shown) {
        return;
    }
    // Adding half a bounce before dividing makes the whole number change at 0.3, 0.9, 1.5 and 2.1
    // seconds, four sounds in a 2.4 second round.
    const float before = roundClock;
    roundClock += tivra::Time::UnscaledDeltaTime();
    // The ball meets the floor half way between the hand's pushes.
    if (CurrentMotion() == Motion::Dribble && playSound &&
        int((before + kBounce * 0.5f) / kBounce) != int((roundClock + kBounce * 0.5f) / kBounce)) {
        playSound("DribbleSfx");
    }
    if (roundClock < kRound) {
        return;
    }
    // The round's last frame chooses the next, and a gesture begins in the other stance.
    roundClock = 0;
    // Must come before the test below, which asks about the new round's gesture.
    ShuffleAnimations();
    if (doGesture) {
        EnteringPose();
    }
}

}  // namespace Tivra3PrimeBasketball
