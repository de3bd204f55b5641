/*
 * Keeps a copy of the board and offered pieces, scores the placements that fit, and sends the best
 * to the game model on a timer. Events feed AIFieldState, AIStepModel reads that state and weighs
 * it through AIPointUtils, and AIModel owns the clock. A timer tick runs one move and starts the
 * timer again, until an out-of-move event ends the cycle for good. Init has to come before Start,
 * since the field copy fills only from events heard after it, or from Sync.
 */
#include "games/blocks/ai/auto_player.h"

#include <set>

#include "legacy/halvex_math.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

// The runtime holds handlers bound to this object, so Destroy has to remove the same five; a
// listener added here needs its removal there.
void AIFieldState::Init(Tivra3Runtime& rt) {
    runtime = tivra::Ref(&rt);
    rt.AddEventListener(EventConstants::UPDATE_FIELD_CELLS_STATE, {this, &AIFieldState::OnField});
    rt.AddEventListener(EventConstants::UPDATE_FIELD_CELLS, {this, &AIFieldState::OnCells});
    rt.AddEventListener(EventConstants::COLLECTED_LINES, {this, &AIFieldState::OnLines});
    rt.AddEventListener(EventConstants::UPDATE_CURRENT_PIECES, {this, &AIFieldState::OnPieces});
    rt.AddEventListener(EventConstants::CREATE_PIECES, {this, &AIFieldState::OnNewPieces});
}

void AIFieldState::Destroy() {
    // The runtime may have gone with its scene already.
    if (!runtime || runtime.TryGet() != Tivra3Runtime::Find()) {
        runtime = nullptr;
        return;
    }
    runtime->RemoveEventListener(EventConstants::UPDATE_FIELD_CELLS_STATE, {this, &AIFieldState::OnField});
    runtime->RemoveEventListener(EventConstants::UPDATE_FIELD_CELLS, {this, &AIFieldState::OnCells});
    runtime->RemoveEventListener(EventConstants::COLLECTED_LINES, {this, &AIFieldState::OnLines});
    runtime->RemoveEventListener(EventConstants::UPDATE_CURRENT_PIECES, {this, &AIFieldState::OnPieces});
    runtime->RemoveEventListener(EventConstants::CREATE_PIECES, {this, &AIFieldState::OnNewPieces});
    runtime = nullptr;
}

// Lines are rebuilt from the cells just taken, so the cells are assigned first.
void AIFieldState::Sync(const BlockPlacementModel& model) {
    _fieldCells = model.GetCellsState();
    _lines = CellUtils::CreateLines(_fieldCells);
    CurrentPieces = model.CurrentPieces();
}

void AIFieldState::OnField(const UpdateFieldCellsStateEvent& e) {
    _fieldCells = e.Cells;
    // The lines are built once and kept while later events replace the cells.
    if (_lines.empty()) {
        _lines = CellUtils::CreateLines(_fieldCells);
    }
}

// Cells outside the board are dropped, because a negative coordinate cast to size_t would index
// far out of range.
void AIFieldState::Store(const CellModelState& cell) {
    if (CellUtils::IsCellContainField(_fieldCells, cell.X, cell.Y)) {
        _fieldCells[size_t(cell.X)][size_t(cell.Y)] = cell;
    }
}

void AIFieldState::OnCells(const UpdateFieldCellsEvent& e) {
    for (const CellModelState& cell : e.Cells) {
        Store(cell);
    }
}

void AIFieldState::OnLines(const CollectedLinesEvent& e) {
    for (const CellModelState& cell : e.CollectedCells) {
        Store(cell);
    }
}

int AIFieldState::GetPieceIdByPosition(int x, int y) const {
    return CellUtils::IsCellContainField(_fieldCells, x, y) ? _fieldCells[size_t(x)][size_t(y)].PieceId : 0;
}

CellType AIFieldState::GetPieceTypeByPosition(int x, int y) const {
    return CellUtils::IsCellContainField(_fieldCells, x, y) ? _fieldCells[size_t(x)][size_t(y)].Type : CellType::Base;
}

// Returns a new grid of how the board would look with the piece placed, indexed by column and then
// row, and leaves the stored field as it was. Piece cells that fall off the board are skipped.
// Line clearing is not applied.
std::vector<std::vector<bool>> AIFieldState::CreateMask(int x, int y, const PieceModel& piece) const {
    std::vector<std::vector<bool>> mask;
    mask.reserve(_fieldCells.size());
    for (const auto& column : _fieldCells) {
        std::vector<bool> c;
        c.reserve(column.size());
        for (const CellModelState& cell : column) {
            c.push_back(cell.State == CellState::Busy);
        }
        mask.push_back(std::move(c));
    }
    for (const PieceCellData& cell : piece.CellList()) {
        int a = x + cell.X;
        int b = y + cell.Y;
        if (CellUtils::IsCellContainField(_fieldCells, a, b)) {
            mask[size_t(a)][size_t(b)] = true;
        }
    }
    return mask;
}

