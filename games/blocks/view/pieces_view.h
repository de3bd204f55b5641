#pragma once
// The three offered pieces under the board, dragged onto it with a finger: the piece grows to the board's
// cell size, rides above the finger, previews where it would land and drops there.

#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/tween.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rounded_box.h"
#include "games/blocks/model/events.h"
#include "games/blocks/view/gameplay_theme.h"
#include "legacy/runtime.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeTilepath {

class GameBoardView;
class CellView;

// A list of texts drawn from by its own generator: the same seed gives the same order every game.
class RandomString {
public:
    explicit RandomString(Tivra3PrimeAPI::Tivra3PrimeRandom random, std::vector<std::string> list = {})
        : List(std::move(list)), _random(random) {}
    std::vector<std::string> List;
    void AddString(std::string text) { List.push_back(std::move(text)); }
    void ClearList() { List.clear(); }
    // Empty for an empty list.
    std::string GetNext();

private:
    Tivra3PrimeAPI::Tivra3PrimeRandom _random;
};

class PieceComponent : public tivra::Component,
                       public tivra::BeginDragHandler,
                       public tivra::DragHandler,
                       public tivra::EndDragHandler {
public:
    static constexpr float kCell = 30;
    // How far above the finger a dragged piece rides, and the rise over which it grows to full size.
    static constexpr float kLift = 200;
    static constexpr float kScaleDistance = 200;
    // The gap between two board cells, in the board's points.
    static constexpr float kGap = 2;
    tivra::Ref<GameBoardView> board;
    tivra::Vec2 home{0, 0};

    // A new piece pops into its slot; one that comes back after an undo just appears.
    void Show(std::shared_ptr<PieceModel> piece, bool isANewState = false);
    void Clear();
    void SetInteractable(bool on);
    const std::shared_ptr<PieceModel>& Piece() const { return piece; }
    // The cell of the piece's first cell, which the preview follows.
    tivra::SceneObject* FirstCell() const { return cellObjects.empty() ? nullptr : cellObjects.front(); }
    const std::vector<tivra::SceneObject*>& CellObjects() const { return cellObjects; }
    bool Dragging() const { return dragging; }
    // Places a piece held over a valid spot when the time runs out.
    void AutoDrop();
    void CancelDrag();
    // Where the slot stands in its tray, whether the tray stands upright beside the board (a wide screen: the piece
    // grows as it goes left, towards the board), and how much of the lift to ride above the finger.
    void SetHome(tivra::Vec2 at, bool sideways, float liftShare);

    void OnBeginDrag(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnEndDrag(tivra::PointerEvent& event) override;

protected:
    // A pause ends a drag, unplaced.
    void OnUpdate() override;

private:
    std::shared_ptr<PieceModel> piece;
    std::vector<tivra::SceneObject*> cellObjects;
    std::vector<tivra::Ref<CellView>> cellViews;
    tivra::TweenHandle popping;
    bool dragging = false;
    bool interactable = true;
    tivra::IVec2 origin{-1, -1};
    int overBoard = 0;
    float factor = 1.4f;
    bool besideBoard = false;
    float growDistance = kScaleDistance;
    float liftScale = 1;
    // Where the finger took the piece, in the tray's points.
    tivra::Vec2 grab{0, 0};

    void FollowFinger(tivra::Vec2 screen);
    // How much the piece grows to lie cell for cell on the board.
    float GrownScale() const;
    float GrowDistance() const;
    // Where a cell of the piece is on the screen now (pixels from the lower left).
    tivra::Vec2 CellScreenCentre(const PieceCellData& c) const;
    void UpdatePreview();
    void GoHome();
};

class PieceGenerator : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    static constexpr int kFirstSetStepMs = 500;
    static constexpr int kLaterSetDelayMs = 50;
    std::vector<tivra::Ref<PieceComponent>> slots;
    void OnComponentsInitialized() override;
    // The board that the slots preview on and drop onto.
    void SetBoard(GameBoardView* board);
    // A drag on one slot ends any other's, unplaced.
    void DragStarted(PieceComponent& slot);

protected:
    void OnDestroy() override;

private:
    bool listening = false;
    bool firstSet = true;
    std::vector<std::shared_ptr<PieceModel>> currentPieces;
    void UpdatePieceData(const std::shared_ptr<PieceModel>& piece, bool isANewState);
    void OnNewPieces(const CreateNewPiecesEvent& e);
    void OnUpdatePieces(const UpdateCurrentPiecesEvent& e);
    void OnAutoDrop(const AutoDropPieceEvent&);
    void OnStop(const BaseGameEvent&);
    void OnEnd(const Tivra3PrimeLegacy::EndOfGameAnimationStartEvent&);
    void OnPause(const Tivra3PrimeLegacy::SchedulerFlowChangeEvent&) {}
};

// The shelf the pieces wait on, which turns from day to night with the sky from the intro on (layer 0); a short
// game starts it a third of the way in.
class PiecesPanel : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    tivra::Ref<tivra::Animator> _animator;
    void OnComponentsInitialized() override;

protected:
    void OnDestroy() override;

private:
    bool listening = false;
    void OnStartIntro(const StartIntroEvent&);
};

// Places the theme's layout of the pieces in the tray: the wide one on a screen wider than high, else the tall
// one; every placement's panel is handed the board.
class PieceLayoutPlacerComponent : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    GameplayThemeFeature PiecesMobileLayout = GameplayThemeFeature::PiecesMobileLayout;
    GameplayThemeFeature PiecesDesktopLayout = GameplayThemeFeature::PiecesDesktopLayout;
    tivra::Ref<GameBoardView> _colliderDetectorComponent;

    // Placed with the gameplay view's initialisation call, so that the panel hears the first pieces.
    void OnComponentsInitialized() override;
    GameplayThemeFeature DetectLayout() const;
    SceneObjectThemePlacer* Placer() const { return _goThemePlacer.TryGet(); }

private:
    tivra::Ref<SceneObjectThemePlacer> _goThemePlacer;
    void HandOver(tivra::SceneObject& placed);
};

}  // namespace Tivra3PrimeTilepath
