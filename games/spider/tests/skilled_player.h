#pragma once
// A careful player for tests, who sees only what a person sees: the face-up cards and the top card of each
// draw pile. Before each step it looks a few moves ahead among the face-up cards, weighs where each line of play
// leaves the board (cleared runs, cards turned up, empty columns, runs of one suit) and plays the best line to
// its end. A line stops at a move that turns a card up, since nobody knows that card before it shows. When no
// line improves the board it deals a draw pile, and when none is left it is stuck.

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "games/common/cards/card_value.h"
#include "games/spider/rules/game_logic.h"

namespace Tivra3PrimeSpider {

struct SkilledMove {
    enum class Kind { None, Drag, Deal } kind = Kind::None;
    // A drag lifts the run from card `index` (counted from the column's bottom) of `from` onto column `to`.
    int from = -1;
    int index = 0;
    int to = -1;
    int pile = -1;
};

class SkilledPlayer {
public:
    // How far ahead the player looks, and how many boards it weighs before each line.
    int depth = 8;
    int budget = 10000;

    // The next move on this board; None when the player is stuck (or the game is over).
    SkilledMove Next(const GameLogic& game) {
        Board board = Read(game);
        if (!plan.empty()) {
            const SkilledMove m = plan.front();
            plan.erase(plan.begin());
            if (Legal(board, m)) {
                return m;
            }
            plan.clear();
        }
        plan = BestLine(board);
        if (!plan.empty()) {
            const SkilledMove m = plan.front();
            plan.erase(plan.begin());
            return m;
        }
        for (int p = 0; p < game.PileCount(); ++p) {
            if (!game.PileCards(p).empty()) {
                return {SkilledMove::Kind::Deal, -1, 0, -1, p};
            }
        }
        return {};
    }

    // The card that a drag lifts, and the place it is dropped on, in the rules' own terms.
    static int CardOf(const GameLogic& game, const SkilledMove& m) {
        int card = game.ColumnChild(m.from);
        for (int k = 0; k < m.index && card >= 0; ++k) {
            card = game.Card(card).child;
        }
        return card;
    }
    static Place TargetOf(const GameLogic& game, const SkilledMove& m) {
        const int leaf = game.LeafOfColumn(m.to);
        return leaf >= 0 ? Place::Card(leaf) : Place::Column(m.to);
    }

private:
    // A card as the player knows it: its face value, or kUnknown for one turned up at the end of a line.
    static constexpr char kDown = 64;
    static constexpr char kUnknown = 63;
    struct Board {
        std::vector<std::string> columns;
        int dealt = 0;
        int highestRank = 13;
        int sequences = 0;
        bool bonusUsed = false;
        bool revealedOrCleared = false;
    };

    static Board Read(const GameLogic& game) {
        Board b;
        b.dealt = game.Config().StackCount;
        b.highestRank = game.Config().HighestRank;
        b.sequences = game.SequenceCount();
        b.bonusUsed = game.BonusColumnUsed();
        for (int c = 0; c < game.GetTableauCount(); ++c) {
            std::string column;
            for (int card = game.ColumnChild(c); card >= 0; card = game.Card(card).child) {
                column.push_back(game.Card(card).faceDown ? kDown : char(game.Card(card).value));
            }
            b.columns.push_back(column);
        }
        return b;
    }

    static bool Up(char c) { return c != kDown; }
    static bool Known(char c) { return c != kDown && c != kUnknown; }
    // `lower` lies on `upper` and continues its run: same suit, one rank below.
    static bool Continues(char upper, char lower) {
        return Known(upper) && Known(lower) && lower + 1 == upper && upper % 13 != 0;
    }
    static int RunStart(const std::string& column) {
        if (column.empty() || !Known(column.back())) {
            return int(column.size());
        }
        int i = int(column.size()) - 1;
        while (i > 0 && Continues(column[i - 1], column[i])) {
            --i;
        }
        return i;
    }

    static bool Legal(const Board& b, const SkilledMove& m) {
        if (m.kind != SkilledMove::Kind::Drag) {
            return false;
        }
        const std::string& from = b.columns[m.from];
        if (m.index < RunStart(from) || m.index >= int(from.size())) {
            return false;
        }
        const std::string& to = b.columns[m.to];
        return to.empty() || (Known(to.back()) && to.back() % 13 == from[m.index] % 13 + 1);
    }

