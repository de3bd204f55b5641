// Whole games played on the rules by taps and presses, frame by frame, with the score worked out by hand.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "games/bingo/tests/rules_fixture.h"

namespace Tivra3PrimeLoteria {
namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so the clocks add up without rounding

// Plays frames until the game ends or the limit passes; each called card is tapped wherever the focused board
// holds it tapAt frames after it showed, and skipped skipAt frames after it showed (never, when skipAt < 0).
int PlayOut(BingoRules& rules, RecordingEvents& events, int tapAt, int skipAt, int limit = 20000) {
    size_t seen = 0;
    int sinceShown = 0;
    int frames = 0;
    while (rules.State() != EState::Fini && frames < limit) {
        rules.Frame(kFrame, kFrame);
        ++frames;
        if (events.displayed.size() != seen) {
            seen = events.displayed.size();
            sinceShown = 0;
            continue;
        }
        ++sinceShown;
        if (rules.CurrentState() != EGameState::Core || events.displayed.empty()) {
            continue;
        }
        const int card = events.displayed.back().ID;
        if (sinceShown == tapAt) {
            const int board = rules.Run().CurrentBoardIndexOnFocus;
            const std::vector<int> cells = rules.Boards().GetBoardModel(board).Cards();
            for (int cell = 0; cell < int(cells.size()); ++cell) {
                if (cells[size_t(cell)] == card) {
                    rules.TapCard(board, cell, card);
                }
            }
        }
        if (sinceShown == skipAt) {
            rules.PressSkip();
        }
    }
    return frames;
}

TEST(BingoPlay, OneBoardToBlackoutScoresEverySubScoreByHand) {
    OneBoardGame g;
    // The deal of this seed, cell by cell from the bottom-left corner, and its call order.
    ASSERT_EQ(g.rules.Boards().GetBoardModel(0).Cards(),
              (std::vector<int>{6, 11, 13, 15, 14, 4, 7, 9, 8, 5, 0, 10, 1, 2, 3, 12}));
    ASSERT_EQ(g.rules.DisplayDeck(), (std::vector<int>{0, 3, 11, 7, 5, 15, 9, 2, 10, 14, 13, 1, 4, 8, 12, 6}));
    g.rules.Begin();
    // Each card is daubed 0.25 s after it shows (inside the 0.5 s start delay, so at full speed), then skipped
    // 0.5 s after it shows, once it is daubed everywhere; the next card follows the skip by 0.2 s.
    PlayOut(g.rules, g.events, 2, 4);
    ASSERT_EQ(g.events.ended, 1);
    const ScoreReport& r = g.rules.GetScore().Report();
    EXPECT_EQ(r.EndGameBy, "Blackout");

    // Marks in call order land on cells 10 14 1 6 9 3 7 13 11 4 2 12 5 8 15 0. No line is full before the 11th
    // (cell 2 closes column 2); then the second diagonal, row 1 with column 1, row 2, row 3 with column 3, and the
    // last cell closes row 0, column 0 and the main diagonal: 1 + 1 + 2 + 1 + 2 + 3 = 10 lines.
    EXPECT_EQ(r.BuenaCount, 10);
    // Every line after the first comes within two calls of the one before, so the streak runs to 10 and is scored
    // at the end: bands up to 2 pay 250, up to 4 pay 500, up to 7 pay 750, beyond pay 1000.
    const int streak = 250 + 250 + 500 + 500 + 750 + 750 + 750 + 1000 + 1000 + 1000;
    EXPECT_EQ(streak, 6750);
    EXPECT_EQ(r.ComboBuenaCount, 9);
    EXPECT_EQ(r.MaxStreakCount, 10);
    // 16 daubs at full speed; 15 skips of daubed cards 0.5 s in, inside the 1.5 s fast window.
    // The clock ran from the first call: 15 cards of 6 frames, the last card's 2 frames to its tap and the frame
    // that ends the game, 94 frames of 0.125 s = 11.75 s, leaving 288 whole seconds of 300.
    const std::vector<std::pair<std::string, int>> expected = {
        {"MATCHES", 16 * 100},
        {"MATCHES\nSPEED BONUS", 16 * 100},
        {"MATCHES\nWRONG", 0},
        {"SKIPS", 15 * 50},
        {"SKIPS\nSPEED BONUS", 15 * 10},
        {"SKIPS\nWRONG", 0},
        {"BUENAS", 10 * 1000},
        {"BUENAS\nSTREAKS", streak},
        {"BLACKOUT!", 1000},
        {"BLACKOUT!\nTIME BONUS", 288 * 100},
        {"PERFECT\nGAME", 2000},
    };
    ASSERT_EQ(g.events.subScores.size(), expected.size());
    int sum = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(g.events.subScores[i].name, expected[i].first);
        EXPECT_EQ(g.events.subScores[i].value, expected[i].second) << expected[i].first;
        sum += expected[i].second;
    }
    EXPECT_EQ(sum, 52650);
    EXPECT_EQ(g.events.submitted, 52650);
    EXPECT_FALSE(g.events.aborted);
    EXPECT_EQ(g.rules.Run().ScoreDisplayed, 52650);
    EXPECT_EQ(g.events.subScores[0].description, "16 x 100 pts");
    EXPECT_EQ(g.events.subScores[6].description, "10 x 1,000 pts");
    EXPECT_EQ(g.events.subScores[9].description, "288s x 100 pts");
    EXPECT_DOUBLE_EQ(g.rules.Locker().ElapsedGameTime.Get(), 11.75);
    for (const auto& [grade, points] : g.events.daubs) {
        EXPECT_EQ(grade, EDaubType::Perfect);
    }
    // Each graded daub sounds its grade: every one was perfect (a daub that completes a line sounds the Buena).
    EXPECT_EQ(std::count(g.events.sounds.begin(), g.events.sounds.end(), "SoundPerfectDaub"),
              std::ptrdiff_t(g.events.daubs.size()));
    EXPECT_GT(g.events.daubs.size(), 0u);
    EXPECT_EQ(std::count(g.events.sounds.begin(), g.events.sounds.end(), "SoundGameEnd"), 1);
    // The six daubs that closed lines were claimed at once and show in their Buenas; the other ten have their
    // grade's callout and light the called card's belt.
    EXPECT_EQ(g.events.daubs.size(), 10u);
    EXPECT_EQ(g.events.goodFlashes, 10);
}

