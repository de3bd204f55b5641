#pragma once
// The game clock in minutes and seconds, and its warning pulses: the clock beats gently from its first warning
// point, faster from the next, and with the countdown's beat in the last seconds (the HUD's animation integer
// "TimerPulseIndex", 0 still, 1 and 2 the warnings, 3 the countdown). Time added makes the points below the new time
// due again. While the settings are open their copy of the clock reads the same.

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/scene/component.h"
#include "games/match3/world/game_proto_comp.h"

namespace tivra {
class Animator;
class Label;
class SceneObject;
struct AnimatorController;
}  // namespace tivra

namespace Tivra3PrimeMatch3 {

// A clock of the settings screen: the copy of the running game clock, or the pause time left. A disabled clock lies
// under its grey cover (when it has one); its text reads in the running or the frozen colour.
class InMenuTimer : public tivra::Component {
public:
    tivra::Ref<tivra::Label> timerText;
    tivra::Ref<tivra::SceneObject> greyOut;
    tivra::Color clr_RunningText = tivra::Color::White();
    tivra::Color clr_FrozenText = tivra::Color(1, 1, 1, 0.4f);

    void SetEnabled(bool enabled);
    void SetTimeText(const std::string& text);
    void SetTimeTextColorMode(bool isRunning);
    // "m:ss" of the whole minutes and the whole seconds left over.
    void SetPauseTime(float seconds);
};

class Timer : public GameProtoComp {
public:
    tivra::Ref<tivra::Label> txt_TimeLeft;
    tivra::Ref<InMenuTimer> inMenuTimer;
    tivra::Ref<tivra::Animator> anim;
    // Warning points in seconds, from the highest down, and the seconds at or below which a point plays the
    // countdown's beat.
    std::vector<int> TimeWarnings;
    int CountdownStartSeconds = 5;
    int warningIndex = 0;
    int previousTimeLeft = 99999;
    bool active = true;

    void UpdateTime(float secondsLeft);
    void AttachMenuTimer(InMenuTimer* timer);
    void PlayNextWarning(bool showText);
    void PlayCountDown();
    // The clock no longer changes: the game is over.
    void StopAnimation();
    // "3:05"; "0:00" below a second.
    static std::string ClockText(int seconds);
    // The beats of the clock, on the clock's own object.
    static std::shared_ptr<const tivra::AnimatorController> BuildAnimation();

private:
    void SetPulse(int index);
};

}  // namespace Tivra3PrimeMatch3
