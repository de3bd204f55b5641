#pragma once
// Where the in-game prize bubble stands over a round's game that names no place for it: a spot that each game's
// screen leaves free (between its bottom buttons, in its side column), and for a game not listed the middle of the
// bottom edge. A game's own anchors always win over these.

#include <string>

#include "engine/core/math.h"

namespace TivSuperTournament {

struct BubbleSpot {
    tivra::Vec2 anchor{0.5f, 0};  // a share of the game's canvas, from its bottom left
    tivra::Vec2 offset{0, 34};    // points from that anchor to the bubble's centre
};

// The spot for a game (by its scene's name) in the shape at hand.
BubbleSpot DefaultBubbleSpot(const std::string& gameName, bool landscape);

}  // namespace TivSuperTournament
