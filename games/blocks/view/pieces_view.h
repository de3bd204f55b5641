#pragma once
// The three offered pieces under the board, dragged onto it with a finger: the piece grows to the board's
// cell size, rides above the finger, previews where it would land and drops there.

#include <vector>

#include "engine/ui/pointer_events.h"
#include "engine/ui/rounded_box.h"
#include "games/blocks/model/events.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeTilepath {

class BoardView;

class PieceSlot : public tivra::Component,
                  public tivra::BeginDragHandler,
                  public tivra::DragHandler,
                  public tivra::EndDragHandler {
public:
    static constexpr float CELL = 30;
    tivra::Ref<BoardView> board;
    tivra::Vec2 home{0, 0};

    void Show(std::shared_ptr<PieceModel> piece);
    void Clear();
    void SetInteractable(bool on);
    const std::shared_ptr<PieceModel>& Piece() const { return piece; }
    bool Dragging() const { return dragging; }
    // Places a piece held over a valid spot when the time runs out.
    void AutoDrop();
    void CancelDrag();

    void OnBeginDrag(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnEndDrag(tivra::PointerEvent& event) override;

private:
    std::shared_ptr<PieceModel> piece;
    std::vector<tivra::SceneObject*> cellObjects;
    bool dragging = false;
    bool interactable = true;
    tivra::IVec2 origin{-1, -1};
    float factor = 1.4f;

    void FollowFinger(tivra::Vec2 screen);
    void UpdatePreview();
    void GoHome();
};

class PiecesPanel : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    std::vector<tivra::Ref<PieceSlot>> slots;
    void OnComponentsInitialized() override;

protected:
    void OnDestroy() override;

private:
    bool listening = false;
    bool firstSet = true;
    void OnNewPieces(const CreateNewPiecesEvent& e);
    void OnUpdatePieces(const UpdateCurrentPiecesEvent& e);
    void OnAutoDrop(const BaseGameEvent&);
    void OnStop(const BaseGameEvent&);
    void OnEnd(const Tivra3PrimeLegacy::EndOfGameAnimationStartEvent&);
    void OnPause(const Tivra3PrimeLegacy::SchedulerFlowChangeEvent&) {}
};

}  // namespace Tivra3PrimeTilepath
