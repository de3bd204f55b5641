/*
 * Drives one sprite through a short cycle of phases: up from dark, a hold or a pulse, then down
 * again. The handlers hooked up in OnStart turn a foul, a dropped ball or the game's end into a
 * colour, and Start resets the shared phase, countdown and alpha for it. OnUpdate then runs the
 * countdown on the game's time scale and moves from phase to phase, and Apply copies the result to
 * the sprite.
 */
#include "games/pool/ui/table_light.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input.h"
#include "games/pool/flow/pool_world.h"

namespace Tivra3PrimePool {

void TableLight::OnStart() {
    if (PoolWorld* w = world.TryGet()) {
        w->gameParameters.FoulTriggeredEvent.Add(this, &TableLight::OnFoul);
        w->tableSO.BallInPocketEvent.Add(this, &TableLight::OnBallPocketed);
        w->gameParameters.EndConditionTriggerEvent.Add(this, &TableLight::OnEndGame);
    }
    alpha = 0;
    Apply();
}

void TableLight::OnFoul(FoulReason) {
    const PoolWorld* w = world.TryGet();
    // A foul that comes once the game has ended must not restart the light, or plain red would
    // replace the end's pulse.
    if (w && !w->gameParameters.GameEndedValue.Value()) {
        ShowPoolLight(false);
    }
}

void TableLight::OnBallPocketed(BallInfo& ball, int) {
    const PoolWorld* w = world.TryGet();
    if (w && w->mode && !w->gameParameters.GameEndedValue.Value() && !ball.isCueBall) {
        ShowPoolLight(w->mode->WasBallCorrectlySunk(ball.id));
    }
}

void TableLight::OnEndGame(GameEndReason reason) {
    // Any reason but Finished gives red.
    ShowPoolLightEndGame(reason == GameEndReason::Finished);
}

void TableLight::ShowPoolLight(bool good) {
    Start(good, false);
}

void TableLight::ShowPoolLightEndGame(bool good) {
    Start(good, true);
}

void TableLight::Start(bool good, bool atEnd) {
    // The break's own drops and fouls leave it dark.
    const PoolWorld* w = world.TryGet();
    // Nothing has been reset yet, so a flash already running goes on undisturbed.
    if (w && w->gameParameters.IsBreakTurnValue.Value()) {
        return;
    }
    alpha = 0;
    colour = good ? tivra::Color(0, 1, 0, 1) : tivra::Color(1, 0, 0, 1);
    endGame = atEnd;
    phase = Phase::In;
    left = timeToShowTableLight;
    Apply();
}

void TableLight::OnUpdate() {
    // On a keyboard, E and R play the end's light, won and lost.
    if (tivra::Input::KeyPressed("E")) {
        ShowPoolLightEndGame(true);
    } else if (tivra::Input::KeyPressed("R")) {
        ShowPoolLightEndGame(false);
    }
    if (phase == Phase::Off) {
        return;
    }
    const PoolWorld* w = world.TryGet();
    const float dt = tivra::Time::DeltaTime() * float(w ? w->timer.TimeScaleValue.Value() : 1.0);
    left -= dt;
    // The share of the phase still to go: 0.05 s left of 0.2 gives 0.25, so alpha is 0.75 on the
    // way in and 0.25 on the way out. A length of zero gives 0 instead of a division by zero.
    auto remaining = [&](float total) { return total > 0 ? std::clamp(left / total, 0.0f, 1.0f) : 0.0f; };
    switch (phase) {
        case Phase::In:
            alpha = 1 - remaining(timeToShowTableLight);
            if (left <= 0) {
                phase = endGame ? Phase::Pulse : Phase::Hold;
                // Added, not assigned, so a late frame's overshoot counts against the next phase:
                // -0.01 + 0.2 leaves 0.19 s.
                left += endGame ? timeToPulseAnimate : 0.2f;
            }
            break;
        case Phase::Hold:
            if (left <= 0) {
                phase = Phase::Out;
                left += timeToHideTableLight;
            }
            break;
        // The sine starts at 0, which gives an alpha of 0.75, and swings it between 0.5 and 1.
        case Phase::Pulse:
            // Between half and full, from the moment the pulse began, so the same game looks the same whenever it
            // is played.
            alpha = (std::sin((timeToPulseAnimate - left) * pulseAnimationTimeScale) + 1) * 0.5f * 0.5f + 0.5f;
            if (left <= 0) {
                phase = Phase::Out;
                left += timeToHideTableLight;
            }
            break;
        case Phase::Out:
            alpha = remaining(timeToHideTableLight);
            if (left <= 0) {
                alpha = 0;
                // Apply still runs after the switch and turns the object off; from the next frame
                // OnUpdate returns early.
                phase = Phase::Off;
            }
            break;
        case Phase::Off:
            break;
    }
    Apply();
}

void TableLight::Apply() {
    if (tivra::SpriteRenderer* r = light.TryGet()) {
        r->color = tivra::Color(colour.r, colour.g, colour.b, alpha * intensity);
        r->Owner().SetActive(alpha > 0);
    }
}

}  // namespace Tivra3PrimePool