int AIPointUtils::CalculatePositionScore(int p) {
    int w = Constants::BOARD_WIDTH;
    return p < w / 2 - 1 ? p : w - p;
}

// Counts touching sides, not pieces: ids 0, 5, 5, 7 give 600 points, since id 5 counts twice.
// CalculateNeighborCount gives 2 for the same list.
int AIPointUtils::CalculateNeighborPoints(const std::vector<int>& ids) {
    int points = 0;
    for (int id : ids) {
        points += id != 0 ? AIConstants::NEIGHBOR_POINTS : 0;
    }
    return points;
}

int AIPointUtils::CalculateNeighborCount(const std::vector<int>& ids) {
    std::set<int> distinct;
    for (int id : ids) {
        if (id != 0) {
            distinct.insert(id);
        }
    }
    return int(distinct.size());
}

// Gives 0 inside the board, 1 on an edge and 2 in a corner, so a corner earns a bonus of 150.
int AIPointUtils::CalculateWallCoef(int x, int y) {
    int coef = 0;
    coef += (x == 0 || x == Constants::BOARD_WIDTH - 1) ? 1 : 0;
    coef += (y == 0 || y == Constants::BOARD_HEIGHT - 1) ? 1 : 0;
    return coef;
}

// Position and neighbour points form a base that grows by a tenth per distinct neighbour once
// there are two or more. With position scores 3 and 4, 600 neighbour points and 2 neighbours, the
// base is 607, plus 121 makes 728. One line and one touched edge bring the total to 10803. The
// wall bonus needs at least one neighbour.
int AIPointUtils::CalculateTotalPoints(int xPoints, int yPoints, int linePoints, int bonusPoints, int neighborPoints,
                                       int neighborCount, int penaltyPoints, int x, int y) {
    int base = xPoints * AIConstants::POSITION_POINTS + yPoints * AIConstants::POSITION_POINTS + neighborPoints;
    if (neighborCount > 1) {
        base += HalvexMath::Round(float(neighborCount) * 0.1f * float(base));
    }
    int total = linePoints + bonusPoints + penaltyPoints + base;
    if (neighborCount > 0) {
        total += CalculateWallBonus(x, y);
    }
    return total;
}

// Yields four ids for each piece cell, with 0 for an empty or outside cell. For a placement that
// fits, the piece's own cells are still empty on the field, so it doesn't count itself as a
// neighbour.
std::vector<int> AIStepModel::GetNeighborCellIds(int x, int y, const PieceModel& piece) const {
    std::vector<int> ids;
    for (const PieceCellData& cell : piece.CellList()) {
        int a = x + cell.X;
        int b = y + cell.Y;
        for (auto [nx, ny] : {std::pair{a - 1, b}, std::pair{a + 1, b}, std::pair{a, b - 1}, std::pair{a, b + 1}}) {
            bool busy = _fieldState.Contains(nx, ny) && _fieldState.IsCellBusy(nx, ny);
            ids.push_back(busy ? _fieldState.GetPieceIdByPosition(nx, ny) : 0);
        }
    }
    return ids;
}

// Looks for an empty cell beside the placed piece whose four neighbours are all filled in the
// mask. The result is 1 at the first such cell and 0 otherwise, so the penalty is at most one -750
// however many there are.
int AIStepModel::GetPenaltyCellCount(int x, int y, const PieceModel& piece) const {
    auto mask = _fieldState.CreateMask(x, y, piece);
    auto inside = [&](int a, int b) {
        return a >= 0 && a < int(mask.size()) && b >= 0 && b < int(mask[size_t(a)].size());
    };
    for (const PieceCellData& cell : piece.CellList()) {
        int a = x + cell.X;
        int b = y + cell.Y;
        for (auto [nx, ny] : {std::pair{a - 1, b}, std::pair{a + 1, b}, std::pair{a, b - 1}, std::pair{a, b + 1}}) {
            if (!inside(nx, ny) || mask[size_t(nx)][size_t(ny)]) {
                continue;
            }
            bool closed = true;
            for (auto [mx, my] :
                 {std::pair{nx - 1, ny}, std::pair{nx + 1, ny}, std::pair{nx, ny - 1}, std::pair{nx, ny + 1}}) {
                // A neighbour off the board counts as open, so an empty cell on the edge is not
                // treated as closed.
                if (!inside(mx, my) || !mask[size_t(mx)][size_t(my)]) {
                    closed = false;
                }
            }
            if (closed) {
                return 1;
            }
        }
    }
    return 0;
}

