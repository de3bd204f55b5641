/*
 * Grows, shrinks and wraps the board, and drives the block supply that decides when this happens.
 * Timers place blocks and compare their number with a share of the board area; crossing a
 * threshold only sets a queue flag on the gameplay model, and the board actions below do the
 * resizing. Each of these actions locks the gems when built, changes the dimensions and dispatches
 * the new size at its start, and does its follow-up work at its end. Dimensions live in the shared
 * constants, so they must be updated before spaces, supplier and gem colors are recomputed from
 * them.
 */
#include "games/match3/rules/dynamic_board.h"

#include "games/match3/rules/context.h"
#include "games/match3/rules/model.h"
#include "legacy/halvex_math.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeMatch3 {

using Tivra3PrimeLegacy::GameEndType;
using Tivra3PrimeLegacy::HalvexMath;

namespace {

// Called from the action constructors, so the gems are locked as soon as an action exists, before
// it starts. The second argument is the parent action, or null for an action that has none.
void LockEveryGem(GameAction* action, GameAction* current) {
    for (GemModel* gem : Board().Gems()) {
        gem->Lock(action, current);
    }
}

}  // namespace

// Placement: two draws a block, the edge test in single precision.
void BoardModel::PlaceBlocks(int count, bool isFromSet) {
    // Sorts the spaces without a block into border and interior lists, then picks from one of them
    // for each block. A count above the number of free spaces places only as many as fit, and a
    // count of zero or less places none.
    GameModelConstants& k = Constants();
    std::vector<SpaceModel*> edge;
    std::vector<SpaceModel*> inner;
    for (int x = 0; x < k.BOARD_COLUMNS; ++x) {
        for (int y = 0; y < k.BOARD_ROWS; ++y) {
            SpaceModel* space = GetSpace(x, y);
            if (space->Block) {
                continue;
            }
            bool onEdge = x == 0 || y == 0 || x == k.BOARD_COLUMNS - 1 || y == k.BOARD_ROWS - 1;
            (onEdge ? edge : inner).push_back(space);
        }
    }
    BlocksWarehouseModel& warehouse = BlocksWarehouseModel::GetWarehouse();
    for (int i = 0; i < count && !(edge.empty() && inner.empty()); ++i) {
        // Drawn even when one list is empty and the choice is forced, so the number of draws per
        // block does not depend on the board. With an edge chance of 0.7, a draw of 60 gives 0.6
        // and picks the edge; 80 picks the interior.
        uint32_t r = Random.GetNextRange(0u, 100u);
        bool useEdge = !edge.empty() && (inner.empty() || k.EDGE_BLOCK_SPAWN_CHANCE >= float(r) / 100.0f);
        std::vector<SpaceModel*>& list = useEdge ? edge : inner;
        int index = DrawIndex(Random, int(list.size()));
        SpaceModel* space = list[size_t(index)];
        // Taking the space out of its list keeps a later turn of the loop from choosing it again.
        list.erase(list.begin() + index);
        warehouse.CreateBlock(*space, isFromSet);
    }
}

// Free means without a block; whether the space holds a gem plays no part.
int BoardModel::FreeSpaces() const {
    int free = 0;
    for (const auto& column : Spaces()) {
        for (SpaceModel* space : column) {
            free += space->Block ? 0 : 1;
        }
    }
    return free;
}

bool BoardModel::AtMinimumArea() const {
    GameModelConstants& k = Constants();
    return k.Area() <= k.MIN_BOARD_COLUMNS * k.MIN_BOARD_ROWS;
}

