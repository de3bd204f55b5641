/*
 * Gives bubbles their powers by wrapping them in behaviours that change how a shot slides, what
 * its landing sets and which bubbles it pops. Attaching to a hopper position finds or makes a
 * bubble, or queues a modifier until one arrives, and then goes on to the attachment to the bubble
 * itself, which ends in Activated. After the flight, MoveEnded leaves the colour or column that
 * GetMatches then works from, so it has to come first. The clock stands apart: it cannot be
 * attached and acts when it is collected.
 */
#include "games/bubbles/rules/powerups.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "games/bubbles/rules/board.h"
#include "games/bubbles/rules/hopper.h"

namespace Tivra3PrimeBubblePopper {

namespace {

template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Every popped bubble's collectable: the bomb and the lightning pick up all they pop.
CollectedPowerups AllCollectables(const GameGrid& grid, const std::vector<BubbleId>& matches) {
    CollectedPowerups collected;
    for (BubbleId m : matches) {
        const Bubble& b = grid.Get(m);
        // Positions are read from the bubbles' cells, so this has to run while the matches still
        // hold their places on the grid.
        if (b.CollectableId) {
            collected.push_back({grid.GridToWorld(b.GridPosition), *b.CollectableId});
        }
    }
    return collected;
}

}  // namespace

// ---- BombBehaviour ----

std::vector<BubbleId> BombBehaviour::GetMatches(GameGrid& grid, CollectedPowerups& collected) {
    // The word class is needed because the member function Bubble() hides the type of the same
    // name.
    class Bubble& shot = Bubble();
    const int r = BombRadius();
    // The shot is in the list from the start, so a radius of 0 pops it alone.
    std::vector<BubbleId> matches{shot.Id()};
    std::vector<Cell> positions{shot.GridPosition};
    std::vector<Cell> visited;
    for (int step = 0; step < r; ++step) {
        // The count is fixed before the ring is walked, so cells added in this step wait for the
        // next one. With the growing size as the limit, the blast would run on past its radius.
        const size_t n = positions.size();
        for (size_t index = 0; index < n; ++index) {
            // Copied rather than referenced, because the push_back below may move the vector's
            // storage.
            const Cell cell = positions[index];
            if (Contains(visited, cell)) {
                continue;
            }
            visited.push_back(cell);
            for (const Cell& offset : GetNeighbors(cell)) {
                const Cell next = cell + offset;
                // Empty cells are added too, so the blast crosses gaps: at radius 2 a bubble
                // behind an empty neighbour is still reached. Colour plays no part.
                if (!Contains(positions, next)) {
                    positions.push_back(next);
                }
                const std::optional<BubbleId> b = grid.TryGetBubble(next);
                if (b && !Contains(matches, *b)) {
                    matches.push_back(*b);
                }
            }
        }
    }
    // The radius serves as the level, which Match turns into the strength of the shake.
    if (grid.events.powerupStrike) {
        grid.events.powerupStrike(EPowerup::Bomb, r);
    }
    // The flash at one and a half times its size, and the smoke as wide as the blast reaches.
    if (grid.events.placeEffect) {
        const glm::vec2 at = grid.GridToWorld(shot.GridPosition);
        grid.events.placeEffect(effectReferences.BombExplosion, at, 1.5f);
        grid.events.placeEffect(effectReferences.BombSmoke, at, 1.2f * float(r));
    }
    collected = AllCollectables(grid, matches);
    return matches;
}

// ---- WildBehaviour ----

void WildBehaviour::MoveEnded(const MoveEndResult& result) {
    class Bubble& wild = Bubble();
    GameGrid& grid = *wild.grid;
    std::optional<BubbleId> target;
    // A bubble that was hit gives its colour directly. After any other hit, such as a wall, the
    // nearest neighbour of the cell the shot will attach to is used.
    if (result.Collidable.kind == Collider::Bubble) {
        target = grid.TryGetBubble(result.Collidable.cell);
    } else {
        // A copy is passed because GetAttachPosition takes the point by reference and may move it,
        // while the distances below are measured from the place of the hit.
        glm::vec2 point = result.Position;
        const std::optional<Cell> cell = grid.GetAttachPosition(wild.position, point);
        if (!cell) {
            return;
        }
        float best = 0;
        for (const Cell& offset : GetNeighbors(*cell)) {
            const std::optional<BubbleId> n = grid.TryGetBubble(*cell + offset);
            if (!n) {
                continue;
            }
            const glm::vec2 d = grid.GridToWorld(*cell + offset) - result.Position;
            const float distance = d.x * d.x + d.y * d.y;
            // The first neighbour found is taken whatever its distance, so the starting 0 in best
            // never competes. On a tie the later neighbour wins. Squared distances are enough for
            // the comparison.
            if (!target || distance <= best) {
                best = distance;
                target = n;
            }
        }
    }
    // With no neighbour at all the bubble keeps the colour it has.
    if (target) {
        wild.OverrideColor(grid.Get(*target).ColorId, false, true);
    }
}

std::vector<BubbleId> WildBehaviour::GetMatches(GameGrid& grid, CollectedPowerups& collected) {
    std::vector<BubbleId> matches = grid.GetMatchingBubbles(Bubble().Id());
    // A group of two or fewer does not pop; three is the smallest that does. The powerups are
    // collected after this, from the list as it will really pop.
    if (matches.size() <= 2) {
        matches.clear();
    }
    collected = GetCollectedPowerups(matches);
    return matches;
}

// ---- LightningBehaviour ----

void LightningBehaviour::MoveEnded(const MoveEndResult& result) {
    // Remembers the column of the bubble that was hit, for the first step of the bolt. Without
    // such a hit, GetMatches starts from the shot's own column.
    if (!targetColumn && result.Collidable.kind == Collider::Bubble) {
        targetColumn = result.Collidable.cell.x;
    }
}

std::vector<BubbleId> LightningBehaviour::GetMatches(GameGrid& grid, CollectedPowerups& collected) {
    const class Bubble& shot = Bubble();
    const Cell shotCell = shot.GridPosition;
    const int reach = LightnigDistance();
    std::vector<BubbleId> matches{shot.Id()};
    auto neighbours = [&](Cell current, int iter) {
        std::vector<Cell> all;
        for (const Cell& offset : GetNeighbors(current)) {
            if (grid.IsValidGridPosition(current + offset)) {
                all.push_back(current + offset);
            }
        }
        // The first step looks at the row above, then the shot's own row, then the row below, and
        // takes the first that holds a bubble. The whole row is returned, empty cells included.
        if (iter == 0) {
            for (int dy : {1, 0, -1}) {
                std::vector<Cell> row;
                bool occupied = false;
                for (const Cell& c : all) {
                    if (c.y == current.y + dy) {
                        row.push_back(c);
                        occupied = occupied || grid.IsOccupied(c);
                    }
                }
                if (occupied) {
                    return row;
                }
            }
        }
        // Later steps, and a first step with no bubble around it, go upwards only. If the first
        // step went down, the shot's cell lies above the second, so it is left out there to keep
        // the bolt from turning back into it.
        std::vector<Cell> above;
        for (const Cell& c : all) {
            if (c.y > current.y && !(iter == 1 && c == shotCell)) {
                above.push_back(c);
            }
        }
        return above;
    };
    Cell current = shotCell;
    // At least one step is made, even with a reach of 0. No candidates means there is no valid
    // cell further up, and the bolt ends early.
    for (int iter = 0; iter < std::max(reach, 1); ++iter) {
        const std::vector<Cell> candidates = neighbours(current, iter);
        if (candidates.empty()) {
            break;
        }
        std::vector<Cell> occupied;
        for (const Cell& c : candidates) {
            if (grid.IsOccupied(c)) {
                occupied.push_back(c);
            }
        }
        if (!targetColumn) {
            targetColumn = shotCell.x;
        }
        // Bubbles are preferred, but with none among the candidates the bolt passes through an
        // empty cell. That uses up a step without adding a match.
        const std::vector<Cell>& pool = occupied.empty() ? candidates : occupied;
        Cell next = pool[0];
        int best = std::abs(pool[0].x - *targetColumn);
        for (size_t i = 1; i < pool.size(); ++i) {
            const int distance = std::abs(pool[i].x - *targetColumn);
            // On equal distance the later candidate wins, so the neighbour order decides ties.
            if (distance <= best) {
                best = distance;
                next = pool[i];
            }
        }
        // The next step aims for the column just left, which makes the bolt zigzag. A shot in
        // column 4 that hit column 5 steps towards 5 first, then leans back towards 4, then
        // towards 5 again.
        targetColumn = current.x;
        if (const std::optional<BubbleId> b = grid.TryGetBubble(next); b && !Contains(matches, *b)) {
            matches.push_back(*b);
        }
        current = next;
        if (iter + 1 >= reach) {
            break;
        }
    }
    // The level is the reach in whole multiples of the configured distance: a reach of 6 at a
    // distance of 3 is level 2. A distance of 0 reports level 0 instead of dividing by it.
    if (grid.events.powerupStrike) {
        grid.events.powerupStrike(EPowerup::Lightning,
                                  config.LightningDistance > 0 ? reach / config.LightningDistance : 0);
    }
    // The bolt through the shot and what it struck, in strike order, and the flash where it starts.
    const glm::vec2 at = grid.GridToWorld(shotCell);
    if (grid.events.placeLine) {
        std::vector<glm::vec2> points;
        for (BubbleId m : matches) {
            points.push_back(grid.GridToWorld(grid.Get(m).GridPosition));
        }
        grid.events.placeLine(effectReferences.LightningLine, points);
    }
    if (grid.events.placeEffect) {
        grid.events.placeEffect(effectReferences.LightningImpact, at, 1);
    }
    collected = AllCollectables(grid, matches);
    return matches;
}

// ---- GreaseBehaviour ----

bool GreaseBehaviour::Move(float distance, float radius, MoveEndResult& result) {
    // A second grease adds nothing: the innermost one slides.
    for (const IBubble* link = source.get(); link; link = link->Source()) {
        if (link->Kind() == EPowerup::Grease) {
            return source->Move(distance, radius, result);
        }
    }
    class Bubble& b = Bubble();
    // The bubble first flies as its source moves it. The contact that would end the flight starts
    // the slide instead, and isSliding makes later calls skip the flight part.
    if (!b.isSliding) {
        if (!source->Move(distance, radius, result)) {
            return false;
        }
        // GetAttachPosition may move target to where the bubble is to sit, so it is read back as
        // the slide's first goal.
        glm::vec2 target = result.Position;
        const std::optional<Cell> cell = gameGrid.GetAttachPosition(b.position, target);
        targetWorldPos = target;
        b.position = target;
        // With no cell to attach to there is nothing to slide along, so the flight ends with the
        // source's own result.
        if (!cell) {
            return true;
        }
        targetGridPos = *cell;
        b.isSliding = true;
    }
    // The modifier scales the distance of each call: 0.4 at a modifier of 2 slides 0.8.
    return Slide(gameGrid.Config().GreaseSpeedModifier * distance, result, 0);
}

bool GreaseBehaviour::Slide(float moveDistance, MoveEndResult& result, int depth) {
    class Bubble& b = Bubble();
    const glm::vec2 p = b.position;
    const glm::vec2 toTarget = targetWorldPos - p;
    const float d = glm::length(toTarget);
    // When this holds, d is above 0, so the division below is never by zero; a bubble already at
    // its goal goes on to choose the next cell.
    if (d > moveDistance) {
        b.position = p + toTarget / d * moveDistance;
        // Wipes the contact the source may have written in this same call, as the flight is not
        // over yet.
        result = MoveEndResult{};
        return false;
    }
    b.position = targetWorldPos;
    // What is left of the distance goes into the next cell: with 1.2 to move and a goal 0.5 away,
    // 0.7 is carried on, so the speed does not drop at cell centres.
    const float rest = moveDistance - d;
    const Cell c = targetGridPos;
    std::vector<Cell> candidates;
    for (const Cell& offset : GetNeighbors(c)) {
        const Cell n = c + offset;
        // Cells beside and above are considered, never those below.
        if ((offset.y == 0 || offset.y == 1) && gameGrid.IsValidGridPosition(n)) {
            candidates.push_back(n);
        }
    }
    // The dot product with the direction of travel: near 1 is straight ahead, 0 is across and a
    // negative value lies behind.
    auto ahead = [&](Cell cell) {
        const glm::vec2 dir = SafeNormalize(gameGrid.GridToWorld(cell) - b.position);
        return dir.x * b.moveDirection.x + dir.y * b.moveDirection.y;
    };
    // The bubble already stands on the old goal when this runs, so the new direction points from
    // cell centre to cell centre.
    auto retarget = [&](Cell cell) {
        targetGridPos = cell;
        targetWorldPos = gameGrid.GridToWorld(cell);
        b.moveDirection = SafeNormalize(targetWorldPos - b.position);
    };
    auto stop = [&](Collider stopper) {
        result = {stopper, targetWorldPos, b.moveDirection, gameGrid.Config().GreaseSpeedModifier};
        return true;
    };
    // Bounds the recursion when one call would carry the bubble through very many cells; it then
    // stops where it stands, as if at the top wall.
    if (depth > 64) {
        return stop({Collider::TopWall, {}});
    }
    std::vector<Cell> up;
    for (const Cell& n : candidates) {
        if (n.y > c.y) {
            up.push_back(n);
        }
    }
    // In the top row the slide goes on sideways, not backwards, until a bubble or the end of the
    // row stops it.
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
        if (gameGrid.IsOccupied(side[0])) {
            return stop({Collider::Bubble, side[0]});
        }
        retarget(side[0]);
        return Slide(rest, result, depth + 1);
    }
    // Where just one cell lies above and it is taken, the bubble may squeeze past to the same
    // column two rows up. From column 0, row 3, with row 4 taken, it can go on to row 5 if that is
    // free.
    if (up.size() == 1 && gameGrid.IsOccupied(up[0])) {
        const Cell squeeze{c.x, c.y + 2};
        if (gameGrid.IsValidGridPosition(squeeze) && !gameGrid.IsOccupied(squeeze)) {
            up.push_back(squeeze);
        }
    }
    std::vector<Cell> free;
    for (const Cell& n : up) {
        if (!gameGrid.IsOccupied(n)) {
            free.push_back(n);
        }
    }
    // With no way up the slide ends against the upper bubble most nearly ahead. Its cell is
    // reported because a wild bubble takes its colour from it and a lightning its column.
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
    // Among free cells of the same row the one most nearly ahead is chosen, and the stable sort
    // leaves equal ones in neighbour order.
    if (free.size() > 1) {
        StableSort(free, [&](const Cell& a, const Cell& b2) {
            if (a.y != b2.y) {
                return a.y > b2.y;
            }
            return ahead(a) > ahead(b2);
        });
    }
    retarget(free[0]);
    return Slide(rest, result, depth + 1);
}

