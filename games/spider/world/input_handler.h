#pragma once
// Turns the touches on the table into card input: presses hurry the deal and skip the end sequence, taps on a
// draw pile deal it, drags move runs. With a mouse, hovering lights up the liftable card under it and the right
// button undoes. The board's root carries a forwarder that hands its pointer events here;
// the handler finds what lies under the finger itself.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "games/common/input/board_pointer_sink.h"
#include "games/spider/rules/game_logic.h"

namespace tivra {
class Camera;
}

namespace Tivra3PrimeSpider {

class BoardView;
class GameProtoWorld;

class InputHandler : public Tivra3PrimeCommon::CardPointerSink<BoardView, Place> {
public:
    // The world whose rules take the touches; the scene sets it.
    void SetWorld(GameProtoWorld& played);
    // Set by the start screen's play button: a press before the game exists skips the deal.
    bool startButtonPressed = false;
    bool skipped = false;

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    void OnBeginDrag(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnEndDrag(tivra::PointerEvent& event) override;

protected:
    void OnUpdate() override;
    // A paused game's board takes no touches.
    bool PlacesHidden() const override;

private:
    tivra::Ref<GameProtoWorld> world;
    static Pointer PointerOf(const tivra::PointerEvent& event);
    bool IsValidCardInput(const tivra::PointerEvent& event) const;
    GameLogic* Game() const;

    double beginPressTime = 0;
    tivra::Vec3 pressWorld{0, 0, 0};
    tivra::Vec3 dragStartWorld{0, 0, 0};
};

}  // namespace Tivra3PrimeSpider
