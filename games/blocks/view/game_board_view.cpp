/*
 * Keeps the scene's cell views in step with the model by listening to runtime events, and turns a
 * dragged piece into a preview or a placement. Full and partial updates store the new states
 * first, then end waiting explosions and previews, and only then repaint. Collected lines queue
 * delayed commands in a list, so that the next update can bring them to their final state early. A
 * placement paints the views and sends an input event but leaves the stored field alone; that
 * changes when update events come back. Deferred callbacks look their objects up again when they
 * fire, as the board or a cell may have gone by then.
 */
#include "games/blocks/view/game_board_view.h"

#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/blocks/view/listening.h"
#include "games/blocks/view/sounds.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

namespace {

constexpr const char* kOutOfMovesFx = "tp_sfx_out_of_moves";
constexpr const char* kCellsFallFx = "tp_sfx_cells_fall";

}  // namespace

// Execute and Cancel both end here, so the view reaches its next state either way. A view that has
// gone in the meantime turns the change into nothing.
void CommandChangeCell::Apply() {
    if (CellView* view = _cellView.TryGet()) {
        view->UpdateState(_nextState, _cellModel.Type);
    }
}

// The timer's path. Cancelling does not withdraw the deferred callback, so it still fires later;
// the check keeps it from painting an old state over whatever the board shows by then.
void CommandChangeCell::Execute() {
    if (canceled || executed) {
        return;
    }
    executed = true;
    Apply();
}

// Brings the change forward rather than dropping it: the state is applied now, and only the later
// timer run is suppressed. After Execute there is nothing left to do.
void CommandChangeCell::Cancel() {
    if (executed) {
        return;
    }
    canceled = true;
    Apply();
}

void GameBoardView::OnComponentsInitialized() {
    // A set flag means the handlers are in place, so a repeated initialization message does not
    // subscribe them twice.
    if (listening) {
        return;
    }
    Listen(this, listening, EventConstants::UPDATE_FIELD_CELLS_STATE, &GameBoardView::OnField);
    Listen(this, listening, EventConstants::UPDATE_FIELD_CELLS, &GameBoardView::OnCells);
    Listen(this, listening, EventConstants::COLLECTED_LINES, &GameBoardView::OnLines);
    Listen(this, listening, EventConstants::OUT_OF_MOVE, &GameBoardView::OnOutOfMove);
    Listen(this, listening, Tivra3GameEventsTypes::endOfGameAnimationStartEventType, &GameBoardView::OnEnd);
}

// Mirrors the list in OnComponentsInitialized; an event added there needs its Leave here too.
void GameBoardView::OnDestroy() {
    Leave(this, listening, EventConstants::UPDATE_FIELD_CELLS_STATE, &GameBoardView::OnField);
    Leave(this, listening, EventConstants::UPDATE_FIELD_CELLS, &GameBoardView::OnCells);
    Leave(this, listening, EventConstants::COLLECTED_LINES, &GameBoardView::OnLines);
    Leave(this, listening, EventConstants::OUT_OF_MOVE, &GameBoardView::OnOutOfMove);
    Leave(this, listening, Tivra3GameEventsTypes::endOfGameAnimationStartEventType, &GameBoardView::OnEnd);
}

// Gives nullptr for a position off the board, for a cell list shorter than the board and for a
// view that has gone, so callers test the result instead of checking ranges themselves.
CellView* GameBoardView::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Constants::BOARD_WIDTH || y >= Constants::BOARD_HEIGHT) {
        return nullptr;
    }
    // Cells lie column after column: with a height of 10, (2, 3) is index 23. The range check has
    // to come first, since (2, 10) would give 30, which is the valid cell (3, 0).
    size_t i = size_t(x * Constants::BOARD_HEIGHT + y);
    return i < cells.size() ? cells[i].TryGet() : nullptr;
}

