// The game's event hub: its listeners' order and counts, and the rules raising each event where it happens.
#include <string>
#include <vector>

#include "games/bingo/tests/rules_fixture.h"

namespace Tivra3PrimeLoteria {
namespace {

// An eighth of a second is exact in binary, so adding up frames brings no rounding error, and
// eight frames make one second.
constexpr float kFrame = 0.125f;

TEST(BingoDelegates, ListenersRunInOrderTwiceWhenAttachedTwiceAndOneRemovalTakesOne) {
    GameDelegates hub;
    std::vector<std::string> heard;
    const int first = hub.AddSkippedCardEvent([&] { heard.push_back("a"); });
    hub.AddSkippedCardEvent([&] { heard.push_back("b"); });
    const int again = hub.AddSkippedCardEvent([&] { heard.push_back("a"); });
    hub.EmitSkippedCardEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "a"}));
    heard.clear();
    // Removal goes by the number handed out, not by what the listener does: the later "a" goes and
    // the earlier one keeps its place before "b".
    hub.RemoveSkippedCardEvent(again);
    hub.EmitSkippedCardEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    hub.RemoveSkippedCardEvent(first);
    heard.clear();
    hub.EmitSkippedCardEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));

    // Nobody listens: nothing happens. A listener that raises another event runs that one's listeners first.
    hub.EmitBuenaActiveEvent();
    hub.EmitStreakLostByTimeoutEvent();
    hub.EmitBeginEndGame(EEndgameType::Abort);
    heard.clear();
    // The inner event runs to its end inside the outer listener and is not queued, so "blocked" is
    // noted before "card". It is found although its listener is attached later, because listeners
    // are looked up when the event is raised.
    hub.AddCardDisplayed([&] {
        hub.EmitScreenBlockedUpdate();
        heard.push_back("card");
    });
    hub.AddScreenBlockedUpdate([&] { heard.push_back("blocked"); });
    hub.EmitCardDisplayedEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"blocked", "card"}));
}

TEST(BingoDelegates, AWholeGameRaisesItsEventsWhereTheyHappen) {
    OneBoardGame g;
    GameDelegates& hub = g.rules.Delegates();
    std::vector<std::string> log;
    int cards = 0, daubLines = 0, blocks = 0;
    std::vector<int> tension;
    // The listeners go on before Begin, since Begin itself already raises tension level 0.
    hub.MoodTensionLevelChange.Add([&](int level) { tension.push_back(level); });
    hub.AddGameControllerStateChanged([&](EState s) { log.push_back("controller " + std::to_string(int(s))); });
    hub.AddGameStateChanged([&](EGameState prev, EGameState next) {
        // Set before it is entered: the state is the new one, its time not yet run.
        EXPECT_EQ(g.rules.CurrentState(), next);
        log.push_back("state " + std::to_string(int(prev)) + ">" + std::to_string(int(next)));
    });
    hub.AddCardDisplayed([&] { ++cards; });
    hub.AddBuenaAvailableUpdated([&] { ++daubLines; });
    hub.AddScreenBlockedUpdate([&] { ++blocks; });
    hub.AddBeginEndGame([&](EEndgameType type) { log.push_back("begin end " + std::to_string(int(type))); });
    // A total of -1 would remain if the end were not raised, and the comparison with the submitted
    // score would fail.
    int endTotal = -1;
    hub.AddEndGame([&](const ScoreReport&, const DataLockerState& locker) {
        // The score was handed on first.
        EXPECT_EQ(g.events.ended, 1);
        endTotal = locker.TotalScore.Get();
        log.push_back("end");
    });
    hub.AddOnGamePause([&](bool paused) { log.push_back(paused ? "pause" : "resume"); });

    g.rules.Begin();
    EXPECT_EQ(tension, std::vector<int>{0});
    bool paused = false;
    // The limit of 20000 frames is 2500 s of play. A game that gets stuck then fails the check on
    // its state below and does not hang the run.
    for (int frame = 0; frame < 20000 && g.rules.State() != EState::Fini; ++frame) {
        g.rules.Frame(kFrame, kFrame);
        // The settings are opened and closed once, within a single frame, so the log must hold
        // exactly one "pause" and one "resume".
        if (g.rules.CurrentState() == EGameState::Core && !paused) {
            paused = true;
            g.rules.SetSettingsOpen(true);
            g.rules.SetSettingsOpen(false);
        }
        if (g.rules.CurrentState() != EGameState::Core || g.events.displayed.empty()) {
            continue;
        }
        const int card = g.events.displayed.back().ID;
        const std::vector<int> cells = g.rules.Boards().GetBoardModel(0).Cards();
        for (int cell = 0; cell < int(cells.size()); ++cell) {
            // The same card stays on display for many frames. Checking the mark keeps a cell that
            // was already daubed from being tapped again on each of them.
            if (cells[size_t(cell)] == card && !g.rules.Boards().GetBoardModel(0).IsCardMarked(cell, card)) {
                g.rules.TapCard(0, cell, card);
            }
        }
    }
    ASSERT_EQ(g.rules.State(), EState::Fini);
    EXPECT_EQ(cards, int(g.events.displayed.size()));
    EXPECT_GE(daubLines, 16);
    EXPECT_GT(blocks, 0);
    EXPECT_EQ(endTotal, g.events.submitted);
    // The whole list is compared, so an event raised twice or out of turn fails too. The numbers
    // are the enums' values, and renumbering those means changing these texts.
    const std::vector<std::string> want = {"controller 4",  // playing
                                           "pause",        "resume", "begin end 1", "state 3>8", "controller 5", "end"};
    std::vector<std::string> seen;
    for (const std::string& entry : log) {
        if (entry.rfind("state 0", 0) == 0 || entry == "state 1>3") {
            continue;  // the countdown's way in
        }
        seen.push_back(entry);
    }
    EXPECT_EQ(seen, want);
}

