/*
 * Applies a placement to the board with all that follows from it, and lets it be taken back. The
 * wrapper turns an input into a command, the storage keeps and runs it, and the model then fills
 * cells, clears full lines, scores, refills the offered pieces and tests for the end, reporting to
 * the host through events. When the model changes cells it must reseal the checksum, because the
 * next placement compares the board with it and aborts the game on a difference. An undo puts back
 * cells, pieces, generator and score together.
 */
#include "games/blocks/model/board_model.h"

#include <algorithm>

#include "games/blocks/model/prefilled_patterns.h"
#include "games/blocks/model/tiles.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeTilepath {

using Tivra3PrimeLegacy::GameEndType;
using Tivra3PrimeLegacy::Logger;

BlockPlacementModel::BlockPlacementModel(BoardHost& host)
    : host(host), _pieceFactory(_piecesConfig), _pieceCreation(host.Random(), _piecesConfig, _pieceFactory) {}

uint64_t BlockPlacementModel::Hash(const FieldStates& states) {
    // FNV-1a over what a placement may change; tile types are left out, as an undo does not restore them.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= uint8_t(uint32_t(v) >> (8 * i));
            h *= 1099511628211ull;
        }
    };
    for (const auto& column : states) {
        for (const CellModelState& c : column) {
            mix(c.X);
            mix(c.Y);
            mix(int(c.State));
            mix(c.Color);
            mix(c.PieceId);
        }
    }
    return h;
}

bool BlockPlacementModel::Untouched() {
    // Hashes the live cells afresh and compares them with the value of the last Seal, so it has to
    // run before the model makes its own changes.
    if (Hash() == checksum) {
        return true;
    }
    Logger::Error("BlockPlacementModel: the board was changed from outside");
    host.EndGame(GameEndType::ABORT);
    return false;
}

void BlockPlacementModel::InitField(bool isBonusTiles, bool isTimeExtensionTiles) {
    _fieldCells.clear();
    _fieldCells.reserve(Constants::BOARD_WIDTH);
    for (int x = 0; x < Constants::BOARD_WIDTH; ++x) {
        std::vector<CellModel> column;
        column.reserve(Constants::BOARD_HEIGHT);
        for (int y = 0; y < Constants::BOARD_HEIGHT; ++y) {
            column.emplace_back(x, y);
        }
        _fieldCells.push_back(std::move(column));
    }
    if (isBonusTiles) {
        BonusTileModel::InitFieldCells(_fieldCells, host.Random());
    }
    if (isTimeExtensionTiles) {
        TimeExtensionTileModel::InitFieldCells(_fieldCells, host.Random(), host.Values().TIME_BONUS_TILE_COUNT);
    }
    // Built from the finished grid, as it stores coordinates per line. The seal comes before the
    // first event so that the checksum is valid once listeners hear of the board.
    _lines = CellUtils::CreateLines(_fieldCells);
    Seal();
    host.Dispatch(BaseGameEvent(EventConstants::GAME_BOARD_INIT));
    CheckCreateNewPieces();
    host.Dispatch(UpdateFieldCellsStateEvent(GetCellsState()));
    isBonusEnabled.Set(isBonusTiles);
}

void BlockPlacementModel::AddPrefilledCell(int x, int y) {
    if (!CellUtils::IsCellContainField(_fieldCells, x, y)) {
        return;
    }
    CellModel& cell = _fieldCells[size_t(x)][size_t(y)];
    cell.SetState(CellState::Busy, Constants::kPrefilledColorIndex, -1);
    Seal();
    host.Dispatch(UpdateFieldCellsEvent({cell.GetState()}));
}

void BlockPlacementModel::FinishAddingCells() {}