// Finished commands stay in the list until the next ClearCmdChanges, so the list's size alone
// would count too many.
size_t GameBoardView::PendingExplosions() const {
    size_t n = 0;
    for (const auto& command : _listChangeCells) {
        n += command->IsExecuted() || command->IsCanceled() ? 0 : 1;
    }
    return n;
}

void GameBoardView::ClearCmdChanges() {
    // A new update first finishes every explosion still waiting.
    auto pending = std::move(_listChangeCells);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. Cancel then runs
    // over the local list, and the member is ready for new commands.
    _listChangeCells.clear();
    for (const auto& command : pending) {
        command->Cancel();
    }
}

// Undoes a preview from the two lists alone, without looking at the field. That works because
// ShowPreviewCell records only free cells in previewCells, so switching those off cannot hide a
// filled one.
void GameBoardView::CleanPreviewCells() {
    for (auto& ref : previewCells) {
        if (CellView* cell = ref.TryGet()) {
            cell->UpdateState(CellView::States::Deactivate);
        }
    }
    previewCells.clear();
    for (auto& ref : previewLineCells) {
        if (CellView* cell = ref.TryGet()) {
            cell->UpdateState(CellView::States::ActivateShortAnim);
        }
    }
    previewLineCells.clear();
}

void GameBoardView::OnField(const UpdateFieldCellsStateEvent& e) {
    field = e.Cells;
    // Built once and then reused for later fields, which therefore have to keep the same shape.
    if (lines.empty()) {
        lines = CellUtils::CreateLines(field);
    }
    // Has to come before the repaint: cancelled explosions and cleaned previews write their own
    // states into the views and would otherwise cover the new field.
    ClearCmdChanges();
    CleanPreviewCells();
    for (const auto& column : field) {
        for (const CellModelState& c : column) {
            if (CellView* cell = At(c.X, c.Y)) {
                const bool busy = c.State == CellState::Busy;
                // A redraw after an undo shows each cell in its own colour, never that of a preview.
                if (busy) {
                    cell->UpdateActiveColor(c.Color);
                }
                cell->UpdateState(busy ? CellView::States::ActivateShortAnim : CellView::States::Deactivate, c.Type);
            }
        }
    }
}

void GameBoardView::OnCells(const UpdateFieldCellsEvent& e) {
    for (const CellModelState& c : e.Cells) {
        // The field may still be empty or smaller than the event's coordinates, and the indexing
        // below checks no bounds.
        if (CellUtils::IsCellContainField(field, c.X, c.Y)) {
            field[size_t(c.X)][size_t(c.Y)] = c;
        }
    }
    // Done before the empty check, so even an event without cells ends previews and waiting
    // explosions. It also has to precede the painting, or a cell that is still listed as a preview
    // would be switched off again.
    CleanPreviewCells();
    ClearCmdChanges();
    if (e.Cells.empty()) {
        return;
    }
    // The cells of one event are one piece, or one prefilled cell.
    const int color = e.Cells.front().Color;
    for (const CellModelState& c : e.Cells) {
        if (CellView* cell = At(c.X, c.Y)) {
            cell->UpdateActiveColor(color);
            cell->UpdateState(c.State == CellState::Busy ? CellView::States::Activate : CellView::States::Deactivate,
                              c.Type);
        }
    }
}

// The stored field takes the new states at once while the views follow one by one, so a piece
// dragged during the explosions is already tested against the cleared board.
void GameBoardView::OnLines(const CollectedLinesEvent& e) {
    for (const CellModelState& c : e.CollectedCells) {
        if (CellUtils::IsCellContainField(field, c.X, c.Y)) {
            field[size_t(c.X)][size_t(c.Y)] = c;
        }
    }
    int i = 0;
    for (const CellModelState& c : e.CollectedCells) {
        // Counted before the view is looked up, so a cell without a view still uses up its time
        // slot. The first cell changes after 33 ms, the tenth after 330 ms.
        ++i;
        CellView* cell = At(c.X, c.Y);
        if (!cell) {
            continue;
        }
        // Shared between the list and the callback because either may let go first:
        // ClearCmdChanges drops the list's share while the timer still holds its own.
        auto command = std::make_shared<CommandChangeCell>(tivra::Ref<CellView>(cell), c);
        _listChangeCells.push_back(command);
        TweenUtils::ExecuteDeferredCallback([command] { command->Execute(); }, i * kExplosionStepMs);
    }
    PlayEffect(e.CollectedLineIds.size() == 1 ? Sounds::kLineSingle : Sounds::kLineMultiple);
}

