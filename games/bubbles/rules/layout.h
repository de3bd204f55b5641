#pragma once
// The board's frame: two side walls and a top wall around the background, sized so that ten columns and the
// half-bubble shift of odd rows fill the width between the walls. The bubble size and the grid's corner follow
// from where the walls stand.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "games/bubbles/rules/geometry.h"

namespace Tivra3PrimeBubblePopper {

struct GridConfigSO;

// A wall of the frame: its centre and its drawn size.
struct Wall {
    glm::vec3 position{0};
    glm::vec2 scale{0};
};

class LayoutController {
public:
    // Bubbles across the board: ten columns and the half-bubble shift of odd rows, whatever the board's width.
    static constexpr float kColumnsAcross = 10.5f;
    Wall TopWall;
    // The first is the left wall.
    std::vector<Wall> SideWalls;
    // The board's background: its centre and drawn size.
    struct Background {
        glm::vec2 position{0};
        glm::vec2 size{0};
    };
    Background gridBackground;
    // The layout's own place; the grid and the top wall take its x and depth.
    glm::vec3 position{0};
    // Stores the bubble size it arrives at (none: the layout is only drawn).
    GridConfigSO* configSO = nullptr;
    bool IsInitialized = false;

    // Arranges the frame, then counts as initialised.
    void InitializeSystem();
    void AdjustLayout();
    float BubbleSize() const { return bubbleSize; }
    // Where the centre of the top-left cell stands: just inside the frame's corner.
    glm::vec3 GridPosition() const { return gridPosition; }
    // The inner edges of the walls, which the shots bounce off and the board hangs under.
    Frame GetFrame() const;

private:
    float bubbleSize = 1;
    glm::vec3 gridPosition{0};
};

// The game's frame, arranged: a background 11 wide between walls a quarter wide, whose top wall's inner edge
// stands at 6.8; bubbles of 1.
LayoutController BoardLayout();

// The bubble size a frame of this inner width holds.
float BubbleSizeToFit(const Frame& frame);

}  // namespace Tivra3PrimeBubblePopper
