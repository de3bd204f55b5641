#pragma once
// The sky behind the board turns from day to night through the animator's "DayNight" state on layer 1. The
// pause listener, made as play begins, holds the cycle while the player pauses, and fast-forwards a short game a
// third of the way into it.

#include <memory>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "legacy/frame_pump.h"
#include "legacy/runtime_events.h"

namespace Tivra3PrimeTilepath {

class DayNightBackground : public tivra::Component, public tivra::Animatable {
public:
    static constexpr const char* STATE = "DayNight";
    static constexpr int LAYER = 1;

    // The night sky's picture, laid over the day's and faded in as night falls.
    tivra::Ref<tivra::Image> night;

    // A base layer that holds nothing, and on layer 1 an idle state before play and the cycle itself, from full
    // day to full night over this many seconds.
    static std::shared_ptr<tivra::AnimatorController> Controller(float cycleSeconds);
    // "night": 0 is full day, 1 full night.
    bool SetAnimatedValue(std::string_view property, float value) override;
    float Night() const { return shownNight; }

private:
    float shownNight = 0;
};

class BackgroundAnimatorPauseListener : public tivra::Component, public Tivra3PrimeLegacy::IPauseListener {
public:
    static constexpr int SHORT_GAME_MS = 60000;
    static constexpr float FAST_FORWARD_SPEED = 99;

    tivra::Ref<tivra::Animator> _animator;

    void OnPauseRemainingTimeUpdate(int) override {}
    void OnGamePaused(bool intentional, int pauseTimeLeft) override;
    void OnGameResumed(bool intentional) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    float _startSpeed = 1;
    float fastForwardLeft = 0;  // seconds of engine time still at the fast speed
    bool registered = false, listening = false;
    void Unregister();
    void OnEnd(const Tivra3PrimeLegacy::EndOfGameEvent&);
};

}  // namespace Tivra3PrimeTilepath
