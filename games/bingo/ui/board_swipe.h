#pragma once
// Which board stands in front. With two or three boards the others wait behind it, smaller, to one side and
// dimmed; a long enough drag that starts in the draggable zone, a swap button or a hint brings the next or the
// previous board to the front (wrapping round at the ends), and every board glides from its old pose to its new one.
// At the start of a game the boards rise in from below one after another.

#include <functional>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace tivra {
class Camera;
class SceneObject;
class SortingGroup;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

// What caused the current move.
enum class BoardCycleTrigger { CycleButton = 0, SwipeRight = 1, SwipeLeft = 2, SwipeUp = 3, SwipeDown = 4, None = 5 };

// The board index a trigger moves by: a swipe to the left or up brings the next board.
int IndexChange(BoardCycleTrigger trigger);
// The trigger of a drag by (dx, dy) world units: the larger component's direction, None for no movement.
BoardCycleTrigger TriggerOf(tivra::Vec2 drag);
// Marks a move that wraps round: n for the last board to the first, -1 for the first to the last (with exactly two
// boards, a swipe back to the board it came from reads as wrapping too).
int PrevRelativeIndex(int current, int prev, BoardCycleTrigger trigger, int count);
// A board's movement for a move from `prev` to `current` at `progress` 0..1: 0 in front, -1 or 1 aside.
float LocalMovement(int board, int current, int prev, int prevRelative, float progress, int count);

struct ScrollConfig {
    tivra::Vec2 DraggableZone{0, 0};  // world size of the box where a drag may start
    tivra::Vec2 DraggableZoneOffset{0, 0};
    float MinScaleMultiplier = 0.5f;      // the front board's scale
    float ProgressiveScaleAmount = 0.1f;  // smaller by this for each place behind
    float MinPositionMultiplier = 0.5f;   // rise of a board for each place behind
    bool Swipe = false;                   // move as soon as a drag is long enough, before release
    float Sensitivity = 0.5f;             // a following drag's progress for each screen's length dragged
};

// A move's pose: how far aside, how high and how turned a board stands at movement 1, and the curves over the
// movement 0..1 that shape the way there (an empty curve: the offsets grow evenly, the turn eases out).
struct BoardAnimTuning {
    float maxAngle = 0;
    float amtXOffset = 0;
    float amtYOffset = 0;
    tivra::AnimationCurve rotCurve, xCurve, yCurve;
    float yCurveCyclingMult = 1;
};

class SwipeController : public tivra::Component,
                        public tivra::BeginDragHandler,
                        public tivra::DragHandler,
                        public tivra::EndDragHandler,
                        public tivra::PointerDownHandler,
                        public tivra::PointerUpHandler {
public:
    struct Board {
        tivra::Ref<tivra::SceneObject> root;  // the board's own place: the entry animation moves it
        tivra::Ref<tivra::SceneObject> pose;  // moved, scaled and turned by a move
        tivra::Ref<tivra::SortingGroup> sorting;
        tivra::Ref<tivra::SpriteRenderer> background;
        tivra::Color defaultColor, hideColor;
    };

    ScrollConfig config;
    BoardAnimTuning cycleTuning, horizontalTuning, verticalTuning;
    float scrollLerpSpeed = 5;
    // World units a drag must exceed at all, in its last step for a quick flick, and in all.
    float dragWorldThreshold = 0.05f;
    float quickSnapThreshold = 0.12f;
    float snapThreshold = 0.6f;
    bool interactable = false;
    // The boards follow the finger during a drag, and glide back when it was too short to move.
    bool allowManualDrag = false;
    tivra::Ref<tivra::Camera> camera;
    // The front board changed.
    std::function<void(int)> onBoardCentered;
    // Whether a board shows its cards' art and takes taps: only the boards in front, and the one leaving it.
    std::function<void(int board, bool art, bool takesTaps)> onBoardShown;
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

    void Initialize(std::vector<Board> boards);
    int CurrentIndex() const { return current; }
    int BoardCount() const { return int(boards.size()); }
    // Brings a board to the front; an index outside the boards is ignored.
    void SnapBoard(int index, bool fromSwipe);
    void SnapToNextBoard(bool previous);
    // Ends the boards' entry at once (the countdown ended or was hurried).
    void EndIntro();
    bool IsIntroRunning() const;
    // The zone's centre in the world: the content's place plus the zone's offset.
    tivra::Vec2 ZoneCentre() const;
    bool InDraggableZone(tivra::Vec2 world) const;
    // The board's movement now, for tests and the finger's hint.
    float MovementOf(int board) const { return board >= 0 && board < int(moves.size()) ? moves[size_t(board)] : 0; }
    int SortingOf(int board) const;

    void OnBeginDrag(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnEndDrag(tivra::PointerEvent& event) override;
    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;

    // One frame of the presentation's time: the entry, a snap's glide.
    void Step(float dt);

private:
    struct Entry {
        bool running = false;
        int stage = 0;  // 0: waiting, 1: sliding up, 2: settling
        float wait = 0, t = 0;
        tivra::Vec3 target, start, rise;
        float startScale = 1;
    };

    tivra::Vec2 WorldOf(tivra::Vec2 screen) const;
    void Report(const char* action, tivra::Vec2 screen) const {
        if (onDragReport) {
            onDragReport(action, screen);
        }
    }
    bool reportingDrag = false;
    double dragRealStart = 0;
    tivra::Vec2 dragPressScreen{0, 0};
    double dragReportStart = 0;
    int lastDragDurationIndex = 0;
    void Move(int to, BoardCycleTrigger trigger);
    void UpdateBoards(int to, int from, int fromRelative, float progress, BoardCycleTrigger trigger);
    void Pose(int board, int to, float movement, bool cycling, BoardCycleTrigger trigger, float scale);
    void SetSorting(int board, int level, bool front, int offset);
    void EndScroll();
    void StepEntries(float dt);
    void FollowStep();
    void ReturnStep(float dt);

    std::vector<Board> boards;
    std::vector<Entry> entries;
    std::vector<float> moves;
    std::vector<int> relative, prevRelativeOf, sortingOf;
    int current = 0;
    int snapPrev = 0, snapPrevRelative = 0;
    float snapProgress = 1;
    bool snapping = false;
    BoardCycleTrigger trigger = BoardCycleTrigger::None;
    bool dragging = false;
    tivra::Vec2 dragStart{0}, dragLast{0}, dragNow{0};
    // A following drag: its progress, and the move it shows (to, from, and whether it wraps).
    tivra::Vec2 dragStartScreen{0}, dragNowScreen{0};
    float manualDragProgress = 0;
    bool resetManualDrag = false;
    int manualCurrent = 0, manualPrev = 0, manualPrevRelative = 0;
};

}  // namespace Tivra3PrimeLoteria
