#pragma once
// The bubble shooter's entries through the host's side of the protocol: the shared fixture with this game named,
// and a player who shoots by touches alone, aiming each bubble at the free cell where it joins the largest group
// of its colour.

#include <optional>

#include "engine/gfx/camera.h"
#include "games/bubbles/ui/bubbles_screens.h"
#include "games/bubbles/world/bubble_world.h"
#include "games/common/testing/host_fixture.h"

TIVRA_DECLARE_GAME(bubbles);

namespace Tivra3PrimeBubblePopper::Testing {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "bubblestivra3prime";

inline void Register() {
    RegisterOnce(kGame, RegisterGame_bubbles);
}

// A finger point on the pipe's screen that aims the launcher along `direction`.
inline std::pair<float, float> AimPoint(const BubblesScreens& screens, const BubblePopperWorld& world,
                                        glm::vec2 direction) {
    const glm::vec2 at = world.hopperCentre + SafeNormalize(direction) * 7.0f;
    return ScreenPoint(screens, tivra::Vec3(at.x, at.y, 0));
}

// The size of the group a bubble of `color` would join at `cell`, itself counted.
inline int GroupIfAttached(const GameGrid& board, Cell cell, int color) {
    std::vector<BubbleId> seen;
    int size = 1;
    for (const Cell& offset : GetNeighbors(cell)) {
        const std::optional<BubbleId> n = board.TryGetBubble(cell + offset);
        if (!n || board.Get(*n).ColorId != color || std::find(seen.begin(), seen.end(), *n) != seen.end()) {
            continue;
        }
        for (BubbleId m : board.GetMatchingBubbles(*n)) {
            if (std::find(seen.begin(), seen.end(), m) == seen.end()) {
                seen.push_back(m);
                size += 1;
            }
        }
    }
    return size;
}

// The free cell under the board a straight shot can reach where `color` makes the largest group (the lowest row
// of each column only, so nothing stands in the way); ties keep the leftmost.
inline std::optional<Cell> BestCell(const GameGrid& board, int color, int* groupSize = nullptr) {
    std::optional<Cell> best;
    int bestSize = 0;
    for (int x = 0; x < 10; ++x) {
        int lowest = board.TopRowIndex() + 1;
        for (int y = board.TopRowIndex(); y > board.BottomRowIndex(); --y) {
            if (board.IsOccupied({x, y})) {
                lowest = y;
            }
        }
        const Cell cell{x, lowest - 1};
        if (lowest > board.TopRowIndex()) {
            continue;
        }
        const int size = GroupIfAttached(board, cell, color);
        if (size > bestSize) {
            bestSize = size;
            best = cell;
        }
    }
    if (groupSize) {
        *groupSize = bestSize;
    }
    return best;
}

}  // namespace Tivra3PrimeBubblePopper::Testing