// ---- HopperPosition ----

bool HopperPosition::IsOccupied() const {
    return hopper.SlotBubble(index).has_value();
}

std::optional<BubbleId> HopperPosition::CurrentBubble() const {
    return hopper.SlotBubble(index);
}

glm::vec2 HopperPosition::Position() const {
    return hopper.SlotPosition(index);
}

bool HopperPosition::AttachBubble(BubbleId bubble) {
    // A refused bubble leaves the queued powerups waiting; an accepted one receives them at once.
    if (!hopper.AttachBubble(index, bubble)) {
        return false;
    }
    hopper.ApplyQueuedPowerups(index, grid);
    return true;
}

void HopperPosition::AttachPowerup(Powerup& powerup) {
    hopper.QueuePowerup(index, powerup);
}

// ---- Powerups ----

void Powerup::Activated(Bubble& bubble, int level) const {
    if (gameFlowSO.OnPowerupActivated) {
        gameFlowSO.OnPowerupActivated(*this, bubble, level);
    }
}

void ProjectilePowerup::AttachTo(HopperPosition& position) {
    AttachTo(GetOrSpawnBubble(position));
}

Bubble& ProjectilePowerup::GetOrSpawnBubble(HopperPosition& position) {
    // Without a definition the bubble gets colour id 0.
    const int newId = PowerupDefinition() ? PowerupDefinition()->Id : 0;
    if (const std::optional<BubbleId> id = position.CurrentBubble()) {
        Bubble& b = grid.Get(*id);
        // Announced before the recolouring, because the listener reads the old colour from the
        // bubble.
        if (ShouldTriggerReplaceAnimation(b.ColorId, newId) && gameFlowSO.OnBubbleReplaced) {
            gameFlowSO.OnBubbleReplaced(b);
        }
        b.OverrideColor(newId, true, false);
        return b;
    }
    Bubble& b = grid.Factory().SpawnBubble(position.Position());
    // Initialised before it is attached, since attaching applies the modifiers queued for the
    // position. They therefore go on a finished bubble, and the projectile's own behaviour is
    // wrapped around it after them.
    b.Initialize(newId);
    position.AttachBubble(b.Id());
    return b;
}

