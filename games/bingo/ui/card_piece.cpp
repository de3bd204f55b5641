/*
 * Turns pointer events into callbacks and a squash: press and release only set a flag, and the
 * frame update moves the scale towards it.
 */
#include "games/bingo/ui/card_piece.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace Tivra3PrimeLoteria {

bool CardPiece::TakesTouchesNow() const {
    return tivra::TakesTouches(*this, interactable);
}

void CardPiece::OnPointerDown(tivra::PointerEvent& event) {
    if (onPress) {
        onPress(event.position);
    }
    if (TakesTouchesNow()) {
        pressed = true;
    }
}

void CardPiece::OnPointerUp(tivra::PointerEvent&) {
    pressed = false;
}

void CardPiece::OnPointerClick(tivra::PointerEvent& event) {
    // Asked again at the click, since the piece may have stopped taking touches after the press.
    if (TakesTouchesNow() && onTap) {
        onTap(event.position);
    }
}

void CardPiece::OnUpdate() {
    const float target = pressed ? 0.92f : 1.0f;
    // Six units a second cover the 0.08 between the sizes in about 0.013 s, under one frame at 60
    // Hz.
    const float step = tivra::Time::UnscaledDeltaTime() * 6;
    tivra::SceneObject* f = face ? face.TryGet() : &Owner();
    // At rest the scale is left alone, so other code may set it.
    if (squash == target || !f) {
        return;
    }
    squash = std::abs(target - squash) <= step ? target : squash + (target > squash ? step : -step);
    f->SetLocalScale(squash);
}

}  // namespace Tivra3PrimeLoteria