    // Moves the run, turns up what it uncovered as an unknown card, and clears a finished run.
    static void Apply(Board& b, const SkilledMove& m) {
        std::string& from = b.columns[m.from];
        std::string& to = b.columns[m.to];
        if (to.empty() && m.to >= b.dealt) {
            b.bonusUsed = true;
        }
        to.append(from, m.index, std::string::npos);
        from.resize(m.index);
        if (!from.empty() && !Up(from.back())) {
            from.back() = kUnknown;
            b.revealedOrCleared = true;
        }
        const int start = RunStart(to);
        if (int(to.size()) - start >= b.highestRank) {
            to.resize(to.size() - b.highestRank);
            b.sequences += 1;
            b.revealedOrCleared = true;
            if (!to.empty() && !Up(to.back())) {
                to.back() = kUnknown;
            }
        }
    }

    static int Weigh(const Board& b) {
        int score = b.sequences * 10000 - (b.bonusUsed ? 100 : 0);
        for (size_t c = 0; c < b.columns.size(); ++c) {
            const std::string& column = b.columns[c];
            if (column.empty()) {
                score += int(c) < b.dealt ? 120 : 50;
            }
            for (size_t k = 0; k < column.size(); ++k) {
                if (column[k] == kDown) {
                    score -= 400;
                } else if (k > 0 && Continues(column[k - 1], column[k])) {
                    score += 50 + 2 * RankWeight(column[k]);
                } else if (k > 0 && Known(column[k - 1]) && Known(column[k]) &&
                           column[k - 1] % 13 == column[k] % 13 + 1) {
                    score += 12;
                }
            }
        }
        return score;
    }
    // Longer runs near completion matter more: the low cards of a run are what finish it.
    static int RankWeight(char c) { return 13 - c % 13; }

    static std::string Key(const Board& b) {
        std::string key;
        for (const std::string& column : b.columns) {
            key += column;
            key.push_back('|');
        }
        return key;
    }

    std::vector<SkilledMove> BestLine(const Board& root) const {
        struct Node {
            Board board;
            std::vector<SkilledMove> line;
        };
        std::vector<Node> frontier{{root, {}}};
        std::unordered_set<std::string> seen{Key(root)};
        const int rootWeight = Weigh(root);
        int bestWeight = rootWeight;
        std::vector<SkilledMove> best;
        int weighed = 0;
        for (int level = 0; level < depth && !frontier.empty() && weighed < budget; ++level) {
            std::vector<Node> next;
            for (const Node& node : frontier) {
                const Board& b = node.board;
                // Empty columns are all alike, so a run goes only to the first of them (and to the first empty
                // bonus column, which costs its bonus).
                int firstEmpty = -1, firstEmptyBonus = -1;
                for (int c = 0; c < int(b.columns.size()); ++c) {
                    int& first = c < b.dealt ? firstEmpty : firstEmptyBonus;
                    if (b.columns[c].empty() && first < 0) {
                        first = c;
                    }
                }
                for (int from = 0; from < int(b.columns.size()); ++from) {
                    const std::string& column = b.columns[from];
                    for (int index = RunStart(column); index < int(column.size()); ++index) {
                        for (int to = 0; to < int(b.columns.size()); ++to) {
                            if (to == from || weighed >= budget) {
                                continue;
                            }
                            const SkilledMove m{SkilledMove::Kind::Drag, from, index, to, -1};
                            // A whole column moved to an empty one changes nothing.
                            const bool toEmpty = b.columns[to].empty();
                            if (!Legal(b, m) ||
                                (toEmpty && (index == 0 || (to != firstEmpty && to != firstEmptyBonus)))) {
                                continue;
                            }
                            Node child{b, node.line};
                            child.board.revealedOrCleared = false;
                            Apply(child.board, m);
                            child.line.push_back(m);
                            if (!seen.insert(Key(child.board)).second) {
                                continue;
                            }
                            ++weighed;
                            const int weight = Weigh(child.board) - int(child.line.size());
                            if (weight > bestWeight) {
                                bestWeight = weight;
                                best = child.line;
                            }
                            if (!child.board.revealedOrCleared) {
                                next.push_back(std::move(child));
                            }
                        }
                    }
                }
            }
            frontier = std::move(next);
        }
        return best;
    }

    std::vector<SkilledMove> plan;
};

}  // namespace Tivra3PrimeSpider
