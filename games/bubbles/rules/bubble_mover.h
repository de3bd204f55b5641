#pragma once
// The shot in flight: it leaves at the launch speed, gathers speed up to its cap, and moves through the board's
// walls and bubbles until the flight ends against one of them.

#include <optional>

#include "games/bubbles/rules/board.h"

namespace Tivra3PrimeBubblePopper {

class BubbleMover {
public:
    // Seconds from the shot to its landing at most, as a guard against a flight that never ends.
    static constexpr float kLongestFlight = 10;

    // The bubble in flight; none between shots.
    std::optional<BubbleId> bubble;
    // World units a second.
    float moveSpeed = 0;

    // A bubble has been fired (already started on its way): it flies from here at the launch speed.
    void OnBubbleShot(BubbleId shot, const GridConfigSO& config);
    // Advances the flight by `s` seconds of game time; true when it ended, with where in `result`. The bubble is
    // forgotten then.
    bool Update(GameGrid& grid, const GridConfigSO& config, float s, MoveEndResult& result);
    // Forgets the flight without ending it; the bubble it was, if any.
    std::optional<BubbleId> Clear();
    bool IsMoving() const { return bubble.has_value(); }

private:
    float flightTime = 0;
};

}  // namespace Tivra3PrimeBubblePopper
