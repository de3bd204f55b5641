/*
 * Arranges the boards in a ring and turns drags, button requests and the entry animation into
 * their poses. SwipeController's pointer handlers choose a target and a direction; Step, called
 * once a frame, advances the progress and sends the same current board, previous board and
 * progress to every SwipeableBoard. Each board works out its own place, scale, tilt, drawing order
 * and whether it takes taps from those numbers. Initialize must run first, as it gathers the
 * boards and lays them out. Collider changes are noted in Collider2DGroup and reach the colliders
 * when ApplyPending runs.
 */
#include "games/bingo/ui/board_swipe.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/bingo/rules/tuning.h"
#include "games/bingo/world/bingo_world.h"

namespace Tivra3PrimeLoteria {

namespace {

constexpr float kPi = 3.14159265f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The entry's curves when the scene gives none: a quick rise, then a soft settle.
float SlideIn(float t) {
    // Fast at first: at t = 0.5 the result is already 1 - 0.125 = 0.875.
    const float u = 1 - Clamp01(t);
    return 1 - u * u * u;
}

float Shrink(float t) {
    // Slow at both ends: t = 0.25 gives 0.156 and t = 0.5 gives 0.5.
    const float u = Clamp01(t);
    return u * u * (3 - 2 * u);
}

float CurveAt(const tivra::AnimationCurve& curve, float t, float otherwise) {
    return curve.Empty() ? otherwise : curve.Evaluate(t);
}

}  // namespace

// A swipe to the left or up asks for the next board. CycleButton and None give 0, since a button
// names its target itself.
int IndexChange(BoardCycleTrigger trigger) {
    switch (trigger) {
        case BoardCycleTrigger::SwipeRight:
        case BoardCycleTrigger::SwipeDown:
            return -1;
        case BoardCycleTrigger::SwipeLeft:
        case BoardCycleTrigger::SwipeUp:
            return 1;
        default:
            return 0;
    }
}

BoardCycleTrigger TriggerOf(tivra::Vec2 drag) {
    // A drag shorter than about 0.00001 has no usable direction.
    if (drag.x * drag.x + drag.y * drag.y < 1e-10f) {
        return BoardCycleTrigger::None;
    }
    // A tie counts as horizontal: a drag of (0.3, -0.3) is SwipeRight.
    if (std::abs(drag.x) >= std::abs(drag.y)) {
        return drag.x > 0 ? BoardCycleTrigger::SwipeRight : BoardCycleTrigger::SwipeLeft;
    }
    return drag.y > 0 ? BoardCycleTrigger::SwipeUp : BoardCycleTrigger::SwipeDown;
}

// Gives a board's signed distance from the front: 0 is in front, and -1 and 1 are fully aside.
// Moving from board 0 to 1 of three, board 0 runs from 0 to 1, board 1 from -1 to 0, and board 2
// stays clamped at -1. Moving back from 1 to 0, board 1 runs from 0 to -1 and board 0 from 1 to 0.
float LocalMovement(int board, int current, int prev, int prevRelative, float progress, int count) {
    const int last = count - 1;
    const float s = current < prev ? -1.0f : 1.0f;
    const float q = s * progress;
    const float a = q + float(prevRelative - board);
    float m = a;
    // A prevRelative outside the ring marks a move across its ends. From board 0 to board 2 of
    // three it is -1: board 0 runs from 0 to 1 and board 2 from -1 to 0, as if they were
    // neighbours. From 2 to 0 it is 3, and board 0 comes in from 1.
    if (prevRelative < 0) {
        m = board == 0 ? q : board == last ? q - 1 : a;
    } else if (prevRelative > last) {
        m = board == 0 ? q + 1 : board == last ? q : a;
    }
    return std::clamp(m, -1.0f, 1.0f);
}

// ---- the board's touch areas and art

void Collider2DGroup::Refresh() {
    // Rebuilds both lists together. A collider without a "Face/Art" object below it is left out,
    // and so is never switched by this group.
    _colliders.clear();
    arts.clear();
    for (tivra::BoxCollider2D* collider : Owner().GetComponentsInChildren<tivra::BoxCollider2D>()) {
        tivra::SceneObject* art = collider->Owner().Find("Face/Art");
        if (!art) {
            continue;
        }
        _colliders.push_back(tivra::Ref(collider));
        arts.push_back(tivra::Ref(art));
    }
    for (tivra::Ref<tivra::SceneObject>& art : arts) {
        if (tivra::SceneObject* a = art.TryGet()) {
            // displayArt does nothing when its value is unchanged, so newly found art has to be
            // given the present state here.
            a->SetActive(_isDisplayingArt);
        }
    }
    _isDirty = true;
}

void Collider2DGroup::SetInteractable(bool value) {
    const bool changed = value != _interactable;
    _interactable = value;
    // Marked even when the value is the same, so that the next ApplyPending asks cardTakesTaps
    // again. Listeners hear of real changes alone.
    _isDirty = true;
    if (changed && onChanged) {
        onChanged();
    }
}

void Collider2DGroup::displayArt(bool display) {
    if (display == _isDisplayingArt) {
        return;
    }
    _isDisplayingArt = display;
    for (tivra::Ref<tivra::SceneObject>& art : arts) {
        if (tivra::SceneObject* a = art.TryGet()) {
            a->SetActive(display);
        }
    }
    if (onChanged) {
        onChanged();
    }
}

void Collider2DGroup::ApplyPending() {
    if (!_isDirty) {
        return;
    }
    _isDirty = false;
    for (tivra::Ref<tivra::BoxCollider2D>& ref : _colliders) {
        if (tivra::BoxCollider2D* collider = ref.TryGet()) {
            // A card's collider needs both the board in play and the card's own consent; without a
            // cardTakesTaps the board alone decides.
            collider->SetEnabled(_interactable && (!cardTakesTaps || cardTakesTaps(*collider)));
        }
    }
}

// ---- one board

void SwipeableBoard::SetColor(const BoardColorPalette& palette) {
    _defaultColor = palette.DefaultColor;
    _hideColor = palette.HideColor;
    if (tivra::SpriteRenderer* back = _background.TryGet()) {
        back->color = _defaultColor;
    }
}

void SwipeableBoard::Initialize(int index, int maxIndex, float snapScale, float minPositionMult, float minScaleMult,
                                bool progressive, float progressiveAmount, bool introAnim) {
    _index = index;
    _totalIndex = maxIndex;
    _minPositionMultiplier = minPositionMult;
    _minScaleMultiplier = minScaleMult;
    _progressiveScale = progressive;
    _progressiveScaleAmount = progressiveAmount;
    spawn = {};
    // Must come before the entry starts, because SpawnFromSide takes the owner's place at that
    // time as the one to end on.
    Owner().SetLocalPosition({0, -snapScale * float(index), 0});
    if (Collider2DGroup* group = _collider2DGroup.TryGet()) {
        group->Refresh();
    }
    // The relative index is the front board's index minus this board's own. Board 0 is in front at
    // the start, so board 2 begins at -2.
    _relativeIndex = _prevRelativeIndex = -index;
    _negativeDistanceIndex = -index;
    // Before any move the boards stand straight behind board 0, each place a little lower and smaller; the first
    // move swings them aside.
    movement = 0;
    if (tivra::SceneObject* scale = _scaleTransform.TryGet()) {
        scale->SetLocalScale(GetScale(_relativeIndex));
    }
    if (tivra::SceneObject* position = _positionTransform.TryGet()) {
        position->SetLocalPosition({0, _minPositionMultiplier * -float(index), 0});
    }
    if (tivra::SceneObject* r = _rotationTransform.TryGet()) {
        const tivra::Vec3 was = glm::eulerAngles(r->LocalRotation());
        r->SetLocalRotation(tivra::Quat(tivra::Vec3(was.x, was.y, 0)));
    }
    // Order 0 is kept for the front board; boards 1 and 2 get levels -1 and -2.
    SetSortingGroup(index == 0 ? 0 : -std::max(std::abs(_relativeIndex), 1), index == 0, 0);
    if (introAnim) {
        // The count is reversed so that the rearmost board enters first and board 0 last.
        SpawnFromSide(maxIndex - index);
    }
}

float SwipeableBoard::GetScale(int relativeIndex) const {
    // Each place away from the front takes off one step: with a minimum multiplier of 0.9 and a
    // step of 0.05, two places away gives 0.8.
    return _minScaleMultiplier - float(std::abs(relativeIndex)) * _progressiveScaleAmount;
}

// Chooses the tuning for the way a move was started and says which directions are mirrored. The
// Cycling flags replace the plain ones when the move crosses the ends of the ring.
SwipeableBoard::BoardAnimInstance SwipeableBoard::InstanceFor(const SwipeableBoard& board, BoardCycleTrigger trigger) {
    switch (trigger) {
        case BoardCycleTrigger::SwipeRight:
        case BoardCycleTrigger::SwipeLeft:
            return {.Tuning = board._horizontalTuning, .ReverseAngle = true, .ReverseX = true};
        case BoardCycleTrigger::SwipeUp:
        case BoardCycleTrigger::SwipeDown:
            return {.Tuning = board._verticalTuning, .ReverseAngle = true, .ReverseY = true, .CyclingReverseX = true};
        case BoardCycleTrigger::CycleButton:
        case BoardCycleTrigger::None:
            return {.Tuning = board._cycleTuning, .CyclingReverseAngle = true, .CyclingReverseX = true};
    }
    throw std::out_of_range("boardCycleTrigger");
}

void SwipeableBoard::OnUpdate(int currentIndex, int prevIndex, int prevRelativeIndex, float progress,
                              BoardCycleTrigger boardCycleTrigger) {
    const int i = _index;
    const int last = _totalIndex;
    const int rel = currentIndex - i;
    _negativeDistanceIndex = -std::abs(rel);
    // The older place is replaced on a change of place alone. OnUpdate runs on every frame of a
    // move, and the scale needs the same starting place throughout.
    if (rel != _relativeIndex) {
        _prevRelativeIndex = _relativeIndex;
        _relativeIndex = rel;
    }
    const bool cycling = prevRelativeIndex < 0 || prevRelativeIndex > last;
    movement = LocalMovement(i, currentIndex, prevIndex, prevRelativeIndex, progress, last + 1);
    // With progressive scaling the size is settled by the middle of the move, where the drawing
    // order changes over: at progress 0.25 it is halfway between the old and new scale.
    const float scale = _progressiveScale
                            ? GetScale(_prevRelativeIndex) +
                                  (GetScale(_relativeIndex) - GetScale(_prevRelativeIndex)) * Clamp01(2 * progress)
                            : _minScaleMultiplier + (1 - _minScaleMultiplier) * Clamp01(1 - std::abs(progress));
    if (tivra::SceneObject* s = _scaleTransform.TryGet()) {
        // Set before PlayAnimation, which reads this scale back to size the swing.
        s->SetLocalScale(scale);
    }
    PlayAnimation(movement, InstanceFor(*this, boardCycleTrigger), cycling, currentIndex);
    // Behind: one level a place, counted from the board leaving the front until the move is half done. A board
    // both leaving and arriving (a drag that glides back before any move) stays in front throughout.
    const bool half = std::abs(progress) >= 0.5f;
    // Moving from board 0 to 1 of three, board 2 counts as 2 behind in the first half and 1 behind
    // in the second.
    const int behind = half                       ? rel
                       : prevRelativeIndex < 0    ? last - i
                       : prevRelativeIndex > last ? last + i
                                                  : prevIndex - i;
    const int level = -std::max(std::abs(behind), 1);
    // The front changes hands at half progress: until then the previous board is on top and takes
    // taps, from then on the current one.
    if (i == currentIndex && (half || i == prevIndex)) {
        SetSortingGroup(0, true, 0);
    } else if (i == currentIndex) {
        SetSortingGroup(level, false, 0);
    } else if (i == prevIndex && !half) {
        SetSortingGroup(0, true, 0);
    } else if (i == prevIndex) {
        SetSortingGroup(level, false, 0);
    } else {
        // The offset separates an onlooking board from a moving one on the same level. In the
        // second half of a move from 0 to 1, boards 0 and 2 are both at level -1 and get -100 and
        // -150.
        SetSortingGroup(level, false, -50);
    }
    // The two boards of the move show their art while the rest hide theirs. A board still entering
    // is left alone, as its entry needs the art on.
    if (Collider2DGroup* group = _collider2DGroup.TryGet(); group && !spawn.running) {
        group->displayArt(i == currentIndex || i == prevIndex);
    }
}

// Poses a board from its signed movement. The size of m says how far aside it is and its sign
// which way; at 0 the offset and the tilt vanish, so the front board stands straight.
void SwipeableBoard::PlayAnimation(float m, const BoardAnimInstance& anim, bool cycling, int currentIndex) {
    const BoardAnimTuning& tuning = anim.Tuning;
    const float t = std::abs(m);
    const float g = m < 0 ? -1.0f : 1.0f;
    const tivra::SceneObject* scalePart = _scaleTransform.TryGet();
    // Offsets and tilt shrink with the board, so a smaller one behind swings less.
    const float w = scalePart ? scalePart->LocalScale().x : 1;
    const float k = float(currentIndex - _index);
    const float fx = (cycling ? anim.CyclingReverseX : anim.ReverseX) ? -1.0f : 1.0f;
    const float fy = (cycling ? anim.CyclingReverseY : anim.ReverseY) ? -1.0f : 1.0f;
    const float fa = (cycling ? anim.CyclingReverseAngle : anim.ReverseAngle) ? -1.0f : 1.0f;
    // An empty curve falls back to t itself.
    const float x = g * w * tuning.amtXOffset * fx * CurveAt(tuning.xCurve, t, t);
    // The first part lowers or raises the board by its distance from the front, and the second is
    // the swing's own offset.
    const float y =
        _minPositionMultiplier * k -
        g * (w * tuning.amtYOffset * fy * (cycling ? tuning.yCurveCyclingMult : 1)) * CurveAt(tuning.yCurve, t, t);
    if (tivra::SceneObject* p = _positionTransform.TryGet()) {
        // The offsets are multiplied by t once more, so with empty curves the sideways path grows
        // with the square of t and starts gently.
        p->SetLocalPosition({t * x, t * y, 0});
    }
    if (tivra::SceneObject* r = _rotationTransform.TryGet()) {
        // Without a curve the tilt follows a quarter sine: halfway aside it has 0.707 of its full
        // angle.
        const float turn = CurveAt(tuning.rotCurve, t, tivra::exact::Sin(kPi * t * 0.5f));
        const float angle = -g * turn * tuning.maxAngle * w * fa;
        const tivra::Vec3 was = glm::eulerAngles(r->LocalRotation());
        // The angle is in degrees up to here. Only the z turn is replaced; x and y keep what they
        // had.
        r->SetLocalRotation(tivra::Quat(tivra::Vec3(was.x, was.y, angle * kPi / 180)));
    }
}

void SwipeableBoard::SetSortingGroup(int sorting, bool interactable, int offset) {
    // Levels stand 100 apart, leaving room for an offset between them: level -1 with offset -50
    // gives -150.
    sortingOrder = offset + sorting * 100;
    if (tivra::SortingGroup* group = _sortingGroup.TryGet()) {
        group->sortingOrder = sortingOrder;
    }
    if (tivra::SpriteRenderer* back = _background.TryGet()) {
        back->color = interactable ? _defaultColor : _hideColor;
    }
    if (Collider2DGroup* group = _collider2DGroup.TryGet()) {
        // Runs on every update of a move; the group passes on real changes alone to its listener.
        group->SetInteractable(interactable);
    }
}

void SwipeableBoard::EndScroll() {
    if (Collider2DGroup* group = _collider2DGroup.TryGet()) {
        // Order 0 belongs to the front board, so the boards behind hide their art once a move is
        // over.
        group->displayArt(sortingOrder == 0);
    }
}

void SwipeableBoard::SpawnFromSide(int reverseIndex) {
    if (Collider2DGroup* group = _collider2DGroup.TryGet()) {
        group->displayArt(true);
    }
    tivra::SceneObject& root = Owner();
    _spawnTargetPos = root.LocalPosition();
    _spawnTargetScale = root.LocalScale();
    spawn.running = true;
    spawn.stage = 0;
    // The board starts 8 units below its place, rises to a little above it, then settles. Board 0
    // has no extra height or size; board 2 rises 0.6 too high at 1.2 times the size.
    spawn.start = _spawnTargetPos - tivra::Vec3(0, 8, 0);
    spawn.rise = _spawnTargetPos + tivra::Vec3(0, 0.3f * float(_index), 0);
    spawn.startScale = tivra::Vec3(1 + 0.1f * float(_index));
    // With three boards the last waits 0.2 seconds, the middle one 1.0 and board 0 1.8.
    spawn.wait = 0.8f * float(reverseIndex) + 0.2f;
    root.SetLocalPosition(spawn.start);
    root.SetLocalScale(spawn.startScale);
}

// Walks through three stages: 0 waits, 1 rises, 2 settles into place and size. The two moving
// stages take 1 / 1.5, about 0.67 seconds each.
void SwipeableBoard::StepSpawn(float dt) {
    if (!spawn.running) {
        return;
    }
    tivra::SceneObject& root = Owner();
    if (spawn.stage == 0) {
        spawn.wait -= dt;
        if (spawn.wait > 0) {
            return;
        }
        spawn.stage = 1;
        spawn.t = 0;
        if (Collider2DGroup* group = _collider2DGroup.TryGet()) {
            // Asked for again, since an EndScroll during the wait hides the art of a board behind.
            group->displayArt(true);
        }
    }
    spawn.t = std::min(1.0f, spawn.t + 1.5f * dt);
    if (spawn.stage == 1) {
        root.SetLocalPosition(spawn.start +
                              (spawn.rise - spawn.start) * CurveAt(slideInCurve, spawn.t, SlideIn(spawn.t)));
        if (spawn.t >= 1) {
            spawn.stage = 2;
            spawn.t = 0;
        }
        // The settling starts on the next step, with t back at 0.
        return;
    }
    const float e = CurveAt(shrinkCurve, spawn.t, Shrink(spawn.t));
    root.SetLocalPosition(spawn.rise + (_spawnTargetPos - spawn.rise) * e);
    root.SetLocalScale(spawn.startScale + (_spawnTargetScale - spawn.startScale) * e);
    if (spawn.t >= 1) {
        CancelSpawnFromSide();
    }
}

void SwipeableBoard::CancelSpawnFromSide() {
    // Serves both the natural end and an early stop. The check makes a repeated call harmless and
    // keeps the saved place from being written before an entry has set it.
    if (!spawn.running) {
        return;
    }
    spawn.running = false;
    Owner().SetLocalPosition(_spawnTargetPos);
    Owner().SetLocalScale(_spawnTargetScale);
    EndScroll();
}

// ---- drags

void SwipeController::DragPositionTrackHelper::Start(tivra::Vec2 screen, double time) {
    // All three positions begin equal, so the first Update measures its step from the press.
    StartPosition = CurrentPosition = previousPosition = convert ? convert(screen) : screen;
    StartTimeAt = EndTimeAt = time;
    DragMagnitude = DeltaDragMagnitude = 0;
}

void SwipeController::DragPositionTrackHelper::Update(tivra::Vec2 screen, double time) {
    previousPosition = CurrentPosition;
    CurrentPosition = convert ? convert(screen) : screen;
    EndTimeAt = time;
    // Measured straight from the start, not along the path: a finger that comes back to where it
    // began has a magnitude near 0.
    DragMagnitude = glm::length(CurrentPosition - StartPosition);
    // The last step alone, which OnEndDrag uses to recognise a flick.
    DeltaDragMagnitude = glm::length(CurrentPosition - previousPosition);
}

// ---- the controller

void SwipeController::Initialize() {
    // The same drag is tracked twice: world distance decides whether a swipe counts, and the
    // normalized one drives how far the boards follow.
    _dragScreenNormalizePosition.convert = [this](tivra::Vec2 s) { return NormalizedOf(s); };
    _dragWorldPosition.convert = [this](tivra::Vec2 s) { return WorldOf(s); };
    _initialContentPos = Owner().Position();
    _cameraOffset = {0, 0};
    _currentVelocity = tivra::Vec3(0);
    _swipeableBoards = Owner().GetComponentsInChildren<SwipeableBoard>(true);
    const int n = BoardCount();
    _targetSnapIndex = 0;
    _snapPrevIndex = _snapPrevRelativeIndex = 0;
    _targetLerpProgress = 0;
    _isSnapping = _isDragging = _isResetManualDrag = false;
    _manualDragProgress = 0;
    for (int i = 0; i < n; ++i) {
        SwipeableBoard& board = *_swipeableBoards[size_t(i)];
        if (tuning) {
            board.SetColor(tuning->GetBoardPalette(i));
        }
        board.Initialize(i, n - 1, Config.Spacing, Config.MinPositionMultiplier, Config.MinScaleMultiplier,
                         Config.ProgressiveScale, Config.ProgressiveScaleAmount, true);
    }
    RefreshDraggableZone();
    // A finished progress with _isSnapping off leaves SnapStep nothing to do, so the boards keep
    // the layout given above until the first move.
    _currentSnapProgress = 1;
    // Step returns before the content movement when there are fewer than two boards, so a lone
    // board's content is put in place here.
    if (n <= 1) {
        Owner().SetPosition(ContentPos());
    }
}

SwipeableBoard* SwipeController::Board(int index) const {
    return index >= 0 && index < BoardCount() ? _swipeableBoards[size_t(index)] : nullptr;
}

void SwipeController::SetCurrentIndex(int index) {
    // The inner max keeps the upper bound from falling to -1 when there are no boards, which
    // std::clamp doesn't allow.
    const int clamped = std::clamp(index, 0, std::max(BoardCount() - 1, 0));
    if (clamped == _targetSnapIndex) {
        return;
    }
    _targetSnapIndex = clamped;
    // Called as the target changes, so listeners hear of the new board when its move begins, not
    // when it arrives.
    if (OnBoardCentered) {
        OnBoardCentered(_targetSnapIndex);
    }
}

float SwipeController::MovementOf(int board) const {
    const SwipeableBoard* b = Board(board);
    return b ? b->Movement() : 0;
}

int SwipeController::SortingOf(int board) const {
    const SwipeableBoard* b = Board(board);
    return b ? b->SortingOrder() : 0;
}

void SwipeController::OnRepositionGameElements(tivra::Vec3 cameraCenterMovement) {
    // The fitting moves the content by each change of the camera's centre: the place at rest follows them all.
    _cameraOffset += tivra::Vec2(cameraCenterMovement.x, cameraCenterMovement.y);
    RefreshDraggableZone();
}

tivra::Vec3 SwipeController::ContentPos() const {
    return _initialContentPos + tivra::Vec3(Config.Offset.x + _cameraOffset.x, Config.Offset.y + _cameraOffset.y, 0);
}

void SwipeController::RefreshDraggableZone() {
    const tivra::Vec3 centre = ContentPos() + tivra::Vec3(Config.DraggableZoneOffset, 0);
    const tivra::Vec3 half = tivra::Vec3(Config.DraggableZone, 1) * 0.5f;
    _draggableZoneBounds = {};
    // Two opposite corners span the box: a zone of 4 by 6 reaches 2 to each side and 3 up and down
    // from its centre.
    _draggableZoneBounds.Add(centre - half);
    _draggableZoneBounds.Add(centre + half);
}

bool SwipeController::InDraggableZone(tivra::Vec2 world) const {
    // The press lies in the plane of play; the box's depth round the content's plane is not asked.
    const tivra::Bounds& box = _draggableZoneBounds;
    return world.x >= box.min.x && world.x <= box.max.x && world.y >= box.min.y && world.y <= box.max.y;
}

tivra::Vec2 SwipeController::WorldOf(tivra::Vec2 screen) const {
    return tivra::Vec2(BingoWorld::GetWorldPositionFromInput(screen, camera.TryGet()));
}

tivra::Vec2 SwipeController::NormalizedOf(tivra::Vec2 screen) const {
    const tivra::Camera* cam = camera.TryGet();
    // Without a camera there is no screen size to divide by, and the raw position is returned.
    if (!cam) {
        return screen;
    }
    const tivra::RectF r = cam->PixelRect();
    return tivra::Vec2(BingoWorld::GetScreenToNormalizedFromInput(screen, {r.width, r.height}));
}

bool SwipeController::Passes(float distance, float threshold) const {
    // Both limits must be exceeded, so a small tuned threshold can't go below the general minimum
    // for a swipe.
    return distance > SwipeDragWorldThreshold && std::abs(distance) > threshold;
}

// Returns the previous index as the moving boards should count it, with a value outside the ring
// for a move across its ends: of three boards, 2 to 0 gives 3 and 0 to 2 gives -1.
int SwipeController::GetPrevRelativeIndex(int current, int prev, BoardCycleTrigger trigger, int count) {
    // With two boards either direction leads to the same one, so the trigger tells the plain way
    // from the way round: from 1 to 0, SwipeRight gives 1 and SwipeLeft falls through to give 2. A
    // cycle button always falls through here.
    if (count == 2) {
        if (prev == 1 && (trigger == BoardCycleTrigger::SwipeRight || trigger == BoardCycleTrigger::SwipeDown)) {
            return 1;
        }
        if (prev == 0 && (trigger == BoardCycleTrigger::SwipeLeft || trigger == BoardCycleTrigger::SwipeUp)) {
            return 0;
        }
    }
    if (prev == count - 1 && current == 0) {
        return count;
    }
    if (prev == 0 && current == count - 1) {
        return -1;
    }
    return prev;
}

void SwipeController::OnSnapBoard(int boardIndex, bool fromSwipe) {
    const int n = BoardCount();
    if (boardIndex < 0 || boardIndex >= n) {
        return;
    }
    // A swipe has set its direction already; any other request counts as a press of the cycle
    // button, which also selects the tuning.
    if (!fromSwipe) {
        _boardCycleTrigger = BoardCycleTrigger::CycleButton;
    }
    // The board already in front stays as it stands: a move to itself would glide it aside while it stays in front.
    if (boardIndex == _targetSnapIndex) {
        return;
    }
    if (onSwitch) {
        onSwitch();
    }
    // Saved before SetCurrentIndex overwrites it.
    const int prev = _targetSnapIndex;
    SetCurrentIndex(boardIndex);
    _snapPrevIndex = prev;
    _snapPrevRelativeIndex = GetPrevRelativeIndex(_targetSnapIndex, prev, _boardCycleTrigger, n);
    _isSnapping = true;
    _isResetManualDrag = false;
    // A move from a following drag goes on from where the finger left the boards.
    _currentSnapProgress = std::clamp(_manualDragProgress, 0.0f, 1.0f);
    // Used up here, so that a later move doesn't start partway.
    _manualDragProgress = 0;
}

void SwipeController::OnSnapToNextBoard(bool prev) {
    const int n = BoardCount();
    if (n == 0) {
        return;
    }
    const int c = _targetSnapIndex;
    // Adding n before the remainder keeps it from going negative: from board 0 of three, the
    // previous is (0 - 1 + 3) % 3 = 2.
    OnSnapBoard(prev ? (c - 1 + n) % n : (c + 1) % n, false);
}

void SwipeController::Move(BoardCycleTrigger by) {
    const int n = BoardCount();
    if (n == 0) {
        return;
    }
    _boardCycleTrigger = by;
    const int to = _targetSnapIndex + IndexChange(by);
    // C++ remainders keep the sign, so -1 % 3 is -1; adding n and taking the remainder again gives
    // 2.
    OnSnapBoard(((to % n) + n) % n, true);
}

void SwipeController::OnBeginDrag(tivra::PointerEvent& event) {
    // The reports run for every drag, even one that the boards ignore. _isDragging covers the
    // narrower case of a drag that may move them.
    reportingDrag = true;
    lastDragDurationIndex = 0;
    dragReportStart = tivra::Time::Now();
    dragRealStart = tivra::Time::UnscaledNow();
    dragPressScreen = event.pressPosition;
    Report("Drag_Start", event.position);
    _isDragging = false;
    if (!Interactable) {
        return;
    }
    // The column's layout may have resized the zone since: the box is measured again as a drag starts.
    RefreshDraggableZone();
    if (!InDraggableZone(WorldOf(event.pressPosition))) {
        return;
    }
    _isDragging = true;
    _boardCycleTrigger = BoardCycleTrigger::None;
    _startDragScreePosition = event.pressPosition;
    const double now = tivra::Time::Now();
    // Measured from the press, not from where the drag was recognised; the Update below then adds
    // the distance already covered.
    _dragWorldPosition.Start(event.pressPosition, now);
    _dragScreenNormalizePosition.Start(event.pressPosition, now);
    if (event.position != event.pressPosition) {
        _dragWorldPosition.Update(event.position, now);
        _dragScreenNormalizePosition.Update(event.position, now);
    }
}

void SwipeController::OnDrag(tivra::PointerEvent& event) {
    if (reportingDrag) {
        // Reports twice a second at most: 0.7 seconds into the drag the index is 1, and nothing is
        // sent again until it becomes 2.
        if (const int index = int(std::floor((tivra::Time::Now() - dragReportStart) * 2));
            index != lastDragDurationIndex) {
            lastDragDurationIndex = index;
            Report("Drag_Ongoing", event.position);
        }
    }
    if (!Interactable) {
        // Losing Interactable in mid-drag ends the boards' part in it, and getting it back doesn't
        // resume the drag.
        _isDragging = false;
    }
    if (!_isDragging) {
        return;
    }
    const double now = tivra::Time::UnscaledNow();
    _dragWorldPosition.Update(event.position, now);
    _dragScreenNormalizePosition.Update(event.position, now);
    // Judged from the whole drag, so the direction can still change while the finger moves.
    _boardCycleTrigger = TriggerOf(_dragWorldPosition.Drag());
    if (Config.Swipe && Passes(_dragWorldPosition.DragMagnitude, _snapThresholdValue)) {
        // The move starts without waiting for the release. Clearing the flag keeps the rest of the
        // same drag from causing a second move.
        _isDragging = false;
        Move(_boardCycleTrigger);
        // Move uses up the progress when it starts a move; this also clears it when Move returns
        // early, for instance with one board.
        _manualDragProgress = 0;
    }
}

void SwipeController::OnEndDrag(tivra::PointerEvent& event) {
    if (reportingDrag) {
        reportingDrag = false;
        Report("Drag_End", event.position);
        const float moved = glm::length(WorldOf(event.position) - WorldOf(dragPressScreen));
        // A drag that is both short and brief is handed over as a tap, and the return keeps it
        // from moving a board as well.
        if (onShortDragRelease && moved <= tapWorldThreshold &&
            tivra::Time::UnscaledNow() - dragRealStart <= tapTimeThreshold) {
            _isDragging = false;
            onShortDragRelease(dragPressScreen, event.position);
            return;
        }
    }
    if (!_isDragging) {
        return;
    }
    _isDragging = false;
    // The release's own place counts as the drag's last step when the finger moved since the last drag event.
    if (glm::length(WorldOf(event.position) - _dragWorldPosition.CurrentPosition) > 0) {
        const double now = tivra::Time::UnscaledNow();
        _dragWorldPosition.Update(event.position, now);
        _dragScreenNormalizePosition.Update(event.position, now);
        _boardCycleTrigger = TriggerOf(_dragWorldPosition.Drag());
    }
    // Either is enough: a fast last step or a long way from the start.
    const bool quick = Passes(_dragWorldPosition.DeltaDragMagnitude, _quickSnapThresholdValue);
    const bool far = Passes(_dragWorldPosition.DragMagnitude, _snapThresholdValue);
    // Without a direction there is no neighbour to move to.
    if ((quick || far) && IndexChange(_boardCycleTrigger) != 0) {
        Move(_boardCycleTrigger);
        return;
    }
    // Too short to move: a board that followed the finger glides back. Without following there is nothing to
    // glide, and no progress is left behind for the next move to start from.
    if (_allowManualDrag) {
        _isResetManualDrag = true;
        // ReturnStep stops at once when the progress is 0, without its closing update. A small
        // amount lets it run and put the boards back at rest.
        if (_manualDragProgress <= 0) {
            _manualDragProgress = 0.1f;
        }
    }
}

void SwipeController::OnPointerDown(tivra::PointerEvent& event) {
    if (onPress) {
        onPress(event.position);
    }
}

void SwipeController::OnPointerUp(tivra::PointerEvent& event) {
    // A release without a drag's end (a cancelled touch) ends a drag the same way.
    if ((_isDragging || reportingDrag) && !event.dragging) {
        OnEndDrag(event);
    }
}

bool SwipeController::IsIntroRunning() const {
    return std::any_of(_swipeableBoards.begin(), _swipeableBoards.end(),
                       [](const SwipeableBoard* b) { return b->IsSpawning(); });
}

void SwipeController::OnIntroEnds() {
    for (SwipeableBoard* board : _swipeableBoards) {
        board->CancelSpawnFromSide();
    }
}

void SwipeController::Step(float dt) {
    // The entry runs before the count is checked, so a lone board still rises into place.
    for (SwipeableBoard* board : _swipeableBoards) {
        board->StepSpawn(dt);
    }
    if (BoardCount() < 2) {
        return;
    }
    // Exactly one of the three steps runs in a frame. With following allowed, a drag comes first,
    // then a glide back, and a snap waits for both; without it, snaps go on during a drag.
    if (!_allowManualDrag) {
        SnapStep(dt);
    } else if (_isDragging) {
        FollowStep();
    } else if (_isResetManualDrag) {
        ReturnStep(dt);
    } else {
        SnapStep(dt);
    }
    if (Config.ApplyMovement) {
        ApplyMovementStep(dt);
    }
}

void SwipeController::SnapStep(float dt) {
    if (_currentSnapProgress < 1) {
        _isSnapping = true;
        // Runs at _scrollLerpSpeed per second, so a speed of 4 takes a quarter of a second from 0.
        _currentSnapProgress = std::min(1.0f, _currentSnapProgress + dt * _scrollLerpSpeed);
        // A cosine ease: a progress of 0.25 becomes 0.146, and 0.5 stays 0.5.
        const float eased = (1 - tivra::exact::Cos(kPi * _currentSnapProgress)) / 2;
        _normalizeSnapLerpProgress = eased;
        _targetLerpProgress = eased + float(_snapPrevRelativeIndex);
        UpdateBoards(_targetSnapIndex, _snapPrevIndex, _snapPrevRelativeIndex, eased);
    }
    // A separate check, so the closing update comes in the same frame that reaches 1. _isSnapping
    // makes it happen once per move.
    if (_currentSnapProgress >= 1 && _isSnapping) {
        _isSnapping = false;
        _targetLerpProgress = float(_targetSnapIndex);
        UpdateBoards(_targetSnapIndex, _snapPrevIndex, _snapPrevRelativeIndex, 1);
        EndScroll();
    }
}

void SwipeController::FollowStep() {
    // Until the drag has a direction and passes the minimum distance, the boards stay where they
    // are.
    if (_boardCycleTrigger == BoardCycleTrigger::None || _dragWorldPosition.DragMagnitude <= SwipeDragWorldThreshold) {
        return;
    }
    const int n = BoardCount();
    // The drag in shares of half the screen's width: across the whole width, at the sensitivity, is a whole move.
    _manualDragProgress = _dragScreenNormalizePosition.DragMagnitude * Config.Sensitivity;
    // The target stays the same while following, as only a Move changes it. These indices are kept
    // because ReturnStep replays the same pair backwards.
    _manualPrevIndex = _targetSnapIndex;
    _manualCurrentIndex = ((_targetSnapIndex + IndexChange(_boardCycleTrigger)) % n + n) % n;
    _manualPrevRelativeIndex = GetPrevRelativeIndex(_manualCurrentIndex, _manualPrevIndex, _boardCycleTrigger, n);
    _targetLerpProgress = _manualDragProgress + float(_targetSnapIndex);
    UpdateBoards(_manualCurrentIndex, _manualPrevIndex, _manualPrevRelativeIndex, _manualDragProgress);
}

void SwipeController::ReturnStep(float dt) {
    if (_manualDragProgress <= 0) {
        _isResetManualDrag = false;
        return;
    }
    // Linear, at the same speed as a snap, and stopped at 0.
    _manualDragProgress = std::max(0.0f, _manualDragProgress - dt * _scrollLerpSpeed);
    _targetLerpProgress = _manualDragProgress + float(_manualPrevRelativeIndex);
    UpdateBoards(_manualCurrentIndex, _manualPrevIndex, _manualPrevRelativeIndex, _manualDragProgress);
    if (_manualDragProgress <= 0) {
        _isResetManualDrag = false;
        _targetLerpProgress = float(_targetSnapIndex);
        // Back at rest as the last move left them (before any move, as they were laid out).
        UpdateBoards(_targetSnapIndex, _snapPrevIndex, _snapPrevRelativeIndex,
                     _snapPrevIndex == _targetSnapIndex ? 0.0f : 1.0f);
        EndScroll();
    }
}

void SwipeController::ApplyMovementStep(float dt) {
    const float n = float(BoardCount());
    // A remainder that is never negative, bringing positions past the ends back into the ring:
    // with three boards -0.5 becomes 2.5 and 3.25 becomes 0.25.
    const float l = (_targetLerpProgress / n - std::floor(_targetLerpProgress / n)) * n;
    const tivra::Vec3 rest = ContentPos();
    // Subtracted, so the content moves against the direction in which the boards are strung out.
    const tivra::Vec2 target = tivra::Vec2(rest.x, rest.y) - Config.MovementDirection * Config.MovementPerElement * l;
    tivra::SceneObject& content = Owner();
    content.SetPosition(
        tivra::SmoothDamp(content.Position(), tivra::Vec3(target.x, target.y, rest.z), _currentVelocity, 0.05f, dt));
}

void SwipeController::UpdateBoards(int current, int prev, int prevRelative, float progress) {
    for (SwipeableBoard* board : _swipeableBoards) {
        // All boards get the same numbers in the same frame, so their drawing orders and swings
        // agree.
        board->OnUpdate(current, prev, prevRelative, progress, _boardCycleTrigger);
    }
}

void SwipeController::EndScroll() {
    for (SwipeableBoard* board : _swipeableBoards) {
        board->EndScroll();
    }
}

}  // namespace Tivra3PrimeLoteria
