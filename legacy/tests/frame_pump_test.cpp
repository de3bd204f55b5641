/*
 * Drives the frame pump with chosen clock steps and checks what it makes of them: game deltas,
 * pauses, charged pause time and time taken off the game. The update listener from SetUp keeps the
 * deltas, reductions keeps the shortenings, and pauses keeps the notices once a test registers it.
 * SetUp makes the runtime but does not start the game, so a test can set options or a start record
 * first, or run frames before the start.
 */
#include <gtest/gtest.h>

#include "legacy/tests/runtime_fixture.h"

namespace Tivra3PrimeLegacy {
namespace {

// Writes pause notices as text in the order they come. "paused 0 180000" is a pause that was not
// intentional, with 180000 ms of allowance left.
struct PauseJournal : IPauseListener {
    std::vector<std::string> seen;
    void OnPauseRemainingTimeUpdate(int ms) override { seen.push_back("left " + std::to_string(ms)); }
    void OnGamePaused(bool intentional, int left) override {
        seen.push_back(std::string("paused ") + (intentional ? "1 " : "0 ") + std::to_string(left));
    }
    void OnGameResumed(bool intentional) override {
        seen.push_back(std::string("resumed ") + (intentional ? "1" : "0"));
    }
};

class FramePumpTest : public testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        MakeRuntime();
        runtime->AddUpdateListener([this](int delta) { deltas.push_back(delta); });
        reductions.Listen(*runtime, Tivra3GameEventsTypes::gameDurationReducedEventType);
    }
    LMFramePump& Pump() { return runtime->GetFramePump(); }
    std::vector<int> deltas;
    testing::Recorder<ReduceGameDurationEvent> reductions;
    PauseJournal pauses;
};

TEST_F(FramePumpTest, TheFirstFrameIsSixteenMillisecondsWhateverTheClockSays) {
    Start();
    // The step is far from 16, so the expected delta cannot have come from the clock.
    Frame(400);
    EXPECT_EQ(deltas, (std::vector<int>{16}));
}

TEST_F(FramePumpTest, ACappedFramePaysItsExcessOutLater) {
    Start();
    Frame(16);
    Frame(120);
    Frames(4);
    // Frame(120) delivers 50 and keeps 70. The next frames add 16 each: 86 gives 50 and keeps 36,
    // 52 gives 50 and keeps 2, 18 goes out whole, and the last is a plain 16.
    EXPECT_EQ(deltas, (std::vector<int>{16, 50, 50, 50, 18, 16}));
    // The deltas add up to the 16 + 120 + 4 * 16 ms the clock moved, so capping delays time but
    // loses none.
    EXPECT_EQ(Pump().GetCappedTotalTime(), 200);
}

TEST_F(FramePumpTest, TheTimeScaleMultipliesAndNonsenseIsIgnored) {
    Start();
    Frame(16);
    runtime->SetTimeScale({2, 1});
    Frame(16);
    runtime->SetTimeScale({1, 2});
    Frame(16);
    // A zero on either side of the ratio is ignored and 1/2 stays in force, so the last delta is 8
    // again.
    runtime->SetTimeScale({0, 1});
    runtime->SetTimeScale({1, 0});
    Frame(16);
    EXPECT_EQ(deltas, (std::vector<int>{16, 32, 8, 8}));
    EXPECT_FLOAT_EQ(tivra::Time::TimeScale(), 0.5f);
}

TEST_F(FramePumpTest, AFocusChangeResetsTheTimeScale) {
    Start();
    runtime->SetTimeScale({2, 1});
    tivra::Engine::Get().SetFocus(false);
    tivra::Engine::Get().SetFocus(true);
    EXPECT_EQ(Pump().GetTimeScale(), RationalNumber(1, 1));
    EXPECT_FLOAT_EQ(tivra::Time::TimeScale(), 1.0f);
}

TEST_F(FramePumpTest, AGapAboveTwoSecondsPausesAndIsChargedNextFrame) {
    Start();
    runtime->GetPauseHandler().AddPauseListener(&pauses);
    Frame(16);
    Frame(2000);  // exactly the threshold: no pause; the cap keeps the rest
    EXPECT_TRUE(pauses.seen.empty());
    Frame(2001);
    EXPECT_EQ(pauses.seen, (std::vector<std::string>{"paused 0 180000"}));
    Frame(16);
    // The frame that pauses charges nothing yet; the next one charges the gap with its own time,
    // 2001 + 16 = 2017, which leaves 180000 - 2017 = 177983.
    EXPECT_EQ(Pump().GetTotalTimePaused(), 2017);
    EXPECT_EQ(pauses.seen.back(), "left 177983");
}

