/*
 * Keeps the bubbles on a hex grid, turns a landed shot into pops and drops, and builds and extends
 * the board from seeded draws. Row numbers grow upwards and a bubble keeps its cell for as long as
 * it hangs: a push raises `pushedRows`, which lowers the whole grid's place in the world instead
 * of renumbering cells. The store maps cells to bubble ids, while the census counts colours
 * through the callbacks of `gameFlow`. A bubble has to leave store and census through
 * `DetachFromGrid` before it goes back to the pool, unless the whole board is reset.
 * `InitializeSystem` has to run before rows are pushed, as it supplies the random stream and
 * connects the census.
 */
#include "games/bubbles/rules/board.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeBubblePopper {

using TivProto::ProtoUtility;

GameGrid::GameGrid(const GridConfigSO& config, BubblePopperDataLocker& settings, Frame frame)
    : config(config), settings(settings), frame(frame), factory(gameFlow, config, *this) {
    // The centre of the top left cell, half a bubble in from both edges of the frame.
    gridOrigin = {frame.left + config.BubbleSize / 2, frame.top - config.BubbleSize / 2};
    // The owner's `events` are looked up at each call, so they can be set after the board is
    // built.
    gameFlow.OnWallBounce = [this](Bubble&, glm::vec2 point) {
        if (events.wallBounce) {
            events.wallBounce(point);
        }
    };
    gameFlow.onBubbleChanged = [this](Bubble& b) {
        if (events.bubbleChanged) {
            events.bubbleChanged(b.Id());
        }
    };
    // Comes last, because the bubbles made here get pointers to the channel and to this board.
    factory.WarmUp();
}

// ---- Bubbles ----

BubbleId GameGrid::NewBubble(glm::vec2 position) {
    // The bubble has no colour yet, so the census does not know it until `Initialize`.
    return factory.SpawnBubble(position).Id();
}

// A dead or unknown id is ignored, so freeing twice does no harm. Neither the store nor the census
// is touched here: a bubble still hanging on the board needs `DetachFromGrid` first, or its cell
// would keep an id that the pool hands out again.
void GameGrid::Free(BubbleId id) {
    if (!IsLive(id)) {
        return;
    }
    Bubble& b = Get(id);
    b.ReturnObject(b);
    // By now the id is back in the pool, and the next bubble taken gets it.
    if (events.bubbleFreed) {
        events.bubbleFreed(id);
    }
}

void GameGrid::Initialize(BubbleId id, int colorId) {
    Get(id).Initialize(colorId);
}

// Keeps the projectile effect the bubble carries; only the last argument set to true would drop
// it.
void GameGrid::OverrideColor(BubbleId id, int colorId, bool replacedOnHopper) {
    Get(id).OverrideColor(colorId, replacedOnHopper, false);
}

// ---- Geometry ----

glm::vec2 GameGrid::GridPosition() const {
    // With `pushedRows` equal to `BoardHeight` this is `gridOrigin` itself; each further row
    // lowers it by one row height.
    return gridOrigin + glm::vec2(0, -config.RowHeight() * float(BottomRowIndex()));
}

// Odd rows sit half a bubble to the right. With a bubble size of 1, cell {2, 3} has x = 2 + 0.5 =
// 2.5. Together with `GridPosition` the top row lands at the height of `gridOrigin`, however many
// rows were pushed.
glm::vec2 GameGrid::GridToLocal(Cell cell) const {
    const double s = config.BubbleSize;
    const double x = s * cell.x + s * 0.5 * (cell.y % 2);
    const double y = double(config.RowHeight()) * double(cell.y - config.BoardHeight + 1);
    return {float(x), float(y)};
}

