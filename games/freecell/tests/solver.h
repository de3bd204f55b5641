/*
 * The caller fills columns, cells and home, then calls Solve, which searches from that position
 * and leaves the winning moves in solution, in playing order. The search works on the same public
 * fields: it loads a stored position into them, lets Moves list the choices, and applies and
 * undoes each one in turn. Cost, Key and Done read whatever position the fields hold at that
 * moment. The fields therefore don't keep the starting board after Solve, and a second run needs
 * them filled again.
 */
#pragma once
// A small best-first solver of a FreeCell board with single-card moves and the four open cells only, for the
// tests that play a deal to its end by touches. It expands the position with the fewest cards away from home,
// the fewest cells in use and the fewest cards lying on lower ones; positions already seen are skipped.

#include <algorithm>
#include <array>
#include <map>
#include <queue>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Tivra3PrimeSolitaireFreecell::Testing {

struct SolverMove {
    // The kind decides what `to` means: a column 0..7, a cell 0..3, or the unused -1 for Home.
    enum class Kind { Home, ToColumn, ToCell } kind = Kind::Home;
    int card = -1;
    int to = -1;  // column or cell
};

class Solver {
public:
    // The back of each vector is the card free to move. A card is a number 0..51, suit * 13 +
    // rank, with rank 0 going home first.
    std::array<std::vector<int>, 8> columns;
    std::array<int, 4> cells{-1, -1, -1, -1};
    std::array<int, 4> home{0, 0, 0, 0};  // cards home per suit
    std::vector<SolverMove> solution;
    int nodes = 0;

    // False means either that no unseen position remained or that nodeLimit positions were
    // expanded. A board already won gives true with an empty solution.
    bool Solve(int nodeLimit = 400000) {
        struct Entry {
            int cost;
            int index;
            // Reversed on purpose: priority_queue puts its largest entry on top, so the lower
            // cost, then the older index, must compare as larger.
            bool operator<(const Entry& o) const { return cost > o.cost || (cost == o.cost && index > o.index); }
        };
        // Keeps the real column order, unlike Key, so the column and cell numbers in the moves
        // stay valid when replayed from the starting board.
        struct Stored {
            std::array<std::vector<int>, 8> columns;
            std::array<int, 4> cells;
            std::array<int, 4> home;
            int parent;
            SolverMove move;
        };
        std::vector<Stored> states;
        std::priority_queue<Entry> open;
        std::unordered_set<std::string> visited;
        states.push_back({columns, cells, home, -1, {}});
        open.push({Cost(), 0});
        visited.insert(Key());
        nodes = 0;
        while (!open.empty() && nodes < nodeLimit) {
            const int index = open.top().index;
            open.pop();
            ++nodes;
            columns = states[size_t(index)].columns;
            cells = states[size_t(index)].cells;
            home = states[size_t(index)].home;
            if (Done()) {
                solution.clear();
                // The starting position has parent -1 and no move, so the walk back stops before
                // it.
                for (int i = index; states[size_t(i)].parent >= 0; i = states[size_t(i)].parent) {
                    solution.push_back(states[size_t(i)].move);
                }
                std::reverse(solution.begin(), solution.end());
                return true;
            }
            for (const SolverMove& m : Moves()) {
                const auto saved = std::make_tuple(columns, cells, home);
                Apply(m);
                // A position is marked when first reached, not when expanded, so a later, shorter
                // way to it is ignored and the solution need not be the shortest.
                if (visited.insert(Key()).second) {
                    states.push_back({columns, cells, home, index, m});
                    // Length weighs little: the integer division adds nothing for up to 7 moves, 1
                    // from the 8th and 2 from the 16th.
                    open.push({Cost() + Depth(states, int(states.size()) - 1) / 8, int(states.size()) - 1});
                }
                std::tie(columns, cells, home) = saved;
            }
        }
        return false;
    }

private:
    template <typename States>
    static int Depth(const States& states, int i) {
        int d = 0;
        for (; states[size_t(i)].parent >= 0; i = states[size_t(i)].parent) {
            ++d;
        }
        return d;
    }

    // A weighted estimate, not a count of moves. A fresh deal with nothing home starts at 52 * 4 =
    // 208, plus 3 for each buried card.
    int Cost() const {
        int away = 52 - (home[0] + home[1] + home[2] + home[3]);
        int used = 0;
        for (int c : cells) {
            used += c >= 0 ? 1 : 0;
        }
        // Cards lying on a card of a lower rank must move before that one can go home.
        int buried = 0;
        for (const auto& col : columns) {
            // Above any rank, so a column's first card never counts as buried. Ranks 4, 9, 2, 3
            // from the bottom give two: 9 lies over 4, and 3 over 2. Suits are ignored.
            int lowest = 99;
            for (int v : col) {
                if (Rank(v) > lowest) {
                    ++buried;
                }
                lowest = std::min(lowest, Rank(v));
            }
        }
        return away * 4 + used * 2 + buried * 3;
    }