void ModifierPowerup::AttachTo(HopperPosition& position) {
    if (const std::optional<BubbleId> id = position.CurrentBubble()) {
        AttachTo(position.grid.Get(*id));
        return;
    }
    // An empty position keeps a reference to this powerup until a bubble arrives, so the powerup
    // must outlive the queue.
    position.AttachPowerup(*this);
}

namespace {

std::optional<PowerupEffect> EffectOf(const PowerupDefinition* d) {
    if (!d) {
        return std::nullopt;
    }
    return PowerupEffect{d->Id, d->Powerup};
}

}  // namespace

void Bomb::AttachTo(Bubble& bubble) {
    // The radius is read here for the sprite and again after Wrap for the announced level. The
    // wrap has to stay between the two, because a behaviour can change what the bubble reports.
    if (const struct PowerupDefinition* d = PowerupDefinition()) {
        bubble.OverrideSprite(d->Color.GetLeveledSprite(bubble.BombRadius()));
    }
    bubble.OverrideEffect(EffectOf(PowerupDefinition()));
    bubble.Wrap<BombBehaviour>(BombBehaviour::EffectReferences{bombExplosion, bombSmoke});
    Activated(bubble, bubble.BombRadius());
}

void Lightning::AttachTo(Bubble& bubble) {
    // Levels are whole multiples of this distance, and a distance of 0 gives level 0 rather than a
    // division by zero.
    const int distance = configSO.LightningDistance;
    if (const struct PowerupDefinition* d = PowerupDefinition()) {
        bubble.OverrideSprite(d->Color.GetLeveledSprite(distance > 0 ? bubble.LightnigDistance() / distance : 0));
    }
    bubble.OverrideEffect(EffectOf(PowerupDefinition()));
    bubble.Wrap<LightningBehaviour>(configSO, LightningBehaviour::EffectReferences{lightningImpact, lightningLine});
    Activated(bubble, distance > 0 ? bubble.LightnigDistance() / distance : 0);
}

