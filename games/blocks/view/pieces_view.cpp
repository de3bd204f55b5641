#include "games/blocks/view/pieces_view.h"

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rect_transform.h"
#include "games/blocks/screens/pause_popup.h"
#include "games/blocks/screens/sounds.h"
#include "games/blocks/view/board_view.h"
#include "games/blocks/view/palette.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

namespace {

void Report(const char* action, tivra::Vec2 at, const char* key, const std::string& value) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        if (auto* irs = sdk->GetIRS()) {
            irs->ReportInput(action, tivra::ShortestFloat(at.x), tivra::ShortestFloat(at.y), key, value);
        }
    }
}

std::string Describe(const PieceModel& piece) {
    int w = 0, h = 0;
    for (const PieceCellData& c : piece.CellList()) {
        w = std::max(w, c.X + 1);
        h = std::max(h, c.Y + 1);
    }
    return "Piece of " + std::to_string(piece.CellList().size()) + " (" + std::to_string(w) + "x" + std::to_string(h) +
           ")";
}

}  // namespace

void PieceSlot::Show(std::shared_ptr<PieceModel> model) {
    Clear();
    piece = std::move(model);
    if (!piece) {
        return;
    }
    int w = 0, h = 0;
    for (const PieceCellData& c : piece->CellList()) {
        w = std::max(w, c.X + 1);
        h = std::max(h, c.Y + 1);
    }
    for (const PieceCellData& c : piece->CellList()) {
        tivra::SceneObject* cell = Owner().CreateChild("Cell");
        auto* rect = cell->AddComponent<tivra::RectTransform>();
        rect->Place({0.5f, 0.5f}, {(float(c.X) - float(w - 1) / 2) * CELL, (float(c.Y) - float(h - 1) / 2) * CELL},
                    {CELL - 3, CELL - 3});
        auto* box = cell->AddComponent<tivra::RoundedBox>();
        box->look = Palette::CellLook(piece->Color);
        box->look.radius = 6;
        box->look.lip = 3;
        box->raycastTarget = false;
        cellObjects.push_back(cell);
    }
    if (auto* inspect = Owner().GetComponent<tivra::Inspectable>()) {
        inspect->label = Describe(*piece);
        inspect->takesTouches = true;
    }
    if (auto* hit = Owner().GetComponent<tivra::RoundedBox>()) {
        hit->raycastTarget = true;
    }
    SetInteractable(interactable);
}

void PieceSlot::Clear() {
    for (tivra::SceneObject* cell : cellObjects) {
        tivra::Destroy(cell);
    }
    cellObjects.clear();
    piece.reset();
    dragging = false;
    GoHome();
    if (auto* inspect = Owner().GetComponent<tivra::Inspectable>()) {
        inspect->label = "Empty slot";
        inspect->takesTouches = false;
    }
    if (auto* hit = Owner().GetComponent<tivra::RoundedBox>()) {
        hit->raycastTarget = false;
    }
}

void PieceSlot::SetInteractable(bool on) {
    interactable = on;
    if (!piece) {
        return;
    }
    // A piece that fits nowhere, or any piece once the game is over, is greyed.
    bool live = on && piece->IsItPossibleToPutThePieceOnTheBoard;
    for (tivra::SceneObject* cell : cellObjects) {
        if (auto* box = cell->GetComponent<tivra::RoundedBox>()) {
            box->look = Palette::CellLook(live ? piece->Color : Constants::DISABLE_PIECE_COLOR_INDEX);
            box->look.radius = 6;
            box->look.lip = 3;
        }
    }
    if (auto* inspect = Owner().GetComponent<tivra::Inspectable>()) {
        inspect->takesTouches = on;
    }
}

void PieceSlot::GoHome() {
    if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
        rect->anchoredPosition = home;
    }
    Owner().SetLocalScale(1.0f);
}

void PieceSlot::FollowFinger(tivra::Vec2 screen) {
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    auto* parent = Owner().Parent() ? Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect || !parent) {
        return;
    }
    tivra::Vec2 local = parent->ScreenToLocal(screen);
    tivra::Vec2 start = home;
    // The piece moves further than the finger, and rides above it so that it stays in sight.
    rect->anchoredPosition = start + (local - start) * factor + tivra::Vec2(0, 150);
}

void PieceSlot::UpdatePreview() {
    BoardView* view = board.TryGet();
    if (!view || !piece || cellObjects.empty()) {
        return;
    }
    auto* cellRect = cellObjects.front()->GetComponent<tivra::RectTransform>();
    tivra::RectF r = cellRect->ScreenRect();
    tivra::IVec2 at = view->CellAt({r.x + r.width / 2, r.y + r.height / 2});
    if (at.x < 0) {
        origin = {-1, -1};
        view->HidePreview();
        return;
    }
    const PieceCellData& first = piece->CellList().front();
    origin = {at.x - first.X, at.y - first.Y};
    view->ShowPreview(*piece, origin.x, origin.y);
}

void PieceSlot::OnBeginDrag(tivra::PointerEvent& event) {
    if (!piece || !interactable || dragging) {
        return;
    }
    dragging = true;
    factor = 1.0f + DragSpeedSetting::Read();
    Owner().SetLocalScale(BoardView::CELL / CELL);
    Report("DS", event.position, "PDS", std::to_string(piece->PieceId));
    PlayEffect("tp_sfx_piece_drag_01");
    FollowFinger(event.position);
}