// The position, bonus and wall terms look only at the anchor x, y, while lines, neighbours and
// penalty consider the piece's whole cell list.
StepVO AIStepModel::GetStepVO(int x, int y, const PieceModel& piece) const {
    int xPoints = AIPointUtils::CalculatePositionScore(x);
    int yPoints = AIPointUtils::CalculatePositionScore(y);
    int bonus = AIPointUtils::CalculateBonusCellPoints(_fieldState.GetPieceTypeByPosition(x, y));
    int lines =
        AIPointUtils::CalculateLinePoints(_fieldState.CheckLinesCollectedCountWithNewPiece(piece.CellList(), x, y));
    std::vector<int> ids = GetNeighborCellIds(x, y, piece);
    int neighborPoints = AIPointUtils::CalculateNeighborPoints(ids);
    int neighborCount = AIPointUtils::CalculateNeighborCount(ids);
    int penalty = AIPointUtils::GetPenaltyPoints(GetPenaltyCellCount(x, y, piece));
    int total = AIPointUtils::CalculateTotalPoints(xPoints, yPoints, lines, bonus, neighborPoints, neighborCount,
                                                   penalty, x, y);
    return {piece.PieceId, x, y, total};
}

std::optional<StepVO> AIStepModel::GetBestStep(const std::vector<StepVO>& steps) {
    std::optional<StepVO> best;
    for (const StepVO& step : steps) {
        // The strict comparison keeps the first of equal scores: the earlier offered piece, then
        // the lower x, then the lower y. An empty list gives no step.
        if (!best || step.TotalPoints > best->TotalPoints) {
            best = step;
        }
    }
    return best;
}

std::optional<StepVO> AIStepModel::GetNextStep() const {
    std::vector<StepVO> steps;
    for (const auto& piece : _fieldState.CurrentPieces) {
        for (int x = 0; x < Constants::BOARD_WIDTH; ++x) {
            for (int y = 0; y < Constants::BOARD_HEIGHT; ++y) {
                // Only placements that pass this test are scored; the neighbour scoring relies on
                // it.
                if (!_fieldState.IsCellsBusyByPiece(piece->CellList(), x, y)) {
                    steps.push_back(GetStepVO(x, y, *piece));
                }
            }
        }
    }
    return GetBestStep(steps);
}

// The callback captures this, so the task may not outlive the model; Destroy drops it first for
// that reason.
std::unique_ptr<GameTimerTask> AIModel::MakeTask(int duration) {
    auto task = std::make_unique<GameTimerTask>(Tivra3Runtime::GetTivra3Runtime()->GetScheduler(), duration);
    task->OnComplete.push_back([this] { OnStep(); });
    return task;
}

void AIModel::Init(GameModel& gameModel) {
    _gameModel = &gameModel;
    Tivra3Runtime& runtime = *Tivra3Runtime::GetTivra3Runtime();
    _aiStepModel.Init(runtime);
    _timerSteps = MakeTask(AIConstants::STEP_TIME);
    runtime.AddEventListener(EventConstants::OUT_OF_MOVE, {this, &AIModel::OnOutOfMove});
    listening = true;
}

// Replaces the timer, because the duration is fixed when a task is made. The old task is destroyed
// first so that two clocks don't drive moves.
void AIModel::Start(int duration) {
    if (_timerSteps) {
        _timerSteps->Destroy();
    }
    _timerSteps = MakeTask(duration);
    _timerSteps->Start();
}

void AIModel::Start() {
    if (_timerSteps) {
        _timerSteps->Start();
    }
}

void AIModel::Stop() {
    if (_timerSteps) {
        _timerSteps->Cancel();
    }
}

// The flag is tested again after the move, since playing it may raise the out-of-move event, and
// then the timer must stay stopped.
void AIModel::OnStep() {
    if (!_hasMove) {
        return;
    }
    NextStep();
    if (_hasMove && _timerSteps) {
        _timerSteps->Start();
    }
}

void AIModel::NextStep() {
    std::optional<StepVO> step = _aiStepModel.GetNextStep();
    // Having no step leaves _hasMove set, so OnStep still starts the timer and tries again at the
    // next tick.
    if (!step) {
        Logger::Error("algorithm has mistake");
        return;
    }
    AddPieceInputEvent message(step->Id, step->X, step->Y);
    _gameModel->SendMessage(InputMessageEvent(message));
}

// Drops its own listener and clears listening, so Destroy doesn't remove it a second time. Nothing
// here sets _hasMove back to true.
void AIModel::OnOutOfMove(const BaseGameEvent&) {
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find(); runtime && listening) {
        runtime->RemoveEventListener(EventConstants::OUT_OF_MOVE, {this, &AIModel::OnOutOfMove});
    }
    listening = false;
    _hasMove = false;
}

void AIModel::Destroy() {
    if (_timerSteps) {
        _timerSteps->Destroy();
        _timerSteps.reset();
    }
    _aiStepModel.Destroy();
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find(); runtime && listening) {
        runtime->RemoveEventListener(EventConstants::OUT_OF_MOVE, {this, &AIModel::OnOutOfMove});
    }
    listening = false;
}

}  // namespace Tivra3PrimeTilepath