void Wild::AttachTo(Bubble& bubble) {
    bubble.OverrideEffect(EffectOf(PowerupDefinition()));
    bubble.Wrap<WildBehaviour>();
    Activated(bubble, 1);
}

void ScoreMultiplier::AttachTo(Bubble& bubble) {
    const struct PowerupDefinition* d = PowerupDefinition();
    // The picture goes on as an overlay, so the bubble's own sprite is not replaced. Without a
    // definition the overlay is left out, but the multiplier still applies.
    if (d) {
        bubble.AddOverlay(d->Id, d->Color.GetLeveledSprite(bubble.ScoreMultiplier()), false, EffectOf(d),
                          d->Color.OverlayMaterialOverride);
    }
    bubble.Wrap<MultiplierBehaviour>();
    Activated(bubble, bubble.ScoreMultiplier());
}

void Grease::AttachTo(Bubble& bubble) {
    const struct PowerupDefinition* d = PowerupDefinition();
    if (d) {
        bubble.AddOverlay(d->Id, d->Color.GetLeveledSprite(0), true, EffectOf(d), d->Color.OverlayMaterialOverride);
    }
    // The trail and the behaviour do not depend on the definition, so the bubble slides even when
    // there is no overlay to show.
    bubble.OverrideTrail(greaseTrail);
    bubble.Wrap<GreaseBehaviour>(grid);
    Activated(bubble, 1);
}

