#pragma once
// The board inside the model: spaces that hold at most one gem and one gold block, the registries of live gems
// and blocks, the pending selection, and the supplier that fills empty spaces from the seeded stream. Columns
// count from 0 at the left, rows from 0 at the bottom; gems fall toward row 0.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/match3/rules/actions.h"
#include "games/match3/rules/enums.h"
#include "games/match3/rules/events.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeMatch3 {

class SpaceModel;
class MatchProcess;
class GeneralPurposeTimer;

struct LastFallInfo {
    int LastFallTime = -1000000;
    int LastFallVf_inMilimetersPerSecond = 0;
};

class GemModel;

// What a space runs to destroy the gem it holds: pointed at the gem's Destroy as the gem enters the space,
// cleared as the gem falls out of it.
struct GemDestructorHolder {
    void (GemModel::*destructor)() = nullptr;
    GemModel* context = nullptr;
};

class GemModel : public Lockable {
public:
    GemModel(GemColor color, GemType type, bool dispatchCreationEvent);

    std::string GemID;
    GemColor gemColor;
    GemType gemType;
    RocketDirection rocketDirection = RocketDirection::None;
    // Gems, blocks and spaces are never freed before the run's end (each stays in its warehouse's or the
    // board's arena once made), so this pointer cannot outlive what it names.
    SpaceModel* CurrentSpace = nullptr;
    LastFallInfo lastFallInfo;
    bool IsExcludedFromSpecialGemAoE = false;

    std::string ToString() const override;
    GemPositionVO Position() const;
    void SetCurrentSpace(SpaceModel* space, GemDestructorHolder* holder);
    void ConvertGemToType(GemType type);
    void SetRocketDirection();
    void Destroy();
};

class BlockModel {
public:
    BlockModel();
    std::string BlockID;
    void Destroy();
};

class SpaceModel {
public:
    SpaceModel(int x, int y) : X(x), Y(y) {}
    const int X;
    const int Y;
    // The gem and block on this space, or none; both stay in their warehouse's arena to the run's end.
    GemModel* Gem = nullptr;
    BlockModel* Block = nullptr;
    GemDestructorHolder gemDestructorHolder;

    void SetGem(GemModel* gem, bool isBoardResize = false);
    void SetBlock(BlockModel* block) { Block = block; }
    void DestroyBlock();
    void SwapGems(SpaceModel& other);
    void TakeGem(SpaceModel& source);
    // Runs the holder's destructor; no event.
    void DestroyGem(bool shouldDestroyBlock);
    SpaceModel* GetNeighbor(int dx, int dy) const;
    bool IsNeighbor(const SpaceModel& space) const;
    std::string ToString() const;
};

class GemsWarehouseModel {
public:
    static GemsWarehouseModel& GetWarehouse();
    GemModel* CreateGem(GemColor color, GemType type, bool dispatchCreationEvent);
    GemModel* GetGem(const std::string& id) const;
    void RecycleGem(GemModel* gem);
    int Count() const { return int(gems.size()); }

private:
    std::map<std::string, GemModel*> gems;
    std::deque<std::unique_ptr<GemModel>> arena;
};

class BlocksWarehouseModel {
public:
    static BlocksWarehouseModel& GetWarehouse();
    BlockModel* CreateBlock(SpaceModel& space, bool isFromSet);
    BlockModel* GetBlock(const std::string& id) const;
    int GetNumberOfBlocks() const { return int(blocks.size()); }
    void DestroyBlock(BlockModel* block);
    bool AllBlocksDestroyedByUser = true;

private:
    std::map<std::string, BlockModel*> blocks;
    std::deque<std::unique_ptr<BlockModel>> arena;
};

class GemSelectionModel {
public:
    void OnGemSelect(const std::string& gemId, bool fromDoubleTap, const PointerEventData* pointer);
    void OnGemSwap(const std::string& gemId, int dx, int dy, const PointerEventData* pointer);
    void PerformSwap(GemModel* gemA, GemModel* gemB, const PointerEventData* pointer);
    bool PerformComboSwap(GemModel* gemA, GemModel* gemB);
    void ClearSelection();
    void GemNoLongerSelectable(GemModel* gem);
    // A gem of the warehouse's arena, which keeps every gem to the run's end; cleared when the gem is recycled.
    GemModel* LastSelection = nullptr;
};