void GameBoardView::OnOutOfMove(const BaseGameEvent&) {
    // Set before the first delay, so IsPlaying holds the end screen from the event itself and not
    // just from the moment the cells move.
    playing = true;
    PlayEffect(kOutOfMovesFx);
    tivra::Ref<GameBoardView> self(this);
    TweenUtils::ExecuteDeferredCallback(
        [self] {
            GameBoardView* board = self.TryGet();
            if (!board) {
                return;
            }
            // Each column's cells start within a window that shrinks to the right, and fall a screen's height.
            const auto* canvas = board->Owner().GetComponentInParent<tivra::Canvas>();
            // Divides pixels by the canvas scale to get canvas units: 1080 pixels at a scale of 2
            // give 540. Without a canvas or a positive scale, a fixed height is used.
            const float screenHeight =
                canvas && canvas->ScaleFactor() > 0 ? float(tivra::Display::Height()) / canvas->ScaleFactor() : 1170.0f;
            PlayEffect(kCellsFallFx);
            int largest = 0;
            bool any = false;
            for (int x = 0; x < Constants::BOARD_WIDTH; ++x) {
                for (int y = 0; y < Constants::BOARD_HEIGHT; ++y) {
                    // The last column draws from a window of 75 ms, the one before it from 150 ms.
                    // The delay counts towards the largest even if the cell has no view.
                    int d = tivra::UnseededRandom::Range(0, (Constants::BOARD_WIDTH - x) * kFallColumnStepMs);
                    largest = std::max(largest, d);
                    any = true;
                    CellView* cell = board->At(x, y);
                    if (!cell) {
                        continue;
                    }
                    tivra::Ref<CellView> ref(cell);
                    TweenUtils::ExecuteDeferredCallback(
                        [ref, screenHeight] {
                            CellView* c = ref.TryGet();
                            auto* rect = c ? c->Owner().GetComponent<tivra::RectTransform>() : nullptr;
                            if (!rect) {
                                return;
                            }
                            // Read when this cell starts to fall. Each step is computed from this
                            // fixed start, so errors do not add up: a progress of 0.5 puts the
                            // cell half a screen height below it.
                            const tivra::Vec2 from = rect->anchoredPosition;
                            tivra::Ref<tivra::RectTransform> r(rect);
                            tivra::TweenProgress(c, kFallMs / 1000.0f, [r, from, screenHeight](float t) {
                                if (tivra::RectTransform* live = r.TryGet()) {
                                    live->anchoredPosition = from - tivra::Vec2(0, screenHeight * t);
                                }
                            }).SetEase(tivra::Ease::InQuad);
                            c->UpdateState(CellView::States::Disappear);
                        },
                        d);
                }
            }
            // Releases the end screen once the slowest cell is down: with a largest delay of 500
            // ms, that is 1500 ms after the fall began.
            TweenUtils::ExecuteDeferredCallback(
                [self] {
                    if (GameBoardView* b = self.TryGet()) {
                        b->playing = false;
                    }
                },
                (any ? largest : 0) + kFallMs);
        },
        kFallDelayMs);
}

void GameBoardView::OnEnd(const EndOfGameAnimationStartEvent&) {
    // From now on TryToSetPieceToTheBoard refuses a piece; nothing in this class resets the flag.
    _endGame = true;
    CleanPreviewCells();
}

