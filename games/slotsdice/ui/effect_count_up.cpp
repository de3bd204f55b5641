/*
 * Runs a count and then a swell on a single label. Begin resets both clocks, and Step advances
 * them by the frame's time until the swell has run its length and `counting` goes false.
 */
#include "games/slotsdice/ui/effect_count_up.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/text/label.h"

namespace Tivra3PrimeSlotsDice {

// Half way through, 250 shows as 125 and 5 shows as 2 (from 2.5). A duration of 0 or less shows
// the whole value at once.
std::string EffectCountUp::Shown(const std::string& prefix, int value, float elapsed, float duration) {
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    // To the nearest whole number, halves to even.
    const int shown = int(std::nearbyint(double(value) * t));
    return prefix + tivra::Format("{0:N0}", shown);
}

float EffectCountUp::Size(float start, float max, float swelled, float duration) {
    const float t = duration > 0 ? std::clamp(swelled / duration, 0.0f, 1.0f) : 1.0f;
    return start + (max - start) * t;
}

void EffectCountUp::Begin(int value) {
    tivra::Label* label = m_scoreText.TryGet();
    if (!label) {
        return;
    }
    // Taken once: after a swell the label still has its larger size, and reading it again would
    // make that the new start.
    if (startMaxFontSize < 0) {
        startMaxFontSize = label->style.size;
    }
    label->style.size = startMaxFontSize;
    m_valueToDisplay = value;
    m_elapsedTime = 0;
    m_secondaryElaspedTime = 0;
    counting = true;
    label->SetText(Shown(m_additionalCharacters, value, 0, m_countDuration));
}

void EffectCountUp::OnUpdate() {
    Step(tivra::Time::DeltaTime());
}

void EffectCountUp::Step(float dt) {
    tivra::Label* label = m_scoreText.TryGet();
    if (!counting || !label) {
        return;
    }
    m_elapsedTime += dt;
    const std::string shown = Shown(m_additionalCharacters, m_valueToDisplay, m_elapsedTime, m_countDuration);
    label->SetText(shown);
    // The text decides, not the clock: 10 over 0.5 s already reads 10 at 0.48 s (from 9.6), so the
    // swell starts by then, and a value of 0 swells from the first step.
    if (shown != Shown(m_additionalCharacters, m_valueToDisplay, m_countDuration, m_countDuration)) {
        return;
    }
    m_secondaryElaspedTime += dt;
    label->style.size = Size(startMaxFontSize, m_maxFontSize, m_secondaryElaspedTime, m_fontUpscaleDuration);
    if (m_secondaryElaspedTime >= m_fontUpscaleDuration) {
        counting = false;
    }
}

}  // namespace Tivra3PrimeSlotsDice
