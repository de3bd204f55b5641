#include "games/bingo/ui/board_swipe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeLoteria {

namespace {

constexpr float kPi = 3.14159265f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The entry's curves: a quick rise that overshoots a little, then a soft settle.
float SlideIn(float t) {
    const float u = 1 - Clamp01(t);
    return 1 - u * u * u;
}

float Shrink(float t) {
    const float u = Clamp01(t);
    return u * u * (3 - 2 * u);
}

float CurveAt(const tivra::AnimationCurve& curve, float t, float otherwise) {
    return curve.Empty() ? otherwise : curve.Evaluate(t);
}

}  // namespace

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
    if (drag.x * drag.x + drag.y * drag.y < 1e-10f) {
        return BoardCycleTrigger::None;
    }
    if (std::abs(drag.x) >= std::abs(drag.y)) {
        return drag.x > 0 ? BoardCycleTrigger::SwipeRight : BoardCycleTrigger::SwipeLeft;
    }
    return drag.y > 0 ? BoardCycleTrigger::SwipeUp : BoardCycleTrigger::SwipeDown;
}

int PrevRelativeIndex(int current, int prev, BoardCycleTrigger trigger, int count) {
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

float LocalMovement(int board, int current, int prev, int prevRelative, float progress, int count) {
    const int last = count - 1;
    const float s = current < prev ? -1.0f : 1.0f;
    const float q = s * progress;
    const float a = q + float(prevRelative - board);
    float m = a;
    if (prevRelative < 0) {
        m = board == 0 ? q : board == last ? q - 1 : a;
    } else if (prevRelative > last) {
        m = board == 0 ? q + 1 : board == last ? q : a;
    }
    return std::clamp(m, -1.0f, 1.0f);
}

void SwipeController::Initialize(std::vector<Board> list) {
    boards = std::move(list);
    const int n = int(boards.size());
    entries.assign(size_t(n), {});
    moves.assign(size_t(n), 0);
    relative.assign(size_t(n), 0);
    prevRelativeOf.assign(size_t(n), 0);
    sortingOf.assign(size_t(n), 0);
    current = 0;
    snapProgress = 1;
    snapping = false;
    for (int i = 0; i < n; ++i) {
        relative[size_t(i)] = prevRelativeOf[size_t(i)] = -i;
    }
    // Board 0 in front, the others behind it a level a place; then each rises in from below, the last first.
    for (int i = 0; i < n; ++i) {
        moves[size_t(i)] = LocalMovement(i, 0, 0, 0, 0, n);
        Pose(i, 0, moves[size_t(i)], false, BoardCycleTrigger::CycleButton,
             config.MinScaleMultiplier - float(i) * config.ProgressiveScaleAmount);
        SetSorting(i, i == 0 ? 0 : -i, i == 0, 0);
    }
    EndScroll();
    for (int i = 0; i < n; ++i) {
        tivra::SceneObject* root = boards[size_t(i)].root.TryGet();
        if (!root) {
            continue;
        }
        Entry& e = entries[size_t(i)];
        e.running = true;
        e.stage = 0;
        e.target = root->LocalPosition();
        e.start = e.target - tivra::Vec3(0, 8, 0);
        e.rise = e.target + tivra::Vec3(0, 0.3f * float(i), 0);
        e.startScale = 1 + 0.1f * float(i);
        e.wait = 0.8f * float(n - 1 - i) + 0.2f;
        root->SetLocalPosition(e.start);
        root->SetLocalScale(e.startScale);
    }
}

int SwipeController::SortingOf(int board) const {
    return board >= 0 && board < int(sortingOf.size()) ? sortingOf[size_t(board)] : 0;
}

tivra::Vec2 SwipeController::ZoneCentre() const {
    const tivra::Vec3 p = Owner().Position();
    return tivra::Vec2(p.x, p.y) + config.DraggableZoneOffset;
}

bool SwipeController::InDraggableZone(tivra::Vec2 world) const {
    const tivra::Vec2 c = ZoneCentre();
    const tivra::Vec2 half = config.DraggableZone * 0.5f;
    return world.x >= c.x - half.x && world.x <= c.x + half.x && world.y >= c.y - half.y && world.y <= c.y + half.y;
}

tivra::Vec2 SwipeController::WorldOf(tivra::Vec2 screen) const {
    const tivra::Camera* cam = camera.TryGet();
    if (!cam) {
        return screen;
    }
    const tivra::Vec3 w = cam->ScreenToWorld(screen, 0);
    return {w.x, w.y};
}

void SwipeController::SnapBoard(int index, bool fromSwipe) {
    const int n = BoardCount();
    if (index < 0 || index >= n) {
        return;
    }
    if (!fromSwipe) {
        trigger = BoardCycleTrigger::CycleButton;
    }
    // The board already in front stays as it stands: a move to itself would glide it aside while it stays in front.
    if (index == current) {
        return;
    }
    if (onSwitch) {
        onSwitch();
    }
    const int prev = current;
    current = index;
    if (onBoardCentered) {
        onBoardCentered(current);
    }
    snapPrev = prev;
    snapPrevRelative = PrevRelativeIndex(current, prev, trigger, n);
    snapping = true;
    resetManualDrag = false;
    // A move from a following drag goes on from where the finger left the boards.
    snapProgress = std::clamp(manualDragProgress, 0.0f, 1.0f);
    manualDragProgress = 0;
}

void SwipeController::SnapToNextBoard(bool previous) {
    const int n = BoardCount();
    if (n == 0) {
        return;
    }
    const int target = previous ? (current - 1 + n) % n : (current + 1) % n;
    SnapBoard(target, false);
}

void SwipeController::Move(int to, BoardCycleTrigger by) {
    const int n = BoardCount();
    if (n == 0) {
        return;
    }
    trigger = by;
    SnapBoard(((to % n) + n) % n, true);
}

void SwipeController::OnBeginDrag(tivra::PointerEvent& event) {
    reportingDrag = true;
    lastDragDurationIndex = 0;
    dragReportStart = tivra::Time::Now();
    dragRealStart = tivra::Time::UnscaledNow();
    dragPressScreen = event.pressPosition;
    Report("Drag_Start", event.position);
    dragging = false;
    if (!interactable) {
        return;
    }
    const tivra::Vec2 at = WorldOf(event.pressPosition);
    if (!InDraggableZone(at)) {
        return;
    }
    dragging = true;
    trigger = BoardCycleTrigger::None;
    dragStart = dragLast = at;
    dragNow = WorldOf(event.position);
    dragStartScreen = event.pressPosition;
    dragNowScreen = event.position;
}

void SwipeController::OnDrag(tivra::PointerEvent& event) {
    if (reportingDrag) {
        if (const int index = int(std::floor((tivra::Time::Now() - dragReportStart) * 2));
            index != lastDragDurationIndex) {
            lastDragDurationIndex = index;
            Report("Drag_Ongoing", event.position);
        }
    }
    if (!interactable) {
        dragging = false;
    }
    if (!dragging) {
        return;
    }
    dragLast = dragNow;
    dragNow = WorldOf(event.position);
    dragNowScreen = event.position;
    trigger = TriggerOf(dragNow - dragStart);
    const float whole = glm::length(dragNow - dragStart);
    if (config.Swipe && whole > dragWorldThreshold && whole > snapThreshold) {
        dragging = false;
        Move(current + IndexChange(trigger), trigger);
        manualDragProgress = 0;
    }
}

void SwipeController::OnEndDrag(tivra::PointerEvent& event) {
    if (reportingDrag) {
        reportingDrag = false;
        Report("Drag_End", event.position);
        const float moved = glm::length(WorldOf(event.position) - WorldOf(dragPressScreen));
        if (onShortDragRelease && moved <= tapWorldThreshold &&
            tivra::Time::UnscaledNow() - dragRealStart <= tapTimeThreshold) {
            dragging = false;
            onShortDragRelease(dragPressScreen, event.position);
            return;
        }
    }
    if (!dragging) {
        return;
    }
    dragging = false;
    const tivra::Vec2 end = WorldOf(event.position);
    if (glm::length(end - dragNow) > 0) {
        dragLast = dragNow;
        dragNow = end;
        trigger = TriggerOf(dragNow - dragStart);
    }
    const float last = glm::length(dragNow - dragLast);
    const float whole = glm::length(dragNow - dragStart);
    const bool quick = last > dragWorldThreshold && last > quickSnapThreshold;
    const bool far = whole > dragWorldThreshold && whole > snapThreshold;
    if ((quick || far) && IndexChange(trigger) != 0) {
        Move(current + IndexChange(trigger), trigger);
        return;
    }
    // Too short to move: a board that followed the finger glides back.
    if (allowManualDrag) {
        resetManualDrag = true;
        if (manualDragProgress <= 0) {
            manualDragProgress = 0.1f;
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
    if ((dragging || reportingDrag) && !event.dragging) {
        OnEndDrag(event);
    }
}

bool SwipeController::IsIntroRunning() const {
    return std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.running; });
}

void SwipeController::EndIntro() {
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (!e.running) {
            continue;
        }
        e.running = false;
        if (tivra::SceneObject* root = boards[i].root.TryGet()) {
            root->SetLocalPosition(e.target);
            root->SetLocalScale(1);
        }
    }
    EndScroll();
}