// The way back from a world point to a cell, counting rows down from the ceiling and columns from
// the left edge. Points above the ceiling or beyond a side are pulled to the nearest row or
// column, but the row has no lower limit, so a cell below the board can come back.
Cell GameGrid::WorldToGrid(glm::vec2 point) const {
    const float s = config.BubbleSize, h = config.RowHeight();
    const float top = gridOrigin.y + s / 2;
    const float yClamped = std::min(point.y, top);
    const float rowsDownF = std::floor(std::fabs(top - yClamped) / h);
    // A point far below the board counts as the lowest row any board can reach.
    const int rowsDown = std::isfinite(rowsDownF) && rowsDownF < 1e6f ? int(rowsDownF) : 1000000;
    const int row = TopRowIndex() - rowsDown;
    const float left = gridOrigin.x - s / 2;
    const float xClamped = std::max(point.x, left);
    // Takes off the half bubble by which odd rows are shifted. With a size of 1, a point 0.2 from
    // the left edge in an odd row gives floor(0.2 - 0.5) = -1, which the last clamp turns into
    // column 0.
    const float colF = std::floor((std::fabs(left - xClamped) - float(row % 2) * s / 2) / s);
    // Clamped while still a float, because converting a float outside the range of int is
    // undefined.
    const int col = std::isfinite(colF) ? int(std::clamp(colF, -1.0f, float(config.BoardWidth))) : 0;
    return {std::clamp(col, 0, config.BoardWidth - 1), std::min(row, TopRowIndex())};
}

// Places come from the cells and not from `Bubble::position`, since `PushRows` moves the grid
// without writing to the positions of the bubbles already hanging.
std::vector<CircleTarget> GameGrid::Targets() const {
    std::vector<CircleTarget> targets;
    targets.reserve(grid.size());
    for (const auto& [cell, id] : grid) {
        targets.push_back({cell, GridToWorld(cell)});
    }
    return targets;
}

// ---- The cell store ----

std::optional<BubbleId> GameGrid::TryGetBubble(Cell cell) const {
    const BubbleId* id = grid.get(cell);
    return id ? std::optional<BubbleId>(*id) : std::nullopt;
}

// The cell has to be free, as the store holds one bubble per cell. The census is left alone: the
// bubble was counted when it got its colour.
void GameGrid::AttachToGrid(BubbleId id, Cell cell, glm::vec2 point) {
    grid.set(cell, id);
    Bubble& b = Get(id);
    b.position = point;
    b.AttachToGrid(cell, GetNeighbors);
    if (events.bubbleChanged) {
        events.bubbleChanged(id);
    }
}

// The bubble stays live and the caller still has to free it. The store is erased before the
// bubble's own detach, which resets `GridPosition` to {0, 0} and would make the erase hit the
// wrong cell.
void GameGrid::DetachFromGrid(BubbleId id) {
    Bubble& b = Get(id);
    RemoveColorId(b.ColorId, false);
    grid.erase(b.GridPosition);
    b.DetachFromGrid();
}

// `hitPoint` goes in as the point of impact and comes out as the centre of the chosen cell; it is
// unchanged when nothing is found. If the cell under it is taken, the free neighbour nearest to
// `bubblePosition` wins.
std::optional<Cell> GameGrid::GetAttachPosition(glm::vec2 bubblePosition, glm::vec2& hitPoint) const {
    const Cell cell = WorldToGrid(hitPoint);
    if (!IsOccupied(cell)) {
        hitPoint = GridToWorld(cell);
        return cell;
    }
    std::optional<Cell> result;
    float best = 3.40282347e+38f;
    for (const Cell& offset : GetNeighbors(cell)) {
        const Cell candidate = cell + offset;
        // Only the sides and the ceiling limit a candidate. A cell below the losing line is
        // accepted, and `IsOverflow` then reports it.
        if (!IsValidGridPosition(candidate) || IsOccupied(candidate)) {
            continue;
        }
        const glm::vec2 d = GridToWorld(candidate) - bubblePosition;
        const float distance = d.x * d.x + d.y * d.y;
        // Strictly less, so of two equally near cells the first in the neighbour table is kept.
        if (distance < best) {
            best = distance;
            result = candidate;
            hitPoint = GridToWorld(candidate);
        }
    }
    if (!result) {
        tivra::Log::Error("No valid grid position found");
    }
    return result;
}

