/*
 * Keeps the playing field's state and the operations that change it, from single gems up to
 * whole-board fills. A space and its gem point at each other, and the space also carries a
 * destructor holder, so placing, swapping and moving go through the space's methods, which keep
 * these links in step. Taps and swipes reach the selection by gem ID and end in a swap or a
 * special-gem activation. Destroying a gem detaches it from its space first and then removes it
 * from the warehouse's lookup. The models find one another through the gameplay model, which must
 * exist before they are used.
 */
#include "games/match3/rules/board.h"

#include <stdexcept>

#include "games/match3/rules/context.h"
#include "games/match3/rules/model.h"
#include "games/match3/rules/telemetry.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeMatch3 {

// Gems.

GemModel::GemModel(GemColor color, GemType type, bool dispatchCreationEvent) : gemColor(color), gemType(type) {
    GameModelConstants& k = Constants();
    // The serial lives in the game's constants and grows with each gem, so a replacement gem in
    // the same space gets a new ID.
    GemID = std::to_string(k.s_gemsSerial++);
    if (dispatchCreationEvent) {
        Dispatch(GemCreationEvent(GemID, gemColor, gemType, rocketDirection));
    }
}

std::string GemModel::ToString() const {
    std::string text = std::string(Name(gemType)) + ",";
    if (gemType == GemType::Rocket) {
        text += std::string(Name(rocketDirection)) + ",";
    }
    text += std::string(Name(gemColor)) + ",";
    if (CurrentSpace) {
        text += "[" + std::to_string(CurrentSpace->X) + "," + std::to_string(CurrentSpace->Y) + "]";
    }
    return text;
}

// A gem that is off the board reports -1, -1 with its ID.
GemPositionVO GemModel::Position() const {
    return {CurrentSpace ? CurrentSpace->X : -1, CurrentSpace ? CurrentSpace->Y : -1, GemID};
}

void GemModel::SetCurrentSpace(SpaceModel* space, GemDestructorHolder* holder) {
    CurrentSpace = space;
    // The holder belongs to the space and records how to destroy the gem now in it. DestroyGem
    // calls through it, so a gem placed without a holder would leave its space unable to recycle
    // it.
    if (holder) {
        holder->destructor = &GemModel::Destroy;
        holder->context = this;
    }
    // A rocket created off the board gets its direction on its first placement. Later moves keep
    // that direction, since it is no longer None.
    if (space && gemType == GemType::Rocket && rocketDirection == RocketDirection::None) {
        SetRocketDirection();
    }
}

// Changes the gem in place, so its ID, colour, space and lock stay. A new rocket gets a fresh
// direction from where it stands.
void GemModel::ConvertGemToType(GemType type) {
    gemType = type;
    if (type == GemType::Rocket) {
        SetRocketDirection();
    }
}

void GemModel::SetRocketDirection() {
    // Without a space there is nothing to measure; SetCurrentSpace chooses the direction once the
    // rocket is placed.
    if (!CurrentSpace) {
        return;
    }
    GameModelConstants& k = Constants();
    int x = CurrentSpace->X;
    int y = CurrentSpace->Y;
    // Row 0 is the bottom, so the way up is what remains above y.
    int up = k.BOARD_ROWS - 1 - y;
    int down = y;
    int left = x;
    int right = k.BOARD_COLUMNS - 1 - x;
    RocketDirection best = RocketDirection::Up;
    int longest = up;
    // The rocket points along its longest way to an edge. The strict comparisons settle ties in
    // the order up, down, left, right: on an 8 by 8 board at x 2, y 5 the ways are up 2, down 5,
    // left 2 and right 5, and down wins.
    if (down > longest) {
        best = RocketDirection::Down;
        longest = down;
    }
    if (left > longest) {
        best = RocketDirection::Left;
        longest = left;
    }
    if (right > longest) {
        best = RocketDirection::Right;
    }
    rocketDirection = best;
    Dispatch(RocketDirectionChangeEvent(GemID, rocketDirection));
}

void GemModel::Destroy() {
    GemsWarehouseModel::GetWarehouse().RecycleGem(this);
}

BlockModel::BlockModel() : BlockID(std::to_string(Constants().s_blocksSerial++)) {}

