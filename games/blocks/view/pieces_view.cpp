#include "games/blocks/view/pieces_view.h"

#include "engine/core/format.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rect_transform.h"
#include "games/blocks/model/game_model.h"
#include "games/blocks/view/cell_view.h"
#include "games/blocks/view/day_night.h"
#include "games/blocks/view/drag_speed.h"
#include "games/blocks/view/game_board_view.h"
#include "games/blocks/view/haptics.h"
#include "games/blocks/view/listening.h"
#include "games/blocks/view/palette.h"
#include "games/blocks/view/sounds.h"
#include "games/common/world/while_alive.h"
#include "legacy/utilities.h"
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

// The drag and drop sounds, each list drawn by its own generator seeded with 1.
RandomString& DragSounds() {
    static RandomString list(Tivra3PrimeAPI::Tivra3PrimeRandom(1));
    return list;
}

RandomString& DropSounds() {
    static RandomString list(Tivra3PrimeAPI::Tivra3PrimeRandom(1));
    return list;
}

void ResetSounds() {
    DragSounds() = RandomString(Tivra3PrimeAPI::Tivra3PrimeRandom(1));
    DropSounds() = RandomString(Tivra3PrimeAPI::Tivra3PrimeRandom(1));
    for (int i = 1; i <= 10; ++i) {
        std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        DragSounds().AddString("tp_sfx_piece_drag_" + n);
        DropSounds().AddString("tp_sfx_piece_drop_" + n);
    }
}

}  // namespace

std::string RandomString::GetNext() {
    if (List.empty()) {
        return "";
    }
    return List[size_t(_random.GetNextRange(0, int32_t(List.size())))];
}

