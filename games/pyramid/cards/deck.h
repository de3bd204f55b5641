#pragma once
// The stock's pile: it shows how many stones are still face down, and once all are drawn what the next redraw
// costs ("FREE" at a score of 0 or less). A tap draws three, or turns the stock back.

#include "games/pyramid/cards/touch_target.h"

namespace tivra {
class Inspectable;
class Label;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeStonerise {

class Deck : public TouchTarget {
public:
    tivra::Ref<tivra::SpriteRenderer> slot;
    tivra::Ref<tivra::Label> count;
    tivra::Ref<tivra::Label> sign;
    tivra::Ref<tivra::Inspectable> inspect;
    // Where hint tooltips about the pile point.
    tivra::Ref<tivra::SceneObject> hintAnchor;

    void Init(StoneWorld& world) { protoWorld = &world; }
    Target AsTarget() const override { return Target::Deck(); }
    // The pile sinks away at the end of a game.
    void DewspawnAnim() { despawn = 0; }

protected:
    void OnLateUpdate() override;

private:
    float despawn = -1;
};

}  // namespace Tivra3PrimeStonerise