// Attaches the shot, collects its matches, then drops what lost its hold. With no free cell the
// shot stays unattached and only `Overflow` is set. The ids in `Matches` and `Floaters` are
// detached here but not freed.
ShotResolution GameGrid::HandleBubbleReachingGrid(BubbleId id, glm::vec2 hitPoint) {
    ShotResolution resolution;
    glm::vec2 point = hitPoint;
    const std::optional<Cell> cell = GetAttachPosition(Get(id).position, point);
    if (!cell) {
        resolution.Overflow = true;
        return resolution;
    }
    AttachToGrid(id, *cell, point);
    for (const Cell& offset : GetNeighbors(*cell)) {
        const std::optional<BubbleId> n = TryGetBubble(*cell + offset);
        // A colourless powerup bubble touched by the shot takes its colour and drops the flight's effect it kept.
        if (n && Get(*n).ColorId < 0) {
            Get(*n).OverrideColor(Get(id).ColorId, false, true);
        }
    }
    // Matches and pickups are worked out while all bubbles still hang, since both read cells and
    // neighbours.
    CollectedPowerups collected;
    std::vector<BubbleId> matches = Get(id).GetMatches(*this, collected);
    if (matches.empty()) {
        resolution.Overflow = IsOverflow();
        return resolution;
    }
    for (BubbleId m : matches) {
        // Place and colour are noted before the detach, which forgets the cell.
        resolution.matchPlaces.push_back({GridToWorld(Get(m).GridPosition), Get(m).ColorId});
        DetachFromGrid(m);
    }
    // Searched only after the matches are gone; before that they would still count as support for
    // the bubbles below them.
    std::vector<BubbleId> floaters = GetFloatingBubbles();
    for (BubbleId f : floaters) {
        resolution.floaterPlaces.push_back({GridToWorld(Get(f).GridPosition), Get(f).ColorId});
        DetachFromGrid(f);
    }
    // Measured after the removals, so a shot that lands below the line but pops, together with all
    // else down there, does not overflow.
    resolution.Overflow = IsOverflow();
    resolution.GridCleared = IsEmpty();
    resolution.Matches = std::move(matches);
    resolution.Floaters = std::move(floaters);
    resolution.Powerups = std::move(collected);
    return resolution;
}

// Floods outwards from the bubble through neighbours of the same colour. The bubble has to be
// attached, as the search starts at its `GridPosition`. The result includes the bubble itself, so
// it has at least one entry.
std::vector<BubbleId> GameGrid::GetMatchingBubbles(BubbleId id) const {
    std::vector<BubbleId> matches{id};
    std::vector<Cell> visited;
    std::function<void(BubbleId)> visit = [&](BubbleId b) {
        const Cell cell = Get(b).GridPosition;
        visited.push_back(cell);
        for (const Cell& offset : GetNeighbors(cell)) {
            const std::optional<BubbleId> n = TryGetBubble(cell + offset);
            if (!n || Get(*n).ColorId != Get(b).ColorId ||
                std::find(matches.begin(), matches.end(), *n) != matches.end()) {
                continue;
            }
            // Added before the search goes deeper, so that a ring of equal bubbles neither lists
            // one twice nor recurses without end.
            matches.push_back(*n);
            if (std::find(visited.begin(), visited.end(), Get(*n).GridPosition) == visited.end()) {
                visit(*n);
            }
        }
    };
    visit(id);
    return matches;
}

