/*
 * Derives the board's measures from the background rectangle: walls go inside its edges, the gap
 * between them sets the bubble size, and both fix the first cell's centre. Each step reads what
 * the one before it set, so their order matters, and GetFrame gives useful edges once AdjustLayout
 * has run.
 */
#include "games/bubbles/rules/layout.h"

#include "games/bubbles/rules/tuning.h"

namespace Tivra3PrimeBubblePopper {

void LayoutController::InitializeSystem() {
    AdjustLayout();
    IsInitialized = true;
}

void LayoutController::AdjustLayout() {
    const glm::vec2 b = gridBackground.position;
    const glm::vec2 size = gridBackground.size;
    for (size_t i = 0; i < SideWalls.size(); ++i) {
        Wall& wall = SideWalls[i];
        // Half a wall is taken off so that the outer faces meet the background's edges: (11 -
        // 0.25) / 2 puts BoardLayout's walls at 5.375 either side.
        const float x = b.x + (size.x - wall.scale.x) / 2;
        wall.position = {i == 0 ? -x : x, b.y, wall.position.z};
    }
    const float sideDepth = SideWalls.empty() ? TopWall.position.z : SideWalls[0].position.z;
    TopWall.position = {position.x, b.y + (size.y - TopWall.scale.y) / 2, sideDepth};
    const float wallWidth = SideWalls.empty() ? 0 : SideWalls[0].scale.x;
    bubbleSize = (size.x - 2 * wallWidth) / kColumnsAcross;
    if (configSO) {
        configSO->AdjustBubbleSizeToFitLayout(bubbleSize);
    }
    const float leftX = SideWalls.empty() ? b.x - size.x / 2 : SideWalls[0].position.x;
    // This is half a bubble in from the inner faces of the left and top walls.
    gridPosition = {leftX + (bubbleSize + wallWidth) / 2, TopWall.position.y - (bubbleSize + TopWall.scale.y) / 2,
                    position.z};
}

// For BoardLayout this gives -5.25, 5.25 and a top of 6.8 (7.05 - 0.25).
Frame LayoutController::GetFrame() const {
    Frame f;
    const float wallWidth = SideWalls.empty() ? 0 : SideWalls[0].scale.x;
    f.left = SideWalls.empty() ? gridBackground.position.x - gridBackground.size.x / 2
                               : SideWalls[0].position.x + wallWidth / 2;
    f.right = SideWalls.size() < 2 ? gridBackground.position.x + gridBackground.size.x / 2
                                   : SideWalls[1].position.x - SideWalls[1].scale.x / 2;
    f.top = TopWall.position.y - TopWall.scale.y / 2;
    return f;
}

LayoutController BoardLayout() {
    LayoutController layout;
    layout.gridBackground = {{0, -0.2f}, {11, 15}};
    // The zero x and y are overwritten by InitializeSystem; the scales are what counts.
    layout.SideWalls = {Wall{{0, 0, 0}, {0.25f, 15}}, Wall{{0, 0, 0}, {0.25f, 15}}};
    layout.TopWall.scale = {11, 0.5f};
    layout.InitializeSystem();
    return layout;
}

float BubbleSizeToFit(const Frame& frame) {
    return (frame.right - frame.left) / LayoutController::kColumnsAcross;
}

}  // namespace Tivra3PrimeBubblePopper
