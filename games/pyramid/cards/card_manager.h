#pragma once
// The stone registry: every stone by its value's key, and everything a touch can hit (stones, the pile, the hold
// cell) by its collider, in the order they were registered. Problems are logged and otherwise ignored.

#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "games/pyramid/rules/game_logic.h"

namespace tivra {
class Collider2D;
}

namespace Tivra3PrimeStonerise {

class Card;
class TouchTarget;

class CardManager : public tivra::Component {
public:
    // Registers the stone and its collider; a key that is known already logs "duplicate card" and keeps the first.
    void AddCard(Card& card, int pairsPerSuit);
    void AddTouchTarget(TouchTarget& target);
    TouchTarget* GetTouchTarget(const tivra::Collider2D* collider) const;
    // The stone that shows a value, or null with "failed to get card" logged.
    Card* GetCard(const CardValue& value, int pairsPerSuit) const;
    std::vector<Card*> AllCards() const;
    void Clear();

private:
    tivra::OrderedMap<int, tivra::Ref<Card>> Cards;
    tivra::OrderedMap<const tivra::Collider2D*, tivra::Ref<TouchTarget>> touchTargets;
};

}  // namespace Tivra3PrimeStonerise