// Floods from the occupied cells of the top row, whatever the colours; a bubble the flood does not
// reach has no link to the ceiling. The result is in store order, which the random picks in
// `FixFloaters` rely on to repeat for a seed.
std::vector<BubbleId> GameGrid::GetFloatingBubbles() const {
    std::vector<Cell> visited;
    std::function<void(Cell)> flood = [&](Cell cell) {
        visited.push_back(cell);
        for (const Cell& offset : GetNeighbors(cell)) {
            const Cell n = cell + offset;
            if (IsOccupied(n) && std::find(visited.begin(), visited.end(), n) == visited.end()) {
                flood(n);
            }
        }
    };
    for (const auto& [cell, id] : grid) {
        if (cell.y == TopRowIndex() && std::find(visited.begin(), visited.end(), cell) == visited.end()) {
            flood(cell);
        }
    }
    std::vector<BubbleId> floating;
    for (const auto& [cell, id] : grid) {
        if (std::find(visited.begin(), visited.end(), cell) == visited.end()) {
            floating.push_back(id);
        }
    }
    return floating;
}

std::vector<BubbleId> GameGrid::GetRemainingBubbles() const {
    std::vector<BubbleId> remaining;
    for (const auto& [cell, id] : grid) {
        remaining.push_back(id);
    }
    return remaining;
}

// An empty board gives {0, 0}, which looks like a real cell, so callers test for an empty store
// themselves. On a shared lowest row the last one enumerated wins.
Cell GameGrid::GetLowestOccupiedPosition() const {
    Cell lowest{0, 0};
    bool found = false;
    for (const auto& [cell, id] : grid) {
        if (!found || cell.y <= lowest.y) {
            lowest = cell;
            found = true;
        }
    }
    return lowest;
}

// Also refreshes `bottomEmptyRows`. With a bottom row index of 2, a lowest bubble in row 5 leaves
// 3 empty rows, and one in row 1 gives -1 and an overflow.
bool GameGrid::IsOverflow() {
    // An empty board keeps this start value. The sum is done in 64 bits because subtracting a
    // negative bottom row from it would overflow an int.
    int64_t lowest = INT_MAX;
    for (const auto& [cell, id] : grid) {
        lowest = std::min<int64_t>(lowest, cell.y);
    }
    const int64_t empty = lowest - BottomRowIndex();
    bottomEmptyRows = int(std::clamp<int64_t>(empty, INT_MIN, INT_MAX));
    return lowest < BottomRowIndex();
}

// ---- The colour census ----

void GameGrid::RecordColorId(int colorId) {
    // A negative id means no colour, and such a bubble is not counted.
    if (colorId < 0) {
        return;
    }
    distinctColors[colorId] += 1;
}

// Takes one bubble of the colour out of the count. When the last one goes, the colour itself is
// erased, counted as cleared and announced.
void GameGrid::RemoveColorId(int colorId, bool replacedOnHopper) {
    if (colorId < 0) {
        return;
    }
    int* count = distinctColors.get(colorId);
    if (!count) {
        tivra::Log::Info(tivra::Format("trying to remove colorId {0} failed", colorId));
        return;
    }
    if (*count > 1) {
        *count -= 1;
        return;
    }
    distinctColors.erase(colorId);
    // Refreshed before the event, so that a listener already sees the shorter list.
    remainingColors = GetRemainingColors();
    clearedColorsCount += 1;
    if (events.colorCleared) {
        events.colorCleared(colorId, replacedOnHopper);
    }
}

// Counts all colours left as cleared at once without raising `colorCleared`. The bubbles stay in
// the store, yet `IsEmpty` is true from here on, because it also accepts an empty census.
void GameGrid::ClearAllRemainingColors() {
    const int n = int(distinctColors.size());
    if (n > 0) {
        distinctColors.clear();
        remainingColors.clear();
        clearedColorsCount += n;
    }
}

std::vector<int> GameGrid::GetRemainingColors() const {
    std::vector<int> colors;
    for (const auto& [color, count] : distinctColors) {
        colors.push_back(color);
    }
    return colors;
}

int GameGrid::CensusCount(int colorId) const {
    const int* count = distinctColors.get(colorId);
    return count ? *count : 0;
}

// ---- Generation and row pushes ----

