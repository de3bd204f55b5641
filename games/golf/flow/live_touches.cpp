/*
 * Folds each frame's reports into two maps, one of positions and one of last-heard times, which
 * hold the same fingers between calls. Update applies the reports first, then looks for fingers
 * gone quiet. Both steps only queue ids, and a last loop erases those from the two maps together.
 */
#include "games/golf/flow/live_touches.h"

#include <algorithm>

namespace Tivra3PrimeGolf {

void LiveTouches::Update(const std::vector<Report>& reports, double now) {
    for (const Report& report : reports) {
        const bool known = liveTouches.count(report.finger) > 0;
        switch (report.phase) {
            case Phase::Began:
                liveTouches[report.finger] = report.position;
                lastTouchTime[report.finger] = now;
                break;
            case Phase::Moved:
                if (known) {
                    liveTouches[report.finger] = report.position;
                    lastTouchTime[report.finger] = now;
                }
                break;
            case Phase::Stationary:
                if (known) {
                    lastTouchTime[report.finger] = now;
                }
                break;
            case Phase::Ended:
                touchesPendingDelete.push_back(report.finger);
                break;
        }
    }
    // Erasing here would invalidate the iterator the loop stands on, hence the queue. A finger
    // last heard at 5.0 stays at 6.0 and goes at 6.1.
    for (const auto& [finger, at] : lastTouchTime) {
        if (now - at > kTouchKeepTime) {
            touchesPendingDelete.push_back(finger);
        }
    }
    for (const int finger : touchesPendingDelete) {
        liveTouches.erase(finger);
        lastTouchTime.erase(finger);
    }
    touchesPendingDelete.clear();
}

std::optional<tivra::Vec2> LiveTouches::Position(int finger) const {
    const auto it = liveTouches.find(finger);
    return it == liveTouches.end() ? std::nullopt : std::optional(it->second);
}

void LiveTouches::Clear() {
    liveTouches.clear();
    lastTouchTime.clear();
    touchesPendingDelete.clear();
}

}  // namespace Tivra3PrimeGolf
