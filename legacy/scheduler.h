#pragma once
// The clock of a legacy game's logic: tasks ordered by the game time (ms) at which they are due, run when a game
// step advances game time. Paused, its clock still advances, and on resume every waiting task is pushed back by
// the time that passed, so that nothing fires during a pause or early after it.

#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "legacy/linked_list.h"

namespace Tivra3PrimeLegacy {

class LMScheduler;
class LMGameInput;
class Tivra3Runtime;

class HalvexTaskBase {
public:
    static constexpr int NEVER = INT_MAX;
    using Node = LinkedListNode<HalvexTaskBase*>;

    explicit HalvexTaskBase(LMScheduler& scheduler) : scheduler(scheduler) {}
    // A task that dies while scheduled leaves the scheduler first.
    virtual ~HalvexTaskBase();
    HalvexTaskBase(const HalvexTaskBase&) = delete;
    HalvexTaskBase& operator=(const HalvexTaskBase&) = delete;

    virtual void Run() = 0;
    virtual void OnRemoved(bool executed) {}

    bool IsIdle() const { return wakeupTime == NEVER; }
    bool IsScheduled() const { return nodeInScheduler != nullptr; }
    int GetWakeupTime() const { return wakeupTime; }
    void SetWakeupTime(int time, bool removeTask);
    void Unschedule();
    void SetNodeInScheduler(Node* node) { nodeInScheduler = node; }
    Node* GetNodeInScheduler() const { return nodeInScheduler; }
    void OnSchedulerResumed(int futureDeltaTimeSpan) { wakeupTime += futureDeltaTimeSpan; }

protected:
    LMScheduler& scheduler;
    int wakeupTime = NEVER;
    Node* nodeInScheduler = nullptr;
};

class LMCallbackTask : public HalvexTaskBase {
public:
    LMCallbackTask(LMScheduler& scheduler, std::function<void()> callback)
        : HalvexTaskBase(scheduler), _callback(std::move(callback)) {}
    void Run() override {
        if (_callback) {
            _callback();
        }
    }

private:
    std::function<void()> _callback;
};

class LMScheduler {
public:
    LMScheduler() = default;
    ~LMScheduler();
    LMScheduler(const LMScheduler&) = delete;
    LMScheduler& operator=(const LMScheduler&) = delete;

    int GetCurrentTime() const { return currentTime; }
    // -1 when nothing is scheduled.
    int GetLastTaskTime() const;
    bool IsPaused() const { return _isPaused; }
    int GetTaskCount() const { return tasks.GetCount(); }

    void AddTask(HalvexTaskBase& task);
    void RemoveTask(HalvexTaskBase& task) { task.Unschedule(); }
    void RemoveTaskWithNode(HalvexTaskBase::Node* node);
    void RemoveAll();
    void RunUntil(int time);

    // A one-shot callback at a game time, owned by the scheduler until it has run or the scheduler is emptied.
    void ScheduleCallback(int time, std::function<void()> callback);

    // Hands the input queue the only way to pause and resume the scheduler.
    void RegisterFriendMethods(LMGameInput& gameInput);

private:
    LinkedList<HalvexTaskBase*> tasks;
    int currentTime = 0;
    int _timeBeforePause = 0;
    bool _isPaused = false;
    std::vector<std::unique_ptr<HalvexTaskBase>> ownedTasks;
    std::vector<std::unique_ptr<HalvexTaskBase>> retiredTasks;
    int runDepth = 0;

    void Pause();
    void Resume();
    void ReleaseOwned(HalvexTaskBase* task);
};

// A countdown that announces the time left at whole steps and ends the game when it runs out.
class HalvexGameClockTask : public HalvexTaskBase {
public:
    HalvexGameClockTask(LMScheduler& scheduler, Tivra3Runtime& runtime, int duration, int timeStep);
    void Setup(int timeNow, bool startPaused);
    void Resume(int t);
    void Run() override;
    int GetMSLeft() const;
    int GetSecsLeft() const { return (GetMSLeft() + 999) / 1000; }
    int GetGameDuration() const { return _duration; }
    void ReduceGameDuration(int timeToReduce);

private:
    int _duration;
    int _timeStep;
    int _startTime = 0;
    int _lastPausedAt = 0;
    Tivra3Runtime& _tivra3Runtime;

    void UpdateTime();
    int NextStepAfter(int t) const;
};

}  // namespace Tivra3PrimeLegacy
