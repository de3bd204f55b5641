#pragma once
// The board: every bubble of the game (board, hopper, flight), the hex grid's cell store hanging from the ceiling,
// the colour census, the seeded generation of the starting board and the rows pushed in at the top, and a bubble's
// flight and the powerups it carries. The cell store and the census enumerate in insertion order with a freed slot
// refilled first (the one freed last): the draws over them depend on it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/slot_map.h"
#include "games/bubbles/rules/bubble.h"
#include "games/bubbles/rules/geometry.h"
#include "games/bubbles/rules/spawner.h"
#include "games/bubbles/rules/tuning.h"

namespace Tivra3PrimeBubblePopper {

struct ShotResolution {
    bool Overflow = false;
    bool GridCleared = false;
    std::vector<BubbleId> Matches;
    std::vector<BubbleId> Floaters;
    // Collectables picked up, by the world position they popped at.
    std::vector<std::pair<glm::vec2, int>> Powerups;
    // Where each popped and dropped bubble stood, for the effects (the ids are free again by then).
    std::vector<std::pair<glm::vec2, int>> matchPlaces;
    std::vector<std::pair<glm::vec2, int>> floaterPlaces;
};

// What the board tells its owner while it changes.
struct BoardEvents {
    std::function<void(int colorId, bool replacedOnHopper)> colorCleared;
    std::function<void(BubbleId)> bubbleChanged;  // made, recoloured or given a powerup
    std::function<void(BubbleId)> bubbleFreed;
    std::function<void(glm::vec2)> wallBounce;
    std::function<void(EPowerup kind, int strength)> powerupStrike;
    // A powerup's effect placed at a world point, at a scale; a bolt through world points in order.
    std::function<void(const ParticleEffectTemplate&, glm::vec2 at, float scale)> placeEffect;
    std::function<void(const LineEffectTemplate&, const std::vector<glm::vec2>& points)> placeLine;
};

class GameGrid {
public:
    GameGrid(const GridConfigSO& config, BubblePopperDataLocker& settings, Frame frame);

    BoardEvents events;

    // ---- Bubbles ----
    // The channel the bubbles announce their colours, bounces and looks on; the match listens to the rest.
    GameFlowSO gameFlow;
    // Takes a bubble from the pool at a world position.
    BubbleId NewBubble(glm::vec2 position);
    // Gives a bubble back to the pool.
    void Free(BubbleId id);
    Bubble& Get(BubbleId id) { return factory.At(id); }
    const Bubble& Get(BubbleId id) const { return factory.At(id); }
    bool IsLive(BubbleId id) const { return id >= 0 && id < factory.Created() && factory.At(id).live; }
    // Gives a fresh bubble its colour; the census counts it.
    void Initialize(BubbleId id, int colorId);
    void OverrideColor(BubbleId id, int colorId, bool replacedOnHopper);
    int LiveBubbleCount() const { return factory.Active(); }
    // One more than the highest id a bubble has had.
    int Capacity() const { return factory.Created(); }
    BubbleFactory& Factory() { return factory; }
    const GridConfigSO& Config() const { return config; }

    // ---- Geometry ----
    glm::vec2 GridOrigin() const { return gridOrigin; }
    // The grid's position at rest, after the rows pushed so far.
    glm::vec2 GridPosition() const;
    glm::vec2 GridToLocal(Cell cell) const;
    glm::vec2 GridToWorld(Cell cell) const { return GridPosition() + GridToLocal(cell); }
    Cell WorldToGrid(glm::vec2 point) const;
    int TopRowIndex() const { return pushedRows - 1; }
    int BottomRowIndex() const { return pushedRows - config.BoardHeight; }
    bool IsValidGridPosition(Cell cell) const {
        return cell.x >= 0 && cell.x < config.BoardWidth && cell.y <= TopRowIndex();
    }
    const Frame& GetFrame() const { return frame; }
    float BubbleRadius() const { return config.BubbleSize * 0.5f; }
    std::vector<CircleTarget> Targets() const;

