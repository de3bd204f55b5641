#pragma once
// A simple player for tests: kings first, then free pairs (the deepest pyramid stones first), a stone with the
// one stone it covers through the empty hold cell, a stone parked to free a match, and the stock otherwise.

#include <optional>

#include "games/pyramid/rules/game_logic.h"

namespace Tivra3PrimeStonerise {

struct GreedyMove {
    enum class Kind { None, King, Pair, Park, Deck } kind = Kind::None;
    int first = -1;
    int second = -1;
};

inline GreedyMove NextGreedyMove(const GameLogic& g, int maxRedraws) {
    const std::vector<int> free = g.CurrentlyPlayable();
    const bool cellOpen = g.CellStone() < 0;
    for (int s : free) {
        if (g.IsKing(s)) {
            return {GreedyMove::Kind::King, s, -1};
        }
    }
    auto depth = [&](int s) { return g.StoneAt(s).isPyramid ? 100 - g.StoneAt(s).row : 0; };
    std::optional<GreedyMove> best;
    int bestDepth = -1;
    for (size_t a = 0; a < free.size(); ++a) {
        for (size_t b = a + 1; b < free.size(); ++b) {
            if (g.MatchesCard(free[a], free[b], cellOpen)) {
                const int d = std::max(depth(free[a]), depth(free[b]));
                if (d > bestDepth) {
                    bestDepth = d;
                    best = GreedyMove{GreedyMove::Kind::Pair, free[a], free[b]};
                }
            }
        }
        if (cellOpen) {
            for (int under : g.StoneAt(free[a]).parents) {
                if (g.StoneAt(under).children.size() == 1 && g.MatchesCard(free[a], under, true) &&
                    depth(under) > bestDepth) {
                    bestDepth = depth(under);
                    best = GreedyMove{GreedyMove::Kind::Pair, free[a], under};
                }
            }
        }
    }
    if (best) {
        return *best;
    }
    // Park a pyramid stone whose only cover is gone when it leaves, if what it frees matches something free.
    if (cellOpen) {
        for (int s : free) {
            if (!g.StoneAt(s).isPyramid) {
                continue;
            }
            for (int under : g.StoneAt(s).parents) {
                if (g.StoneAt(under).children.size() != 1) {
                    continue;
                }
                for (int other : free) {
                    if (other != s && g.MatchesCard(under, other, false)) {
                        return {GreedyMove::Kind::Park, s, -1};
                    }
                }
            }
        }
        if (g.FirstRowCards().size() == 1 && g.IsLogicallyPlayable(g.FirstRowCards()[0])) {
            return {GreedyMove::Kind::Park, g.FirstRowCards()[0], -1};
        }
    }
    if (g.topOfDeck >= 0 && (g.currentTopOfDeck > 0 || g.NumberOfRedraws < maxRedraws)) {
        return {GreedyMove::Kind::Deck, -1, -1};
    }
    return {};
}

}  // namespace Tivra3PrimeStonerise
