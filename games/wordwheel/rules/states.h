/*
 * Splits a timed state from its clock: a state says how long it lasts and what happens at the end,
 * while a timer task on the scheduler does the counting and holds a reference back to the state. A
 * state reaches the model through its machine and moves play on by handing the machine another
 * state. The state owns its timer, so that reference holds for the timer's life. BonusTimer refers
 * to no state; states start, pause and resume it through the model.
 */
#pragma once
// The model's state machine: one current state at a time, timed states counting down on the legacy scheduler
// (single countdowns, and ticked ones that report their full length first and end a tick later), the speed-bonus
// timer, and how each absorbs game time lost while the app was away.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/wordwheel/rules/constants.h"
#include "legacy/scheduler.h"

namespace RotawordTivra3Prime::Model {

class GameModel;
class StateMachine;
class ScoreModel;
struct AIGameData;

class State {
public:
    explicit State(StateMachine& machine) : _stateMachine(machine) {}
    virtual ~State() = default;
    virtual void EnterState() = 0;
    virtual void ExitState() = 0;
    virtual const char* Name() const = 0;

protected:
    StateMachine& _stateMachine;
    GameModel& Model() const;
};

class TimedState : public State {
public:
    using State::State;
    // Milliseconds, and not fixed for a class: WheelRotatingState works its duration out on entry,
    // and TossUpPuzzleCompleteState changes it while it is current. An override must have its
    // value ready by the time the timer starts.
    virtual int GetDuration() = 0;
    virtual void ConsumeReducedTime(int reducedTime) = 0;
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
    virtual void OnTimerDone() = 0;
    virtual int GetDelayBeforeStart() { return 0; }
};

class SingleTimedState;
class TickedTimedState;

class SingleTimer : public Tivra3PrimeLegacy::HalvexTaskBase {
public:
    SingleTimer(GameModel& model, SingleTimedState& state);
    void StartTimer(int duration);
    int GetTimeLeft() const;
    void ReduceTime(int reducedTime);
    void Run() override;

private:
    int _timeLeft = 0;
    SingleTimedState& _state;
    GameModel& _model;
};

class StateTimer : public Tivra3PrimeLegacy::HalvexTaskBase {
public:
    StateTimer(GameModel& model, TickedTimedState& state);
    void StartTimer(int duration, int tickDuration);
    void StopTimer();
    int GetCycleTimeLeft() const;
    int TimeLeft() const { return _stateTimeLeft.Get(); }
    void ReduceTime(int reducedTime);
    void Run() override;

private:
    int _tickDuration = 1000;
    DataLockerInt _stateTimeLeft{0};
    TickedTimedState& _state;
    GameModel& _model;
};

class SingleTimedState : public TimedState {
public:
    using TimedState::TimedState;
    void ConsumeReducedTime(int reducedTime) override;
    void StartTimer() override;
    void StopTimer() override;
    // timeLeft is what remains after the cut. WheelRotatingState uses it to restart the spin from
    // a nearer wedge, so the wheel still lands on the wedge already drawn.
    virtual void OnTimeReduced(int timeLeft) = 0;
    // Needed when GetDuration changes after the timer has started, as when
    // TossUpPuzzleCompleteState receives the solution and replaces its waiting time.
    void ResetTimer();

protected:
    std::unique_ptr<SingleTimer> _timer;
};

class TickedTimedState : public TimedState {
public:
    using TimedState::TimedState;
    void EnterState() override {}
    void ConsumeReducedTime(int reducedTime) override;
    void StartTimer() override;
    void StopTimer() override;
    virtual int GetTickDuration() { return Constants::ONE_SECOND; }
    // TossUpRevealState and PlayerInputState multiply ticksLeft by 1000 to report milliseconds,
    // which holds for one-second ticks; a state that overrides GetTickDuration needs its own
    // factor.
    virtual void OnTick(int ticksLeft) = 0;

protected:
    std::unique_ptr<StateTimer> _stateTimer;
    bool _onTickStarted = false;
};

class WaitCustomDurationState : public SingleTimedState {
public:
    using SingleTimedState::SingleTimedState;
    const char* Name() const override { return "WaitCustomDurationState"; }
    void EnterState() override {}
    void ExitState() override {}
    void OnTimeReduced(int) override {}
    int GetDuration() override { return _duration; }
    void OnTimerDone() override {
        // Calling an empty std::function throws, so a wait with no action set simply ends.
        if (_onTimerDoneAction) {
            // The action may enter this state again with a new action.
            auto action = _onTimerDoneAction;
            // Runs the copy because a SetOnTimerDoneAction call from inside the action would
            // otherwise destroy the closure, captures and all, while it is still running.
            action();
        }
    }
    void SetDuration(int duration) { _duration = duration; }
    // The action is kept after it has run, so a later entry that sets no new one would run the old
    // one again.
    void SetOnTimerDoneAction(std::function<void()> action) { _onTimerDoneAction = std::move(action); }

private:
    std::function<void()> _onTimerDoneAction;
    int _duration = 0;
};

// The speed bonus's countdown, alive for a whole puzzle or round; every tick costs the bonus 25.
class BonusTimer : public Tivra3PrimeLegacy::HalvexTaskBase {
public:
    BonusTimer(int duration, GameModel& model, int tickDuration);
    void StartTimer();
    void StopTimer();
    void Pause();
    // May come without a Pause before it: the toss-up bag resumes the timer when it finds itself
    // full during the reveals, even if it had nothing to fetch.
    void Resume();
    int ReduceTime(int reducedTime);
    int GetCycleTimeLeft() const;
    void LastTick();
    void Run() override;
    bool IsActive() const { return _isActive; }
    int RemainingTicks() const { return _remainingTicks.Get(); }

private:
    int _tickDuration;
    int _stateTimeLeft;
    int _periodTimeLeftAfterPause = 0;
    GameModel& _gameModel;
    bool _isActive = false;
    bool _lastTick = false;
    DataLockerInt _remainingTicks{0};

    void OnTick(int ticksLeft);
    void ReduceScoreBonus(int ticks);
};

enum class AIMode { None = 0, MaxScore = 1, AverageScore = 2 };

struct AIGameData {
    struct PlannedSpin {
        int Steps, Duration, EndIndex;
    };
    AIMode Mode = AIMode::None;
    std::vector<PlannedSpin> PrecomputedSpinEvents;
    std::vector<std::pair<char, int>> OrderedConsonantOcurrences;
    std::vector<std::pair<int, int>> UnorderedScoreValues;
    std::vector<int> OrderedScoreIndices;
    std::vector<int> RevealedLetterIndices;
    int CurrentSpin = 0;
    int CurrentLetterSelection = 0;
    // Each of the 21 consonants, Y among them, appears exactly once.
    static constexpr const char* AverageConsonants = "RSTLNCDMGFHWYPBVKJXQZ";

    void Reset();
    void LogData() const;
};

class StateMachine {
public:
    explicit StateMachine(GameModel& model) : _model(model) {}
    void EnterState(State& newState);
    void ExitCurrentState();
    void ReduceGameDuration();
    // Null until a first state is entered, so compare it with a known state rather than
    // dereference it unchecked.
    State* GetCurrentState() const { return _currentState; }
    GameModel& Model() const { return _model; }
    AIGameData& GetAIGameData() { return _AIGameData; }

private:
    // One of the model's states, which it makes as its game starts (once a launch) and holds to its end.
    State* _currentState = nullptr;
    GameModel& _model;
    AIGameData _AIGameData;
};

}  // namespace RotawordTivra3Prime::Model
