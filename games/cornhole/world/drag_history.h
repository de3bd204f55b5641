#pragma once
// The pull's raw drag samples, each with its real time, that the controller searches from the newest back for the
// flick. Recorded from a pull's start (hidden: nothing draws them in play) until its release; emptied when a throw
// is prepared and when a pull starts.

#include <vector>

#include "engine/core/math.h"

namespace Tivra3PrimeCornhole {

class DragHistory {
public:
    enum class EState { Off = 0, OnButHidden = 1, On = 2 };
    EState State = EState::Off;
    std::vector<double> DragHistoryTimes;     // the real-time clock's seconds
    std::vector<tivra::Vec3> dragHistoryRaw;  // screen points, z = 0

    // Nothing while off; else the sample at the end. No sample is dropped until Clear.
    void AddPoint(double time, tivra::Vec2 screenPoint) {
        if (State == EState::Off) {
            return;
        }
        DragHistoryTimes.push_back(time);
        dragHistoryRaw.emplace_back(screenPoint.x, screenPoint.y, 0);
    }
    void Clear() {
        DragHistoryTimes.clear();
        dragHistoryRaw.clear();
    }
    size_t Size() const { return dragHistoryRaw.size(); }
    double Time(size_t i) const { return DragHistoryTimes[i]; }
    tivra::Vec2 Point(size_t i) const { return {dragHistoryRaw[i].x, dragHistoryRaw[i].y}; }
};

}  // namespace Tivra3PrimeCornhole