void BlockPlacementModel::AddPiece(int pieceId, int x, int y) {
    // The shared pointer is kept by value because the piece is still read for scoring and for its
    // colour after it has left the list.
    std::shared_ptr<PieceModel> piece = GetPieceFromCurrentList(pieceId);
    if (!piece) {
        Logger::Error("BlockPlacementModel.AddPiece: piece was not found");
        return;
    }
    // This also rejects a piece that reaches over the edge, as cells outside count as busy, so the
    // indexing below stays in range.
    if (CellUtils::IsCellsBusyByPiece(_fieldCells, piece->CellList(), x, y)) {
        Logger::Error("BlockPlacementModel.AddPiece: cells are busy");
        return;
    }
    if (!Untouched()) {
        return;
    }
    CellStates placed;
    for (const PieceCellData& c : piece->CellList()) {
        CellModel& cell = _fieldCells[size_t(x + c.X)][size_t(y + c.Y)];
        cell.SetState(CellState::Busy, piece->Color, piece->PieceId);
        placed.push_back(cell.GetState());
    }
    // The piece leaves the list before events go out, so listeners get the remaining pieces. Their
    // statuses here reflect the board before any line is cleared and are worked out again in
    // CheckCreateNewPieces.
    std::erase(_currentPieces, piece);
    UpdatePiecesStatusesOnTheBoard();
    host.Dispatch(UpdateCurrentPiecesEvent(_currentPieces));
    host.Dispatch(UpdateFieldCellsEvent(placed));

    // Lines are looked for with the new piece in place, and rows and columns are counted from the
    // ids alone, since GetCollectedCellsByLines then empties the cells.
    std::vector<int> lineIds = CellUtils::CheckLinesCollected(_fieldCells, _lines);
    auto [rows, columns] = GetRowsAndColumnsCollected(lineIds);
    std::vector<CellModel*> cleared = GetCollectedCellsByLines(lineIds);
    CellStates snapshots;
    // Taken after cleaning, so the snapshots show empty cells with colour 0, but they keep the
    // tile type, which Clean leaves alone.
    for (CellModel* cell : cleared) {
        snapshots.push_back(cell->GetState());
    }
    // Sealed once the cleared cells are empty. The time tiles changed afterwards need no new seal,
    // as types are not part of the hash.
    Seal();
    // Scoring comes before the time grant because that call turns time tiles back to Base in these
    // same snapshots.
    _score.AddPiece(*piece, lineIds, snapshots, rows, columns);
    host.AddAdditionalTimeForScore(cleared, snapshots);
    if (!lineIds.empty()) {
        host.Dispatch(
            CollectedLinesEvent(lineIds, snapshots, GetScoreByType(ScoreTypes::StreakBonus), x, y, piece->Color));
    }
    _score.DispatchScore();
    host.Dispatch(BaseGameEvent(EventConstants::STEP_COMPLETED));
    // Refill first, then test: with the last piece placed the list is empty, and CheckEndGame
    // would report an end for an empty list.
    CheckCreateNewPieces();
    if (CheckEndGame()) {
        _endedDueToNoMoves = true;
        host.Dispatch(BaseGameEvent(EventConstants::OUT_OF_MOVE));
        host.EndGame(GameEndType::COMPLETE);
    }
}

void BlockPlacementModel::CheckCreateNewPieces() {
    // A refill happens only when the whole offer is used up: the list goes 3, 2, 1 and then back
    // to 3.
    if (_currentPieces.empty()) {
        CreateNewPieces(Constants::PIECES_GENERATED_COUNT);
        return;
    }
    UpdatePiecesStatusesOnTheBoard();
    host.Dispatch(UpdateCurrentPiecesEvent(_currentPieces));
}

void BlockPlacementModel::CreateNewPieces(int count) {
    if (!_currentPieces.empty()) {
        Logger::Error("BlockPlacementModel.GenerateNewPieces: Current pieces aren't all used");
        return;
    }
    for (int i = 0; i < count; ++i) {
        _currentPieces.push_back(_pieceCreation.CreatePiece());
    }
    UpdatePiecesStatusesOnTheBoard();
    host.Dispatch(CreateNewPiecesEvent(_currentPieces));
}

