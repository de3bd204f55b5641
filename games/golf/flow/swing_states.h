#pragma once
// The stroke's sub-states while the player pulls a swing or a putt, and what the controller reads of the
// interface's pull areas to turn a drag into a stroke. Screen positions are pixels from the lower left.

#include <functional>
#include <optional>

#include "engine/core/math.h"

namespace Tivra3PrimeGolf {

enum class EExecuteState : int { Idle = 0, ShortPull = 1, ValidPull = 2, Overpull = 3, InvalidPull = 4 };
enum class EPuttingState : int { Idle = 0, ShortPull = 1, ValidPull = 2, InvalidPull = 3 };

// One pull area of the interface, the swing's or the putt's. Every part may be unset: the controller then uses a
// plain layout of its own (a test or a round played without an interface).
struct PullSite {
    // The pull area's centre on screen.
    std::function<std::optional<tivra::Vec2>()> areaScreen;
    // The swing's full-pull marker on screen, below the area; unused by the putt.
    std::function<std::optional<tivra::Vec2>()> maxPullScreen;
    // A screen point in the local space of the handle's parent; none when it cannot be converted.
    std::function<std::optional<tivra::Vec2>(tivra::Vec2)> screenToLocal;
    // Centres the handle on a point of its parent's local space.
    std::function<void(tivra::Vec2)> placeHandle;
    // The pull area's centre in the handle parent's space (the putting handle's rest).
    std::function<tivra::Vec2()> areaLocalCentre;
};

// The screen a round without an interface is laid on: both pull areas a little above the bottom, the swing's full
// pull this far below its area.
struct PlainPullLayout {
    static tivra::Vec2 Screen() { return {540, 1170}; }
    static tivra::Vec2 Area() { return {270, 330}; }
    static constexpr float kFullPull = 240;
};

}  // namespace Tivra3PrimeGolf
