// The run's text log as a game writes it: the join record once, a start line at each completed board intro, the
// debug tools' lines, and nothing while a playback is set; player inputs never appear in it.

#include <gtest/gtest.h>

#include <string>

#include "games/match3/tests/host_fixture.h"
#include "games/match3/world/replay_manager.h"

namespace Tivra3PrimeMatch3 {
namespace {

using namespace Testing;

TEST(Match3ReplayLog, TheLogHoldsTheJoinRecordAndAStartLineAtTheBoardsIntro) {
    Player player;
    Register();
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    ASSERT_TRUE(UntilBoardRests(player));
    // A tap on a gem is an input, which the log does not keep.
    player.Tap(GemOnScreen(2, 2));
    player.Step(5);
    ReplayManager& log = GameProtoWorld::Find()->replayManager;
    ASSERT_EQ(log.replayLogToSend.size(), 2u);
    EXPECT_EQ(log.replayLogToSend[0].rfind("join|{", 0), 0u);
    EXPECT_NE(log.replayLogToSend[0].find("\"SKIPSTART\""), std::string::npos);
    const std::string& start = log.replayLogToSend[1];
    ASSERT_EQ(start.rfind("start|", 0), 0u);
    const size_t bar = start.find('|', 6);
    ASSERT_NE(bar, std::string::npos);
    EXPECT_GT(std::stof(start.substr(6, bar - 6)), 0);
    EXPECT_NE(start.find("\"Seed\":7", bar), std::string::npos) << start;
    EXPECT_TRUE(log.isBoardIntroComplete);
    EXPECT_EQ(log.GetReplayLog(), log.replayLogToSend[0] + "\n" + start + "\n");

    log.DebugSaveConvertToSpecialInput(3);
    log.DebugSaveChangeGemColorInput(5);
    ASSERT_EQ(log.replayLogToSend.size(), 4u);
    EXPECT_EQ(log.replayLogToSend[2].rfind("debugConvertToSpecial|", 0), 0u);
    EXPECT_EQ(log.replayLogToSend[2].substr(log.replayLogToSend[2].rfind('|')), "|3");
    EXPECT_EQ(log.replayLogToSend[3].substr(log.replayLogToSend[3].rfind('|')), "|5");
    // A playback writes nothing.
    log.PlayReplay = true;
    log.DebugSaveChangeGemColorInput(1);
    log.OnBoardIntroCompleted();
    EXPECT_EQ(log.replayLogToSend.size(), 4u);
    EXPECT_TRUE(log.GetStartRecordFromReplay().IsNull());
    EXPECT_EQ(log.ReplayFileNameToLoad, "match3Replay");
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
