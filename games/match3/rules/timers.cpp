/*
 * Runs the game clock and the smaller timers as tasks on one scheduler. Each Run takes a tick off,
 * sends an update and books the next wake-up, until the time is gone and the completion is called
 * instead. A game action reported through OnGameAction moves the pending wake-up to the action's
 * end, and the next Run adjusts its tick by the time noted at the hold. The actions at the end
 * announce that time is up and lock the board's gems for the final shake.
 */
#include "games/match3/rules/timers.h"

#include <algorithm>
#include <stdexcept>

#include "games/match3/rules/context.h"
#include "games/match3/rules/model.h"

namespace Tivra3PrimeMatch3 {

namespace {

// Takes a waiting task out of the scheduler before changing its time, so a timer has one pending
// wake-up and a new call moves it.
void ScheduleAt(Tivra3PrimeLegacy::HalvexTaskBase& task, int time) {
    if (task.IsScheduled()) {
        task.Unschedule();
    }
    task.SetWakeupTime(time, false);
    Scheduler().AddTask(task);
}

}  // namespace

ModelTimer::ModelTimer(int duration, int maxTime)
    : HalvexTaskBase(Scheduler()),
      maxTime(maxTime),
      _gameDuration(duration),
      _gameTimeLeft(duration),
      _previousGameTimeLeft(duration) {}

// The started flag stays set after the clock has run out, so calling this again then does nothing;
// RestartTimer clears the flag first to get past the check.
void ModelTimer::StartTimer() {
    if (_hasStarted) {
        return;
    }
    _hasStarted = true;
    _hasEnded = false;
    _lastTime = Now();
    ScheduleAt(*this, Now() + kTick);
}

void ModelTimer::RestartTimer() {
    _hasStarted = false;
    StartTimer();
}

void ModelTimer::Run() {
    int previous = _gameTimeLeft;
    _previousGameTimeLeft = previous;
    if (_pausedForGameAction) {
        _pausedForGameAction = false;
        _gameTimeLeft = previous + _timeLeftAfterGameAction - kTick;
    } else {
        _gameTimeLeft = previous - kTick;
    }
    if (_gameTimeLeft > 0) {
        // Booked before the event goes out, so a listener that calls OnGameAction moves this
        // wake-up instead of having its hold overwritten.
        ScheduleAt(*this, Now() + kTick);
        Dispatch(TimeUpdateEvent(_gameTimeLeft, previous));
    } else {
        // Set before the event and the call to the model, so an AddTime made from inside either
        // finds the clock ended and restarts it, while OnGameAction leaves it alone.
        _hasEnded = true;
        _gameTimeLeft = 0;
        Dispatch(TimeUpdateEvent(0, previous));
        TheModel().OnGameTimerComplete();
    }
    _lastTime = Now();
}

void ModelTimer::OnGameAction(int gameActionDuration) {
    // A clock that has not started (intro, go countdown, tour) is left alone: a hold would set it ticking.
    if (_hasEnded || !_hasStarted) {
        return;
    }
    // Only the first hold since the last Run notes the time passed; further ones just replace the
    // wake-up with their own.
    if (!_pausedForGameAction) {
        _pausedForGameAction = true;
        _timeLeftAfterGameAction = Now() - _lastTime;
    }
    ScheduleAt(*this, Now() + std::max(gameActionDuration, 0));
}

void ModelTimer::ReduceGameDuration(int timeToReduce) {
    Model& model = TheModel();
    // The reduction is used up first by the go countdown, then by party time, and only the rest
    // comes off the clock. To reduce by 5000 with 2000 of countdown and 1000 of party time left
    // takes 2000, so 10000 becomes 8000.
    int64_t afterGo = std::max<int64_t>(0, int64_t(timeToReduce) - model.GetGoTimeLeft());
    int64_t reduction = std::max<int64_t>(0, afterGo - Gameplay().GetPartyTimeLeft());
    int previous = _gameTimeLeft;
    _previousGameTimeLeft = previous;
    int64_t left = int64_t(previous) - reduction;
    if (left <= 1) {
        // Leaves 1 instead of 0 and makes sure the clock is started, so that the end comes through
        // Run with its event and its call to the model.
        _gameTimeLeft = 1;
        StartTimer();
    } else {
        _gameTimeLeft = int(left);
    }
    Dispatch(TimeUpdateEvent(_gameTimeLeft, previous));
}

void ModelTimer::AddTime(int extraTime) {
    Model& model = TheModel();
    if (extraTime == 0 || model.IsTimesUp()) {
        return;
    }
    // Caps the clock at maxTime: with a maximum of 60000 and 55000 left, an extra 10000 adds 5000,
    // and TotalExtraTime grows by that 5000 too.
    int64_t added = int64_t(_gameTimeLeft) + extraTime > maxTime ? int64_t(maxTime) - _gameTimeLeft : extraTime;
    int previous = _gameTimeLeft;
    _previousGameTimeLeft = previous;
    _gameTimeLeft = int(std::clamp<int64_t>(int64_t(_gameTimeLeft) + added, INT32_MIN, INT32_MAX));
    TotalExtraTime = int(std::clamp<int64_t>(int64_t(TotalExtraTime) + added, INT32_MIN, INT32_MAX));
    Dispatch(TimeUpdateEvent(_gameTimeLeft, previous));
    // The clock had run out but the game was not yet closed, so it ticks again and the queued
    // timeout and game-over state are withdrawn, unless the game was aborted or time was called
    // meanwhile.
    if (_hasEnded) {
        RestartTimer();
        if (!model.WasGameAborted() && !model.IsTimesUp()) {
            model.IsTimeoutQueued = false;
            model.SetGameIsOver(false);
        }
    }
}

GeneralPurposeTimer::GeneralPurposeTimer(int duration, int tick, TimerReason reason, std::function<void()> onComplete)
    : HalvexTaskBase(Scheduler()),
      _timeLeft(duration),
      _duration(duration),
      _onComplete(std::move(onComplete)),
      _timerReason(reason),
      _tick(tick) {}

void GeneralPurposeTimer::StartTimer() {
    if (IsScheduled()) {
        Unschedule();
    }
    Dispatch(GeneralTimerUpdateEvent(_timeLeft, _duration, _timerReason));
    _lastTime = Now();
    ScheduleAt(*this, Now() + _tick);
}

void GeneralPurposeTimer::StartTimer(int duration) {
    _timeLeft = duration;
    _duration = duration;
    StartTimer();
}

// Keeps the time left, so StartTimer without an argument goes on from there, while the overload
// with a duration begins afresh.
void GeneralPurposeTimer::StopTimer() {
    if (IsScheduled()) {
        Unschedule();
    }
}

void GeneralPurposeTimer::Run() {
    if (_pausedForGameAction) {
        _pausedForGameAction = false;
        _timeLeft = _timeLeft - _tick + _timeLeftAfterGameAction;
    } else {
        _timeLeft -= _tick;
    }
    if (_timeLeft < 1) {
        // The completion may drop this timer: what follows reads only copies.
        int duration = _duration;
        TimerReason reason = _timerReason;
        // Called through a copy, because a completion that destroys the timer would otherwise
        // destroy the function object while it is running.
        auto complete = _onComplete;
        _lastTime = Now();
        if (complete) {
            complete();
        }
        Dispatch(GeneralTimerUpdateEvent(0, duration, reason));
        return;
    }
    ScheduleAt(*this, Now() + _tick);
    Dispatch(GeneralTimerUpdateEvent(_timeLeft, _duration, _timerReason));
    _lastTime = Now();
}

// Books a wake-up whatever state the timer is in, without the started and ended checks of the game
// clock, so it belongs only on a running timer.
void GeneralPurposeTimer::OnGameAction(int gameActionDuration) {
    if (!_pausedForGameAction) {
        _pausedForGameAction = true;
        _timeLeftAfterGameAction = Now() - _lastTime;
    }
    ScheduleAt(*this, Now() + std::max(gameActionDuration, 0));
}

void GeneralPurposeTimer::ReduceGameDuration(int timeToReduce) {
    int64_t left = int64_t(_timeLeft) - timeToReduce;
    // Never goes below 1: taking 5000 from 3000 leaves 1, and the timer completes at its next Run,
    // whose wake-up is not moved.
    _timeLeft = left < 2 ? 1 : int(left);
    Dispatch(GeneralTimerUpdateEvent(_timeLeft, _duration, _timerReason));
}

PowerUpTimer::PowerUpTimer(int duration, PowerUpType type, std::function<void()> onComplete)
    : HalvexTaskBase(Scheduler()), _timeLeft(duration), _powerUpType(type), _onComplete(std::move(onComplete)) {}

void PowerUpTimer::StartTimer() {
    Dispatch(PowerUpTimeUpdateEvent(_timeLeft, _powerUpType));
    _lastTime = Now();
    ScheduleAt(*this, Now() + _tick);
}

void PowerUpTimer::Run() {
    if (_pausedForGameAction) {
        _pausedForGameAction = false;
        _timeLeft = _timeLeft - _tick + _timeLeftAfterGameAction;
    } else {
        _timeLeft -= _tick;
    }
    // Written ahead of the completion, after which no member is touched, since the callback may
    // drop this timer.
    _lastTime = Now();
    if (_timeLeft < 1) {
        PowerUpType type = _powerUpType;
        auto complete = _onComplete;
        if (complete) {
            complete();
        }
        Dispatch(PowerUpTimeUpdateEvent(0, type));
        return;
    }
    ScheduleAt(*this, Now() + _tick);
    Dispatch(PowerUpTimeUpdateEvent(_timeLeft, _powerUpType));
}

void PowerUpTimer::OnGameAction(int gameActionDuration) {
    if (!_pausedForGameAction) {
        _pausedForGameAction = true;
        _timeLeftAfterGameAction = Now() - _lastTime;
    }
    ScheduleAt(*this, Now() + std::max(gameActionDuration, 0));
}

void PowerUpTimer::ReduceGameDuration(int timeToReduce) {
    int64_t left = int64_t(_timeLeft) - timeToReduce;
    _timeLeft = left < 2 ? 1 : int(left);
    Dispatch(PowerUpTimeUpdateEvent(_timeLeft, _powerUpType));
}

void TimesUpGA::OnStartAction() {
    Dispatch(TimesUpEvent());
}

// Needs a board at rest, since one locked gem makes it throw. Positions are gathered and gems
// locked at construction, so the event sent at the start describes the board as it was then.
TimesUpShakeGemsGA::TimesUpShakeGemsGA() {
    for (GemModel* gem : Board().Gems()) {
        if (gem->IsLocked()) {
            throw std::logic_error("Unable to shake/explode gems during times up because there is a gem locked at " +
                                   gem->CurrentSpace->ToString());
        }
        _gems.push_back(gem->Position());
        gem->Lock(this, nullptr);
    }
}

void TimesUpShakeGemsGA::OnStartAction() {
    Dispatch(TimesUpShakeGemsEvent(_gems, 3200, GameModelConstants::TIMESUP_SHAKE_DURATION,
                                   GameModelConstants::TIMESUP_EXPLODE_DURATION));
}

}  // namespace Tivra3PrimeMatch3
