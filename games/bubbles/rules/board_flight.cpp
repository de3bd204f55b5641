// A shot's flight: each step goes through the bubble's behaviour chain, whose outermost link that answers decides
// the bounce, the slide of a greased shot and what the end of the flight makes of the bubble.

#include "games/bubbles/rules/board.h"

namespace Tivra3PrimeBubblePopper {

bool GameGrid::Move(BubbleId id, float distance, float radius, MoveEndResult& result) {
    return Get(id).Move(distance, radius, result);
}

void GameGrid::MoveEnded(BubbleId id, const MoveEndResult& result) {
    Get(id).MoveEnded(result);
}

}  // namespace Tivra3PrimeBubblePopper