void PieceSlot::OnDrag(tivra::PointerEvent& event) {
    if (!dragging) {
        return;
    }
    FollowFinger(event.position);
    UpdatePreview();
}

void PieceSlot::OnEndDrag(tivra::PointerEvent& event) {
    if (!dragging) {
        return;
    }
    Report("DE", event.position, "PDE", piece ? std::to_string(piece->PieceId) : "");
    UpdatePreview();
    dragging = false;
    bool placed = false;
    if (piece && origin.x > -100 && board) {
        Report("DE", event.position, "PPOTB", std::to_string(origin.x) + ":" + std::to_string(origin.y));
        placed = board->TryToSetPieceToTheBoard(*piece, origin.x, origin.y);
    }
    PlayEffect("tp_sfx_piece_drop_01");
    GoHome();
    if (placed) {
        for (tivra::SceneObject* cell : cellObjects) {
            cell->SetActive(false);
        }
    }
    origin = {-1, -1};
}

void PieceSlot::AutoDrop() {
    if (!dragging) {
        return;
    }
    dragging = false;
    if (piece && board && origin.x > -100) {
        board->TryToSetPieceToTheBoard(*piece, origin.x, origin.y);
    }
    GoHome();
}

void PieceSlot::CancelDrag() {
    if (dragging) {
        dragging = false;
        if (board) {
            board->HidePreview();
        }
        GoHome();
    }
}

void PiecesPanel::OnComponentsInitialized() {
    if (listening) {
        return;
    }
    Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
    runtime->AddEventListener(EventConstants::CREATE_PIECES, {this, &PiecesPanel::OnNewPieces});
    runtime->AddEventListener(EventConstants::UPDATE_CURRENT_PIECES, {this, &PiecesPanel::OnUpdatePieces});
    runtime->AddEventListener(EventConstants::AUTO_DROP_PIECE, {this, &PiecesPanel::OnAutoDrop});
    runtime->AddEventListener(EventConstants::OUT_OF_MOVE, {this, &PiecesPanel::OnStop});
    runtime->AddEventListener(Tivra3GameEventsTypes::endOfGameAnimationStartEventType, {this, &PiecesPanel::OnEnd});
    listening = true;
    for (auto& slot : slots) {
        if (slot) {
            slot->Clear();
        }
    }
}

void PiecesPanel::OnDestroy() {
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    if (!runtime || !listening) {
        return;
    }
    runtime->RemoveEventListener(EventConstants::CREATE_PIECES, {this, &PiecesPanel::OnNewPieces});
    runtime->RemoveEventListener(EventConstants::UPDATE_CURRENT_PIECES, {this, &PiecesPanel::OnUpdatePieces});
    runtime->RemoveEventListener(EventConstants::AUTO_DROP_PIECE, {this, &PiecesPanel::OnAutoDrop});
    runtime->RemoveEventListener(EventConstants::OUT_OF_MOVE, {this, &PiecesPanel::OnStop});
    runtime->RemoveEventListener(Tivra3GameEventsTypes::endOfGameAnimationStartEventType, {this, &PiecesPanel::OnEnd});
}

void PiecesPanel::OnNewPieces(const CreateNewPiecesEvent& e) {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (PieceSlot* slot = slots[i].TryGet()) {
            slot->Show(i < e.Pieces.size() ? e.Pieces[i] : nullptr);
        }
    }
    PlayEffect(firstSet ? sounds::first_pieces : sounds::queue_refresh);
    firstSet = false;
}

void PiecesPanel::OnUpdatePieces(const UpdateCurrentPiecesEvent& e) {
    // Slots whose piece is gone empty; pieces no slot shows (after an undo) take the first empty slot.
    for (auto& ref : slots) {
        PieceSlot* slot = ref.TryGet();
        if (!slot || !slot->Piece()) {
            continue;
        }
        bool kept = false;
        for (const auto& p : e.Pieces) {
            kept = kept || p->PieceId == slot->Piece()->PieceId;
        }
        if (!kept) {
            slot->Clear();
        } else {
            slot->SetInteractable(true);
        }
    }
    for (const auto& p : e.Pieces) {
        bool shown = false;
        for (auto& ref : slots) {
            shown = shown || (ref && ref->Piece() && ref->Piece()->PieceId == p->PieceId);
        }
        if (shown) {
            continue;
        }
        for (auto& ref : slots) {
            if (ref && !ref->Piece()) {
                ref->Show(p);
                break;
            }
        }
    }
}

void PiecesPanel::OnAutoDrop(const BaseGameEvent&) {
    for (auto& ref : slots) {
        if (PieceSlot* slot = ref.TryGet()) {
            slot->AutoDrop();
        }
    }
}

void PiecesPanel::OnStop(const BaseGameEvent&) {
    for (auto& ref : slots) {
        if (PieceSlot* slot = ref.TryGet()) {
            slot->CancelDrag();
            slot->SetInteractable(false);
        }
    }
}

void PiecesPanel::OnEnd(const EndOfGameAnimationStartEvent&) {
    OnStop(BaseGameEvent(EventConstants::OUT_OF_MOVE));
}

}  // namespace Tivra3PrimeTilepath
