/*
 * Turns pointer, keyboard and mouse input into calls on the current game and keeps the board
 * view's drag offset in step with them. A press records the time and point that later drag events
 * measure from. Once the game has ended, presses, releases and drag starts ask to skip the end
 * sequence instead of reaching the rules.
 */
#include "games/spider/world/input_handler.h"

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/physics_2d.h"
#include "engine/ui/input.h"
#include "games/spider/cards/board_view.h"
#include "games/spider/world/game_proto_world.h"

namespace Tivra3PrimeSpider {

void InputHandler::SetWorld(GameProtoWorld& played) {
    world = tivra::Ref(&played);
}

// Null until both a world and its game exist, so each handler tests the result before using it.
GameLogic* InputHandler::Game() const {
    return world && world->currentGame ? world->currentGame.get() : nullptr;
}

bool InputHandler::PlacesHidden() const {
    return world && world->IsPaused();
}

Pointer InputHandler::PointerOf(const tivra::PointerEvent& event) {
    return PointerInfo{event.position.x, event.position.y, event.finger};
}

// One finger plays; a second finger on the glass makes every touch invalid until it lifts.
bool InputHandler::IsValidCardInput(const tivra::PointerEvent& event) const {
    return event.finger == 0 && tivra::Input::FingerCount() <= 1;
}

void InputHandler::OnPointerDown(tivra::PointerEvent& event) {
    if (!IsValidCardInput(event)) {
        return;
    }
    GameLogic* game = Game();
    if (!game) {
        // Before the game exists, a press is only noted as a skip, and only once the start button
        // has been pressed.
        if (startButtonPressed) {
            skipped = true;
        }
        return;
    }
    // Unscaled, so the length of a press does not depend on the time scale.
    beginPressTime = tivra::Time::UnscaledNow();
    pressWorld = WorldAt(event.position);
    if (game->gameEnded) {
        world->SkipEndSequence();
        return;
    }
    game->ProcessPointerDown(PlaceAt(event.position), PointerOf(event), float(tivra::Time::UnscaledNow()));
}

void InputHandler::OnPointerUp(tivra::PointerEvent& event) {
    GameLogic* game = Game();
    if (!game || !IsValidCardInput(event)) {
        return;
    }
    if (game->gameEnded) {
        world->SkipEndSequence();
        return;
    }
    game->ProcessPointerUp(PlaceAt(event.position), PointerOf(event), float(tivra::Time::UnscaledNow()));
}

void InputHandler::OnBeginDrag(tivra::PointerEvent& event) {
    GameLogic* game = Game();
    if (!game || !IsValidCardInput(event)) {
        return;
    }
    if (game->gameEnded) {
        world->SkipEndSequence();
        return;
    }
    const float since = float(tivra::Time::UnscaledNow() - beginPressTime);
    game->ProcessOnBeginDrag(CardAt(event.pressPosition), CardAt(event.position), since, PointerOf(event));
    // Measured from the press, not from where the drag was recognised, so the run does not trail
    // the finger by that first distance.
    dragStartWorld = pressWorld;
    if (BoardView* view = board.TryGet()) {
        const Vec3 d = WorldAt(event.position) - dragStartWorld;
        view->SetDragOffset(game->dragCard >= 0 ? Vec2(d.x, d.y) : Vec2(0, 0));
    }
}

void InputHandler::OnDrag(tivra::PointerEvent& event) {
    GameLogic* game = Game();
    if (!game || !IsValidCardInput(event)) {
        return;
    }
    // Read before the rules run, since ProcessOnDrag may itself pick up a run.
    const bool wasDragging = game->dragCard >= 0;
    const Vec3 now = WorldAt(event.position);
    const float since = float(tivra::Time::UnscaledNow() - beginPressTime);
    const Vec3 moved = now - pressWorld;
    // The distance is passed squared: a move of 3 across and 4 up arrives as 25, not 5.
    game->ProcessOnDrag(CardAt(event.position), since, glm::dot(moved, moved), PointerOf(event));
    if (!wasDragging && game->dragCard >= 0) {
        // A run picked up in mid-drag starts with no offset. If it is lifted at x 3 and the
        // pointer goes on to x 5, it is shown 2 to the right.
        dragStartWorld = now;
    }
    if (BoardView* view = board.TryGet()) {
        const Vec3 d = now - dragStartWorld;
        view->SetDragOffset(game->dragCard >= 0 ? Vec2(d.x, d.y) : Vec2(0, 0));
    }
}

void InputHandler::OnEndDrag(tivra::PointerEvent& event) {
    GameLogic* game = Game();
    // Finger validity is not tested here, unlike in the other drag handlers, so a release with a
    // second finger down still ends the drag.
    if (!game || game->dragCard < 0) {
        return;
    }
    BoardView* view = board.TryGet();
    Place target = Place::None();
    if (view) {
        const Vec3 d = WorldAt(event.position) - dragStartWorld;
        // The offset is brought up to the release point before the view is asked for the nearest
        // target. Without a view the target stays None.
        view->SetDragOffset(Vec2(d.x, d.y));
        target = view->NearestTarget();
    }
    game->ProcessOnEndDrag(target, PointerOf(event));
    if (game->dragCard >= 0) {
        // A release the rules could not take (a second finger, a pause) still lets go of the run.
        game->DropDraggedCard();
    }
    if (view) {
        // The offset belongs to the finished drag; left in place, it would carry over to the next
        // one.
        view->SetDragOffset(Vec2(0, 0));
    }
}

void InputHandler::OnUpdate() {
    GameLogic* game = Game();
    if (!game) {
        return;
    }
    // Checked every frame, so a second finger drops the run even when no drag event arrives.
    if (tivra::Input::FingerCount() >= 2) {
        game->DropDraggedCard();
    }
    // The keyboard's Z undoes, and so does the mouse's right button while no finger is on the glass.
    const bool noFinger = tivra::Input::FingerCount() == 0;
    if (tivra::Input::KeyPressed("Z") || (noFinger && tivra::Input::MouseButtonPressed(tivra::MouseButton::Right))) {
        game->Undo(std::nullopt);
    }
    // With a mouse, the liftable card under the pointer lights up.
    if (tivra::Input::MousePresent()) {
        game->ProcessPointerMoving(CardAt(tivra::Input::MousePosition()));
    }
}

}  // namespace Tivra3PrimeSpider
