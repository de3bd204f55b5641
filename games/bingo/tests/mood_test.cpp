#include "games/bingo/rules/mood.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tivra3PrimeLoteria {
namespace {

TEST(BingoMood, LevelsFollowTheBreakpointsAndAnnounceChangesOnly) {
    MoodTuning tuning;
    tuning.Board_2 = {{120, 60, 20}, {0, 2000, 5000}};
    MoodManager mood;
    std::vector<int> tension, excitement;
    mood.onTensionLevelChange = [&](int l) { tension.push_back(l); };
    mood.onExcitementLevelChange = [&](int l) { excitement.push_back(l); };
    mood.TryUpdateExcitementLevel(9000);
    EXPECT_TRUE(excitement.empty());
    mood.Initialize(tuning, 2);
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
    mood.onTensionLevelChange = [&](int l) { music.calls.push_back("tension " + std::to_string(l)); };
    mood.onExcitementLevelChange = [&](int l) { music.calls.push_back("excitement " + std::to_string(l)); };
    mood.SetGameplayMusicController(&music,
                                    {.UseMultiTrack = false, .UseStreakMusic = true, .UseStreakActiveMusic = false});
    EXPECT_EQ(mood.GMC(), &music);
    mood.Initialize(tuning, 1);
    mood.Initialize(tuning, 1);
    mood.TryUpdateExcitementLevel(600);
    mood.Finish();
    mood.TryUpdateTensionLevel(10);
    EXPECT_EQ(music.calls,
              (std::vector<std::string>{"init single streak", "tension 0", "excitement 0", "excitement 1", "stop"}));

    // No music in the scene: the levels still move.
    MoodManager silent;
    silent.Initialize(tuning, 1);
    silent.TryUpdateTensionLevel(30);
    EXPECT_EQ(silent.CurrentTensionLevel(), 1);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
