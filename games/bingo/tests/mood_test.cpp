#include "games/bingo/rules/mood.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Tivra3PrimeLoteria
