#pragma once
// The board on screen: one CellView a cell, mirrored from the model's events. It previews a dragged piece,
// paints a placement at once and sends it to the model, explodes cleared lines one cell after another, and lets
// every cell fall off the board when no piece fits, holding the end screen until they are gone.

#include <memory>
#include <vector>

#include "games/blocks/model/events.h"
#include "games/blocks/view/cell_view.h"
#include "games/blocks/view/view_root.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeTilepath {

// One pending change of a cleared cell, run a little after the one before it or at once by the next update.
class CommandChangeCell {
public:
    CommandChangeCell(tivra::Ref<CellView> cellView, const CellModelState& cellModel)
        : _cellView(cellView),
          _cellModel(cellModel),
          _nextState(cellModel.State == CellState::Busy ? CellView::States::Activate : CellView::States::Explosion) {}
    bool IsCanceled() const { return canceled; }
    bool IsExecuted() const { return executed; }
    int X() const { return _cellModel.X; }
    int Y() const { return _cellModel.Y; }
    void Execute();
    void Cancel();

private:
    bool canceled = false;
    bool executed = false;
    tivra::Ref<CellView> _cellView;
    CellModelState _cellModel;
    CellView::States _nextState;
    void Apply();
};

class GameBoardView : public tivra::Component,
                      public Tivra3PrimeLegacy::IComponentsInitializeHandler,
                      public IHoldEndScreenAnimation {
public:
    static constexpr float kCell = 50;
    static constexpr int kExplosionStepMs = 33;
    static constexpr int kFallDelayMs = 1600;
    static constexpr int kFallColumnStepMs = 75;
    static constexpr int kFallMs = 1000;

    // Cells [x * 10 + y], made by the scene: child x * height + y lies at column x, row y.
    std::vector<tivra::Ref<CellView>> cells;

    void OnComponentsInitialized() override;
    bool IsPlaying() const override { return playing; }
    // The board cell under a screen point, or (-1, -1).
    tivra::IVec2 CellAt(tivra::Vec2 screen) const;
    void ShowPreviewCell(const PieceModel& piece, int x, int y);
    void HidePreviewCell() { CleanPreviewCells(); }
    bool TryToSetPieceToTheBoard(const PieceModel& piece, int x, int y);
    const FieldStates& Field() const { return field; }
    size_t PendingExplosions() const;

protected:
    void OnDestroy() override;

private:
    FieldStates field;
    Lines lines;
    std::vector<tivra::Ref<CellView>> previewCells, previewLineCells;
    std::vector<std::shared_ptr<CommandChangeCell>> _listChangeCells;
    bool _endGame = false;
    bool playing = false;
    bool listening = false;

    CellView* At(int x, int y) const;
    void ClearCmdChanges();
    void CleanPreviewCells();
    void OnField(const UpdateFieldCellsStateEvent& e);
    void OnCells(const UpdateFieldCellsEvent& e);
    void OnLines(const CollectedLinesEvent& e);
    void OnOutOfMove(const BaseGameEvent&);
    void OnEnd(const Tivra3PrimeLegacy::EndOfGameAnimationStartEvent&);
};

}  // namespace Tivra3PrimeTilepath