void BlockPlacementModel::SetNextPieces(const std::vector<int>& pieceTypes) {
    // Replaces the offer whatever is left of it. Types missing from the configuration are dropped,
    // so three ids of which one is unknown give two pieces.
    _currentPieces.clear();
    for (int type : pieceTypes) {
        if (_piecesConfig.HasId(type)) {
            _currentPieces.push_back(_pieceCreation.CreatePieceByType(type));
        }
    }
    UpdatePiecesStatusesOnTheBoard();
    host.Dispatch(CreateNewPiecesEvent(_currentPieces));
}

bool BlockPlacementModel::IsItPossibleToPutThePieceOnTheBoard(const PieceModel& piece) const {
    for (int x = 0; x < int(_fieldCells.size()); ++x) {
        for (int y = 0; y < int(_fieldCells[size_t(x)].size()); ++y) {
            if (!CellUtils::IsCellsBusyByPiece(_fieldCells, piece.CellList(), x, y)) {
                return true;
            }
        }
    }
    return false;
}

void BlockPlacementModel::UpdatePiecesStatusesOnTheBoard() {
    for (auto& piece : _currentPieces) {
        piece->IsItPossibleToPutThePieceOnTheBoard = IsItPossibleToPutThePieceOnTheBoard(*piece);
    }
}

bool BlockPlacementModel::CheckEndGame() const {
    for (const auto& piece : _currentPieces) {
        if (IsItPossibleToPutThePieceOnTheBoard(*piece)) {
            return false;
        }
    }
    return true;
}

FieldStates BlockPlacementModel::GetCellsState() const {
    FieldStates states;
    states.reserve(_fieldCells.size());
    for (const auto& column : _fieldCells) {
        std::vector<CellModelState> c;
        c.reserve(column.size());
        for (const CellModel& cell : column) {
            c.push_back(cell.GetState());
        }
        states.push_back(std::move(c));
    }
    return states;
}

std::shared_ptr<PieceModel> BlockPlacementModel::GetPieceFromCurrentList(int pieceId) const {
    for (const auto& piece : _currentPieces) {
        if (piece->PieceId == pieceId) {
            return piece;
        }
    }
    return nullptr;
}

std::pair<int, int> BlockPlacementModel::GetRowsAndColumnsCollected(const std::vector<int>& lineIds) const {
    int rows = 0;
    int columns = 0;
    for (int id : lineIds) {
        auto found = _lines.find(id);
        if (found == _lines.end() || found->second.empty()) {
            continue;
        }
        auto first = found->second.front();
        auto last = found->second.back();
        if (first.second == last.second) {
            ++rows;
        } else if (first.first == last.first) {
            ++columns;
        }
    }
    return {rows, columns};
}

std::vector<CellModel*> BlockPlacementModel::GetCollectedCellsByLines(const std::vector<int>& lineIds) {
    std::vector<CellModel*> cells;
    for (int id : lineIds) {
        auto found = _lines.find(id);
        if (found == _lines.end()) {
            continue;
        }
        for (auto [x, y] : found->second) {
            CellModel& cell = _fieldCells[size_t(x)][size_t(y)];
            // Besides collecting the cells this empties them. A cell where a full row and a full
            // column cross is listed once for each, so the two lines give 20 entries for 19 cells.
            cell.Clean();
            cells.push_back(&cell);
        }
    }
    return cells;
}

BlockPlacementModelSnapshot BlockPlacementModel::GetBackup() const {
    FieldStates states = GetCellsState();
    uint64_t sum = Hash(states);
    return {std::move(states), _currentPieces, _pieceCreation.GetBackup(), _score.GetBackup(), sum};
}

