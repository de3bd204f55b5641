/*
 * Checks the time-ordered task scheduler on its own and then the game clock task that runs on it.
 * Tasks get a wakeup time, are added, and run when RunUntil moves the scheduler's time past them;
 * they may add further tasks while running. The plain tests compare a journal of names and times,
 * while the clock tests use a full runtime, because the clock reports through its events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "legacy/scheduler.h"
#include "legacy/tests/runtime_fixture.h"

namespace Tivra3PrimeLegacy {
namespace {

// Journals its name and the scheduler's time on each run, then calls the optional follow-up, which
// may add the same task again. It holds the journal by reference, so the journal must outlive it.
struct Noted : HalvexTaskBase {
    Noted(LMScheduler& s, std::vector<std::string>& journal, std::string name)
        : HalvexTaskBase(s), journal(journal), name(std::move(name)) {}
    void Run() override {
        journal.push_back(name + "@" + std::to_string(scheduler.GetCurrentTime()));
        if (then) {
            then();
        }
    }
    void At(int t) {
        // The time is set before the task is added, because AddTask files the task by it and
        // refuses a time already past. False means that the task is not in the list yet.
        SetWakeupTime(t, false);
        scheduler.AddTask(*this);
    }
    std::vector<std::string>& journal;
    std::string name;
    std::function<void()> then;
};

// The text of the error a call raises, or empty when it raises none.
std::string Thrown(const std::function<void()>& call) {
    // Other exception types pass through and fail the calling test, so an empty result really
    // means that nothing was raised.
    try {
        call();
    } catch (const std::logic_error& error) {
        return error.what();
    }
    return {};
}

class SchedulerTest : public ::testing::Test {
protected:
    // Tasks are locals of the test bodies and so are destroyed before this member. They need it
    // alive then, because a waiting task takes itself off the list.
    LMScheduler scheduler;
    std::vector<std::string> journal;
};

TEST_F(SchedulerTest, EqualTimesRunInTheOrderAdded) {
    Noted a(scheduler, journal, "a"), b(scheduler, journal, "b"), c(scheduler, journal, "c");
    a.At(100);
    b.At(50);
    c.At(100);
    // The latest wakeup time among the waiting tasks, or -1 once none is left.
    EXPECT_EQ(scheduler.GetLastTaskTime(), 100);
    scheduler.RunUntil(100);
    EXPECT_EQ(journal, (std::vector<std::string>{"b@50", "a@100", "c@100"}));
    EXPECT_EQ(scheduler.GetLastTaskTime(), -1);
}

TEST_F(SchedulerTest, TimesBeforeNowAreRefused) {
    scheduler.RunUntil(500);
    Noted now(scheduler, journal, "now"), past(scheduler, journal, "past");
    // The current time itself is still allowed. The task then runs on a second RunUntil(500),
    // which doesn't move the time at all.
    now.At(500);
    past.SetWakeupTime(499, false);
    EXPECT_EQ(Thrown([&] { scheduler.AddTask(past); }), "Cannot add task in the past");
    scheduler.RunUntil(500);
    EXPECT_EQ(journal, (std::vector<std::string>{"now@500"}));
    EXPECT_EQ(Thrown([&] { scheduler.RunUntil(499); }),
              "Target time needs to be higher or equal than current time: 499 vs 500");
}

TEST_F(SchedulerTest, TasksAddedWhileRunningRunInTheSameCall) {
    Noted a(scheduler, journal, "a"), b(scheduler, journal, "b");
    int chain = 0;
    // b runs at 10 and puts a at 15. Runs one and two of a add it again at the same time, and the
    // third stops, giving a@15 three times. The scheduler's time still ends at the target 20, not
    // at the last task.
    a.then = [&] {
        if (++chain < 3) {
            a.At(scheduler.GetCurrentTime());
        }
    };
    b.then = [&] { a.At(scheduler.GetCurrentTime() + 5); };
    b.At(10);
    scheduler.RunUntil(20);
    EXPECT_EQ(journal, (std::vector<std::string>{"b@10", "a@15", "a@15", "a@15"}));
    EXPECT_EQ(scheduler.GetCurrentTime(), 20);
}

TEST_F(SchedulerTest, MovingAScheduledTaskReordersIt) {
    Noted a(scheduler, journal, "a"), b(scheduler, journal, "b");
    a.At(10);
    b.At(20);
    // True tells the call that the task is in the list, so a moves behind b. Setting NEVER takes b
    // off the list altogether, and a further Unschedule raises.
    a.SetWakeupTime(30, true);
    b.SetWakeupTime(HalvexTaskBase::NEVER, true);
    EXPECT_FALSE(b.IsScheduled());
    EXPECT_TRUE(b.IsIdle());
    EXPECT_EQ(Thrown([&] { b.Unschedule(); }),
              "Trying to unschedule a task that has not been scheduled (nodeInScheduler == null).");
    scheduler.RunUntil(100);
    EXPECT_EQ(journal, (std::vector<std::string>{"a@30"}));
}

TEST_F(SchedulerTest, ATaskDestroyedWhileWaitingLeavesTheList) {
    {
        // The inner scope ends before the wakeup time, so RunUntil would call a dead task if the
        // destructor left it in the list.
        Noted a(scheduler, journal, "a");
        a.At(10);
    }
    scheduler.RunUntil(100);
    EXPECT_TRUE(journal.empty());
}

using ClockTest = testing::RuntimeFixture;

TEST_F(ClockTest, AnnouncesEveryStepAndTimesOut) {
    MakeRuntime();
    testing::Recorder<UpdateClockEvent> clock;
    testing::Recorder<EndOfGameEvent> ends;
    clock.Listen(*runtime, Tivra3GameEventsTypes::updateGameClock);
    ends.Listen(*runtime, Tivra3GameEventsTypes::endOfGameEventType);
    LMScheduler& s = runtime->GetScheduler();
    // A game of 60000 ms with a step every 1000 ms.
    HalvexGameClockTask task(s, *runtime, 60000, 1000);
    task.Setup(0, false);
    s.AddTask(task);
    s.RunUntil(1000);
    std::vector<int> left;
    left.reserve(clock.seen.size());
    for (auto& e : clock.seen) {
        left.push_back(e.TimeLeft);
    }
    // The full time is announced three times before the first step down. At that same moment
    // GetSecsLeft already reads 58, so the two readings are not interchangeable.
    EXPECT_EQ(left, (std::vector<int>{60000, 60000, 60000, 59000}));
    EXPECT_EQ(task.GetSecsLeft(), 58);
    s.RunUntil(60000);
    EXPECT_EQ(clock.seen.back().TimeLeft, 0);
    ASSERT_EQ(ends.seen.size(), 1u);
    EXPECT_EQ(ends.seen[0].gameEndType, GameEndType::TIMEOUT);
    EXPECT_FALSE(log.Contains("timeLeftMS"));  // a clock that ends on its step is no fault
}

TEST_F(ClockTest, ReductionsMoveTheNextStep) {
    MakeRuntime();
    LMScheduler& s = runtime->GetScheduler();
    HalvexGameClockTask task(s, *runtime, 10000, 1000);
    task.Setup(0, false);
    s.AddTask(task);
    s.RunUntil(2500);
    ASSERT_EQ(task.GetWakeupTime(), 3000);
    ASSERT_EQ(task.GetMSLeft(), 7000);
    // At 2500 the next step is due at 3000, with 10000 - 3000 = 7000 left after it. A cut of 2200
    // is two whole steps and 200 ms: only the 200 moves the wakeup, to 2800, and 7800 - 2800
    // leaves 5000.
    task.ReduceGameDuration(2200);
    EXPECT_EQ(task.GetGameDuration(), 7800);
    EXPECT_EQ(task.GetWakeupTime(), 2800);
    EXPECT_EQ(task.GetMSLeft(), 5000);

    HalvexGameClockTask other(s, *runtime, 10000, 1000);
    other.Setup(0, false);
    other.SetWakeupTime(3000, false);
    s.AddTask(other);
    // This cut uses up all the time left after the step at 3000. The wakeup and the end both move
    // to 2501, one millisecond after the current time, so the task is never placed in the past.
    other.ReduceGameDuration(7000);
    EXPECT_EQ(other.GetWakeupTime(), 2501);
    EXPECT_EQ(other.GetGameDuration(), 2501);
}

TEST_F(ClockTest, AClockLandingPastItsEndTimesOutInsteadOfFailing) {
    MakeRuntime();
    testing::Recorder<EndOfGameEvent> ends;
    ends.Listen(*runtime, Tivra3GameEventsTypes::endOfGameEventType);
    LMScheduler& s = runtime->GetScheduler();
    HalvexGameClockTask task(s, *runtime, 3000, 1000);
    task.Setup(0, false);
    // Shifted past its end, as a resume can leave it.
    task.SetWakeupTime(3500, false);
    s.AddTask(task);
    // The clock wakes with 3000 - 3500 = -500 ms left, the value the logged message must carry.
    EXPECT_NO_THROW(s.RunUntil(4000));
    ASSERT_EQ(ends.seen.size(), 1u);
    EXPECT_EQ(ends.seen[0].gameEndType, GameEndType::TIMEOUT);
    // The fault is still said, as an error.
    EXPECT_TRUE(log.Contains("timeLeftMS is -500, should never be < 0"));
}

}  // namespace
}  // namespace Tivra3PrimeLegacy
