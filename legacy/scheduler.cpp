/*
 * Runs game tasks in order of due time and drives the countdown that ends a game. RunUntil takes
 * the earliest task off the list, sets the clock to its due time and runs it, until the next one
 * lies beyond the target or the scheduler is paused. A task that wants another turn adds itself
 * again, as the game clock does. Setup has to come before the game clock is added, since it fixes
 * the start and the first wake-up time.
 */
#include "legacy/scheduler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "legacy/game_input.h"
#include "legacy/runtime.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeLegacy {

HalvexTaskBase::~HalvexTaskBase() {
    if (nodeInScheduler) {
        scheduler.RemoveTaskWithNode(nodeInScheduler);
    }
}

// The list is sorted by wake-up time, so a task already in it needs removeTask true: it is taken
// out and put back in its new place, or left out for NEVER.
void HalvexTaskBase::SetWakeupTime(int time, bool removeTask) {
    wakeupTime = time;
    if (removeTask && IsScheduled()) {
        Unschedule();
        if (time != NEVER) {
            scheduler.AddTask(*this);
        }
    }
}

void HalvexTaskBase::Unschedule() {
    if (!nodeInScheduler) {
        throw std::logic_error("Trying to unschedule a task that has not been scheduled (nodeInScheduler == null).");
    }
    scheduler.RemoveTaskWithNode(nodeInScheduler);
}

LMScheduler::~LMScheduler() {
    RemoveAll();
    retiredTasks.clear();
}

int LMScheduler::GetLastTaskTime() const {
    return tasks.GetLast() ? tasks.GetLast()->GetValue()->GetWakeupTime() : -1;
}

void LMScheduler::AddTask(HalvexTaskBase& task) {
    if (task.GetWakeupTime() < currentTime) {
        throw std::logic_error("Cannot add task in the past");
    }
    if (task.IsScheduled()) {
        // A task sits in the list at most once.
        task.Unschedule();
    }
    HalvexTaskBase::Node* at = tasks.GetFirst();
    // Tasks due at the same time are passed, so equals run in the order they were added: a new 150
    // in 100, 150, 200 goes just before 200.
    while (at && at->GetValue()->GetWakeupTime() <= task.GetWakeupTime()) {
        at = at->GetNext();
    }
    task.SetNodeInScheduler(at ? tasks.AddBefore(at, &task) : tasks.AddLast(&task));
}

void LMScheduler::RemoveTaskWithNode(HalvexTaskBase::Node* node) {
    node->GetValue()->SetNodeInScheduler(nullptr);
    tasks.Remove(node);
}

void LMScheduler::RemoveAll() {
    while (tasks.GetFirst()) {
        RemoveTaskWithNode(tasks.GetFirst());
    }
    tasks.Clear();
    // A task that empties the scheduler from its own Run must outlive that call.
    for (auto& task : ownedTasks) {
        retiredTasks.push_back(std::move(task));
    }
    ownedTasks.clear();
}

void LMScheduler::RunUntil(int time) {
    if (time < currentTime) {
        throw std::logic_error("Target time needs to be higher or equal than current time: " + std::to_string(time) +
                               " vs " + std::to_string(currentTime));
    }
    // Only the outermost call frees retired tasks; a nested one could free the very task whose Run
    // it was called from.
    if (runDepth == 0) {
        retiredTasks.clear();
    }
    ++runDepth;
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{runDepth};
    while (tasks.GetFirst() && !_isPaused && tasks.GetFirst()->GetValue()->GetWakeupTime() <= time) {
        HalvexTaskBase* task = tasks.GetFirst()->GetValue();
        // During Run the clock shows the task's own due time, not the target.
        currentTime = task->GetWakeupTime();
        RemoveTaskWithNode(tasks.GetFirst());
        try {
            task->Run();
        } catch (...) {
            ReleaseOwned(task);
            throw;
        }
        ReleaseOwned(task);
    }
    // Also reached while paused, because Resume needs the elapsed time: a pause at 40 in a run to
    // 100 gives a shift of 60 when resumed there.
    currentTime = time;
}

void LMScheduler::ScheduleCallback(int time, std::function<void()> callback) {
    auto task = std::make_unique<LMCallbackTask>(*this, std::move(callback));
    task->SetWakeupTime(time, false);
    AddTask(*task);
    ownedTasks.push_back(std::move(task));
}

