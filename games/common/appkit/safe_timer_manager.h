#pragma once
// The scene system that hands the app-framework games' timers out, takes them back into its pool and ticks the
// live ones each frame. Timers it makes keep their starts in the game root's value store.

#include <memory>
#include <vector>

#include "games/common/appkit/safe_timer.h"
#include "games/common/appkit/system_base.h"

namespace Tivra3PrimeAppKit {

class SafeTimerManager : public SystemBase {
public:
    SafeTimer* GetNewSafeTimer(SafeDuration durationSrc, bool unscaled);
    SafeTimer* GetNewUnsafeTimer(float duration, bool unscaled);
    // Harmless twice; the timer goes back to the pool.
    void ReleaseTimer(SafeTimer* timer);
    // Ticks the live timers from the last to the first, so a callback may release its own.
    void Tick();
    size_t PoolSize() const { return m_pool.size(); }
    size_t LiveCount() const { return m_live.size(); }
    size_t Constructed() const { return everyTimer.size(); }

protected:
    void OnUpdate() override { Tick(); }

private:
    SafeTimer* Take();

    std::vector<std::unique_ptr<SafeTimer>> everyTimer;
    std::vector<SafeTimer*> m_pool;
    std::vector<SafeTimer*> m_live;
};

}  // namespace Tivra3PrimeAppKit
