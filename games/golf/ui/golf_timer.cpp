/*
 * Turns the time left in the round into clock text, and into short messages and a pulse at the
 * warning times. UpdateTime is the way in: it lowers timeInt, rewrites the clock and hands a due
 * warning to PlayNextWarning or PlayCountDown, which set pulse and pass a text to the
 * UIBasicMessage. Both components then animate themselves in OnUpdate on unscaled time, so slowed
 * game time does not stretch them.
 */
#include "games/golf/ui/golf_timer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeGolf {

UIBasicMessage* UIBasicMessage::Build(tivra::Ui canvas) {
    tivra::Ui spot = canvas.Child("UIBasicMessage");
    spot.At({0.5f, 0.5f}, {0, 120}, {500, 150});
    auto* message = spot.Object()->AddComponent<UIBasicMessage>();
    message->label =
        Tivra3PrimeCommon::TextLabel(spot, "Label", "", 40, tivra::Color::White(), tivra::TextAlign::Center);
    message->label->style.valign = tivra::TextVAlign::Middle;
    message->label->style.weight = tivra::FontWeight::Bold;
    message->mssgStartSize = message->label->style.size;
    message->label->Owner().SetActive(false);
    return message;
}

void UIBasicMessage::Display(const std::string& text, float size, float seconds) {
    shown = text;
    left = length = seconds;
    if (tivra::Label* l = label.TryGet()) {
        l->SetText(text);
        l->style.size = size;
        l->Owner().SetActive(true);
    }
}

void UIBasicMessage::DisplayMessageLong(const std::string& text, float sizeMult) {
    Display(text, mssgStartSize * sizeMult, kLongSeconds);
}

void UIBasicMessage::DisplayMessageQuick(const std::string& text) {
    Display(text, mssgStartSize * 1.5f, kQuickSeconds);
}

void UIBasicMessage::ClearMessage() {
    left = 0;
    shown.clear();
    if (tivra::Label* l = label.TryGet()) {
        l->Owner().SetActive(false);
    }
}

void UIBasicMessage::OnUpdate() {
    if (left <= 0) {
        return;
    }
    left -= tivra::Time::UnscaledDeltaTime();
    tivra::Label* l = label.TryGet();
    if (left <= 0) {
        ClearMessage();
        return;
    }
    if (l) {
        // In with a pop over its first tenth, out with a fade over its last quarter.
        const float age = length - left;
        const float pop = std::clamp(age / 0.12f, 0.0f, 1.0f);
        // The scale runs from 0.6 through 0.9 halfway to 1 at 0.12 seconds; the sine term is back
        // at about zero by then, so the text settles at full size.
        l->Owner().SetLocalScale(tivra::Vec3(0.6f + 0.4f * pop + 0.1f * std::sin(pop * 3.14159f)));
        l->style.color.a = std::clamp(left / (length * 0.25f), 0.0f, 1.0f);
    }
}

void Timer::UpdateTime(float timeLeft) {
    // The clock only goes down: a time at or above timeInt is ignored, and so is NaN, because the
    // negated test is true for it.
    if (!active || !(timeLeft < float(timeInt))) {
        return;
    }
    // Rounding up keeps the clock off 0:00 until the time is out: 59.3 left reads 1:00 and 0.2
    // reads 0:01.
    timeInt = int(std::ceil(std::min(timeLeft, 1e8f)));
    tivra::Label* text = txtTimeLeft.TryGet();
    if (timeInt < 1) {
        if (text) {
            text->SetText("0:00");
        }
        return;
    }
    if (text) {
        text->SetText(tivra::Format("{0:0}:{1:00}", timeInt / 60, timeInt % 60));
    }
    // At most one warning is taken per call, and moving warningNum on keeps it from playing twice.
    // With a warning at 30, a clock that skips from 31 to 28 still pulses, but without the text,
    // as 28 is not the warning's own second.
    if (size_t(warningNum) < timeWarnings.size() && timeWarnings[size_t(warningNum)] >= timeInt) {
        if (timeInt > countdownStartSeconds) {
            PlayNextWarning(timeInt == timeWarnings[size_t(warningNum)]);
        } else {
            PlayCountDown();
        }
        ++warningNum;
    }
}

void Timer::PlayNextWarning(bool showText) {
    // Runs before UpdateTime raises warningNum, so the first warning gives 1.
    pulseIndex = warningNum + 1;
    pulse = 1;
    if (showText) {
        if (UIBasicMessage* m = uiMessage.TryGet()) {
            m->DisplayMessageLong(tivra::Format("{0}", timeInt) + " Seconds Left!", 1);
        }
    }
}

void Timer::PlayCountDown() {
    pulseIndex = 3;
    pulse = 1;
    if (UIBasicMessage* m = uiMessage.TryGet()) {
        m->DisplayMessageQuick(tivra::Format("{0}", timeInt));
    }
}

void Timer::StopAnimation() {
    pulseIndex = 0;
    active = false;
}

void Timer::OnUpdate() {
    tivra::Label* text = txtTimeLeft.TryGet();
    if (!text) {
        return;
    }
    // Taken once, before the size is first overwritten below; read afresh each frame, the swell
    // would build on itself.
    if (baseSize <= 0) {
        baseSize = text->style.size;
    }
    // The clock swells and reddens at each warning and eases back over the next second.
    pulse = std::max(0.0f, pulse - tivra::Time::UnscaledDeltaTime());
    const float k = pulseIndex == 0 ? 0.0f : pulse;
    text->style.size = baseSize * (1 + 0.25f * k);
    text->style.color = tivra::Color(1, 1 - 0.6f * k, 1 - 0.6f * k, 1);
}

}  // namespace Tivra3PrimeGolf