void GameGrid::ResetGrid() {
    // Freed without detaching one by one, so no `colorCleared` is raised; store and census are
    // emptied together below. `pushedRows` and `clearedColorsCount` keep their values.
    std::vector<BubbleId> ids = GetRemainingBubbles();
    for (BubbleId id : ids) {
        Free(id);
    }
    grid.clear();
    distinctColors.clear();
}

void GameGrid::InitializeSystem(Tivra3PrimeRandom& sharedStream) {
    gridOrigin = {frame.left + config.BubbleSize / 2, frame.top - config.BubbleSize / 2};
    pushedRows = 0;
    grid.clear();
    distinctColors.clear();
    // Connected before the starting board is built, because `Generate` judges an attempt by the
    // colours counted through these.
    gameFlow.OnColorSpawned = [this](int colorId) { RecordColorId(colorId); };
    gameFlow.OnColorRemoved = [this](int colorId, bool replacedOnHopper) { RemoveColorId(colorId, replacedOnHopper); };
    ReInitializeSystem(sharedStream);
    initialized = true;
}

// With the callbacks gone, a bubble coloured afterwards is not counted until `InitializeSystem`
// connects them again.
void GameGrid::DeinitializeSystem() {
    gameFlow.OnColorSpawned = nullptr;
    gameFlow.OnColorRemoved = nullptr;
    ResetGrid();
    initialized = false;
}

// The order of the draws is part of what a seed means: starting rows, powerup chance, then the
// board. Moving one changes the boards that follow. The stream is kept by pointer and has to
// outlive its use here.
void GameGrid::ReInitializeSystem(Tivra3PrimeRandom& sharedStream) {
    shared = &sharedStream;
    const bool ownStreams = settings.SeedVersion() > 0;
    // Above seed version 0 the grid and the spawner each get a stream of their own from the same
    // seed, so that draws by one do not shift the other's. At 0 or below both draw from the shared
    // stream.
    _random = ownStreams ? std::make_unique<Tivra3PrimeRandom>(sharedStream.GetSeed()) : nullptr;
    startingRows = ProtoUtility::RandomInt(GridStream(), settings.StartingRowsMin, settings.StartingRowsMax);
    // A chance is at most certain and at least none: the bounds are taken as such first, so that two far apart
    // never make a chance that is no number.
    const double low = std::clamp(double(settings.PowerupSpawnChanceMin), 0.0, 1.0);
    const double high = std::clamp(double(settings.PowerupSpawnChanceMax), 0.0, 1.0);
    // Blends between the bounds: 0.1 and 0.3 with a draw of 0.5 give a chance of 0.2.
    powerupSpawnChance = low + (high - low) * double(ProtoUtility::RandomFloat01(GridStream()));
    ResetGrid();
    ownSpawner = ownStreams ? std::make_unique<Tivra3PrimeRandom>(sharedStream.GetSeed()) : nullptr;
    spawner.Initialize(ownSpawner ? ownSpawner.get() : shared, gridOrigin, config.BubbleSize, config.RowHeight(),
                       config.BoardWidth, settings.Colors, startingRows);
    Generate();
}

