/*
 * Mirrors the rules' view of the hold cell onto its collider, lights and scale. Each late update
 * reads the current game, then sets in turn whether the cell takes touches, its selection light,
 * its win highlight with the enlarged collider, and the shrinking once DewspawnAnim has started
 * it. Without a current game the whole update is skipped, the shrinking included.
 */
#include "games/pyramid/cards/cell.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/inspect.h"

namespace Tivra3PrimeStonerise {

void Cell::Init(StoneWorld& world) {
    protoWorld = &world;
}

void Cell::OnStart() {
    Deselect();
    if (tivra::BoxCollider2D* c = touchTargetCollider.TryGet()) {
        // The size set by the template is the base for both enlarging and restoring the collider,
        // so it must be in place before the start.
        initialScale = c->size;
    }
}

void Cell::Select() {
    selected = true;
    if (tivra::SpriteRenderer* r = selectedSpriteRenderer.TryGet()) {
        r->Owner().SetActive(true);
    }
}

void Cell::Deselect() {
    selected = false;
    if (tivra::SpriteRenderer* r = selectedSpriteRenderer.TryGet()) {
        r->Owner().SetActive(false);
    }
}

void Cell::SetClickable(bool clickable) {
    if (tivra::BoxCollider2D* c = touchTargetCollider.TryGet()) {
        c->SetEnabled(clickable);
    }
    if (tivra::Inspectable* i = inspect.TryGet()) {
        i->takesTouches = clickable;
    }
}

void Cell::DewspawnAnim() {
    despawn = 0;
}

void Cell::UpdateCellWin(bool show) {
    if (tivra::SpriteRenderer* r = winCellHighlight.TryGet()) {
        r->Owner().SetActive(show);
    }
    if (tivra::BoxCollider2D* c = touchTargetCollider.TryGet(); c && show) {
        // Multiplies the starting size, not the present one, so calling this every frame doesn't
        // make the box grow further.
        c->size = {initialScale.x, initialScale.y * 5};
    }
}

void Cell::OnLateUpdate() {
    if (!protoWorld || !protoWorld->CurrentGame()) {
        return;
    }
    const GameLogic& game = *protoWorld->CurrentGame();
    const float dt = tivra::Time::DeltaTime();
    clock += dt;
    const bool playing = game.GameStarted && !game.gameEnded;
    SetClickable(game.CellTouchable() && playing);
    if (game.CellSelected() != selected) {
        game.CellSelected() ? Select() : Deselect();
    }
    const bool win = game.CellWinHighlight();
    // UpdateCellWin(false) only hides the light, so the tall box has to be undone here.
    if (tivra::BoxCollider2D* c = touchTargetCollider.TryGet(); c && !win && c->size != initialScale) {
        // Back to its own size once the highlight has gone.
        c->size = initialScale;
    }
    UpdateCellWin(win);
    if (tivra::SpriteRenderer* r = winCellHighlight.TryGet()) {
        // Opacity swings between 0.2 and 1, about once every 1.6 seconds.
        r->color = tivra::Color(1, 1, 1, 0.6f + 0.4f * std::sin(clock * 4.0f));
    }
    // Negative means no shrinking. After 0.1 seconds the scale is 1 - 0.1 / 0.4 = 0.75; it stays
    // at 0 from 0.4 seconds on.
    if (despawn >= 0) {
        despawn += dt;
        Owner().SetLocalScale(std::max(0.0f, 1 - despawn / 0.4f));
    }
}

}  // namespace Tivra3PrimeStonerise