TEST(BingoDelegates, AMiniGameRewardWithNoMiniGameStateCurrentReachesNobody) {
    OneBoardGame g;
    g.rules.Begin();
    // At most 200 frames, 25 s, to get through the countdown. The check after the loop stops the
    // test if play was not reached.
    for (int frame = 0; frame < 200 && g.rules.CurrentState() != EGameState::Core; ++frame) {
        g.rules.Frame(kFrame, kFrame);
    }
    ASSERT_EQ(g.rules.CurrentState(), EGameState::Core);
    const int before = g.rules.Locker().TotalScore.Get();
    // Both events are raised by hand during ordinary play. The 500 points must not reach the
    // score, and the outro must not move the game to another state.
    g.rules.Delegates().EmitMiniGameRewardEarned(500, 0, PowerUpType::_INVAlID);
    g.rules.Delegates().EmitCompleteMiniGameOutro();
    EXPECT_EQ(g.rules.Locker().TotalScore.Get(), before);
    EXPECT_EQ(g.rules.CurrentState(), EGameState::Core);
}

TEST(BingoDelegates, AStreakOfOneLineThatRunsOutSaysSoOnceWithNoCombo) {
    OneBoardGame g;
    int lost = 0, updates = 0;
    g.rules.Delegates().AddStreakLostByTimeout([&] { ++lost; });
    g.rules.Delegates().AddStreakStateUpdate([&] { ++updates; });
    g.rules.Begin();
    // The first eleven calls are daubed (the eleventh closes the board's first line), the rest are left to run out.
    size_t seen = 0;
    for (int frame = 0; frame < 20000 && g.rules.State() != EState::Fini; ++frame) {
        g.rules.Frame(kFrame, kFrame);
        // Each card is handled once, on the first frame of play that shows it. A card that appears
        // outside Core is not yet counted as seen, so it is still handled when play is back.
        if (g.events.displayed.size() == seen || g.rules.CurrentState() != EGameState::Core) {
            continue;
        }
        seen = g.events.displayed.size();
        if (seen <= 11) {
            const int card = g.events.displayed.back().ID;
            const std::vector<int> cells = g.rules.Boards().GetBoardModel(0).Cards();
            for (int cell = 0; cell < int(cells.size()); ++cell) {
                if (cells[size_t(cell)] == card) {
                    g.rules.TapCard(0, cell, card);
                }
            }
        }
        // This runs right after the eleventh card's tap: the line is already counted, and its
        // streak has not yet had time to run out.
        if (seen == 11) {
            EXPECT_EQ(g.rules.GetScore().Report().BuenaCount, 1);
            EXPECT_EQ(lost, 0);
        }
    }
    ASSERT_EQ(g.events.ended, 1);
    EXPECT_EQ(lost, 1);
    EXPECT_GT(updates, 0);
    // One line only opened the chance of a streak. When the time runs out the loss is told once,
    // no combo is paid, and the state goes back to None.
    EXPECT_TRUE(g.events.combos.empty());
    EXPECT_EQ(g.rules.GetScore().Report().ComboBuenaCount, 0);
    EXPECT_EQ(g.rules.Run().StreakState, EStreakState::None);
}

TEST(BingoDelegates, AWrongSkipNamesItsCard) {
    OneBoardGame g;
    std::vector<int> wrong;
    int skipped = 0;
    g.rules.Delegates().AddWrongDaubOrSkipEvent([&](int id) { wrong.push_back(id); });
    g.rules.Delegates().AddSkippedCardEvent([&] { ++skipped; });
    g.rules.Begin();
    // The loop ends with the first skip that counts, so the card last displayed is still the one
    // that was skipped.
    for (int frame = 0; frame < 400 && skipped == 0; ++frame) {
        g.rules.Frame(kFrame, kFrame);
        // The button is pressed on frames 7, 15, 23 and so on, once a second, because a press may
        // come when a skip is not taken.
        if (g.rules.CurrentState() == EGameState::Core && !g.events.displayed.empty() && frame % 8 == 7) {
            g.rules.PressSkip();
        }
    }
    ASSERT_EQ(skipped, 1);
    // Every card of this deck lies on the board, so the skip was a wrong one.
    ASSERT_FALSE(wrong.empty());
    EXPECT_EQ(wrong.front(), g.events.displayed.back().ID);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