// Lays a whole set of blocks and has three sources for its size. Balance mode derives it from the
// area: a share of 0.2 on a 6 by 6 board gives 7.2, rounded to 7. Default mode takes the next
// entry of the sequence and places nothing once that is used up. Otherwise BLOCKS is used as it
// stands.
void BoardModel::SpawnBlocks() {
    GameModelConstants& k = Constants();
    if (k.BALANCE_BOARD_ENABLED) {
        k.BLOCKS = HalvexMath::Round(k.BLOCK_PERCENTAGE_TO_SPAWN * float(k.BOARD_COLUMNS) * float(k.BOARD_ROWS));
        if (k.BALANCE_BOARD_CHECK_BLOCK_TIMER > 0) {
            if (balanceTimer) {
                balanceTimer->StopTimer();
                Gameplay().Retire(std::move(balanceTimer));
            }
            // The callback captures nothing and looks up the board when it fires, so it holds no
            // pointer to a particular BoardModel.
            balanceTimer = std::make_unique<GeneralPurposeTimer>(k.BALANCE_BOARD_CHECK_BLOCK_TIMER, 10,
                                                                 TimerReason::BalanceBoardTimer,
                                                                 [] { Board().OnBalanceBoardCheckBlocksTimeout(); });
        }
    } else if (k.IS_DEFAULT) {
        if (currentBlocksIndex >= int(k.BLOCKS_SEQUENCE.size())) {
            return;
        }
        k.BLOCKS = k.BLOCKS_SEQUENCE[size_t(currentBlocksIndex++)];
    }
    if (k.BLOCKS < 1) {
        return;
    }
    PlaceBlocks(k.BLOCKS, true);
    // Before the intro is over the timer is only created; OnIntroComplete then starts it.
    if (balanceTimer && introComplete) {
        balanceTimer->StartTimer();
    }
}

// Returns the wait before the next block in milliseconds, growing linearly with the area. With a
// slope of 20, a minimum size of 25 and a base of 1000, an area of 36 gives 20 * 11 + 1000 = 1220.
int BoardModel::CalculateBlockSpawnRate() const {
    GameModelConstants& k = Constants();
    int area = k.Area();
    float period;
    // At full size without wrapping the wait drops to 50, which fills the board quickly and leads
    // to the end of the game in OnSpawnBlockTimeout.
    if (area == MaxBoardSize && !k.BALANCE_BOARD_WRAPPING) {
        period = 50.0f;
    } else {
        period = blockSpawnRateSlope * float(area - MinBoardSize) + float(k.MIN_BLOCK_SPAWN_RATE);
    }
    // Applies when few blocks are left, and to the fixed 50 as well. A multiplier of 0.5 would
    // turn 1220 into 610.
    if (k.BLOCKS_PERCENTAGE_TO_THROTTLE_SPAWN_RATE * float(area) >=
        float(BlocksWarehouseModel::GetWarehouse().GetNumberOfBlocks())) {
        period *= k.BLOCK_SPAWN_RATE_MULTIPLIER;
    }
    return HalvexMath::Round(period);
}

// Places nothing itself: it arms a one-block timer whose timeout does the placing and usually
// calls back here. The period is computed anew on each call because area and block count change
// between blocks.
void BoardModel::SpawnBlock() {
    GameModelConstants& k = Constants();
    int period = CalculateBlockSpawnRate();
    Tivra3PrimeLegacy::Logger::Debug("Block spawn rate for " + std::to_string(k.BOARD_COLUMNS) + "x" +
                                     std::to_string(k.BOARD_ROWS) + " board: " + std::to_string(period) +
                                     " milliseconds");
    if (!spawnTimer) {
        spawnTimer = std::make_unique<GeneralPurposeTimer>(period, 10, TimerReason::SpawnBlockTimer,
                                                           [] { Board().OnSpawnBlockTimeout(); });
    }
    spawnTimer->StartTimer(period);
}

void BoardModel::OnSpawnBlockTimeout() {
    GameModelConstants& k = Constants();
    // A full board ends the chain here without rearming the timer. The same test after placing is
    // the one that ends the game, when this block took the last free space.
    if (FreeSpaces() == 0) {
        return;
    }
    PlaceBlocks(1, false);
    if (FreeSpaces() == 0) {
        TheModel().Runtime().GetLifeCycle().EndGame(GameEndType::COMPLETE);
        return;
    }
    int area = k.Area();
    // Growth is decided here only when no separate check timer is configured; otherwise
    // OnBalanceBoardCheckBlocksTimeout decides. With a share of 0.5 and an area of 30, the 15th
    // block queues the extension. The timer is then left unarmed, and in balance mode
    // ExtendBoardGA arms it again at its end.
    if (!k.BALANCE_BOARD_WRAPPING && k.BALANCE_BOARD_CHECK_BLOCK_TIMER == 0 && area < MaxBoardSize &&
        float(BlocksWarehouseModel::GetWarehouse().GetNumberOfBlocks()) >= k.BLOCK_PERCENTAGE_TO_EXPAND * float(area)) {
        Gameplay().QueueBoardExtension = true;
        return;
    }
    SpawnBlock();
}