void GameGrid::Generate() {
    availableColors.clear();
    for (const BubbleColor& color : config.BubbleColors) {
        // With `Colors` at 4, the colours whose id is below 4 are in play.
        if (color.Id < settings.Colors) {
            availableColors.push_back(color.Id);
        }
    }
    remainingColors = availableColors;
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // A further attempt goes on with the same streams where the last one stopped, so it draws
        // a different board.
        if (!grid.empty()) {
            tivra::Log::Info("Clearing grid and starting again");
            ResetGrid();
        }
        tivra::Log::Info(tivra::Format("Generation attempt {0}", attempt + 1));
        // Sets the bottom row index to 0 before the push. With a height of 10 and 5 starting rows,
        // these get the numbers 10 to 14, the bottom row becomes 5, and 5 rows stay empty.
        pushedRows = config.BoardHeight;
        spawner.GenerateSpawners(availableColors, settings.Clustering());
        possiblePowerups.clear();
        for (const PowerupDefinition& d : config.PowerupDefinitions) {
            // A `MaxSpawns` of 0 rules a powerup out; a negative one means no limit.
            if (d.Weight > 0 && d.MaxSpawns != 0) {
                possiblePowerups.set(d.Id, 0);
            }
        }
        PushRows(startingRows, true);
        if (int(distinctColors.size()) == int(settings.Colors)) {
            tivra::Log::Info("Generation sucesfull");
            break;
        }
        tivra::Log::Warning("Failed generating a grid with all required colors");
        if (attempt == kAttempts - 1) {
            tivra::Log::Warning(tivra::Format("Max attempts {0} reached without a sucesfull generation", kAttempts));
            tivra::Log::Info(tivra::Format("Continuing with {0} / {1} colors spawned", int(distinctColors.size()),
                                           int(settings.Colors)));
        }
    }
    // Replaces what removing floaters during generation did to both values. If 5 colours were
    // available and 4 made it onto the board, one counts as cleared from the start.
    remainingColors = GetRemainingColors();
    clearedColorsCount = int(availableColors.size()) - int(remainingColors.size());
}

float GameGrid::PushRows(int rowsToPush, bool instantly) {
    // Taken before `pushedRows` rises, so the new rows are placed above the ceiling: the first one
    // sits one row height over the old top row.
    pushFrom = GridPosition();
    spawner.UpdateColors(remainingColors);
    // Chances from none to certain, taken as such before they narrow: the blend of two past a float's range would
    // be no number.
    const float ongoing = float(std::clamp(double(settings.BubbleSpawnChanceOngoing), 0.0, 1.0));
    const float initial = instantly ? float(std::clamp(double(settings.BubbleSpawnChanceInitial), 0.0, 1.0)) : 1.0f;
    float chance = ongoing;
    for (int i = 0; i < rowsToPush; ++i) {
        if (initial < 1) {
            // At least 1, so a single row does not divide by zero and gets the initial chance. For
            // 5 rows from 0.4 to 0.8 the chances are 0.4, 0.5, 0.6, 0.7 and 0.8.
            const float d = float(std::max(rowsToPush, 2) - 1);
            chance = initial + std::clamp(float(i) / d, 0.0f, 1.0f) * (ongoing - initial);
        }
        PushNewRow(chance, chance < 1 && !instantly);
    }
    // Told once after the last row, because every new bubble asks for its colour at a place
    // measured from the same `pushFrom`.
    spawner.UpdatePositions(float(rowsToPush) * config.RowHeight());
    if (instantly) {
        // A completely filled block cannot have floaters, so the search is skipped.
        if (int(grid.size()) < rowsToPush * config.BoardWidth) {
            std::vector<BubbleId> floaters = GetFloatingBubbles();
            // Removed last first: freed slots and ids are reused from the latest back, so the next
            // bubbles take them in the original order.
            for (auto it = floaters.rbegin(); it != floaters.rend(); ++it) {
                DetachFromGrid(*it);
                Free(*it);
            }
        }
        return 0;
    }
    // The wait grows with each row after the first. With a delay of 0.2, 0.3 for the first row and
    // 0.1 for each more, 3 rows take 0.2 + 0.3 + 0.2 = 0.7.
    const float dropTime =
        config.RowDropTimeInitial + config.RowDropTimePerAdditionalRow * float(std::max(rowsToPush - 1, 0));
    return config.PreDropDelay + dropTime;
}

void GameGrid::PushNewRow(float bubbleSpawnChance, bool fixFloaters) {
    for (int x = 0; x < config.BoardWidth; ++x) {
        if (ProtoUtility::RandomRoll(GridStream(), bubbleSpawnChance)) {
            PushNewBubble({x, pushedRows});
        }
    }
    // Raised after the row is filled, since until then it is the new row's number, and before
    // `FixFloaters`, which needs `TopRowIndex` to mean this row.
    pushedRows += 1;
    if (fixFloaters) {
        FixFloaters();
    }
}

