#include "games/bingo/ui/card_piece.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace Tivra3PrimeLoteria {

bool CardPiece::TakesTouchesNow() const {
    return tivra::TakesTouches(*this, interactable);
}

void CardPiece::OnPointerDown(tivra::PointerEvent&) {
    if (TakesTouchesNow()) {
        pressed = true;
    }
}

void CardPiece::OnPointerUp(tivra::PointerEvent&) {
    pressed = false;
}

void CardPiece::OnPointerClick(tivra::PointerEvent& event) {
    if (TakesTouchesNow() && onTap) {
        onTap(event.position);
    }
}

void CardPiece::OnUpdate() {
    const float target = pressed ? 0.92f : 1.0f;
    const float step = tivra::Time::UnscaledDeltaTime() * 6;
    if (squash == target) {
        return;
    }
    squash = std::abs(target - squash) <= step ? target : squash + (target > squash ? step : -step);
    Owner().SetLocalScale(squash);
}

void BoardSwipe::OnPointerDown(tivra::PointerEvent& event) {
    startX = event.position.x;
    startedAt = tivra::Time::UnscaledNow();
}

void BoardSwipe::OnBeginDrag(tivra::PointerEvent& event) {
    dragging = interactable;
    startX = event.pressPosition.x;
}

void BoardSwipe::OnDrag(tivra::PointerEvent& event) {
    if (dragging && onDragOffset) {
        onDragOffset(event.position.x - startX);
    }
}

void BoardSwipe::OnEndDrag(tivra::PointerEvent& event) {
    if (!dragging) {
        return;
    }
    dragging = false;
    if (onDragOffset) {
        onDragOffset(0);
    }
    const float dx = event.position.x - startX;
    const double took = tivra::Time::UnscaledNow() - startedAt;
    if (std::abs(dx) >= minDistance && took <= maxSeconds && onSwipe) {
        onSwipe(dx < 0 ? 1 : -1);
    }
}

}  // namespace Tivra3PrimeLoteria
