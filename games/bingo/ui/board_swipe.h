#pragma once
// Which board stands in front. With two or three boards the others wait behind it, smaller, to one side and
// dimmed; a long enough drag that starts in the draggable zone, a swap button or a hint brings the next or the
// previous board to the front (wrapping round at the ends), and every board glides from its old pose to its new one.
// At the start of a game the boards rise in from below one after another.
//
// `SwipeController` decides which board is in front and drives the moves; each board carries a `SwipeableBoard`,
// which places, scales, turns and sorts it for a move and plays its entry, and a `Collider2DGroup`, which shows
// its cards' art and lets them take taps only while the board may be seen and touched.

#include <functional>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/color.h"
#include "engine/render3d/bounds.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "games/bingo/rules/global_config.h"

namespace tivra {
class BoxCollider2D;
class Camera;
class SceneObject;
class SortingGroup;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

struct BoardColorPalette;
struct GameTuning;

// What caused the current move.
enum class BoardCycleTrigger { CycleButton = 0, SwipeRight = 1, SwipeLeft = 2, SwipeUp = 3, SwipeDown = 4, None = 5 };

// The board index a trigger moves by: a swipe to the left or up brings the next board.
int IndexChange(BoardCycleTrigger trigger);
// The trigger of a drag by (dx, dy) world units: the larger component's direction, None for no movement.
BoardCycleTrigger TriggerOf(tivra::Vec2 drag);
// A board's movement for a move from `prev` to `current` at `progress` 0..1: 0 in front, -1 or 1 aside.
float LocalMovement(int board, int current, int prev, int prevRelative, float progress, int count);

// The touch areas of a board's cards and their art. While the board hides behind others its cards' art goes
// (`displayArt`), and its cards take no taps; the colliders follow `Interactable` on the frame after it changed,
// each card still deciding for itself whether it takes a tap meanwhile.
class Collider2DGroup : public tivra::Component {
public:
    // Collects the cards' touch areas under the group's object (an active collider with the card's art beside
    // it; the board's backdrop, which carries drags, is no card) and marks the group changed.
    void Refresh();
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Shows or hides every card's art, when that changes.
    void displayArt(bool display);
    bool IsDisplayingArt() const { return _isDisplayingArt; }
    // Whether a card whose collider this is takes taps now, asked as the group enables its colliders; none:
    // every one does.
    std::function<bool(const tivra::BoxCollider2D&)> cardTakesTaps;
    // The art or `Interactable` changed.
    std::function<void()> onChanged;
    size_t ColliderCount() const { return _colliders.size(); }
    // The frame after a change: every collider enabled or disabled by `Interactable`, once.
    void ApplyPending();

protected:
    void OnUpdate() override { ApplyPending(); }

private:
    bool _interactable = true;
    std::vector<tivra::Ref<tivra::BoxCollider2D>> _colliders;
    std::vector<tivra::Ref<tivra::SceneObject>> arts;  // each collider's card art
    bool _isDirty = false;
    bool _isDisplayingArt = true;
};

// One board's place in the swipe: its pose for a move and progress, its drawing order, and its entry.
class SwipeableBoard : public tivra::Component {
public:
    // A move's pose: how far aside, how high and how turned a board stands at movement 1, and the curves over the
    // movement 0..1 that shape the way there (an empty curve: the offsets grow evenly, the turn eases out).
    struct BoardAnimTuning {
        float maxAngle = 0;
        float amtXOffset = 0;
        float amtYOffset = 0;
        tivra::AnimationCurve rotCurve, xCurve, yCurve;
        float yCurveCyclingMult = 1;
    };
    // A tuning and which of its components are negated, in ordinary moves and in moves that wrap round.
    struct BoardAnimInstance {
        BoardAnimTuning Tuning;
        bool ReverseAngle = false, ReverseX = false, ReverseY = false;
        bool CyclingReverseAngle = false, CyclingReverseX = false, CyclingReverseY = false;
    };

    // Moved, scaled and turned by a move (one object may be all three); the board's own object is the entry's.
    tivra::Ref<tivra::SceneObject> _positionTransform, _scaleTransform, _rotationTransform;
    tivra::Ref<Collider2DGroup> _collider2DGroup;
    tivra::Ref<tivra::SpriteRenderer> _background;
    tivra::Ref<tivra::SortingGroup> _sortingGroup;
    BoardAnimTuning _cycleTuning, _horizontalTuning, _verticalTuning;
    // The entry's rise and settle (empty: a quick rise, a soft settle).
    tivra::AnimationCurve slideInCurve, shrinkCurve;

