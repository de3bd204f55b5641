/*
 * Passes the first finger's pointer events to the game and carries out its answers. The game
 * decides whether a press, release or drag counts; this class finds the cube under the finger,
 * converts screen points to world points, turns the stack and writes accepted input to the log. A
 * drag runs through OnBeginDrag, OnDrag and OnEndDrag, each of which needs a game that has started
 * and not ended.
 */
#include "games/lettercubes/world/input_handler.h"

#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "games/lettercubes/world/game_proto_world.h"

namespace Tivra3PrimeLexitileCubes {

GameProtoWorld& InputHandler::GameWorld() const {
    // The cast is there because World() cannot be called on a const object; nothing is changed
    // through it.
    return const_cast<InputHandler*>(this)->World<GameProtoWorld>();
}

bool InputHandler::TakesTouchesNow() const {
    const GameLogic* game = GameWorld().currentGame.get();
    return game && game->GameStarted && !game->GameEnded;
}

tivra::Vec3 InputHandler::PointerWorld(tivra::Vec2 screen) const {
    StackView* view = stack.TryGet();
    tivra::Camera* camera = view ? view->camera.TryGet() : nullptr;
    if (!camera) {
        // Without a camera the screen point itself is returned, so distances are then in pixels.
        return {screen.x, screen.y, 0};
    }
    return camera->ScreenToWorld(screen, view->Owner().Position().z);
}

void InputHandler::OnPointerDown(tivra::PointerEvent& e) {
    // Only the first finger (or the mouse) plays.
    if (e.finger > 0) {
        return;
    }
    // Raised before the game is looked up, so listeners hear a press even when no game exists or
    // the game refuses it.
    OnPointerDownEvent.Raise();
    GameProtoWorld& world = GameWorld();
    if (GameLogic* game = world.currentGame.get()) {
        int cube = -1;
        tivra::Vec3 normal, point;
        const bool hit = stack && stack->HitCube(e.position, cube, normal, point);
        if (game->ProcessPointerDown(hit)) {
            world.anticheatEvents.OnPointerDown({e.position.x, e.position.y});
        }
    } else if (startButtonPressed) {
        skipped = true;
    }
}

void InputHandler::OnPointerUp(tivra::PointerEvent& e) {
    if (e.finger > 0) {
        return;
    }
    GameProtoWorld& world = GameWorld();
    GameLogic* game = world.currentGame.get();
    if (!game) {
        return;
    }
    int cube = -1;
    tivra::Vec3 normal, point;
    const bool hit = stack && stack->HitCube(e.position, cube, normal, point);
    // ProcessPointerUp stands first so that the game hears of a release that misses the stack too;
    // with the operands swapped, a miss would never reach it.
    if (!game->ProcessPointerUp(hit) || !hit) {
        return;
    }
    world.anticheatEvents.OnPointerUp({e.position.x, e.position.y});
    const tivra::Vec3 at = PointerWorld(e.position);
    // The release is logged by now, so one that ends a turn over a cube is in the log although it
    // taps nothing.
    if (!game->ReleaseIsTap(at)) {
        return;
    }
    const FaceRef face = game->GetFace(cube, normal);
    if (face.IsNone()) {
        return;
    }
    game->TapFace(face, e.position, at);
}

void InputHandler::OnBeginDrag(tivra::PointerEvent& e) {
    if (e.finger > 0) {
        return;
    }
    GameProtoWorld& world = GameWorld();
    GameLogic* game = world.currentGame.get();
    if (!game || !game->GameStarted || game->GameEnded) {
        return;
    }
    // The drag starts at the place of the press, not where the finger is by now. Pressed at x 100
    // and recognised at 112, it begins at 100, and the call below asks for the first angle at 112,
    // so that stretch is not lost.
    if (game->ProcessOnBeginDrag(PointerWorld(e.pressPosition))) {
        if (StackView* view = stack.TryGet()) {
            // BeginTurn must come before the first ApplyTurn of a drag.
            view->BeginTurn();
        }
        if (auto angle = game->ProcessOnDrag(PointerWorld(e.position)); angle && stack) {
            stack->ApplyTurn(*angle);
        }
        world.anticheatEvents.OnDragStart({e.position.x, e.position.y});
    }
}

void InputHandler::OnDrag(tivra::PointerEvent& e) {
    if (e.finger > 0) {
        return;
    }
    GameProtoWorld& world = GameWorld();
    GameLogic* game = world.currentGame.get();
    if (!game || !game->GameStarted || game->GameEnded) {
        return;
    }
    // No angle means the game took no turn from this move, so nothing is logged or rotated.
    if (auto angle = game->ProcessOnDrag(PointerWorld(e.position))) {
        world.anticheatEvents.OnDrag({e.position.x, e.position.y});
        if (stack) {
            stack->ApplyTurn(*angle);
        }
    }
}

void InputHandler::OnEndDrag(tivra::PointerEvent& e) {
    if (e.finger > 0) {
        return;
    }
    GameProtoWorld& world = GameWorld();
    GameLogic* game = world.currentGame.get();
    if (!game || !game->GameStarted || game->GameEnded) {
        return;
    }
    // The release point can give a last angle, which is applied like the ones before it.
    if (auto angle = game->ProcessOnEndDrag(PointerWorld(e.position))) {
        world.anticheatEvents.OnDragEnd({e.position.x, e.position.y});
        if (stack) {
            stack->ApplyTurn(*angle);
        }
    }
}

void InputHandler::OnApplicationFocus(bool focused) {
    // Only the loss of focus is passed on; its return needs no action here.
    if (!focused) {
        if (GameLogic* game = GameWorld().currentGame.get()) {
            game->LostApplicationFocus();
        }
    }
}

void InputHandler::OnApplicationPause(bool paused) {
    // A pause counts as lost focus, so a pause and a focus loss in a row call LostApplicationFocus
    // twice.
    OnApplicationFocus(!paused);
}

}  // namespace Tivra3PrimeLexitileCubes