    // ---- The cell store ----
    bool IsOccupied(Cell cell) const { return grid.contains(cell); }
    std::optional<BubbleId> TryGetBubble(Cell cell) const;
    void AttachToGrid(BubbleId id, Cell cell, glm::vec2 point);
    void DetachFromGrid(BubbleId id);
    std::optional<Cell> GetAttachPosition(glm::vec2 bubblePosition, glm::vec2& hitPoint) const;
    ShotResolution HandleBubbleReachingGrid(BubbleId id, glm::vec2 hitPoint);
    std::vector<BubbleId> GetMatchingBubbles(BubbleId id) const;
    std::vector<BubbleId> GetFloatingBubbles() const;
    std::vector<BubbleId> GetRemainingBubbles() const;
    Cell GetLowestOccupiedPosition() const;
    bool IsOverflow();
    bool IsEmpty() const { return grid.empty() || distinctColors.empty(); }
    const tivra::SlotMap<Cell, BubbleId>& Store() const { return grid; }

    // ---- The colour census ----
    void RecordColorId(int colorId);
    void RemoveColorId(int colorId, bool replacedOnHopper);
    void ClearAllRemainingColors();
    std::vector<int> GetRemainingColors() const;
    int CensusCount(int colorId) const;
    const std::vector<int>& AvailableColors() const { return availableColors; }
    const std::vector<int>& RemainingColors() const { return remainingColors; }
    int ClearedColorsCount() const { return clearedColorsCount; }
    int BottomEmptyRows() const { return bottomEmptyRows; }

    // ---- Life cycle, generation and row pushes ----
    // The first set-up: the grid's origin, no rows pushed, an empty store and census, the census listening to the
    // colour events; then the starting board as `ReInitializeSystem` builds it. `shared` is the game's stream,
    // seeded with the start record's seed.
    void InitializeSystem(Tivra3PrimeRandom& shared);
    // Every later set-up: draws the round's starting rows and powerup chance and builds the starting board (up to
    // three tries for every colour).
    void ReInitializeSystem(Tivra3PrimeRandom& shared);
    // The game is over: the census stops listening and the board is emptied.
    void DeinitializeSystem();
    bool IsInitialized() const { return initialized; }
    // Pushes rows in at the top; the seconds until the board has moved (0 when instant).
    float PushRows(int rowsToPush, bool instantly);
    // Returns every bubble of the store to its pool and empties the store and the census.
    void ResetGrid();
    int StartingRows() const { return startingRows; }
    double PowerupSpawnChance() const { return powerupSpawnChance; }
    const Spawner& GetSpawner() const { return spawner; }
    // The drop line's height for a drop of `rowsToDrop` rows, and the rows left before losing.
    float CalculateDropLineHeight(int rowsToDrop, int& rowsBeforeLosing) const;
    float LosingLineY() const;

    // ---- Flight ----
    // Advances a flying bubble; true with the result when the flight ended.
    bool Move(BubbleId id, float distance, float radius, MoveEndResult& result);
    void MoveEnded(BubbleId id, const MoveEndResult& result);

private:
    void Generate();
    void PushNewRow(float bubbleSpawnChance, bool fixFloaters);
    void PushNewBubble(Cell cell);
    void FixFloaters();
    Tivra3PrimeRandom& GridStream() { return _random ? *_random : *shared; }

    const GridConfigSO& config;
    BubblePopperDataLocker& settings;
    Frame frame;
    glm::vec2 gridOrigin{0};
    BubbleFactory factory;
    tivra::SlotMap<Cell, BubbleId> grid;
    tivra::SlotMap<int, int> distinctColors;
    std::vector<int> availableColors;
    std::vector<int> remainingColors;
    int clearedColorsCount = 0;
    int bottomEmptyRows = 0;
    bool initialized = false;
    int pushedRows = 0;
    int startingRows = 0;
    double powerupSpawnChance = 0;
    glm::vec2 pushFrom{0};  // where rows are placed while they are pushed: the grid's place before the push
    tivra::SlotMap<int, int> possiblePowerups;  // definition id to placements so far
    // The match's shared stream: the match holds it beside this board.
    Tivra3PrimeRandom* shared = nullptr;
    std::unique_ptr<Tivra3PrimeRandom> _random;
    std::unique_ptr<Tivra3PrimeRandom> ownSpawner;
    Spawner spawner;
};

}  // namespace Tivra3PrimeBubblePopper
