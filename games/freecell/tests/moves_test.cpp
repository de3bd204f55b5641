// Single-card moves, the foundations and their shortcut, locked cells, undo and the out-of-moves prompts.

#include <gtest/gtest.h>

#include "games/freecell/tests/rules_fixture.h"

namespace Tivra3PrimeSolitaireFreecell {
namespace {

struct FreecellMoves : RulesTest {};

TEST_F(FreecellMoves, TapsSendCardsHomeOrFail) {
    GameLogicTestAccess::Arrange(*game, {{C(3, 9), C(0, 0)}, {C(0, 1)}, {C(1, 2)}, {C(2, 8)}}, {-1, -1, -1, -1});
    Tap(C(0, 0));
    EXPECT_EQ(game->FoundationAt(0).child, C(0, 0));
    Tap(C(0, 1));
    Settle();
    EXPECT_EQ(game->Card(C(0, 0)).child, C(0, 1));
    // An Ace 200, a Two 100, and the 10 of Spades uncovered 50.
    EXPECT_EQ(game->MoveScore(), 350);
    EXPECT_EQ(clock.pregameSkips, 2) << "every recorded move ends the study time";
    output.sounds.clear();
    Tap(C(1, 2));
    EXPECT_TRUE(output.Played("FailMove"));
    EXPECT_EQ(game->Card(C(1, 2)).parent, Place::Column(2));
    // One undo takes the Two back with its points.
    game->Undo(PointerInfo{});
    Settle();
    EXPECT_EQ(game->MoveScore(), 250);
    EXPECT_FALSE(game->UndoInteractable());
}

TEST_F(FreecellMoves, ALockedCellOpensOnlyWhenNoOtherCellIsFree) {
    GameLogicTestAccess::Arrange(*game, {{C(3, 9), C(1, 5)}, {C(0, 7)}}, {C(2, 2), -1, C(2, 3), C(2, 4), -1}, {}, 1);
    // A free cell exists: the drop lands there, without a penalty.
    game->ProcessOnBeginDrag(C(1, 5), C(1, 5), 0, PointerInfo{});
    game->ProcessOnEndDrag(Place::Cell(4), false, PointerInfo{}, game->SlotPosition(Place::Cell(4)));
    EXPECT_EQ(game->CellAt(1).child, C(1, 5));
    EXPECT_TRUE(game->CellAt(4).IsLocked());
    EXPECT_EQ(game->CellMultiplier, 2);
    // Every usable cell full: the locked one opens, and one undo closes it with the card back.
    Drop(C(0, 7), Place::Cell(4));
    EXPECT_EQ(game->CellAt(4).child, C(0, 7));
    EXPECT_FALSE(game->CellAt(4).IsLocked());
    EXPECT_EQ(game->CellMultiplier, 1);
    game->Undo(PointerInfo{});
    Settle();
    EXPECT_TRUE(game->CellAt(4).IsLocked());
    EXPECT_EQ(game->CellMultiplier, 2);
    EXPECT_EQ(game->Card(C(0, 7)).parent, Place::Column(1));
}

TEST_F(FreecellMoves, TheShortcutSendsEveryCardHomeAsOneUndo) {
    GameLogicTestAccess::Arrange(*game, {{C(3, 9), C(0, 2)}, {C(3, 10), C(0, 1)}, {C(2, 5), C(0, 0)}, {C(1, 9)}},
                                 {-1, -1, -1, -1});
    EXPECT_TRUE(game->ShortcutInteractable());
    game->FoundationShortcut(std::nullopt);
    EXPECT_FALSE(game->ShortcutInteractable());
    EXPECT_TRUE(game->MoveRunning());
    Settle();
    EXPECT_EQ(game->LastCardOfChain(game->FoundationAt(0).child), C(0, 2));
    EXPECT_EQ(output.inputs.front(), "foundationKeypress");
    const int after = game->MoveScore();
    EXPECT_EQ(after, 200 + 100 + 50 + 3 * 50);
    output.flyouts.clear();
    game->Undo(PointerInfo{});
    Settle();
    EXPECT_EQ(game->FoundationAt(0).child, -1);
    EXPECT_EQ(game->MoveScore(), 0);
    // What the undo took back is shown once, at the undo button, rather than at each card.
    EXPECT_TRUE(output.flyouts.empty());
    EXPECT_EQ(output.undoScores, (std::vector<std::pair<int, int>>{{0, -after}}));
}

TEST_F(FreecellMoves, OutOfMovesPromptsAndTooltips) {
    // Every cell full, no column empty, no end card fits another or goes home.
    const std::vector<std::vector<int>> stuck = {{C(0, 5)}, {C(0, 7)}, {C(3, 9)}, {C(0, 11)},
                                                 {C(3, 5)}, {C(3, 7)}, {C(0, 9)}, {C(3, 11)}};
    const std::vector<int> fullCells = {C(0, 3), C(3, 3), C(0, 10), C(3, 10)};
    GameLogicTestAccess::Arrange(*game, stuck, {C(0, 3), C(3, 3), C(0, 10), C(3, 10), -1}, {}, 1);
    ASSERT_FALSE(output.messages.empty());
    EXPECT_EQ(output.messages.back(), "Out of moves,\nconsider opening\na locked cell");
    // The cell tooltip comes after half the hint delay.
    for (int i = 0; i < int(global.hintTime * 30) + 2; ++i) {
        game->Update(1 / 60.0f, 1 / 60.0f);
    }
    ASSERT_EQ(output.tooltips.size(), 1u);
    // Without a locked cell: the last prompt, and the quit hint after 5 s, once.
    GameLogicTestAccess::Arrange(*game, stuck, fullCells);
    EXPECT_EQ(output.messages.back(), "Out of moves");
    for (int i = 0; i < 5 * 60 + 2; ++i) {
        game->Update(1 / 60.0f, 1 / 60.0f);
    }
    ASSERT_EQ(output.tooltips.size(), 2u);
    EXPECT_EQ(output.tooltips.back(), "If there are no moves, quit the game to maximize your time bonus");
    GameLogicTestAccess::Arrange(*game, stuck, fullCells);
    for (int i = 0; i < 5 * 60 + 2; ++i) {
        game->Update(1 / 60.0f, 1 / 60.0f);
    }
    EXPECT_EQ(output.tooltips.size(), 2u);
}

TEST_F(FreecellMoves, HintsComeOnlyAfterTheStudyTime) {
    GameLogicTestAccess::Arrange(*game, {{C(3, 9), C(1, 5)}, {C(0, 6)}}, {C(2, 2), C(2, 3), C(2, 4), C(2, 5)});
    for (int i = 0; i < 60 * 20; ++i) {
        game->Update(1 / 60.0f, 1 / 60.0f);
    }
    EXPECT_FALSE(game->HintsShown());
    game->OnPreGameTimeOver();
    for (int i = 0; i < int(global.hintTime * 60) + 2; ++i) {
        game->Update(1 / 60.0f, 1 / 60.0f);
    }
    EXPECT_TRUE(game->HintsShown());
    EXPECT_TRUE(game->Card(C(1, 5)).hint) << "the 6 of Diamonds fits the 7 of Clubs";
    EXPECT_TRUE(game->ColumnAt(2).hint) << "an empty column";
}

}  // namespace
}  // namespace Tivra3PrimeSolitaireFreecell