TEST_F(FramePumpTest, NoAutoPauseBeforeTheStartOrAfterTheEnd) {
    runtime->GetPauseHandler().AddPauseListener(&pauses);
    Frame(16);
    Frame(5000);
    EXPECT_TRUE(pauses.seen.empty());
    // Before the start, a gap of 5000 ms is merely capped to 50 like any long frame.
    EXPECT_EQ(deltas, (std::vector<int>{16, 50}));
    Start();
    runtime->NotifyGameEnd();
    Frame(5000);
    EXPECT_TRUE(pauses.seen.empty());
}

TEST_F(FramePumpTest, ABacklogBeyondTwoSecondsIsTakenOffTheGame) {
    Start();
    Frame(16);
    Frame(1990);  // 1940 into the backlog
    EXPECT_TRUE(reductions.seen.empty());
    Frame(111);  // 61 more: 2001
    ASSERT_EQ(reductions.seen.size(), 1u);
    // Passing 2000 cuts the backlog down to 1000, not to 2000, so 2001 - 1000 = 1001 is taken off.
    EXPECT_EQ(reductions.seen[0].ReducedTime, 1001);
    EXPECT_EQ(Pump().GetCatchUpTime(), 1000);
}

TEST_F(FramePumpTest, TheAllowanceRunsOutAndLaterPausesEndAtOnce) {
    tivra::Value record = tivra::Value::MakeObject();
    record["T"] = "60";
    Start(record);
    runtime->GetPauseHandler().AddPauseListener(&pauses);
    Frame(16);
    runtime->GetPauseHandler().Pause(true);
    for (int i = 0; i < 30; ++i) {
        // 1999 stays under the two-second gap, so these are ordinary frames of a pause already
        // running.
        Frame(1999);
    }
    // 59970 ms charged; the next 1999 ms pass the 60000 allowance by 1969.
    EXPECT_TRUE(reductions.seen.empty());
    Frame(1999);
    ASSERT_EQ(reductions.seen.size(), 1u);
    EXPECT_EQ(reductions.seen[0].ReducedTime, 1969);
    // The resume is announced before the last time update, and as not intentional although the
    // pause itself was.
    EXPECT_EQ(pauses.seen[pauses.seen.size() - 2], "resumed 0");
    EXPECT_EQ(pauses.seen.back(), "left 0");
    EXPECT_FALSE(runtime->GetPauseHandler().IsPaused());

    // With no allowance left, the pause ends in the very next frame and all of its 300 ms come off
    // the game.
    runtime->GetPauseHandler().Pause(true);
    Frame(300);
    ASSERT_EQ(reductions.seen.size(), 2u);
    EXPECT_EQ(reductions.seen[1].ReducedTime, 300);
    EXPECT_FALSE(runtime->GetPauseHandler().IsPaused());
}

TEST_F(FramePumpTest, WithoutUserPausesTheGameGetsNoAllowanceAndResumesOnFocus) {
    runtime->GetPauseHandler().SetUserPauseEnabled(false);
    Start();
    runtime->GetPauseHandler().AddPauseListener(&pauses);
    EXPECT_EQ(Pump().GetAllowedPauseTime(), 0);
    Frame(16);
    tivra::Engine::Get().SetFocus(false);
    EXPECT_TRUE(runtime->GetPauseHandler().IsPaused());
    // Regained focus ends the pause by itself here; with user pauses enabled, as in the next test,
    // the game stays paused.
    tivra::Engine::Get().SetFocus(true);
    EXPECT_FALSE(runtime->GetPauseHandler().IsPaused());
    EXPECT_EQ(pauses.seen, (std::vector<std::string>{"paused 0 0", "resumed 0"}));
}

TEST_F(FramePumpTest, FocusRegainedLeavesAUserPausableGamePaused) {
    Start();
    Frame(16);
    tivra::Engine::Get().SetFocus(false);
    tivra::Engine::Get().SetFocus(true);
    EXPECT_TRUE(runtime->GetPauseHandler().IsPaused());
}

}  // namespace
}  // namespace Tivra3PrimeLegacy