class BoardGemsSupplier {
public:
    void Initialize(Tivra3PrimeAPI::Tivra3PrimeRandom& random);
    void UpdateDimensions();
    std::vector<GemModel*> FillGems(bool allowMatches, const std::vector<GemType>& specialGems);
    void OnMatch(const std::vector<GemModel*>& gems);

private:
    std::unique_ptr<MatchProcess> matchRemover;
    bool matchDuringGemsFill = false;
    std::vector<std::vector<bool>> spacesInGemsFill;
    // The model's seeded stream, which the model owns for as long as its board.
    Tivra3PrimeAPI::Tivra3PrimeRandom* random = nullptr;
};

namespace GemModelUtils {
GemColor GetRandomGemColor(Tivra3PrimeAPI::Tivra3PrimeRandom& random);
// A debug build's colour count (3 to 7); -1, and ignored, everywhere else.
inline int DebugGemCount = -1;
}  // namespace GemModelUtils

// Draws from the inclusive range [0, count - 1] with the SDK's unsigned overload; no draw for a count below 2.
inline int DrawIndex(Tivra3PrimeAPI::Tivra3PrimeRandom& random, int count) {
    if (count < 1) {
        return 0;
    }
    return int(random.GetNextRange(0u, uint32_t(count - 1)));
}

class BoardModel {
public:
    explicit BoardModel(uint32_t seed);
    ~BoardModel();
    static BoardModel& GetBoard();

    SpaceModel* GetSpace(int x, int y) const;
    const std::vector<std::vector<SpaceModel*>>& Spaces() const { return spaces; }
    void ResetBoard(const std::vector<GemType>& specialGemsToCarryOver);
    bool IsIdle() const;
    bool IsStatic() const;
    void UnlockGems(GameAction* finishedAction);
    bool ActivateSpecialGems();
    GemColor GetColorWithMostOccurrences() const;
    void OnPartyTimeActive();
    void DestroyGemsWithPartyTimeRemovedColors();
    void DebugDestroyGemsWithBlocks();
    void OnGameAction(int duration);
    void ReduceGameDuration(int ms);
    void CancelSpawnBlock();
    // Every gem of the board in board order: columns from 0, each from row 0 up.
    std::vector<GemModel*> Gems() const;

    // Resizing and blocks.
    bool ExtendDimensions(int& addedColumn, int& addedRow);
    std::vector<SpaceModel*> ReduceDimensions(int& removedColumn, int& removedRow);
    void ExtendDimensionsToInitialSize();
    int CalculateGemColors() const;
    int CalculateBlockSpawnRate() const;
    void PlaceBlocks(int count, bool isFromSet);
    int FreeSpaces() const;
    void SpawnBlock();
    void OnSpawnBlockTimeout();
    void SpawnBlocks();
    void SpawnExtraBlocks();
    void OnBalanceBoardCheckBlocksTimeout();
    void OnIntroComplete();
    void DestroyAllBlocksBySystem();
    bool AtMinimumArea() const;

    BoardGemsSupplier Supplier;
    Tivra3PrimeAPI::Tivra3PrimeRandom Random;
    bool addColumn = true;
    bool removeColumn = true;
    int currentBlocksIndex = 0;
    float gemColorSlope = 0;
    float blockSpawnRateSlope = 0;
    int MinBoardSize = 0;
    int MaxBoardSize = 0;
    std::unique_ptr<GeneralPurposeTimer> balanceTimer;
    std::unique_ptr<GeneralPurposeTimer> spawnTimer;
    bool introComplete = false;
    int CurrentStage = 0;

private:
    std::vector<std::vector<SpaceModel*>> spaces;
    std::deque<std::unique_ptr<SpaceModel>> spaceArena;
    void BuildSpaces(int columns, int rows);
    void StartBalanceTimer();
};

}  // namespace Tivra3PrimeMatch3
