// The run from game start to the submitted score: intro, go countdown, clock, time's up and the end.

#include <gtest/gtest.h>

#include "games/match3/tests/match3_fixture.h"

namespace Tivra3PrimeMatch3 {
namespace {

using Tivra3PrimeLegacy::GameEndType;

class FlowTest : public testing::Match3Fixture {};

TEST_F(FlowTest, AnUntouchedDefaultRunSubmitsAt183651) {
    StartGame({}, {});
    PlayToEnd();
    ASSERT_EQ(ends.seen.size(), 1u);
    EXPECT_EQ(ends.seen[0].gameEndType, GameEndType::TIMEOUT);
    // Intro 2500, countdown 1000, 180 ticks, time's up 100, fill 51.
    EXPECT_EQ(ends.seen[0].endGameTime, 183651);
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_EQ(SubmittedScore(), 0);
    EXPECT_EQ(KeyStat("LEVEL"), "1");
    EXPECT_EQ(KeyStat("UPGRADES"), "0");
}

TEST_F(FlowTest, WithoutTheLegacyRulesTheCountdownTakesASecondMore) {
    StartGame({{"L", "0"}}, {});
    PlayToEnd();
    ASSERT_EQ(ends.seen.size(), 1u);
    EXPECT_EQ(ends.seen[0].endGameTime, 184651);
    EXPECT_EQ(model->Constants().MAX_LEVEL, 5);
}

TEST_F(FlowTest, AnAbortEndsAtOnceWithoutTimesUp) {
    StartGame({}, {});
    testing::Recorder<TimesUpEvent> timesUp;
    timesUp.Listen(*runtime, TimesUpEvent::ID);
    PlayUntil(10000);
    Send(std::make_shared<Tivra3PrimeLegacy::AbortGameInputMessage>());
    ASSERT_EQ(ends.seen.size(), 1u);
    EXPECT_EQ(ends.seen[0].gameEndType, GameEndType::ABORT);
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_TRUE(sdk->submissions[0].aborted);
    EXPECT_TRUE(model->GameIsOver());
    EXPECT_TRUE(model->WasGameAborted());
    PlayUntil(200000);
    EXPECT_TRUE(timesUp.seen.empty());
    EXPECT_EQ(sdk->submissions.size(), 1u);
}

// The first accepted input of the countdown cuts it to a millisecond: the clock starts at its next tick, a second
// after the countdown began, not two. Time lost after the end changes nothing.
TEST_F(FlowTest, AnInputDuringTheCountdownCutsItShortAndLostTimeAfterTheEndIsIgnored) {
    StartGame({{"L", "0"}}, {});
    PlayUntil(2600);
    ASSERT_EQ(model->GetGoTimeLeft(), 2000);
    Send(std::make_shared<HintPressedInputMessage>());
    EXPECT_EQ(model->GetGoTimeLeft(), 1);
    PlayUntil(3400);
    EXPECT_FALSE(model->GetModelTimer().HasStarted());
    PlayUntil(3600);
    EXPECT_TRUE(model->GetModelTimer().HasStarted());
    EXPECT_EQ(model->GetGoTimeLeft(), 0);
    PlayToEnd();
    ASSERT_EQ(ends.seen.size(), 1u);
    const int left = model->GetModelTimer().GameTimeLeft();
    runtime->DispatchEvent(Tivra3PrimeLegacy::ReduceGameDurationEvent(5000));
    EXPECT_EQ(model->GetModelTimer().GameTimeLeft(), left);
    EXPECT_EQ(sdk->submissions.size(), 1u);
}

TEST_F(FlowTest, TheTourHoldsTheCountdownUntilItEnds) {
    // Skipping the rules' pages skips no tour.
    StartGame({{"SKIPRULES", "1"}}, {{"D", "1"}}, true);
    PlayUntil(600000);
    EXPECT_FALSE(model->IsTourComplete);
    EXPECT_FALSE(model->GetModelTimer().HasStarted());
    EXPECT_EQ(model->GetModelTimer().GameTimeLeft(), 180000);
    EXPECT_TRUE(sdk->submissions.empty());
    model->OnTourComplete();
    EXPECT_EQ(sdk->storage.strings["defaultModeTourShown"], "true");
    EXPECT_TRUE(model->IsTourComplete);
    int toured = Time();
    PlayToEnd(1000000);
    ASSERT_EQ(ends.seen.size(), 1u);
    EXPECT_EQ(ends.seen[0].endGameTime, toured + 1000 + 180000 + 100 + 51);
    // A player who has seen it waits no more; without a tour in the interface the flag is not read.
    SetUp();
    sdk->storage.strings["defaultModeTourShown"] = "true";
    StartGame({}, {{"D", "1"}}, true);
    PlayUntil(4000);
    EXPECT_TRUE(model->GetModelTimer().HasStarted());
}

TEST_F(FlowTest, TheBlocksPresetPlaysThroughTheTourAPartyTimeAndTwoLevelUps) {
    StartGame({{"L", "0"}}, {{"PU", "1"}, {"D", "1"}, {"PT", "10"}, {"BS", "15,20,25,30,35"}}, true);
    testing::Recorder<LevelCompleteEvent> levels;
    levels.Listen(*runtime, LevelCompleteEvent::ID);
    testing::Recorder<PowerUpTimeUpdateEvent> party;
    party.Listen(*runtime, PowerUpTimeUpdateEvent::ID);
    PlayUntil(20000);
    EXPECT_FALSE(model->GetModelTimer().HasStarted());
    EXPECT_EQ(Play()._blocksWarehouseModel->GetNumberOfBlocks(), 15);
    model->OnTourComplete();
    PlayByHints();
    ASSERT_EQ(sdk->submissions.size(), 1u);
    ASSERT_GE(levels.seen.size(), 2u);
    EXPECT_EQ(levels.seen[0].newLevel, 2);
    EXPECT_EQ(levels.seen[1].newLevel, 3);
    ASSERT_FALSE(party.seen.empty());
    EXPECT_EQ(party.seen.front().powerUpType, PowerUpType::PartyTime);
    EXPECT_EQ(party.seen.front().timeLeft, 10000);
    EXPECT_EQ(KeyStat("LEVEL"), std::to_string(levels.seen.back().newLevel));
    EXPECT_EQ(SubScore("BASE SCORE") + SubScore("POWER SHAPES") + SubScore("COMBOS"), SubmittedScore());
}

TEST_F(FlowTest, ABalanceBoardAtItsLargestFillsWithBlocksAndEndsComplete) {
    StartGame({{"L", "0"}}, {{"PU", "1"}, {"BB", "1"}, {"C", "10"}, {"R", "10"}});
    testing::Recorder<BlockCreationEvent> blocks;
    blocks.Listen(*runtime, BlockCreationEvent::ID);
    PlayToEnd(60000);
    ASSERT_EQ(ends.seen.size(), 1u);
    EXPECT_EQ(ends.seen[0].gameEndType, GameEndType::COMPLETE);
    EXPECT_EQ(Play()._blocksWarehouseModel->GetNumberOfBlocks(), 100);
    // A quarter of the board at the intro, then one every 50 ms from the countdown's end at 4500.
    ASSERT_EQ(blocks.seen.size(), 100u);
    EXPECT_EQ(ends.seen[0].endGameTime, 4500 + 75 * 50);
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_FALSE(sdk->submissions[0].aborted);
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