void BoardModel::SpawnExtraBlocks() {
    GameModelConstants& k = Constants();
    int n =
        HalvexMath::Round(k.BLOCK_PERCENTAGE_TO_SPAWN_ON_POWER_UP_USAGE * float(k.BOARD_COLUMNS) * float(k.BOARD_ROWS));
    // Capped at the free spaces. Unlike the timed path, this one neither tests for a full board
    // nor queues an extension.
    PlaceBlocks(std::min(n, FreeSpaces()), true);
}

void BoardModel::OnBalanceBoardCheckBlocksTimeout() {
    GameModelConstants& k = Constants();
    int area = k.Area();
    // At the smallest or largest size the check stops without rearming; the SpawnBlocks call after
    // a later resize can create a new timer.
    if (area <= MinBoardSize || area >= MaxBoardSize) {
        return;
    }
    if (float(BlocksWarehouseModel::GetWarehouse().GetNumberOfBlocks()) >= k.BLOCK_PERCENTAGE_TO_EXPAND * float(area)) {
        Gameplay().QueueBoardExtension = true;
        return;
    }
    if (balanceTimer) {
        // This code runs inside that timer's own callback, so assigning over balanceTimer directly
        // would destroy the timer while it is still executing. Ownership is moved to Retire first.
        Gameplay().Retire(std::move(balanceTimer));
    }
    balanceTimer =
        std::make_unique<GeneralPurposeTimer>(k.BALANCE_BOARD_CHECK_BLOCK_TIMER, 10, TimerReason::BalanceBoardTimer,
                                              [] { Board().OnBalanceBoardCheckBlocksTimeout(); });
    balanceTimer->StartTimer();
}

void BoardModel::OnIntroComplete() {
    // Set before anything else because SpawnBlocks reads it to decide whether a timer it creates
    // may start at once.
    introComplete = true;
    if (Constants().BALANCE_BOARD_ENABLED) {
        SpawnBlock();
        if (balanceTimer) {
            balanceTimer->StartTimer();
        }
    }
}

// Scales the color count linearly with the area. A slope of 0.05, a minimum size of 25 and 4
// minimum colors give 0.05 * 20 + 4 = 5 at an area of 45.
int BoardModel::CalculateGemColors() const {
    GameModelConstants& k = Constants();
    int colors = HalvexMath::Round(gemColorSlope * float(k.Area() - MinBoardSize) + float(k.MIN_GEM_COLORS));
    Tivra3PrimeLegacy::Logger::Debug("Number of gem colors for " + std::to_string(k.BOARD_COLUMNS) + "x" +
                                     std::to_string(k.BOARD_ROWS) + " board: " + std::to_string(colors));
    return colors;
}

// Adds one column or one row, taking turns while both sides can grow. The index of the added line
// goes into its out parameter and the other stays -1. From 5 by 5 with a maximum of 7 by 6 and a
// column due first, the steps are 6 by 5, 6 by 6 and 7 by 6; the next call returns false and
// changes nothing.
bool BoardModel::ExtendDimensions(int& addedColumn, int& addedRow) {
    GameModelConstants& k = Constants();
    addedColumn = -1;
    addedRow = -1;
    if (addColumn && k.BOARD_COLUMNS < k.MAX_BOARD_COLUMNS) {
        ++k.BOARD_COLUMNS;
        addedColumn = k.BOARD_COLUMNS - 1;
        // The turn passes to rows only if rows can still grow; otherwise columns keep it until
        // they reach their limit.
        if (k.BOARD_ROWS < k.MAX_BOARD_ROWS) {
            addColumn = false;
        }
    } else if (k.BOARD_ROWS < k.MAX_BOARD_ROWS) {
        ++k.BOARD_ROWS;
        addedRow = k.BOARD_ROWS - 1;
        if (k.BOARD_COLUMNS < k.MAX_BOARD_COLUMNS) {
            addColumn = true;
        }
    } else {
        return false;
    }
    // Relies on the new dimensions already being stored, as does CalculateGemColors, which reads
    // the area from the constants.
    BuildSpaces(k.BOARD_COLUMNS, k.BOARD_ROWS);
    Supplier.UpdateDimensions();
    k.GEM_COLORS.Set(CalculateGemColors());
    return true;
}