void SwipeController::StepEntries(float dt) {
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        tivra::SceneObject* root = boards[i].root.TryGet();
        if (!e.running || !root) {
            continue;
        }
        if (e.stage == 0) {
            e.wait -= dt;
            if (e.wait > 0) {
                continue;
            }
            e.stage = 1;
            e.t = 0;
        }
        e.t = std::min(1.0f, e.t + 1.5f * dt);
        if (e.stage == 1) {
            root->SetLocalPosition(e.start + (e.rise - e.start) * SlideIn(e.t));
            if (e.t >= 1) {
                e.stage = 2;
                e.t = 0;
            }
            continue;
        }
        root->SetLocalPosition(e.rise + (e.target - e.rise) * Shrink(e.t));
        root->SetLocalScale(e.startScale + (1 - e.startScale) * Shrink(e.t));
        if (e.t >= 1) {
            e.running = false;
            root->SetLocalPosition(e.target);
            root->SetLocalScale(1);
            if (onBoardShown) {
                onBoardShown(int(i), SortingOf(int(i)) == 0, SortingOf(int(i)) == 0);
            }
        }
    }
}

void SwipeController::Step(float dt) {
    StepEntries(dt);
    if (BoardCount() < 2) {
        return;
    }
    if (allowManualDrag && dragging) {
        FollowStep();
        return;
    }
    if (allowManualDrag && resetManualDrag) {
        ReturnStep(dt);
        return;
    }
    if (snapProgress >= 1) {
        return;
    }
    snapProgress = std::min(1.0f, snapProgress + dt * scrollLerpSpeed);
    const float eased = (1 - tivra::exact::Cos(kPi * snapProgress)) / 2;
    UpdateBoards(current, snapPrev, snapPrevRelative, snapProgress >= 1 ? 1 : eased, trigger);
    if (snapProgress >= 1 && snapping) {
        snapping = false;
        EndScroll();
    }
}

