/*
 * Mirrors the game's field on screen and lets a dragged piece be previewed and placed. The
 * runtime's events write into field, and Paint turns one entry of field into the look, picture and
 * text of its cell. A preview changes only the boxes' looks and records their ids, so HidePreview
 * can undo it by painting those cells from field again. A placement goes the other way: it is sent
 * as an input event, and field changes only when an event comes back.
 */
#include "games/blocks/view/board_view.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/blocks/screens/sounds.h"
#include "games/blocks/view/palette.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

void BoardView::OnComponentsInitialized() {
    if (listening) {
        return;
    }
    Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
    runtime->AddEventListener(EventConstants::UPDATE_FIELD_CELLS_STATE, {this, &BoardView::OnField});
    runtime->AddEventListener(EventConstants::UPDATE_FIELD_CELLS, {this, &BoardView::OnCells});
    runtime->AddEventListener(EventConstants::COLLECTED_LINES, {this, &BoardView::OnLines});
    runtime->AddEventListener(Tivra3GameEventsTypes::endOfGameAnimationStartEventType, {this, &BoardView::OnEnd});
    listening = true;
}

void BoardView::OnDestroy() {
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    // With no runtime, or no earlier registration, there is nothing to take back. The pairs below
    // must stay the same as those added in OnComponentsInitialized.
    if (!runtime || !listening) {
        return;
    }
    runtime->RemoveEventListener(EventConstants::UPDATE_FIELD_CELLS_STATE, {this, &BoardView::OnField});
    runtime->RemoveEventListener(EventConstants::UPDATE_FIELD_CELLS, {this, &BoardView::OnCells});
    runtime->RemoveEventListener(EventConstants::COLLECTED_LINES, {this, &BoardView::OnLines});
    runtime->RemoveEventListener(Tivra3GameEventsTypes::endOfGameAnimationStartEventType, {this, &BoardView::OnEnd});
}

void BoardView::Paint(int x, int y) {
    // Boxes are numbered column by column: with a height of 10, x 3 and y 7 give 37. The index
    // alone doesn't prove that the square exists, since x 2 and y 17 give 37 too, so the
    // coordinates are also checked against field.
    size_t i = size_t(x * Constants::BOARD_HEIGHT + y);
    if (i >= cells.size() || !CellUtils::IsCellContainField(field, x, y)) {
        return;
    }
    tivra::RoundedBox* box = cells[i].TryGet();
    if (!box) {
        return;
    }
    const CellModelState& c = field[size_t(x)][size_t(y)];
    const tivra::SpritePtr picture = c.Type == CellType::BonusType           ? bonusPicture
                                     : c.Type == CellType::TimeExtensionType ? timePicture
                                                                             : nullptr;
    tivra::Image* icon = i < icons.size() ? icons[i].TryGet() : nullptr;
    if (icon) {
        icon->sprite = picture;
        icon->Owner().SetActive(picture != nullptr);
    }
    if (i < marks.size()) {
        if (tivra::Label* mark = marks[i].TryGet()) {
            const bool drawn = icon && picture;
            mark->SetText(drawn                                   ? ""
                          : c.Type == CellType::BonusType         ? "x2"
                          : c.Type == CellType::TimeExtensionType ? "+T"
                                                                  : "");
        }
    }
    // Busy is tested first, so a filled special tile takes its own cell colour, while its picture
    // or text, chosen by type alone, stays.
    if (c.State == CellState::Busy) {
        box->look = Palette::CellLook(c.Color);
    } else if (c.Type == CellType::BonusType) {
        box->look = Palette::BonusLook();
    } else if (c.Type == CellType::TimeExtensionType) {
        box->look = Palette::TimeLook();
    } else {
        box->look = Palette::EmptyCellLook();
    }
}

void BoardView::PaintAll() {
    for (int x = 0; x < int(field.size()); ++x) {
        for (int y = 0; y < int(field[size_t(x)].size()); ++y) {
            Paint(x, y);
        }
    }
}

void BoardView::OnField(const UpdateFieldCellsStateEvent& e) {
    // A full redraw (start, undo) shows each cell in the colour of its own state, not a preview's.
    previewIds.clear();
    field = e.Cells;
    // The lines are built from the first field that arrives and kept for later ones, so they hold
    // only while the field keeps its shape.
    if (lines.empty()) {
        lines = CellUtils::CreateLines(field);
    }
    PaintAll();
}

