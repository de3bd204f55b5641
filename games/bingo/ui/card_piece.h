#pragma once
// A card on a board as the player touches it: a tap daubs it, a press squashes it, and a drag over it is left to
// the board's swipe. Inspection names it as a piece with the card's name.

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/inspect.h"
#include "engine/ui/pointer_events.h"

namespace Tivra3PrimeLoteria {

class CardPiece : public tivra::Component,
                  public tivra::PointerDownHandler,
                  public tivra::PointerUpHandler,
                  public tivra::PointerClickHandler,
                  public tivra::InspectableControl {
public:
    std::string name;
    bool interactable = true;
    std::function<void(tivra::Vec2 screen)> onTap;

    const char* ControlKind() const override { return "piece"; }
    std::string ControlLabel() const override { return name; }
    bool TakesTouchesNow() const override;

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    void OnPointerClick(tivra::PointerEvent& event) override;

protected:
    void OnUpdate() override;

private:
    float squash = 1;
    bool pressed = false;
};

// The boards' viewport: a quick horizontal drag moves to the next or the previous board.
class BoardSwipe : public tivra::Component,
                   public tivra::BeginDragHandler,
                   public tivra::DragHandler,
                   public tivra::EndDragHandler,
                   public tivra::PointerDownHandler {
public:
    // Screen pixels a drag must cover, and the longest it may take, to count as a swipe.
    float minDistance = 50;
    float maxSeconds = 0.6f;
    bool interactable = true;
    // -1: towards the board on the left, +1: towards the board on the right.
    std::function<void(int direction)> onSwipe;
    // The drag's horizontal offset in screen pixels while it lasts, 0 once it ends.
    std::function<void(float offset)> onDragOffset;

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnBeginDrag(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnEndDrag(tivra::PointerEvent& event) override;

private:
    double startedAt = 0;
    float startX = 0;
    bool dragging = false;
};

}  // namespace Tivra3PrimeLoteria
