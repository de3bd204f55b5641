#pragma once
// The play area's touches: a tap hops forward, a swipe hops (or, once the finger has been down longer than a hop,
// slides) its way, and a finger held after a swipe keeps going. Every drag goes to the input log.

#include <deque>

#include "engine/core/event.h"

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "games/penguin/rules/modes.h"

namespace Tivra3PrimeGlaciby {

class GameProtoWorld;

class InputHandler : public tivra::Component,
                     public tivra::PointerDownHandler,
                     public tivra::PointerUpHandler,
                     public tivra::DragHandler {
public:
    static constexpr float kDefaultSwipeDistance = 0.13f;  // inches
    // The screen's up, turned this many degrees clockwise, is the swipes' forward: the lanes as the camera sees them.
    static constexpr float SWIPE_ROT_ANGLE = 10;
    // The screen's density when the platform reports none.
    static constexpr float kFallbackDpi = 160;

    tivra::Ref<GameProtoWorld> world;
    // A move before the run started, and a touch once it ended: the sequences skip their start or hurry their end.
    tivra::Event<> OnMovementInputBeforeGameStarts;
    tivra::Event<> OnPointerDownAfterGameEnds;
    // The platform's dots per inch; 0 when it reports none.
    float reportedDpi = 0;

    float Dpi() const { return reportedDpi > 0 ? reportedDpi : kFallbackDpi; }
    float SwipeDistance() const { return StoredSwipeDistance(); }
    // The player's swipe distance in inches, stored as a number of inches under "SwipeDistance"; the default
    // without an SDK or a stored value.
    static float StoredSwipeDistance();
    static void StoreSwipeDistance(float inches);
    bool IsSwiping() const { return _dragStartTime > 0; }
    // The penguin is steered by touch; the keyboard steers nothing.
    static constexpr bool TouchInputAllowed() { return true; }
    static constexpr bool KeyboardInputAllowed() { return false; }

    // The hop a swipe (screen x right, y up) asks for: forward or back along the tilted forward axis, sideways
    // across it; a swipe on a diagonal is sideways, and none for no swipe.
    static Dir GetSwipeDirection(tivra::Vec2 delta);

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void ResetDrag();
    // The penguin was knocked back by a plough: touches steer nothing until the finger is put down again.
    void SetAsKnockedBack() { _characterWasKnockedBack = true; }
    bool CharacterWasKnockedBack() const { return _characterWasKnockedBack; }

protected:
    void OnUpdate() override;
    void OnApplicationFocus(bool focused) override;

private:
    // A queued tap once the penguin is free, and the held swipe's direction again whenever it is.
    void HandleTouchInputUpdate();
    void HandleMovementInput(Dir direction, bool isSlide);
    bool ShouldSlide() const;

    bool _characterWasKnockedBack = false;
    tivra::Vec2 _dragStartPos{0}, _dragCurrentPos{0};
    Dir _lockedDirection;
    double _dragStartTime = 0;
    bool _hasMoved = false;
    std::deque<Dir> _swipeQueue;
};

}  // namespace Tivra3PrimeGlaciby