void BlockModel::Destroy() {
    // The ID is copied before the warehouse destroys the block, because the event that follows
    // still needs it.
    std::string id = BlockID;
    BlocksWarehouseModel::GetWarehouse().DestroyBlock(this);
    Dispatch(BlockDestructionEvent(id));
}

// Spaces.

std::string SpaceModel::ToString() const {
    return "[" + std::to_string(X) + ", " + std::to_string(Y) + "]";
}

// Needs a non-null gem and an empty space. The gem must not belong to another space either, except
// during a resize, when it still points at the space it is leaving.
void SpaceModel::SetGem(GemModel* gem, bool isBoardResize) {
    if (Gem) {
        throw std::logic_error("Unable to set gem; space " + ToString() + " already has a gem.");
    }
    if (gem->CurrentSpace && !isBoardResize) {
        throw std::logic_error("the gem you are setting up in space " + ToString() + " was already set on space " +
                               gem->CurrentSpace->ToString());
    }
    Gem = gem;
    gem->SetCurrentSpace(this, &gemDestructorHolder);
}

void SpaceModel::DestroyBlock() {
    if (Block) {
        BlockModel* block = Block;
        // The space lets go of the block before destroying it, so code reached from Destroy
        // already sees the space without one.
        Block = nullptr;
        block->Destroy();
    }
}

void SpaceModel::SwapGems(SpaceModel& other) {
    if (!Gem || !other.Gem) {
        throw std::logic_error("When swapping gems, both spaces must have gems");
    }
    // Swapping the pointers is half the work: each gem must also learn its new space, and each
    // holder its new gem, or a later DestroyGem would recycle the wrong one.
    std::swap(Gem, other.Gem);
    Gem->SetCurrentSpace(this, &gemDestructorHolder);
    other.Gem->SetCurrentSpace(&other, &other.gemDestructorHolder);
}

// Moves the gem from `source` and leaves the source empty. An empty source is allowed and leaves
// both spaces empty, but a gem already here throws. Blocks stay where they are.
void SpaceModel::TakeGem(SpaceModel& source) {
    if (Gem) {
        throw std::logic_error("Unable to take gem; space " + ToString() + " already has a gem.");
    }
    Gem = source.Gem;
    source.Gem = nullptr;
    // Without this reset, a later DestroyGem on the source would recycle the gem that has just
    // moved away.
    source.gemDestructorHolder = {};
    if (Gem) {
        Gem->SetCurrentSpace(this, &gemDestructorHolder);
    }
}

void SpaceModel::DestroyGem(bool shouldDestroyBlock) {
    // The holder is copied and cleared, and both pointers are cut, before the destructor runs.
    // Code reached from it then finds the space empty, and a second call finds no gem to destroy.
    GemDestructorHolder holder = gemDestructorHolder;
    gemDestructorHolder = {};
    if (Gem) {
        Gem->CurrentSpace = nullptr;
        Gem = nullptr;
    }
    if (holder.context && holder.destructor) {
        (holder.context->*holder.destructor)();
    }
    if (shouldDestroyBlock) {
        DestroyBlock();
    }
}

// Null beyond the board's edge, so callers must check the result.
SpaceModel* SpaceModel::GetNeighbor(int dx, int dy) const {
    return Board().GetSpace(X + dx, Y + dy);
}

