// Matching, kings, streaks, the hold cell, the stock and undo on tables laid out stone by stone.

#include "games/pyramid/tests/rules_fixture.h"

namespace Tivra3PrimeStonerise {
namespace {

using MovesTest = RulesFixture;

// Plays single moves through the press, release and drag handlers and checks the score, the stock,
// the hold cell and the calls that reach the recording output. Arrange starts a new game with a
// known table, and Find turns a stone's number and row into the index that the handlers take. Two
// stones match when their numbers differ by 6, so 0 goes with 6 and 5 with 11, while a king (-1)
// goes alone. Emptying row 0 wins, which is why several tables carry a stone without a partner to
// keep the game open. The recorder belongs to the fixture, so what it has noted outlasts a second
// Arrange in the same test.
TEST_F(MovesTest, SixMatchesInARowScoreAStreakThatStopsGrowingAtTheFifth) {
    // One open row: every stone is free.
    Arrange({{0, 6, 1, 7, 2, 8, 3, 9, 4, 10, 5, 11}}, {3, 4});
    std::vector<int> scores;
    int before = game->GetCurrentScore();
    for (int n = 0; n < 6; ++n) {
        Tap(Find(n, 0));
        Tap(Find(n + 6, 0));
        scores.push_back(game->GetCurrentScore() - before);
        before = game->GetCurrentScore();
        // Checked after the second pair because 2 and 9 are both still on the table then; they
        // leave with the third and fourth pairs.
        if (n == 1) {
            EXPECT_FALSE(game->MatchesCard(Find(2, 0), Find(9, 0), true)) << "2 and 9 differ by 7";
        }
    }
    // The last pair emptied row 0, which wins: the completion bonus and the stock's two stones came after it.
    scores.back() -= 500 + 2 * 50;
    // Each match pays 50 plus a streak part of 0, 50, 100, 150, 200 and again 200, so the fifth
    // and the sixth pair both bring 250.
    EXPECT_EQ(scores, (std::vector<int>{50, 100, 150, 200, 250, 250}));
    EXPECT_EQ(game->MaxStreak, 6);
    EXPECT_TRUE(output.won);
    EXPECT_EQ(output.score.CardRemainingBonus, 100);
}

TEST_F(MovesTest, AStockTapEndsTheStreakAndAKingGoesAloneOnThePress) {
    // The 5 has no partner in the row, so the row never empties and the game is still running at
    // the last check.
    Arrange({{0, 6, 1, 7, -1, 5}}, {3, 9, 10});
    Tap(Find(0, 0));
    Tap(Find(6, 0));
    // The combo is the factor for the next match: 2 here means that the next pair would earn 50 on
    // top of its own 50.
    EXPECT_EQ(game->CurrentCombo, 2);
    TapDeck();
    EXPECT_EQ(game->CurrentCombo, 1);
    const int king = Find(-1, 0);
    game->ProcessPointerDown(Target::OfStone(king), PointerInfo{});
    EXPECT_TRUE(game->StoneAt(king).killed) << "a king is taken on the press";
    // The pair and the king bring 50 each. The streak part stays 0 because the draw had put the
    // combo back to 1.
    EXPECT_EQ(game->MoveScore, 100);
    EXPECT_EQ(game->StreakScore, 0);
    // The king reports its number, -1, and suit 0, which Arrange gives to the first king it makes.
    EXPECT_EQ(output.inputs.back(), "MatchCard:-1 of suit: 0");
    game->ProcessPointerUp(Target::OfStone(king), PointerInfo{});
    Tap(Find(1, 0));
    Tap(Find(7, 0));
    // The king counted as a match and raised the combo to 2, so the pair after it earns the first
    // streak step of 50.
    EXPECT_EQ(game->StreakScore, 50);
    // Taking a king alone, with the hold cell empty, did not use a held stone.
    EXPECT_FALSE(game->LastMatchMadeWithHeldStone);
}

TEST_F(MovesTest, TappingTheSelectedStoneDeselectsItAndAnotherFreeStoneTakesTheSelection) {
    // No two numbers in this row differ by 6, so a second tap can only move the selection and
    // never makes a match.
    Arrange({{0, 1, 2, 9}}, {3, 4});
    const int first = Find(0, 0), second = Find(1, 0);
    Tap(first);
    EXPECT_EQ(game->SelectedStone(), first);
    Tap(first);
    EXPECT_EQ(game->SelectedStone(), -1) << "the release of the same tap must not select it again";
    Tap(first);
    Tap(second);
    EXPECT_EQ(game->SelectedStone(), second);
    EXPECT_TRUE(output.failed.empty()) << "the press clears the old selection silently";
    // A press on the selected stone that turns into a drag still picks it up.
    game->ProcessPointerDown(Target::OfStone(second), PointerInfo{});
    // The press alone would drop the selection, as the second tap on the first stone showed. The
    // drag that follows must still find the stone and lift it.
    game->ProcessOnBeginDrag(Target::OfStone(second), Target::OfStone(second), PointerInfo{});
    EXPECT_EQ(game->DragStone(), second);
}

TEST_F(MovesTest, AStoneAndTheStoneOnItClearTogetherOnlyWhileTheHoldCellIsEmpty) {
    Arrange({{0}, {6}}, {3, 4, 5});
    const int under = Find(0, 0), over = Find(6, 1);
    EXPECT_FALSE(game->IsTouchable(under));
    Tap(over);
    EXPECT_TRUE(game->IsTouchable(under)) << "the selected stone is held up";
    Tap(under);
    EXPECT_TRUE(game->StoneAt(under).killed && game->StoneAt(over).killed);
    EXPECT_TRUE(output.won);
    EXPECT_EQ(output.score.MoveScore, 50);

    // With a stone in the hold cell the pair is refused with the tooltip, and only the held stone shakes.
    Arrange({{0}, {6}}, {3, 4, 5}, 3);
    // With all three stock stones drawn the current top is index 0, so this is the newest drawn
    // stone and the free one.
    const int held = game->cards[0];
    // Tapping the empty cell first and a free stone second parks that stone, the reverse of
    // selecting the stone and then tapping the cell.
    Tap(Target::Cell());
    Tap(held);
    EXPECT_EQ(game->CellStone(), held);
    Drag(Find(6, 1), Target::OfStone(Find(0, 0)));
    EXPECT_FALSE(game->StoneAt(Find(0, 0)).killed);
    ASSERT_FALSE(output.tips.empty());
    EXPECT_EQ(output.tips.back(), Tip::Blocked);
    // The list also covers the first half of the test, since Arrange does not clear it: the match
    // made there must have reported no failure.
    EXPECT_EQ(output.failed, (std::vector<int>{held}));
    // Parents are the stones that a stone lies on and children the ones on top of it. Row 0 has
    // nothing beneath it, so its parents are empty even while the 6 is back in place and covers
    // it.
    EXPECT_TRUE(game->StoneAt(Find(0, 0)).parents.empty() && game->IsCovered(Find(0, 0)));
}

TEST_F(MovesTest, AStoneCoveredAgainCannotBePickedUp) {
    Arrange({{0}, {5}}, {3, 4});
    const int under = Find(0, 0), over = Find(5, 1);
    Tap(over);
    // The press puts the held-up stone back, so the stone under it is covered again by the release.
    Tap(under);
    EXPECT_EQ(game->SelectedStone(), -1);
    EXPECT_EQ(output.failed.size(), 2u);
    Drag(under, Target::Cell());
    EXPECT_EQ(game->CellStone(), -1);
    EXPECT_EQ(game->DragStone(), -1);
    // This order of taps does park a free stone, so the refusal comes from the cover and not from
    // the way the move is made.
    Tap(Target::Cell());
    Tap(under);
    EXPECT_EQ(game->CellStone(), -1) << "a covered stone does not go to the cell";
}

TEST_F(MovesTest, ParkingTheLastStoneOfTheDeepestRowWinsWithTheHeldStone) {
    Arrange({{3}}, {8, 9, 10, 11, 1});
    // One pyramid stone is left and the cell is empty, so moving that stone into the cell would
    // win, and the cell is lit to show it.
    EXPECT_TRUE(game->CellWinHighlight());
    Tap(Find(3, 0));
    Tap(Target::Cell());
    EXPECT_TRUE(output.won);
    EXPECT_TRUE(output.score.CompletedWithHeldStone);
    // Five in the stock, one held, all of the pyramid matched (the held stone counts).
    EXPECT_EQ(output.score.CardRemainingBonus, 300);
    EXPECT_EQ(output.score.pyramidCardsMatched, 1);
    EXPECT_FALSE(GameLogicTestAccess::HasUndo(*game)) << "a won game cannot be undone";

    // A king as the last stone wins, without a held stone.
    Arrange({{-1}}, {8});
    Tap(Find(-1, 0));
    EXPECT_TRUE(output.won);
    EXPECT_FALSE(output.score.CompletedWithHeldStone);
}

TEST_F(MovesTest, TheStockDrawsThreeAtATimeAndRedrawsFreeAtNoScore) {
    Start(3);
    Deal();
    // The value is the stock index of the newest drawn stone. With nothing drawn it is one past
    // the last index, 24 for a stock of 24, and each draw lowers it by three.
    std::vector<int> tops{game->currentTopOfDeck};
    for (int i = 0; i < 9; ++i) {
        TapDeck();
        tops.push_back(game->currentTopOfDeck);
        int uncovered = 0, shining = 0;
        // Drawn stones lie on one another, so however many are face up, exactly one has no
        // children and can be played.
        for (int k = 0; k <= game->topOfDeck; ++k) {
            const Stone& s = game->StoneAt(game->cards[size_t(k)]);
            uncovered += !s.faceDown && s.children.empty();
            shining += s.shine;
        }
        // Right after the redraw the index is 24 and the last stone is 23, so no stone is face up
        // and the count must be 0.
        EXPECT_EQ(uncovered, game->currentTopOfDeck <= game->topOfDeck ? 1 : 0);
        // A stone shines as long as something is left to draw. At index 0 the stock is used up and
        // none does.
        EXPECT_EQ(shining, game->currentTopOfDeck > 0 ? 1 : 0);
    }
    EXPECT_EQ(tops, (std::vector<int>{24, 21, 18, 15, 12, 9, 6, 3, 0, 24}));
    EXPECT_EQ(game->NumberOfRedraws, 1);
    EXPECT_EQ(game->ReshuffleScore, 0) << "a redraw at a score of 0 is free";
    EXPECT_EQ(output.stored["FTUE_drawFeatureUsed"], 1);

    // A stock of two starts at index 2. A full draw of three would lead to -1, so the draw has to
    // stop at 0.
    Arrange({{0, 6}}, {4, 5});
    TapDeck();
    EXPECT_EQ(game->currentTopOfDeck, 0) << "two face-down stones come in one tap";
}

TEST_F(MovesTest, UndoTakesBackDrawsAndRedrawsButKeepsTheRedrawCount) {
    Arrange({{0, 6, 1, 7}}, {2, 3, 4, 5});
    Tap(Find(0, 0));
    Tap(Find(6, 0));
    TapDeck();
    EXPECT_EQ(game->currentTopOfDeck, 1);
    EXPECT_EQ(game->CurrentCombo, 1);
    game->Undo(PointerInfo{});
    EXPECT_EQ(game->currentTopOfDeck, 4);
    EXPECT_EQ(game->CurrentCombo, 2);
    // Undo goes back one step only: the match before the draw can't be taken back once the draw
    // has been.
    EXPECT_FALSE(game->IsUndoAvailable());
    // The index goes from 4 to 1, then to 0 with the one stone left, and the third tap is the
    // redraw that costs 50.
    TapDeck();
    TapDeck();
    TapDeck();
    EXPECT_EQ(game->ReshuffleScore, -50) << "the score was positive";
    EXPECT_EQ(output.flyouts.back(), -50);
    EXPECT_EQ(game->NumberOfRedraws, 1);
    game->Undo(PointerInfo{});
    EXPECT_EQ(game->ReshuffleScore, 0);
    EXPECT_EQ(game->currentTopOfDeck, 0);
    // The count stays at 1 although the cost is refunded, so cost and count need not agree after
    // an undo.
    EXPECT_EQ(game->NumberOfRedraws, 1);
    EXPECT_EQ(output.undoFlyouts.back(), 50);
}

TEST_F(MovesTest, UndoOfAMatchRestoresScoresAndComboButNotTheHighestStreak) {
    Arrange({{0, 6, 1, 7, 2, 8, 5}}, {3});
    for (int n = 0; n < 3; ++n) {
        Tap(Find(n, 0));
        Tap(Find(n + 6, 0));
    }
    EXPECT_EQ(game->MaxStreak, 3);
    EXPECT_EQ(game->CurrentCombo, 4);
    game->Undo(PointerInfo{});
    EXPECT_EQ(game->CurrentCombo, 3);
    // Three pairs made 150 in moves and 0 + 50 + 100 in streaks. Taking back the third leaves 100
    // and 50.
    EXPECT_EQ(game->MoveScore, 100);
    EXPECT_EQ(game->StreakScore, 50);
    EXPECT_EQ(game->PyramidCardsMatched, 4);
    EXPECT_EQ(game->MaxStreak, 3);
    EXPECT_FALSE(game->StoneAt(Find(2, 0)).killed);
    EXPECT_FALSE(game->StoneAt(Find(8, 0)).killed);
    // The 2, the 8 and the partnerless 5 remain, so the undo has to put both stones back into the
    // row's list as well as revive them.
    EXPECT_EQ(game->FirstRowCards().size(), 3u);
}

TEST_F(MovesTest, UndoPutsBothStockStonesOfAPairBackAtTheirPlaces) {
    Arrange({{5}}, {0, 6, 3, 9});
    TapDeck();
    TapDeck();
    ASSERT_EQ(game->currentTopOfDeck, 0);
    // Two draws brought up all four stones. Index 0 came last and lies on index 1, and their
    // numbers 0 and 6 match.
    const int bottom = game->cards[0], next = game->cards[1];
    Tap(bottom);
    EXPECT_TRUE(game->IsTouchable(next)) << "held up, the newest drawn stone uncovers the one under it";
    Tap(next);
    EXPECT_TRUE(game->StoneAt(bottom).killed);
    EXPECT_EQ(game->cards.size(), 2u);
    game->Undo(PointerInfo{});
    // Order matters as much as presence, because the stock is drawn by index: both stones must
    // return to the front, the 0 before the 6.
    EXPECT_EQ(game->cards, (std::vector<int>{bottom, next, game->cards[2], game->cards[3]}));
    EXPECT_EQ(game->topOfDeck, 3);
    EXPECT_FALSE(game->StoneAt(bottom).killed);
}

TEST_F(MovesTest, UndoOfAMoveIntoTheHoldCellPutsTheStoneBackUnderItsCovers) {
    Arrange({{0}, {4, 5}}, {9});
    const int stone = Find(4, 1);
    Drag(stone, Target::Cell());
    EXPECT_EQ(game->CellStone(), stone);
    // Only the 4 has left; the 5 still lies on the 0 and keeps it covered.
    EXPECT_TRUE(game->IsLogicallyPlayable(Find(0, 0)) == false);
    game->Undo(PointerInfo{});
    EXPECT_EQ(game->CellStone(), -1);
    // The link is kept on both sides, so the undo must restore the stone's parents and the
    // children of the stone below it.
    EXPECT_EQ(game->StoneAt(stone).parents, (std::vector<int>{Find(0, 0)}));
    EXPECT_EQ(game->StoneAt(Find(0, 0)).children.size(), 2u);
}

}  // namespace
}  // namespace Tivra3PrimeStonerise
