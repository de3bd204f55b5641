/*
 * Plays whole games against the rules and checks what reaches the recording output: scores,
 * statistics, analytics and hints. The tests put their settings into join and start before Begin,
 * spell words from the front faces of chosen cubes, and move the clock by writing `now`. Time
 * running out is noticed when the remaining time is read, so several tests jump ahead and call
 * GetTimeRemainingSeconds just for that effect.
 */
#include "games/lettercubes/tests/rules_fixture.h"

namespace Tivra3PrimeLexitileCubes {
namespace {

std::string StatValue(const std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat>& stats, const std::string& name) {
    for (const auto& s : stats) {
        if (s.name == name) {
            return s.value;
        }
    }
    // A marker no stat is expected to hold, so a missing stat can be told from one whose value is
    // empty, as BEST WORD is when no word was made.
    return "<none>";
}

TEST_F(RulesTest, TheClockEndsTheGameAfterItsTime) {
    Begin();
    // Nobody taps: the pregame countdown (3 s from the start) starts the clock.
    EXPECT_FALSE(game->GameClockStarted);
    while (now < game->PregameStartTime() + 3.01) {
        Step(1.0f / 60);
    }
    EXPECT_TRUE(game->GameClockStarted);
    EXPECT_EQ(out.lightMessages.back(), "Timer Started!");
    const double clockStart = game->StartTime();
    EXPECT_DOUBLE_EQ(clockStart, game->PregameStartTime() + 3);
    now = clockStart + 239.9;
    EXPECT_GT(game->GetTimeRemainingSeconds(), 0);
    EXPECT_FALSE(game->GameEnded);
    // Exactly 240 seconds is already over: the read on the next line ends the game without a Step.
    // The score is submitted at once, while the results appear only with the Step further down.
    now = clockStart + 240;
    game->GetTimeRemainingSeconds();
    EXPECT_TRUE(game->GameEnded);
    EXPECT_FALSE(game->GameWon);
    EXPECT_EQ(out.finishCount, 1);
    EXPECT_EQ(out.finishedScore, 0);
    // With no word made, the best word is empty and the average 0.
    EXPECT_EQ(StatValue(out.stats, "BEST WORD"), "");
    EXPECT_EQ(StatValue(out.stats, "AVG WORD\nSCORE"), "0");
    EXPECT_EQ(out.subScores.at(0).name, "FINAL SCORE");
    Step(1.0f / 60);
    EXPECT_EQ(out.resultsShown, 1);
    now += 100;
    game->GameOver(true, false);
    EXPECT_EQ(out.finishCount, 1) << "submitted once";
}

// At 10 points a second, 12.5 s give 125 and 12.75 s give 127.5, which is cut to 127. No word is
// made, so the submitted score is the bonus alone.
TEST_F(RulesTest, TimeBonusTruncates) {
    start["SPSR"] = 10;
    join["CHP"] = 1;
    for (double left : {12.5, 12.75}) {
        // The recorder outlives the game, so it is replaced before each new one; otherwise the
        // first round's results would still be in it.
        out = RecordingOutput();
        Begin(Store({{6, "C"}, {7, "A"}, {8, "T"}}));
        game->StartClockIfNotStarted(false);
        now = game->StartTime() + 240 - left;
        game->GameOver(true, false);
        const GameScore score = game->ComputeScore();
        EXPECT_EQ(score.TimeBonus, left == 12.5 ? 125 : 127);
        EXPECT_EQ(out.finishedScore, score.TimeBonus);
    }
}

TEST_F(RulesTest, TimeExtensionAndTheStatThatShowsIt) {
    join["TA"] = 0.5;
    // QUIZ, 27 points, adds 13.5 s at half a second a point.
    Begin(Store({{3, "Q"}, {4, "U"}, {5, "I"}, {7, "Z"}}));
    Spell({Front(3), Front(4), Front(5), Front(7)});
    game->Submit();
    EXPECT_DOUBLE_EQ(game->BonusGameTime(), 13.5);
    ASSERT_EQ(out.timeFlyouts.size(), 1u);
    game->GameOver(false, true);
    EXPECT_EQ(StatValue(out.stats, "TIME EXTENSION"), "13.5");
    // With TA set, the time extension is listed and the average is not. The next test leaves TA
    // unset, ends its game with the same arguments and does find the average.
    EXPECT_EQ(StatValue(out.stats, "AVG WORD\nSCORE"), "<none>");
    EXPECT_TRUE(out.finishedAborted);
    EXPECT_EQ(out.finishedScore, 27) << "an aborted game submits its whole score";
}

TEST_F(RulesTest, AverageIsTruncatedAndCountsTheTimeBonus) {
    start["SPSR"] = 1;
    Begin(Store({{6, "C"}, {7, "A"}, {8, "T"}, {3, "S"}}));
    Spell({Front(6), Front(7), Front(8)});  // CAT
    game->Submit();
    const int cat = game->MoveScore();
    EXPECT_EQ(cat, 3 * 2 + 1 + 1 * 3) << "C doubled, A plain, T tripled";
    Spell({Front(7), Front(8)});  // AT
    game->Submit();
    game->StartClockIfNotStarted(false);
    now = game->StartTime() + 240 - 20;  // 20 s left: 20 bonus points
    game->GameOver(false, true);
    // 10 for CAT, 4 for AT and 20 for the time make 34, and over two words that is 17. Without the
    // time bonus the average would be 7.
    const int total = cat + 4 + 20;
    EXPECT_EQ(out.finishedScore, total);
    EXPECT_EQ(StatValue(out.stats, "AVG WORD\nSCORE"), std::to_string(total / 2));
    EXPECT_EQ(StatValue(out.stats, "BEST WORD"), "CAT");
}

// The letters are selected but never submitted; the timeout does that itself, before the final
// score is taken.
TEST_F(RulesTest, TimeOutSubmitsAPendingWordOfTwoLetters) {
    Begin(Store({{6, "C"}, {7, "A"}, {8, "T"}}));
    Spell({Front(7), Front(8)});
    game->StartClockIfNotStarted(false);
    now = game->StartTime() + 241;
    game->GetTimeRemainingSeconds();
    EXPECT_TRUE(game->GameEnded);
    EXPECT_EQ(out.finishedScore, 4) << "AT: 1 + 3";
    // A one-letter selection is dropped.
    out = RecordingOutput();
    Begin(Store({{6, "C"}, {7, "A"}, {8, "T"}}));
    Spell({Front(7)});
    game->StartClockIfNotStarted(false);
    now = game->StartTime() + 241;
    game->GetTimeRemainingSeconds();
    EXPECT_EQ(out.finishedScore, 0);
    EXPECT_TRUE(out.usedWords.empty());
}

TEST_F(RulesTest, TimeOutWhosePendingWordBreaksTheLastCubeIsAWin) {
    join["CHP"] = 1;
    Begin(Store({{6, "C"}, {7, "A"}, {8, "T"}}));
    // Every cube but 7 and 8 breaks first (double taps with DC would do; here the stack is worn directly by words).
    for (int id = 0; id < kCubeCount; ++id) {
        if (id != 7 && id != 8) {
            // Stack() gives const access, hence the cast. Cubes destroyed this way bypass Submit
            // and earn nothing, so the final 4 comes from AT alone.
            const_cast<CubeStack&>(game->Stack()).DestroyCube(id);
        }
    }
    Spell({Front(7), Front(8)});
    game->StartClockIfNotStarted(false);
    now = game->StartTime() + 241;
    game->GetTimeRemainingSeconds();
    // The pending word is played before the outcome is settled, so clearing the stack wins even
    // though the time is up. The win and the timeout together must still submit only once.
    EXPECT_TRUE(game->GameWon);
    EXPECT_EQ(out.finishCount, 1);
    EXPECT_EQ(out.finishedScore, 4);
}

// Of three spelled words only AT counts. TA is refused, and CAT is taken back before it is
// submitted, so its doubled C leaves the double letter count at 0.
TEST_F(RulesTest, AnalyticsOfAGame) {
    Begin(Store({{6, "C"}, {7, "A"}, {8, "T"}, {3, "S"}}));
    Spell({Front(7), Front(8)});  // AT, 4
    game->Submit();
    Spell({Front(8), Front(7)});  // TA, invalid
    game->Submit();
    Spell({Front(6), Front(7), Front(8)});
    game->Undo();
    game->Clear();
    game->GameOver(false, true);
    const tivra::Value& a = out.analytics;
    EXPECT_EQ(a["Word_Created"].IntOr(0), 1);
    EXPECT_EQ(a["Word_Length_2"].IntOr(0), 1);
    EXPECT_EQ(a["Points_4"].IntOr(0), 1);
    EXPECT_EQ(a["BonusTile_TripleLetter"].IntOr(-1), 1);
    // The fallback of -1 makes this fail if the key is absent: the zero has to be recorded, not
    // merely missing.
    EXPECT_EQ(a["BonusTile_DoubleLetter"].IntOr(-1), 0);
    EXPECT_EQ(a["UndoUsed"].IntOr(0), 1);
    EXPECT_EQ(a["Clear_Tray"].IntOr(0), 1);
    EXPECT_EQ(a["WonGame"].StringOr(""), "False");
    EXPECT_EQ(a["Score_GameScore"].StringOr(""), "4");
}

TEST_F(RulesTest, HintsWaitAndStandStillUnderTheSettings) {
    Begin();
    // Without this stored mark the player counts as new, which the pointing hint depends on.
    out.stored.erase("hasTouchedAFace");
    game->ProcessPointerDown(false);
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Step(1.0f / 60);
    }
    // Four seconds under the settings screen do not count.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        now += 1.0 / 60;
        // Update is called directly, with true for the open settings, so `now` has to be moved by
        // hand here.
        game->Update(1.0f / 60, true);
    }
    EXPECT_FALSE(out.pointy);
    // 70 frames add about 1.17 s to the 4 s counted before, so the hint is due somewhere between 4
    // and 5.17 s of play. Had the settings time counted, 8 s would have passed and the check above
    // would have found it showing. About 5.1 s later it is gone again.
    for (int frame = 0; frame < 70; ++frame) {
        Step(1.0f / 60);
    }
    EXPECT_TRUE(out.pointy);
    for (int frame = 0; frame < 60 * 5 + 5; ++frame) {
        Step(1.0f / 60);
    }
    EXPECT_FALSE(out.pointy);
}

}  // namespace
}  // namespace Tivra3PrimeLexitileCubes