void Clock::AttachTo(HopperPosition&) {
    // Match never gets here with a clock that cannot be stored: it calls HandleCollected at once
    // instead of giving it a slot.
    throw std::logic_error("This powerup can not be collected in the inventory or attached to anything");
}

void Clock::AttachTo(Bubble&) {
    throw std::logic_error("This powerup can not be collected in the inventory or attached to anything");
}

void Clock::HandleCollected() {
    if (onTimePenalty) {
        // A negative penalty gives time back: a bonus of 10 is passed on as -10. The bonus is
        // asked for at this moment, so it follows the setting as it stands when the clock is
        // collected.
        onTimePenalty(-(bonus ? bonus() : 0.0));
    }
}

PowerupSet::PowerupSet(const GridConfigSO& config, GameFlowSO& gameFlow, GameGrid& grid,
                       std::function<void(double)> onTimePenalty, std::function<double()> clockBonus) {
    // One object per kind serves all bubbles. Holding each by pointer keeps its address fixed
    // while the vector grows, which the references in the hopper's queue depend on.
    powerups.push_back(std::make_unique<Bomb>(config, gameFlow, grid));
    powerups.push_back(std::make_unique<ScoreMultiplier>(config, gameFlow));
    powerups.push_back(std::make_unique<Wild>(config, gameFlow, grid));
    powerups.push_back(std::make_unique<Lightning>(config, gameFlow, grid));
    powerups.push_back(std::make_unique<Grease>(config, gameFlow, grid));
    powerups.push_back(std::make_unique<Clock>(config, gameFlow, std::move(onTimePenalty), std::move(clockBonus)));
}

}  // namespace Tivra3PrimeBubblePopper
