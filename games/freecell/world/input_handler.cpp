/*
 * Passes pointer events and two keys on to the world's current game, and slides the held cards on
 * the board view. A press stores its world position, and the drag events that follow measure the
 * finger's travel from it, while the cards' offset is measured from a second anchor that is set
 * when the drag begins or a card is taken up. Press, release and the keys reach the game whenever
 * one exists; the drag events also need it started and not yet ended.
 */
#include "games/freecell/world/input_handler.h"

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/physics_2d.h"
#include "engine/ui/input.h"
#include "games/freecell/cards/board_view.h"
#include "games/freecell/world/game_proto_world.h"

namespace Tivra3PrimeSolitaireFreecell {

void InputHandler::SetWorld(GameProtoWorld& played) {
    world = tivra::Ref(&played);
}

Pointer InputHandler::PointerOf(const tivra::PointerEvent& event) {
    return PointerInfo{event.position.x, event.position.y};
}

bool InputHandler::Playing() const {
    return world && world->currentGame && world->currentGame->GameStarted && !world->currentGame->GameEnded;
}

void InputHandler::OnPointerDown(tivra::PointerEvent& event) {
    // Second and further fingers do nothing.
    if (event.finger > 0 || !world) {
        return;
    }
    if (onPointerDown) {
        onPointerDown();
    }
    // Stored even when there is no game yet, because the drag handlers read it later without
    // recomputing it.
    pressWorld = WorldAt(event.position);
    if (world->currentGame) {
        world->currentGame->ProcessPointerDown(PlaceAt(event.position), PointerOf(event), float(tivra::Time::Now()));
    } else if (startButtonPressed) {
        // With no game to receive it, a press after the start button only leaves this flag set.
        skipped = true;
    }
}

void InputHandler::OnPointerUp(tivra::PointerEvent& event) {
    if (event.finger > 0 || !world || !world->currentGame) {
        return;
    }
    world->currentGame->ProcessPointerUp(PlaceAt(event.position), PointerOf(event), WorldAt(event.position));
}

void InputHandler::OnBeginDrag(tivra::PointerEvent& event) {
    if (event.finger > 0 || !Playing()) {
        return;
    }
    GameLogic& game = *world->currentGame;
    game.ProcessOnBeginDrag(CardAt(event.pressPosition), CardAt(event.position), float(tivra::Time::Now()),
                            PointerOf(event));
    // With a card under the press, the offset counts from the press, so the travel made before the
    // drag was recognised is kept. Otherwise it counts from the current point and starts at zero.
    dragStartWorld = CardAt(event.pressPosition) >= 0 ? pressWorld : WorldAt(event.position);
    if (BoardView* view = board.TryGet()) {
        const Vec3 d = WorldAt(event.position) - dragStartWorld;
        view->SetDragOffset(game.dragCard() >= 0 ? Vec2(d.x, d.y) : Vec2(0, 0));
    }
}

void InputHandler::OnDrag(tivra::PointerEvent& event) {
    if (event.finger > 0 || !Playing()) {
        return;
    }
    GameLogic& game = *world->currentGame;
    // Read before ProcessOnDrag, which may take up a card; comparing the two states shows whether
    // this very event did so.
    const bool wasDragging = game.dragCard() >= 0;
    const Vec3 now = WorldAt(event.position);
    const Vec3 moved = now - pressWorld;
    // The travel goes in squared: 3 across and 4 up from the press gives 25, not 5.
    game.ProcessOnDrag(CardAt(event.position), float(tivra::Time::Now()), glm::dot(moved, moved), PointerOf(event));
    if (!wasDragging && game.dragCard() >= 0) {
        // A card taken up in mid-drag starts with no offset; with the old anchor it would jump by
        // the distance already covered.
        dragStartWorld = now;
    }
    if (BoardView* view = board.TryGet()) {
        const Vec3 d = now - dragStartWorld;
        view->SetDragOffset(game.dragCard() >= 0 ? Vec2(d.x, d.y) : Vec2(0, 0));
    }
}

void InputHandler::OnEndDrag(tivra::PointerEvent& event) {
    if (event.finger > 0 || !Playing()) {
        return;
    }
    GameLogic& game = *world->currentGame;
    if (game.dragCard() < 0) {
        return;
    }
    BoardView* view = board.TryGet();
    const Vec3 now = WorldAt(event.position);
    Place target = Place::None();
    if (view) {
        const Vec3 d = now - dragStartWorld;
        // The offset is brought up to the release point before the view is asked for its nearest
        // target. Without a view the target stays Place::None().
        view->SetDragOffset(Vec2(d.x, d.y));
        target = view->NearestTarget();
    }
    // Compares only the two end points, in plain world units, so a drag that wanders off and
    // returns close to the press still counts as tap-like.
    const bool tapLike = glm::length(now - pressWorld) < world->globalConfig.dragToTapThreshhold;
    game.ProcessOnEndDrag(target, tapLike, PointerOf(event), now);
    if (view) {
        view->SetDragOffset(Vec2(0, 0));
    }
}

void InputHandler::OnUpdate() {
    if (!world || !world->currentGame) {
        return;
    }
    GameLogic& game = *world->currentGame;
    if (tivra::Input::KeyPressed("Z")) {
        game.Undo(std::nullopt);
    }
    if (tivra::Input::KeyPressed("Space")) {
        game.FoundationShortcut(std::nullopt);
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