void PieceComponent::Show(std::shared_ptr<PieceModel> model, bool isANewState) {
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
    auto* slotRect = Owner().GetComponent<tivra::RectTransform>();
    const tivra::Vec2 centre = slotRect ? slotRect->sizeDelta * 0.5f : tivra::Vec2(0, 0);
    for (const PieceCellData& c : piece->CellList()) {
        const tivra::Vec2 at{(float(c.X) - float(w - 1) / 2) * kCell, (float(c.Y) - float(h - 1) / 2) * kCell};
        // Grown to the board's scale, a cell is exactly a board cell: the same gap between them as on the board.
        CellView* cell = MakeCellView(Owner(), centre + at, kCell - kGap * kCell / GameBoardView::kCell, false);
        cell->UpdateActiveColor(piece->Color);
        cell->UpdateState(CellView::States::ActivateShortAnim);
        cellObjects.push_back(&cell->Owner());
        cellViews.emplace_back(cell);
    }
    if (isANewState) {
        // The slot's "Action": the piece pops in.
        popping.Kill();
        Owner().SetLocalScale(0.2f);
        popping = tivra::TweenProgress(this, 0.28f,
                                       Tivra3PrimeCommon::WhileAlive(
                                           &Owner(),
                                           [](tivra::SceneObject& o, float t) {
                                               o.SetLocalScale(0.2f + 0.8f * t + 0.15f * std::sin(t * 3.14159265f));
                                           }))
                      .SetEase(tivra::Ease::OutQuad);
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

void PieceComponent::Clear() {
    for (tivra::SceneObject* cell : cellObjects) {
        tivra::Destroy(cell);
    }
    cellObjects.clear();
    cellViews.clear();
    popping.Kill();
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

void PieceComponent::SetInteractable(bool on) {
    interactable = on;
    if (!piece) {
        return;
    }
    // A piece that fits nowhere, or any piece once the game is over, is greyed.
    bool live = on && piece->IsItPossibleToPutThePieceOnTheBoard;
    for (auto& ref : cellViews) {
        if (CellView* cell = ref.TryGet()) {
            cell->UpdateActiveColor(live ? piece->Color : Constants::DISABLE_PIECE_COLOR_INDEX);
        }
    }
    if (auto* inspect = Owner().GetComponent<tivra::Inspectable>()) {
        inspect->takesTouches = on;
    }
}

void PieceComponent::SetHome(tivra::Vec2 at, bool sideways, float liftShare) {
    home = at;
    besideBoard = sideways;
    liftScale = liftShare;
    if (!dragging) {
        GoHome();
    }
}

void PieceComponent::GoHome() {
    if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
        rect->anchoredPosition = home;
    }
    Owner().SetLocalScale(1.0f);
}

void PieceComponent::FollowFinger(tivra::Vec2 screen) {
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    auto* parent = Owner().Parent() ? Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect || !parent) {
        return;
    }
    // The piece moves by the finger's movement since it was grabbed, further than the finger by the drag's
    // factor, so wherever it was taken it does not jump to the finger. On a touch screen it rides above the
    // finger so that it stays in sight; under a mouse pointer it needs no gap. The start record's "LDG" asks for
    // the older, smaller gap: half the slot's height.
    const tivra::Vec2 moved = parent->ScreenToLocal(screen) - grab;
    const float gap = GameModel::LegacyDragGap ? rect->sizeDelta.y / 2 : kLift * liftScale;
    const float lift = tivra::Input::MousePresent() ? 0.0f : gap;
    rect->anchoredPosition = home + moved * factor + tivra::Vec2(0, lift);
    // The piece grows to the board's cell size as it leaves its slot towards the board (up from a tray under it,
    // left from one beside it), and has its full size before it reaches the board.
    const float d = besideBoard ? home.x - rect->anchoredPosition.x : rect->anchoredPosition.y - home.y;
    Owner().SetLocalScale(std::max(1.0f, GrownScale() * std::min(growDistance, d) / growDistance));
}

float PieceComponent::GrowDistance() const {
    // No further than the way from the slot to the board's near edge, so that a piece is whole before it is over it.
    auto* parent = Owner().Parent() ? Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    GameBoardView* view = board.TryGet();
    auto* boardRect = view ? view->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    if (!parent || !boardRect) {
        return kScaleDistance;
    }
    const tivra::RectF edge = boardRect->ScreenRect();
    const tivra::Vec2 near = parent->ScreenToLocal({edge.XMax(), edge.y});
    const float way = besideBoard ? home.x - near.x : near.y - home.y;
    return std::clamp(way * 0.8f, 20.0f, kScaleDistance);
}

float PieceComponent::GrownScale() const {
    // The board's cell on the screen over the slot's cell on the screen, whatever scales the two lie under.
    auto* parent = Owner().Parent() ? Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    GameBoardView* view = board.TryGet();
    auto* boardRect = view ? view->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    if (!parent || !boardRect || parent->Rect().width <= 0 || boardRect->Rect().width <= 0) {
        return GameBoardView::kCell / kCell;
    }
    const float boardScale = boardRect->ScreenRect().width / boardRect->Rect().width;
    const float slotScale = parent->ScreenRect().width / parent->Rect().width;
    return slotScale > 0 ? GameBoardView::kCell * boardScale / (kCell * slotScale) : GameBoardView::kCell / kCell;
}

tivra::Vec2 PieceComponent::CellScreenCentre(const PieceCellData& c) const {
    // Worked out from the slot's present place and scale rather than read from the last layout, which is a frame
    // behind the finger: a shadow drawn from it trails the piece, and a drop where it showed lands elsewhere.
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    auto* parent = Owner().Parent() ? Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect || !parent || !piece) {
        return {-1e6f, -1e6f};
    }
    int w = 0, h = 0;
    for (const PieceCellData& cell : piece->CellList()) {
        w = std::max(w, cell.X + 1);
        h = std::max(h, cell.Y + 1);
    }
    const tivra::RectF area = parent->Rect();
    const tivra::Vec2 anchor{area.x + area.width * (rect->anchorMin.x + rect->anchorMax.x) / 2,
                             area.y + area.height * (rect->anchorMin.y + rect->anchorMax.y) / 2};
    const tivra::Vec2 at{(float(c.X) - float(w - 1) / 2) * kCell, (float(c.Y) - float(h - 1) / 2) * kCell};
    const tivra::Vec2 local =
        anchor + rect->anchoredPosition + tivra::Vec2(Owner().LocalPosition()) + at * Owner().LocalScale().x;
    return tivra::Vec2(parent->ScreenMatrix() * tivra::Vec4(local, 0, 1));
}