// True for the four spaces that share a side. A diagonal step, the space itself and a distance of
// two all fail.
bool SpaceModel::IsNeighbor(const SpaceModel& space) const {
    int dx = space.X - X;
    int dy = space.Y - Y;
    return (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
}

// Warehouses.

GemsWarehouseModel& GemsWarehouseModel::GetWarehouse() {
    return *Gameplay()._gemsWarehouseModel;
}

GemModel* GemsWarehouseModel::CreateGem(GemColor color, GemType type, bool dispatchCreationEvent) {
    // The arena owns the gem and the map merely finds it by ID. Recycling removes the map entry,
    // so pointers held by actions or copied gem lists still refer to a live object.
    arena.push_back(std::make_unique<GemModel>(color, type, dispatchCreationEvent));
    GemModel* gem = arena.back().get();
    gems[gem->GemID] = gem;
    return gem;
}

GemModel* GemsWarehouseModel::GetGem(const std::string& id) const {
    auto found = gems.find(id);
    return found == gems.end() ? nullptr : found->second;
}

void GemsWarehouseModel::RecycleGem(GemModel* gem) {
    // The selection is dropped first, so that it doesn't go on naming a gem that can no longer be
    // looked up.
    Gameplay()._gemSelection->GemNoLongerSelectable(gem);
    gems.erase(gem->GemID);
}

BlocksWarehouseModel& BlocksWarehouseModel::GetWarehouse() {
    return *Gameplay()._blocksWarehouseModel;
}

BlockModel* BlocksWarehouseModel::CreateBlock(SpaceModel& space, bool isFromSet) {
    arena.push_back(std::make_unique<BlockModel>());
    BlockModel* block = arena.back().get();
    blocks[block->BlockID] = block;
    space.SetBlock(block);
    Dispatch(BlockCreationEvent({space.X, space.Y, block->BlockID}, isFromSet));
    // The detector hears of the block after it has its place and its creation event has been sent.
    Gameplay()._levelCompleteDetector->OnBlockCreated();
    return block;
}

BlockModel* BlocksWarehouseModel::GetBlock(const std::string& id) const {
    auto found = blocks.find(id);
    return found == blocks.end() ? nullptr : found->second;
}

// Selection.

void GemSelectionModel::ClearSelection() {
    LastSelection = nullptr;
    Dispatch(GemSelectionClearEvent());
}

// Clears the selection if it names this gem; another gem's selection stays as it was.
void GemSelectionModel::GemNoLongerSelectable(GemModel* gem) {
    if (gem && LastSelection == gem) {
        ClearSelection();
    }
}

// The first tap selects. A second tap on the same gem deselects it, one on a neighbour swaps the
// two, and one farther away moves the selection there. Unknown, locked or spaceless gems are
// ignored before any event is sent.
void GemSelectionModel::OnGemSelect(const std::string& gemId, bool fromDoubleTap, const PointerEventData* pointer) {
    GemModel* gem = GemsWarehouseModel::GetWarehouse().GetGem(gemId);
    if (!gem || gem->IsLocked() || !gem->CurrentSpace) {
        return;
    }
    // Remembered because the branches below compare it with the new gem and may reset
    // LastSelection.
    GemModel* previous = LastSelection;
    Dispatch(GemSelectionClearEvent());
    if (previous) {
        if (previous->IsLocked()) {
            return;
        }
        if (previous == gem) {
            LastSelection = nullptr;
            return;
        }
        if (previous->CurrentSpace && previous->CurrentSpace->IsNeighbor(*gem->CurrentSpace)) {
            LastSelection = nullptr;
            PerformSwap(previous, gem, pointer);
            return;
        }
    }
    LastSelection = gem;
    Dispatch(GemSelectionEvent(gem->Position()));
    if (!fromDoubleTap) {
        Telemetry::SelectGem(pointer, gem->ToString());
    }
    Gameplay()._powerUpModel->CheckPowerUpActivation();
}

void GemSelectionModel::OnGemSwap(const std::string& gemId, int dx, int dy, const PointerEventData* pointer) {
    GemModel* gem = GemsWarehouseModel::GetWarehouse().GetGem(gemId);
    if (!gem || gem->IsLocked() || !gem->CurrentSpace) {
        return;
    }
    // The selection goes before the direction is checked, so even a refused swipe clears it.
    ClearSelection();
    SpaceModel* neighbor = gem->CurrentSpace->GetNeighbor(dx, dy);
    // The step must lead to a side neighbour holding an unlocked gem. A diagonal, a zero step or a
    // step of two is refused, as is a step off the board, where GetNeighbor gives null.
    if ((dx != 0 && dy != 0) || !neighbor || !neighbor->Gem || neighbor->Gem->IsLocked() ||
        !gem->CurrentSpace->IsNeighbor(*neighbor)) {
        return;
    }
    Gameplay()._powerUpModel->CancelQueuedPowerUp();
    PerformSwap(gem, neighbor->Gem, pointer);
}

// Tries three outcomes in order: direct hypercube activation under legacy rules, a combo swap,
// then an ordinary swap action. The order matters because each of the first two returns once it
// has handled the pair.
void GemSelectionModel::PerformSwap(GemModel* gemA, GemModel* gemB, const PointerEventData* pointer) {
    GameModelConstants& k = Constants();
    GameplayModel& g = Gameplay();
    if (k.BALANCE_BOARD_WRAPPING && g._levelCompleteDetector->GetCurrentLevel() > 1) {
        g._tooltipModel->AddTooltip(TooltipType::WrapIncreasesScore, nullptr, SuggestedSwapDirection::None);
    }
    Telemetry::SwapGems(pointer, gemA->ToString() + "-" + gemB->ToString());
    bool aCube = gemA->gemType == GemType::Hypercube;
    bool bCube = gemB->gemType == GemType::Hypercube;
    bool activateHypercube = aCube || bCube;
    if (k.SWAP_COMBO_ENABLED) {
        // With combos enabled, a hypercube counts here if its partner is a normal gem or another
        // hypercube. A hypercube with a rocket doesn't, which leaves that pair to the combo check.
        activateHypercube = (aCube && (gemB->gemType == GemType::Normal || bCube)) ||
                            (bCube && (gemA->gemType == GemType::Normal || aCube));
    }
    if (activateHypercube && k.IS_LEGACY) {
        // The cube acts on its partner's colour, whichever side the partner is on. Two hypercubes
        // give None, since neither has a partner with a colour.
        GemColor color = !aCube ? gemA->gemColor : (bCube ? GemColor::None : gemB->gemColor);
        // Both activations share one context, so the closing step after the loop runs once for the
        // pair.
        auto context = std::make_shared<SpecialGemsActivationContext>();
        for (GemModel* gem : {gemA, gemB}) {
            if (gem->gemType == GemType::Hypercube) {
                g._specialGemsActivator->ActivateLockableGemIfSpecial(0, color, gem, nullptr, context);
            }
        }
        g._specialGemsActivator->PerformPostActivation(context);
        return;
    }
    if (PerformComboSwap(gemA, gemB)) {
        return;
    }
    GameActionPerformer::Perform<SwapGA>(gemA, gemB, false, nullptr, activateHypercube);
}

// Returns false without starting anything when combos are off or the pair isn't a valid one, and
// the caller then falls back to the ordinary swap.
bool GemSelectionModel::PerformComboSwap(GemModel* gemA, GemModel* gemB) {
    GameplayModel& g = Gameplay();
    if (!Constants().SWAP_COMBO_ENABLED || !g._comboSwapActivators->IsValidComboSwap(gemA, gemB, nullptr)) {
        return false;
    }
    GameActionPerformer::Perform<ComboSwapGA>(gemA, gemB, nullptr);
    g._reminderModel->OnSwap();
    return true;
}

// Colours.

GemColor GemModelUtils::GetRandomGemColor(Tivra3PrimeAPI::Tivra3PrimeRandom& random) {
    GameplayModel& g = Gameplay();
    // During party time the draw is limited to the colours still available. An empty list falls
    // through to the normal count, so there is always something to draw from.
    if (g.IsPartyTimeActive && !g._partyTimeColorsAvailable.empty()) {
        const auto& colors = g._partyTimeColorsAvailable;
        return colors[size_t(DrawIndex(random, int(colors.size())))];
    }
    int count = Constants().GEM_COLORS;
    if (Tivra3PrimeLegacy::BuildData::environment == Tivra3PrimeLegacy::Environment::DEBUG && DebugGemCount >= 3 &&
        DebugGemCount <= 7) {
        count = DebugGemCount;
    }
    // Keeps the count between 1 and 7, so a setting of 0 gives one colour and 9 gives seven.
    // Colours are numbered from 0, so a count of 5 draws 0 to 4.
    count = count < 1 ? 1 : (count > 7 ? 7 : count);
    return GemColor(DrawIndex(random, count));
}

// The supplier.

void BoardGemsSupplier::Initialize(Tivra3PrimeAPI::Tivra3PrimeRandom& stream) {
    random = &stream;
    matchRemover = MatchRemoveFactory::CreateMatchRemove(*this);
    UpdateDimensions();
}

void BoardGemsSupplier::UpdateDimensions() {
    GameModelConstants& k = Constants();
    // Marks the spaces filled by the current fill. Rebuilding it at the start of each fill clears
    // the old marks and fits it to a board that has been resized.
    spacesInGemsFill.assign(size_t(k.BOARD_COLUMNS), std::vector<bool>(size_t(k.BOARD_ROWS), false));
}

// Fills from the top, removes accidental matches if asked, places the special gems, and then
// announces the result. New gems are created silently, so no creation event is sent for one that
// is replaced along the way.
std::vector<GemModel*> BoardGemsSupplier::FillGems(bool allowMatches, const std::vector<GemType>& specialGems) {
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    GemsWarehouseModel& warehouse = GemsWarehouseModel::GetWarehouse();
    UpdateDimensions();
    for (int x = 0; x < k.BOARD_COLUMNS; ++x) {
        for (int y = k.BOARD_ROWS - 1; y >= 0; --y) {
            SpaceModel* space = board.GetSpace(x, y);
            // Each column is filled down to its first gem: with 8 rows and gems in rows 0 to 4,
            // rows 7, 6 and 5 are filled. Gaps below a gem are not reached, so gems must have
            // fallen first.
            if (space->Gem) {
                break;
            }
            spacesInGemsFill[size_t(x)][size_t(y)] = true;
            space->SetGem(warehouse.CreateGem(GemModelUtils::GetRandomGemColor(*random), GemType::Normal, false));
        }
    }
    if (!allowMatches) {
        // A replacement colour can form a new match, so detection repeats until a pass replaces
        // nothing. OnMatch sets the flag.
        do {
            matchDuringGemsFill = false;
            matchRemover->PerformMatchDetection(nullptr);
        } while (matchDuringGemsFill);
    }
    if (!specialGems.empty()) {
        std::vector<SpaceModel*> filled;
        for (int x = 0; x < k.BOARD_COLUMNS; ++x) {
            for (int y = k.BOARD_ROWS - 1; y >= 0; --y) {
                if (spacesInGemsFill[size_t(x)][size_t(y)]) {
                    filled.push_back(board.GetSpace(x, y));
                }
            }
        }
        // Special gems take over random spaces from this fill, leaving older gems alone. If there
        // are more specials than filled spaces, the rest are dropped.
        for (GemType type : specialGems) {
            if (filled.empty()) {
                break;
            }
            int index = DrawIndex(*random, int(filled.size()));
            SpaceModel* space = filled[size_t(index)];
            // Colour and ID are read before DestroyGem empties the space. The special keeps the
            // colour, except a hypercube, which has none.
            GemColor color = space->Gem->gemColor;
            std::string oldId = space->Gem->GemID;
            space->DestroyGem(false);
            Dispatch(GemDestructionEvent(oldId, false));
            GemModel* special = warehouse.CreateGem(type == GemType::Hypercube ? GemColor::None : color, type, false);
            space->SetGem(special);
            // Removing the space from the candidates stops two specials from landing on it.
            filled.erase(filled.begin() + index);
        }
    }
    // Read back from the spaces because matches and specials may have replaced the gems first put
    // there. The result runs column by column, from the bottom up.
    std::vector<GemModel*> created;
    for (int x = 0; x < k.BOARD_COLUMNS; ++x) {
        for (int y = 0; y < k.BOARD_ROWS; ++y) {
            if (spacesInGemsFill[size_t(x)][size_t(y)]) {
                created.push_back(board.GetSpace(x, y)->Gem);
            }
        }
    }
    for (GemModel* gem : created) {
        Dispatch(GemCreationEvent(gem->GemID, gem->gemColor, gem->gemType, gem->rocketDirection));
    }
    return created;
}

void BoardGemsSupplier::OnMatch(const std::vector<GemModel*>& gems) {
    GemsWarehouseModel& warehouse = GemsWarehouseModel::GetWarehouse();
    bool replaced = false;
    for (GemModel* gem : gems) {
        SpaceModel* space = gem->CurrentSpace;
        // Gems that were on the board before the fill are kept even when they take part in a
        // match; the new gems in it are redrawn.
        if (!space || !spacesInGemsFill[size_t(space->X)][size_t(space->Y)]) {
            continue;
        }
        space->DestroyGem(false);
        space->SetGem(warehouse.CreateGem(GemModelUtils::GetRandomGemColor(*random), GemType::Normal, false));
        replaced = true;
    }
    matchDuringGemsFill = replaced;
}

// The board.

BoardModel::BoardModel(uint32_t seed) : Random(seed) {
    GameModelConstants& k = Constants();
    BuildSpaces(k.BOARD_COLUMNS, k.BOARD_ROWS);
    MaxBoardSize = k.MAX_BOARD_COLUMNS * k.MAX_BOARD_ROWS;
    MinBoardSize = k.MIN_BOARD_COLUMNS * k.MIN_BOARD_ROWS;
    // Equal bounds leave nothing to scale between.
    if (MaxBoardSize != MinBoardSize) {
        // The casts keep the fraction. With bounds of 4 to 6 colours and 36 to 64 spaces, say, the
        // slope is 2 / 28, about 0.07 colours per space, where integer division would give 0.
        gemColorSlope = float(k.MAX_GEM_COLORS - k.MIN_GEM_COLORS) / float(MaxBoardSize - MinBoardSize);
        blockSpawnRateSlope =
            float(k.MAX_BLOCK_SPAWN_RATE - k.MIN_BLOCK_SPAWN_RATE) / float(MaxBoardSize - MinBoardSize);
    }
}

BoardModel::~BoardModel() = default;

BoardModel& BoardModel::GetBoard() {
    return *Gameplay()._board;
}

void BoardModel::BuildSpaces(int columns, int rows) {
    std::vector<std::vector<SpaceModel*>> fresh(size_t(columns), std::vector<SpaceModel*>(size_t(rows), nullptr));
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            // The arena keeps replaced spaces alive too, so a pointer to an old space stays valid
            // after a resize.
            spaceArena.push_back(std::make_unique<SpaceModel>(x, y));
            SpaceModel* space = spaceArena.back().get();
            if (size_t(x) < spaces.size() && size_t(y) < spaces[size_t(x)].size()) {
                SpaceModel* old = spaces[size_t(x)][size_t(y)];
                space->Block = old->Block;
                if (old->Gem) {
                    GemModel* gem = old->Gem;
                    old->Gem = nullptr;
                    old->gemDestructorHolder = {};
                    // The gem still points at its old space here, so the resize flag is needed to
                    // pass SetGem's check.
                    space->SetGem(gem, true);
                }
                old->Block = nullptr;
            }
            fresh[size_t(x)][size_t(y)] = space;
        }
    }
    spaces = std::move(fresh);
}