// Removes the last column or row, alternating like ExtendDimensions, and returns its spaces. An
// empty result means both sides are at their minimum. The caller still dereferences the returned
// pointers after BuildSpaces has run, so BuildSpaces must keep trimmed spaces alive.
std::vector<SpaceModel*> BoardModel::ReduceDimensions(int& removedColumn, int& removedRow) {
    GameModelConstants& k = Constants();
    removedColumn = -1;
    removedRow = -1;
    std::vector<SpaceModel*> removed;
    if (removeColumn && k.BOARD_COLUMNS > k.MIN_BOARD_COLUMNS) {
        // The spaces are collected before the dimension is lowered, while the last line is still
        // part of the board. Going from 6 to 5 columns collects x = 5 and reports removedColumn as
        // 5.
        int x = k.BOARD_COLUMNS - 1;
        for (int y = 0; y < k.BOARD_ROWS; ++y) {
            removed.push_back(GetSpace(x, y));
        }
        --k.BOARD_COLUMNS;
        removedColumn = k.BOARD_COLUMNS;
        if (k.BOARD_ROWS > k.MIN_BOARD_ROWS) {
            removeColumn = false;
        }
    } else if (k.BOARD_ROWS > k.MIN_BOARD_ROWS) {
        int y = k.BOARD_ROWS - 1;
        for (int x = 0; x < k.BOARD_COLUMNS; ++x) {
            removed.push_back(GetSpace(x, y));
        }
        --k.BOARD_ROWS;
        removedRow = k.BOARD_ROWS;
        if (k.BOARD_COLUMNS > k.MIN_BOARD_COLUMNS) {
            removeColumn = true;
        }
    } else {
        return {};
    }
    BuildSpaces(k.BOARD_COLUMNS, k.BOARD_ROWS);
    Supplier.UpdateDimensions();
    k.GEM_COLORS.Set(CalculateGemColors());
    if (k.BALANCE_BOARD_WRAPPING) {
        ++CurrentStage;
    }
    return removed;
}

void BoardModel::ExtendDimensionsToInitialSize() {
    GameModelConstants& k = Constants();
    k.BOARD_COLUMNS = k.INITIAL_COLUMNS;
    k.BOARD_ROWS = k.INITIAL_ROWS;
    k.GEM_COLORS.Set(k.INITIAL_GEM_COLORS);
    // Adds up over wraps, so each round of balance mode lays a denser set: 0.2 with a scaling of
    // 0.05 becomes 0.25, then 0.3.
    k.BLOCK_PERCENTAGE_TO_SPAWN += k.BLOCK_SPAWN_SCALING;
    addColumn = true;
    removeColumn = true;
    if (Gameplay()._levelCompleteDetector->GetCurrentLevel() < k.MAX_LEVEL) {
        ScoreModel& score = Score();
        score.ScoreMultiplier(score.ScoreMultiplier() + 1);
    }
    BuildSpaces(k.BOARD_COLUMNS, k.BOARD_ROWS);
    Supplier.UpdateDimensions();
    if (k.BALANCE_BOARD_WRAPPING) {
        CurrentStage = 0;
    }
}

