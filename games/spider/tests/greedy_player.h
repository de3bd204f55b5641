#pragma once
// A simple player for tests: moves that turn a card up, join a loose card to a run or free a column, in that
// order of preference; otherwise it deals a draw pile. It never makes a move that leaves the board no better, so
// it cannot go round in circles. It keeps away from the bonus column while another column will do.

#include "games/common/cards/card_value.h"
#include "games/spider/rules/game_logic.h"

namespace Tivra3PrimeSpider {

struct GreedyMove {
    enum class Kind { None, Drag, Deal } kind = Kind::None;
    int card = -1;
    Place target;
};

inline GreedyMove NextGreedyMove(const GameLogic& g) {
    using Tivra3PrimeCommon::RankOf;
    GreedyMove best;
    int bestScore = 0;
    for (int c = 0; c < g.GetTableauCount(); ++c) {
        for (int x = g.ColumnChild(c); x >= 0; x = g.Card(x).child) {
            const CardState& card = g.Card(x);
            if (card.faceDown || !card.inputAllowed) {
                continue;
            }
            const Place parent = card.parent;
            int gain = 0;
            if (parent.IsCard() && g.Card(parent.index).faceDown) {
                gain = 100;
            } else if (parent.IsCard() && g.Card(parent.index).value != card.value + 1) {
                gain = 60;
            } else if (!parent.IsCard()) {
                gain = 40;
            } else {
                continue;
            }
            for (int d = 0; d < g.GetTableauCount(); ++d) {
                if (d == c) {
                    continue;
                }
                const int leaf = g.LeafOfColumn(d);
                int score = 0;
                Place target;
                if (leaf >= 0 && RankOf(g.Card(leaf).value) == RankOf(card.value) + 1) {
                    target = Place::Card(leaf);
                    score = gain + (g.Card(leaf).value == card.value + 1 ? 20 : 0);
                } else if (leaf < 0 && parent.IsCard()) {
                    // An empty column is worth using only to turn a card up; the bonus column last.
                    target = Place::Column(d);
                    score = gain == 100 ? 30 - (g.IsBonusColumn(d) ? 15 : 0) : 0;
                }
                if (score > bestScore) {
                    bestScore = score;
                    best = {GreedyMove::Kind::Drag, x, target};
                }
            }
        }
    }
    if (best.kind != GreedyMove::Kind::None) {
        return best;
    }
    for (int p = 0; p < g.PileCount(); ++p) {
        if (!g.PileCards(p).empty()) {
            return {GreedyMove::Kind::Deal, -1, Place::Pile(p)};
        }
    }
    return best;
}

}  // namespace Tivra3PrimeSpider
