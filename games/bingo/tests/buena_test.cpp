// Claiming lines: with and without the Buena button, refreshed lines and boards, endless calls, and the end that
// meets a combo banner still showing.
#include <set>

#include "games/bingo/tests/rules_fixture.h"

namespace Tivra3PrimeLoteria {
namespace {

constexpr float kFrame = 0.125f;

struct Game {
    TestSdk sdk;
    std::unique_ptr<DataLockerConfig> config;
    GameTuning tuning = ShippedGameTuning();
    DeckManager deck;
    RecordingEvents events;
    std::unique_ptr<BingoRules> rules;

    Game(int boards, int deckSize, std::vector<std::pair<std::string, tivra::Value>> start,
         bool multiBoardBuena = false)
        : deck(SmallDeck(deckSize)) {
        start.emplace_back("WILDCARDS", 0);
        config = MakeConfig({{"BOARDAMOUNT", boards}}, start);
        for (GameBoardTuning* t : {&tuning.ConfigBoard_1, &tuning.ConfigBoard_2, &tuning.ConfigBoard_3}) {
            t->CardAmount_Min = t->CardAmount_Max = deckSize;
        }
        tuning.EnableMultiBoardBuena = multiBoardBuena;
        rules = std::make_unique<BingoRules>(*config, tuning, deck, 31337u, &events);
        rules->Begin();
    }

