/*
 * Two whole bingo games are played out on one board by stepping the rules in small fixed frames
 * and reading what the event recorder collects. Each test waits for the first wild card to be
 * called, closes its popup, and then either taps a card the wild card covers or presses skip. The
 * first test plays on to the end, because it must also show that the daubed card is never called;
 * the second stops after its skip.
 */
#include <algorithm>

#include "games/bingo/tests/rules_fixture.h"

namespace Tivra3PrimeLoteria {
namespace {

// An eighth is exact in binary, so frame times add up without rounding error: 8 frames make
// exactly 1.
constexpr float kFrame = 0.125f;

TEST(BingoWildCards, AWildCardDaubsOneOpenCardOfItsCategoryWhichIsThenNeverCalled) {
    TestSdk sdk;
    auto config = MakeConfig({{"BOARDAMOUNT", 1}}, {});
    DeckManager deck = BuiltDeck();
    RecordingEvents events;
    // The recorder only points at this map, so what is kept during the game can be read back here
    // under its key.
    std::map<std::string, int> storage;
    events.storage = &storage;
    BingoRules rules(*config, ShippedGameTuning(), deck, 8080u, &events);
    const auto calls = rules.DisplayDeck();
    const int wilds = int(std::count_if(calls.begin(), calls.end(), [&](int id) { return deck.IsWildCard(id); }));
    // Between three and five wild cards join the 74, each of a category the board holds.
    ASSERT_GE(wilds, 3);
    ASSERT_LE(wilds, 5);
    ASSERT_EQ(int(calls.size()), 74 + wilds);
    rules.Begin();
    // Minus one means no card has been daubed through a wild card yet; the loop uses it to tell
    // its two phases apart.
    int covered = -1, coveredCell = -1;
    size_t seen = 0;
    // The frame limit, 20000 x 0.125 = 2500 of game time, keeps a game that never reaches Fini
    // from hanging the test.
    for (int frame = 0; frame < 20000 && rules.State() != EState::Fini; ++frame) {
        rules.Frame(kFrame, kFrame);
        if (events.displayed.size() == seen) {
            continue;
        }
        seen = events.displayed.size();
        // This is a copy because the frames run further down can add to the list while the card is
        // still needed.
        const DisplayCardData card = events.displayed.back();
        if (covered >= 0) {
            EXPECT_NE(card.ID, covered) << "a card daubed through a wild card was called";
            continue;
        }
        if (!card.IsWildCard) {
            continue;
        }
        // The first wild card the player meets comes with its popup, kept as seen for good; the player closes it.
        ASSERT_EQ(rules.CurrentState(), EGameState::DisplayTutorial);
        EXPECT_EQ(rules.CurrentTutorial().Type, ETutorialPopupType::WildCards);
        EXPECT_EQ(storage["HasSeenWildCards"], 1);
        rules.CloseTutorial();
        for (int i = 0; i < 3; ++i) {
            rules.Frame(kFrame, kFrame);
        }
        const BoardModel& board = rules.Boards().GetBoardModel(0);
        for (int cell = 0; cell < board.CellCount() && covered < 0; ++cell) {
            const int id = board.CardAt(cell);
            // A card called earlier is passed over: it could be daubed in its own right, so
            // tapping it would prove nothing about the wild card.
            if (board.StateAt(cell) == EBoardCardState::Unmarked && deck.GetCardCategory(id) == card.Category &&
                !rules.Run().DisplayedHistoryCards.count(id)) {
                covered = id;
                coveredCell = cell;
            }
        }
        if (covered < 0) {
            continue;
        }
        ASSERT_TRUE(rules.Run().IsWildCardActive(card.Category, 0));
        // The report's counts run over the whole game, so the tap is judged by the change from
        // these two values.
        const int before = rules.GetScore().Report().DaubsCount;
        const int badBefore = rules.GetScore().Report().BadDaubsCount;
        rules.TapCard(0, coveredCell, covered);
        EXPECT_EQ(rules.GetScore().Report().DaubsCount, before + 1);
        EXPECT_EQ(rules.GetScore().Report().BadDaubsCount, badBefore);
        EXPECT_EQ(board.StateAt(coveredCell), EBoardCardState::Marked);
        ASSERT_FALSE(events.daubs.empty());
        EXPECT_NE(events.daubs.back().first, EDaubType::Late);
        // Used on the only board, the wild card is spent and the called card is daubed everywhere.
        EXPECT_FALSE(rules.Run().IsWildCardActive(card.Category, 0));
        EXPECT_TRUE(rules.Run().UsedWildCardIDs.count(card.ID));
        EXPECT_TRUE(rules.Run().CurrentDisplayedCardFullDaub);
        // A second card of the category is no longer covered: it is a wrong daub.
        for (int cell = 0; cell < board.CellCount(); ++cell) {
            const int id = board.CardAt(cell);
            if (board.StateAt(cell) == EBoardCardState::Unmarked && deck.GetCardCategory(id) == card.Category &&
                !rules.Run().DisplayedHistoryCards.count(id)) {
                // The tap names the card that really lies in the cell, so only the missing cover
                // can make it wrong. One tap is enough, as a second would take the count past
                // badBefore + 1.
                rules.TapCard(0, cell, id);
                EXPECT_EQ(rules.GetScore().Report().BadDaubsCount, badBefore + 1);
                break;
            }
        }
    }
    // Without a covered card the checks in the loop never ran, so a game that met no usable wild
    // card must fail here.
    EXPECT_GE(covered, 0);
    EXPECT_EQ(events.ended, 1);
}

TEST(BingoWildCards, AWildCardSkippedWhileItCouldDaubIsAWrongSkipWhereTheTuningSaysSo) {
    TestSdk sdk;
    auto config = MakeConfig({{"BOARDAMOUNT", 1}}, {});
    DeckManager deck = BuiltDeck();
    // The shipped tuning is one shared constant, so the flag is set on a copy.
    GameTuning tuning = ShippedGameTuning();
    tuning.ProcessBadSkipScoreForWildCard = true;
    RecordingEvents events;
    BingoRules rules(*config, tuning, deck, 8080u, &events);
    rules.Begin();
    int wild = -1;
    size_t seen = 0;
    for (int frame = 0; frame < 20000 && rules.State() != EState::Fini && wild < 0; ++frame) {
        rules.Frame(kFrame, kFrame);
        if (events.displayed.size() == seen) {
            continue;
        }
        seen = events.displayed.size();
        const DisplayCardData card = events.displayed.back();
        if (!card.IsWildCard) {
            continue;
        }
        rules.CloseTutorial();
        for (int i = 0; i < 12; ++i) {
            rules.Frame(kFrame, kFrame);
        }
        ASSERT_TRUE(rules.Run().IsWildCardActive(card.Category, 0));
        // The wild card must still be the displayed card after those 12 frames (12 x 0.125 = 1.5),
        // or the skip would be judged against another call.
        ASSERT_EQ(rules.Run().CurrentDisplayCard.ID, card.ID);
        const size_t skips = events.skips.size();
        rules.PressSkip();
        ASSERT_EQ(events.skips.size(), skips + 1);
        EXPECT_EQ(events.skips.back().first, ESkipType::Miss);
        // The boards and the called row show it as they show any card skipped wrongly.
        EXPECT_EQ(events.wrongSkips, std::vector<int>{card.ID});
        EXPECT_FALSE(rules.GetScore().Report().CanGetPerfectGame);
        wild = card.ID;
    }
    EXPECT_GE(wild, 0);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
