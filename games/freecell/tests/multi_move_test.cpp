// Runs moved onto columns: the planner's cases, its refusals, and over many random boards the promise that it
// never makes a move that single-card moves could not: every card it moves leaves the end of a pile for an open
// cell, an empty column or a card that takes it.

#include <gtest/gtest.h>

#include <random>

#include "games/freecell/tests/rules_fixture.h"

namespace Tivra3PrimeSolitaireFreecell {
namespace {

struct FreecellMultiMove : RulesTest {
    // Q♥ J♣ 10♦ 9♠ 8♥ 7♣ 6♦: an ordered run to cut from.
    std::vector<int> Run(int length) {
        const int all[] = {C(2, 11), C(0, 10), C(1, 9), C(3, 8), C(2, 7), C(0, 6), C(1, 5)};
        return std::vector<int>(all, all + length);
    }
    // The run lies on the 2 of Clubs in column 0, the King of Clubs alone in column 1; columns 2 to 6 end in
    // cards that are no run card's twin; column 7 is empty when `emptyColumn`.
    void Board(std::vector<int> run, const std::vector<int>& cells, bool emptyColumn = true, int twinEnd = -1) {
        run.insert(run.begin(), C(0, 1));
        std::vector<std::vector<int>> columns = {
            run, {C(0, 12)}, {C(2, 2)}, {C(1, 3)}, {C(3, 4)}, {C(1, 1)}, {twinEnd >= 0 ? twinEnd : C(3, 2)}};
        columns.push_back(emptyColumn ? std::vector<int>{} : std::vector<int>{C(2, 4)});
        GameLogicTestAccess::Arrange(*game, columns, cells);
    }
    std::vector<StackToMove> Plan(int card, Place target, bool* ok = nullptr) {
        std::vector<StackToMove> plan;
        const bool accepted = game->CanMoveMultipleCards(card, target, plan);
        if (ok) {
            *ok = accepted;
        }
        return plan;
    }
};

TEST_F(FreecellMultiMove, ShortRunsMoveDirectly) {
    Board(Run(4), {C(2, 3), C(1, 4), -1, -1});
    const auto plan = Plan(C(2, 11), Place::Card(C(0, 12)));
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(game->numberOfCardsBeingMoved, 7);
}

TEST_F(FreecellMultiMove, LongerRunsParkAPartInASpareColumn) {
    Board(Run(6), {C(2, 3), C(1, 4), -1, -1});
    bool ok = false;
    const auto plan = Plan(C(2, 11), Place::Card(C(0, 12)), &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].card, C(3, 8));
    EXPECT_EQ(plan[0].touchTarget, Place::Column(7));
    EXPECT_EQ(plan[1].card, C(2, 11));
    EXPECT_EQ(plan[2].card, C(3, 8));
    EXPECT_EQ(plan[2].touchTarget, Place::Card(C(1, 9)));
    EXPECT_EQ(game->numberOfCardsBeingMoved, 15);