    // Runs frames to the next called card; false when the game ended first.
    bool NextCard() {
        const size_t before = events.displayed.size();
        for (int i = 0; i < 400 && rules->State() != EState::Fini; ++i) {
            rules->Frame(kFrame, kFrame);
            if (events.displayed.size() != before) {
                // Past the skip's dead time.
                rules->Frame(kFrame, kFrame);
                rules->Frame(kFrame, kFrame);
                return true;
            }
        }
        return false;
    }
    // Daubs the called card on every board that holds it, swiping to each, and returns to board 0.
    void DaubEverywhere() {
        const int card = events.displayed.back().ID;
        for (int b = 0; b < rules->Boards().BoardsAmount(); ++b) {
            const auto cells = rules->Boards().GetBoardModel(b).Cards();
            for (int cell = 0; cell < int(cells.size()); ++cell) {
                if (cells[size_t(cell)] == card) {
                    rules->SetFocusedBoard(b);
                    rules->TapCard(b, cell, card);
                }
            }
        }
        rules->SetFocusedBoard(0);
    }
    void Finish() {
        for (int i = 0; i < 4000 && rules->State() != EState::Fini; ++i) {
            rules->Frame(kFrame, kFrame);
        }
    }
    int MatchLines(int board) const { return rules->Boards().GetBoardModel(board).GetMatchLinesCount(); }
};

TEST(BingoBuena, AClaimWithoutLinesIsNoResult) {
    Game g(2, 16, {});
    ASSERT_TRUE(g.NextCard());
    EXPECT_FALSE(g.rules->ExecuteOnBoard(0).Success());
    EXPECT_FALSE(g.rules->ExecuteOnAllBoard().Success());
    EXPECT_EQ(g.rules->GetScore().Report().BuenaCount, 0);
    EXPECT_TRUE(g.events.buenas.empty());
}

TEST(BingoBuena, TheButtonClaimsExactlyTheBoardsItCounts) {
    for (bool multiBoard : {false, true}) {
        SCOPED_TRACE(multiBoard);
        Game g(2, 16, {{"ENABLEBUENABUTTON", 1}}, multiBoard);
        while (g.MatchLines(0) == 0 || g.MatchLines(1) == 0) {
            ASSERT_TRUE(g.NextCard());
            g.DaubEverywhere();
            g.rules->PressSkip();
        }
        // Lines wait for the button; each mark while they wait adds them to the streak again.
        EXPECT_EQ(g.rules->GetScore().Report().BuenaCount, 0);
        EXPECT_GE(g.rules->Run().ActiveStreakCount, g.MatchLines(0) + g.MatchLines(1));
        const int waiting0 = g.MatchLines(0), waiting1 = g.MatchLines(1);
        const size_t heard = g.events.totals.size();
        g.rules->PressBuena();
        // The telemetry hears the total the claim made at once, though no fly-off carries its points.
        ASSERT_GT(g.events.totals.size(), heard);
        EXPECT_EQ(g.events.totals.back(), g.rules->GetScore().Total());
        EXPECT_EQ(g.MatchLines(0), 0);
        EXPECT_EQ(g.MatchLines(1), multiBoard ? 0 : waiting1);
        EXPECT_EQ(g.rules->GetScore().Report().BuenaCount, waiting0 + (multiBoard ? waiting1 : 0));
        ASSERT_EQ(g.events.buenas.size(), 1u);
        EXPECT_EQ(g.events.buenas[0].DaubScore, 0);
    }
}

TEST(BingoBuena, RefreshedLinesTakeNewCardsAndTheBoardNeverBlacksOut) {
    Game g(1, 74, {{"REFRESHLINE", 1}});
    int dealtAgain = 0, daubs = 0;
    while (g.NextCard()) {
        g.DaubEverywhere();
        daubs += g.rules->GetScore().Report().DaubsCount > daubs ? 1 : 0;
        // The line the daub completed may be dealt the called card anew: it is daubed there too.
        const int card = g.events.displayed.back().ID;
        const BoardModel& board = g.rules->Boards().GetBoardModel(0);
        for (int cell = 0; cell < board.CellCount(); ++cell) {
            if (board.CardAt(cell) == card && board.StateAt(cell) == EBoardCardState::Unmarked) {
                ++dealtAgain;
                g.rules->TapCard(0, cell, card);
                EXPECT_EQ(g.rules->GetScore().Report().DaubsCount, ++daubs);
            }
        }
        g.rules->PressSkip();
    }
    g.Finish();
    const ScoreReport& r = g.rules->GetScore().Report();
    EXPECT_GT(dealtAgain, 0);
    EXPECT_EQ(r.BadSkipPenaltyScore, 0) << "no card was skipped while it could still be daubed";
    EXPECT_GE(r.BuenaCount, 1);
    EXPECT_EQ(r.BlackoutCount, 0);
    EXPECT_EQ(r.EndGameBy, "NoCards");
    const auto cards = g.rules->Boards().GetBoardModel(0).Cards();
    EXPECT_EQ(std::set<int>(cards.begin(), cards.end()).size(), cards.size());
}

TEST(BingoBuena, RefreshedBlackoutDealsANewBoardAndEndlessCallsGoOn) {
    Game g(1, 16, {{"REFRESHBLACKOUT", 1}, {"ENDLESSDISPLAY", 1}, {"T", 60}});
    int calls = 0;
    while (g.NextCard()) {
        ++calls;
        g.DaubEverywhere();
        g.rules->PressSkip();
    }
    g.Finish();
    const ScoreReport& r = g.rules->GetScore().Report();
    // Sixteen cards make a board of sixteen: every sixteen calls clear it, and it is dealt again.
    EXPECT_GT(calls, 16);
    EXPECT_GE(g.rules->Run().DisplayDeckRefillCount, 1);
    EXPECT_GE(r.BuenaCount, 10);
    EXPECT_EQ(r.BlackoutCount, 0);
    EXPECT_EQ(r.EndGameBy, "Timeout");
    EXPECT_EQ(g.events.ended, 1);
}

TEST(BingoBuena, AnEndDuringAComboBannerDoesNotScoreItAgain) {
    Game g(1, 16, {});
    g.events.holdCombos = true;
    // Daub until a streak of two or more lines runs, then stop daubing so that it runs out and shows its banner.
    while (g.rules->Run().ActiveStreakCount < 2) {
        ASSERT_TRUE(g.NextCard());
        g.DaubEverywhere();
        g.rules->PressSkip();
    }
    while (g.events.combos.empty()) {
        ASSERT_TRUE(g.NextCard());
        g.rules->PressSkip();
    }
    ASSERT_EQ(g.rules->Run().StreakState, EStreakState::StreakBannerActive);
    const int comboPoints = g.rules->GetScore().Report().ComboBuenaBonus;
    EXPECT_GT(comboPoints, 0);
    EXPECT_TRUE(g.rules->Run().IsBlocked());
    g.rules->AbortGame();
    g.Finish();
    ASSERT_EQ(g.events.ended, 1);
    EXPECT_TRUE(g.events.aborted);
    EXPECT_EQ(g.events.combos.size(), 1u);
    EXPECT_EQ(g.rules->GetScore().Report().ComboBuenaBonus, comboPoints);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