    // The board's colours in front and behind, the background taking the first.
    void SetColor(const BoardColorPalette& palette);
    void Initialize(int index, int maxIndex, float snapScale, float minPositionMult, float minScaleMult,
                    bool progressive, float progressiveAmount, bool introAnim);
    // The pose for the move from `prevIndex` to `currentIndex` at `progress`.
    void OnUpdate(int currentIndex, int prevIndex, int prevRelativeIndex, float progress,
                  BoardCycleTrigger boardCycleTrigger);
    // At a move's end: the art shows on the board in front alone.
    void EndScroll();
    // The entry at once at its end.
    void CancelSpawnFromSide();
    bool IsSpawning() const { return spawn.running; }
    // One frame of the entry.
    void StepSpawn(float dt);
    float GetScale(int relativeIndex) const;
    // Drawing order `offset` + `sorting` x 100; the board in front draws without its group, the others dimmed.
    void SetSortingGroup(int sorting, bool interactable, int offset);
    int SortingOrder() const { return sortingOrder; }
    float Movement() const { return movement; }

protected:
    using tivra::Component::OnUpdate;

private:
    void SpawnFromSide(int reverseIndex);
    void PlayAnimation(float m, const BoardAnimInstance& anim, bool cycling, int currentIndex);
    static BoardAnimInstance InstanceFor(const SwipeableBoard& board, BoardCycleTrigger trigger);