void BoardView::OnCells(const UpdateFieldCellsEvent& e) {
    HidePreview();
    for (const CellModelState& c : e.Cells) {
        if (CellUtils::IsCellContainField(field, c.X, c.Y)) {
            field[size_t(c.X)][size_t(c.Y)] = c;
            Paint(c.X, c.Y);
        }
    }
}

void BoardView::OnLines(const CollectedLinesEvent& e) {
    for (const CellModelState& c : e.CollectedCells) {
        if (CellUtils::IsCellContainField(field, c.X, c.Y)) {
            field[size_t(c.X)][size_t(c.Y)] = c;
            Paint(c.X, c.Y);
        }
    }
    PlayEffect(e.CollectedLineIds.size() == 1 ? sounds::line_single : sounds::line_multiple);
}

void BoardView::OnEnd(const EndOfGameAnimationStartEvent&) {
    ended = true;
    HidePreview();
    StopSound(sounds::gameplay_music, AudioChannel::Music);
}

tivra::IVec2 BoardView::CellAt(tivra::Vec2 screen) const {
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    if (!rect) {
        return {-1, -1};
    }
    // The rect's own corner is subtracted, so the result doesn't depend on where the pivot lies.
    // At 185 units from the left edge fx is 3.7 and the column is 3.
    tivra::Vec2 local = rect->ScreenToLocal(screen);
    tivra::RectF r = rect->Rect();
    float fx = (local.x - r.x) / CELL;
    float fy = (local.y - r.y) / CELL;
    // Tested before the cast, because int() cuts towards zero: a point at -0.4 would otherwise
    // land in column 0.
    if (fx < 0 || fy < 0 || fx >= Constants::BOARD_WIDTH || fy >= Constants::BOARD_HEIGHT) {
        return {-1, -1};
    }
    return {int(fx), int(fy)};
}

void BoardView::HidePreview() {
    // Division and remainder undo the index: 37 at height 10 gives column 3, row 7. An id listed
    // twice is harmless, as painting from field again gives the same look.
    for (int id : previewIds) {
        Paint(id / Constants::BOARD_HEIGHT, id % Constants::BOARD_HEIGHT);
    }
    previewIds.clear();
}

void BoardView::ShowPreview(const PieceModel& piece, int x, int y) {
    HidePreview();
    if (field.empty()) {
        return;
    }
    // Decides only the tint and the line check: a piece that doesn't fit is still drawn over its
    // free cells.
    bool fits = !CellUtils::IsCellsBusyByPiece(field, piece.CellList(), x, y);
    for (const PieceCellData& c : piece.CellList()) {
        int cx = x + c.X;
        int cy = y + c.Y;
        if (CellUtils::IsCellBusy(field, cx, cy)) {
            continue;
        }
        int id = cx * Constants::BOARD_HEIGHT + cy;
        if (tivra::RoundedBox* box = cells[size_t(id)].TryGet()) {
            box->look = Palette::PreviewLook(piece.Color, fits);
            previewIds.push_back(id);
        }
    }
    if (!fits) {
        return;
    }
    // Runs after the piece's own cells, so where both cover a square the full line's look wins.
    // The ids are recorded as well, or HidePreview would leave these boxes lit.
    for (auto [cx, cy] : CellUtils::CheckLinesCollectedWithNewPiece(field, lines, piece.CellList(), x, y)) {
        int id = cx * Constants::BOARD_HEIGHT + cy;
        if (tivra::RoundedBox* box = cells[size_t(id)].TryGet()) {
            box->look = Palette::CellLook(piece.Color);
            box->look.gloss = 0.8f;
            previewIds.push_back(id);
        }
    }
}

bool BoardView::TryToSetPieceToTheBoard(const PieceModel& piece, int x, int y) {
    // Comes before the checks so that a refused piece leaves no preview behind.
    HidePreview();
    if (ended || field.empty() || CellUtils::IsCellsBusyByPiece(field, piece.CellList(), x, y)) {
        return false;
    }
    for (const PieceCellData& c : piece.CellList()) {
        // Colours the boxes at once, without waiting for the model's answer. field is not touched,
        // so a repaint before the model's event shows these cells as they were.
        if (tivra::RoundedBox* box = cells[size_t((x + c.X) * Constants::BOARD_HEIGHT + y + c.Y)].TryGet()) {
            box->look = Palette::CellLook(piece.Color);
        }
    }
    Tivra3Runtime::GetTivra3Runtime()->Send(std::make_shared<AddPieceInputEvent>(piece.PieceId, x, y));
    return true;
}

}  // namespace Tivra3PrimeTilepath
