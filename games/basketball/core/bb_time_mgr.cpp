/*
 * Keeps the active modifiers in the order they were pushed and works the scale out anew from the
 * whole list after a push or pop that acts. Nothing is undone step by step, so overlapping
 * modifiers can be popped in whatever order.
 */
#include "games/basketball/core/bb_time_mgr.h"

#include <climits>

#include "engine/core/log.h"

namespace Tivra3PrimeBasketball {

void BBTimeMgr::PushTimeModifier(int& handle, TimeModifier modifier) {
    if (handle != 0) {
        return;
    }
    sTimeSpecHandleCounter += 1;
    activeSpecs.push_back({modifier, sTimeSpecHandleCounter});
    handle = sTimeSpecHandleCounter;
    Refresh();
}

int BBTimeMgr::PopTimeModifier(int& handle) {
    if (handle == 0) {
        return 0;
    }
    int removed = 0;
    for (auto it = activeSpecs.begin(); it != activeSpecs.end();) {
        if (it->Handle == handle) {
            it = activeSpecs.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    handle = 0;
    Refresh();
    return removed;
}

// Set 0.4 at priority 0, then Mult 0.5 at priority 1, gives 0.2; with the priorities swapped it
// gives 0.4. An empty list gives 1.
float BBTimeMgr::Refresh() {
    std::vector<TimeSpec> work = activeSpecs;
    float value = 1;
    while (!work.empty()) {
        size_t lowest = work.size();
        for (size_t i = 0; i < work.size(); ++i) {
            // Equal priorities apply in push order, since the comparison is strict. INT_MAX is
            // never picked, so such entries end the loop through the error below.
            if (work[i].Modifier.Priority != INT_MAX &&
                (lowest == work.size() || work[i].Modifier.Priority < work[lowest].Modifier.Priority)) {
                lowest = i;
            }
        }
        if (lowest == work.size()) {
            tivra::Log::Error("TimeMgr.Refresh update - lowestSpec is null");
            break;
        }
        const TimeModifier m = work[lowest].Modifier;
        work.erase(work.begin() + std::ptrdiff_t(lowest));
        value = m.Pattern == TimeModifier::EPattern::Mult ? value * m.Value : m.Value;
    }
    if (apply) {
        apply(value);
    }
    return value;
}

}  // namespace Tivra3PrimeBasketball
