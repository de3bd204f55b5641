/*
 * Holds a borrowed timer for the length of one pause and writes what is left back to the store.
 * Enter comes first, UpdateTimer, Warnings and OutOfTime serve the open pause, and Exit closes it.
 * Elapsed time is taken from the unscaled clock, because Enter sets the time scale to zero.
 */
#include "games/homerun/game/pause_budget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "games/common/appkit/utils.h"

namespace Tivra3PrimeBaseball {

PauseBudget::~PauseBudget() {
    if (m_pauseTimer) {
        timers.ReleaseTimer(m_pauseTimer);
    }
}

std::string PauseBudget::Clock(float seconds) {
    // A clock never shows time below nothing.
    return Tivra3PrimeAppKit::Utils::ColonSeparateTime(std::max(0, int(tivra::RoundHalfEven(double(seconds)))));
}

float PauseBudget::BudgetLeft() const {
    return m_pauseTimer ? m_pauseTimer->TimeRemaining() : float(store.GetDouble("cfg_pausetime", 0));
}

bool PauseBudget::Enter() {
    tivra::Time::SetTimeScale(0);
    if (m_pauseTimer) {
        timers.ReleaseTimer(m_pauseTimer);
    }
    m_pauseTimer = timers.GetNewSafeTimer(Tivra3PrimeAppKit::SafeDuration::KeyOrEndless("cfg_pausetime"), true);
    m_timeWhenPaused = float(tivra::Time::UnscaledNow());
    m_pauseTimeRemainingWhenPaused = m_pauseTimer->TimeRemaining();
    m_pauseWarningState = TimeWarningState::Minute;
    spent = m_pauseTimeRemainingWhenPaused <= 0;
    if (spent) {
        return false;
    }
    if (Tivra3PrimeAppKit::SafeTimer* clock = loop.GameTimer()) {
        clock->Pause();
    }
    return true;
}

void PauseBudget::UpdateTimer() {
    if (spent) {
        return;
    }
    if (BudgetLeft() <= 0) {
        spent = true;
        m_pauseWarningState = TimeWarningState::Complete;
        if (Tivra3PrimeAppKit::SafeTimer* clock = loop.GameTimer()) {
            // With 10 seconds left at the start and 10.2 gone by now, 0.2 is passed to the game
            // clock.
            const float over = float(tivra::Time::UnscaledNow()) - m_timeWhenPaused - m_pauseTimeRemainingWhenPaused;
            clock->Resume(std::max(0.0f, over));
        }
    }
}

void PauseBudget::Warnings() {
    const float r = BudgetLeft();
    auto warn = [&] {
        if (onWarning) {
            onWarning();
        }
    };
    // The chain gives at most one warning per call. In Last, 5 seconds left warns and lowers the
    // mark to 4.
    if (r <= 60 && m_pauseWarningState == TimeWarningState::Minute) {
        m_pauseWarningState = TimeWarningState::HalfMinute;
        warn();
    } else if (r <= 30 && m_pauseWarningState == TimeWarningState::HalfMinute) {
        m_pauseWarningState = TimeWarningState::Last;
        warn();
    } else if (m_pauseWarningState == TimeWarningState::Last && m_last5Seconds > 0 && r <= float(m_last5Seconds)) {
        --m_last5Seconds;
        warn();
    }
}

bool PauseBudget::OutOfTime() const {
    Tivra3PrimeAppKit::SafeTimer* clock = loop.GameTimer();
    return clock && !clock->IsPaused() && clock->TimeRemaining() <= 0;
}

void PauseBudget::Exit() {
    // Saved before the release: without a timer BudgetLeft reads the store, and the time used
    // would be lost.
    store.SetDouble("cfg_pausetime", double(BudgetLeft()));
    if (m_pauseTimer) {
        timers.ReleaseTimer(m_pauseTimer);
        m_pauseTimer = nullptr;
    }
    // While scoring is in progress, the clock is left as it is.
    if (Tivra3PrimeAppKit::SafeTimer* clock = loop.GameTimer(); clock && !loop.ScoringInProgress()) {
        clock->Resume(0);
    }
    tivra::Time::SetTimeScale(1);
}

}  // namespace Tivra3PrimeBaseball
