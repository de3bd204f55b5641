/*
 * Checks how a game ends: when the score is submitted, when the two end events come, and how an
 * end screen can put off the second. EndGame submits the score and announces the animation;
 * without an end screen the end event follows in the same call, and with one it waits until the
 * screen's hold or delay is over. Report and TestEndScreen log what they are asked and shown,
 * while the SDK double keeps the submissions and two recorders keep the events. The end screen
 * fixture must set its flag before the base SetUp, which reads it when building the scene.
 */
#include <gtest/gtest.h>

#include "legacy/screens.h"
#include "legacy/tests/runtime_fixture.h"

namespace Tivra3PrimeLegacy {
namespace {

// Gives fixed stats and sub scores and logs the abort flag of each request. One submission asks
// both getters, so it leaves two entries in askedAborted.
struct Report : LMScoreReport {
    std::vector<bool> askedAborted;
    std::vector<Stat> GetKeyStats(bool hasAborted) override {
        askedAborted.push_back(hasAborted);
        return {{"Lines", "4"}};
    }
    std::vector<SubScore> GetSubScores(bool hasAborted) override {
        askedAborted.push_back(hasAborted);
        return {{"Base", "Base score", 100}};
    }
};

struct TestEndScreen : EndScreenBase {
    // How long the hold lasts, counted from the first time it is asked about. At 0 the first
    // answer already lets the end go on.
    int holdMs = 0;
    // Handed back as the wait before the end event. At -1 no wait is added: in the hold test the
    // end comes as soon as the hold is released.
    int delayMs = -1;
    double heldSince = -1;
    std::vector<std::string> shown;
    tivra::Ref<tivra::SceneObject> owner;
    // The bound click handler, kept so that a test can press the button by calling it.
    IAction submit;
    bool submitInteractable = true;
    void Destroy() override {}
    void InitUI(LMScoreReport&) override {}
    void BindSubmitButton(IAction onClick) override { submit = std::move(onClick); }
    void SetSubmitInteractable(bool on) override { submitInteractable = on; }
    void Display(const EndOfGameEvent& e) override { shown.push_back("display " + std::to_string(e.endGameTime)); }
    void SetHighscore(int daily, bool newDaily, int lifetime, bool newLifetime) override {
        // An exclamation mark follows a value that is a new best, as in "best 120! 150".
        shown.push_back("best " + std::to_string(daily) + (newDaily ? "!" : "") + " " + std::to_string(lifetime) +
                        (newLifetime ? "!" : ""));
    }
    bool HoldEndGameScreenByAnimations() override {
        // A negative value means not asked yet. The clock starts with the first question and not
        // when the screen is created, so time played before the end does not use up the hold.
        if (heldSince < 0) {
            heldSince = tivra::Time::Now();
        }
        return (tivra::Time::Now() - heldSince) * 1000 < holdMs;
    }
    int GetEndGameTimeDuration(GameEndType) override { return delayMs; }
};

class LifeCycleTest : public testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The argument is evaluated first, so the runtime is made and started before this recorder
        // is attached. That is early enough, since the animation event comes only at the end of a
        // game.
        animation.Listen(MakeRuntimeLater(), Tivra3GameEventsTypes::endOfGameAnimationStartEventType);
    }
    Tivra3Runtime& MakeRuntimeLater() {
        if (withEndScreen) {
            // Created before MakeRuntime, so the scene already holds the screen when the runtime
            // is made.
            endScreen = scene->CreateObject("End")->AddComponent<TestEndScreen>();
        }
        MakeRuntime();
        ends.Listen(*runtime, Tivra3GameEventsTypes::endOfGameEventType);
        report = std::make_shared<Report>();
        runtime->OverrideScoreReport(report);
        Start();
        return *runtime;
    }
    // Runs frames until the end event, returning the milliseconds that took.
    int MsUntilEnd(int limit = 5000) {
        int ms = 0;
        // The limit turns an end that never comes into a wrong number instead of an endless loop.
        // Steps of 1 ms make the result exact to the millisecond.
        while (ends.seen.empty() && ms < limit) {
            Frame(1);
            ++ms;
        }
        return ms;
    }

