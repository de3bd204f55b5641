#pragma once
// The board's answer to a landing shot, worked out before the shot attaches: the bubbles within a bubble's width of
// where it stopped are pushed away from it, harder the more squarely the shot meets them, and each passes a share
// of its push on to the neighbours behind it, never back towards the shot. A bubble that stays recoils along its
// push and springs back; one that falls starts with it, under gravity, off the side walls.

#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "games/bubbles/rules/board.h"

namespace Tivra3PrimeBubblePopper {

// How long a pushed bubble takes to recoil, and to come back to its cell.
inline constexpr float kRecoilSeconds = 0.075f;
inline constexpr float kRecoilReturnSeconds = 0.05f;
// The fixed step of a falling bubble; gravity is added once a step.
inline constexpr float kFallStep = 0.02f;
inline constexpr float kGravity = -9.81f;

// The push each board bubble takes from a shot that stopped at `landing` flying along `direction`, in the order
// they were first reached.
std::vector<std::pair<BubbleId, glm::vec2>> HitPush(const GameGrid& board, glm::vec2 landing, glm::vec2 direction,
                                                    float hitPowerModifier, const GridConfigSO& config);

// Where a pushed bubble stands off its cell `seconds` after the landing: out along its push, then back.
glm::vec2 RecoilOffset(glm::vec2 push, float reactionModifier, float seconds);

// A bubble falling off the board: its centre, its velocity, and the wall it met last (-1 the left, 1 the right).
struct FallingBubble {
    glm::vec2 position{0};
    glm::vec2 velocity{0};
    int lastWall = 0;
};
// One fixed step of a fall between the frame's side walls, for a bubble of `radius`.
void StepFall(FallingBubble& b, const Frame& frame, float radius, const GridConfigSO& config);

}  // namespace Tivra3PrimeBubblePopper