    // Carried out, and undone in one step.
    Drop(C(2, 11), Place::Card(C(0, 12)));
    Settle();
    EXPECT_EQ(game->CountCards(Place::Column(1)), 7);
    EXPECT_EQ(game->LastCardOfColumn(1), C(0, 6));
    EXPECT_EQ(game->numberOfCardsBeingMoved, 1);
    game->Undo(PointerInfo{});
    Settle();
    EXPECT_EQ(game->CountCards(Place::Column(0)), 7);
    EXPECT_EQ(game->CountCards(Place::Column(1)), 1);
}

TEST_F(FreecellMultiMove, RunsTooLongAreRefusedWithTheirCount) {
    Board(Run(7), {C(2, 3), C(1, 4), -1, -1});
    bool ok = true;
    EXPECT_TRUE(Plan(C(2, 11), Place::Card(C(0, 12)), &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(output.messages.back(), "Can only move\n6 of 7 cards");
    EXPECT_TRUE(output.Played("CantMoveXofYSound"));
    // A refused drop puts the run back where it was.
    Drop(C(2, 11), Place::Card(C(0, 12)));
    Settle();
    EXPECT_EQ(game->CountCards(Place::Column(0)), 8);
    EXPECT_FALSE(game->UndoInteractable());
}

TEST_F(FreecellMultiMove, APartMayWaitOnItsTwin) {
    const std::vector<int> full = {C(2, 3), C(1, 4), C(2, 5), C(3, 6)};
    // 10♦ 9♠ onto the J♣, no cell or column free: the 9 waits on the 10♥, the twin of the 10♦.
    GameLogicTestAccess::Arrange(
        *game,
        {{C(0, 1), C(1, 9), C(3, 8)}, {C(0, 10)}, {C(2, 9)}, {C(1, 3)}, {C(3, 4)}, {C(1, 1)}, {C(3, 2)}, {C(2, 4)}},
        full);
    bool ok = false;
    const auto plan = Plan(C(1, 9), Place::Card(C(0, 10)), &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].touchTarget, Place::Card(C(2, 9)));
    EXPECT_EQ(game->numberOfCardsBeingMoved, 3);
    // Three cards with the middle one's twin exposed: only two could go.
    GameLogicTestAccess::Arrange(*game,
                                 {{C(0, 1), C(1, 9), C(3, 8), C(2, 7)},
                                  {C(0, 10)},
                                  {C(0, 8)},
                                  {C(1, 3)},
                                  {C(3, 4)},
                                  {C(1, 1)},
                                  {C(3, 2)},
                                  {C(2, 4)}},
                                 full);
    std::vector<StackToMove> refusedPlan;
    EXPECT_FALSE(game->CanMoveMultipleCards(C(1, 9), Place::Card(C(0, 10)), refusedPlan));
    EXPECT_EQ(output.messages.back(), "Can only move\n2 of 3 cards");
}

// A whole column moved onto a card may not park a part that needs one holder more than the board has.
TEST_F(FreecellMultiMove, AWholeColumnRunParksNoPartTooBigForItsHolders) {
    GameLogicTestAccess::Arrange(
        *game, {{C(2, 11), C(0, 10), C(1, 9)}, {C(0, 12)}, {C(2, 2)}, {C(1, 3)}, {C(3, 4)}, {C(1, 1)}, {C(3, 2)}, {}},
        {C(2, 3), C(1, 4), C(2, 5), C(3, 6)});
    bool ok = true;
    Plan(C(2, 11), Place::Card(C(0, 12)), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(output.messages.back(), "Can only move\n2 of 3 cards");
    // To an empty column the target itself holds a card, so the same run may go.
    GameLogicTestAccess::Arrange(
        *game, {{C(2, 11), C(0, 10), C(1, 9)}, {}, {C(2, 2)}, {C(1, 3)}, {C(3, 4)}, {C(1, 1)}, {C(3, 2)}, {}},
        {C(2, 3), C(1, 4), C(2, 5), C(3, 6)});
    Plan(C(2, 11), Place::Column(1), &ok);
    EXPECT_TRUE(ok);
}

// --- the promise, over many boards

struct Snapshot {
    std::vector<Place> parents;
    std::vector<int> children;
};

Snapshot Take(const GameLogic& game) {
    Snapshot s;
    for (int v = 0; v < game.DeckSize(); ++v) {
        s.parents.push_back(game.Card(v).parent);
        s.children.push_back(game.Card(v).child);
    }
    return s;
}

// What a single-card move may do: the end card of a pile goes to an open cell, an empty column, or a column end
// that takes it.
::testing::AssertionResult SingleCardMove(const GameLogic& game, const Snapshot& before, const Snapshot& after,
                                          const std::vector<bool>& cellOpenBefore,
                                          const std::vector<bool>& columnEmptyBefore) {
    int moved = -1;
    for (size_t v = 0; v < before.parents.size(); ++v) {
        if (!(before.parents[v] == after.parents[v])) {
            if (moved >= 0) {
                return ::testing::AssertionFailure() << "two cards moved in one step";
            }
            moved = int(v);
        }
    }
    if (moved < 0) {
        return ::testing::AssertionSuccess();
    }
    if (before.children[moved] >= 0) {
        return ::testing::AssertionFailure() << game.CardText(moved) << " moved with a card on it";
    }
    const Place to = after.parents[moved];
    switch (to.kind) {
        case Place::Kind::Cell:
            return cellOpenBefore.at(to.index) ? ::testing::AssertionSuccess()
                                               : ::testing::AssertionFailure() << "into a cell that was not open";
        case Place::Kind::Column:
            return columnEmptyBefore.at(to.index) ? ::testing::AssertionSuccess()
                                                  : ::testing::AssertionFailure() << "into a full column";
        case Place::Kind::Card:
            if (before.children[to.index] >= 0 || game.Card(to.index).mode != CardInputMode::TableStacks) {
                return ::testing::AssertionFailure() << "onto a card that was not a column end";
            }
            return game.IsAscendingMatching(to.index, moved)
                       ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << game.CardText(moved) << " onto " << game.CardText(to.index);
        default:
            return ::testing::AssertionFailure() << game.CardText(moved) << " left with no place";
    }
}

struct RandomBoard {
    std::vector<std::vector<int>> columns;
    std::vector<int> cells;
};

RandomBoard MakeBoard(std::mt19937& rng) {
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    std::vector<int> pool(52);
    for (int i = 0; i < 52; ++i) {
        pool[i] = i;
    }
    std::shuffle(pool.begin(), pool.end(), rng);
    auto take = [&](int value) { pool.erase(std::find(pool.begin(), pool.end(), value)); };
    RandomBoard board;
    const int open = pick(5);
    // Four cells and two locked ones that never count as room.
    for (int i = 0; i < 4; ++i) {
        board.cells.push_back(i < 4 - open ? pool.back() : -1);
        if (i < 4 - open) {
            pool.pop_back();
        }
    }
    board.cells.push_back(-1);
    board.cells.push_back(-1);
    const int empty = pick(4);
    board.columns.resize(8);
    std::vector<int> filled;
    for (int col = 0; col < 8; ++col) {
        if (col < 8 - empty) {
            filled.push_back(col);
        }
    }
    std::shuffle(filled.begin(), filled.end(), rng);
    std::sort(filled.begin(), filled.begin() + long(filled.size()));
    for (int col : filled) {
        // A run grown from any card downwards, choosing among the cards that fit.
        std::vector<int> run = {pool.back()};
        pool.pop_back();
        const int want = 1 + pick(10);
        while (int(run.size()) < want) {
            const int last = run.back();
            const int rank = last % 13;
            if (rank == 0) {
                break;
            }
            std::vector<int> fits;
            for (int suit = 0; suit < 4; ++suit) {
                const int v = suit * 13 + rank - 1;
                if (GameLogic::ColorOfSuit(suit) != GameLogic::ColorOfSuit(last / 13) &&
                    std::find(pool.begin(), pool.end(), v) != pool.end()) {
                    fits.push_back(v);
                }
            }
            if (fits.empty()) {
                break;
            }
            run.push_back(fits[size_t(pick(int(fits.size())))]);
            take(run.back());
        }
        board.columns[size_t(col)] = run;
    }
    // The rest lies under the runs.
    while (!pool.empty() && !filled.empty()) {
        auto& column = board.columns[size_t(filled[size_t(pick(int(filled.size())))])];
        column.insert(column.begin(), pool.back());
        pool.pop_back();
    }
    return board;
}

TEST_F(FreecellMultiMove, NeverAMoveThatSingleCardMovesCouldNotMake) {
    std::mt19937 rng(20260101);
    int accepted = 0;
    int parked = 0;
    int refused = 0;
    for (int boardNumber = 0; boardNumber < 300; ++boardNumber) {
        const RandomBoard board = MakeBoard(rng);
        GameLogicTestAccess::Arrange(*game, board.columns, board.cells, {0, 0, 0, 0}, 2);
        // Every run of two or more cards that ends a column, onto every column that takes its first card.
        struct Candidate {
            int card;
            Place target;
        };
        std::vector<Candidate> candidates;
        for (int col = 0; col < 8; ++col) {
            for (int c = game->ColumnAt(col).child; c >= 0; c = game->Card(c).child) {
                if (!game->Card(c).inputAllowed || game->Card(c).child < 0) {
                    continue;
                }
                for (int to = 0; to < 8; ++to) {
                    const int last = game->LastCardOfColumn(to);
                    if (to == col) {
                        continue;
                    }
                    if (last < 0) {
                        candidates.push_back({c, Place::Column(to)});
                    } else if (game->IsAscendingMatching(last, c)) {
                        candidates.push_back({c, Place::Card(last)});
                    }
                }
            }
        }
        for (const Candidate& m : candidates) {
            GameLogicTestAccess::Arrange(*game, board.columns, board.cells, {0, 0, 0, 0}, 2);
            const int runLength = game->CountCards(Place::Card(m.card)) + 1;
            std::vector<StackToMove> plan;
            const Place source = game->Card(m.card).parent;
            if (!game->CanMoveMultipleCards(m.card, m.target, plan)) {
                ++refused;
                continue;
            }
            ++accepted;
            parked += plan.size() > 1 ? 1 : 0;
            Drop(m.card, m.target);
            for (int frame = 0; frame < 3000 && game->MoveRunning(); ++frame) {
                const Snapshot before = Take(*game);
                std::vector<bool> cellOpen, columnEmpty;
                for (int i = 0; i < game->CellCount(); ++i) {
                    cellOpen.push_back(game->CellAt(i).IsOpen());
                }
                for (int col = 0; col < 8; ++col) {
                    columnEmpty.push_back(game->ColumnAt(col).child < 0);
                }
                game->Update(1 / 60.0f, 1 / 60.0f);
                ASSERT_TRUE(SingleCardMove(*game, before, Take(*game), cellOpen, columnEmpty))
                    << "board " << boardNumber << ", " << game->CardText(m.card);
            }
            ASSERT_FALSE(game->MoveRunning());
            // The whole run lies on the target in order, and nothing is left in a cell or column it borrowed.
            EXPECT_EQ(game->Card(m.card).parent, m.target) << boardNumber;
            EXPECT_EQ(game->CountCards(Place::Card(m.card)) + 1, runLength);
            EXPECT_NE(game->Card(m.card).parent, source);
            for (int i = 0; i < game->CellCount(); ++i) {
                EXPECT_EQ(game->CellAt(i).child, board.cells[size_t(i)]);
            }
        }
    }
    // The boards reach every kind of plan.
    EXPECT_GT(accepted, 500);
    EXPECT_GT(parked, 50);
    EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace Tivra3PrimeSolitaireFreecell
