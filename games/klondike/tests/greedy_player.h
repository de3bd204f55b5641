#pragma once
// A plain greedy player: foundations first, then moves that uncover a card, then the waste, then the stock.
// It wins a fair share of deals, which is what the whole-game tests need. It chooses each move from the board
// and hands it to `act`, so the same player can drive the rules directly or through touches.

#include <functional>

#include "games/common/cards/card_value.h"
#include "games/klondike/rules/game_logic.h"

namespace Tivra3PrimeKlondike {

struct GreedyMove {
    enum class Kind { Tap, Drag, Deck, None } kind = Kind::None;
    int card = -1;
    Place target;
};

inline GreedyMove NextGreedyMove(const GameLogic& g, int& deckTapsWithoutProgress) {
    using Tivra3PrimeCommon::RankOf;
    const int waste = g.currentTopOfDeck <= g.topOfDeck ? g.deckCards[g.currentTopOfDeck] : -1;
    auto emptyColumn = [&]() {
        for (int c = 0; c < g.StackCount(); ++c) {
            if (g.TableauChild(c) < 0) {
                return c;
            }
        }
        return -1;
    };
    auto progress = [&](GreedyMove m) {
        deckTapsWithoutProgress = 0;
        return m;
    };
    for (int c = 0; c < g.StackCount(); ++c) {
        const int top = g.LastCardOfColumn(c);
        if (top >= 0 && !g.CanMoveCardToFoundation(top, Place::None()).IsNone()) {
            return progress({GreedyMove::Kind::Tap, top, Place::None()});
        }
    }
    if (waste >= 0 && !g.CanMoveCardToFoundation(waste, Place::None()).IsNone()) {
        return progress({GreedyMove::Kind::Tap, waste, Place::None()});
    }
    for (int c = 0; c < g.StackCount(); ++c) {
        int lowest = g.TableauChild(c);
        while (lowest >= 0 && !g.Card(lowest).inputAllowed) {
            lowest = g.Card(lowest).child;
        }
        if (lowest < 0) {
            continue;
        }
        const bool uncovers = g.Card(lowest).parent.IsCard();
        if (!uncovers) {
            continue;
        }
        for (int other = 0; other < g.StackCount(); ++other) {
            const int top = g.LastCardOfColumn(other);
            if (other != c && top >= 0 && GameLogic::IsAscendingMatching(g, top, lowest)) {
                return progress({GreedyMove::Kind::Drag, lowest, Place::Card(top)});
            }
        }
        const int empty = emptyColumn();
        if (empty >= 0 && RankOf(lowest) + 1 == g.Config().CardsPerSuit) {
            return progress({GreedyMove::Kind::Drag, lowest, Place::Tableau(empty)});
        }
    }
    if (waste >= 0) {
        for (int other = 0; other < g.StackCount(); ++other) {
            const int top = g.LastCardOfColumn(other);
            if (top >= 0 && RankOf(top) == RankOf(waste) + 1 &&
                Tivra3PrimeCommon::ColorOf(top) != Tivra3PrimeCommon::ColorOf(waste)) {
                return progress({GreedyMove::Kind::Drag, waste, Place::Card(top)});
            }
        }
        const int empty = emptyColumn();
        if (empty >= 0 && RankOf(waste) + 1 == g.Config().CardsPerSuit) {
            return progress({GreedyMove::Kind::Drag, waste, Place::Tableau(empty)});
        }
    }
    if (g.topOfDeck >= 0 && deckTapsWithoutProgress < 2 * (g.topOfDeck + 2)) {
        ++deckTapsWithoutProgress;
        return {GreedyMove::Kind::Deck, -1, Place::None()};
    }
    return {};
}

// Plays until the game ends or the player is stuck; true when it was won.
inline bool PlayGreedy(const GameLogic& g, const std::function<void(const GreedyMove&)>& act, int maxMoves = 3000) {
    int stuck = 0;
    for (int i = 0; i < maxMoves && !g.gameEnded; ++i) {
        const GreedyMove m = NextGreedyMove(g, stuck);
        if (m.kind == GreedyMove::Kind::None) {
            return false;
        }
        act(m);
    }
    return g.gameEnded && g.GameWon;
}

}  // namespace Tivra3PrimeKlondike