    bool withEndScreen = false;
    TestEndScreen* endScreen = nullptr;
    std::shared_ptr<Report> report;
    testing::Recorder<EndOfGameEvent> ends;
    testing::Recorder<EndOfGameAnimationStartEvent> animation;
};

TEST_F(LifeCycleTest, WithoutAnEndScreenBothEventsComeInTheCall) {
    report->OnScoreUpdate(250);
    EXPECT_EQ(report->GetCurrentScore(), 250);
    EXPECT_EQ(sdk->irs.scores, std::vector<int32_t>{250});
    runtime->AddEventListener(Tivra3GameEventsTypes::endOfGameAnimationStartEventType,
                              IEventListener(this, "sawSubmission", [this](const IEvent&) {
                                  // the score is in before the animation starts
                                  EXPECT_EQ(sdk->submissions.size(), 1u);
                              }));
    runtime->GetLifeCycle().EndGame(GameEndType::COMPLETE);
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_EQ(sdk->submissions[0].score, 250);
    EXPECT_FALSE(sdk->submissions[0].aborted);
    EXPECT_EQ(sdk->submissions[0].stats.size(), 1u);
    EXPECT_EQ(sdk->submissions[0].subScores[0].value, 100);
    ASSERT_EQ(animation.seen.size(), 1u);
    ASSERT_EQ(ends.seen.size(), 1u);
    EXPECT_EQ(ends.seen[0].scoreReport, report.get());
    // One entry from each getter, both saying the game was not aborted.
    EXPECT_EQ(report->askedAborted, (std::vector<bool>{false, false}));
}

// A second end, whatever its reason, is ignored: one submission, one of each end event, the first reason kept.
TEST_F(LifeCycleTest, ASecondEndIsIgnored) {
    runtime->GetLifeCycle().EndGame(GameEndType::COMPLETE);
    for (GameEndType again : {GameEndType::TIMEOUT, GameEndType::ABORT}) {
        runtime->GetLifeCycle().EndGame(again);
    }
    // Gives an end event wrongly put off to a later frame the chance to appear before the counts
    // are checked.
    Frame(16);
    EXPECT_EQ(sdk->submissions.size(), 1u);
    EXPECT_FALSE(sdk->submissions[0].aborted);
    EXPECT_EQ(animation.seen.size(), 1u);
    EXPECT_EQ(ends.seen.size(), 1u);
    EXPECT_EQ(runtime->GetLifeCycle().EndGameReason(), GameEndType::COMPLETE);
}

TEST_F(LifeCycleTest, AnAbortIsFlaggedEverywhere) {
    runtime->GetLifeCycle().EndGame(GameEndType::ABORT);
    EXPECT_TRUE(sdk->submissions[0].aborted);
    EXPECT_EQ(report->askedAborted, (std::vector<bool>{true, true}));
}

TEST_F(LifeCycleTest, TheGameClockStopsAtTheEndButStepsGoOn) {
    runtime->GetScheduler().ScheduleCallback(1000, [] {});
    Frame(16);
    runtime->GetLifeCycle().EndGame(GameEndType::COMPLETE);
    // Ending the game drops the task still waiting for 1000.
    EXPECT_EQ(runtime->GetScheduler().GetTaskCount(), 0);
    Frame(16);
    EXPECT_TRUE(runtime->GetFramePump().IsGameEnded());
    // The second frame still moves the scheduler from 16 to 32, although the game has ended.
    EXPECT_EQ(runtime->GetScheduler().GetCurrentTime(), 32);
}

class LifeCycleEndScreenTest : public LifeCycleTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, because that call decides whether a screen is created; later
        // it would have no effect.
        withEndScreen = true;
        LifeCycleTest::SetUp();
    }
};

