/*
 * Searches a resting board for swaps that would do something, picks one of them as a hint, and
 * carries out the reshuffle. DetectMoves slides each shape template over the board, then adds
 * hypercube moves and swaps of two special gems. The steps share potentialMoves, which is both the
 * result and the record used to avoid listing a gem again. The search throws on an empty space or
 * a locked gem, so GetHint first asks whether the board is idle. The reshuffle is two chained
 * actions: the first destroys the gems and hands the special types to the second, which resets the
 * board.
 */
#include "games/match3/rules/moves.h"

#include <stdexcept>

#include "games/match3/rules/context.h"
#include "games/match3/rules/model.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeMatch3 {

namespace {

// Offsets in the order the search tries them.
constexpr int kNeighbors[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};

// The search compares colours cell by cell, so a hole or a gem held by an action would give moves
// that are not there; both end the search with an exception instead of being skipped.
GemModel* CheckedGem(SpaceModel* space) {
    if (!space->Gem || space->Gem->IsLocked()) {
        throw std::logic_error("Unable to detect potential moves because there is an empty space or a gem locked at " +
                               space->ToString());
    }
    return space->Gem;
}

}  // namespace

// The order of the cases is the order of the search. It decides which move is found first when the
// search stops early, and in legacy mode which shape a gem is listed under, since a gem already
// listed is not added again there.
MoveDetectionProcess::MoveDetectionProcess() {
    GameModelConstants& k = Constants();
    if (Tivra3PrimeLegacy::BuildData::environment != Tivra3PrimeLegacy::Environment::DEBUG || DebugMatch3Enabled) {
        matchCases.push_back(std::make_unique<Match3Case>());
    }
    if (k.SQUARE2X2_SHAPE_ENABLED) {
        matchCases.push_back(std::make_unique<Match2x2Case>());
    }
    matchCases.push_back(std::make_unique<Match4Case>());
    if (k.ARROW_KEYS_SHAPE_ENABLED) {
        matchCases.push_back(std::make_unique<Match4ArrowKeysCase>());
    }
    matchCases.push_back(std::make_unique<LShapeCase>());
    matchCases.push_back(std::make_unique<TShapeCase>());
    matchCases.push_back(std::make_unique<Match5Case>());
}

// Defined here because the header only forward-declares MatchCase, and destroying the unique_ptrs
// needs the complete type.
MoveDetectionProcess::~MoveDetectionProcess() = default;

bool MoveDetectionProcess::IsGemContainedInPotentialMoves(const GemModel* gem) const {
    for (const auto& move : potentialMoves) {
        if (move.Gem == gem) {
            return true;
        }
    }
    return false;
}

bool MoveDetectionProcess::IsSpecialGem(const GemModel* gem) {
    return gem && IsSpecial(gem->gemType);
}

// The result refers to the member list, so it holds only until the next call clears it. Only the
// template search obeys stopAtFirstMove; if it finds nothing, all hypercubes and combo swaps are
// still collected, so the list can then hold more than one move.
const std::vector<PotentialMoveData>& MoveDetectionProcess::DetectMoves(bool stopAtFirstMove) {
    potentialMoves.clear();
    keepDetectingMoves = true;
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    for (auto& matchCase : matchCases) {
        for (const MatchTemplate& t : matchCase->Templates()) {
            SearchPatternInBoard(t, stopAtFirstMove);
            if (!keepDetectingMoves) {
                break;
            }
        }
        if (!keepDetectingMoves) {
            break;
        }
    }
    if (keepDetectingMoves) {
        for (GemModel* gem : board.Gems()) {
            // A hypercube counts as a move whatever the colours around it, as long as it has a
            // neighbouring space. It gets one entry, with a direction drawn from those that stay
            // on the board.
            if (gem->gemType != GemType::Hypercube) {
                continue;
            }
            static const struct {
                int dx, dy;
                SuggestedSwapDirection d;
            } kDirs[4] = {{0, 1, SuggestedSwapDirection::Up},
                          {-1, 0, SuggestedSwapDirection::Left},
                          {0, -1, SuggestedSwapDirection::Down},
                          {1, 0, SuggestedSwapDirection::Right}};
            std::vector<SuggestedSwapDirection> available;
            for (const auto& d : kDirs) {
                if (gem->CurrentSpace->GetNeighbor(d.dx, d.dy)) {
                    available.push_back(d.d);
                }
            }
            if (available.empty()) {
                continue;
            }
            // This draw uses the board's random stream, while GetHint makes its choice from the
            // stream of HintFinder.
            int index = DrawIndex(board.Random, int(available.size()));
            potentialMoves.push_back({gem, PotentialMoveType::Hypercube, available[size_t(index)], {}});
        }
        if (k.SWAP_COMBO_ENABLED) {
            SearchComboSwaps();
        }
    }
    return potentialMoves;
}

void MoveDetectionProcess::SearchPatternInBoard(const MatchTemplate& pattern, bool stopAtFirstMove) {
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    for (int x = 0; x < k.BOARD_COLUMNS && keepDetectingMoves; ++x) {
        for (int y = 0; y < k.BOARD_ROWS && keepDetectingMoves; ++y) {
            SearchPotentialMovesForAMatch(board.GetSpace(x, y), pattern, stopAtFirstMove);
        }
    }
}

