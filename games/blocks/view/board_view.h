#pragma once
// The board on screen: one box a cell, mirrored from the model's events, with the preview of a dragged piece
// and the placement that sends the piece to the model.

#include <vector>

#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "games/blocks/model/events.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeTilepath {

class BoardView : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    static constexpr float CELL = 50;
    // Boxes [x * 10 + y], made by the scene.
    std::vector<tivra::Ref<tivra::RoundedBox>> cells;
    // A mark on each cell, so that special tiles differ by more than their colour.
    std::vector<tivra::Ref<tivra::Label>> marks;
    // The special tiles' pictures, one a cell; where a picture is missing the mark's text stands in.
    std::vector<tivra::Ref<tivra::Image>> icons;
    tivra::SpritePtr bonusPicture, timePicture;

    void OnComponentsInitialized() override;
    // The board cell under a screen point, or (-1, -1).
    tivra::IVec2 CellAt(tivra::Vec2 screen) const;
    void ShowPreview(const PieceModel& piece, int x, int y);
    void HidePreview();
    bool TryToSetPieceToTheBoard(const PieceModel& piece, int x, int y);
    const FieldStates& Field() const { return field; }

protected:
    void OnDestroy() override;

private:
    FieldStates field;
    Lines lines;
    std::vector<int> previewIds;
    bool ended = false;
    bool listening = false;

    void Paint(int x, int y);
    void PaintAll();
    void OnField(const UpdateFieldCellsStateEvent& e);
    void OnCells(const UpdateFieldCellsEvent& e);
    void OnLines(const CollectedLinesEvent& e);
    void OnEnd(const Tivra3PrimeLegacy::EndOfGameAnimationStartEvent&);
};

}  // namespace Tivra3PrimeTilepath
