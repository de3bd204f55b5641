#pragma once
// The chain of cards that a solitaire board is made of: every card lies on a slot of the board (a column, a
// foundation, a cell ...), on another card, or on nothing, and carries at most one card. The chain is the board's
// card store: it keeps each card's game state beside its links, so `chain[card].parent` reads as before, and it
// keeps the links true: the old parent lets go, depth and root follow down the run, and a card never comes to lie
// on itself or on a card that it carries. Scoring, flips and moves stay the game's; it calls the chain around them.
//
// `Place` is the game's own small value type: a `Kind` enumeration (an unsigned small integer), `kind`, `index`,
// `IsNone()`, `IsCard()`, `Place::Card(i)`, `Place::None()` and `==`. Slots are the places of the other kinds,
// declared with `SetSlots`; a place of an undeclared kind or index throws `std::out_of_range`.

#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "games/common/cards/card_value.h"

namespace Tivra3PrimeCommon {

// The links of one card. A game's card state derives from it.
template <class Place>
struct ChainLinks {
    Place parent;    // what the card lies on, None when loose
    int child = -1;  // the card lying on it
    int depth = 0;   // 1 for a card on a slot, one more for each card below it; 0 when loose
    Place root;      // the slot at the bottom of the run, None when loose
};

template <class Place, class Card = ChainLinks<Place>>
class CardChain {
    static_assert(std::is_base_of_v<ChainLinks<Place>, Card>, "a chain's card state derives from ChainLinks");

public:
    using Kind = typename Place::Kind;

    explicit CardChain(int cardCount = kDeckSize) : cards(size_t(cardCount)) {}
    // A board holds indices into itself; a copy would be a second board, so there is none.
    CardChain(const CardChain&) = delete;
    CardChain& operator=(const CardChain&) = delete;

    // --- the card store
    Card& operator[](int card) { return cards[size_t(card)]; }
    const Card& operator[](int card) const { return cards[size_t(card)]; }
    Card& at(int card) { return cards.at(size_t(card)); }
    const Card& at(int card) const { return cards.at(size_t(card)); }
    int size() const { return int(cards.size()); }
    auto begin() { return cards.begin(); }
    auto end() { return cards.end(); }
    auto begin() const { return cards.begin(); }
    auto end() const { return cards.end(); }

    // --- the board's slots
    // Declares `count` empty slots of a kind (a kind declared again is emptied and resized).
    void SetSlots(Kind kind, int count) {
        const size_t k = size_t(kind);
        if (slots.size() <= k) {
            slots.resize(k + 1);
        }
        slots[k].assign(size_t(count < 0 ? 0 : count), -1);
    }
    int SlotCount(Kind kind) const { return size_t(kind) < slots.size() ? int(slots[size_t(kind)].size()) : 0; }
    // Every card loose with its state reset, every slot empty.
    void Clear() {
        for (Card& c : cards) {
            c = Card{};
        }
        for (auto& kind : slots) {
            kind.assign(kind.size(), -1);
        }
    }

    // --- reading the chain
    Place ParentOf(int card) const { return at(card).parent; }
    // The card lying on a slot or a card; -1 for none, for None and for a kind of place that holds no cards.
    int ChildOf(Place place) const {
        if (place.IsNone()) {
            return -1;
        }
        if (place.IsCard()) {
            return at(place.index).child;
        }
        if (SlotCount(place.kind) == 0) {
            return -1;
        }
        return SlotsOf(place.kind).at(size_t(place.index));
    }
    // A card's root and depth; a slot is its own root at depth 0.
    Place RootOf(Place place) const { return place.IsCard() ? at(place.index).root : place; }
    int DepthOf(Place place) const { return place.IsCard() ? at(place.index).depth : 0; }
    // The last card of the run that starts at `card` (the card itself when nothing lies on it); -1 for -1.
    int LeafOf(int card) const {
        while (card >= 0 && cards[size_t(card)].child >= 0) {
            card = cards[size_t(card)].child;
        }
        return card;
    }
    // The top card of what lies on a place, or -1.
    int TopOf(Place place) const { return LeafOf(ChildOf(place)); }
    // How many cards lie on a place, one on the other.
    int CountOn(Place place) const {
        int n = 0;
        for (int c = ChildOf(place); c >= 0; c = cards[size_t(c)].child) {
            ++n;
        }
        return n;
    }
    // True when `place` is the card itself or a card of the run that lies on it.
    bool Carries(int card, Place place) const {
        for (Place p = place; p.IsCard(); p = at(p.index).parent) {
            if (p.index == card) {
                return true;
            }
        }
        return false;
    }

    // --- changing the chain
    // Moves a card, with the cards on it, onto a place (None: takes it off the board). Refused, with nothing
    // changed, when the place is the card or one that it carries; a place that is no slot of the board throws
    // with nothing changed.
    bool SetParent(int card, Place place) {
        if (Carries(card, place)) {
            return false;
        }
        if (!place.IsNone()) {
            ChildSlot(place);  // a place that is no slot throws here, before the card has left its parent
        }
        LetGo(card);
        if (place.IsNone()) {
            Detach(card);
        } else {
            Attach(card, place);
        }
        return true;
    }
    // The steps of `SetParent`, for a game that acts between them (a move that must land before its card is
    // taken off, points taken back in between). Check `Carries` first: these steps don't.
    // The card's parent lets go of it; the card still names its parent.
    void LetGo(int card) {
        const Place parent = at(card).parent;
        if (parent.IsNone()) {
            return;
        }
        int& slot = ChildSlot(parent);
        if (slot == card) {
            slot = -1;
        }
    }
    // Lays the card on `place` (which must be free of `card`'s run), the place's old child is dropped from it;
    // depth and root follow down the run.
    void Attach(int card, Place place) {
        Card& c = at(card);
        int& slot = ChildSlot(place);
        c.parent = place;
        slot = card;
        c.depth = DepthOf(place) + 1;
        c.root = RootOf(place);
        Refresh(card);
    }
    // The card lies on nothing.
    void Detach(int card) {
        Card& c = at(card);
        c.parent = Place::None();
        c.depth = 0;
        c.root = Place::None();
    }
    // Depth and root anew for every card lying above `card`.
    void Refresh(int card) {
        for (int c = at(card).child; c >= 0; c = cards[size_t(c)].child) {
            const Place parent = cards[size_t(c)].parent;
            cards[size_t(c)].root = RootOf(parent);
            cards[size_t(c)].depth = DepthOf(parent) + 1;
        }
    }

private:
    const std::vector<int>& SlotsOf(Kind kind) const {
        if (size_t(kind) >= slots.size()) {
            throw std::out_of_range("no slots of this kind on the board");
        }
        return slots[size_t(kind)];
    }
    int& ChildSlot(Place place) {
        if (place.IsCard()) {
            return at(place.index).child;
        }
        if (place.IsNone()) {
            throw std::out_of_range("a card cannot lie on nothing");
        }
        return const_cast<std::vector<int>&>(SlotsOf(place.kind)).at(size_t(place.index));
    }

    std::vector<Card> cards;
    std::vector<std::vector<int>> slots;
};

}  // namespace Tivra3PrimeCommon
