/*
 * Writes the time left to the game clock and its copy in the menu, and drives the clock's beat
 * through one animator parameter. UpdateTime does the work on each call: it floors the seconds,
 * sets the text, plays a warning point that has come due and passes the label's text on to the
 * menu. `warningIndex` names the next point due, and BuildAnimation supplies the states that the
 * parameter's values select.
 */
#include "games/match3/ui/timer.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"

namespace Tivra3PrimeMatch3 {

void InMenuTimer::SetEnabled(bool enabled) {
    // Only the cover changes here; the text's colour is set apart, by SetTimeTextColorMode.
    if (tivra::SceneObject* g = greyOut.TryGet()) {
        g->SetActive(!enabled);
    }
}

void InMenuTimer::SetTimeText(const std::string& text) {
    if (tivra::Label* l = timerText.TryGet()) {
        l->SetText(text);
    }
}

void InMenuTimer::SetTimeTextColorMode(bool isRunning) {
    if (tivra::Label* l = timerText.TryGet()) {
        l->color = isRunning ? clr_RunningText : clr_FrozenText;
    }
}

void InMenuTimer::SetPauseTime(float seconds) {
    const int minutes = int(std::floor(seconds / 60));
    // 125.9 seconds give 2 minutes and 5 whole seconds, padded to "2:05".
    const int rest = int(std::floor(seconds - 60.0f * float(minutes)));
    SetTimeText(std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest));
}

std::string Timer::ClockText(int s) {
    if (s < 1) {
        return "0:00";
    }
    const int m = s / 60;
    // 65 gives "1:05": one minute, and a zero before the single digit 5.
    return std::to_string(m) + ":" + (s - 60 * m < 10 ? "0" : "") + std::to_string(s - 60 * m);
}

void Timer::UpdateTime(float secondsLeft) {
    if (!active) {
        return;
    }
    if (secondsLeft > float(previousTimeLeft)) {
        // Time was added: the points below the new time are due again.
        warningIndex = 0;
        SetPulse(0);
        for (size_t i = 0; i < TimeWarnings.size(); ++i) {
            if (secondsLeft <= float(TimeWarnings[i])) {
                warningIndex = int(i) + 1;
                break;
            }
        }
    }
    const int s = int(std::floor(secondsLeft));
    previousTimeLeft = s;
    tivra::Label* label = txt_TimeLeft.TryGet();
    if (label) {
        label->SetText(ClockText(s));
    }
    // At most one point plays per call, and none once the clock reads 0:00. With points 30 and 10,
    // the first plays at 30 or below and the second waits for 10.
    if (s >= 1 && warningIndex < int(TimeWarnings.size()) && TimeWarnings[size_t(warningIndex)] >= s) {
        s > CountdownStartSeconds ? PlayNextWarning(false) : PlayCountDown();
        // Raised only after the play call, since PlayNextWarning reads the index of the current
        // point.
        ++warningIndex;
    }
    // The copy takes the label's own text, so the two can't differ in format.
    if (InMenuTimer* menu = inMenuTimer.TryGet(); menu && label) {
        menu->SetTimeText(label->Text());
    }
}

void Timer::AttachMenuTimer(InMenuTimer* timer) {
    inMenuTimer = tivra::Ref<InMenuTimer>(timer);
    if (const tivra::Label* label = txt_TimeLeft.TryGet(); timer && label) {
        // The copy is filled at once, without waiting for the next UpdateTime. A null timer just
        // detaches the menu.
        timer->SetTimeText(label->Text());
    }
}

void Timer::PlayNextWarning(bool) {
    tivra::Animator* a = anim.TryGet();
    if (a && a->Enabled() && a->Owner().ActiveInHierarchy()) {
        // Point 0 selects pulse 1 and point 1 selects pulse 2.
        a->SetFloat("TimerPulseIndex", float(warningIndex + 1));
    }
}

void Timer::PlayCountDown() {
    SetPulse(3);
}

void Timer::StopAnimation() {
    // The pulse goes to 0 before the clock is shut off; from then on UpdateTime returns at once.
    SetPulse(0);
    active = false;
}

void Timer::SetPulse(int index) {
    if (tivra::Animator* a = anim.TryGet()) {
        a->SetFloat("TimerPulseIndex", float(index));
    }
}

std::shared_ptr<const tivra::AnimatorController> Timer::BuildAnimation() {
    using tivra::AnimatedProperty;
    using tivra::AnimationClip;
    using tivra::AnimatorCondition;
    using Mode = AnimatorCondition::Mode;
    // One beat rises from 1 to `swell` at 30% of the period and falls back by its end: "Warning"
    // reaches 1.06 at 0.3 of its 1 second. A swell of exactly 1 makes a flat clip that doesn't
    // loop.
    auto beat = [](const char* name, float period, float swell) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = period;
        clip->loop = swell != 1;
        tivra::AnimationCurve curve;
        curve.AddKey({.time = 0, .value = 1});
        if (swell != 1) {
            curve.AddKey({.time = period * 0.3f, .value = swell});
        }
        curve.AddKey({.time = period, .value = 1});
        clip->Track("", AnimatedProperty::ScaleX, curve).Track("", AnimatedProperty::ScaleY, curve);
        return clip;
    };
    auto controller = std::make_shared<tivra::AnimatorController>();
    controller->parameters = {{"TimerPulseIndex", tivra::AnimatorParameter::Kind::Int, 0}};
    tivra::AnimatorLayer layer;
    layer.defaultState = "Still";
    const char* names[] = {"Still", "Warning", "Hurry", "Countdown"};
    const std::shared_ptr<AnimationClip> clips[] = {beat("Still", 0.1f, 1), beat("Warning", 1, 1.06f),
                                                    beat("Hurry", 0.5f, 1.1f), beat("Countdown", 1, 1.22f)};
    for (int i = 0; i < 4; ++i) {
        tivra::AnimatorState state{names[i], clips[i], 1, {}};
        // Each state links straight to the other three, so the parameter can jump from 3 to 0
        // without passing through the beats between.
        for (int j = 0; j < 4; ++j) {
            if (j != i) {
                state.transitions.push_back({names[j], {{"TimerPulseIndex", Mode::Equals, float(j)}}, false, 1, 0});
            }
        }
        layer.states.push_back(std::move(state));
    }
    controller->layers = {std::move(layer)};
    return controller;
}

}  // namespace Tivra3PrimeMatch3