SpaceModel* BoardModel::GetSpace(int x, int y) const {
    if (x < 0 || y < 0 || size_t(x) >= spaces.size() || size_t(y) >= spaces[size_t(x)].size()) {
        return nullptr;
    }
    return spaces[size_t(x)][size_t(y)];
}

// Returns a separate list, column by column from the bottom, so callers may destroy gems while
// walking it.
std::vector<GemModel*> BoardModel::Gems() const {
    std::vector<GemModel*> gems;
    for (const auto& column : spaces) {
        for (SpaceModel* space : column) {
            if (space->Gem) {
                gems.push_back(space->Gem);
            }
        }
    }
    return gems;
}

// Existing gems stay: the fill touches empty spaces, so a full reset needs the board emptied
// first.
void BoardModel::ResetBoard(const std::vector<GemType>& specialGemsToCarryOver) {
    Supplier.FillGems(false, specialGemsToCarryOver);
}

// Stricter than IsStatic: a gap also counts as activity, since a gem is due there. Once the game
// is over, gaps are accepted, but a locked gem still makes the board busy.
bool BoardModel::IsIdle() const {
    bool over = TheModel().GameIsOver();
    for (const auto& column : spaces) {
        for (SpaceModel* space : column) {
            if (!space->Gem) {
                if (!over) {
                    return false;
                }
            } else if (space->Gem->IsLocked()) {
                return false;
            }
        }
    }
    return true;
}

