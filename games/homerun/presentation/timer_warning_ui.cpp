/*
 * Tints a timer label and calls for sounds and haptics as the time left falls to each of a list of
 * thresholds. Start sorts the list and keeps the label's colour, so it must run after the list is
 * filled, and the list must then stay unchanged because the active warning is an index into it.
 * Each update redraws the active flash before looking for a new threshold, so a fresh warning
 * starts flashing on the next update.
 */
#include "games/homerun/presentation/timer_warning_ui.h"

#include <algorithm>

#include "engine/text/label.h"

namespace Tivra3PrimeBaseball {

void TimerWarningUI::Start() {
    if (tivra::Label* label = m_timerUI.TryGet()) {
        m_originalColor = label->color;
    }
    // Highest threshold first: the scan then meets warnings in the order a falling clock reaches
    // them.
    std::sort(m_warnings.begin(), m_warnings.end(),
              [](const TimerWarningDefinition& a, const TimerWarningDefinition& b) {
                  return a.m_warningAtTimeRemaining > b.m_warningAtTimeRemaining;
              });
    started = !m_warnings.empty();
    m_highestWarningTime = started ? m_warnings.front().m_warningAtTimeRemaining : 0;
    m_activeWarning.reset();
}

const TimerWarningUI::TimerWarningDefinition* TimerWarningUI::ActiveWarning() const {
    return m_activeWarning ? &m_warnings[*m_activeWarning] : nullptr;
}

void TimerWarningUI::SetColour(tivra::Color colour) {
    if (tivra::Label* label = m_timerUI.TryGet()) {
        label->color = colour;
    }
}

void TimerWarningUI::UpdateWarning(float timeRemaining, float dt) {
    if (!started) {
        return;
    }
    if (m_activeWarning) {
        const TimerWarningDefinition& w = m_warnings[*m_activeWarning];
        if (w.m_flashing && w.m_flashDuration > 0) {
            m_flashTimer -= dt;
            if (m_flashTimer <= 0) {
                m_flashTimer = w.m_flashDuration;
                if (haptic && w.m_haptic != VibrationType::None) {
                    haptic(w.m_haptic);
                }
            }
            // Each flash starts at the warning's colour shifted by the flash colour and returns to it.
            const float k = m_flashTimer / w.m_flashDuration;
            // k falls from 1 to 0 over a flash. With a warning red of 1 and a flash red of 0.2,
            // red starts at 0.2, is 0.6 halfway and ends near 1.
            SetColour(tivra::Color(w.m_color.r - (1 - w.m_flashColor.r) * k, w.m_color.g - (1 - w.m_flashColor.g) * k,
                                   w.m_color.b - (1 - w.m_flashColor.b) * k, w.m_color.a));
        } else {
            SetColour(w.m_color);
        }
    }
    CheckWarnings(timeRemaining);
}

void TimerWarningUI::CheckWarnings(float time) {
    for (size_t i = 0; i < m_warnings.size(); ++i) {
        TimerWarningDefinition& w = m_warnings[i];
        if (w.m_warningShown) {
            if (w.m_warningAtTimeRemaining >= time) {
                continue;
            }
            // The time went up past a shown threshold: arm the warnings again. A lone definition has nothing to
            // arm, so it stays shown rather than checking without end.
            if (m_warnings.size() > 1) {
                ResetWarnings(time);
                return;
            }
            break;
        }
        if (time <= w.m_warningAtTimeRemaining) {
            m_activeWarning = i;
            m_flashTimer = w.m_flashDuration;
            w.m_warningShown = true;
            SetColour(w.m_color);
            if (playSound2d && !w.m_sound.empty()) {
                playSound2d(w.m_sound);
            }
            if (haptic && w.m_haptic != VibrationType::None) {
                haptic(w.m_haptic);
            }
            // One warning fires per call: with thresholds 30 and 10, a jump from 40 to 5 fires 30
            // now and 10 on the next call.
            break;
        }
    }
    if (m_activeWarning && time > m_highestWarningTime) {
        m_activeWarning.reset();
        SetColour(m_originalColor);
    }
}

void TimerWarningUI::ResetWarnings(float time) {
    // Clearing the neighbour above lets the warning for the current time fire again: with 30 and
    // 10 both shown, a rise to 20 clears both and 30 fires. No shown threshold is left below
    // `time`, so CheckWarnings does not come back here.
    for (size_t i = m_warnings.size() - 1; i >= 1; --i) {
        if (time > m_warnings[i].m_warningAtTimeRemaining) {
            m_warnings[i].m_warningShown = false;
            m_warnings[i - 1].m_warningShown = false;
        }
    }
    CheckWarnings(time);
}

}  // namespace Tivra3PrimeBaseball