void SwipeController::FollowStep() {
    if (trigger == BoardCycleTrigger::None || glm::length(dragNow - dragStart) <= dragWorldThreshold) {
        return;
    }
    const int n = BoardCount();
    // The drag in shares of the screen: a whole screen's length, at the sensitivity, is a whole move.
    tivra::Vec2 screen{1, 1};
    if (const tivra::Camera* cam = camera.TryGet()) {
        const tivra::RectF r = cam->PixelRect();
        screen = {std::max(r.width, 1.0f), std::max(r.height, 1.0f)};
    }
    manualDragProgress = glm::length((dragNowScreen - dragStartScreen) / screen) * config.Sensitivity;
    manualPrev = current;
    manualCurrent = ((current + IndexChange(trigger)) % n + n) % n;
    manualPrevRelative = PrevRelativeIndex(manualCurrent, manualPrev, trigger, n);
    UpdateBoards(manualCurrent, manualPrev, manualPrevRelative, manualDragProgress, trigger);
}

void SwipeController::ReturnStep(float dt) {
    if (manualDragProgress <= 0) {
        resetManualDrag = false;
        return;
    }
    manualDragProgress = std::max(0.0f, manualDragProgress - dt * scrollLerpSpeed);
    UpdateBoards(manualCurrent, manualPrev, manualPrevRelative, manualDragProgress, trigger);
    if (manualDragProgress <= 0) {
        resetManualDrag = false;
        // Back at rest as the last move left them (before any move, as they were laid out).
        UpdateBoards(current, snapPrev, snapPrevRelative, snapPrev == current ? 0.0f : 1.0f, trigger);
        EndScroll();
    }
}