void PieceComponent::UpdatePreview() {
    GameBoardView* view = board.TryGet();
    if (!view || !piece || cellObjects.empty()) {
        return;
    }
    const auto& cells = piece->CellList();
    // Which of the piece's cells lie over the board, and the first of them, which leads.
    int over = 0;
    int lead = -1;
    tivra::IVec2 leadAt{-1, -1};
    for (size_t i = 0; i < cells.size() && i < cellObjects.size(); ++i) {
        tivra::IVec2 at = view->CellAt(CellScreenCentre(cells[i]));
        if (at.x < 0) {
            continue;
        }
        ++over;
        if (lead < 0) {
            lead = int(i);
            leadAt = at;
        }
    }
    overBoard = over;
    // Half the cells, halves to even, before a preview shows.
    const int n = int(cells.size());
    const int need = n / 2 + ((n % 2 == 1 && (n / 2) % 2 == 1) ? 1 : 0);
    if (lead < 0 || over < need) {
        origin = {-1, -1};
        view->HidePreviewCell();
        return;
    }
    // The whole piece's box is kept on the board.
    int maxX = 0, maxY = 0;
    for (const PieceCellData& c : cells) {
        maxX = std::max(maxX, c.X);
        maxY = std::max(maxY, c.Y);
    }
    const PieceCellData& c = cells[size_t(lead)];
    tivra::IVec2 b = leadAt;
    if (b.x + (maxX - c.X) >= Constants::BOARD_WIDTH) {
        b.x = Constants::BOARD_WIDTH - 1 - (maxX - c.X);
    }
    if (b.y + (maxY - c.Y) >= Constants::BOARD_HEIGHT) {
        b.y = Constants::BOARD_HEIGHT - 1 - (maxY - c.Y);
    }
    b.x = std::max(b.x, c.X);
    b.y = std::max(b.y, c.Y);
    tivra::IVec2 next{b.x - c.X, b.y - c.Y};
    if (next.x == origin.x && next.y == origin.y) {
        return;
    }
    origin = next;
    view->ShowPreviewCell(*piece, origin.x, origin.y);
}

void PieceComponent::OnBeginDrag(tivra::PointerEvent& event) {
    if (!piece || !interactable || dragging) {
        return;
    }
    if (PieceGenerator* panel = Owner().Parent() ? Owner().Parent()->GetComponent<PieceGenerator>() : nullptr) {
        panel->DragStarted(*this);
    }
    dragging = true;
    factor = 1.0f + DragSpeedSetting::Read();
    growDistance = GrowDistance();
    if (auto* parent = Owner().Parent() ? Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr) {
        grab = parent->ScreenToLocal(event.pressPosition);
    }
    popping.Kill();
    Report("DS", event.position, "PDS", std::to_string(piece->PieceId));
    const std::string sound = DragSounds().GetNext();
    PlayEffect(sound.c_str());
    FollowFinger(event.position);
}

void PieceComponent::OnDrag(tivra::PointerEvent& event) {
    if (!dragging) {
        return;
    }
    FollowFinger(event.position);
    UpdatePreview();
}

void PieceComponent::OnEndDrag(tivra::PointerEvent& event) {
    if (!dragging) {
        return;
    }
    Report("DE", event.position, "PDE", piece ? std::to_string(piece->PieceId) : "");
    // The drop lands where the shadow shows: the preview of the piece's last move.
    dragging = false;
    bool placed = false;
    // A drop needs at least half the piece over the board, rounded up.
    const int n = piece ? int(piece->CellList().size()) : 0;
    if (piece && origin.x >= 0 && board && overBoard >= (n + 1) / 2) {
        Report("DE", event.position, "PPOTB", std::to_string(origin.x) + ":" + std::to_string(origin.y));
        placed = board->TryToSetPieceToTheBoard(*piece, origin.x, origin.y);
        if (placed) {
            // A piece let go onto the board lands with a soft buzz.
            Haptics::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Soft);
        }
    }
    const std::string sound = DropSounds().GetNext();
    PlayEffect(sound.c_str());
    if (piece && !placed && overBoard > 0) {
        // Let go over the board where it cannot lie: it bounces home.
        PlayEffect(Sounds::kPieceCantPlace);
    }
    GoHome();
    if (placed) {
        for (tivra::SceneObject* cell : cellObjects) {
            cell->SetActive(false);
        }
    }
    origin = {-1, -1};
}

