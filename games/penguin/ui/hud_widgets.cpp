/*
 * Drives the HUD's texts from values that callers push in: a score summed from named parts, a time
 * score worked out from a start time, counters, a banner and a tip. Labels are looked up at each
 * use, and a missing one is skipped. The score's bump and the banner advance in OnUpdate on
 * unscaled time, while the timer's text moves only when Show is called with the current time.
 */
#include "games/penguin/ui/hud_widgets.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "games/common/ui/ordinal.h"
#include "games/penguin/rules/level.h"

namespace Tivra3PrimeGlaciby {

void ScoreDisplay::SetValue(const std::string& key, int value) {
    _scoreDisplayValues[key] = value;
    int total = 0;
    for (const auto& [part, points] : _scoreDisplayValues) {
        total += points;
    }
    // An unchanged total leaves the label alone, so a text set by OverrideText stays until the
    // total changes.
    if (total == currentDisplayValue) {
        return;
    }
    // A higher score bumps the number.
    if (total > currentDisplayValue) {
        bump = kBump;
    }
    currentDisplayValue = total;
    if (tivra::Label* l = txt_Score.TryGet()) {
        l->SetText(tivra::Format("{0:N0}", total));
    }
}

void ScoreDisplay::Clear() {
    _scoreDisplayValues.clear();
    currentDisplayValue = 0;
    if (tivra::Label* l = txt_Score.TryGet()) {
        l->SetText("0");
    }
}

void ScoreDisplay::OverrideText(const std::string& text) {
    if (tivra::Label* l = txt_Score.TryGet()) {
        l->SetText(text);
    }
}

void ScoreDisplay::OnUpdate() {
    if (bump <= 0) {
        return;
    }
    bump = std::max(0.0f, bump - tivra::Time::UnscaledDeltaTime());
    if (tivra::Label* l = txt_Score.TryGet()) {
        // Squaring eases the bump out: the scale is 1.18 at the start, 1.045 half way, and exactly
        // 1 on the last step because `bump` is clamped to 0.
        const float t = bump / kBump;
        l->Owner().SetLocalScale(1 + 0.18f * t * t);
    }
}

void Timer::Initialize(int totalScore, int scoreLostPerSecond) {
    _totalScore = totalScore;
    _scoreLostPerSecond = scoreLostPerSecond;
    _isRunning = false;
    if (tivra::Label* l = _timeLabelTMP.TryGet()) {
        l->SetText(tivra::Format("{0:N0}", totalScore));
    }
}

void Timer::SetRunning(float startTime) {
    _startTime = startTime;
    _isRunning = true;
}

void Timer::StopRunning(float stopTime) {
    if (!_isRunning) {
        return;
    }
    // Show has to come before the flag is cleared, since it writes nothing once the timer is
    // stopped.
    Show(stopTime);
    _isRunning = false;
}

int64_t Timer::ScoreLost(float now) const {
    // Worked in 64 bits as the score is: a large "TS" runs the shown time score down to 0, never round past it.
    const float elapsed = now - _startTime;
    // Rounded to whole tenths of a second before multiplying: 2.34 seconds at 5 points a tenth
    // loses 23 * 5 = 115, so a total of 1000 shows 885.
    return int64_t(RoundToInt(double(elapsed * 10.0f))) * int64_t(_scoreLostPerSecond);
}

void Timer::Show(float now) {
    if (!_isRunning) {
        return;
    }
    if (tivra::Label* l = _timeLabelTMP.TryGet()) {
        l->SetText(tivra::Format("{0:N0}", int(std::max<int64_t>(0, int64_t(_totalScore) - ScoreLost(now)))));
    }
}

std::string UICounterDisplay::Text(EPattern pattern, int currentAmount, int totalAmount) {
    switch (pattern) {
        case EPattern::XofY:
            return tivra::Format("{0}/{1}", currentAmount, totalAmount);
        case EPattern::Xst:
            return tivra::Format("{0}<size=50%><voffset=15>{1}", currentAmount,
                                 Tivra3PrimeCommon::OrdinalSuffix(currentAmount));
    }
    throw std::logic_error(tivra::Format("counter pattern {0} is not implemented", int(pattern)));
}

void UICounterDisplay::SetValue(int currentAmount, int totalAmount) {
    SetValue(Text(Pattern, currentAmount, totalAmount));
}

void UICounterDisplay::SetValue(const std::string& text) {
    if (tivra::Label* l = label.TryGet()) {
        l->SetText(text);
    }
}

void UIBasicMessage::DisplayMessageLong(const std::string& text, float sizeMult) {
    Display(text, MssgStartSize * sizeMult, false);
}

void UIBasicMessage::DisplayMessageQuick(const std::string& text) {
    Display(text, MssgStartSize * 1.5f, true);
}

void UIBasicMessage::Display(const std::string& text, float size, bool quick) {
    tivra::Label* l = label.TryGet();
    if (!l) {
        return;
    }
    l->SetText(text);
    l->style.size = size;
    l->Owner().SetActive(true);
    const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    // A quick message gets 0.9 seconds a line, so "A\nB" stays 1.8 seconds; a long one gets 1.8
    // whatever its lines.
    left = quick ? 0.9f * float(lines) : 1.8f;
    // Zero starts the pop in OnUpdate and -1 skips it, so a long message that replaces a popping
    // one also ends that pop.
    age = quick ? 0.0f : -1.0f;
    if (tivra::SceneObject* box = l->Owner().Parent()) {
        box->SetLocalScale(quick ? 0.6f : 1.0f);
    }
}

void UIBasicMessage::ClearMessage() {
    if (tivra::Label* l = label.TryGet()) {
        l->Owner().SetActive(false);
    }
    left = 0;
}

void UIBasicMessage::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    // A quick message pops up, a little past its size and back.
    if (age >= 0) {
        age = std::min(age + dt, kPop);
        const float u = age / kPop - 1;
        // `u` runs from -1 to 0, taking `back` from 0 to 1 with an overshoot: at 0.15 seconds `u`
        // is -0.4, `back` about 1.10 and the box's scale about 1.04.
        const float back = 1 + 2.7f * u * u * u + 1.7f * u * u;
        if (tivra::Label* l = label.TryGet(); l && l->Owner().Parent()) {
            l->Owner().Parent()->SetLocalScale(0.6f + 0.4f * back);
        }
        if (age >= kPop) {
            age = -1;
        }
    }
    if (left > 0) {
        left -= dt;
        if (left <= 0) {
            ClearMessage();
        }
    }
}

void UIDeathTipMessage::DisplayMessage(const std::string& tip) {
    if (tivra::Label* l = text.TryGet()) {
        l->SetText(tip);
    }
    Owner().SetActive(true);
}

void UIDeathTipMessage::SetExtractionButtonVisible(bool visible) {
    if (tivra::SceneObject* b = _extractionButtonGO.TryGet()) {
        b->SetActive(visible);
    }
}

// No timer runs here, so the tip stays until this call. The extraction button's own state is not
// reset, so it carries over to the next tip unless set again.
void UIDeathTipMessage::ClearMessage() {
    Owner().SetActive(false);
}

}  // namespace Tivra3PrimeGlaciby
