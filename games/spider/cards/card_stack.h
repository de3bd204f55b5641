#pragma once
// A decorative stack of card backs: one extra back lies under a card, further out the more cards the stack
// holds (up to five), so a deck looks as thick as it is.

#include "engine/core/object.h"
#include "framework/core/proto_comp.h"

namespace tivra {
class SpriteRenderer;
}

namespace Tivra3PrimeSpider {

class CardStack : public TivProto::ProtoComp {
public:
    // The extra back, a child of the stack's card.
    tivra::Ref<tivra::SceneObject> StackCard;
    // Takes the current card back when the stack is switched on; may be empty.
    tivra::Ref<tivra::SpriteRenderer> cardBackRenderer;
    // The back picture of the skin in use.
    std::string backPicture = "card_back_pn";

    int GetStackCount() const { return lastCount; }
    // Shows the extra back for `count` cards: at (0.01 k, 0.01 k, -0.1 k) with k = min(count, 5) - 1.
    void UpdateSackArt(int count);
    // As the stack empties at the end: never further out than it was.
    void UpdateSackArtEndAnim(int count);

protected:
    void OnEnable() override;

private:
    void PlaceStackCard(int k);
    int lastCount = 0;
};

}  // namespace Tivra3PrimeSpider
