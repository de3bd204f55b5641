#pragma once
// The automatic player: every few seconds of game time it scores every legal placement of every offered piece
// with a fixed heuristic and plays the best one, straight into the game model.

#include <memory>
#include <optional>
#include <vector>

#include "games/blocks/model/events.h"
#include "games/blocks/model/game_model.h"

namespace Tivra3PrimeTilepath {

namespace AIConstants {
constexpr int STEP_TIME = 1750;
constexpr int POSITION_POINTS = 1;
constexpr int LINE_POINTS = 10000;
constexpr int CELL_BONUS_POINTS = 100;
constexpr int NEIGHBOR_POINTS = 200;
constexpr int WALL_POINTS = 75;
constexpr int PENALTY_POINTS = -750;
}  // namespace AIConstants

struct StepVO {
    int Id = 0;
    int X = 0;
    int Y = 0;
    int TotalPoints = 0;
};

// The player's own copy of the field, fed by the model's events.
class AIFieldState {
public:
    void Init(Tivra3PrimeLegacy::Tivra3Runtime& runtime);
    void Destroy();
    // Takes the board and offer as they stand, for a player that joins a running game.
    void Sync(const BlockPlacementModel& model);
    bool Contains(int x, int y) const { return CellUtils::IsCellContainField(_fieldCells, x, y); }
    bool IsCellBusy(int x, int y) const { return CellUtils::IsCellBusy(_fieldCells, x, y); }
    bool IsCellsBusyByPiece(const PieceCells& cells, int x, int y) const {
        return CellUtils::IsCellsBusyByPiece(_fieldCells, cells, x, y);
    }
    int CheckLinesCollectedCountWithNewPiece(const PieceCells& cells, int x, int y) const {
        return CellUtils::CheckLinesCollectedCountWithNewPiece(_fieldCells, _lines, cells, x, y);
    }
    int GetPieceIdByPosition(int x, int y) const;
    CellType GetPieceTypeByPosition(int x, int y) const;
    std::vector<std::vector<bool>> CreateMask(int x, int y, const PieceModel& piece) const;

    Pieces CurrentPieces;

private:
    tivra::Ref<Tivra3PrimeLegacy::Tivra3Runtime> runtime;
    Lines _lines;
    FieldStates _fieldCells;
    void OnField(const UpdateFieldCellsStateEvent& e);
    void OnCells(const UpdateFieldCellsEvent& e);
    void OnLines(const CollectedLinesEvent& e);
    void OnPieces(const UpdateCurrentPiecesEvent& e) { CurrentPieces = e.Pieces; }
    void OnNewPieces(const CreateNewPiecesEvent& e) { CurrentPieces = e.Pieces; }
    void Store(const CellModelState& cell);
};

class AIPointUtils {
public:
    static int CalculatePositionScore(int p);
    static int CalculateLinePoints(int lines) { return AIConstants::LINE_POINTS * lines; }
    static int CalculateBonusCellPoints(CellType type) {
        return type == CellType::BonusType ? AIConstants::CELL_BONUS_POINTS : 0;
    }
    static int CalculateNeighborPoints(const std::vector<int>& ids);
    static int CalculateNeighborCount(const std::vector<int>& ids);
    static int CalculateWallCoef(int x, int y);
    static int CalculateWallBonus(int x, int y) { return AIConstants::WALL_POINTS * CalculateWallCoef(x, y); }
    static int GetPenaltyPoints(int count) { return AIConstants::PENALTY_POINTS * count; }
    static int CalculateTotalPoints(int xPoints, int yPoints, int linePoints, int bonusPoints, int neighborPoints,
                                    int neighborCount, int penaltyPoints, int x, int y);
};

class AIStepModel {
public:
    void Init(Tivra3PrimeLegacy::Tivra3Runtime& runtime) { _fieldState.Init(runtime); }
    void Destroy() { _fieldState.Destroy(); }
    std::optional<StepVO> GetNextStep() const;
    StepVO GetStepVO(int x, int y, const PieceModel& piece) const;
    static std::optional<StepVO> GetBestStep(const std::vector<StepVO>& steps);
    int GetPenaltyCellCount(int x, int y, const PieceModel& piece) const;
    std::vector<int> GetNeighborCellIds(int x, int y, const PieceModel& piece) const;
    AIFieldState& Field() { return _fieldState; }

private:
    AIFieldState _fieldState;
};

// Plays a move every `duration` ms of game time until nothing fits.
class AIModel {
public:
    void Init(GameModel& gameModel);
    void Start(int duration);
    void Start();
    void Stop();
    void Destroy();
    bool HasMove() const { return _hasMove; }
    AIStepModel& Steps() { return _aiStepModel; }

private:
    AIStepModel _aiStepModel;
    std::unique_ptr<GameTimerTask> _timerSteps;
    // The game model owns the debug wrapper that owns this automatic player, so the model outlives it.
    GameModel* _gameModel = nullptr;
    bool _hasMove = true;
    bool listening = false;
    void OnStep();
    void NextStep();
    void OnOutOfMove(const BaseGameEvent&);
    std::unique_ptr<GameTimerTask> MakeTask(int duration);
};

}  // namespace Tivra3PrimeTilepath
