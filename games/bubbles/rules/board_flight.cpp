// A bubble's flight, and what the powerups it carries make of its end: the bomb's blast, the lightning's strike,
// the wild bubble's colour and the grease's slide.

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "games/bubbles/rules/board.h"

namespace Tivra3PrimeBubblePopper {

namespace {

template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool GameGrid::Move(BubbleId id, float distance, float radius, MoveEndResult& result) {
    if (Get(id).Count(EPowerup::Grease) > 0) {
        return GreaseMove(id, distance, radius, result);
    }
    return DefaultMove(id, distance, radius, result, 0);
}

bool GameGrid::DefaultMove(BubbleId id, float distance, float radius, MoveEndResult& result, int depth) {
    result = MoveEndResult{};
    Bubble& b = Get(id);
    const std::vector<CastHit> hits =
        CircleCastAll(frame, Targets(), BubbleRadius(), b.position, b.moveDirection, radius, std::max(distance, 0.0f));
    for (const CastHit& hit : hits) {
        if (hit.collider == b.LastColliderHit) {
            continue;
        }
        b.LastColliderHit = hit.collider;
        if (hit.collider.Bounces()) {
            if (events.wallBounce) {
                events.wallBounce(hit.centroid);
            }
            const glm::vec2 p0 = b.position;
            b.moveDirection = SafeNormalize(Reflect(b.moveDirection, hit.normal));
            b.position = hit.centroid;
            const float rest = distance - glm::length(p0 - hit.centroid);
            if (rest > 0 && depth < kMaxBouncesPerStep) {
                return DefaultMove(id, rest, radius, result, depth + 1);
            }
            distance = rest > 0 ? 0 : rest;
            break;
        }
        result = {hit.collider, hit.centroid, b.moveDirection, 1};
        return true;
    }
    b.position += b.moveDirection * distance;
    return false;
}

bool GameGrid::GreaseMove(BubbleId id, float distance, float radius, MoveEndResult& result) {
    Bubble& b = Get(id);
    if (!b.sliding) {
        if (!DefaultMove(id, distance, radius, result, 0)) {
            return false;
        }
        glm::vec2 target = result.position;
        const std::optional<Cell> cell = GetAttachPosition(Get(id).position, target);
        Bubble& s = Get(id);
        s.greaseTargetWorld = target;
        s.position = target;
        if (!cell) {
            return true;
        }
        s.greaseTarget = *cell;
        s.sliding = true;
    }
    return Slide(id, config.GreaseSpeedModifier * distance, result, 0);
}

bool GameGrid::Slide(BubbleId id, float moveDistance, MoveEndResult& result, int depth) {
    Bubble& b = Get(id);
    const glm::vec2 p = b.position;
    const glm::vec2 toTarget = b.greaseTargetWorld - p;
    const float d = glm::length(toTarget);
    if (d > moveDistance) {
        b.position = p + toTarget / d * moveDistance;
        result = MoveEndResult{};
        return false;
    }
    b.position = b.greaseTargetWorld;
    const float rest = moveDistance - d;
    const Cell c = b.greaseTarget;
    std::vector<Cell> candidates;
    for (const Cell& offset : GetNeighbors(c)) {
        const Cell n = c + offset;
        if ((offset.y == 0 || offset.y == 1) && IsValidGridPosition(n)) {
            candidates.push_back(n);
        }
    }
    auto ahead = [&](Cell cell) {
        const glm::vec2 dir = SafeNormalize(GridToWorld(cell) - Get(id).position);
        return dir.x * Get(id).moveDirection.x + dir.y * Get(id).moveDirection.y;
    };
    auto retarget = [&](Cell cell) {
        Bubble& s = Get(id);
        s.greaseTarget = cell;
        s.greaseTargetWorld = GridToWorld(cell);
        s.moveDirection = SafeNormalize(s.greaseTargetWorld - s.position);
    };
    auto stop = [&](Collider stopper) {
        const Bubble& s = Get(id);
        result = {stopper, s.greaseTargetWorld, s.moveDirection, config.GreaseSpeedModifier};
        return true;
    };
    if (depth > 64) {
        return stop({Collider::TopWall, {}});
    }
    std::vector<Cell> up;
    for (const Cell& n : candidates) {
        if (n.y > c.y) {
            up.push_back(n);
        }
    }
    if (up.empty()) {
        std::vector<Cell> side;
        for (const Cell& n : candidates) {
            if (n.y == c.y && ahead(n) >= 0) {
                side.push_back(n);
            }
        }
        if (side.empty()) {
            return stop({Collider::TopWall, {}});
        }
        if (IsOccupied(side[0])) {
            return stop({Collider::Bubble, side[0]});
        }
        retarget(side[0]);
        return Slide(id, rest, result, depth + 1);
    }
    if (up.size() == 1 && IsOccupied(up[0])) {
        const Cell squeeze{c.x, c.y + 2};
        if (IsValidGridPosition(squeeze) && !IsOccupied(squeeze)) {
            up.push_back(squeeze);
        }
    }
    std::vector<Cell> free;
    for (const Cell& n : up) {
        if (!IsOccupied(n)) {
            free.push_back(n);
        }
    }
    if (free.empty()) {
        Cell best = up[0];
        float bestAhead = ahead(up[0]);
        for (size_t i = 1; i < up.size(); ++i) {
            if (ahead(up[i]) > bestAhead) {
                bestAhead = ahead(up[i]);
                best = up[i];
            }
        }
        return stop({Collider::Bubble, best});
    }
    if (free.size() > 1) {
        StableSort(free, [&](const Cell& a, const Cell& b2) {
            if (a.y != b2.y) {
                return a.y > b2.y;
            }
            return ahead(a) > ahead(b2);
        });
    }
    retarget(free[0]);
    return Slide(id, rest, result, depth + 1);
}

void GameGrid::MoveEnded(BubbleId id, const MoveEndResult& result) {
    const std::optional<EPowerup> projectile = Get(id).Projectile();
    if (!projectile) {
        return;
    }
    if (*projectile == EPowerup::Lightning) {
        if (!Get(id).lightningColumn && result.collidable.kind == Collider::Bubble) {
            Get(id).lightningColumn = result.collidable.cell.x;
        }
        return;
    }
    if (*projectile != EPowerup::Wild) {
        return;
    }
    std::optional<BubbleId> target;
    if (result.collidable.kind == Collider::Bubble) {
        target = TryGetBubble(result.collidable.cell);
    } else {
        glm::vec2 point = result.position;
        const std::optional<Cell> cell = GetAttachPosition(Get(id).position, point);
        if (!cell) {
            return;
        }
        float best = 0;
        for (const Cell& offset : GetNeighbors(*cell)) {
            const std::optional<BubbleId> n = TryGetBubble(*cell + offset);
            if (!n) {
                continue;
            }
            const glm::vec2 d = GridToWorld(*cell + offset) - result.position;
            const float distance = d.x * d.x + d.y * d.y;
            if (!target || distance <= best) {
                best = distance;
                target = n;
            }
        }
    }
    if (target) {
        OverrideColor(id, Get(*target).ColorId, false);
    }
}

std::vector<std::pair<glm::vec2, int>> GameGrid::CollectedTouching(BubbleId shot,
                                                                   const std::vector<BubbleId>& matches) const {
    std::vector<std::pair<glm::vec2, int>> collected;
    if (matches.empty()) {
        return collected;
    }
    const Cell shotCell = Get(shot).cell;
    std::vector<Cell> neighbours;
    for (const Cell& offset : GetNeighbors(shotCell)) {
        neighbours.push_back(shotCell + offset);
    }
    for (BubbleId m : matches) {
        const Bubble& b = Get(m);
        if (b.CollectableId && Contains(neighbours, b.cell)) {
            collected.push_back({GridToWorld(b.cell), *b.CollectableId});
        }
    }
    return collected;
}

std::vector<BubbleId> GameGrid::GetMatches(BubbleId id, std::vector<std::pair<glm::vec2, int>>& collected) {
    collected.clear();
    const std::optional<EPowerup> projectile = Get(id).Projectile();
    if (projectile == EPowerup::Bomb || projectile == EPowerup::Lightning) {
        std::vector<BubbleId> matches = *projectile == EPowerup::Bomb ? BombMatches(id) : LightningMatches(id);
        for (BubbleId m : matches) {
            if (Get(m).CollectableId) {
                collected.push_back({GridToWorld(Get(m).cell), *Get(m).CollectableId});
            }
        }
        return matches;
    }
    std::vector<BubbleId> matches = GetMatchingBubbles(id);
    if (matches.size() <= 2) {
        matches.clear();
    }
    collected = CollectedTouching(id, matches);
    return matches;
}

std::vector<BubbleId> GameGrid::BombMatches(BubbleId id) {
    const int r = Get(id).BombRadius();
    std::vector<BubbleId> matches{id};
    std::vector<Cell> positions{Get(id).cell};
    std::vector<Cell> visited;
    for (int step = 0; step < r; ++step) {
        const size_t n = positions.size();
        for (size_t index = 0; index < n; ++index) {
            const Cell cell = positions[index];
            if (Contains(visited, cell)) {
                continue;
            }
            visited.push_back(cell);
            for (const Cell& offset : GetNeighbors(cell)) {
                const Cell next = cell + offset;
                if (!Contains(positions, next)) {
                    positions.push_back(next);
                }
                const std::optional<BubbleId> b = TryGetBubble(next);
                if (b && !Contains(matches, *b)) {
                    matches.push_back(*b);
                }
            }
        }
    }
    if (events.powerupStrike) {
        events.powerupStrike(EPowerup::Bomb, r);
    }
    return matches;
}

std::vector<BubbleId> GameGrid::LightningMatches(BubbleId id) {
    const Cell shotCell = Get(id).cell;
    const int reach = Get(id).Count(EPowerup::Lightning) * config.LightningDistance;
    std::vector<BubbleId> matches{id};
    auto neighbours = [&](Cell current, int iter) {
        std::vector<Cell> all;
        for (const Cell& offset : GetNeighbors(current)) {
            if (IsValidGridPosition(current + offset)) {
                all.push_back(current + offset);
            }
        }
        if (iter == 0) {
            for (int dy : {1, 0, -1}) {
                std::vector<Cell> row;
                bool occupied = false;
                for (const Cell& c : all) {
                    if (c.y == current.y + dy) {
                        row.push_back(c);
                        occupied = occupied || IsOccupied(c);
                    }
                }
                if (occupied) {
                    return row;
                }
            }
        }
        std::vector<Cell> above;
        for (const Cell& c : all) {
            if (c.y > current.y && !(iter == 1 && c == shotCell)) {
                above.push_back(c);
            }
        }
        return above;
    };
    Cell current = shotCell;
    for (int iter = 0; iter < std::max(reach, 1); ++iter) {
        const std::vector<Cell> candidates = neighbours(current, iter);
        if (candidates.empty()) {
            break;
        }
        std::vector<Cell> occupied;
        for (const Cell& c : candidates) {
            if (IsOccupied(c)) {
                occupied.push_back(c);
            }
        }
        Bubble& shot = Get(id);
        if (!shot.lightningColumn) {
            shot.lightningColumn = shotCell.x;
        }
        const std::vector<Cell>& pool = occupied.empty() ? candidates : occupied;
        Cell next = pool[0];
        int best = std::abs(pool[0].x - *shot.lightningColumn);
        for (size_t i = 1; i < pool.size(); ++i) {
            const int distance = std::abs(pool[i].x - *shot.lightningColumn);
            if (distance <= best) {
                best = distance;
                next = pool[i];
            }
        }
        shot.lightningColumn = current.x;
        if (const std::optional<BubbleId> b = TryGetBubble(next); b && !Contains(matches, *b)) {
            matches.push_back(*b);
        }
        current = next;
        if (iter + 1 >= reach) {
            break;
        }
    }
    if (events.powerupStrike) {
        events.powerupStrike(EPowerup::Lightning, config.LightningDistance > 0 ? reach / config.LightningDistance : 0);
    }
    return matches;
}

}  // namespace Tivra3PrimeBubblePopper