TEST_F(LifeCycleEndScreenTest, AHoldIsRecheckedEvery33Milliseconds) {
    endScreen->holdMs = 100;
    runtime->GetLifeCycle().EndGame(GameEndType::COMPLETE);
    EXPECT_TRUE(ends.seen.empty());
    // The hold is asked about at 0, 33, 66 and 99 ms, each below 100; the fifth check, at 4 * 33 =
    // 132, is the first to find it over.
    EXPECT_EQ(MsUntilEnd(), 132);
}

TEST_F(LifeCycleEndScreenTest, ADelayIsWaitedInEngineTime) {
    endScreen->delayMs = 1500;
    Frame(16);
    runtime->GetLifeCycle().EndGame(GameEndType::TIMEOUT);
    // Counted from EndGame and not from the start of the game, so the 16 ms frame before it is not
    // part of the 1500.
    EXPECT_EQ(MsUntilEnd(), 1500);
    // The game's clock went on while the end waited.
    EXPECT_GT(ends.seen[0].endGameTime, 16);
    EXPECT_EQ(endScreen->shown.back(), "display " + std::to_string(ends.seen[0].endGameTime));
}

// An end called again while the first waits for its screen schedules no second end.
TEST_F(LifeCycleEndScreenTest, ASecondEndDuringTheDelayIsIgnored) {
    endScreen->delayMs = 1500;
    runtime->GetLifeCycle().EndGame(GameEndType::COMPLETE);
    Frame(700);
    runtime->GetLifeCycle().EndGame(GameEndType::TIMEOUT);
    // The loop runs 4000 ms more. A second end set off at 700 with its own delay would come at
    // 2200, so it would be caught.
    for (int ms = 0; ms < 4000; ms += 16) {
        Frame(16);
    }
    EXPECT_EQ(ends.seen.size(), 1u);
    EXPECT_EQ(ends.seen[0].gameEndType, GameEndType::COMPLETE);
    EXPECT_EQ(sdk->submissions.size(), 1u);
}

TEST_F(LifeCycleEndScreenTest, SubmitLeavesOnceAndLocksTheButton) {
    runtime->GetLifeCycle().EndGame(GameEndType::COMPLETE);
    endScreen->submit();
    EXPECT_FALSE(endScreen->submitInteractable);
    EXPECT_EQ(sdk->returns, 1);
}

// One row of the table below: the score reached, what the service reports, and the text the end
// screen should show.
struct BestCase {
    int score;
    float daily;
    float lifetime;
    Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus status;
    const char* shown;
};

TEST_F(LifeCycleEndScreenTest, BestScoresFollowTheHighScoreService) {
    using S = Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus;
    // 120 beats the daily 100 but not the lifetime 150; an equal score, 100 or 0, is no new best;
    // 300 beats both and replaces both. While the status is GETTING, the service's 100 and 150 are
    // not used: the score 70 stands in both places, unmarked.
    for (BestCase c :
         {BestCase{120, 100, 150, S::COMPLETE, "best 120! 150"}, BestCase{100, 100, 150, S::COMPLETE, "best 100 150"},
          BestCase{0, 0, 0, S::COMPLETE, "best 0 0"}, BestCase{300, 100, 150, S::COMPLETE, "best 300! 300!"},
          BestCase{70, 100, 150, S::GETTING, "best 70 70"}}) {
        // The screen and the report are shared by all rows, so the score and the service's fields
        // are set anew before each call, and only the last text shown is compared.
        report->OnScoreUpdate(c.score);
        sdk->highScores.daily = c.daily;
        sdk->highScores.lifetime = c.lifetime;
        sdk->highScores.status = c.status;
        endScreen->HandleHighScores();
        EXPECT_EQ(endScreen->shown.back(), c.shown) << c.score;
    }
}

}  // namespace
}  // namespace Tivra3PrimeLegacy