TEST(BingoPlay, LateTapsAndMissedCardsScoreLessAndLosePerfect) {
    OneBoardGame g;
    g.rules.Begin();
    // Never tapped: every call times out open on the board and costs a miss; the deck runs out.
    PlayOut(g.rules, g.events, -1, -1);
    ASSERT_EQ(g.events.ended, 1);
    const ScoreReport& r = g.rules.GetScore().Report();
    EXPECT_EQ(r.EndGameBy, "NoCards");
    EXPECT_EQ(r.BadDaubsCount, 16);
    // Each miss is shown where its card was: the sixteen cards of the board, each once.
    std::vector<int> missed = g.events.missed;
    std::sort(missed.begin(), missed.end());
    EXPECT_EQ(missed, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    // Without a negative score nothing is lost from 0, so the report records nothing lost.
    EXPECT_EQ(r.BadDaubsPenaltyScore, 0);
    EXPECT_EQ(g.events.submitted, 0);
    EXPECT_FALSE(r.CanGetPerfectGame);
}

TEST(BingoPlay, ACardSkippedWhileABoardHoldsItOpenShowsWhereItLay) {
    OneBoardGame g;
    g.rules.Begin();
    // Every call skipped untapped: each skip is wrong, and each shows its card on the board once.
    PlayOut(g.rules, g.events, -1, 4);
    ASSERT_EQ(g.events.ended, 1);
    std::vector<int> skipped = g.events.wrongSkips;
    std::sort(skipped.begin(), skipped.end());
    EXPECT_EQ(skipped, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_TRUE(g.events.missed.empty());
}

TEST(BingoPlay, NegativeScoreKeepsEveryPenaltyAndSubmitsZero) {
    TestSdk sdk;
    auto config = MakeConfig({{"BOARDAMOUNT", 1}}, {{"WILDCARDS", 0}, {"NEGATIVESCORE", 1}, {"FILLPU", 0}});
    GameTuning tuning = ShippedGameTuning();
    tuning.ConfigBoard_1.CardAmount_Min = tuning.ConfigBoard_1.CardAmount_Max = 16;
    DeckManager deck = SmallDeck(16);
    RecordingEvents events;
    BingoRules rules(*config, tuning, deck, 99u, &events);
    rules.Begin();
    // Every card is on the board and every one is skipped at once: sixteen wrong skips of -100, and the cards
    // left open cost no miss as they were skipped.
    PlayOut(rules, events, -1, 2);
    ASSERT_EQ(events.ended, 1);
    const ScoreReport& r = rules.GetScore().Report();
    EXPECT_EQ(r.EndGameBy, "NoCards");
    EXPECT_EQ(r.BadSkipCount, 16);
    EXPECT_EQ(r.BadSkipPenaltyScore, -1600);
    EXPECT_EQ(r.SkipCount, 0);
    EXPECT_EQ(r.BadDaubsCount, 0);
    EXPECT_EQ(rules.Locker().TotalScore.Get(), -1600);
    EXPECT_EQ(rules.Run().ScoreDisplayed, -1600);
    EXPECT_EQ(events.submitted, 0);
    EXPECT_EQ(events.subScores[5].description, "16 x -100");
    EXPECT_EQ(events.subScores[5].value, -1600);
}

TEST(BingoPlay, ThreeBoardsTakeTapsOnlyOnTheBoardInFocus) {
    TestSdk sdk;
    auto config = MakeConfig({{"BOARDAMOUNT", 3}}, {{"WILDCARDS", 0}, {"FILLPU", 0}});
    DeckManager deck = BuiltDeck();
    RecordingEvents events;
    BingoRules rules(*config, ShippedGameTuning(), deck, 4242u, &events);
    rules.Begin();
    // Play until a card is called that two boards hold.
    int first = -1, second = -1, card = -1;
    for (int frame = 0; frame < 4000 && second < 0; ++frame) {
        rules.Frame(kFrame, kFrame);
        if (events.displayed.empty() || events.displayed.back().ID == card) {
            continue;
        }
        card = events.displayed.back().ID;
        first = second = -1;
        for (int b = 0; b < 3; ++b) {
            if (rules.Boards().GetBoardModel(b).Contains(card)) {
                (first < 0 ? first : second) = b;
            }
        }
    }
    ASSERT_GE(second, 0);
    auto cellOf = [&](int board) {
        const auto cells = rules.Boards().GetBoardModel(board).Cards();
        return int(std::find(cells.begin(), cells.end(), card) - cells.begin());
    };
    // The swipe has left board 0 in focus: a tap on another board is refused and changes nothing.
    const int unfocused = first == 0 ? second : first;
    rules.TapCard(unfocused, cellOf(unfocused), card);
    EXPECT_EQ(rules.Boards().GetBoardModel(unfocused).StateAt(cellOf(unfocused)), EBoardCardState::Unmarked);
    EXPECT_EQ(rules.GetScore().Report().DaubsCount, 0);
    // Swiped to each board in turn, the card is daubed on both; the second daub uses the second window.
    for (int b : {first, second}) {
        rules.SetFocusedBoard(b);
        rules.TapCard(b, cellOf(b), card);
        EXPECT_EQ(rules.Boards().GetBoardModel(b).StateAt(cellOf(b)), EBoardCardState::Marked);
    }
    EXPECT_EQ(rules.GetScore().Report().DaubsCount, 2);
    EXPECT_EQ(rules.Run().DaubsForCurrentDisplayedCard, 2);
    // Held by two of three boards, the card is not daubed everywhere, so a skip of it is still taken, and good.
    EXPECT_FALSE(rules.Run().CurrentDisplayedCardFullDaub);
}

TEST(BingoPlay, EveryTapTheBoardTakesClicksAndARefusedOneIsSilent) {
    OneBoardGame g;
    g.rules.Begin();
    while (g.events.displayed.empty()) {
        g.rules.Frame(kFrame, kFrame);
    }
    const std::string click = ShippedGlobalConfig().SoundCardSelection;
    ASSERT_FALSE(click.empty());
    auto clicks = [&] { return std::count(g.events.sounds.begin(), g.events.sounds.end(), click); };
    const int called = g.events.displayed.back().ID;
    const auto cells = g.rules.Boards().GetBoardModel(0).Cards();
    const int at = int(std::find(cells.begin(), cells.end(), called) - cells.begin());
    const int other = at == 0 ? 1 : 0;
    // A tap on a board that is not in front is refused without a sound.
    g.rules.TapCard(1, at, called);
    EXPECT_EQ(clicks(), 0);
    // The called card clicks before its grade sounds; a card not called clicks too, and costs its penalty.
    g.rules.TapCard(0, at, called);
    ASSERT_EQ(clicks(), 1);
    const auto first = std::find(g.events.sounds.begin(), g.events.sounds.end(), click);
    EXPECT_NE(first + 1, g.events.sounds.end()) << "the daub's grade follows the click";
    g.rules.TapCard(0, other, cells[size_t(other)]);
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(g.rules.GetScore().Report().BadDaubsCount, 1);
    // The daubed cell is no longer open: a tap on it again is not taken.
    g.rules.TapCard(0, at, called);
    EXPECT_EQ(clicks(), 2);
}

TEST(BingoPlay, EndlessCallsDealTheDeckAgainWithoutTheCardsNoBoardHoldsOpen) {
    TestSdk sdk;
    auto config =
        MakeConfig({{"BOARDAMOUNT", 1}}, {{"BOARDSIZE", 4}, {"WILDCARDS", 0}, {"FILLPU", 0}, {"ENDLESSDISPLAY", 1}});
    GameTuning tuning = ShippedGameTuning();
    tuning.ConfigBoard_1.CardAmount_Min = tuning.ConfigBoard_1.CardAmount_Max = 16;
    DeckManager deck = SmallDeck(16);
    RecordingEvents events;
    BingoRules rules(*config, tuning, deck, 20261230u, &events);
    rules.Begin();
    // The first three calls are daubed, the rest run out open on the board.
    std::set<int> daubed;
    size_t seen = 0;
    for (int frame = 0; frame < 20000 && rules.Run().DisplayDeckRefillCount == 0; ++frame) {
        rules.Frame(kFrame, kFrame);
        if (events.displayed.size() == seen || rules.CurrentState() != EGameState::Core) {
            continue;
        }
        seen = events.displayed.size();
        if (daubed.size() < 3) {
            const int card = events.displayed.back().ID;
            const auto cells = rules.Boards().GetBoardModel(0).Cards();
            rules.TapCard(0, int(std::find(cells.begin(), cells.end(), card) - cells.begin()), card);
            daubed.insert(card);
        }
    }
    // The deck's sixteen are called, then dealt again without the three daubed: calling goes on.
    ASSERT_EQ(rules.Run().DisplayDeckRefillCount, 1);
    EXPECT_EQ(seen, 17u);
    const std::vector<int> again = rules.DisplayDeck();
    EXPECT_EQ(again.size(), 13u);
    EXPECT_EQ(rules.Run().DisplayDeckTotalAmount, 13);
    for (int card : again) {
        EXPECT_EQ(daubed.count(card), 0u) << card;
    }
    EXPECT_EQ(daubed.count(events.displayed.back().ID), 0u);
    EXPECT_EQ(events.ended, 0);
    EXPECT_NE(rules.State(), EState::Fini);
}

TEST(BingoPlay, AnEarlierCallDaubedLateEarnsItsPointsButFillsNeitherTheSlotsNorTheMeter) {
    TestSdk sdk;
    auto config =
        MakeConfig({{"BOARDAMOUNT", 1}}, {{"BOARDSIZE", 4}, {"WILDCARDS", 0}, {"MINIGAMES", std::string("All")}});
    GameTuning tuning = ShippedGameTuning();
    tuning.ConfigBoard_1.CardAmount_Min = tuning.ConfigBoard_1.CardAmount_Max = 16;
    DeckManager deck = SmallDeck(16);
    RecordingEvents events;
    BingoRules rules(*config, tuning, deck, 20261230u, &events);
    rules.Begin();
    auto fills = [&] {
        float sum = 0;
        for (const PowerUpData& slot : rules.PowerUps().Slots()) {
            sum += slot.FillAmount;
        }
        return std::pair{sum, rules.MiniGames().FillProgress()};
    };
    auto tap = [&](int card) {
        const auto cells = rules.Boards().GetBoardModel(0).Cards();
        rules.TapCard(0, int(std::find(cells.begin(), cells.end(), card) - cells.begin()), card);
    };
    // The first call runs out untapped; the second is called.
    while (events.displayed.size() < 2) {
        rules.Frame(kFrame, kFrame);
    }
    const int first = events.displayed[0].ID, second = events.displayed[1].ID;
    const auto before = fills();
    const int total = rules.Locker().TotalScore.Get();
    tap(first);
    ASSERT_FALSE(events.daubs.empty());
    EXPECT_EQ(events.daubs.back().first, EDaubType::Late);
    EXPECT_GT(events.daubs.back().second, 0);
    EXPECT_EQ(rules.Locker().TotalScore.Get(), total + events.daubs.back().second);
    EXPECT_EQ(fills(), before);
    // The card on call, daubed on time, fills both.
    tap(second);
    EXPECT_NE(events.daubs.back().first, EDaubType::Late);
    EXPECT_GT(fills().first, before.first);
    EXPECT_GT(fills().second, before.second);
}

TEST(BingoPlay, ASkipTooSoonAfterTheCallOrASecondSkipOfTheSameCardIsDropped) {
    OneBoardGame g;
    int skipped = 0;
    g.rules.Delegates().AddSkippedCardEvent([&] { ++skipped; });
    g.rules.Begin();
    while (g.events.displayed.empty()) {
        g.rules.Frame(kFrame, kFrame);
    }
    // The card has only just been called: the skip's dead time (0.2 s) has not passed, not even after one frame.
    g.rules.PressSkip();
    g.rules.Frame(kFrame, kFrame);
    g.rules.PressSkip();
    EXPECT_EQ(skipped, 0);
    EXPECT_TRUE(g.events.skips.empty());
    g.rules.Frame(kFrame, kFrame);
    g.rules.PressSkip();
    EXPECT_EQ(skipped, 1);
    ASSERT_EQ(g.events.skips.size(), 1u);
    // Every card of this deck is on the board: the skip was a wrong one, and the next call waits its delay.
    EXPECT_EQ(g.events.skips.back().first, ESkipType::Miss);
    EXPECT_TRUE(g.rules.Run().CurrentDisplayedCardSkipped);
    EXPECT_FLOAT_EQ(g.rules.Run().AutoSkipDelay, g.tuning.NewCardSkipButtonDelayInSec);
    g.rules.PressSkip();
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(g.events.skips.size(), 1u);
}

TEST(BingoPlay, WrongDaubsCostOnePenaltyEachHalfSecond) {
    OneBoardGame g;
    g.rules.Begin();
    while (g.events.displayed.empty()) {
        g.rules.Frame(kFrame, kFrame);
    }
    const int called = g.events.displayed.back().ID;
    const auto cells = g.rules.Boards().GetBoardModel(0).Cards();
    const int other = cells[0] == called ? 1 : 0;
    g.rules.TapCard(0, other, cells[size_t(other)]);
    g.rules.TapCard(0, other, cells[size_t(other)]);
    EXPECT_EQ(g.rules.GetScore().Report().BadDaubsCount, 1);
    for (int i = 0; i < 4; ++i) {
        g.rules.Frame(kFrame, kFrame);
    }
    g.rules.TapCard(0, other, cells[size_t(other)]);
    EXPECT_EQ(g.rules.GetScore().Report().BadDaubsCount, 2);
    EXPECT_EQ(g.rules.Boards().GetBoardModel(0).StateAt(other), EBoardCardState::Unmarked);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria

namespace Tivra3PrimeLoteria {
namespace {

TEST(BingoPlay, AnAbsenceBeyondTheAllowanceRunsTheClockOnceAndMayTimeOut) {
    for (double away : {4.0, 25.0, 400.0}) {
        SCOPED_TRACE(away);
        TestSdk sdk;
        auto config = MakeConfig({{"BOARDAMOUNT", 1}}, {{"PT", 10}, {"T", 300}});
        RecordingEvents events;
        DeckManager deck = BuiltDeck();
        BingoRules rules(*config, ShippedGameTuning(), deck, 5150u, &events);
        rules.Begin();
        while (events.displayed.empty()) {
            rules.Frame(kFrame, kFrame);
        }
        const double before = rules.Locker().ElapsedGameTime.Get();
        rules.OnApplicationPause(true);
        rules.OnApplicationPause(false, away);
        // The return opens the settings screen, and its first frame carries the whole absence.
        rules.SetSettingsOpen(true);
        rules.Frame(away, kFrame);
        rules.SetSettingsOpen(false);
        const double charged = std::max(0.0, away - 10);
        EXPECT_DOUBLE_EQ(rules.Locker().ElapsedGameTime.Get(), before + charged);
        EXPECT_EQ(rules.Run().PendingEndGameType, away > 300 ? EEndgameType::Timeout : EEndgameType::None);
    }
}

}  // namespace
}  // namespace Tivra3PrimeLoteria

namespace Tivra3PrimeLoteria {
namespace {

// The end says what ended it once: a time-out at the end's start, before the play is over, an abort at its close,
// after; then the game is submitted and the end's routine is done.
TEST(BingoPlay, TheEndSaysWhatEndedItOnceAtItsStartOrItsClose) {
    for (const bool timeout : {true, false}) {
        SCOPED_TRACE(timeout);
        TestSdk sdk;
        auto config = MakeConfig({{"BOARDAMOUNT", 1}}, {{"T", 4}});
        RecordingEvents events;
        DeckManager deck = BuiltDeck();
        BingoRules rules(*config, ShippedGameTuning(), deck, 77u, &events);
        rules.Begin();
        while (events.displayed.empty()) {
            rules.Frame(kFrame, kFrame);
        }
        if (!timeout) {
            rules.AbortGame();
        }
        for (int frame = 0; frame < 60 * 40 && events.ended == 0; ++frame) {
            rules.Frame(kFrame, kFrame);
        }
        ASSERT_EQ(events.ended, 1);
        const EEndgameType type = timeout ? EEndgameType::Timeout : EEndgameType::Abort;
        EXPECT_EQ(events.endCallouts, (std::vector<std::pair<EEndgameType, bool>>{{type, timeout}}));
        EXPECT_EQ(events.endSteps,
                  timeout ? (std::vector<std::string>{"words", "over"}) : (std::vector<std::string>{"over", "words"}));
        EXPECT_EQ(EndGameSequenceGameState::GetCalloutTextByEndGameType(type).empty(), !timeout);
    }
}

TEST(BingoPlay, TheMoodRisesWithTheScoreAndAsTheClockRunsDown) {
    OneBoardGame g;
    std::vector<int> excitement, tension;
    g.rules.Mood().onExcitementLevelChange = [&](int l) { excitement.push_back(l); };
    g.rules.Mood().onTensionLevelChange = [&](int l) { tension.push_back(l); };
    g.rules.Begin();
    PlayOut(g.rules, g.events, 2, 4);
    // The hand-scored game passes 3000 and 8000 points before its end; its clock never reaches two minutes left.
    ASSERT_GE(excitement.size(), 3u);
    EXPECT_EQ(excitement[0], 0);
    EXPECT_EQ(excitement[1], 1);
    EXPECT_EQ(excitement[2], 2);
    EXPECT_EQ(tension, (std::vector<int>{0}));
}

TEST(BingoPlay, ATimeFreezeHoldsTheCardTimerForItsWallTimeAndTwoFreezesAdd) {
    struct FreezeEvents : RecordingEvents {
        int starts = 0;
        int ends = 0;
        void TimeFreezeStart() override { ++starts; }
        void TimeFreezeEnds() override { ++ends; }
    };
    OneBoardGame game;
    FreezeEvents events;
    BingoRules rules{*game.config, game.tuning, game.deck, 20261230u, &events};
    rules.Begin();
    while (rules.CurrentState() != EGameState::Core || events.displayed.empty()) {
        rules.Frame(kFrame, kFrame);
    }
    rules.Frame(kFrame, kFrame);
    rules.TriggerFreezeTimer(1.0f);
    const float held = rules.Run().CardDisplayTimer;
    for (int i = 0; i < 4; ++i) {
        rules.Frame(kFrame, kFrame);
    }
    rules.TriggerFreezeTimer(1.0f);  // half a second left plus one more
    EXPECT_FLOAT_EQ(rules.Run().CurrentPowerUpFreezeTimer, 1.0f);
    for (int i = 0; i < 11; ++i) {
        rules.Frame(kFrame, kFrame);
    }
    EXPECT_FLOAT_EQ(rules.Run().CardDisplayTimer, held);
    EXPECT_EQ(events.ends, 0);
    rules.Frame(kFrame, kFrame);  // 1.5 s of wall time since the second freeze
    EXPECT_EQ(events.starts, 2);
    EXPECT_EQ(events.ends, 1);
    EXPECT_FALSE(rules.Run().CardDisplayTimerPaused);
    rules.Frame(kFrame, kFrame);
    EXPECT_LT(rules.Run().CardDisplayTimer, held);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria

namespace Tivra3PrimeLoteria {
namespace {

// GO! held in the countdown speeds it until its last 1.25 s; a hold too early is refused, and an open menu holds
// everything still. The shipped countdown is 3 s.
TEST(BingoPlay, TheAccelerateButtonSpeedsTheCountdownOnlyWhileHeldAndAllowed) {
    OneBoardGame g;
    g.rules.Begin();
    ASSERT_EQ(g.rules.CurrentState(), EGameState::CountDown);
    g.rules.PressAccel(true);
    EXPECT_EQ(g.rules.TimeScaleTarget(), 1.0f) << "before the skip delay";
    EXPECT_FALSE(g.rules.CountdownSkipped());
    while (g.rules.StateTime() <= g.tuning.CountdownDelayToAllowSkipInSec) {
        g.rules.Frame(kFrame, kFrame);
    }
    g.rules.PressAccel(true);
    EXPECT_TRUE(g.rules.CountdownSkipped());
    EXPECT_EQ(g.rules.TimeScaleTarget(), g.tuning.CountDownAccelTime);
    // Still held, but the last 1.25 s take no acceleration.
    while (g.rules.StateTime() < g.tuning.CountdownTimeInSec - 1.25f) {
        EXPECT_EQ(g.rules.TimeScaleTarget(), g.tuning.CountDownAccelTime);
        g.rules.Frame(kFrame, kFrame);
    }
    EXPECT_EQ(g.rules.TimeScaleTarget(), 1.0f);
    g.rules.PressAccel(true);
    EXPECT_EQ(g.rules.TimeScaleTarget(), 1.0f) << "a new hold in the last moments is refused";
    // Core play takes none.
    while (g.rules.CurrentState() == EGameState::CountDown) {
        g.rules.Frame(kFrame, kFrame);
    }
    g.rules.PressAccel(true);
    EXPECT_EQ(g.rules.TimeScaleTarget(), 1.0f);
}

// The settings screen stops the game timer: opened in the countdown, play begins at once (with the time standing
// still while the settings stay open); opened over a called card, that card's daub earns its points without the
// speed bonus, and the next card's daubs earn it again.
TEST(BingoPlay, TheSettingsStopTheGameTimerTheCountdownEndsAndTheCardsSpeedBonusIsGone) {
    OneBoardGame g;
    g.rules.Begin();
    g.rules.Frame(kFrame, kFrame);
    ASSERT_EQ(g.rules.CurrentState(), EGameState::CountDown);
    g.rules.SetSettingsOpen(true);
    EXPECT_EQ(g.rules.CurrentState(), EGameState::Core);
    EXPECT_EQ(g.rules.TimeScaleTarget(), 0.0f);
    for (int i = 0; i < 8; ++i) {
        g.rules.Frame(kFrame, 0);
    }
    EXPECT_TRUE(g.events.displayed.empty()) << "no card is called while the settings are open";
    g.rules.SetSettingsOpen(false);
    // Two cards: the first daubed after the settings were opened and closed over it, the second without.
    const ScoreReport& r = g.rules.GetScore().Report();
    int bonusBefore = 0;
    for (int card = 0; card < 2; ++card) {
        const size_t seen = g.events.displayed.size();
        while (g.events.displayed.size() == seen) {
            g.rules.Frame(kFrame, kFrame);
        }
        // Into the card's daub time, still inside its perfect window.
        for (int i = 0; i < 6; ++i) {
            g.rules.Frame(kFrame, kFrame);
        }
        if (card == 0) {
            g.rules.SetSettingsOpen(true);
            g.rules.Frame(kFrame, 0);
            g.rules.SetSettingsOpen(false);
        }
        const int id = g.events.displayed.back().ID;
        const std::vector<int> cells = g.rules.Boards().GetBoardModel(0).Cards();
        const int cell = int(std::find(cells.begin(), cells.end(), id) - cells.begin());
        bonusBefore = r.DaubsSpeedBonusScore;
        g.rules.TapCard(0, cell, id);
        EXPECT_EQ(r.DaubsCount, card + 1);
        EXPECT_EQ(r.DaubsScore, 100 * (card + 1));
        EXPECT_EQ(r.DaubsSpeedBonusScore - bonusBefore, card == 0 ? 0 : 100) << "card " << card;
    }
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
