/*
 * Splits the block puzzle's rules into a board model that does the work and a wrapper that guards
 * it. Input enters through BlockPlacementModelWrapper, which refuses it after the end and
 * otherwise passes a command to CommandStorage; the command holds a snapshot of the model from
 * before it runs. The model reaches the random source, the time grant, the end of the game and the
 * event listeners through BoardHost. Init must run before pieces can be placed.
 */
#pragma once
// The 10 by 10 board and the offered pieces: placements, line clears, scoring, time tiles, refills, the end
// when nothing fits, and the one-step undo history in front of it all.

#include <memory>
#include <string>
#include <vector>

#include "games/blocks/model/cell_model.h"
#include "games/blocks/model/events.h"
#include "games/blocks/model/pieces.h"
#include "games/blocks/model/score.h"

namespace Tivra3PrimeTilepath {

struct Pattern;

// What the board needs from the game around it.
class BoardHost {
public:
    virtual ~BoardHost() = default;
    // Asked for in the constructor of BlockPlacementModel, so it must work before the model
    // exists.
    virtual RandomUtils& Random() = 0;
    virtual GameValues& Values() = 0;
    // Grants the time tiles among the cleared cells; turns them back to Base in the board and the snapshots.
    virtual void AddAdditionalTimeForScore(std::vector<CellModel*>& cells, CellStates& states) = 0;
    // The model gives ABORT when a checksum does not match and COMPLETE when no offered piece
    // fits.
    virtual void EndGame(Tivra3PrimeLegacy::GameEndType type) = 0;
    // The events are temporaries in the model's calls, so the reference must not be kept after the
    // call returns.
    virtual void Dispatch(const IEvent& event) = 0;
};

// Holds the cell states by value but only shares the piece objects. The tile types in it are not
// written back by SetBackup.
struct BlockPlacementModelSnapshot {
    FieldStates CellsState;
    Pieces CurrentPieces;
    PieceGenerationSnapshot Generator;
    ScoreSnapshot Score;
    uint64_t checksum = 0;
};

class BlockPlacementModel {
public:
    explicit BlockPlacementModel(BoardHost& host);

    void InitField(bool isBonusTiles, bool isTimeExtensionTiles);
    void AddPrefilledCell(int x, int y);
    void FinishAddingCells();
    void AddPiece(int pieceId, int x, int y);

    void CheckCreateNewPieces();
    void CreateNewPieces(int count);
    void SetNextPieces(const std::vector<int>& pieceTypes);
    bool IsItPossibleToPutThePieceOnTheBoard(const PieceModel& piece) const;
    void UpdatePiecesStatusesOnTheBoard();
    bool CheckEndGame() const;
    FieldStates GetCellsState() const;
    std::shared_ptr<PieceModel> GetPieceFromCurrentList(int pieceId) const;
    std::pair<int, int> GetRowsAndColumnsCollected(const std::vector<int>& lineIds) const;
    // Also empties the cells it returns; the pointers hold until InitField rebuilds the grid.
    std::vector<CellModel*> GetCollectedCellsByLines(const std::vector<int>& lineIds);

    BlockPlacementModelSnapshot GetBackup() const;
    void SetBackup(const BlockPlacementModelSnapshot& snapshot);

    int GetScoreByType(ScoreTypes type) const { return _score.GetScore().Get(type); }
    BlockPlacementScoreModel& GetScoreModel() { return _score; }
    BlockPlacementScoreReport& GetScoreReport() { return _score.GetScoreReport(); }
    bool GetEndedDueToNoMoves() const { return _endedDueToNoMoves; }
    bool IsBonusEnabled() const { return isBonusEnabled; }
    const Pieces& CurrentPieces() const { return _currentPieces; }
    const Field& FieldCells() const { return _fieldCells; }
    bool IsInitialized() const { return !_fieldCells.empty(); }
    // The tamper check: what the board must hash to since the model last changed it.
    uint64_t Checksum() const { return checksum; }
    // Writing to a hashed value here without a new seal makes the next otherwise valid AddPiece
    // abort the game.
    Field& MutableFieldForTests() { return _fieldCells; }

private:
    BoardHost& host;
    // Declared ahead of the factory and the generator, which are built from it in declaration
    // order.
    PieceConfig _piecesConfig;
    PieceFactory _pieceFactory;
    PieceCreation _pieceCreation;
    Pieces _currentPieces;
    Field _fieldCells;
    // Coordinates and not cell pointers, so the lines stay usable for any grid of the same size.
    Lines _lines;
    BlockPlacementScoreModel _score;
    TivProto::DataLockerBool isBonusEnabled{false};
    bool _endedDueToNoMoves = false;
    uint64_t checksum = 0;

    static uint64_t Hash(const FieldStates& states);
    uint64_t Hash() const { return Hash(GetCellsState()); }
    void Seal() { checksum = Hash(); }
    bool Untouched();
};

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual std::string Name() const = 0;
    virtual void Execute() = 0;
    virtual void Undo() = 0;
};

// Takes its snapshot while being constructed, so a command must be built right before it runs;
// changes made in between would be lost on undo.
class BaseHistoryCommand : public ICommand {
public:
    BaseHistoryCommand(BlockPlacementModel& model, std::string name)
        : Model(model), name(std::move(name)), _snapshot(model.GetBackup()) {}
    std::string Name() const override { return name; }
    void Execute() override;
    void Undo() override { Model.SetBackup(_snapshot); }

protected:
    BlockPlacementModel& Model;

private:
    std::string name;
    BlockPlacementModelSnapshot _snapshot;
};

class AddPieceCommand : public BaseHistoryCommand {
public:
    AddPieceCommand(int pieceId, int x, int y, BlockPlacementModel& model)
        : BaseHistoryCommand(model, "add piece"), _pieceId(pieceId), _x(x), _y(y) {}
    void Execute() override { Model.AddPiece(_pieceId, _x, _y); }

private:
    int _pieceId, _x, _y;
};

class CommandStorage {
public:
    static constexpr int MAXIMUM_QUEUE_LENGTH = 1;
    explicit CommandStorage(BoardHost& host) : host(host) {}
    void Add(const std::shared_ptr<ICommand>& command);
    void Undo();
    void Clear(bool notify = true);
    bool IsAvailable() const { return !_commandList.empty(); }

private:
    BoardHost& host;
    std::vector<std::shared_ptr<ICommand>> _commandList;
};

class BlockPlacementModelWrapper {
public:
    explicit BlockPlacementModelWrapper(BoardHost& host);
    virtual ~BlockPlacementModelWrapper() = default;

    virtual void Init(bool isBonusTiles, const Pattern* pattern, bool isTimeExtension);
    virtual void Destroy();
    void FillFromPattern(const Pattern& pattern);
    void AddPiece(int pieceId, int x, int y);
    void Undo();
    void EndGame();

    bool IsBonusEnabled() const { return BPModel->IsBonusEnabled(); }
    int GetScoreByType(ScoreTypes type) const { return BPModel->GetScoreByType(type); }
    bool GetEndedDueToNoMoves() const { return BPModel->GetEndedDueToNoMoves(); }
    BlockPlacementScoreReport& GetScoreReport() { return BPModel->GetScoreReport(); }
    bool Ended() const { return _endGame; }

    std::unique_ptr<BlockPlacementModel> BPModel;

private:
    // Declared after BPModel and therefore destroyed before it, since the stored commands hold
    // references to the model.
    CommandStorage _commandStorage;
    bool _endGame = false;
};

}  // namespace Tivra3PrimeTilepath
