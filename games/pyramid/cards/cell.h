#pragma once
// The hold cell: an empty slot takes one stone, lights while selected, and, with one stone of the deepest row left
// and free, glows to say that parking it there wins; it then takes a drop from anywhere above it.

#include "engine/core/math.h"
#include "games/pyramid/cards/touch_target.h"

namespace tivra {
class Inspectable;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeStonerise {

class Cell : public TouchTarget {
public:
    tivra::Ref<tivra::SpriteRenderer> selectedSpriteRenderer;
    tivra::Ref<tivra::SpriteRenderer> winCellHighlight;
    tivra::Ref<tivra::Inspectable> inspect;
    // Where hint tooltips about the cell point.
    tivra::Ref<tivra::SceneObject> holdCellHintAnchor;

    void Init(StoneWorld& world);
    Target AsTarget() const override { return Target::Cell(); }
    void Select();
    void Deselect();
    void SetClickable(bool clickable);
    // The cell sinks away at the end of a game.
    void DewspawnAnim();
    // Showing makes the collider five times as tall as it started; hiding leaves its size.
    void UpdateCellWin(bool show);
    bool Selected() const { return selected; }

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    tivra::Vec2 initialScale{0, 0};
    bool selected = false;
    float despawn = -1;
    float clock = 0;
};

}  // namespace Tivra3PrimeStonerise
