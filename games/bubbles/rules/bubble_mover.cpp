/*
 * Steps a single shot along the grid, from its launch until the grid or the time limit ends the
 * flight, then forgets it.
 */
#include "games/bubbles/rules/bubble_mover.h"

#include <algorithm>

namespace Tivra3PrimeBubblePopper {

void BubbleMover::OnBubbleShot(BubbleId shot, const GridConfigSO& config) {
    bubble = shot;
    moveSpeed = config.BubbleMoveSpeed;
    flightTime = 0;
}

bool BubbleMover::Update(GameGrid& grid, const GridConfigSO& config, float s, MoveEndResult& result) {
    // A zero or negative step neither ages the flight nor touches `result`.
    if (!bubble || s <= 0) {
        return false;
    }
    const BubbleId id = *bubble;
    // The cap also holds back a launch speed set above it.
    moveSpeed = std::min(moveSpeed + s * config.BubbleAcceleration, config.BubbleSpeedCap);
    flightTime += s;
    bool ended = grid.Move(id, s * moveSpeed, config.BubbleMoveSize() * 0.5f, result);
    // A real hit in the same step wins over the time limit.
    if (!ended && flightTime > kLongestFlight) {
        // A flight that meets nothing in this long has left the board: it sticks where it is.
        result = {{Collider::TopWall, {}}, grid.Get(id).position, grid.Get(id).moveDirection, 1};
        ended = true;
    }
    if (ended) {
        // `IsMoving` still answers true during this call.
        grid.MoveEnded(id, result);
        bubble.reset();
    }
    return ended;
}

std::optional<BubbleId> BubbleMover::Clear() {
    std::optional<BubbleId> was = bubble;
    bubble.reset();
    flightTime = 0;
    return was;
}

}  // namespace Tivra3PrimeBubblePopper