void BlockPlacementModel::SetBackup(const BlockPlacementModelSnapshot& snapshot) {
    for (const auto& column : snapshot.CellsState) {
        for (const CellModelState& state : column) {
            if (CellUtils::IsCellContainField(_fieldCells, state.X, state.Y)) {
                CellModel& cell = _fieldCells[size_t(state.X)][size_t(state.Y)];
                cell.Clean();
                cell.SetState(state.State, state.Color, state.PieceId);
            }
        }
    }
    Seal();
    // The seal above is computed from the live cells, so a difference means the snapshot did not
    // yield the board it was taken from. Pieces, generator and score are then left as they are.
    if (checksum != snapshot.checksum) {
        Logger::Error("BlockPlacementModel: the restored board does not match its snapshot");
        host.EndGame(GameEndType::ABORT);
        return;
    }
    _currentPieces = snapshot.CurrentPieces;
    _pieceCreation.SetBackup(snapshot.Generator);
    _score.SetBackup(snapshot.Score);
    // The snapshot shares its piece objects with the model, so their fit flags may stem from a
    // later board and are worked out again.
    UpdatePiecesStatusesOnTheBoard();
    host.Dispatch(UpdateCurrentPiecesEvent(_currentPieces));
    host.Dispatch(UpdateFieldCellsStateEvent(GetCellsState()));
}

void BaseHistoryCommand::Execute() {
    Logger::Error("BaseHistoryCommand.Execute: must be override");
}

void CommandStorage::Add(const std::shared_ptr<ICommand>& command) {
    _commandList.push_back(command);
    // With a limit of 1 a second placement pushes out the first, so only the latest can be undone.
    while (int(_commandList.size()) > MAXIMUM_QUEUE_LENGTH) {
        _commandList.erase(_commandList.begin());
    }
    Logger::Info("run command \"" + command->Name() + "\"");
    // The command is stored before it runs, so a Clear during its execution removes it too and the
    // event below then reports false.
    command->Execute();
    host.Dispatch(UpdateHistoryEvent(!_commandList.empty()));
}

void CommandStorage::Undo() {
    if (_commandList.empty()) {
        return;
    }
    std::shared_ptr<ICommand> command = _commandList.back();
    _commandList.pop_back();
    Logger::Info("undo command \"" + command->Name() + "\"");
    command->Undo();
    host.Dispatch(UpdateHistoryEvent(!_commandList.empty()));
}

void CommandStorage::Clear(bool notify) {
    Logger::Info("cleared all commands");
    _commandList.clear();
    if (notify) {
        host.Dispatch(UpdateHistoryEvent(false));
    }
}

BlockPlacementModelWrapper::BlockPlacementModelWrapper(BoardHost& host)
    : BPModel(std::make_unique<BlockPlacementModel>(host)), _commandStorage(host) {}

void BlockPlacementModelWrapper::Init(bool isBonusTiles, const Pattern* pattern, bool isTimeExtension) {
    // The field must exist first, because AddPrefilledCell ignores coordinates outside the present
    // grid.
    BPModel->InitField(isBonusTiles, isTimeExtension);
    if (pattern) {
        FillFromPattern(*pattern);
    }
}

void BlockPlacementModelWrapper::FillFromPattern(const Pattern& pattern) {
    for (int x = 0; x < Constants::BOARD_WIDTH; ++x) {
        for (int y = 0; y < Constants::BOARD_HEIGHT; ++y) {
            if (pattern.GetInverted(x, y)) {
                BPModel->AddPrefilledCell(x, y);
            }
        }
    }
    BPModel->FinishAddingCells();
}

void BlockPlacementModelWrapper::AddPiece(int pieceId, int x, int y) {
    if (_endGame || !BPModel->IsInitialized()) {
        return;
    }
    _commandStorage.Add(std::make_shared<AddPieceCommand>(pieceId, x, y, *BPModel));
}

void BlockPlacementModelWrapper::Undo() {
    if (_endGame) {
        return;
    }
    _commandStorage.Undo();
}

void BlockPlacementModelWrapper::EndGame() {
    // From here on placements and undos are refused, and the history is announced as empty.
    _endGame = true;
    _commandStorage.Clear();
}

void BlockPlacementModelWrapper::Destroy() {
    _commandStorage.Clear(false);
}

}  // namespace Tivra3PrimeTilepath