void BoardModel::DestroyAllBlocksBySystem() {
    BlocksWarehouseModel& warehouse = BlocksWarehouseModel::GetWarehouse();
    // While this is false, BlocksWarehouseModel::DestroyBlock skips its threshold step, so
    // clearing the board here cannot queue a reduction or a party. It must be true again before
    // play goes on, or the player's clears would no longer count towards the threshold.
    warehouse.AllBlocksDestroyedByUser = false;
    for (const auto& column : Spaces()) {
        for (SpaceModel* space : column) {
            space->DestroyBlock();
        }
    }
    warehouse.AllBlocksDestroyedByUser = true;
}

void BlocksWarehouseModel::DestroyBlock(BlockModel* block) {
    // Erased first so that the threshold below is tested against the blocks that remain. The block
    // pointer is not used after this.
    blocks.erase(block->BlockID);
    GameplayModel& g = Gameplay();
    GameModelConstants& k = Constants();
    g._levelCompleteDetector->OnBlockDestroyed();
    g._tooltipModel->AddTooltip(TooltipType::DestroyBlock, nullptr, SuggestedSwapDirection::None);
    if (k.MULTI_LEVEL_ENABLED && !k.BALANCE_BOARD_ENABLED) {
        g._tooltipModel->AddTooltip(TooltipType::ClearAllBlocksToLevelUp, nullptr, SuggestedSwapDirection::None);
    } else if (k.BALANCE_BOARD_WRAPPING) {
        g._tooltipModel->AddTooltip(TooltipType::ClearBlocksToShrink, nullptr, SuggestedSwapDirection::None);
    }
    // With a share of 0.1 and an area of 36 the limit is 3.6, so the step is reached once 3 blocks
    // are left.
    if (float(GetNumberOfBlocks()) <= k.BLOCK_PERCENTAGE_TO_REDUCE * float(k.Area()) && AllBlocksDestroyedByUser) {
        Dispatch(BlocksThresholdClearedEvent());
        if (!k.BALANCE_BOARD_ENABLED && k.MULTI_LEVEL_ENABLED) {
            // The flag test makes the first crossing count: further blocks destroyed below the
            // limit do not renew the timestamp. Block spawning is cancelled until ReduceBoardGA
            // ends, and resumes there if the board is above its minimum.
            g.QueuePartyTime();
        } else if (k.BALANCE_BOARD_ENABLED && !g.QueueBoardReduction) {
            g.QueueBoardReduction = true;
            g.QueueBoardReductionTimestamp = Now();
            Board().CancelSpawnBlock();
        }
    }
}

// Actions.

ExtendBoardGA::ExtendBoardGA() {
    LockEveryGem(this, nullptr);
}

void ExtendBoardGA::OnStartAction() {
    BoardModel& board = Board();
    int column = -1;
    int row = -1;
    // At maximum size nothing changes and no event is sent, but OnEndAction is a separate step and
    // does not depend on this result.
    if (!board.ExtendDimensions(column, row)) {
        return;
    }
    GameplayModel& g = Gameplay();
    g._gemSelection->GemNoLongerSelectable(g._gemSelection->LastSelection);
    Dispatch(BoardSizeChangeEvent(true, column, row, 100, {}));
    // Below full size the old blocks are cleared because OnEndAction lays a new set for the larger
    // area. At full size they stay.
    if (Constants().BALANCE_BOARD_ENABLED && Constants().Area() < board.MaxBoardSize) {
        board.DestroyAllBlocksBySystem();
    }
}

void ExtendBoardGA::OnEndAction() {
    GameplayModel& g = Gameplay();
    BoardModel& board = Board();
    g.CheckQueuedPartyTime();
    if (Constants().BALANCE_BOARD_ENABLED) {
        if (Constants().Area() >= board.MaxBoardSize) {
            // The largest board takes no more input; the spawn timer armed below goes on filling
            // it.
            TheModel().BlockInput = true;
        } else {
            board.SpawnBlocks();
        }
        board.SpawnBlock();
    }
    g.QueueBoardExtension = false;
}

ReduceBoardGA::ReduceBoardGA() {
    LockEveryGem(this, nullptr);
}

