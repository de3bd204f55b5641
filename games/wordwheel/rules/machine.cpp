/*
 * Switches between states and runs their countdowns as scheduler tasks with absolute wake-up
 * times. EnterState leaves the old state, enters the new one and then starts its timer. Time away
 * is held in the model and taken off the running countdown, and what exceeds it is left for the
 * next state. The single timer fires once, the state timer reports ticks on the way, and the bonus
 * timer wears the speed score down and can be paused between states.
 */
#include "games/wordwheel/rules/model.h"
#include "legacy/utilities.h"

namespace RotawordTivra3Prime::Model {

GameModel& State::Model() const {
    return _stateMachine.Model();
}

// The machine.

void StateMachine::EnterState(State& newState) {
    ExitCurrentState();
    _currentState = &newState;
    newState.EnterState();
    // The new state's EnterState may itself have moved on to another state. That nested call has
    // then dealt with the timer of the state it entered, so this outer call must stop here.
    if (_currentState != &newState) {
        return;
    }
    auto* timed = dynamic_cast<TimedState*>(_currentState);
    if (!timed) {
        return;
    }
    int delay = timed->GetDelayBeforeStart();
    auto start = [this, timed] {
        // The start has to come first, because ReduceTime leaves an unscheduled timer alone.
        timed->StartTimer();
        ReduceGameDuration();
    };
    if (delay < 1) {
        start();
    } else {
        // The state can change during the delay, so the timer starts only if this state is still
        // the current one.
        _model.Schedule(delay, [this, timed, start] {
            if (_currentState == timed) {
                start();
            }
        });
    }
}

void StateMachine::ExitCurrentState() {
    if (!_currentState) {
        return;
    }
    _currentState->ExitState();
    // A timer left scheduled would later call OnTimerDone on a state that is no longer current.
    if (auto* timed = dynamic_cast<TimedState*>(_currentState)) {
        timed->StopTimer();
    }
}

// Carries time away across states: with 2000 left and 5000 away, the first state ends, 3000 stay
// in the model, and the next timed state loses them here as soon as its timer starts.
void StateMachine::ReduceGameDuration() {
    auto* timed = dynamic_cast<TimedState*>(_currentState);
    if (timed && _model.GetReducedTime() > 0) {
        timed->ConsumeReducedTime(_model.GetReducedTime());
    }
}

// Single countdowns.

SingleTimer::SingleTimer(GameModel& model, SingleTimedState& state)
    : HalvexTaskBase(model.Scheduler()), _state(state), _model(model) {}

void SingleTimer::StartTimer(int duration) {
    _timeLeft = duration;
    if (IsScheduled()) {
        Unschedule();
    }
    // A negative duration is treated as zero, so the timer is due at once and not in the past.
    SetWakeupTime(_model.GetCurrentTime() + std::max(duration, 0), false);
    scheduler.AddTask(*this);
}

int SingleTimer::GetTimeLeft() const {
    return wakeupTime - _model.GetCurrentTime();
}

void SingleTimer::ReduceTime(int reducedTime) {
    // A waiting state is not shortened, and the model keeps the reduced time for a later state.
    if (_timeLeft == Constants::kWaitingDuration) {
        return;
    }
    int left = GetTimeLeft();
    Tivra3PrimeLegacy::Logger::Info("FocusLost => SingleTimedState.ReduceTime(): _state=" + std::string(_state.Name()) +
                                    ", reducedTime=" + std::to_string(reducedTime) + ", timeLeft=" +
                                    std::to_string(left) + ", isScheduled=" + (IsScheduled() ? "True" : "False"));
    if (!IsScheduled()) {
        return;
    }
    // Must happen before either branch: the task is added again below, or OnTimerDone is called
    // directly and must not fire a second time from the schedule.
    Unschedule();
    if (reducedTime < left) {
        _model.UpdateReducedTime(0);
        SetWakeupTime(_model.GetCurrentTime() + left - reducedTime, false);
        scheduler.AddTask(*this);
        _state.OnTimeReduced(left - reducedTime);
    } else {
        // The remainder is stored before OnTimerDone, which may enter the next state, and that
        // state reads it at once.
        _model.UpdateReducedTime(reducedTime - left);
        _state.OnTimerDone();
    }
}

void SingleTimer::Run() {
    _state.OnTimerDone();
}

void SingleTimedState::ConsumeReducedTime(int reducedTime) {
    if (_timer) {
        _timer->ReduceTime(reducedTime);
    }
}

void SingleTimedState::StartTimer() {
    if (!_timer) {
        _timer = std::make_unique<SingleTimer>(Model(), *this);
    }
    _timer->StartTimer(GetDuration());
}

void SingleTimedState::StopTimer() {
    if (_timer && _timer->IsScheduled()) {
        _timer->Unschedule();
    }
}

// Has no effect before the first start, when there is no timer yet.
void SingleTimedState::ResetTimer() {
    if (_timer) {
        StopTimer();
        StartTimer();
    }
}

// Ticked countdowns.

StateTimer::StateTimer(GameModel& model, TickedTimedState& state)
    : HalvexTaskBase(model.Scheduler()), _state(state), _model(model) {}

void StateTimer::StartTimer(int duration, int tickDuration) {
    // A tick of at least 1 keeps the divisions valid and makes the countdown move forward on each
    // run.
    _tickDuration = std::max(tickDuration, 1);
    _stateTimeLeft.Set(duration);
    if (IsScheduled()) {
        Unschedule();
    }
    SetWakeupTime(_model.GetCurrentTime() + _tickDuration, false);
    scheduler.AddTask(*this);
}

void StateTimer::StopTimer() {
    if (IsScheduled()) {
        Unschedule();
    }
}

int StateTimer::GetCycleTimeLeft() const {
    return wakeupTime - _model.GetCurrentTime();
}

// With a duration of 3000 and a tick of 1000, the runs at 1000, 2000 and 3000 report 3, 2 and 1,
// and the run at 4000 ends the state. The last reported tick thus gets its full length.
void StateTimer::Run() {
    int left = _stateTimeLeft.Get();
    _stateTimeLeft.Set(left - _tickDuration);
    if (left >= 1) {
        // Rescheduled before OnTick, so that a state change made inside OnTick finds the timer
        // scheduled and can stop it.
        SetWakeupTime(_model.GetCurrentTime() + _tickDuration, false);
        scheduler.AddTask(*this);
        _state.OnTick(left / _tickDuration);
    } else {
        _state.OnTimerDone();
    }
}

void StateTimer::ReduceTime(int reducedTime) {
    int cycle = GetCycleTimeLeft();
    int left = _stateTimeLeft.Get();
    Tivra3PrimeLegacy::Logger::Info(
        "FocusLost => StateTimer.ReduceTime(): _state=" + std::string(_state.Name()) +
        ", reducedTime=" + std::to_string(reducedTime) + ", _stateTimeLeft=" + std::to_string(left) +
        ", cycleTimeLeft=" + std::to_string(cycle) + ", _tickDuration=" + std::to_string(_tickDuration) +
        ", isScheduled=" + (IsScheduled() ? "True" : "False"));
    if (!IsScheduled()) {
        return;
    }
    Unschedule();
    // The absence fits into the current tick: with 700 to go and 300 away, the tick comes in 400
    // and the tick count stays as it is.
    if (reducedTime < cycle) {
        _model.UpdateReducedTime(0);
        SetWakeupTime(_model.GetCurrentTime() + cycle - reducedTime, false);
        scheduler.AddTask(*this);
        return;
    }
    int excess = reducedTime - cycle;
    int afterTick = left - cycle;
    _stateTimeLeft.Set(afterTick);
    if (excess >= afterTick) {
        _model.UpdateReducedTime(excess - afterTick);
        _state.OnTimerDone();
        return;
    }
    // The part of the running tick that is already used up. With ticks of 1000, 400 to the next
    // one and 2700 away, 2300 are left over and r is 300, so the next wake-up comes in 700.
    int r = excess % _tickDuration;
    _stateTimeLeft.Set(left - excess + r);
    _model.UpdateReducedTime(0);
    SetWakeupTime(_model.GetCurrentTime() + _tickDuration - r, false);
    scheduler.AddTask(*this);
}

void TickedTimedState::ConsumeReducedTime(int reducedTime) {
    if (_stateTimer) {
        _stateTimer->ReduceTime(reducedTime);
    }
}

void TickedTimedState::StartTimer() {
    if (!_stateTimer) {
        _stateTimer = std::make_unique<StateTimer>(Model(), *this);
    }
    _stateTimer->StartTimer(GetDuration(), GetTickDuration());
}

void TickedTimedState::StopTimer() {
    if (_stateTimer) {
        _stateTimer->StopTimer();
    }
}

// The speed bonus.

BonusTimer::BonusTimer(int duration, GameModel& model, int tickDuration)
    : HalvexTaskBase(model.Scheduler()),
      _tickDuration(std::max(tickDuration, 1)),
      _stateTimeLeft(duration),
      _gameModel(model) {
    _remainingTicks.Set(duration / _tickDuration);
}

// Schedules a full tick but does not restore the time left, so a restart goes on from where the
// bonus stood.
void BonusTimer::StartTimer() {
    _isActive = true;
    if (IsScheduled()) {
        Unschedule();
    }
    SetWakeupTime(_gameModel.GetCurrentTime() + _tickDuration, false);
    scheduler.AddTask(*this);
}

// A bonus of 3000 with ticks of 1000 loses one tick's worth at 2000 and at 1000 left, and the
// third through LastTick at 0. The _lastTick flag keeps that final deduction from being made
// twice.
void BonusTimer::Run() {
    _stateTimeLeft -= _tickDuration;
    if (_stateTimeLeft < 1) {
        if (!_lastTick) {
            LastTick();
        }
        StopTimer();
        return;
    }
    OnTick(_stateTimeLeft / _tickDuration);
    SetWakeupTime(_gameModel.GetCurrentTime() + _tickDuration, false);
    scheduler.AddTask(*this);
}

void BonusTimer::OnTick(int ticksLeft) {
    // Charges the difference from the last known count, so a jump over several ticks is paid in
    // full: going from 10 to 7 takes off three.
    int passed = _remainingTicks.Get() - ticksLeft;
    _remainingTicks.Set(ticksLeft);
    ReduceScoreBonus(passed);
}

void BonusTimer::ReduceScoreBonus(int ticks) {
    ScoreModel& score = _gameModel.GetScoreModel();
    score.ReduceScoreBonus(ticks);
    _gameModel.Dispatch(UpdateSpeedBonusEvent(score.SpeedScore()));
}

void BonusTimer::LastTick() {
    _lastTick = true;
    _remainingTicks.Set(0);
    ReduceScoreBonus(1);
}

void BonusTimer::StopTimer() {
    _isActive = false;
    if (IsScheduled()) {
        Unschedule();
    }
}

// Saves the unused part of the tick and leaves _isActive set, which is what lets Resume continue.
// StopTimer clears the flag, so a stopped timer ignores Resume.
void BonusTimer::Pause() {
    if (_isActive && IsScheduled()) {
        _periodTimeLeftAfterPause = wakeupTime - _gameModel.GetCurrentTime();
        Unschedule();
    }
}

void BonusTimer::Resume() {
    if (_isActive && !IsScheduled()) {
        SetWakeupTime(_gameModel.GetCurrentTime() + std::max(_periodTimeLeftAfterPause, 0), false);
        scheduler.AddTask(*this);
    }
}

int BonusTimer::GetCycleTimeLeft() const {
    return wakeupTime - _gameModel.GetCurrentTime();
}

// Returns the part of the time away that outlasts the bonus, or 0 if the timer absorbs it. Unlike
// the state timers it leaves the model's reduced time to the caller.
int BonusTimer::ReduceTime(int reducedTime) {
    // A paused timer is not counting: time away while it waits costs the bonus nothing.
    if (!_isActive || !IsScheduled()) {
        return 0;
    }
    int cycle = GetCycleTimeLeft();
    Unschedule();
    if (reducedTime < cycle) {
        SetWakeupTime(_gameModel.GetCurrentTime() + cycle - reducedTime, false);
        scheduler.AddTask(*this);
        return 0;
    }
    int afterTick = _stateTimeLeft - cycle;
    _stateTimeLeft = afterTick;
    int excess = reducedTime - cycle;
    if (excess >= afterTick) {
        // The time away outlasts the bonus: every tick it had left is taken.
        if (!_lastTick) {
            int ticks = _remainingTicks.Get();
            _lastTick = true;
            _remainingTicks.Set(0);
            ReduceScoreBonus(ticks);
        }
        StopTimer();
        return excess - afterTick;
    }
    int r = excess % _tickDuration;
    _stateTimeLeft = afterTick - excess + r;
    OnTick(_stateTimeLeft / _tickDuration);
    SetWakeupTime(_gameModel.GetCurrentTime() + _tickDuration - r, false);
    scheduler.AddTask(*this);
    return 0;
}

}  // namespace RotawordTivra3Prime::Model