bool BoardModel::IsStatic() const {
    for (GemModel* gem : Gems()) {
        if (gem->IsLocked()) {
            return false;
        }
    }
    return true;
}

void BoardModel::UnlockGems(GameAction* finishedAction) {
    // Each gem decides for itself whether to let go: those held by other actions stay locked
    // unless their lock has gone stale.
    for (GemModel* gem : Gems()) {
        gem->Unlock(finishedAction);
    }
}

bool BoardModel::ActivateSpecialGems() {
    bool any = false;
    SpecialGemsActivator& activator = *Gameplay()._specialGemsActivator;
    for (GemModel* gem : Gems()) {
        auto context = std::make_shared<SpecialGemsActivationContext>();
        // A hypercube has no colour of its own, so it gets a random target colour.
        GemColor color = gem->gemType == GemType::Hypercube ? GemModelUtils::GetRandomGemColor(Random) : gem->gemColor;
        // An activation earlier in this loop may already have taken the gem off the board.
        if (!gem->CurrentSpace) {
            continue;
        }
        // The call stands before `any`, so it still runs after an earlier success; the other way
        // round, short-circuiting would stop at the first activated gem.
        any = activator.ActivateLockableGemIfSpecial(0, color, gem, nullptr, context) || any;
    }
    return any;
}