void SwipeController::UpdateBoards(int to, int from, int fromRelative, float progress, BoardCycleTrigger by) {
    const int n = BoardCount();
    const int last = n - 1;
    const bool cycling = fromRelative < 0 || fromRelative > last;
    const bool half = std::abs(progress) >= 0.5f;
    for (int i = 0; i < n; ++i) {
        const int rel = to - i;
        if (rel != relative[size_t(i)]) {
            prevRelativeOf[size_t(i)] = relative[size_t(i)];
            relative[size_t(i)] = rel;
        }
        const float m = LocalMovement(i, to, from, fromRelative, progress, n);
        moves[size_t(i)] = m;
        auto scaleOf = [this](int r) {
            return config.MinScaleMultiplier - float(std::abs(r)) * config.ProgressiveScaleAmount;
        };
        const float from01 = scaleOf(prevRelativeOf[size_t(i)]), to01 = scaleOf(relative[size_t(i)]);
        const float scale = from01 + (to01 - from01) * Clamp01(2 * progress);
        Pose(i, to, m, cycling, by, scale);
        // Behind: one level a place, counted from the board leaving the front until the move is half done.
        const int behind = half ? rel : fromRelative < 0 ? last - i : fromRelative > last ? last + i : from - i;
        const int level = -std::max(std::abs(behind), 1);
        if (i == to && half) {
            SetSorting(i, 0, true, 0);
        } else if (i == to) {
            SetSorting(i, level, false, 0);
        } else if (i == from && !half) {
            SetSorting(i, 0, true, 0);
        } else if (i == from) {
            SetSorting(i, level, false, 0);
        } else {
            SetSorting(i, level, false, -50);
        }
        if (onBoardShown && !entries[size_t(i)].running) {
            onBoardShown(i, i == to || i == from, SortingOf(i) == 0);
        }
    }
}

void SwipeController::Pose(int board, int to, float movement, bool cycling, BoardCycleTrigger by, float scale) {
    const Board& b = boards[size_t(board)];
    tivra::SceneObject* pose = b.pose.TryGet();
    if (!pose) {
        return;
    }
    pose->SetLocalScale(scale);
    const BoardAnimTuning& tuning =
        by == BoardCycleTrigger::SwipeLeft || by == BoardCycleTrigger::SwipeRight ? horizontalTuning
        : by == BoardCycleTrigger::SwipeUp || by == BoardCycleTrigger::SwipeDown  ? verticalTuning
                                                                                  : cycleTuning;
    const bool horizontal = &tuning == &horizontalTuning, vertical = &tuning == &verticalTuning;
    const float fa = (horizontal || vertical) ? (cycling ? 1.0f : -1.0f) : (cycling ? -1.0f : 1.0f);
    const float fx = horizontal ? (cycling ? 1.0f : -1.0f) : (cycling ? -1.0f : 1.0f);
    const float fy = vertical && !cycling ? -1.0f : 1.0f;
    const float t = std::abs(movement);
    const float g = movement < 0 ? -1.0f : 1.0f;
    const float k = float(to - board);
    const float x = g * scale * tuning.amtXOffset * fx * CurveAt(tuning.xCurve, t, t);
    const float y =
        config.MinPositionMultiplier * k -
        g * (scale * tuning.amtYOffset * fy * (cycling ? tuning.yCurveCyclingMult : 1)) * CurveAt(tuning.yCurve, t, t);
    pose->SetLocalPosition({t * x, t * y, 0});
    const float turn = CurveAt(tuning.rotCurve, t, tivra::exact::Sin(kPi * t * 0.5f));
    const float angle = -g * turn * tuning.maxAngle * scale * fa;
    pose->SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, angle * kPi / 180)));
}

void SwipeController::SetSorting(int board, int level, bool front, int offset) {
    Board& b = boards[size_t(board)];
    sortingOf[size_t(board)] = offset + level * 100;
    if (tivra::SortingGroup* group = b.sorting.TryGet()) {
        group->sortingOrder = sortingOf[size_t(board)];
    }
    if (tivra::SpriteRenderer* back = b.background.TryGet()) {
        back->color = front ? b.defaultColor : b.hideColor;
    }
}

void SwipeController::EndScroll() {
    for (int i = 0; i < BoardCount(); ++i) {
        if (onBoardShown) {
            onBoardShown(i, SortingOf(i) == 0, SortingOf(i) == 0);
        }
    }
}

}  // namespace Tivra3PrimeLoteria
