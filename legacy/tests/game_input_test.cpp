/*
 * Checks the order in which queued input, scheduled tasks and pause commands take effect within
 * frames. Input messages, flow changes and tasks all write to one journal, so a single list shows
 * how they interleave. Entries such as "first@16" carry the scheduler's time, which is game time.
 * Send only queues a message; it is delivered by a later frame, after the tasks due in that step.
 */
#include <gtest/gtest.h>

#include "legacy/tests/runtime_fixture.h"

namespace Tivra3PrimeLegacy {
namespace {

// A message with a name for the journal. OnInput recognises it by its class and writes any other
// message as its type number, such as "type1".
struct Move : InputMessage {
    explicit Move(std::string name) : InputMessage(100001), name(std::move(name)) {}
    std::string name;
};

class GameInputTest : public testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        MakeRuntime();
        runtime->AddEventListener(Tivra3GameEventsTypes::inputMessageEventType, {this, &GameInputTest::OnInput});
        runtime->AddEventListener(Tivra3GameEventsTypes::schedulerFlowChange, {this, &GameInputTest::OnFlow});
        Start();
    }
    void OnInput(const InputMessageEvent& event) {
        const auto* move = dynamic_cast<const Move*>(&event.Message);
        std::string name = move ? move->name : "type" + std::to_string(event.Message.InputType);
        journal.push_back(name + "@" + std::to_string(runtime->GetScheduler().GetCurrentTime()));
        // Runs after the entry is written, so a message whose handler throws still appears in the
        // journal.
        if (onInput) {
            onInput(name);
        }
    }
    void OnFlow(const SchedulerFlowChangeEvent& event) {
        journal.push_back(event.SchedulerCommand == SchedulerCommands::PAUSE ? "PAUSE" : "RESUME");
    }
    void Send(std::string name) { runtime->Send(std::make_shared<Move>(std::move(name))); }
    void Task(int at, const std::string& name, const std::function<void()>& then = nullptr) {
        // Name and then are captured by copy because the task runs long after the references
        // passed to Task may be gone.
        runtime->GetScheduler().ScheduleCallback(at, [this, name, then] {
            journal.push_back(name + "@" + std::to_string(runtime->GetScheduler().GetCurrentTime()));
            if (then) {
                then();
            }
        });
    }

    std::vector<std::string> journal;
    std::function<void(const std::string&)> onInput;
};

TEST_F(GameInputTest, MessagesFollowTheTasksOfTheirStepInOrder) {
    Task(10, "task");
    Task(16, "due", [this] { Send("fromTask"); });
    Send("first");
    Send("second");
    onInput = [this](const std::string& name) {
        if (name == "first") {
            Send("fromListener");
        }
    };
    Frame(16);  // the first frame delivers 16 ms
    // Both tasks run first, and "due" queues fromTask behind first and second. The message sent
    // while first is being delivered goes to the end of the queue but is still delivered in the
    // same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"task@10", "due@16", "first@16", "second@16", "fromTask@16",
                                                 "fromListener@16"}));
}

TEST_F(GameInputTest, TimeConsumedReachesTheGames) {
    runtime->Send(std::make_shared<InputMessage>(RuntimeInputMessageTypes::TIME_CONSUMED));
    Frame(16);
    EXPECT_EQ(journal, (std::vector<std::string>{"type1@16"}));
}

TEST_F(GameInputTest, TheLaterSchedulerCommandWins) {
    runtime->PauseGameInputScheduler();
    runtime->ResumeGameInputScheduler();
    Task(16, "due");
    Frame(16);
    // Both commands came before the frame, so the pause leaves no entry and the task runs on time.
    EXPECT_EQ(journal, (std::vector<std::string>{"due@16", "RESUME"}));
    EXPECT_FALSE(runtime->GetScheduler().IsPaused());
}

TEST_F(GameInputTest, APausedSchedulerDefersItsTasksByThePause) {
    Frame(16);
    Task(1200, "late");
    runtime->PauseGameInputScheduler();
    Frame(16);  // paused before this step's run, at 16
    EXPECT_TRUE(runtime->GetScheduler().IsPaused());
    Frames(100, 40);  // game time runs on to 4032; the task waits
    // By now 32 + 100 * 40 = 4032 ms of game time have passed, well beyond the 1200 the task was
    // set for.
    runtime->ResumeGameInputScheduler();
    Frame(16);  // resumed after the run to 4048: the task moves by 4032
    EXPECT_EQ(journal, (std::vector<std::string>{"PAUSE", "RESUME"}));
    Frames(100, 40);
    // The pause lasted from 16 to 4048, so the task is due at 1200 + 4032 = 5232.
    EXPECT_EQ(journal.back(), "late@5232");
}

TEST_F(GameInputTest, AFailingMessageIsDroppedAndInputGoesOn) {
    onInput = [](const std::string& name) {
        if (name == "bad") {
            throw std::runtime_error("broken handler");
        }
    };
    Send("bad");
    Send("good");
    Frame(16);  // the engine logs the failure of this frame's step
    EXPECT_TRUE(log.Contains("Error while dispatching the following InputMessage:"));
    Frame(16);
    // The failure ends delivery for that frame: "good" stays queued and arrives one frame later,
    // at 32, while "bad" is not tried again.
    EXPECT_EQ(journal, (std::vector<std::string>{"bad@16", "good@32"}));
    EXPECT_EQ(runtime->GetGameInput().QueuedCount(), 0);
}

TEST_F(GameInputTest, AnAbortMessageEndsTheGame) {
    // The abort travels through the same queue, so the game ends during the frame and not in the
    // Send call.
    runtime->Send(std::make_shared<AbortGameInputMessage>());
    Frame(16);
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_TRUE(sdk->submissions[0].aborted);
    EXPECT_TRUE(runtime->GetLifeCycle().GameEnded());
}

}  // namespace
}  // namespace Tivra3PrimeLegacy
