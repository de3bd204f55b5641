/*
 * Feeds the first finger's touches to the running game. A press or release is turned into a board
 * target through the camera and the board view, while a drag first moves the board's dragged piece
 * and then reports what it touches. The press also stores pressWorld, which each later drag step
 * gives to the board as the starting point.
 */
#include "games/pyramid/world/input_handler.h"

#include "engine/gfx/camera.h"
#include "engine/gfx/physics_2d.h"
#include "games/pyramid/cards/board_view.h"
#include "games/pyramid/world/game_proto_world.h"

namespace Tivra3PrimeStonerise {

void InputHandler::SetWorld(GameProtoWorld& played) {
    world = tivra::Ref(&played);
}

Target InputHandler::TargetAt(tivra::Vec2 screen) const {
    tivra::Camera* cam = camera.TryGet();
    BoardView* view = board.TryGet();
    if (!cam || !view) {
        return Target::None();
    }
    return view->TargetOf(tivra::Physics2D::Pick(*cam, screen));
}

Pointer InputHandler::PointerOf(const tivra::PointerEvent& event) {
    return PointerInfo{event.position.x, event.position.y};
}

// The null tests come first, so callers may use currentGame without testing it again once this
// returns true.
bool InputHandler::Playing() const {
    return world && world->currentGame && world->currentGame->GameStarted && !world->currentGame->gameEnded;
}

void InputHandler::OnPointerDown(tivra::PointerEvent& event) {
    if (event.finger != 0 || !world) {
        return;
    }
    OnPointerDownEvent.Raise();
    // Told before the test for a game, because the world has its own use for a press: cutting the
    // end sequence short.
    world->OnPointerDown();
    if (!world->currentGame) {
        skipped = startButtonPressed;
        return;
    }
    pressWorld = WorldAt(event.position);
    world->currentGame->ProcessPointerDown(TargetAt(event.position), PointerOf(event));
}

void InputHandler::OnPointerUp(tivra::PointerEvent& event) {
    // Unlike the drags, a release is not tested with Playing, so one that comes after the game has
    // ended still reaches the rules.
    if (event.finger != 0 || !world || !world->currentGame) {
        return;
    }
    world->currentGame->ProcessPointerUp(TargetAt(event.position), PointerOf(event));
}

void InputHandler::FollowFinger(tivra::Vec2 screen) {
    if (BoardView* view = board.TryGet()) {
        view->DragUpdate(WorldAt(screen), pressWorld);
    }
}

void InputHandler::OnBeginDrag(tivra::PointerEvent& event) {
    if (event.finger != 0 || !world || !world->currentGame) {
        return;
    }
    GameLogic& game = *world->currentGame;
    if (!Playing()) {
        return;
    }
    // Two targets go in: the one where the finger went down and the one it has reached by now.
    game.ProcessOnBeginDrag(TargetAt(event.pressPosition), TargetAt(event.position), PointerOf(event));
    FollowFinger(event.position);
}

void InputHandler::OnDrag(tivra::PointerEvent& event) {
    if (event.finger != 0 || !Playing()) {
        return;
    }
    FollowFinger(event.position);
    // Read after FollowFinger, so the contacts belong to the finger's new position; without a
    // board the rules get an empty list.
    BoardView* view = board.TryGet();
    world->currentGame->ProcessOnDrag(view ? view->DragContacts() : std::vector<DragContact>{}, PointerOf(event));
}

void InputHandler::OnEndDrag(tivra::PointerEvent& event) {
    if (event.finger != 0 || !Playing()) {
        return;
    }
    FollowFinger(event.position);
    BoardView* view = board.TryGet();
    world->currentGame->ProcessOnEndDrag(view ? view->DragContacts() : std::vector<DragContact>{}, PointerOf(event));
}

}  // namespace Tivra3PrimeStonerise
