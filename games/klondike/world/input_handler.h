#pragma once
// Turns the touches on the table into card input: presses hurry the deal and skip the end sequence, releases
// become taps, drags move cards. Every touchable thing of the board carries a forwarder that hands its pointer
// events here; the handler finds what lies under the finger itself.

#include "engine/core/math.h"
#include "games/common/input/board_pointer_sink.h"
#include "games/klondike/rules/rules_output.h"

namespace tivra {
class Camera;
}

namespace Tivra3PrimeKlondike {

class BoardView;
class GameProtoWorld;
struct Place;

class InputHandler : public Tivra3PrimeCommon::CardPointerSink<BoardView, Place> {
public:
    // The world whose rules take the touches; the scene sets it.
    void SetWorld(GameProtoWorld& played);
    bool isDesktop = false;

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    void OnBeginDrag(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnEndDrag(tivra::PointerEvent& event) override;

protected:
    void OnUpdate() override;

private:
    tivra::Ref<GameProtoWorld> world;
    static Pointer PointerOf(const tivra::PointerEvent& event);
    // `lifting`: the event is the finger's release, which no longer counts among the fingers down.
    bool ValidPointer(const tivra::PointerEvent& event, bool lifting = false) const;

    double beginPressTime = 0;
    tivra::Vec3 pressWorld{0, 0, 0};
    tivra::Vec3 dragStartWorld{0, 0, 0};
    tivra::Vec2 pressScreen{0, 0};
};

}  // namespace Tivra3PrimeKlondike