// The shape test with the template's anchor on the space.
void MoveDetectionProcess::SearchPotentialMovesForAMatch(SpaceModel* space, const MatchTemplate& pattern,
                                                         bool stopAtFirstMove) {
    // Looks for a template that is one gem short of a match. Take a three-cell row anchored at
    // (2,3) holding red, red, blue: the majority is 2 of 3 and the odd cell is (4,3). A red gem at
    // (4,4), outside the row, completes it by moving Down.
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    int x = space->X;
    int y = space->Y;
    // Here the template would reach past the right or upper edge, so the GetSpace calls below need
    // no null check.
    if (x + pattern.width > k.BOARD_COLUMNS || y + pattern.height > k.BOARD_ROWS) {
        return;
    }
    colorGroups.clear();
    for (const auto& [dx, dy] : pattern.cells) {
        SpaceModel* covered = board.GetSpace(x + dx, y + dy);
        GemModel* gem = CheckedGem(covered);
        auto found = colorGroups.begin();
        for (; found != colorGroups.end() && found->first != gem->gemColor; ++found) {
        }
        if (found == colorGroups.end()) {
            colorGroups.push_back({gem->gemColor, {}});
            found = colorGroups.end() - 1;
        }
        found->second.push_back({covered, dx, dy});
    }
    int n = int(pattern.cells.size());
    size_t majority = 0;
    for (size_t i = 1; i < colorGroups.size(); ++i) {
        // The strict comparison leaves a tie with the colour that appeared first.
        if (colorGroups[i].second.size() > colorGroups[majority].second.size()) {
            majority = i;
        }
    }
    int m = int(colorGroups[majority].second.size());
    int oddIndex = -1;
    for (size_t i = 0; i < colorGroups.size(); ++i) {
        if (colorGroups[i].second.size() == 1) {
            oddIndex = int(i);
        }
    }
    // One cell outside the majority means exactly two colour groups. A finished match has n - m
    // equal to 0 and is not a move; two or more wrong cells cannot be mended by one swap.
    if (n - m != 1 || oddIndex < 0 || size_t(oddIndex) == majority) {
        return;
    }
    const PatternToBoardSpaceVO& odd = colorGroups[size_t(oddIndex)].second.front();
    int oddX = odd.Space->X;
    int oddY = odd.Space->Y;
    GemColor color = colorGroups[majority].first;
    for (const auto& offset : kNeighbors) {
        int nx = oddX + offset[0];
        int ny = oddY + offset[1];
        SpaceModel* neighborSpace = board.GetSpace(nx, ny);
        if (!neighborSpace) {
            continue;
        }
        int px = nx - x;
        int py = ny - y;
        // A neighbour that is itself a cell of the template cannot help: swapping it into the odd
        // cell would only move the gap to another cell. The bounds are tested before Has is asked.
        if (px >= 0 && py >= 0 && px < pattern.width && py < pattern.height && pattern.Has(px, py)) {
            continue;
        }
        GemModel* neighbor = CheckedGem(neighborSpace);
        if (neighbor->gemColor != color) {
            continue;
        }
        // In legacy mode a gem is listed once, with the first shape and direction found for it.
        // Otherwise the same gem may appear in several moves.
        if (k.IS_LEGACY && IsGemContainedInPotentialMoves(neighbor)) {
            continue;
        }
        PotentialMoveData move;
        move.Gem = neighbor;
        // The type follows the number of cells, not the shape, so a 2x2 square counts as Match4.
        move.MoveType =
            n == 3 ? PotentialMoveType::Match3 : (n == 4 ? PotentialMoveType::Match4 : PotentialMoveType::Match5);
        // The direction that brings the neighbour into the odd cell.
        if (offset[0] == -1) {
            move.SwapDirection = SuggestedSwapDirection::Right;
        } else if (offset[1] == 1) {
            move.SwapDirection = SuggestedSwapDirection::Down;
        } else if (offset[1] == -1) {
            move.SwapDirection = SuggestedSwapDirection::Up;
        } else {
            move.SwapDirection = SuggestedSwapDirection::Left;
        }
        // These are the gems already in place; the gem that has to move is only in move.Gem.
        for (const PatternToBoardSpaceVO& cell : colorGroups[majority].second) {
            move.GemsInvolved.push_back(cell.Space->Gem);
        }
        potentialMoves.push_back(std::move(move));
        if (stopAtFirstMove) {
            // This flag also ends the loops in SearchPatternInBoard and DetectMoves, and skips the
            // hypercube and combo stages.
            keepDetectingMoves = false;
            return;
        }
    }
}