void PieceComponent::AutoDrop() {
    if (!dragging) {
        return;
    }
    dragging = false;
    const int n = piece ? int(piece->CellList().size()) : 0;
    if (piece && board && origin.x >= 0 && overBoard >= (n + 1) / 2) {
        board->TryToSetPieceToTheBoard(*piece, origin.x, origin.y);
    }
    GoHome();
}

void PieceComponent::OnUpdate() {
    if (!dragging) {
        return;
    }
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find(); runtime && runtime->GetPauseHandler().IsPaused()) {
        CancelDrag();
    }
}

void PieceComponent::CancelDrag() {
    if (dragging) {
        dragging = false;
        if (board) {
            board->HidePreviewCell();
        }
        // A drag the game ends (a pause, the end, another piece taken) still lets the piece fall back with a drop.
        if (piece) {
            const std::string sound = DropSounds().GetNext();
            PlayEffect(sound.c_str());
        }
        origin = {-1, -1};
        GoHome();
    }
}

void PieceGenerator::OnComponentsInitialized() {
    if (listening) {
        return;
    }
    Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
    runtime->AddEventListener(EventConstants::CREATE_PIECES, {this, &PieceGenerator::OnNewPieces});
    runtime->AddEventListener(EventConstants::UPDATE_CURRENT_PIECES, {this, &PieceGenerator::OnUpdatePieces});
    runtime->AddEventListener(EventConstants::AUTO_DROP_PIECE, {this, &PieceGenerator::OnAutoDrop});
    runtime->AddEventListener(EventConstants::OUT_OF_MOVE, {this, &PieceGenerator::OnStop});
    runtime->AddEventListener(Tivra3GameEventsTypes::endOfGameAnimationStartEventType, {this, &PieceGenerator::OnEnd});
    listening = true;
    ResetSounds();
    for (auto& slot : slots) {
        if (slot) {
            slot->Clear();
        }
    }
}

void PieceGenerator::OnDestroy() {
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    if (!runtime || !listening) {
        return;
    }
    runtime->RemoveEventListener(EventConstants::CREATE_PIECES, {this, &PieceGenerator::OnNewPieces});
    runtime->RemoveEventListener(EventConstants::UPDATE_CURRENT_PIECES, {this, &PieceGenerator::OnUpdatePieces});
    runtime->RemoveEventListener(EventConstants::AUTO_DROP_PIECE, {this, &PieceGenerator::OnAutoDrop});
    runtime->RemoveEventListener(EventConstants::OUT_OF_MOVE, {this, &PieceGenerator::OnStop});
    runtime->RemoveEventListener(Tivra3GameEventsTypes::endOfGameAnimationStartEventType,
                                 {this, &PieceGenerator::OnEnd});
}

void PiecesPanel::OnComponentsInitialized() {
    if (!listening) {
        Listen(this, listening, EventConstants::START_INTRO, &PiecesPanel::OnStartIntro);
    }
}

void PiecesPanel::OnDestroy() {
    Leave(this, listening, EventConstants::START_INTRO, &PiecesPanel::OnStartIntro);
}

void PiecesPanel::OnStartIntro(const StartIntroEvent&) {
    tivra::Animator* animator = _animator.TryGet();
    if (!animator) {
        return;
    }
    // The shelf starts to darken with the sky as play begins.
    animator->Play(DayNightClips::kPiecesState, 0, 0);
    if (DayNightFastForward::ShortGame()) {
        DayNightFastForward::Run(*animator, 0, BackgroundAnimatorPauseListener::kFastForwardSpeed);
    }
    if (DayNightBackground* sky = DayNightBackground::Current()) {
        sky->Follow(*animator, DayNightClips::kPiecesState, 0);
    }
}

