/*
 * Moves timers between a pool and a live list, while everyTimer owns them for the manager's
 * lifetime, so handed-out pointers survive a release. A released timer is reused, so its old
 * holder must drop the pointer.
 */
#include "games/common/appkit/safe_timer_manager.h"

#include <algorithm>

namespace Tivra3PrimeAppKit {

SafeTimer* SafeTimerManager::Take() {
    if (m_pool.empty()) {
        everyTimer.push_back(std::make_unique<SafeTimer>(SystemManager()));
        m_pool.push_back(everyTimer.back().get());
    }
    SafeTimer* timer = m_pool.front();
    m_pool.erase(m_pool.begin());
    m_live.push_back(timer);
    return timer;
}

SafeTimer* SafeTimerManager::GetNewSafeTimer(SafeDuration durationSrc, bool unscaled) {
    SafeTimer* timer = Take();
    timer->InitSafe(std::move(durationSrc), unscaled);
    return timer;
}

SafeTimer* SafeTimerManager::GetNewUnsafeTimer(float duration, bool unscaled) {
    SafeTimer* timer = Take();
    timer->InitUnsafe(duration, unscaled);
    return timer;
}

void SafeTimerManager::ReleaseTimer(SafeTimer* timer) {
    if (!timer) {
        return;
    }
    // A timer pooled twice would later be handed to two holders at once.
    if (std::find(m_pool.begin(), m_pool.end(), timer) == m_pool.end()) {
        m_pool.push_back(timer);
    }
    std::erase(m_live, timer);
}

void SafeTimerManager::Tick() {
    for (size_t i = m_live.size(); i-- > 0;) {
        // A callback may release several timers: if the one at index 2 releases all three, indices
        // 1 and 0 are skipped.
        if (i < m_live.size()) {
            m_live[i]->Update();
        }
    }
}

}  // namespace Tivra3PrimeAppKit