void MoveDetectionProcess::SearchComboSwaps() {
    for (GemModel* gem : Board().Gems()) {
        if (!IsSpecialGem(gem)) {
            continue;
        }
        for (const auto& offset : kNeighbors) {
            SpaceModel* space = gem->CurrentSpace->GetNeighbor(offset[0], offset[1]);
            // The test on potentialMoves gives each gem at most one combo entry and leaves out
            // gems that already have another move. Hypercubes with a neighbour were listed just
            // before, so they appear here only as the partner of another gem.
            if (!space || !IsSpecialGem(space->Gem) || IsGemContainedInPotentialMoves(gem)) {
                continue;
            }
            // The offset points from the gem to its partner, so the direction follows it. In the
            // template search the offset points from the gap to the moving gem, and the direction
            // is the reverse.
            SuggestedSwapDirection d = offset[0] == 1    ? SuggestedSwapDirection::Right
                                       : offset[1] == -1 ? SuggestedSwapDirection::Down
                                       : offset[0] == -1 ? SuggestedSwapDirection::Left
                                                         : SuggestedSwapDirection::Up;
            potentialMoves.push_back({gem, PotentialMoveType::ComboSwap, d, {}});
        }
    }
}

std::unique_ptr<HintData> HintFinder::GetHint() {
    BoardModel& board = Board();
    if (!board.IsIdle()) {
        return nullptr;
    }
    GameModelConstants& k = Constants();
    const auto& moves = process.DetectMoves(k.IS_LEGACY);
    if (moves.empty()) {
        return nullptr;
    }
    const PotentialMoveData* chosen = &moves.front();
    if (!k.IS_LEGACY) {
        std::vector<std::pair<PotentialMoveType, std::vector<const PotentialMoveData*>>> groups;
        for (const auto& move : moves) {
            auto found = groups.begin();
            for (; found != groups.end() && found->first != move.MoveType; ++found) {
            }
            if (found == groups.end()) {
                groups.push_back({move.MoveType, {}});
                found = groups.end() - 1;
            }
            found->second.push_back(&move);
        }
        const std::vector<const PotentialMoveData*>* group = nullptr;
        // A combo swap, when there is one, wins over every other kind.
        for (const auto& g : groups) {
            if (g.first == PotentialMoveType::ComboSwap) {
                group = &g.second;
            }
        }
        if (!group) {
            // Drawing the kind first gives a rare kind the same place as a common one: with nine
            // Match3 moves and one Match5, this draw is between two kinds, not ten moves.
            group = &groups[size_t(DrawIndex(random, int(groups.size())))].second;
        }
        chosen = (*group)[size_t(DrawIndex(random, int(group->size())))];
    }
    auto hint = std::make_unique<HintData>();
    hint->GemId = chosen->Gem->GemID;
    hint->Row = chosen->Gem->CurrentSpace->Y;
    hint->Column = chosen->Gem->CurrentSpace->X;
    hint->SwapDirection = chosen->SwapDirection;
    return hint;
}

// The reshuffle.

ReshuffleExplodeGemsGA::ReshuffleExplodeGemsGA() {
    // The constructor already locks every gem, so nothing else can take one before the action
    // starts. Special gems are remembered by type only; their colours and places are not kept.
    BoardModel& board = Board();
    for (const auto& column : board.Spaces()) {
        for (SpaceModel* space : column) {
            if (!space->Gem || space->Gem->IsLocked()) {
                throw std::logic_error(
                    "Unable to reshuffle explode gems because there is an empty space or the gem is locked at " +
                    space->ToString());
            }
            gemIds.push_back(space->Gem->GemID);
            space->Gem->Lock(this, nullptr);
            if (IsSpecial(space->Gem->gemType)) {
                specialGemsToCarryOver.push_back(space->Gem->gemType);
            }
        }
    }
}

void ReshuffleExplodeGemsGA::OnStartAction() {
    Dispatch(ReshuffleExplodeGemsEvent(gemIds, GameModelConstants::RESHUFFLE_SHAKE_DURATION,
                                       GameModelConstants::RESHUFFLE_EXPLODE_DURATION));
}

void ReshuffleExplodeGemsGA::OnEndAction() {
    for (const auto& column : Board().Spaces()) {
        for (SpaceModel* space : column) {
            if (space->Gem) {
                space->DestroyGem(false);
            }
        }
    }
}

void ReshuffleExplodeGemsGA::OnTriggerNewActions() {
    GameActionPerformer::Perform<ReshuffleFillBoardGA>(specialGemsToCarryOver);
}

ReshuffleFillBoardGA::ReshuffleFillBoardGA(const std::vector<GemType>& carried) {
    // The reset happens in the constructor, so the new gems exist and are locked before
    // OnStartAction reports their movements.
    Board().ResetBoard(carried);
    for (GemModel* gem : Board().Gems()) {
        gem->Lock(this, nullptr);
    }
}

void ReshuffleFillBoardGA::OnStartAction() {
    std::vector<GemMovementVO> movements;
    for (GemModel* gem : Board().Gems()) {
        SpaceModel* s = gem->CurrentSpace;
        // Each gem is reported as dropping ten rows within its own column, so one that belongs in
        // row 2 starts at row 12. The 1000 matches GetDuration; the two must change together.
        movements.push_back({s->X, s->X, s->Y + 10, s->Y, gem->GemID, 1000});
    }
    Dispatch(ReshuffleFillBoardEvent(std::move(movements)));
}

}  // namespace Tivra3PrimeMatch3
