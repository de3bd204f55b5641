/*
 * Turns touches into hops and slides for the current game. A press records where and when the drag
 * began, and dragging far enough locks one direction, which each update then sends again until the
 * drag is reset. A release short of that distance queues a forward hop for a later update. A start
 * time above zero is what marks a drag as going on, so ResetDrag must zero it along with the
 * positions and the lock. A knock-back blocks steering until the next press.
 */
#include "games/penguin/world/input_handler.h"

#include <cmath>

#include "engine/core/clock.h"
#include "games/common/services/stored_settings.h"
#include "games/penguin/rules/tuning.h"
#include "games/penguin/world/game_proto_world.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeGlaciby {

float InputHandler::StoredSwipeDistance() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const float inches = sdk ? sdk->GetLocalStorage().GetFloat(GameProtoWorld::kSwipeDistanceKey, kDefaultSwipeDistance,
                                                               Tivra3PrimeAPI::StorageScope::None)
                             : kDefaultSwipeDistance;
    // A stored value that is zero, negative, infinite or not a number falls back to the default; a
    // distance of zero would make every tap a swipe.
    return std::isfinite(inches) && inches > 0 ? inches : kDefaultSwipeDistance;
}

void InputHandler::StoreSwipeDistance(float inches) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetFloat(GameProtoWorld::kSwipeDistanceKey, inches, Tivra3PrimeAPI::StorageScope::None);
    }
}

Dir InputHandler::GetSwipeDirection(tivra::Vec2 delta) {
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    // Written as a negation so that a length that is not a number is turned away too, along with
    // zero, before the division.
    if (!(length > 0.0f)) {
        return {};
    }
    const float nx = delta.x / length, ny = delta.y / length;
    const double angle = double(SWIPE_ROT_ANGLE) * 3.14159265358979323846 / 180.0;
    const float rx = float(std::sin(angle)), ry = float(std::cos(angle));
    // d is the swipe's share along the tilted forward axis and e its share across it, to the
    // right. A swipe up and right at 45 degrees gives d of about 0.82 and e of about 0.57, so it
    // goes forward; one straight right gives 0.17 and 0.98, so it goes right.
    const float d = nx * rx + ny * ry;
    const float e = nx * ry - ny * rx;
    if (std::fabs(d) > std::fabs(e)) {
        return d > 0 ? Dir{0, 1} : Dir{0, -1};
    }
    return e > 0 ? Dir{1, 0} : Dir{-1, 0};
}

bool InputHandler::ShouldSlide() const {
    return tivra::Time::Now() - _dragStartTime > double(ShippedTuning().CharacterMovementDuration);
}

// Queued taps and the knock-back flag are left alone: a tap already waiting still hops after the
// drag is over.
void InputHandler::ResetDrag() {
    _hasMoved = false;
    _dragStartPos = _dragCurrentPos = {0, 0};
    _dragStartTime = 0;
    _lockedDirection = {};
}

void InputHandler::OnPointerDown(tivra::PointerEvent& event) {
    GameProtoWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    GameLogic* game = w->currentGame.get();
    if (!game) {
        return;
    }
    // Once the game has ended a touch only raises the event and starts no drag, so the later drag
    // and release calls return early.
    if (game->GameEnded()) {
        OnPointerDownAfterGameEnds.Raise();
        return;
    }
    _characterWasKnockedBack = false;
    // A time of 0 means no drag: the very first frame's touch still counts as one.
    _dragStartTime = std::max(tivra::Time::Now(), 1e-6);
    // Positions are kept in inches, to compare with the swipe distance: at the fallback density of
    // 160, the default 0.13 is about 21 pixels.
    _dragStartPos = _dragCurrentPos = event.position / Dpi();
    w->Anticheat.OnDragStart(event);
}