GemColor BoardModel::GetColorWithMostOccurrences() const {
    int counts[8] = {};
    std::vector<GemColor> order;
    for (GemModel* gem : Gems()) {
        if (gem->gemType != GemType::Normal) {
            continue;
        }
        int c = int(gem->gemColor);
        // Colours are listed in the order they are first met. With the strict comparison below, a
        // tie goes to the one met first: counts of 6, 9 and 9 choose the second colour.
        if (counts[c]++ == 0) {
            order.push_back(gem->gemColor);
        }
    }
    GemColor best = GemColor::None;
    int bestCount = 0;
    for (GemColor c : order) {
        if (counts[int(c)] > bestCount) {
            best = c;
            bestCount = counts[int(c)];
        }
    }
    return best;
}

void BoardModel::OnPartyTimeActive() {
    // The gems go at once, as the action has no delay. Its end 50 ms later wakes the fall and fill
    // passes, which close the gaps.
    GameActionPerformer::Perform<GeneralPurposeGA>(0, 50, [] { Board().DestroyGemsWithPartyTimeRemovedColors(); });
}

void BoardModel::DestroyGemsWithPartyTimeRemovedColors() {
    const auto& removed = Gameplay()._partyTimeColorsRemoved;
    for (GemModel* gem : Gems()) {
        // Special gems survive even when their colour has been removed.
        if (gem->gemType != GemType::Normal) {
            continue;
        }
        bool isRemoved = false;
        for (GemColor c : removed) {
            isRemoved = isRemoved || c == gem->gemColor;
        }
        if (!isRemoved) {
            continue;
        }
        // The ID is saved first because the event is sent after the gem has been recycled.
        std::string id = gem->GemID;
        gem->CurrentSpace->DestroyGem(true);
        Dispatch(GemDestructionEvent(id, true));
    }
}