// Colours a bubble by its place, hangs it in the cell and may give it a powerup. Its `position`
// stays at the pushed place above the board.
void GameGrid::PushNewBubble(Cell cell) {
    const glm::vec2 p = pushFrom + GridToLocal(cell);
    const BubbleId id = NewBubble(p);
    Initialize(id, spawner.GetColorId(p));
    Get(id).AttachToGrid(cell, GetNeighbors);
    // The roll comes first, so it is drawn even when no powerup is left to place.
    if (ProtoUtility::RandomRoll(GridStream(), powerupSpawnChance) && !possiblePowerups.empty()) {
        std::vector<int> ids;
        for (const auto& [defId, count] : possiblePowerups) {
            ids.push_back(defId);
        }
        const int picked = ProtoUtility::RandomWeightedSelect(GridStream(), ids, [&](int defId) {
            const PowerupDefinition* d = config.GetPowerupDefinition(defId);
            return d ? d->Weight : 0.0;
        });
        if (const PowerupDefinition* d = config.GetPowerupDefinition(picked)) {
            Get(id).Wrap<CollectableBehaviour>(*d);
            // With a limit of 2, the second placement takes the powerup out of the draw; a
            // negative limit is not counted at all.
            if (d->MaxSpawns >= 0) {
                int& count = possiblePowerups[d->Id];
                count += 1;
                if (count >= d->MaxSpawns) {
                    possiblePowerups.erase(d->Id);
                }
            }
        }
    }
    grid.set(cell, id);
    if (events.bubbleChanged) {
        events.bubbleChanged(id);
    }
}

// Links loose bubbles to the ceiling by adding bubbles to the top row, one per round for at most
// 20 rounds. Only floaters directly below the top row can be reached that way, so the pick is made
// among those.
void GameGrid::FixFloaters() {
    for (int round = 0; round < 20; ++round) {
        const std::vector<BubbleId> floaters = GetFloatingBubbles();
        if (floaters.empty()) {
            return;
        }
        std::vector<BubbleId> candidates;
        for (BubbleId f : floaters) {
            if (Get(f).GridPosition.y == TopRowIndex() - 1) {
                candidates.push_back(f);
            }
        }
        if (candidates.empty()) {
            return;
        }
        const Cell one = Get(ProtoUtility::RandomSelectOne(GridStream(), candidates)).GridPosition;
        std::vector<Cell> slots;
        for (const Cell& offset : GetNeighbors(one)) {
            // Rows grow upwards, so an offset of 1 is the row above.
            if (offset.y != 1) {
                continue;
            }
            const Cell c{one.x + offset.x, one.y + 1};
            if (c.x >= 0 && c.x < config.BoardWidth && !IsOccupied(c)) {
                slots.push_back(c);
            }
        }
        if (!slots.empty()) {
            PushNewBubble(ProtoUtility::RandomSelectOne(GridStream(), slots));
        }
    }
}

// The lower edge of the lowest row in play. It stays at one height, as the grid sinks by as much
// as the bottom row index rises.
float GameGrid::LosingLineY() const {
    return GridToWorld({0, BottomRowIndex()}).y - config.BubbleSize / 2;
}

// Dropping n rows is worked out as lowering the lowest bubble by n cells in the present grid. With
// a bottom row of 5, a lowest bubble in row 10 and a drop of 2, it reaches row 8 and 4 rows
// remain; 0 or less means the drop would lose. The line is not drawn below the losing line.
float GameGrid::CalculateDropLineHeight(int rowsToDrop, int& rowsBeforeLosing) const {
    const int lowest = (grid.empty() ? 0 : GetLowestOccupiedPosition().y) - rowsToDrop;
    rowsBeforeLosing = lowest - BottomRowIndex() + 1;
    return std::max(LosingLineY(), GridToWorld({0, lowest}).y - config.BubbleSize / 2);
}

}  // namespace Tivra3PrimeBubblePopper