void InputHandler::OnDrag(tivra::PointerEvent& event) {
    GameProtoWorld* w = world.TryGet();
    if (!w || !IsSwiping() || !w->currentGame) {
        return;
    }
    _dragCurrentPos = event.position / Dpi();
    // The direction is chosen once a drag; bending the finger afterwards does not turn the
    // penguin. While a tap waits or the game can queue no move, the lock is put off to a later
    // drag event.
    if (_lockedDirection == Dir{} && glm::length(_dragCurrentPos - _dragStartPos) >= SwipeDistance() &&
        _swipeQueue.empty() && w->currentGame->CanQueueMovement()) {
        const tivra::Vec2 d = _dragCurrentPos - _dragStartPos;
        _lockedDirection = GetSwipeDirection(d);
    }
    w->Anticheat.OnDrag(event);
}

void InputHandler::OnPointerUp(tivra::PointerEvent& event) {
    GameProtoWorld* w = world.TryGet();
    if (!w || !w->currentGame || !IsSwiping()) {
        return;
    }
    if (_characterWasKnockedBack) {
        return;
    }
    // Direction and slide are read before ResetDrag wipes the lock and the start time they come
    // from. With a direction already locked, the release sends no move itself, as
    // HandleTouchInputUpdate does that; the values only go to the log.
    Dir d = _lockedDirection;
    bool slide = ShouldSlide();
    if (_lockedDirection == Dir{}) {
        _dragCurrentPos = event.position / Dpi();
        const tivra::Vec2 delta = _dragCurrentPos - _dragStartPos;
        if (_hasMoved || glm::length(delta) >= SwipeDistance()) {
            d = GetSwipeDirection(delta);
            HandleMovementInput(d, slide);
        } else {
            // A tap hops forward once, if nothing waits and the penguin can take it; it is logged as the hop it
            // becomes, and a tap dropped as a gesture that moved nothing.
            if (_swipeQueue.empty() && w->currentGame->CanQueueMovement()) {
                // Queued rather than sent, so the hop waits for an update in which movement is
                // allowed.
                _swipeQueue.push_back({0, 1});
                d = {0, 1};
                slide = false;
            }
        }
    }
    ResetDrag();
    w->Anticheat.OnDragEnd(event, d, slide);
}

void InputHandler::HandleMovementInput(Dir direction, bool isSlide) {
    GameProtoWorld* w = world.TryGet();
    if (!w || !w->currentGame || direction == Dir{}) {
        return;
    }
    // Before the run a move only skips the start sequence, but for a round waiting for its synchronised start: the
    // penguin takes that one itself, and only sideways.
    if (!w->currentGame->GameStarted() && !w->WaitingForRoundStart()) {
        OnMovementInputBeforeGameStarts.Raise();
        return;
    }
    w->currentGame->HandleCharacterMovementInput(direction, isSlide);
}

void InputHandler::OnUpdate() {
    HandleTouchInputUpdate();
}

void InputHandler::HandleTouchInputUpdate() {
    GameProtoWorld* w = world.TryGet();
    if (!w || !w->currentGame || _characterWasKnockedBack) {
        return;
    }
    // Before the start the queue empties even if movement is not allowed, so that a tap can reach
    // HandleMovementInput and skip the start sequence. One tap at most leaves per update.
    if (!_swipeQueue.empty() && (w->currentGame->MovementAllowed() || !w->currentGame->GameStarted())) {
        const Dir d = _swipeQueue.front();
        _swipeQueue.pop_front();
        HandleMovementInput(d, false);
    }
    // Runs on every update while the finger stays down, which keeps the penguin going; the move
    // turns from hop to slide once the hold outlasts a hop.
    if (IsSwiping() && !(_lockedDirection == Dir{})) {
        _hasMoved = true;
        HandleMovementInput(_lockedDirection, ShouldSlide());
    }
}

void InputHandler::OnApplicationFocus(bool focused) {
    if (!focused) {
        // A finger lifted while the focus is elsewhere may never be reported, and the locked
        // direction would go on being sent.
        ResetDrag();
    }
}

}  // namespace Tivra3PrimeGlaciby