void ReduceBoardGA::OnStartAction() {
    BoardModel& board = Board();
    int column = -1;
    int row = -1;
    std::vector<SpaceModel*> removed = board.ReduceDimensions(column, row);
    if (removed.empty()) {
        return;
    }
    std::vector<std::string> ids;
    // The gem ids are read before DestroyGem, since the event dispatched below needs them after
    // the gems are gone.
    for (SpaceModel* space : removed) {
        if (space->Gem) {
            ids.push_back(space->Gem->GemID);
        }
        space->DestroyGem(true);
    }
    GameplayModel& g = Gameplay();
    g._gemSelection->GemNoLongerSelectable(g._gemSelection->LastSelection);
    Dispatch(BoardSizeChangeEvent(false, column, row, 100, ids));
}

void ReduceBoardGA::OnEndAction() {
    GameplayModel& g = Gameplay();
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    g.CheckQueuedPartyTime();
    // Cleared before new blocks are laid, so that the threshold can be crossed and queued again on
    // the smaller board.
    g.QueueBoardReduction = false;
    if (!k.BALANCE_BOARD_ENABLED) {
        return;
    }
    if (board.AtMinimumArea()) {
        if (k.BALANCE_BOARD_WRAPPING) {
            // Only noted here; OnTriggerNewActions reads it to start the wrap, so it has to run
            // after this method.
            shouldResizeBoardToInitialSize = true;
        } else {
            TheModel().Runtime().GetLifeCycle().EndGame(GameEndType::COMPLETE);
        }
        return;
    }
    board.SpawnBlocks();
    board.SpawnBlock();
    int area = k.Area();
    // True one line above the minimum size: with a minimum of 5 by 5, that is an area of 30.
    if (k.BALANCE_BOARD_WRAPPING && (area == k.MIN_BOARD_ROWS * (k.MIN_BOARD_COLUMNS + 1) ||
                                     area == k.MIN_BOARD_COLUMNS * (k.MIN_BOARD_ROWS + 1))) {
        g._tooltipModel->AddTooltip(TooltipType::ClearBoardToWrap, nullptr, SuggestedSwapDirection::None);
    }
}

void ReduceBoardGA::OnTriggerNewActions() {
    if (shouldResizeBoardToInitialSize) {
        GameActionPerformer::Perform<ResizeBoardToInitialSizeGA>(this);
    }
}

ResizeBoardToInitialSizeGA::ResizeBoardToInitialSizeGA(GameAction* parent) : GameAction(100) {
    // Passes the reducing action as parent, since the wrap is started from within it.
    LockEveryGem(this, parent);
}

void ResizeBoardToInitialSizeGA::OnStartAction() {
    BoardModel& board = Board();
    // Blocks go before the dimensions are reset, while the spaces of the small board are still in
    // place.
    board.DestroyAllBlocksBySystem();
    board.ExtendDimensionsToInitialSize();
    // Both indices are -1 because the whole board changes size, not one column or row.
    Dispatch(BoardSizeChangeEvent(true, -1, -1, 100, {}));
}

void ResizeBoardToInitialSizeGA::OnEndAction() {
    Gameplay().QueuePartyTime();
}

void SpawnBlockGA::OnEndAction() {
    BoardModel& board = Board();
    GameModelConstants& k = Constants();
    if (board.FreeSpaces() == 0) {
        return;
    }
    // Follows the same end-of-game and extension rules as OnSpawnBlockTimeout, but marks the block
    // as part of a set. A change to those rules belongs in both places.
    board.PlaceBlocks(1, true);
    if (board.FreeSpaces() == 0) {
        TheModel().Runtime().GetLifeCycle().EndGame(GameEndType::COMPLETE);
        return;
    }
    int area = k.Area();
    if (!k.BALANCE_BOARD_WRAPPING && k.BALANCE_BOARD_CHECK_BLOCK_TIMER == 0 && area < board.MaxBoardSize &&
        float(BlocksWarehouseModel::GetWarehouse().GetNumberOfBlocks()) >= k.BLOCK_PERCENTAGE_TO_EXPAND * float(area)) {
        Gameplay().QueueBoardExtension = true;
        return;
    }
    board.SpawnBlock();
}

}  // namespace Tivra3PrimeMatch3
