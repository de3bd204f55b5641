#pragma once
// The play area's pointer: the first finger's presses, releases and drags on the stack, handed to the game. A tap
// finds its cube by a ray through the meshes and its face by the hit's normal; a drag turns the stack. Before the
// game exists a press after PLAY marks the start as skipped.

#include <string>

#include "engine/core/event.h"
#include "engine/ui/inspect.h"
#include "engine/ui/pointer_events.h"
#include "framework/core/proto_world.h"
#include "games/lettercubes/cards/stack_view.h"
#include "games/lettercubes/world/game_proto_comp.h"

namespace Tivra3PrimeLexitileCubes {

class GameProtoWorld;

class InputHandler : public GameProtoComp,
                     public tivra::PointerDownHandler,
                     public tivra::PointerUpHandler,
                     public tivra::BeginDragHandler,
                     public tivra::DragHandler,
                     public tivra::EndDragHandler,
                     public tivra::InspectableControl {
public:
    tivra::Ref<StackView> stack;
    bool startButtonPressed = false;
    // The play area lies on the interface's canvas, outside the scene root: it is told its world (SetWorld).
    bool skipped = false;
    // Every accepted press, for the start and end sequences' skips.
    tivra::Event<> OnPointerDownEvent;

    void OnPointerDown(tivra::PointerEvent& e) override;
    void OnPointerUp(tivra::PointerEvent& e) override;
    void OnBeginDrag(tivra::PointerEvent& e) override;
    void OnDrag(tivra::PointerEvent& e) override;
    void OnEndDrag(tivra::PointerEvent& e) override;

    const char* ControlKind() const override { return "area"; }
    std::string ControlLabel() const override { return "Stack"; }
    bool TakesTouchesNow() const override;

protected:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    GameProtoWorld& GameWorld() const;
    tivra::Vec3 PointerWorld(tivra::Vec2 screen) const;
};

}  // namespace Tivra3PrimeLexitileCubes
