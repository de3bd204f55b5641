#pragma once
// The touches held on the screen as the round keeps them: each finger's last position, kept from its first report
// to its last, and dropped a second after its last report should its end never be told.

#include <map>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace Tivra3PrimeGolf {

class LiveTouches {
public:
    static constexpr double kTouchKeepTime = 1.0;
    enum class Phase { Began, Moved, Stationary, Ended };
    struct Report {
        int finger;
        Phase phase;
        tivra::Vec2 position;  // screen pixels from the lower left
    };

    // One frame's reports at a real time (seconds since start-up): a began touch is kept, a moved or stationary one
    // is kept on only when known, an ended one goes, and so does any not reported for `kTouchKeepTime`.
    void Update(const std::vector<Report>& reports, double now);
    // Every finger known as the last frame left them, in finger order.
    const std::map<int, tivra::Vec2>& Touches() const { return liveTouches; }
    int Count() const { return int(liveTouches.size()); }
    std::optional<tivra::Vec2> Position(int finger) const;
    void Clear();

private:
    std::map<int, tivra::Vec2> liveTouches;
    std::map<int, double> lastTouchTime;
    std::vector<int> touchesPendingDelete;
};

}  // namespace Tivra3PrimeGolf
