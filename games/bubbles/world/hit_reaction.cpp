/*
 * Works out how a landing shot pushes the board's bubbles, then plays the result as recoils and
 * falls. OnBubbleReachedGrid must come first: it writes the pushes from HitPush into each bubble's
 * HitVelocity and lists the ids in hitBubbles. HandleMoveEndAnimations then turns that list into
 * falls and recoils and empties it. Update ages recoils by frame time but moves falls in fixed
 * steps, and RecoilOf only reads.
 */
#include "games/bubbles/world/hit_reaction.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "games/bubbles/rules/geometry.h"

namespace Tivra3PrimeBubblePopper {

namespace {

float Dot(glm::vec2 a, glm::vec2 b) {
    return a.x * b.x + a.y * b.y;
}

float Length(glm::vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

std::vector<std::pair<BubbleId, glm::vec2>> HitPush(const GameGrid& board, glm::vec2 landing, glm::vec2 direction,
                                                    float hitPowerModifier, const GridConfigSO& config) {
    std::vector<std::pair<BubbleId, glm::vec2>> pushed;
    // The pointer reaches into pushed, so it holds only until the next emplace_back; look it up
    // again rather than keep it.
    auto velocityOf = [&](BubbleId id) -> glm::vec2* {
        for (auto& [b, v] : pushed) {
            if (b == id) {
                return &v;
            }
        }
        return nullptr;
    };
    // The bubbles whose circles meet one a bubble's width round the landing point, in the store's order.
    const float reach = config.BubbleSize + board.BubbleRadius();
    std::vector<std::pair<BubbleId, float>> power;
    for (const auto& [cell, id] : board.Store()) {
        const glm::vec2 away = board.GridToWorld(cell) - landing;
        if (Length(away) >= reach) {
            continue;
        }
        const glm::vec2 u = SafeNormalize(away);
        // The floor of 0.25 still pushes bubbles beside or behind the flight: for a shot flying
        // (0, 1), one straight ahead counts 1, while one at (1, 0) counts 0.25 instead of 0.
        const float p = config.InitialHitPower * hitPowerModifier * std::max(Dot(direction, u), 0.25f);
        pushed.emplace_back(id, u * p);
        power.emplace_back(id, p);
    }
    // Each bubble passes its push on once, to the neighbours ahead of it.
    std::vector<Cell> visited;
    // The current bubble must already be in pushed, as its velocity is dereferenced unchecked;
    // both calls below see to that.
    std::function<void(BubbleId, float)> transfer = [&](BubbleId current, float magnitude) {
        const Cell cell = board.Get(current).GridPosition;
        visited.push_back(cell);
        const glm::vec2 from = board.GridToWorld(cell);
        for (const Cell offset : GetNeighbors(cell)) {
            const Cell next{cell.x + offset.x, cell.y + offset.y};
            const std::optional<BubbleId> n = board.TryGetBubble(next);
            if (!n) {
                continue;
            }
            const glm::vec2 d = SafeNormalize(board.GridToWorld(next) - from);
            // The push is looked up anew for each neighbour, because the recursion may have
            // changed it or moved the vector's storage. With a rate of 0.5, a magnitude of 2 and a
            // neighbour 60 degrees off the push, t is 0.5 * 2 * 0.5 = 0.5.
            const float t = config.PowerTransferRate * magnitude * Dot(SafeNormalize(*velocityOf(current)), d);
            if (t < 0) {
                continue;
            }
            if (glm::vec2* v = velocityOf(*n)) {
                *v += d * t;
            } else {
                pushed.emplace_back(*n, d * t);
            }
            // A visited neighbour has still had the push added above; only the recursion stops
            // there, which is what ends the walk.
            if (std::find(visited.begin(), visited.end(), next) == visited.end()) {
                transfer(*n, t);
            }
        }
    };
    for (const auto& [id, p] : power) {
        transfer(id, p);
    }
    return pushed;
}

// With a push of (0, 2) and a modifier of 1 the far point is 0.15 up: the offset is 0.075 at
// 0.0375 seconds on the way out, and 0.075 again at 0.1 seconds, halfway back.
glm::vec2 RecoilOffset(glm::vec2 push, float reactionModifier, float seconds) {
    const glm::vec2 full = push * (kRecoilSeconds * reactionModifier);
    if (seconds <= 0 || seconds >= kRecoilSeconds + kRecoilReturnSeconds) {
        return {0, 0};
    }
    if (seconds < kRecoilSeconds) {
        return full * (seconds / kRecoilSeconds);
    }
    const float back = (seconds - kRecoilSeconds) / kRecoilReturnSeconds;
    return back < 1 ? full * (1 - back) : glm::vec2(0, 0);
}

void StepFall(FallingBubble& b, const Frame& frame, float radius, const GridConfigSO& config) {
    float distance = Length(b.velocity) * kFallStep;
    // A bubble may bounce from one wall to the other within a step, but never off the wall it met last.
    for (int bounce = 0; bounce < 2 && distance > 0; ++bounce) {
        const glm::vec2 dir = SafeNormalize(b.velocity);
        const float leftX = frame.left + radius, rightX = frame.right - radius;
        float along = distance;
        int wall = 0;
        if (dir.x < 0 && b.lastWall != -1 && b.position.x + dir.x * distance < leftX) {
            // Both terms are negative here, so the quotient is the path length to the wall: from x
            // 1.0 to 0.9 with dir.x -0.5 it is 0.2. A centre already past the wall gives 0 and
            // bounces where it stands.
            along = std::max(0.0f, (leftX - b.position.x) / dir.x);
            wall = -1;
        } else if (dir.x > 0 && b.lastWall != 1 && b.position.x + dir.x * distance > rightX) {
            along = std::max(0.0f, (rightX - b.position.x) / dir.x);
            wall = 1;
        }
        b.position += dir * along;
        distance -= along;
        if (wall == 0) {
            break;
        }
        b.lastWall = wall;
        b.velocity = glm::vec2(-b.velocity.x, b.velocity.y) * config.WallBounceModifier;
    }
    // Gravity goes in whole, with no time factor, so changing kFallStep also changes how fast
    // falls gather speed. It comes after the move: a bubble starting at rest stays put for its
    // first step.
    b.velocity.y += kGravity * config.GravityModifier;
}

// ---- HitReactionSystem ----

void HitReactionSystem::OnBubbleReachedGrid(GameGrid& grid, const Bubble& bubble, const MoveEndResult& result) {
    hitBubbles.clear();
    for (const auto& [id, velocity] :
         HitPush(grid, result.Position, bubble.MoveDirection(), result.HitPowerModifier, grid.Config())) {
        grid.Get(id).HitVelocity = velocity;
        hitBubbles.push_back(id);
    }
}

void HitReactionSystem::HandleMoveEndAnimations(GameGrid& grid, const ShotResolution& resolution) {
    for (size_t i = 0; i < resolution.Floaters.size(); ++i) {
        const BubbleId f = resolution.Floaters[i];
        Falling falling;
        falling.token = nextToken++;
        // The places run parallel to Floaters by index; a floater without one falls from the
        // origin with colour -1.
        falling.colorId = i < resolution.floaterPlaces.size() ? resolution.floaterPlaces[i].second : -1;
        falling.body.position = i < resolution.floaterPlaces.size() ? resolution.floaterPlaces[i].first : glm::vec2(0);
        falling.body.velocity = grid.IsLive(f) ? grid.Get(f).HitVelocity : glm::vec2(0);
        fallingBubbles.push_back(falling);
        // A falling bubble leaves the list so that the loop below does not make it recoil as well.
        std::erase(hitBubbles, f);
    }
    for (BubbleId b : hitBubbles) {
        if (!grid.IsLive(b)) {
            continue;
        }
        Bubble& bubble = grid.Get(b);
        if (bubble.circleCollider.enabled) {
            // A new push replaces a recoil still running, which keeps one entry per bubble;
            // RecoilOf stops at the first match.
            std::erase_if(recoils, [&](const Recoil& r) { return r.bubble == b; });
            recoils.push_back({b, bubble.HitVelocity, 0});
        }
        bubble.HitVelocity = {0, 0};
    }
    hitBubbles.clear();
}

void HitReactionSystem::Update(const GameGrid& grid, float dt) {
    for (Recoil& r : recoils) {
        r.age += dt;
    }
    // A recoil is over once it is back, or once its bubble has gone back to the pool or left the board.
    std::erase_if(recoils, [&](const Recoil& r) {
        return r.age >= kRecoilSeconds + kRecoilReturnSeconds || !grid.IsLive(r.bubble) ||
               !grid.Get(r.bubble).circleCollider.enabled;
    });
    fallClock += dt;
    // The remainder carries over to the next frame: from an empty clock, a dt of 0.05 runs two
    // steps and leaves about 0.01.
    while (fallClock >= kFallStep) {
        fallClock -= kFallStep;
        for (size_t i = 0; i < fallingBubbles.size(); ++i) {
            Falling& f = fallingBubbles[i];
            StepFall(f.body, grid.GetFrame(), grid.BubbleRadius(), grid.Config());
            if (f.body.position.y < grid.LosingLineY() + 0.08f) {
                if (OnFreeBubbleDropped) {
                    // The callback must leave fallingBubbles alone, as f refers into it and its
                    // token is read straight afterwards.
                    OnFreeBubbleDropped();
                }
                bubblesToRemove.push_back(f.token);
            }
        }
        // Removal waits until the pass is over, so that the indices above do not shift and skip a
        // bubble.
        for (int token : bubblesToRemove) {
            std::erase_if(fallingBubbles, [&](const Falling& f) { return f.token == token; });
        }
        bubblesToRemove.clear();
    }
}

glm::vec2 HitReactionSystem::RecoilOf(BubbleId bubble, float reactionModifier) const {
    for (const Recoil& r : recoils) {
        if (r.bubble == bubble) {
            return RecoilOffset(r.push, reactionModifier, r.age);
        }
    }
    return {0, 0};
}

// The token counter runs on, so a handle from before the clearing is not given out again.
void HitReactionSystem::Clear() {
    hitBubbles.clear();
    fallingBubbles.clear();
    bubblesToRemove.clear();
    recoils.clear();
}

}  // namespace Tivra3PrimeBubblePopper