tivra::IVec2 GameBoardView::CellAt(tivra::Vec2 screen) const {
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    if (!rect) {
        return {-1, -1};
    }
    tivra::Vec2 local = rect->ScreenToLocal(screen);
    tivra::RectF r = rect->Rect();
    // Measured from the rect's own corner, so the pivot does not matter. With 50 units a cell, an
    // offset of (120, 75) gives 2.4 and 1.5, which is cell (2, 1).
    float fx = (local.x - r.x) / kCell;
    float fy = (local.y - r.y) / kCell;
    // Tested before the conversion to int, which cuts towards zero: -0.4 would otherwise count as
    // column 0.
    if (fx < 0 || fy < 0 || fx >= Constants::BOARD_WIDTH || fy >= Constants::BOARD_HEIGHT) {
        return {-1, -1};
    }
    return {int(fx), int(fy)};
}

void GameBoardView::ShowPreviewCell(const PieceModel& piece, int x, int y) {
    CleanPreviewCells();
    if (field.empty()) {
        return;
    }
    // Decided for the piece as a whole, so its free cells all show the same verdict even if only
    // one cell is blocked.
    const bool fits = !CellUtils::IsCellsBusyByPiece(field, piece.CellList(), x, y);
    for (const PieceCellData& c : piece.CellList()) {
        // Filled cells under the piece keep their look and stay out of previewCells, since the
        // clean-up would switch them off.
        if (CellUtils::IsCellBusy(field, x + c.X, y + c.Y)) {
            continue;
        }
        if (CellView* cell = At(x + c.X, y + c.Y)) {
            cell->UpdateActiveColor(piece.Color);
            cell->UpdateState(fits ? CellView::States::Preview : CellView::States::PreviewWrong);
            previewCells.emplace_back(cell);
        }
    }
    for (auto [cx, cy] : CellUtils::CheckLinesCollectedWithNewPiece(field, lines, piece.CellList(), x, y)) {
        if (CellView* cell = At(cx, cy)) {
            cell->UpdateState(CellView::States::LinePreview);
            previewLineCells.emplace_back(cell);
        }
    }
}

// True means that the placement was painted and sent, not that the model has answered. The check
// uses the stored field, which this method does not change.
bool GameBoardView::TryToSetPieceToTheBoard(const PieceModel& piece, int x, int y) {
    // A refused drop removes the preview as well. For an accepted one this has to precede the
    // painting, because the preview covers the same cells.
    CleanPreviewCells();
    if (_endGame || field.empty() || CellUtils::IsCellsBusyByPiece(field, piece.CellList(), x, y)) {
        return false;
    }
    for (const PieceCellData& c : piece.CellList()) {
        if (CellView* cell = At(x + c.X, y + c.Y)) {
            cell->UpdateActiveColor(piece.Color);
            cell->UpdateState(CellView::States::Activate);
        }
    }
    Tivra3Runtime::GetTivra3Runtime()->Send(std::make_shared<AddPieceInputEvent>(piece.PieceId, x, y));
    // Where the points fly from: starting at the piece's first cell, each later cell that lies further left and no
    // lower takes over.
    bool landed = false;
    tivra::Vec2 landing{0, 0};
    for (const PieceCellData& c : piece.CellList()) {
        CellView* cell = At(x + c.X, y + c.Y);
        auto* rect = cell ? cell->Owner().GetComponent<tivra::RectTransform>() : nullptr;
        if (!rect) {
            continue;
        }
        const tivra::RectF r = rect->ScreenRect();
        const tivra::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        // With centres (100, 200), (50, 200) and (20, 150), the second replaces the first, and the
        // third is ignored because it lies lower.
        if (!landed || (at.x < landing.x && at.y >= landing.y)) {
            landing = at;
            landed = true;
        }
    }
    if (landed) {
        Tivra3Runtime::GetTivra3Runtime()->DispatchEvent(UpdateLastPlacedPieceEvent(landing.x, landing.y, piece.Color));
    }
    return true;
}

}  // namespace Tivra3PrimeTilepath
