// Moves, runs, draw piles, the bonus column, cleared runs and the one-step undo, on boards laid out by hand.

#include <gtest/gtest.h>

#include "games/spider/tests/rules_fixture.h"

namespace Tivra3PrimeSpider {
namespace {

using tivra::Value;
using G = GameLogicTestAccess;

// Spades are 39 (Ace) .. 51 (King); hearts 26 .. 38.
constexpr int S(int rank) {
    return 39 + rank - 1;
}
constexpr int H(int rank) {
    return 26 + rank - 1;
}

struct Board : ::testing::Test {
    TestSdk sdk;
    RecordingOutput output;
    TestClock clock;
    std::unique_ptr<DataLockerConfig> config;
    std::unique_ptr<GameLogic> game;

    void Make(const Value& join = Value::MakeObject(), const Value& start = Value::MakeObject()) {
        config = std::make_unique<DataLockerConfig>(join);
        config->OverrideStartRecordDefaults(start);
        game = std::make_unique<GameLogic>(*config, ShippedGlobalConfig(), output, clock, 5, false);
    }
    void Step(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f) {
            game->Update(1 / 60.0f, 1 / 60.0f);
        }
    }
    void Drag(int card, Place target) {
        game->ProcessOnBeginDrag(card, card, 0, PointerInfo{});
        ASSERT_EQ(game->dragCard, card);
        game->ProcessOnEndDrag(target, PointerInfo{});
    }
};

TEST_F(Board, OnlyOneSuitRunsLiftButAnySuitTakesThem) {
    Make();
    // Column 0: a face-down card, King and Queen of spades, Jack of hearts. Column 1: Queen of hearts.
    G::Arrange(*game, {{S(3), S(13), S(12), H(11)}, {H(12)}, {S(11), S(10)}}, {3, 1, 2});
    EXPECT_TRUE(game->Card(At(*game, 0, 3)).inputAllowed);
    EXPECT_FALSE(game->Card(At(*game, 0, 2)).inputAllowed);
    EXPECT_TRUE(game->Card(At(*game, 0, 3)).largeCollider);
    EXPECT_FALSE(game->Card(At(*game, 0, 1)).inputAllowed);
    // Jack and Ten of spades lift together and go onto the Queen of hearts.
    const int jack = At(*game, 2, 0);
    EXPECT_TRUE(game->Card(jack).inputAllowed);
    EXPECT_EQ(game->CandidateFor(1), Place::None());
    game->ProcessOnBeginDrag(jack, jack, 0, PointerInfo{});
    EXPECT_EQ(game->CandidateFor(1), Place::Card(At(*game, 1, 0)));
    // A leaf of the same rank, or the dragged run's own column, is no target.
    EXPECT_EQ(game->CandidateFor(0), Place::None());
    game->ProcessOnEndDrag(game->CandidateFor(1), PointerInfo{});
    EXPECT_EQ(ColumnLength(*game, 1), 3);
    EXPECT_EQ(ColumnLength(*game, 2), 0);
    EXPECT_EQ(output.inputs.back(), "ReparentCard:Jack of Spades,Queen of Hearts");
    // The Queen of spades is now covered by a heart, so its run is broken and it cannot lift.
    game->ProcessOnBeginDrag(At(*game, 0, 2), At(*game, 0, 2), 0, PointerInfo{});
    EXPECT_EQ(game->dragCard, -1);
}

// The mouse lights up only what it could lift, and nothing while a run is dragged or the clock is paused.
TEST_F(Board, HoverSelectsOnlyALiftableCard) {
    Make();
    G::Arrange(*game, {{S(3), S(13), S(12), H(11)}, {H(12)}}, {3, 1});
    const int faceDown = At(*game, 0, 0), queen = At(*game, 0, 2), jack = At(*game, 0, 3);
    const struct {
        int hit;
        int selected;
    } cases[] = {{jack, jack}, {queen, -1}, {faceDown, -1}, {-1, -1}, {At(*game, 1, 0), At(*game, 1, 0)}};
    for (const auto& c : cases) {
        game->ProcessPointerMoving(c.hit);
        EXPECT_EQ(game->SelectedCard(), c.selected) << "hit " << c.hit;
    }
    game->ProcessOnBeginDrag(jack, jack, 0, PointerInfo{});
    game->ProcessPointerMoving(jack);
    EXPECT_EQ(game->SelectedCard(), -1);
    game->DropDraggedCard();
    game->ProcessPointerMoving(jack);
    clock.paused = true;
    game->ProcessPointerMoving(-1);
    EXPECT_EQ(game->SelectedCard(), jack);
}

TEST_F(Board, ABadDropFliesBackAndLeavesNoUndo) {
    Make();
    G::Arrange(*game, {{S(5)}, {H(9)}, {}}, {1, 1, 0});
    const int five = At(*game, 0, 0);
    Drag(five, Place::Card(At(*game, 1, 0)));
    EXPECT_EQ(game->Card(five).parent, Place::Column(0));
    EXPECT_EQ(output.Count("WrongPlacement"), 1);
    EXPECT_EQ(G::Undo(*game), nullptr);
    Drag(five, Place::Pile(0));
    Drag(five, Place::None());
    EXPECT_EQ(output.Count("WrongPlacement"), 3);
    EXPECT_EQ(game->Card(five).parent, Place::Column(0));
}

TEST_F(Board, RevealsScoreOnceAndUndoTakesThemBack) {
    Make();
    G::Arrange(*game, {{S(2), S(7)}, {H(8)}}, {1, 1});
    const int seven = At(*game, 0, 1);
    const int hidden = At(*game, 0, 0);
    Drag(seven, Place::Card(At(*game, 1, 0)));
    EXPECT_FALSE(game->Card(hidden).faceDown);
    EXPECT_EQ(game->RevealCount(), 1);
    EXPECT_EQ(output.scores.back(), 25);
    ASSERT_NE(G::Undo(*game), nullptr);
    EXPECT_EQ(G::Undo(*game)->RevealedCard, hidden);
    game->Undo(std::nullopt);
    EXPECT_TRUE(game->Card(hidden).faceDown);
    EXPECT_EQ(game->Card(seven).parent, Place::Card(hidden));
    EXPECT_EQ(game->RevealCount(), 0);
    EXPECT_EQ(output.scores.back(), 0);
    EXPECT_EQ(output.inputs.back(), "undoKeypress");
    EXPECT_EQ(output.counters.back(), "UndoUsed");
    // One step only: a second undo does nothing.
    game->Undo(std::nullopt);
    EXPECT_EQ(game->Card(seven).parent, Place::Card(hidden));
    Drag(seven, Place::Card(At(*game, 1, 0)));
    EXPECT_EQ(game->RevealCount(), 1);
    EXPECT_EQ(output.flyouts, (std::vector<int>{25, -25, 25}));
}

TEST_F(Board, TheLastCardOfAColumnLeavesItEmpty) {
    Make();
    G::Arrange(*game, {{S(4)}, {}, {S(9)}}, {1, 0, 1});
    Drag(At(*game, 0, 0), Place::Column(1));
    EXPECT_EQ(ColumnLength(*game, 0), 0);
    EXPECT_EQ(ColumnLength(*game, 1), 1);
    EXPECT_EQ(game->RevealCount(), 0);
    EXPECT_EQ(output.inputs.back(), "ReparentCard:Four of Spades,Tableau");
    // A column that is not empty takes a card only on its leaf.
    Drag(At(*game, 1, 0), Place::Column(2));
    EXPECT_EQ(ColumnLength(*game, 2), 1);
}

TEST_F(Board, TheBonusColumnCountsOnlyItsFirstUse) {
    Make();
    // Eight dealt columns and the bonus column (8).
    G::Arrange(*game, {{S(4)}, {S(6)}, {}, {}, {}, {}, {}, {}, {}}, {1, 1, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(game->IsBonusColumn(8));
    const int four = At(*game, 0, 0);
    Drag(four, Place::Column(8));
    EXPECT_TRUE(game->BonusColumnUsed());
    EXPECT_TRUE(output.learnedBonus);
    EXPECT_EQ(output.Count("BonusColumnUse"), 1);
    game->Undo(std::nullopt);
    EXPECT_FALSE(game->BonusColumnUsed());
    EXPECT_EQ(game->Card(four).parent, Place::Column(0));
    // Used again, then emptied: a later drop there carries no bonus flag.
    Drag(four, Place::Column(8));
    Drag(four, Place::Column(2));
    Drag(four, Place::Column(8));
    ASSERT_NE(G::Undo(*game), nullptr);
    EXPECT_FALSE(G::Undo(*game)->UndoBonusColumnUse);
    game->Undo(std::nullopt);
    EXPECT_TRUE(game->BonusColumnUsed());
}

TEST_F(Board, TappingTheBonusColumnTeachesItOnce) {
    Make();
    G::Arrange(*game, {{S(4)}, {}, {}, {}, {}, {}, {}, {}, {}}, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    game->ProcessPointerDown(Place::Column(8), PointerInfo{}, 1);
    game->ProcessPointerUp(Place::Column(8), PointerInfo{}, 1.1f);
    game->ProcessPointerDown(Place::Column(8), PointerInfo{}, 2);
    EXPECT_EQ(output.opened, std::vector<Tip>{Tip::BonusColumn});
    EXPECT_TRUE(game->processedOnDown);
}

TEST_F(Board, AFullRunClearsAndUncoversItsCardLater) {
    Make();
    std::vector<int> run;
    for (int r = 13; r >= 2; --r) {
        run.push_back(S(r));
    }
    // A face-down heart under King .. Two of spades; the Ace of spades in the next column.
    std::vector<int> column = {H(5)};
    column.insert(column.end(), run.begin(), run.end());
    G::Arrange(*game, {column, {S(1)}, {H(3)}}, {12, 1, 1});
    Drag(At(*game, 1, 0), Place::Card(At(*game, 0, 12)));
    EXPECT_EQ(game->SequenceCount(), 1);
    EXPECT_EQ(output.scores.back(), 100);
    EXPECT_EQ(ColumnLength(*game, 0), 1);
    EXPECT_EQ(output.Count("ColumnClear"), 1);
    EXPECT_EQ(G::Undo(*game), nullptr);
    const int hidden = At(*game, 0, 0);
    EXPECT_TRUE(game->Card(hidden).faceDown);
    Step(ShippedGlobalConfig().defaultGameMode.cardRevealDelay + 0.05f);
    EXPECT_FALSE(game->Card(hidden).faceDown);
    EXPECT_EQ(game->RevealCount(), 1);
    EXPECT_EQ(output.scores.back(), 125);
}

TEST_F(Board, ADrawPileDealsOneCardToEachColumn) {
    Make(Record({{"SC", 3}, {"BSC", 1}}));
    G::Arrange(*game, {{S(9)}, {}, {S(2)}, {}}, {1, 0, 1, 0}, {{H(1), H(4), H(7)}, {S(1), S(2), S(3)}});
    game->ProcessPointerDown(Place::Pile(0), PointerInfo{}, 1);
    EXPECT_EQ(output.inputs.front(), "OnPointerDown:0,0");
    EXPECT_TRUE(game->PileCards(0).empty());
    EXPECT_TRUE(output.learnedPiles);
    // The top card (the Seven) goes to the first column; an empty column is dealt to; the bonus column is not.
    EXPECT_EQ(game->Card(At(*game, 0, 1)).value, H(7));
    EXPECT_EQ(game->Card(At(*game, 1, 0)).value, H(4));
    EXPECT_EQ(game->Card(At(*game, 2, 1)).value, H(1));
    EXPECT_EQ(ColumnLength(*game, 3), 0);
    EXPECT_FALSE(game->Card(At(*game, 1, 0)).faceDown);
    EXPECT_EQ(game->RevealCount(), 0);
    // The press was used: its release does nothing more, and the empty pile does nothing at all.
    game->ProcessPointerUp(Place::Pile(0), PointerInfo{}, 1.05f);
    EXPECT_FALSE(game->processedOnDown);
    game->ProcessPointerDown(Place::Pile(0), PointerInfo{}, 2);
    EXPECT_EQ(ColumnLength(*game, 0), 2);
    game->ProcessPointerDown(Place::Pile(1), PointerInfo{}, 3);
    EXPECT_EQ(ColumnLength(*game, 0), 3);
}

TEST_F(Board, ADoubleTapOnTheTableUndoes) {
    Make();
    G::Arrange(*game, {{S(5)}, {H(6)}}, {1, 1});
    const int five = At(*game, 0, 0);
    Drag(five, Place::Card(At(*game, 1, 0)));
    game->ProcessPointerDown(Place::None(), PointerInfo{}, 10.0f);
    game->ProcessPointerUp(Place::None(), PointerInfo{}, 10.05f);
    game->ProcessPointerDown(Place::None(), PointerInfo{}, 10.2f);
    game->ProcessPointerUp(Place::None(), PointerInfo{}, 10.25f);
    EXPECT_EQ(game->Card(five).parent, Place::Column(0));
    EXPECT_EQ(output.inputs.back(), "undoClicked");
    // Slow taps do not undo.
    Drag(five, Place::Card(At(*game, 1, 0)));
    game->ProcessPointerDown(Place::None(), PointerInfo{}, 20.0f);
    game->ProcessPointerUp(Place::None(), PointerInfo{}, 20.05f);
    game->ProcessPointerDown(Place::None(), PointerInfo{}, 20.6f);
    game->ProcessPointerUp(Place::None(), PointerInfo{}, 20.65f);
    EXPECT_EQ(game->Card(five).parent, Place::Card(At(*game, 1, 0)));
    // Undo waits while the pause screen is open.
    output.menuOpen = true;
    EXPECT_FALSE(game->IsAllowedToUndo());
}

TEST_F(Board, ACardCannotLieOnItsOwnRun) {
    Make();
    G::Arrange(*game, {{S(7), S(6), S(5)}}, {3});
    const int seven = At(*game, 0, 0);
    EXPECT_FALSE(G::SetParent(*game, seven, Place::Card(At(*game, 0, 2))));
    // The refused move leaves the chain whole.
    EXPECT_EQ(game->Card(seven).parent, Place::Column(0));
    EXPECT_EQ(game->ColumnChild(0), seven);
    EXPECT_EQ(ColumnLength(*game, 0), 3);
}

TEST_F(Board, AFaceDownCardBreaksARun) {
    Make();
    G::Arrange(*game, {{S(8), S(7)}}, {1});
    EXPECT_FALSE(game->Card(At(*game, 0, 0)).inputAllowed);
    // An Ace with the King of the previous suit on it (13 after 12) is no run either.
    G::Arrange(*game, {{13, 12}}, {2});
    EXPECT_FALSE(game->Card(At(*game, 0, 0)).inputAllowed);
}

}  // namespace
}  // namespace Tivra3PrimeSpider
