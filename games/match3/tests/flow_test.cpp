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

}  // namespace
}  // namespace Tivra3PrimeMatch3
