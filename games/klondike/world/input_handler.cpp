/*
 * Passes touches, keys and the mouse to the current game's rules and shows the dragged card's
 * offset on the board view. A press stores its time and world position, and the drag and release
 * handlers measure from those, so OnPointerDown has to come first. The rules alone decide whether
 * a card is held; the handlers read that back from dragCard, where a negative value means none.
 */
#include "games/klondike/world/input_handler.h"

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/physics_2d.h"
#include "engine/ui/input.h"
#include "games/klondike/cards/board_view.h"
#include "games/klondike/world/game_proto_world.h"

namespace Tivra3PrimeKlondike {

void InputHandler::SetWorld(GameProtoWorld& played) {
    world = tivra::Ref(&played);
}

Pointer InputHandler::PointerOf(const tivra::PointerEvent& event) {
    return PointerInfo{event.position.x, event.position.y, event.finger};
}

// One finger plays: while a second one is on the glass, the first one's touches count for nothing, its release
// included (a lifting finger still counts itself), so a two-finger gesture never taps a card home.
bool InputHandler::ValidPointer(const tivra::PointerEvent& event, bool lifting) const {
    // With a second finger down, a release sees a count of 1, and 1 + 1 = 2 rejects it; a lone
    // release gives 0 + 1 = 1 and passes.
    return event.finger == 0 && tivra::Input::FingerCount() + (lifting ? 1 : 0) <= 1;
}

void InputHandler::OnPointerDown(tivra::PointerEvent& event) {
    if (!world) {
        return;
    }
    // Before a game, any press hurries the start screen's entrance to its end.
    if (!world->currentGame) {
        world->SkipStartScreenAnimation();
        return;
    }
    // A rejected press leaves the stored time and position alone, so a second finger cannot shift
    // the origin of the first one's gesture.
    if (!ValidPointer(event)) {
        return;
    }
    beginPressTime = tivra::Time::UnscaledNow();
    pressScreen = event.position;
    pressWorld = WorldAt(event.position);
    world->currentGame->SkipStartGameSequence();
    world->SkipWinLoseSequence();
}

void InputHandler::OnPointerUp(tivra::PointerEvent& event) {
    if (!world || !world->currentGame || !ValidPointer(event, true)) {
        return;
    }
    const bool near = glm::length(WorldAt(event.position) - pressWorld) < world->globalConfig.dragToTapThreshhold;
    // The time passed here is a moment on the Now() clock, not the time since the press that the
    // drag calls pass.
    world->currentGame->ProcessPointerUp(PlaceAt(event.position), PointerOf(event), near, float(tivra::Time::Now()));
}

void InputHandler::OnBeginDrag(tivra::PointerEvent& event) {
    if (!world || !world->currentGame || !ValidPointer(event)) {
        return;
    }
    GameLogic& game = *world->currentGame;
    const float since = float(tivra::Time::UnscaledNow() - beginPressTime);
    game.ProcessOnBeginDrag(CardAt(event.pressPosition), CardAt(event.position), since, PointerOf(event));
    // A card picked up at once is offset from the press point, so the distance covered before the
    // drag was recognised is included.
    dragStartWorld = pressWorld;
    if (BoardView* view = board.TryGet()) {
        const Vec3 d = WorldAt(event.position) - dragStartWorld;
        view->SetDragOffset(game.dragCard >= 0 ? Vec2(d.x, d.y) : Vec2(0, 0));
    }
}

void InputHandler::OnDrag(tivra::PointerEvent& event) {
    if (!world || !world->currentGame || !ValidPointer(event)) {
        return;
    }
    GameLogic& game = *world->currentGame;
    const bool wasDragging = game.dragCard >= 0;
    const Vec3 now = WorldAt(event.position);
    const float since = float(tivra::Time::UnscaledNow() - beginPressTime);
    const Vec3 moved = now - pressWorld;
    // The distance goes in squared: a move of (3, 4) is passed as 25, not 5.
    game.ProcessOnDrag(CardAt(event.position), since, glm::dot(moved, moved), PointerOf(event));
    // When the rules pick the card up only now, the offset restarts here. With a press at x = 0
    // and the pick-up at x = 2, a finger at x = 3 shifts the card by 1.
    if (!wasDragging && game.dragCard >= 0) {
        dragStartWorld = now;
    }
    if (BoardView* view = board.TryGet()) {
        const Vec3 d = now - dragStartWorld;
        view->SetDragOffset(game.dragCard >= 0 ? Vec2(d.x, d.y) : Vec2(0, 0));
    }
}

void InputHandler::OnEndDrag(tivra::PointerEvent& event) {
    if (!world || !world->currentGame || !ValidPointer(event, true)) {
        return;
    }
    GameLogic& game = *world->currentGame;
    if (game.dragCard < 0) {
        return;
    }
    BoardView* view = board.TryGet();
    const Vec3 now = WorldAt(event.position);
    Place target = Place::None();
    if (view) {
        const Vec3 d = now - dragStartWorld;
        // NearestTarget() takes no position, so the view gets the release point's offset first.
        // Without a view the target stays None, and the rules still hear that the drag ended.
        view->SetDragOffset(Vec2(d.x, d.y));
        target = view->NearestTarget();
    }
    // Both limits count from the press, not from the pick-up, and a value equal to its limit is no
    // longer a tap.
    const bool tapLike = glm::length(now - pressWorld) < world->globalConfig.dragToTapThreshhold &&
                         float(tivra::Time::UnscaledNow() - beginPressTime) < world->globalConfig.maxSwipeTime;
    game.ProcessOnEndDrag(target, tapLike, PointerOf(event));
    if (view) {
        view->SetDragOffset(Vec2(0, 0));
    }
}

void InputHandler::OnUpdate() {
    if (!world || !world->currentGame) {
        return;
    }
    GameLogic& game = *world->currentGame;
    if (tivra::Input::FingerCount() >= 2) {
        game.ProcessMultiTouch();
    }
    // The keyboard's Z and the mouse's right button undo, while no finger is on the glass.
    const bool noFinger = tivra::Input::FingerCount() == 0;
    if (noFinger && (tivra::Input::KeyPressed("Z") || tivra::Input::MouseButtonPressed(tivra::MouseButton::Right))) {
        game.Undo(std::nullopt);
    }
    // With a mouse, the playable card under the pointer lights up.
    if (tivra::Input::MousePresent()) {
        game.ProcessPointerMoving(CardAt(tivra::Input::MousePosition()));
    }
}

}  // namespace Tivra3PrimeKlondike
