#pragma once
// The board's answer to a landing shot, worked out before the shot attaches: the bubbles within a bubble's width of
// where it stopped are pushed away from it, harder the more squarely the shot meets them, and each passes a share
// of its push on to the neighbours behind it, never back towards the shot. A bubble that stays recoils along its
// push and springs back; one that falls starts with it, under gravity, off the side walls.

#include <functional>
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

// The board's answer to each shot: the push as the shot reaches the board (before it attaches), then, once the
// shot is resolved, the recoil of the bubbles that stay and the fall of those that dropped, in fixed steps, until
// each has passed the losing line.
class HitReactionSystem {
public:
    static constexpr float REACT_TIME = kRecoilSeconds;

    // The shot reached the board: every bubble it pushes takes its push as its hit velocity.
    void OnBubbleReachedGrid(GameGrid& grid, const Bubble& bubble, const MoveEndResult& result);
    // The shot is resolved: the dropped bubbles start falling with their push (from rest when none reached them),
    // the pushed bubbles that stay recoil, and every hit velocity is spent.
    void HandleMoveEndAnimations(GameGrid& grid, const ShotResolution& resolution);
    // Game time passes: the recoils run, and the falls advance in fixed steps.
    void Update(const GameGrid& grid, float dt);

    // A dropped bubble crossed the losing line.
    std::function<void()> OnFreeBubbleDropped;

    struct Falling {
        int token = 0;  // the view's handle on the falling picture
        int colorId = -1;
        FallingBubble body;
    };
    struct Recoil {
        BubbleId bubble = -1;
        glm::vec2 push{0};
        float age = 0;
    };
    const std::vector<BubbleId>& HitBubbles() const { return hitBubbles; }
    const std::vector<Falling>& FallingBubbles() const { return fallingBubbles; }
    const std::vector<Recoil>& Recoils() const { return recoils; }
    // Where a recoiling bubble stands off its cell now.
    glm::vec2 RecoilOf(BubbleId bubble, float reactionModifier) const;
    void Clear();

private:
    std::vector<BubbleId> hitBubbles;
    std::vector<Falling> fallingBubbles;
    std::vector<int> bubblesToRemove;
    std::vector<Recoil> recoils;
    float fallClock = 0;
    int nextToken = 1;
};

}  // namespace Tivra3PrimeBubblePopper