    std::vector<SolverMove> Moves() const {
        std::vector<SolverMove> moves;
        for (int col = 0; col < 8; ++col) {
            if (!columns[col].empty() && GoesHome(columns[col].back())) {
                moves.push_back({SolverMove::Kind::Home, columns[col].back(), -1});
            }
        }
        for (int cell = 0; cell < 4; ++cell) {
            if (cells[cell] >= 0 && GoesHome(cells[cell])) {
                moves.push_back({SolverMove::Kind::Home, cells[cell], -1});
            }
        }
        for (int cell = 0; cell < 4; ++cell) {
            for (int col = 0; cells[cell] >= 0 && col < 8; ++col) {
                if (columns[col].empty() || Fits(columns[col].back(), cells[cell])) {
                    moves.push_back({SolverMove::Kind::ToColumn, cells[cell], col});
                }
            }
        }
        for (int from = 0; from < 8; ++from) {
            if (columns[from].empty()) {
                continue;
            }
            const int card = columns[from].back();
            bool toEmpty = false;
            for (int to = 0; to < 8; ++to) {
                if (to == from) {
                    continue;
                }
                if (columns[to].empty()) {
                    // One empty column stands for all of them.
                    if (!toEmpty && columns[from].size() > 1) {
                        moves.push_back({SolverMove::Kind::ToColumn, card, to});
                        toEmpty = true;
                    }
                } else if (Fits(columns[to].back(), card)) {
                    moves.push_back({SolverMove::Kind::ToColumn, card, to});
                }
            }
            for (int cell = 0; cell < 4; ++cell) {
                if (cells[cell] < 0) {
                    moves.push_back({SolverMove::Kind::ToCell, card, cell});
                    // One free cell is enough, because Key ignores which cell holds a card.
                    break;
                }
            }
        }
        return moves;
    }

    // Does not check the rules; the move must come from Moves for the current position, with its
    // card at the end of a column or in a cell.
    void Apply(const SolverMove& m) {
        const int from = Where(m.card);
        if (from < 8) {
            columns[from].pop_back();
        } else {
            cells[from - 8] = -1;
        }
        switch (m.kind) {
            case SolverMove::Kind::Home:
                ++home[Suit(m.card)];
                break;
            case SolverMove::Kind::ToColumn:
                columns[m.to].push_back(m.card);
                break;
            case SolverMove::Kind::ToCell:
                cells[m.to] = m.card;
                break;
        }
    }

    static int Rank(int v) { return v % 13; }
    static int Suit(int v) { return v / 13; }
    static int Colour(int v) { return Suit(v) == 1 || Suit(v) == 2 ? 1 : 0; }
    static bool Fits(int top, int card) { return Rank(top) == Rank(card) + 1 && Colour(top) != Colour(card); }
    // The count of a suit's cards home is also the rank it needs next. Card 27 is suit 2, rank 1,
    // so it goes when home[2] is 1.
    bool GoesHome(int card) const { return home[Suit(card)] == Rank(card); }
    bool Done() const { return home[0] + home[1] + home[2] + home[3] == 52; }

    // Columns and cells are sorted, so positions differing just in their order count as one. Home
    // counts stay unsorted because their index is the suit.
    std::string Key() const {
        std::vector<std::string> cols;
        cols.reserve(columns.size());
        for (const auto& c : columns) {
            cols.emplace_back(c.begin(), c.end());
        }
        std::sort(cols.begin(), cols.end());
        std::string key;
        for (auto& c : cols) {
            key += c;
            // No card has the number 100, so it marks where a column ends; without it, columns {1,
            // 2}, {3} and {1}, {2, 3} would read alike.
            key += char(100);
        }
        std::array<int, 4> sortedCells = cells;
        std::sort(sortedCells.begin(), sortedCells.end());
        for (int c : sortedCells) {
            key += char(c + 1);
        }
        for (int h : home) {
            key += char(h);
        }
        return key;
    }

    // Where a card lies: column (0..7), cell (8..11).
    int Where(int card) const {
        for (int col = 0; col < 8; ++col) {
            if (!columns[col].empty() && columns[col].back() == card) {
                return col;
            }
        }
        for (int cell = 0; cell < 4; ++cell) {
            if (cells[cell] == card) {
                return 8 + cell;
            }
        }
        return -1;
    }
};

}  // namespace Tivra3PrimeSolitaireFreecell::Testing
