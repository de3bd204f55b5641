// Levels that follow the score: skipped levels, levels switched off, and a level-up while time's up waits.

#include <gtest/gtest.h>

#include "games/match3/rules/context.h"
#include "games/match3/tests/match3_fixture.h"

namespace Tivra3PrimeMatch3 {
namespace {

class LevelsTest : public testing::Match3Fixture {
protected:
    LevelCompleteDetector& Levels() { return *Play()._levelCompleteDetector; }
    // Any action's end brings the fill task, and with it the resting board.
    void Rest() {
        GameActionPerformer::Perform<GeneralPurposeGA>(0, 1, nullptr);
        PlayUntil(Time() + 100);
    }
    void StepTo(int ms) {
        PlayUntil(ms - 20);
        if (Time() < ms) {
            Frame(ms - Time());
        }
    }
};

TEST_F(LevelsTest, AMoveWorthTwoLevelsSkipsTheOneBetween) {
    struct Case {
        const char* multiLevel;
        int level;
        float factor;
    } cases[] = {{"1", 3, 2.0f}, {"0", 1, 1.0f}};
    for (const Case& c : cases) {
        SetUp();
        StartGame({}, {{"ML", c.multiLevel}});
        WaitIdle();
        Score().DebugAddScore(480);
        Rest();
        ASSERT_EQ(Levels().GetCurrentLevel(), 1);
        Score().DebugAddScore(1020);
        Rest();
        EXPECT_EQ(Levels().GetCurrentLevel(), c.level) << c.multiLevel;
        EXPECT_FLOAT_EQ(Levels().GetCurrentLevelMultiplier(), c.factor) << c.multiLevel;
        const auto& perLevel = Score().GetScoreReport().ScorePerLevel();
        EXPECT_EQ(perLevel.count(2), 0u);
        EXPECT_EQ(perLevel.count(1), c.level > 1 ? 1u : 0u);
        TearDown();
    }
    SetUp();
}

TEST_F(LevelsTest, ALevelUpWhileTimesUpWaitsLeavesTheBarAndEndsTheClockTwoSecondsOn) {
    StartGame({{"L", "0"}}, {});
    WaitIdle();
    testing::Recorder<LevelCompleteEvent> levels;
    levels.Listen(*runtime, LevelCompleteEvent::ID);
    Score().DebugAddScore(520);
    testing::Recorder<LevelUpProgressEvent> progress;
    progress.Listen(*runtime, LevelUpProgressEvent::ID);
    // As the clock ran out during the party time that completed the level.
    Play().IsPendingLevelUp = true;
    model->IsTimeoutQueued = true;
    GameActionPerformer::Perform<GeneralPurposeGA>(0, 1, nullptr);
    int start = Time();
    while (levels.seen.empty() && Time() < start + 200) {
        Frame(1);
    }
    ASSERT_EQ(levels.seen.size(), 1u);
    int levelUp = Time();
    EXPECT_TRUE(model->BlockInput);
    StepTo(levelUp + 1999);
    EXPECT_FALSE(model->GameIsOver());
    StepTo(levelUp + 2000);
    EXPECT_TRUE(model->GameIsOver());
    // The bar was not reset to the new level's progress.
    EXPECT_TRUE(progress.seen.empty());
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
