/*
 * Drives a rules object over small arranged boards and reads back card links, scores and recorded
 * output. SetUp deals a game, and the fixture tests then replace its board through Arrange. Drag,
 * Tap and TapDeck send input and run a second of frames, so the checks after them see the move
 * landed; tests that call the game's methods directly want a move still in flight or an exact
 * pointer time. Score, undo record and stock position carry over between steps, so the steps of a
 * test depend on their order.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "games/klondike/cards/board_view.h"
#include "games/klondike/tests/greedy_player.h"
#include "games/klondike/tests/rules_fixture.h"

namespace Tivra3PrimeKlondike {
namespace {

// Cards are numbered 0 to 51, thirteen to a suit: the seven of hearts is 2 * 13 + 6 = 32. Ranks
// count from zero, so C(kClubs, 9) is the ten.
constexpr int C(int suit, int rank) {
    return suit * 13 + rank;
}
// Suits: 0 clubs, 1 diamonds, 2 hearts, 3 spades. Ranks from 0 (ace) to 12 (king).
constexpr int kClubs = 0, kDiamonds = 1, kHearts = 2, kSpades = 3;

struct KlondikeMoves : RulesFixture {
    void SetUp() override {
        // The argument is the seed of the deal, not the number of cards drawn at a time, which
        // comes from the config.
        Start(3);
        Deal();
        // What the deal recorded would otherwise count in the test. The recorder is assigned in
        // place because the game was given this very object.
        output = RecordingOutput();
    }
    // `faceDown` is indexed by column, so a column with cards needs its entry: {0, 1} leaves
    // column 0 open and turns the lowest card of column 1. The recorder is emptied afterwards, so
    // a second board in the same test starts with no sounds or inputs.
    void Arrange(const std::vector<std::vector<int>>& columns, const std::vector<int>& faceDown,
                 const std::vector<int>& stock, const std::vector<std::vector<int>>& piles = {}, int waste = 0) {
        GameLogicTestAccess::Arrange(*game, columns, faceDown, stock, piles, waste);
        output = RecordingOutput();
    }
    // Two cards in the stock keep an arranged board from being won at once.
    const std::vector<int> twoStock = {C(kClubs, 11), C(kDiamonds, 11)};
};

// An empty column is offered as a drop place whatever the dragged card is, so the queen is refused
// on release and not when the place is looked up. She goes back to the six of diamonds.
TEST_F(KlondikeMoves, EmptyColumnTakesTheHighestRankOnly) {
    const int king = C(kSpades, 12), queen = C(kHearts, 11);
    Arrange({{}, {}, {C(kClubs, 3), king}, {C(kDiamonds, 5), queen}}, {0, 0, 1, 1}, twoStock);
    Drag(queen, Place::Tableau(0));
    EXPECT_EQ(game->Card(queen).parent, Place::Card(C(kDiamonds, 5)));
    EXPECT_TRUE(output.Played("WrongPlacement"));
    // A refused drop must leave no undo record, or an undo would take back a move that never
    // happened.
    EXPECT_FALSE(game->IsUndoAvailable());
    Drag(king, Place::Tableau(0));
    EXPECT_EQ(game->Card(king).parent, Place::Tableau(0));
    // Moving the king uncovered the three of clubs: 10 reveal points.
    EXPECT_FALSE(game->Card(C(kClubs, 3)).faceDown);
    EXPECT_EQ(game->GetCurrentScore(), 10);
    EXPECT_EQ(output.inputs.back(), "ReparentCard:King of Spades,Tableau");
}

TEST_F(KlondikeMoves, QueensOnlyAndAnyCardOpenEmptyColumnsToOtherRanks) {
    struct Case {
        const char* key;
        int value;
        int card;
    };
    for (const Case& c : {Case{"PPS", 12, C(kHearts, 11)}, Case{"TM", 1, C(kHearts, 4)}}) {
        SCOPED_TRACE(c.key);
        // A fresh config for each case keeps the key set by the case before from carrying over.
        config = DataLockerConfig(tivra::Value::MakeObject());
        tivra::Value record = tivra::Value::MakeObject();
        record[c.key] = c.value;
        // Start builds a new game from the record, so the board has to be dealt and arranged again
        // in each pass.
        Start(3, record);
        Deal();
        Arrange({{}, {C(kClubs, 3), c.card}}, {0, 1}, twoStock);
        Drag(c.card, Place::Tableau(0));
        EXPECT_EQ(game->Card(c.card).parent, Place::Tableau(0));
    }
}

// Each wrong target breaks one half of the rule: the eight of diamonds has the right rank but the
// same colour as the seven, and the nine of spades has the other colour but lies two ranks up.
TEST_F(KlondikeMoves, TableauBuildsDownInAlternatingColours) {
    const int red7 = C(kHearts, 6), black8 = C(kClubs, 7), red8 = C(kDiamonds, 7), black9 = C(kSpades, 8);
    Arrange({{C(kClubs, 1), red7}, {black8}, {red8}, {black9}}, {1, 0, 0, 0}, twoStock);
    for (int wrong : {red8, black9}) {
        Drag(red7, Place::Card(wrong));
        EXPECT_EQ(game->Card(red7).parent, Place::Card(C(kClubs, 1)));
    }
    // Dropped back on its own column it returns.
    Drag(red7, Place::Card(C(kClubs, 1)));
    EXPECT_EQ(game->Card(red7).parent, Place::Card(C(kClubs, 1)));
    Drag(red7, Place::Card(black8));
    EXPECT_EQ(game->Card(red7).parent, Place::Card(black8));
}

// CandidateFor takes a column or foundation and answers for the card being dragged, so a drag must
// be open first. For a column with cards it gives the card to land on, here the eight of clubs;
// for an empty one, the slot itself.
TEST_F(KlondikeMoves, CandidatesFollowTheDraggedCard) {
    const int red7 = C(kHearts, 6), black8 = C(kClubs, 7), red8 = C(kDiamonds, 7);
    Arrange({{C(kClubs, 1), red7}, {black8}, {red8}, {}}, {1, 0, 0, 0}, twoStock);
    game->ProcessOnBeginDrag(red7, red7, 0, PointerInfo{});
    ASSERT_EQ(game->dragCard, red7);
    EXPECT_EQ(game->CandidateFor(Place::Tableau(1)), Place::Card(black8));
    EXPECT_EQ(game->CandidateFor(Place::Tableau(2)), Place::None());
    EXPECT_EQ(game->CandidateFor(Place::Tableau(0)), Place::None()) << "its own column never matches";
    EXPECT_EQ(game->CandidateFor(Place::Tableau(3)), Place::Tableau(3)) << "an empty column is always a candidate";
    EXPECT_EQ(game->CandidateFor(Place::Foundation(0)), Place::None());
    // Ends the drag without a target; -1 stands for no card held.
    game->DropDraggedCard();
    EXPECT_EQ(game->dragCard, -1);
}

// A released card goes to a candidate within the window on both axes, the nearest of those, and only when it is
// nearer than twice the way the card was dragged.
TEST(KlondikeDrop, TheNearestCandidateInsideTheWindowAndTheDragsReach) {
    // The window is measured from the card to either side, and its edge is already outside: the
    // place at x -0.5 lies exactly 1 across from 0.5 and is refused, although the drag's reach of
    // 2 covers it.
    const Vec2 window{1, 1.2f};
    // The way from home to `at` sets the reach. From oneUnit the drag is 1 and the reach 2; from
    // aFifth the drag is 0.2 and the reach 0.4, so a place 0.6 away is inside the window but out
    // of reach.
    const Vec3 at{0.5f, 0, 0}, oneUnit{-0.5f, 0, 0}, aFifth{0.3f, 0, 0};  // where the card was taken from
    const Place black8 = Place::Card(C(kClubs, 7)), slot = Place::Tableau(3), ace = Place::Foundation(0);
    struct Case {
        const char* what;
        Vec3 home;
        std::vector<DropCandidate> candidates;
        Place expected;
    };
    // Distance decides, not list order: the empty column, about 0.14 away, beats the eight at 0.8.
    // An entry without a place has to be skipped, since at distance 0 it would beat the foundation
    // half a unit off. A card that was not moved has a reach of 0 and finds nothing, even 0.1
    // away.
    const Case cases[] = {
        {"0.8 away after a drag of 1", oneUnit, {{black8, {0.5f, 0.8f, 0}}}, black8},
        {"0.6 away after a drag of 0.2", aFifth, {{black8, {0.5f, 0.6f, 0}}}, Place::None()},
        {"within reach, but too far down", oneUnit, {{black8, {0.5f, -1.3f, 0}}}, Place::None()},
        {"within reach, but too far across", oneUnit, {{black8, {-0.5f, 0, 0}}}, Place::None()},
        {"the nearer of two", oneUnit, {{black8, {0.5f, 0.8f, 0}}, {slot, {0.6f, 0.1f, 0}}}, slot},
        {"no place is passed over", oneUnit, {{Place::None(), {0.5f, 0, 0}}, {ace, {1, 0, 0}}}, ace},
        {"not dragged at all", at, {{black8, {0.5f, 0.1f, 0}}}, Place::None()},
        {"none", oneUnit, {}, Place::None()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestDropCandidate(at, c.home, window, c.candidates), c.expected) << c.what;
    }
}

// The three is dropped over pile 0, which holds spades, yet lands on pile 1: the lookup follows
// the card's suit and not the pile under it.
TEST_F(KlondikeMoves, FoundationDropFindsTheRightSuit) {
    const int threeHearts = C(kHearts, 2);
    Arrange({{C(kClubs, 9), threeHearts}}, {1}, twoStock, {{C(kSpades, 0)}, {C(kHearts, 0), C(kHearts, 1)}});
    Drag(threeHearts, Place::Foundation(0));
    EXPECT_EQ(game->Card(threeHearts).parent, Place::Card(C(kHearts, 1)));
    EXPECT_EQ(game->Card(threeHearts).mode, CardInputMode::Foundation);
    // 40 foundation points on landing, then 10 for the uncovered ten of clubs.
    EXPECT_EQ(game->GetCurrentScore(), 50);
}

TEST_F(KlondikeMoves, TapsSendCardsToFoundations) {
    const int ace = C(kDiamonds, 0), two = C(kDiamonds, 1), deep = C(kClubs, 5);
    // All three stock cards are in the waste, and its top is the first in the list, the two of
    // diamonds. The ace has to go up before the two can follow.
    Arrange({{C(kClubs, 9), ace}}, {1}, {two, C(kClubs, 6), deep}, {}, 3);
    Tap(ace);
    EXPECT_EQ(game->Card(ace).parent, Place::Foundation(0));
    ASSERT_TRUE(game->Card(two).inputAllowed) << "the top of the waste is playable";
    Tap(two);
    EXPECT_EQ(game->Card(two).parent, Place::Card(ace));
    EXPECT_TRUE(game->Card(C(kClubs, 6)).inputAllowed) << "the next waste card became playable";
    // Ace 50, uncovered ten 10, two 45 + its reveal 10.
    EXPECT_EQ(game->GetCurrentScore(), 115);
    // A card that cannot go gives the fail feedback.
    Tap(C(kClubs, 6));
    EXPECT_TRUE(output.Played("FailMove"));
    EXPECT_EQ(output.vibrations.back(), Vibration::Heavy);
}

TEST_F(KlondikeMoves, QuickShortDragCountsAsATap) {
    const int ace = C(kClubs, 0), nine = C(kHearts, 8);
    Arrange({{C(kClubs, 9), ace}, {C(kClubs, 10), nine}}, {1, 1}, twoStock);
    game->ProcessOnBeginDrag(ace, ace, 0, PointerInfo{});
    // The second argument marks the drag as quick and short. The ace then goes to a foundation as
    // a tapped card would, although the drop names no place.
    game->ProcessOnEndDrag(Place::None(), true, PointerInfo{});
    Settle();
    EXPECT_EQ(game->Card(ace).mode, CardInputMode::Foundation);
    game->ProcessOnBeginDrag(nine, nine, 0, PointerInfo{});
    game->ProcessOnEndDrag(Place::None(), true, PointerInfo{});
    Settle();
    // The ace's move uncovered the ten of clubs, which could take a red nine, but the tap does not
    // send the nine there. It stays on its jack, and both the failed tap and the failed drop are
    // heard.
    EXPECT_EQ(game->Card(nine).parent, Place::Card(C(kClubs, 10)));
    EXPECT_TRUE(output.Played("FailMove"));
    EXPECT_TRUE(output.Played("WrongPlacement"));
}

TEST_F(KlondikeMoves, DoubleTapOnTheTableUndoesOnce) {
    const int red7 = C(kHearts, 6), black8 = C(kClubs, 7);
    Arrange({{C(kClubs, 1), red7}, {black8}}, {1, 0}, twoStock);
    Drag(red7, Place::Card(black8));
    ASSERT_TRUE(game->IsUndoAvailable());
    game->ProcessPointerUp(Place::None(), PointerInfo{}, true, 10.0f);
    // The last argument is the time of the tap; two taps 0.2 apart make a pair.
    game->ProcessPointerUp(Place::None(), PointerInfo{}, true, 10.2f);
    Settle();
    EXPECT_EQ(game->Card(red7).parent, Place::Card(C(kClubs, 1)));
    // The undo uses up its record, so a second one would have nothing to take back.
    EXPECT_FALSE(game->IsUndoAvailable());
    // The uncovered card turned face down again and its points went back.
    EXPECT_TRUE(game->Card(C(kClubs, 1)).faceDown);
    EXPECT_EQ(game->GetCurrentScore(), 0);
    // A third quick tap starts a new count; two slow taps never undo.
    Drag(red7, Place::Card(black8));
    // This tap comes 0.1 after the one that completed the pair and would undo again if the count
    // had not been cleared. The gaps after it, 0.7 and 0.6, are too long for a pair.
    game->ProcessPointerUp(Place::None(), PointerInfo{}, true, 10.3f);
    game->ProcessPointerUp(Place::None(), PointerInfo{}, true, 11.0f);
    game->ProcessPointerUp(Place::None(), PointerInfo{}, true, 11.6f);
    EXPECT_TRUE(game->IsUndoAvailable());
}

TEST_F(KlondikeMoves, UndoOfAWasteCardPutsItBackOnTop) {
    const int black8 = C(kClubs, 7), red7 = C(kHearts, 6), under = C(kSpades, 2);
    // The waste is the seven of hearts on the three of spades. Playing the seven frees the three,
    // and the undo has to lock it again, or two waste cards would be playable at once.
    Arrange({{C(kClubs, 1), black8}}, {1}, {C(kClubs, 4), red7, under}, {}, 2);
    Drag(red7, Place::Card(black8));
    EXPECT_EQ(game->GetCurrentScore(), 10) << "a waste card first played to the tableau earns its reveal points";
    EXPECT_TRUE(game->Card(under).inputAllowed);
    game->Undo(PointerInfo{});
    Settle();
    // currentTopOfDeck is both the number of cards left to draw and the index of the waste's top
    // card in deckCards.
    EXPECT_EQ(game->Card(red7).deckIndex, game->currentTopOfDeck);
    EXPECT_TRUE(game->Card(red7).inputAllowed);
    EXPECT_FALSE(game->Card(under).inputAllowed);
    EXPECT_EQ(game->GetCurrentScore(), 0);
    EXPECT_EQ(output.inputs.back(), "undoClicked");
}

TEST_F(KlondikeMoves, UndoOfAWasteCardOnAFoundationTakesBackBothPoints) {
    const int ace = C(kHearts, 0);
    Arrange({{C(kClubs, 1), C(kClubs, 7)}}, {1}, {C(kClubs, 4), C(kSpades, 2), ace}, {}, 1);
    Tap(ace);
    // The ace earns 50 on the foundation and 10 for its first play from the waste.
    EXPECT_EQ(game->GetCurrentScore(), 60);
    // An undo without a pointer is reported as a key press, one with a pointer as a click.
    game->Undo(std::nullopt);
    Settle();
    EXPECT_EQ(game->GetCurrentScore(), 0);
    // Both flags have to go back with the points; left set, they would mark the ace as scored
    // while its points were gone.
    EXPECT_FALSE(game->Card(ace).didFoundationScore);
    EXPECT_FALSE(game->Card(ace).didOpenScore);
    EXPECT_EQ(game->deckCards[game->currentTopOfDeck], ace);
    EXPECT_EQ(output.inputs.back(), "undoKeypress");
}

TEST_F(KlondikeMoves, QueenLeavingItsFoundationLosesItsPoints) {
    const int queen = C(kSpades, 11), king = C(kHearts, 12);
    std::vector<int> spades;
    // The pile runs from the ace to the queen without a gap, which leaves the queen on top and
    // free to drag.
    for (int r = 0; r <= 11; ++r) {
        spades.push_back(C(kSpades, r));
    }
    Arrange({{C(kClubs, 1), king}}, {1}, twoStock, {spades});
    // This has to follow Arrange, which sets the score back to 0. A queen is worth 5, hence 495
    // and then 500; the king is face up from the start, so no reveal points mix in.
    GameLogicTestAccess::SetScore(*game, 500, 0);
    Drag(queen, Place::Card(king));
    EXPECT_EQ(game->GetCurrentScore(), 495);
    Tap(queen);
    EXPECT_EQ(game->GetCurrentScore(), 500);
}

TEST_F(KlondikeMoves, StoppingAMoveLandsItWithItsPoints) {
    const int ace = C(kClubs, 0);
    Arrange({{C(kClubs, 9), ace}}, {1}, twoStock);
    // Sent without Settle, so the ace is still in flight when the score is read.
    game->ProcessPointerUp(Place::Card(ace), PointerInfo{}, true, 0);
    EXPECT_EQ(game->GetCurrentScore(), 10) << "the uncovered card scores at once; the ace only when it lands";
    game->Undo(PointerInfo{});
    // The undo stopped the flight, which landed it (+50), then took the card back (-50).
    EXPECT_EQ(game->GetCurrentScore(), 0);
    EXPECT_EQ(game->Card(ace).parent, Place::Card(C(kClubs, 9)));
}

TEST_F(KlondikeMoves, AceBetweenFoundationsClearsTheUndoRecord) {
    const int ace = C(kClubs, 0), red7 = C(kHearts, 6), black8 = C(kClubs, 7);
    Arrange({{C(kClubs, 1), red7}, {black8}}, {1, 0}, twoStock, {{ace}});
    Drag(red7, Place::Card(black8));
    ASSERT_TRUE(game->IsUndoAvailable());
    // The record still holds the seven's move. Shifting the ace clears it instead of replacing it,
    // so the undo below must move neither card.
    Drag(ace, Place::Foundation(2));
    EXPECT_EQ(game->Card(ace).parent, Place::Foundation(2));
    EXPECT_FALSE(game->IsUndoAvailable());
    game->Undo(PointerInfo{});
    Settle();
    EXPECT_EQ(game->Card(red7).parent, Place::Card(black8)) << "nothing is undone";
    EXPECT_EQ(game->Card(ace).parent, Place::Foundation(2));
}

TEST_F(KlondikeMoves, NothingAnswersWhilePausedOrDragging) {
    const int ace = C(kClubs, 0);
    Arrange({{C(kClubs, 9), ace}}, {1}, twoStock);
    clock.paused = true;
    Tap(ace);
    EXPECT_EQ(game->Card(ace).mode, CardInputMode::Tableau);
    clock.paused = false;
    game->ProcessOnBeginDrag(ace, ace, 0, PointerInfo{});
    game->ProcessPointerUp(Place::Deck(), PointerInfo{}, true, 0);
    // 2 is the size of the stock: nothing has been drawn.
    EXPECT_EQ(game->currentTopOfDeck, 2) << "a tap during a drag does nothing";
    // A second touch drops the held ace, which leaves it free for the next part.
    game->ProcessMultiTouch();
    EXPECT_EQ(game->dragCard, -1);
    Settle();
    // An open menu holds back undo but not the tap, so the ace reaches its foundation and has to
    // stay there.
    output.menuOpen = true;
    Tap(ace);
    game->Undo(PointerInfo{});
    EXPECT_EQ(game->Card(ace).mode, CardInputMode::Foundation) << "undo waits while a menu is open";
}

TEST_F(KlondikeMoves, ExposingTheLastLockedCardWinsAtOnce) {
    const int ace = C(kHearts, 0);
    // With no stock, the ten of clubs is the last card not yet open. Uncovering it wins the game
    // before it reaches a foundation.
    Arrange({{C(kClubs, 9), ace}}, {1}, {});
    Tap(ace);
    EXPECT_EQ(output.gameOvers, 1);
    EXPECT_TRUE(output.won);
}

TEST_F(KlondikeMoves, FocusLossDropsTheCardAndPauses) {
    const int ace = C(kClubs, 0);
    Arrange({{C(kClubs, 9), ace}}, {1}, twoStock);
    game->ProcessOnBeginDrag(ace, ace, 0, PointerInfo{});
    // Losing focus must end the drag too, or the ace would still be held during the pause.
    game->OnLoseFocus();
    EXPECT_EQ(game->dragCard, -1);
    EXPECT_EQ(output.pauses, 1);
}

// The same fixture under a second name, so that the stock tests are reported as their own group.
struct KlondikeStock : KlondikeMoves {};

TEST_F(KlondikeStock, ThreeCardDrawWithTwoLeftMovesBoth) {
    Arrange({{C(kClubs, 9), C(kClubs, 5)}}, {1}, {C(kHearts, 4), C(kHearts, 5), C(kHearts, 6), C(kHearts, 7)});
    TapDeck();
    // Four cards less a draw of three leave 1; the next draw takes that one, with its own sound.
    EXPECT_EQ(game->currentTopOfDeck, 1);
    EXPECT_TRUE(output.Played("DrawCards"));
    TapDeck();
    EXPECT_EQ(game->currentTopOfDeck, 0);
    EXPECT_TRUE(output.Played("DrawOneCard"));
    output.sounds.clear();
    Arrange({{C(kClubs, 9), C(kClubs, 5)}}, {1}, {C(kHearts, 4), C(kHearts, 5)});
    TapDeck();
    EXPECT_EQ(game->currentTopOfDeck, 0);
    EXPECT_TRUE(output.Played("DrawTwoCards"));
    // Newest on top: the waste's playable card is the last drawn.
    EXPECT_TRUE(game->Card(C(kHearts, 4)).inputAllowed);
    EXPECT_FALSE(game->Card(C(kHearts, 5)).inputAllowed);
}

TEST_F(KlondikeStock, RedealsAreFreeThenCostUntilTheScoreIsZero) {
    Arrange({{C(kClubs, 9), C(kClubs, 5)}}, {1}, {C(kHearts, 4), C(kHearts, 5)});
    struct Step {
        int scoreBefore;
        int expectedPenalty;
    };
    // Two redeals are free and the third costs 20. The fourth would take 20 from a score of 15, so
    // it is cut to 15, and at 0 it costs nothing.
    const Step steps[] = {{100, 0}, {100, 0}, {100, -20}, {15, -15}, {0, 0}};
    for (const Step& s : steps) {
        // Setting both parts in each pass lets ReshuffleScore show the cost of one redeal, while
        // the redeal count runs on through the loop.
        GameLogicTestAccess::SetScore(*game, s.scoreBefore, 0);
        // One three-card draw takes both cards, so the next tap finds no stock and redeals.
        TapDeck();  // empties the stock
        const int redealsBefore = game->Redeals();
        TapDeck();  // redeal
        EXPECT_EQ(game->ReshuffleScore, s.expectedPenalty);
        EXPECT_EQ(game->Redeals(), redealsBefore + 1);
        EXPECT_EQ(game->currentTopOfDeck, 2);
        EXPECT_GE(game->GetCurrentScore(), 0);
    }
}

// A card drawn to the waste turns at the stock-to-waste speed; the waste turned back by a redeal at its own.
TEST_F(KlondikeStock, DrawAndRedealFlipsTakeTheirOwnTime) {
    Arrange({{C(kClubs, 9), C(kClubs, 5)}}, {1}, {C(kHearts, 4), C(kHearts, 5)});
    const GlobalConfig& g = game->Global();
    ASSERT_GT(g.deckFlipRotationSpeed, 0);
    ASSERT_GT(g.cardReturnToDeckFlipRotationSpeed, 0);
    // With equal speeds the test could not tell which of them a flip had used.
    ASSERT_NE(g.deckFlipRotationSpeed, g.cardReturnToDeckFlipRotationSpeed);
    TapDeck();
    const int drawn = game->deckCards[size_t(game->currentTopOfDeck)];
    EXPECT_FALSE(game->Card(drawn).faceDown);
    // A flip is half a turn, so its time is 180 degrees divided by the speed.
    EXPECT_FLOAT_EQ(game->Card(drawn).flipSeconds, 180 / g.deckFlipRotationSpeed);
    TapDeck();  // redeal
    EXPECT_TRUE(game->Card(drawn).faceDown);
    EXPECT_FLOAT_EQ(game->Card(drawn).flipSeconds, 180 / g.cardReturnToDeckFlipRotationSpeed);
}

TEST_F(KlondikeStock, UndoingAPaidRedealRefundsIt) {
    Arrange({{C(kClubs, 9), C(kClubs, 5)}}, {1}, {C(kHearts, 4), C(kHearts, 5)});
    // Both free redeals count as used, so the one below is paid: 50 - 20 = 30, and the free count
    // goes to 2 - 3 = -1.
    GameLogicTestAccess::SetRedeals(*game, 2);
    GameLogicTestAccess::SetScore(*game, 50, 0);
    TapDeck();
    TapDeck();
    EXPECT_EQ(game->GetCurrentScore(), 30);
    EXPECT_EQ(game->FreeRedealsLeft(), -1);
    // Drops the flyouts recorded so far, so that the refund is the one entry left.
    output.flyouts.clear();
    game->Undo(PointerInfo{});
    EXPECT_EQ(game->GetCurrentScore(), 50);
    EXPECT_EQ(game->Redeals(), 2);
    // Index 0 means that the whole stock lies in the waste again, as it did before the redeal.
    EXPECT_EQ(game->currentTopOfDeck, 0);
    ASSERT_EQ(output.flyouts.size(), 1u);
    EXPECT_EQ(output.flyouts[0], 20) << "a refund flies as a gain";
}

TEST_F(KlondikeStock, UndoingADrawRestoresTheStock) {
    const int a = C(kHearts, 4), b = C(kHearts, 5), c = C(kHearts, 6), d = C(kHearts, 7);
    // One waste card puts currentTopOfDeck at 3. The draw takes c, b and a, and the undo must turn
    // them back and unlock d.
    Arrange({{C(kClubs, 9), C(kClubs, 5)}}, {1}, {a, b, c, d}, {}, 1);
    ASSERT_TRUE(game->Card(d).inputAllowed);
    TapDeck();
    EXPECT_TRUE(game->Card(a).inputAllowed);
    game->Undo(PointerInfo{});
    EXPECT_EQ(game->currentTopOfDeck, 3);
    EXPECT_TRUE(game->Card(a).faceDown);
    EXPECT_TRUE(game->Card(b).faceDown);
    EXPECT_TRUE(game->Card(d).inputAllowed) << "the previous top of the waste is playable again";
}

// Cards knock on the table when a move lands them there; the stock laying out its own cards, as a draw, a redeal or
// the deal's end does, moves many at once and knocks for none.
TEST_F(KlondikeStock, OnlyCardsLandingOnTheTableKnock) {
    auto knocks = [&] { return std::count(output.sounds.begin(), output.sounds.end(), "CardLand"); };
    game.reset();
    // Emptied before the deal and not after it, so that the count of 0 covers the dealing too.
    output = RecordingOutput();
    Start(7);
    Deal();
    Settle();
    EXPECT_EQ(knocks(), 0) << "the dealt stock settling on its pile";
    const int a = C(kHearts, 4), b = C(kHearts, 5), c = C(kHearts, 6), d = C(kHearts, 7);
    Arrange({{C(kClubs, 9), C(kClubs, 5)}, {C(kSpades, 6)}}, {1, 0}, {a, b, c, d});
    output.sounds.clear();
    TapDeck();  // draws three
    TapDeck();  // draws the last
    TapDeck();  // redeal: the four go back
    EXPECT_EQ(knocks(), 0);
    // The redeal made all four drawable again; a draw of three leaves the waste's top at index 1,
    // which is b.
    TapDeck();
    // The top of the waste, the five of hearts, laid on the black six.
    ASSERT_EQ(game->deckCards[size_t(game->currentTopOfDeck)], b);
    Drag(b, Place::Card(C(kSpades, 6)));
    ASSERT_EQ(game->Card(b).parent, Place::Card(C(kSpades, 6)));
    EXPECT_EQ(knocks(), 1);
}

TEST_F(KlondikeStock, OneCardDrawFansTheThreeNewest) {
    config = DataLockerConfig(tivra::Value::MakeObject());
    tivra::Value record = tivra::Value::MakeObject();
    record["D"] = 1;
    Start(3, record);
    Deal();
    Arrange({{C(kClubs, 9), C(kClubs, 5)}}, {1}, {C(kHearts, 1), C(kHearts, 2), C(kHearts, 3), C(kHearts, 4)});
    for (int i = 0; i < 4; ++i) {
        TapDeck();
    }
    int fanned = 0, playable = 0;
    for (int v : game->deckCards) {
        fanned += game->Card(v).deckPlace.kind == DeckPlace::Kind::WasteFan;
        playable += game->Card(v).inputAllowed;
    }
    // Four cards are drawn one by one, so the oldest has left the fan. Its places are numbered
    // from 0, which makes 2 the top one.
    EXPECT_EQ(fanned, 3);
    EXPECT_EQ(playable, 1);
    EXPECT_TRUE(game->Card(C(kHearts, 1)).inputAllowed);
    EXPECT_EQ(game->Card(C(kHearts, 1)).deckPlace.slot, 2) << "the newest lies on top of the fan";
}

TEST_F(KlondikeStock, PlayingTheLastCardEmptiesThePile) {
    const int ace = C(kHearts, 0);
    // The face-down cards in both columns keep the game from being won when the ace leaves the
    // stock empty.
    Arrange({{C(kClubs, 9), C(kClubs, 5)}, {C(kDiamonds, 9), C(kDiamonds, 4)}}, {1, 1}, {ace}, {}, 1);
    Tap(ace);
    EXPECT_EQ(game->DeckCountShown(), -1);
    TapDeck();
    EXPECT_EQ(game->topOfDeck, -1);
    // With neither stock nor waste left, a tap on the deck must not start a redeal.
    EXPECT_FALSE(output.Played("ResetDeck"));
}

TEST_F(KlondikeMoves, ACycleIsRefusedBeforeAnythingChanges) {
    const int red7 = C(kHearts, 6), black6 = C(kSpades, 5), black8 = C(kClubs, 7);
    Arrange({{black8, red7, black6}}, {0}, twoStock);
    tivra::LogCapture log;
    // The seven with the six on it dropped onto that six: the card on its own chain.
    Drag(red7, Place::Card(black6));
    EXPECT_EQ(game->Card(red7).parent, Place::Card(black8));
    // The links are checked in both directions, since a move broken off halfway could leave parent
    // and child disagreeing.
    EXPECT_EQ(game->Card(black8).child, red7);
    EXPECT_EQ(game->Card(red7).child, black6);
}

}  // namespace
}  // namespace Tivra3PrimeKlondike
