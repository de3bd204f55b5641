// Every launcher preset played from the start record to the submitted score, by the hint's swaps.

#include <gtest/gtest.h>

#include "games/match3/tests/match3_fixture.h"

namespace Tivra3PrimeMatch3 {
namespace {

using Tivra3PrimeLegacy::GameEndType;

class PresetsTest : public testing::Match3Fixture {
protected:
    // Keys is an initializer_list, which does not own its pairs: they live only as long as the
    // brace-initialized array holding the Preset, so no copy may outlast that array.
    struct Preset {
        const char* name;
        Keys join;
        Keys start;
    };

    // Call this once the run has ended. KeyStat and SubScore read the first submission with at(0),
    // so the count is asserted first; a failure there leaves only Check, and the calling test goes
    // on.
    void Check(const char* name) {
        ASSERT_EQ(sdk->submissions.size(), 1u) << name;
        EXPECT_FALSE(sdk->submissions[0].aborted) << name;
        EXPECT_EQ(ErrorLines(), 0) << name << ": " << (log.Lines().empty() ? "" : log.Lines().back().text);
        int score = SubmittedScore();
        // The three parts must add up to the score, except where the score is the fixed one for
        // reaching the target level.
        if (score != GameModelConstants::TARGET_LEVEL_REACHED_SCORE) {
            EXPECT_EQ(SubScore("BASE SCORE") + SubScore("POWER SHAPES") + SubScore("COMBOS"), score) << name;
        }
        EXPECT_EQ(KeyStat("LEVEL"), std::to_string(Play()._levelCompleteDetector->GetCurrentLevel())) << name;
    }
};

TEST_F(PresetsTest, TheDefaultPlaysToItsScoreByHints) {
    StartGame({}, {});
    int swaps = PlayByHints();
    Check("Default");
    EXPECT_GT(swaps, 100);
    EXPECT_GT(SubmittedScore(), 1000);
    EXPECT_EQ(ends.seen[0].gameEndType, GameEndType::TIMEOUT);
}

TEST_F(PresetsTest, TheSameSeedAndSwapsGiveTheSameRun) {
    struct Run {
        int score, end, swaps;
        bool operator==(const Run&) const = default;
    };
    // Each call sets up and tears down a whole fixture, so nothing of one run carries into the
    // next. A run stopped by PlayByHints' time limit has no end event and gives -1 for its end.
    auto play = [this](int seed) {
        SetUp();
        StartGame({{"L", "0"}}, {{"Seed", seed}, {"PU", "1"}, {"SC", "1"}, {"JSC", "1"}, {"AK", "1"}, {"SQ", "1"}});
        testing::Recorder<ComboSwapEvent> combos;
        combos.Listen(*runtime, ComboSwapEvent::ID);
        int swaps = PlayByHints();
        Run run{SubmittedScore(), ends.seen.empty() ? -1 : ends.seen.at(0).endGameTime, swaps};
        // The hint prefers combo swaps, so the run sets some off.
        EXPECT_FALSE(combos.seen.empty());
        EXPECT_EQ(ErrorLines(), 0) << (log.Lines().empty() ? "" : log.Lines().back().text);
        TearDown();
        return run;
    };
    Run first = play(5);
    EXPECT_GT(first.score, 0);
    EXPECT_EQ(first, play(5));
    // Without this, the equality above would also hold if the seed were ignored.
    EXPECT_NE(first.score, play(6).score);
}

TEST_F(PresetsTest, SpacePlaysLikeTheDefault) {
    StartGame({{"SK", "SPC"}}, {});
    PlayByHints();
    Check("Space");
    EXPECT_GT(SubmittedScore(), 1000);
}

TEST_F(PresetsTest, DailyEndsAtItsTargetLevel) {
    StartGame({{"GM", "1"}}, {{"TLB", "3,4,5"}, {"TLO", "0.5,0.8,1.0"}});
    // TLB lists 3, 4 and 5, so the target must lie in that range whichever is drawn.
    int target = Play()._levelCompleteDetector->GetTargetLevel();
    EXPECT_GE(target, 3);
    EXPECT_LE(target, 5);
    PlayByHints();
    Check("Daily");
    if (ends.seen[0].gameEndType == GameEndType::COMPLETE) {
        EXPECT_EQ(SubmittedScore(), 50000);
        EXPECT_GE(Play()._levelCompleteDetector->GetCurrentLevel(), target);
    }
}

TEST_F(PresetsTest, TurboGrantsExtraTime) {
    StartGame({{"GM", "2"}}, {{"ETM", "2,3,5"}});
    PlayByHints();
    Check("Turbo");
    EXPECT_GT(model->GetModelTimer().TotalExtraTime, 0);
    EXPECT_NE(KeyStat("TOTAL TIME BONUS"), "");
    // The end must move out with the extra time granted, give or take 2000 ms.
    EXPECT_GT(ends.seen[0].endGameTime, 183651 + model->GetModelTimer().TotalExtraTime - 2000);
}

TEST_F(PresetsTest, TheBlockModesPlayToTheirEnds) {
    Preset presets[] = {
        {"Blocks", {{"L", "0"}}, {{"PU", "1"}, {"D", "1"}, {"PT", "10"}, {"BS", "15,20,25,30,35"}}},
        {"Blocks turbo",
         {{"L", "0"}, {"GM", "2"}},
         {{"PU", "1"}, {"D", "1"}, {"PT", "10"}, {"BS", "15,20,25,30,35"}, {"ETM", "2,3,5"}}},
        {"Balance", {{"L", "0"}}, {{"PU", "1"}, {"BB", "1"}}},
        {"Wrapping", {{"L", "0"}, {"BBW", "1"}}, {{"PU", "1"}, {"BB", "1"}, {"PT", "10"}}},
        {"Dynamic", {{"L", "0"}}, {{"PU", "1"}, {"DB", "1"}, {"EB", "1"}, {"C", "6"}, {"R", "6"}}},
    };
    for (const Preset& preset : presets) {
        SetUp();
        StartGame(preset.join, preset.start);
        PlayByHints();
        Check(preset.name);
        EXPECT_GT(SubmittedScore(), 0) << preset.name;
        // Each preset sets PU to 1 and PlayByHints spends a powerup when it is ready, so upgrades
        // must have been counted. KeyStat gives an empty string for a missing stat, on which stoi
        // throws.
        EXPECT_GT(std::stoi(KeyStat("UPGRADES")), 0) << preset.name;
        TearDown();
    }
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
