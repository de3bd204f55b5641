/*
 * Drives a ProtoTimer by hand and checks how real time is split between pregame, pause allowance,
 * game time and overtime. Configure wires the timer's handlers to lists that the tests compare,
 * and Away imitates time in the background by moving the shared clock between a focus loss and a
 * return. FrameStep and Step feed time in directly, while one test lets the engine's frames do it.
 * The table tests run one timer through case after case, so configuring has to start afresh on a
 * timer already used.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/core/proto_timer.h"
#include "framework/tests/framework_fixture.h"

namespace TivProto {
namespace {

// Records what the timer reports; its analytics and telemetry go nowhere (the test SDK has none).
class TimerTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        timer = scene->CreateObject("Timer")->AddComponent<ProtoTimer>();
    }
    // The lists are not cleared here, so reports from an earlier configuration stay in them; a
    // test that configures twice allows for the old entries or clears them itself.
    void Configure(double duration, double pause, double pregame, int pauseLimit) {
        timer->ConfigureTimer(
            duration, pause, pregame, [this] { events.push_back("pregame"); }, [this] { events.push_back("over"); },
            [this] { events.push_back("lose"); }, [this](float charged) { regained.push_back(charged); }, pauseLimit);
    }
    // A background absence of that many seconds of the sleep-counting clock.
    void Away(double seconds) {
        // The loss must come before the clock moves and the return after it, since the absence is
        // measured between the two calls.
        timer->FocusChanged(false);
        tivra::Clock::Get().Advance(seconds, true);
        timer->FocusChanged(true);
    }

    ProtoTimer* timer = nullptr;
    std::vector<std::string> events;
    std::vector<float> regained;
};

TEST_F(TimerTest, PregameEndsInTheStepThatUsesItUpAndGameTimeRunsOnInIt) {
    Configure(60, 0, 3, 0);
    // Five half-second steps use 2.5 of the 3 seconds. The sixth uses up the rest, and its 0.5 is
    // charged to game time as well, which gives 59.5 rather than 60.
    for (int i = 0; i < 5; ++i) {
        timer->FrameStep(0.5f);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(timer->TimeRemainingSeconds(), 60.0f);
    timer->FrameStep(0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"pregame"});
    EXPECT_TRUE(sdk->HasEvent("GameFunnel: ClockStarted"));
    EXPECT_EQ(timer->TimeRemainingSeconds(), 59.5f);
    Configure(60, 0, 0, 0);
    timer->FrameStep(0.5f);
    timer->SkipPreGameTimer();
    EXPECT_EQ(events, std::vector<std::string>{"pregame"});  // no pregame: never reported
}

TEST_F(TimerTest, PausesAreLimitedAndEndWhenTheirTimeRunsOut) {
    // One pause is allowed. Once it has been used the second request is refused, and the allowance
    // reads 0 although 299 of its 300 seconds were not spent.
    Configure(60, 300, 0, 1);
    timer->PauseTimer();
    EXPECT_TRUE(timer->IsPaused());
    timer->FrameStep(1);
    EXPECT_EQ(timer->TimeRemainingSeconds(), 60.0f);
    timer->ResumeTimer();
    timer->PauseTimer();
    EXPECT_FALSE(timer->IsPaused());
    EXPECT_EQ(timer->PauseTimeRemaining(), 0.0f);

    Configure(60, 2, 0, 3);
    timer->PauseTimer();
    // Four steps spend exactly the 2 seconds, but a spent allowance does not end the pause by
    // itself; that takes the next step.
    for (int i = 0; i < 4; ++i) {
        timer->FrameStep(0.5f);
    }
    EXPECT_TRUE(timer->IsPaused());
    EXPECT_EQ(timer->TimeRemainingSeconds(), 60.0f);
    timer->FrameStep(0.5f);  // the fifth step ends the pause and runs game time
    EXPECT_FALSE(timer->IsPaused());
    EXPECT_EQ(timer->TimeRemainingSeconds(), 59.5f);
}

TEST_F(TimerTest, ScaleSlowsGameTimeButOvertimeRunsAtTheRealRate) {
    Configure(1, 0, 0, 0);
    timer->SetTimeScale(0.5f);
    timer->FrameStep(1);
    EXPECT_EQ(timer->TimeRemainingSeconds(), 0.5f);
    timer->FreezeTimer();
    timer->FrameStep(1);
    EXPECT_TRUE(timer->IsFrozen());
    EXPECT_EQ(timer->TimeRemainingSeconds(), 0.5f);
    timer->UnFreezeTimer();
    timer->SetTimeScale(0.5f);
    timer->FrameStep(1);
    EXPECT_EQ(events, std::vector<std::string>{"over"});
    // The step that reached zero counts in overtime with its whole real second, not the half
    // charged to game time. This step adds another: 1 + 1 = 2.
    timer->FrameStep(1);
    EXPECT_EQ(timer->OverTime(), 2.0f);
    EXPECT_EQ(events.size(), 1u);  // raised once
}

TEST_F(TimerTest, TimeAddedInsideTheGameOverHandlerStands) {
    timer->ConfigureTimer(
        1, 0, 0, nullptr,
        [this] {
            events.push_back("over");
            // Time is added on the first report only, so that the second end can stand.
            if (events.size() == 1) {
                timer->AddTime(5);
            }
        },
        nullptr, nullptr, 0);
    timer->FrameStep(1);
    // The 5 seconds survive the handler's return, so the timer must not write a zero back after
    // calling it.
    EXPECT_EQ(timer->TimeRemainingSeconds(), 5.0f);
    for (int i = 0; i < 5; ++i) {
        timer->FrameStep(1);
    }
    EXPECT_EQ(events.size(), 2u);  // re-armed by AddTime, raised again when time ran out again
}

TEST_F(TimerTest, AnAbsenceIsChargedToPregameThenPausesThenGameTime) {
    Configure(60, 5, 3, 1);
    // The 10 seconds go 3 to pregame, 5 to the pause allowance and 2 to game time, so 58 are left
    // and the last handler hears 2. Drawing on the allowance this way does not use up one of the
    // counted pauses.
    Away(10);
    EXPECT_EQ(events, (std::vector<std::string>{"lose", "pregame"}));
    EXPECT_EQ(regained, std::vector<float>{2});
    EXPECT_EQ(timer->TimeRemainingSeconds(), 58.0f);
    EXPECT_EQ(timer->PausesRemaining(), 1);
    ASSERT_EQ(sdk->irs.inputs.size(), 1u);
    EXPECT_EQ(sdk->irs.inputs[0], (std::vector<std::string>{"Timer_OnFocusChange", "0", "0", "durationGone", "10"}));

    // With a pause limit of 0 the allowance of 5 is not drawn on: 10 - 3 = 7 falls on game time
    // and leaves 53.
    Configure(60, 5, 3, 0);
    Away(10);
    EXPECT_EQ(timer->TimeRemainingSeconds(), 53.0f);
    regained.clear();
    Configure(60, 5, 3, 0);
    // The absence fits inside pregame; the handler is still called, with 0 charged.
    Away(1);
    EXPECT_EQ(regained, std::vector<float>{0});
    EXPECT_EQ(timer->PreGameTimeRemaining(), 2.0f);
}

TEST_F(TimerTest, AbsenceAfterTimeIsUpGoesToOvertimeAndGameOverWaitsAFrame) {
    Configure(2, 0, 0, 0);
    // Game time takes 2 of the 5 seconds and overtime the other 3. The return itself does not
    // report the end; that waits for a step that counts.
    Away(5);
    EXPECT_EQ(timer->TimeRemainingSeconds(), 0.0f);
    EXPECT_EQ(timer->OverTime(), 3.0f);
    timer->FrameStep(0.1f);  // the first step after a return is skipped
    EXPECT_TRUE(std::find(events.begin(), events.end(), "over") == events.end());
    timer->FrameStep(0.1f);
    EXPECT_EQ(events.back(), "over");
    // The total is 3 from the first absence, 0.1 from the one step that counted and 4 from this
    // absence.
    Away(4);
    EXPECT_FLOAT_EQ(timer->OverTime(), 7.1f);
}

TEST_F(TimerTest, FocusLostTwiceCountsOnceAndStopKeepsItsFirstStamp) {
    Configure(60, 0, 0, 0);
    timer->FocusChanged(false);
    timer->FocusChanged(false);
    EXPECT_EQ(events, std::vector<std::string>{"lose"});
    timer->FocusChanged(true);
    float left = timer->StopTimer();
    // If the second stop stamped the time anew, the time since stopping would read 0 instead of 2.
    tivra::Clock::Get().Advance(2);
    EXPECT_EQ(timer->StopTimer(), left);
    EXPECT_NEAR(timer->TimeAfterStoppedUnprotected(), 2.0f, 1e-4);
    timer->FrameStep(1);
    EXPECT_EQ(timer->TimeRemainingSeconds(), left);
}

TEST_F(TimerTest, BeforeConfigurationEverythingIsQuiet) {
    // Stopping a timer that was not configured has no effect, so it does not count as stopped
    // afterwards.
    EXPECT_EQ(timer->StopTimer(), 0.0f);
    timer->PauseTimer();
    timer->FrameStep(1);
    timer->FocusChanged(false);
    EXPECT_FALSE(timer->IsPaused());
    EXPECT_EQ(timer->TimeRemainingSeconds(), 0.0f);
    EXPECT_FALSE(timer->TimerStopped());
}

TEST_F(TimerTest, RunsOnTheEnginesUnscaledFrames) {
    Configure(10, 0, 0, 0);
    // At scale 0 the engine's scaled frames carry no time, so the second that goes by over 60
    // frames must come from unscaled time. The scale is engine-wide and is set back at the end.
    tivra::Time::SetTimeScale(0);
    Step(60);
    EXPECT_NEAR(timer->TimeRemainingSeconds(), 9.0f, 1e-4);
    tivra::Time::SetTimeScale(1);
}

// The options a game's clock may take, against the plain clock: each case pauses (or not), runs its steps and
// checks the time left, the pause allowance left and what the counting handler heard.
TEST_F(TimerTest, OptionsChangeOnlyWhatTheyName) {
    struct Case {
        const char* name;
        ProtoTimer::Options options;
        double duration, pause;
        bool paused;
        std::vector<double> steps;
        double left, pauseLeft;
        // Calls of the counting handler: one for each step that charged game time, none for a step
        // the pause absorbed.
        size_t counted;
    };
    ProtoTimer::Options spill;
    spill.carryPauseSpill = true;
    ProtoTimer::Options exact;
    exact.doubleSteps = true;
    ProtoTimer::Options both = spill;
    both.doubleSteps = true;
    // Float arithmetic for the plain clock, double for the exact one, written out step by step.
    float tenthsFloat = 60.0f;
    double tenthsDouble = 60.0;
    for (int i = 0; i < 10; ++i) {
        // The subtractions follow the timer's own order and number type, because the results are
        // compared for exact equality.
        tenthsFloat = tenthsFloat - float(0.1);
        tenthsDouble = tenthsDouble - 0.1;
    }
    ASSERT_NE(double(tenthsFloat), tenthsDouble);  // the cases below tell the two apart
    // In the last case 0.25 - 0.1 leaves 0.15 of the allowance, and the step of 0.2 runs 0.05 past
    // it, so about 59.95 is left. The expected value keeps the subtractions in that order, since a
    // rearranged sum could differ in the last bit.
    const std::vector<Case> cases = {
        {"plain: the step that ends the allowance charges all of it", {}, 60, 1, true, {1.5}, 58.5, 0, 1},
        {"spill: only what ran past the allowance", spill, 60, 1, true, {1.5}, 59.5, 0, 1},
        {"spill: a step inside the allowance charges nothing", spill, 60, 1, true, {0.5}, 60, 0.5, 0},
        {"plain steps count in float",
         {},
         60,
         0,
         false,
         std::vector<double>(10, double(float(0.1))),
         double(tenthsFloat),
         0,
         10},
        {"double steps count in double", exact, 60, 0, false, std::vector<double>(10, 0.1), tenthsDouble, 0, 10},
        {"both: spill in double", both, 60, 0.25, true, {0.1, 0.2}, 60 + (0.25 - 0.1 - 0.2), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> heard;
        timer->SetOptions(c.options);
        // The handler refers to this pass's vector, so each case installs its own, and the last
        // one is removed after the loop because its vector is gone by then.
        timer->SetGameTimeCounted([&heard](double v) { heard.push_back(v); });
        Configure(c.duration, c.pause, 0, 5);
        if (c.paused) {
            timer->PauseTimer();
        }
        for (double step : c.steps) {
            timer->Step(step);
        }
        EXPECT_EQ(timer->TimeRemainingExact(), c.left);
        EXPECT_EQ(timer->PauseTimeRemainingExact(), c.pauseLeft);
        EXPECT_EQ(heard.size(), c.counted);
        if (!heard.empty()) {
            EXPECT_EQ(heard.back(), c.left);
        }
    }
    timer->SetGameTimeCounted({});
}

// Counting up: what each step, pause, scale, charge and absence leaves in the elapsed counters, and how often the
// end is raised. Every value is a sum of halves and quarters, so the expected figures are exact.
TEST_F(TimerTest, CountingUpKeepsElapsedTimeAndEndsStrictlyPastTheMaximum) {
    struct Op {
        char kind;  // s step, p pause, r resume, k scale, c charge game time, a absence
        double value;
    };
    // The flag scaled makes the pause allowance follow the time scale, and narrow picks the
    // narrowed allowance. The figures after the steps are the two elapsed counters, the number of
    // reported ends and the number of calls of the game time handler.
    struct Case {
        const char* name;
        bool scaled, narrow;
        double duration, pause;
        std::vector<Op> ops;
        double game, paused;
        size_t overs;
        size_t heardGame;
    };
    // In the third case the pause counter takes 0.5 + 0.5 + 0.75 = 1.75; the 0.75 beyond the
    // allowance of 1 goes to game time, and the last step makes that 1.25. Narrowed, the pause
    // counter stops at 1 and game time still comes to 1.25. In the case with an absence of 25, the
    // pause counter takes all 25 and the 15 beyond the allowance go to game time; the step of 25
    // after it is dropped, so 1 + 15 + 0.5 = 16.5.
    const std::vector<Case> cases = {
        {"reaching the maximum is not the end", false, false, 1, 0, {{'s', 0.5}, {'s', 0.5}}, 1, 0, 0, 2},
        {"past it is, once, and counting goes on",
         false,
         false,
         1,
         0,
         {{'s', 0.5}, {'s', 0.75}, {'s', 0.5}},
         1.75,
         0,
         1,
         3},
        {"the allowance is spent up to its end, then the step charges what ran past",
         false,
         false,
         10,
         1,
         {{'p', 0}, {'s', 0.5}, {'s', 0.5}, {'s', 0.75}, {'s', 0.5}},
         1.25,
         1.75,
         0,
         2},
        {"narrowed: a step finding none left is charged whole",
         false,
         true,
         10,
         1,
         {{'p', 0}, {'s', 0.5}, {'s', 0.5}, {'s', 0.75}, {'s', 0.5}},
         1.25,
         1,
         0,
         3},
        {"a resume ends the pause", false, false, 10, 1, {{'p', 0}, {'s', 0.5}, {'r', 0}, {'s', 0.5}}, 0.5, 0.5, 0, 1},
        {"a scale of 0 stands game time still but not the real-time allowance",
         false,
         false,
         10,
         2,
         {{'k', 0}, {'s', 1}, {'p', 0}, {'s', 1}},
         0,
         1,
         0,
         1},
        {"a scaled allowance stands still too",
         true,
         false,
         10,
         2,
         {{'k', 0}, {'p', 0}, {'s', 1}, {'k', 0.5}, {'s', 1}},
         0,
         0.5,
         0,
         0},
        {"a charge jumps game time and the next step ends it",
         false,
         false,
         5,
         0,
         {{'s', 1}, {'c', 4.5}, {'c', -0.25}, {'s', 0}},
         5.25,
         0,
         1,
         4},
        {"an absence takes the allowance first, and the step after it charges nothing",
         false,
         false,
         60,
         10,
         {{'s', 1}, {'a', 25}, {'s', 25}, {'s', 0.5}},
         16.5,
         25,
         0,
         3},
        {"an absence inside the allowance charges nothing", false, true, 60, 10, {{'a', 4}, {'s', 4}}, 0, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProtoTimer::Options options;
        options.countUp = true;
        options.scaledAllowance = c.scaled;
        options.narrowAllowance = c.narrow;
        timer->SetOptions(options);
        std::vector<double> heardGame, heardPause;
        timer->SetGameTimeCharged([&heardGame](double, double elapsed) { heardGame.push_back(elapsed); });
        timer->SetPauseTimeCounted([&heardPause](double used) { heardPause.push_back(used); });
        // The ends are counted per case, and configuring keeps the old entries.
        events.clear();
        // A scale left by the previous case must be gone by now: one case ends at 0.5, and the
        // next expects its first step to count a full 1.
        Configure(c.duration, c.pause, 0, 3);
        for (const Op& op : c.ops) {
            switch (op.kind) {
                case 's':
                    timer->Step(op.value);
                    break;
                case 'p':
                    timer->PauseTimer();
                    break;
                case 'r':
                    timer->ResumeTimer();
                    break;
                case 'k':
                    timer->SetTimeScaleExact(op.value);
                    break;
                case 'c':
                    timer->ChargeGameTime(op.value);
                    break;
                // The letter a lands here, and so would a mistyped one.
                default:
                    timer->ChargeAbsence(op.value);
                    break;
            }
        }
        EXPECT_EQ(timer->ElapsedGameTimeExact(), c.game);
        EXPECT_EQ(timer->ElapsedPauseTimeExact(), c.paused);
        EXPECT_EQ(std::count(events.begin(), events.end(), "over"), long(c.overs));
        EXPECT_EQ(heardGame.size(), c.heardGame);
        if (!heardGame.empty()) {
            EXPECT_EQ(heardGame.back(), c.game);
        }
        if (!heardPause.empty()) {
            EXPECT_EQ(heardPause.back(), c.paused);
        }
    }
    timer->SetGameTimeCharged({});
    timer->SetPauseTimeCounted({});
    timer->SetOptions({});
}

TEST_F(TimerTest, TheCountingHandlerHearsTheLastStepBelowZeroOnceAndNothingWhileFrozen) {
    ProtoTimer::Options exact;
    exact.doubleSteps = true;
    timer->SetOptions(exact);
    std::vector<double> heard;
    timer->SetGameTimeCounted([&heard](double v) { heard.push_back(v); });
    Configure(1, 0, 0, 0);
    timer->FreezeTimer();
    timer->Step(0.4);
    EXPECT_TRUE(heard.empty());
    timer->UnFreezeTimer();
    for (int i = 0; i < 4; ++i) {
        timer->Step(0.4);
    }
    const double twice = 1.0 - 0.4 - 0.4;
    // The steps leave about 0.6, 0.2 and -0.2. The handler hears the value below zero as it is,
    // while the getter stops at 0, and the fourth step is not reported because time had already
    // run out.
    EXPECT_EQ(heard, (std::vector<double>{1.0 - 0.4, twice, twice - 0.4}));
    EXPECT_LT(heard.back(), 0);
    EXPECT_EQ(timer->TimeRemainingExact(), 0.0);
    EXPECT_EQ(events, std::vector<std::string>{"over"});
    EXPECT_FLOAT_EQ(timer->OverTime(), 0.8f);  // every step past zero, the one that crossed it whole
    timer->SetGameTimeCounted({});
    timer->SetOptions({});
}

}  // namespace
}  // namespace TivProto
