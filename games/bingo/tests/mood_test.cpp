/*
 * Checks how time left and score become two mood levels, and how those drive the music.
 * MoodManager compares each value with the breakpoints of the chosen board count and calls its
 * listeners when a level moves. The first two tests feed it numbers directly, while the last runs
 * whole rules so that the game clock supplies them.
 */
#include "games/bingo/rules/mood.h"
#include "games/bingo/tests/rules_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tivra3PrimeLoteria {
namespace {

TEST(BingoMood, LevelsFollowTheBreakpointsAndAnnounceChangesOnly) {
    MoodTuning tuning;
    // Tension counts the breakpoints at or above the seconds left: 45 is under 120 and 60 but not
    // 20, so level 2. Excitement is the index of the highest score breakpoint reached: 1999 is
    // still 0, 2000 is 1, and a score below the first stays at 0.
    tuning.Board_2 = {{120, 60, 20}, {0, 2000, 5000}};
    MoodManager mood;
    std::vector<int> tension, excitement;
    mood.onTensionLevelChange = [&](int l) { tension.push_back(l); };
    mood.onExcitementLevelChange = [&](int l) { excitement.push_back(l); };
    // Before Initialize there are no breakpoints to compare with, so the score is ignored without
    // a callback.
    mood.TryUpdateExcitementLevel(9000);
    EXPECT_TRUE(excitement.empty());
    mood.Initialize(tuning, 2);
    // Initializing again at the same levels announces nothing more.
    mood.Initialize(tuning, 2);
    EXPECT_EQ(tension, (std::vector<int>{0}));
    for (auto [score, level] : std::vector<std::pair<int, int>>{{-50, 0}, {1999, 0}, {2000, 1}, {6000, 2}}) {
        mood.TryUpdateExcitementLevel(score);
        EXPECT_EQ(mood.CurrentExcitementLevel(), level) << score;
    }
    EXPECT_EQ(excitement, (std::vector<int>{0, 1, 2}));
    for (auto [left, level] : std::vector<std::pair<int, int>>{{300, 0}, {120, 1}, {100, 1}, {45, 2}, {10, 3}}) {
        mood.TryUpdateTensionLevel(left);
        EXPECT_EQ(mood.CurrentTensionLevel(), level) << left;
    }
    EXPECT_THROW(tuning.GetMoodTuning(0), std::out_of_range);
    // A tuning without breakpoints is valid and leaves both levels at 0 for any value.
    MoodManager empty;
    empty.Initialize(MoodTuning{}, 1);
    empty.TryUpdateTensionLevel(5);
    empty.TryUpdateExcitementLevel(100000);
    EXPECT_EQ(empty.CurrentTensionLevel(), 0);
    EXPECT_EQ(empty.CurrentExcitementLevel(), 0);
}

// The scene's music as the mood sees it: what it was asked, in order.
struct RecordedMusic : MoodMusicController {
    std::vector<std::string> calls;
    void InitializeGameplayMusicGroups(bool single, bool streak, bool streakActive) override {
        calls.push_back(std::string("init ") + (single ? "single" : "layered") + (streak ? " streak" : "") +
                        (streakActive ? " active" : ""));
    }
    void Stop() override { calls.push_back("stop"); }
};

TEST(BingoMood, SetsTheMusicUpOnceByThePhoneSwitchesBeforeTheFirstLevelAndStopsItAtTheEnd) {
    MoodTuning tuning;
    tuning.Board_1 = {{60}, {0, 500}};
    RecordedMusic music;
    MoodManager mood;
    // The listeners write into the same list as the music, which makes the order between them
    // checkable.
    mood.onTensionLevelChange = [&](int l) { music.calls.push_back("tension " + std::to_string(l)); };
    mood.onExcitementLevelChange = [&](int l) { music.calls.push_back("excitement " + std::to_string(l)); };
    mood.SetGameplayMusicController(&music,
                                    {.UseMultiTrack = false, .UseStreakMusic = true, .UseStreakActiveMusic = false});
    EXPECT_EQ(mood.GMC(), &music);
    mood.Initialize(tuning, 1);
    mood.Initialize(tuning, 1);
    mood.TryUpdateExcitementLevel(600);
    mood.Finish();
    // Ten seconds left would be tension 1 here, but after Finish the update is dropped, so "stop"
    // remains the last entry.
    mood.TryUpdateTensionLevel(10);
    EXPECT_EQ(music.calls,
              (std::vector<std::string>{"init single streak", "tension 0", "excitement 0", "excitement 1", "stop"}));

    // No music in the scene: the levels still move.
    MoodManager silent;
    silent.Initialize(tuning, 1);
    silent.TryUpdateTensionLevel(30);
    EXPECT_EQ(silent.CurrentTensionLevel(), 1);
}

TEST(BingoMood, TheClockRunningDownRaisesTheTensionAndATimeLimitBeyondMeasureKeepsItCalm) {
    // The shipped breakpoints are 120, 60 and 20 seconds left.
    for (auto [limit, calm] : std::vector<std::pair<double, bool>>{{1e300, true}, {100, false}}) {
        TestSdk sdk;
        auto config = MakeConfig({{"BOARDAMOUNT", 1}}, {{"BOARDSIZE", 4}, {"WILDCARDS", 0}, {"T", limit}});
        DeckManager deck = SmallDeck(74);
        RecordingEvents events;
        BingoRules rules(*config, ShippedGameTuning(), deck, 99u, &events);
        std::vector<int> tension;
        // Must be added before Begin, or the opening level 0 would be missed.
        rules.Delegates().MoodTensionLevelChange.Add([&tension](int level) { tension.push_back(level); });
        rules.Begin();
        // At most 400 frames of 0.125 s, or 50 seconds, so the endless limit can't keep the test
        // running.
        for (int frame = 0; frame < 400 && rules.CurrentState() != EGameState::EndGameSequence; ++frame) {
            rules.Frame(0.125, 0.125f);
        }
        ASSERT_FALSE(tension.empty());
        EXPECT_EQ(tension.front(), 0);
        if (calm) {
            EXPECT_EQ(tension.size(), 1u) << "no tension while more time is left than can be told";
        } else {
            ASSERT_GE(tension.size(), 2u);
            EXPECT_EQ(tension[1], 1) << "100 seconds left is under the first breakpoint";
        }
    }
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
