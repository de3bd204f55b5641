/*
 * Files stones under two keys: a number made from the card value, and the collider a touch
 * reports. AddCard enters a stone in both maps, while AddTouchTarget alone serves pieces that have
 * no card value. Lookups by value need the same pairsPerSuit the stone was added with, as it is
 * part of the key.
 */
#include "games/pyramid/cards/card_manager.h"

#include "engine/core/log.h"
#include "engine/gfx/collider_2d.h"
#include "engine/scene/scene_object.h"
#include "games/pyramid/cards/card.h"

namespace Tivra3PrimeStonerise {

namespace {

// Each suit takes a block of 2 * pairsPerSuit keys: with 6 pairs, number 3 of suit 1 gets 3 + 1 *
// 12 = 15.
int KeyOf(const CardValue& value, int pairsPerSuit) {
    return value.cardNum + value.suitNum * 2 * pairsPerSuit;
}

}  // namespace

void CardManager::AddCard(Card& card, int pairsPerSuit) {
    const CardValue value = card.GetCardValue();
    const int key = KeyOf(value, pairsPerSuit);
    // Leaving here also skips the collider, so a rejected stone can be found neither by value nor
    // by touch.
    if (Cards.contains(key)) {
        tivra::Log::Error("duplicate card " + std::to_string(value.cardNum));
        return;
    }
    Cards[key] = tivra::Ref<Card>(&card);
    // Without a collider the stone stays findable by value, but no touch reaches it.
    AddTouchTarget(card);
}

void CardManager::AddTouchTarget(TouchTarget& target) {
    const tivra::Collider2D* collider = target.touchTargetCollider.TryGet();
    if (!collider) {
        tivra::Log::Error("TouchTarget without a collider! " + target.Owner().Name());
        return;
    }
    if (touchTargets.contains(collider)) {
        tivra::Log::Error("duplicate touch target " + collider->Owner().Name());
        return;
    }
    touchTargets[collider] = tivra::Ref<TouchTarget>(&target);
}

TouchTarget* CardManager::GetTouchTarget(const tivra::Collider2D* collider) const {
    auto it = touchTargets.find(collider);
    return it == touchTargets.end() ? nullptr : it->second.TryGet();
}

Card* CardManager::GetCard(const CardValue& value, int pairsPerSuit) const {
    auto it = Cards.find(KeyOf(value, pairsPerSuit));
    Card* card = it == Cards.end() ? nullptr : it->second.TryGet();
    // An unknown key and a reference that no longer resolves both arrive here as null.
    if (!card) {
        tivra::Log::Error("failed to get card " + std::to_string(value.cardNum));
    }
    return card;
}

std::vector<Card*> CardManager::AllCards() const {
    std::vector<Card*> out;
    for (const auto& [key, card] : Cards) {
        if (Card* c = card.TryGet()) {
            out.push_back(c);
        }
    }
    return out;
}

void CardManager::Clear() {
    Cards.clear();
    touchTargets.clear();
}

}  // namespace Tivra3PrimeStonerise