void PieceGenerator::OnNewPieces(const CreateNewPiecesEvent& e) {
    currentPieces = e.Pieces;
    for (auto& ref : slots) {
        if (PieceComponent* slot = ref.TryGet()) {
            slot->Clear();
        }
    }
    // The game's first pieces come one by one; later sets together, a moment after the last piece lands.
    for (size_t i = 0; i < e.Pieces.size(); ++i) {
        std::shared_ptr<PieceModel> piece = e.Pieces[i];
        TweenUtils::ExecuteDeferredCallback(
            Tivra3PrimeCommon::WhileAlive(this, [piece](PieceGenerator& panel) { panel.UpdatePieceData(piece, true); }),
            firstSet ? kFirstSetStepMs * int(i) : kLaterSetDelayMs);
    }
    PlayEffect(firstSet ? Sounds::kFirstPieces : Sounds::kQueueRefresh);
    firstSet = false;
}

void PieceGenerator::UpdatePieceData(const std::shared_ptr<PieceModel>& piece, bool isANewState) {
    // A delayed showing of a set that has since been replaced shows nothing.
    if (std::find(currentPieces.begin(), currentPieces.end(), piece) == currentPieces.end()) {
        return;
    }
    for (auto& ref : slots) {
        if (ref && ref->Piece() && ref->Piece()->PieceId == piece->PieceId) {
            return;
        }
    }
    for (auto& ref : slots) {
        if (ref && !ref->Piece()) {
            ref->Show(piece, isANewState);
            return;
        }
    }
    Logger::Error("PieceGeneratorView.UpdatePieceData. Empty PieceComponent not fount to set PieceModel");
}

void PieceGenerator::OnUpdatePieces(const UpdateCurrentPiecesEvent& e) {
    currentPieces = e.Pieces;
    // Slots whose piece is gone empty; pieces no slot shows (after an undo) take the first empty slot.
    for (auto& ref : slots) {
        PieceComponent* slot = ref.TryGet();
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
        UpdatePieceData(p, false);
    }
}

void PieceGenerator::OnAutoDrop(const AutoDropPieceEvent&) {
    for (auto& ref : slots) {
        if (PieceComponent* slot = ref.TryGet()) {
            slot->AutoDrop();
        }
    }
}

void PieceGenerator::OnStop(const BaseGameEvent&) {
    for (auto& ref : slots) {
        if (PieceComponent* slot = ref.TryGet()) {
            slot->CancelDrag();
            slot->SetInteractable(false);
        }
    }
}

void PieceGenerator::OnEnd(const EndOfGameAnimationStartEvent&) {
    OnStop(BaseGameEvent(EventConstants::OUT_OF_MOVE));
}

void PieceGenerator::DragStarted(PieceComponent& dragged) {
    for (auto& ref : slots) {
        if (PieceComponent* slot = ref.TryGet(); slot && slot != &dragged) {
            slot->CancelDrag();
        }
    }
}

void PieceGenerator::SetBoard(GameBoardView* board) {
    for (auto& slot : slots) {
        if (PieceComponent* s = slot.TryGet()) {
            s->board = tivra::Ref<GameBoardView>(board);
        }
    }
}

GameplayThemeFeature PieceLayoutPlacerComponent::DetectLayout() const {
    return tivra::Display::Height() < tivra::Display::Width() ? PiecesDesktopLayout : PiecesMobileLayout;
}

void PieceLayoutPlacerComponent::OnComponentsInitialized() {
    if (_goThemePlacer) {
        return;
    }
    auto* placer = Owner().AddComponent<SceneObjectThemePlacer>();
    placer->ObjectFeature = DetectLayout();
    // A later theme pass places the layout again, through the placer alone.
    placer->onPlaced = Tivra3PrimeCommon::WhileAlive(
        this, [](PieceLayoutPlacerComponent& layout, tivra::SceneObject& placed) { layout.HandOver(placed); });
    _goThemePlacer = tivra::Ref<SceneObjectThemePlacer>(placer);
    placer->PlaceTheme();
}

void PieceLayoutPlacerComponent::HandOver(tivra::SceneObject& placed) {
    if (PieceGenerator* panel = placed.GetComponentInChildren<PieceGenerator>(true)) {
        panel->SetBoard(_colliderDetectorComponent.TryGet());
    }
}

}  // namespace Tivra3PrimeTilepath