// A task that has rescheduled itself is kept; one that the scheduler does not own is not found and
// stays with its holder.
void LMScheduler::ReleaseOwned(HalvexTaskBase* task) {
    if (task->IsScheduled()) {
        return;
    }
    auto found = std::find_if(ownedTasks.begin(), ownedTasks.end(),
                              [task](const std::unique_ptr<HalvexTaskBase>& owned) { return owned.get() == task; });
    if (found != ownedTasks.end()) {
        ownedTasks.erase(found);
    }
}

void LMScheduler::RegisterFriendMethods(LMGameInput& gameInput) {
    gameInput.RegisterFriendMethod(LMGameInput::PauseDelegate{[this] { Pause(); }});
    gameInput.RegisterFriendMethod(LMGameInput::ResumeDelegate{[this] { Resume(); }});
}

void LMScheduler::Pause() {
    if (!_isPaused) {
        _isPaused = true;
        _timeBeforePause = currentTime;
    }
}

void LMScheduler::Resume() {
    if (!_isPaused) {
        return;
    }
    int shift = currentTime - _timeBeforePause;
    _timeBeforePause = 0;
    // Every task moves by the same shift, so the order holds without sorting.
    for (auto* at = tasks.GetFirst(); at; at = at->GetNext()) {
        at->GetValue()->OnSchedulerResumed(shift);
    }
    _isPaused = false;
}

HalvexGameClockTask::HalvexGameClockTask(LMScheduler& scheduler, Tivra3Runtime& runtime, int duration, int timeStep)
    : HalvexTaskBase(scheduler), _duration(duration), _timeStep(timeStep > 0 ? timeStep : 1), _tivra3Runtime(runtime) {
    _tivra3Runtime.DispatchEvent(UpdateClockEvent(_duration));
}

// Unless the clock is idle, this is the time left at its wake-up time, not at the scheduler's
// current time.
int HalvexGameClockTask::GetMSLeft() const {
    int at = IsIdle() ? _lastPausedAt : wakeupTime;
    return _startTime + _duration - at;
}

// Gives the first time from t on at which the time left is a multiple of the step. With 2500 ms
// left and a step of 1000 the rest is 500, so the clock wakes 500 ms later with 2000 left.
int HalvexGameClockTask::NextStepAfter(int t) const {
    int left = _startTime + _duration - t;
    int rest = left % _timeStep;
    return t + (rest < 0 ? rest + _timeStep : rest);
}

void HalvexGameClockTask::UpdateTime() {
    _tivra3Runtime.DispatchEvent(UpdateClockEvent(GetMSLeft()));
}

void HalvexGameClockTask::Setup(int timeNow, bool startPaused) {
    _startTime = _lastPausedAt = timeNow;
    SetWakeupTime(NEVER, true);
    if (startPaused) {
        UpdateTime();
    } else {
        Resume(timeNow);
    }
}

void HalvexGameClockTask::Resume(int t) {
    if (!IsIdle()) {
        return;
    }
    // Announced before the wake-up time is set, while GetMSLeft still counts from _lastPausedAt.
    UpdateTime();
    SetWakeupTime(NextStepAfter(t), false);
}

void HalvexGameClockTask::Run() {
    UpdateTime();
    // After a resume the clock can land past its end. That is said as the fault it is, but it ends the game as a
    // time-out all the same: a clock that stopped with an error would leave the game running with no end.
    if (int left = GetMSLeft(); left < 0) {
        Logger::Error("timeLeftMS is " + std::to_string(left) + ", should never be < 0");
    }
    if (GetMSLeft() <= 0) {
        _tivra3Runtime.GetLifeCycle().EndGame(GameEndType::TIMEOUT);
        return;
    }
    SetWakeupTime(wakeupTime + _timeStep, false);
    scheduler.AddTask(*this);
}

// A cut that leaves time realigns the steps: for 10000 ms from 0 with step 1000, taking 2500 off
// at 3200 makes 7500 and a wake-up at 3500. A larger cut puts the end 1 ms ahead, so that Run ends
// the game.
void HalvexGameClockTask::ReduceGameDuration(int timeToReduce) {
    int now = scheduler.GetCurrentTime();
    if (timeToReduce < GetMSLeft()) {
        _duration -= timeToReduce;
        SetWakeupTime(NextStepAfter(now), true);
    } else {
        _duration = now + 1 - _startTime;
        SetWakeupTime(now + 1, true);
    }
}

}  // namespace Tivra3PrimeLegacy