void BoardModel::DebugDestroyGemsWithBlocks() {
    if (Tivra3PrimeLegacy::BuildData::environment != Tivra3PrimeLegacy::Environment::DEBUG) {
        return;
    }
    GameActionPerformer::Perform<GeneralPurposeGA>(0, 50, [] {
        for (GemModel* gem : Board().Gems()) {
            // Locked gems are skipped, so running actions keep the gems they work on.
            if (!gem->IsLocked() && gem->CurrentSpace->Block) {
                std::string id = gem->GemID;
                gem->CurrentSpace->DestroyGem(true);
                Dispatch(GemDestructionEvent(id, true));
            }
        }
    });
}

void BoardModel::OnGameAction(int duration) {
    // A timer may not exist or may not be running; both cases are passed over.
    if (balanceTimer && balanceTimer->IsScheduled()) {
        balanceTimer->OnGameAction(duration);
    }
    if (spawnTimer && spawnTimer->IsScheduled()) {
        spawnTimer->OnGameAction(duration);
    }
}

void BoardModel::ReduceGameDuration(int ms) {
    if (balanceTimer && balanceTimer->IsScheduled()) {
        balanceTimer->ReduceGameDuration(ms);
    }
    if (spawnTimer && spawnTimer->IsScheduled()) {
        spawnTimer->ReduceGameDuration(ms);
    }
}

void BoardModel::CancelSpawnBlock() {
    // Does nothing when the board has no spawn timer.
    if (spawnTimer) {
        spawnTimer->StopTimer();
    }
}

}  // namespace Tivra3PrimeMatch3
