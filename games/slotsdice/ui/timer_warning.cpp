/*
 * Follows a falling clock and reports state changes and countdown numbers through two callbacks.
 * The warning check runs before the callout check, so a callout carries the warning that became
 * active in the same update. Each warning's shown flag keeps it from firing again until the time
 * climbs back over its threshold.
 */
#include "games/slotsdice/ui/timer_warning.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/format.h"

namespace Tivra3PrimeSlotsDice {

void TimerWarningUI::SetWarnings(std::vector<TimerWarningDefinition> warnings) {
    m_warnings = std::move(warnings);
    std::sort(m_warnings.begin(), m_warnings.end(),
              [](const auto& a, const auto& b) { return a.m_warningAtTimeRemaining > b.m_warningAtTimeRemaining; });
    m_highestWarningTime = m_warnings.empty() ? 0 : m_warnings.front().m_warningAtTimeRemaining;
    m_activeWarning = -1;
    // One above 30, the largest callout, so that 30 can still be called. The state is reset here
    // without calling onState.
    m_lastCalloutDisplayed = 31;
    state = TimerState::Normal;
}

void TimerWarningUI::UpdateWarning(float timeRemaining) {
    CheckWarnings(timeRemaining);
    CheckCallout(timeRemaining);
}

// The shown flags stay set, so warnings already given don't fire again while the time remains at
// or below their thresholds.
void TimerWarningUI::SetNormalState() {
    m_activeWarning = -1;
    state = TimerState::Normal;
    if (onState) {
        onState(state);
    }
}

void TimerWarningUI::CheckWarnings(float timeRemaining) {
    for (size_t i = 0; i < m_warnings.size(); ++i) {
        TimerWarningDefinition& w = m_warnings[i];
        if (w.m_warningShown && w.m_warningAtTimeRemaining >= timeRemaining) {
            continue;
        }
        if (w.m_warningShown) {
            // The reset clears the flags that lead here and runs this check again itself, so
            // nothing is left to do after it.
            ResetWarnings(timeRemaining);
            return;
        }
        if (w.m_warningAtTimeRemaining >= timeRemaining) {
            m_activeWarning = int(i);
            w.m_warningShown = true;
            state = w.m_timerState;
            if (onState) {
                onState(state);
            }
            // One warning fires per call. With thresholds 60 and 30 and a first time of 20, the 60
            // fires now and the 30 on the next update.
            break;
        }
    }
    if (m_activeWarning >= 0 && timeRemaining > m_highestWarningTime) {
        m_activeWarning = -1;
        state = TimerState::Normal;
        if (onState) {
            onState(state);
        }
    }
}

void TimerWarningUI::ResetWarnings(float timeRemaining) {
    bool first = true;
    for (size_t i = 0; i < m_warnings.size(); ++i) {
        if (m_warnings[i].m_warningAtTimeRemaining < timeRemaining) {
            m_warnings[i].m_warningShown = false;
            // The list runs from large to small, so the entry before the first one below the time
            // is the band the clock is now in. Going from 20 up to 45 with thresholds 60 and 30
            // clears both flags, and the check below then fires the 60 again.
            if (first && i > 0) {
                m_warnings[i - 1].m_warningShown = false;
            }
            first = false;
        }
    }
    CheckWarnings(timeRemaining);
}

void TimerWarningUI::CheckCallout(float timeRemaining) {
    // Rounding up calls 5 while the time is above 4 and up to 5.
    const int s = int(std::ceil(timeRemaining));
    // Time added during the last five seconds lets 5 to 1 be called again, but not 10: after a 3,
    // a rise to 12 sets this to 10, and 10 is not below 10.
    if (s > 5 && m_lastCalloutDisplayed < 6) {
        m_lastCalloutDisplayed = 10;
    }
    static const int kCalls[] = {30, 10, 5, 4, 3, 2, 1};
    if (s >= m_lastCalloutDisplayed || std::find(std::begin(kCalls), std::end(kCalls), s) == std::end(kCalls)) {
        return;
    }
    m_lastCalloutDisplayed = s;
    if (onCallout) {
        // The pointer leads into m_warnings, so a listener must not keep it past the next
        // SetWarnings. It is null while no warning is active.
        onCallout(s, m_activeWarning >= 0 ? &m_warnings[size_t(m_activeWarning)] : nullptr);
    }
}

std::string TimerWarningUI::CalloutText(int seconds, float baseSize) {
    // The one-digit countdown grows as it nears zero; the 30 and 10 keep the label's size.
    static const std::map<int, int> kExtraSizes = {{30, 0}, {10, 0}, {5, 42}, {4, 44}, {3, 46}, {2, 48}, {1, 50}};
    const auto extra = kExtraSizes.find(seconds);
    // With a base size of 40, 5 gives "<size=82>5" and 30 gives "<size=40>30 SECONDS".
    return tivra::Format("<size={0}>{1}{2}", int(baseSize) + (extra == kExtraSizes.end() ? 0 : extra->second), seconds,
                         seconds >= 10 ? " SECONDS" : "");
}

}  // namespace Tivra3PrimeSlotsDice