    int _index = 0;
    int _totalIndex = 0;
    int _negativeDistanceIndex = 0;
    int _relativeIndex = 0;
    int _prevRelativeIndex = 0;
    float _minPositionMultiplier = 0.5f;
    float _minScaleMultiplier = 0.5f;
    bool _progressiveScale = false;
    float _progressiveScaleAmount = 0.1f;
    tivra::Color _defaultColor = tivra::Color::White(), _hideColor = tivra::Color::White();
    tivra::Vec3 _spawnTargetPos{0}, _spawnTargetScale{1};
    struct Spawn {
        bool running = false;
        int stage = 0;  // 0: waiting, 1: sliding up, 2: settling
        float wait = 0, t = 0;
        tivra::Vec3 start{0}, rise{0}, startScale{1};
    } spawn;
    int sortingOrder = 0;
    float movement = 0;
};

class SwipeController : public tivra::Component,
                        public tivra::BeginDragHandler,
                        public tivra::DragHandler,
                        public tivra::EndDragHandler,
                        public tivra::PointerDownHandler,
                        public tivra::PointerUpHandler {
public:
    using BoardAnimTuning = SwipeableBoard::BoardAnimTuning;

    struct ScrollConfig {
        tivra::Vec2 DraggableZone{0, 0};  // world size of the box where a drag may start
        tivra::Vec2 DraggableZoneOffset{0, 0};
        float Spacing = 2.5f;                 // the boards' own places, this far apart in a column
        float MinPositionMultiplier = 0.5f;   // rise of a board for each place behind
        float MinScaleMultiplier = 0.5f;      // the front board's scale
        bool ProgressiveScale = false;        // each place behind smaller by the amount, else grown as it comes
        float ProgressiveScaleAmount = 0.1f;  // smaller by this for each place behind
        float MovementPerElement = 2.5f;      // with ApplyMovement: the content's shift for each board
        bool ApplyMovement = false;           // the content moves along MovementDirection with the front board
        tivra::Vec2 MovementDirection{0, 0};
        tivra::Vec2 Offset{0, 0};  // the content's place from where it stood at set-up
        float Sensitivity = 0.5f;  // a following drag's progress for each half screen's width dragged
        bool Swipe = false;        // move as soon as a drag is long enough, before release
    };

    // A drag measured by one conversion of the screen (to shares of the screen, or to the world).
    struct DragPositionTrackHelper {
        std::function<tivra::Vec2(tivra::Vec2 screen)> convert;
        tivra::Vec2 StartPosition{0, 0}, CurrentPosition{0, 0};
        double StartTimeAt = 0, EndTimeAt = 0;
        float DragMagnitude = 0;       // from the start to now
        float DeltaDragMagnitude = 0;  // moved by the last update
        tivra::Vec2 previousPosition{0, 0};

        void Start(tivra::Vec2 screen, double time);
        void Update(tivra::Vec2 screen, double time);
        tivra::Vec2 Drag() const { return CurrentPosition - StartPosition; }
    };

    // Drags are followed only while set (the board manager sets it by the game's state).
    bool Interactable = true;
    // The front board changed.
    std::function<void(int)> OnBoardCentered;
    ScrollConfig Config;
    bool _allowManualDrag = false;
    float _scrollLerpSpeed = 5;
    // World units a drag's last step must exceed for a quick flick, and the whole drag for a move.
    float _quickSnapThresholdValue = 0.12f;
    float _snapThresholdValue = 0.6f;
    // World units any drag must exceed to count as a swipe at all: the game's own threshold.
    float SwipeDragWorldThreshold = ShippedGlobalConfig().SwipeDragWorldThreshold;
    tivra::Ref<tivra::Camera> camera;
    // The boards' colours by their places (none: the backgrounds keep theirs).
    const GameTuning* tuning = nullptr;
    // A sound for a move to another board.
    std::function<void()> onSwitch;
    // The input telemetry of a drag on the play area: "Drag_Start", then "Drag_Ongoing" once for each half second
    // it lasts (none in its first), then "Drag_End", each with the finger's screen position.
    std::function<void(const char* action, tivra::Vec2 screen)> onDragReport;
    // A drag that moved no further than `tapWorldThreshold` and ended within `tapTimeThreshold` seconds of real
    // time is a tap that slipped: it is handed back as one, at the place the finger came down.
    float tapWorldThreshold = 0.3f;
    float tapTimeThreshold = 0.25f;
    std::function<void(tivra::Vec2 pressScreen, tivra::Vec2 releaseScreen)> onShortDragRelease;
    // A finger came down on the boards (between the cards or on a board behind; a card tells its own press).
    std::function<void(tivra::Vec2 screen)> onPress;

    // Takes the boards under the content (its descendants' `SwipeableBoard`s, in board order), colours and sets
    // them up, and starts their entry.
    void Initialize();
    int CurrentIndex() const { return _targetSnapIndex; }
    // Clamped to the boards; a change tells `OnBoardCentered`.
    void SetCurrentIndex(int index);
    int BoardCount() const { return int(_swipeableBoards.size()); }
    SwipeableBoard* Board(int index) const;
    // Brings a board to the front; an index outside the boards is ignored.
    void OnSnapBoard(int boardIndex, bool fromSwipe);
    void OnSnapToNextBoard(bool prev);
    // Ends the boards' entry at once (the countdown ended or was hurried).
    void OnIntroEnds();
    bool IsIntroRunning() const;
    // The camera's fitting moved the boards' centre.
    void OnRepositionGameElements(tivra::Vec3 cameraCenterMovement);
    // Where the content stands at rest: where it stood at set-up, moved by the offset and the camera's fitting.
    tivra::Vec3 ContentPos() const;
    // Whether a press at this world point (in the plane of play) may start a drag: inside the zone's box round
    // the content's place at rest, as the last drag start, set-up or camera fitting measured it.
    bool InDraggableZone(tivra::Vec2 world) const;
    // The board's movement now, for tests and the finger's hint.
    float MovementOf(int board) const;
    int SortingOf(int board) const;

    // Marks a move that wraps round: n for the last board to the first, -1 for the first to the last (with exactly
    // two boards, a swipe back to the board it came from reads as wrapping too).
    static int GetPrevRelativeIndex(int current, int prev, BoardCycleTrigger trigger, int count);

    void OnBeginDrag(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnEndDrag(tivra::PointerEvent& event) override;
    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;

    // One frame of the presentation's time: the entry, a snap's glide, the content's movement.
    void Step(float dt);

private:
    tivra::Vec2 WorldOf(tivra::Vec2 screen) const;
    tivra::Vec2 NormalizedOf(tivra::Vec2 screen) const;
    bool Passes(float distance, float threshold) const;
    void Report(const char* action, tivra::Vec2 screen) const {
        if (onDragReport) {
            onDragReport(action, screen);
        }
    }
    void Move(BoardCycleTrigger trigger);
    void RefreshDraggableZone();
    void UpdateBoards(int current, int prev, int prevRelative, float progress);
    void EndScroll();
    void SnapStep(float dt);
    void FollowStep();
    void ReturnStep(float dt);
    void ApplyMovementStep(float dt);

    bool reportingDrag = false;
    double dragRealStart = 0;
    tivra::Vec2 dragPressScreen{0, 0};
    double dragReportStart = 0;
    int lastDragDurationIndex = 0;

    int _targetSnapIndex = 0;
    std::vector<SwipeableBoard*> _swipeableBoards;
    tivra::Vec3 _initialContentPos{0};
    // Centred on the content's place at rest moved by the zone's offset, the zone's size across, one unit deep.
    tivra::Bounds _draggableZoneBounds;
    BoardCycleTrigger _boardCycleTrigger = BoardCycleTrigger::None;
    bool _isDragging = false, _isResetManualDrag = false;
    float _manualDragProgress = 0;
    int _manualCurrentIndex = 0, _manualPrevIndex = 0, _manualPrevRelativeIndex = 0;
    bool _isSnapping = false;
    int _snapPrevIndex = 0, _snapPrevRelativeIndex = 0;
    float _currentSnapProgress = 1;
    float _normalizeSnapLerpProgress = 0;
    float _targetLerpProgress = 0;
    tivra::Vec3 _currentVelocity{0};
    tivra::Vec2 _startDragScreePosition{0, 0};
    DragPositionTrackHelper _dragScreenNormalizePosition, _dragWorldPosition;
    tivra::Vec2 _cameraOffset{0, 0};
};

}  // namespace Tivra3PrimeLoteria
