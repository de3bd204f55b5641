#pragma once
// Turns the touches on the table into the rules' input: presses, releases and drags of the first finger, with
// what lies under it. A second finger changes nothing. Every touchable thing of the board forwards its pointer
// events here through the shared forwarder on the board's root.

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "games/common/input/board_pointer_sink.h"
#include "games/pyramid/rules/rules_output.h"

namespace tivra {
class Camera;
}

namespace Tivra3PrimeStonerise {

class BoardView;
class GameProtoWorld;
struct Target;

class InputHandler : public Tivra3PrimeCommon::BoardPointerSink<BoardView> {
public:
    // The world whose rules take the touches; the scene sets it.
    void SetWorld(GameProtoWorld& played);
    // The start screen has started the game; a press before the game exists counts as a skip.
    bool startButtonPressed = false;
    bool skipped = false;
    tivra::Event<> OnPointerDownEvent;

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    void OnBeginDrag(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnEndDrag(tivra::PointerEvent& event) override;

private:
    tivra::Ref<GameProtoWorld> world;
    Target TargetAt(tivra::Vec2 screen) const;
    static Pointer PointerOf(const tivra::PointerEvent& event);
    bool Playing() const;
    void FollowFinger(tivra::Vec2 screen);

    tivra::Vec3 pressWorld{0, 0, 0};
};

}  // namespace Tivra3PrimeStonerise
