#pragma once
// The model's clocks: the game clock, the general countdowns (go, balance, spawn) and the party timer. Each is a
// scheduler task that ticks at a fixed step of game time, can be held while a long action runs, and can lose
// time that the runtime reports lost. Also the two actions of time's up.

#include <functional>
#include <vector>

#include "games/match3/rules/actions.h"
#include "games/match3/rules/enums.h"
#include "games/match3/rules/events.h"
#include "legacy/scheduler.h"

namespace Tivra3PrimeMatch3 {

class ModelTimer : public Tivra3PrimeLegacy::HalvexTaskBase {
public:
    static constexpr int kTick = 1000;
    ModelTimer(int duration, int maxTime);

    void StartTimer();
    void RestartTimer();
    void OnGameAction(int gameActionDuration);
    void ReduceGameDuration(int timeToReduce);
    void AddTime(int extraTime);
    void Run() override;

    int GameTimeLeft() const { return _gameTimeLeft; }
    int getGameDuration() const { return _gameDuration; }
    bool HasStarted() const { return _hasStarted; }
    bool HasEnded() const { return _hasEnded; }
    int TotalExtraTime = 0;
    int maxTime;

private:
    int _gameDuration;
    int _gameTimeLeft;
    int _previousGameTimeLeft;
    int _lastTime = 0;
    bool _pausedForGameAction = false;
    int _timeLeftAfterGameAction = 0;
    bool _hasStarted = false;
    bool _hasEnded = false;
};

class GeneralPurposeTimer : public Tivra3PrimeLegacy::HalvexTaskBase {
public:
    GeneralPurposeTimer(int duration, int tick, TimerReason reason, std::function<void()> onComplete);
    void StartTimer();
    void StartTimer(int duration);
    void StopTimer();
    void OnGameAction(int gameActionDuration);
    void ReduceGameDuration(int timeToReduce);
    void Run() override;
    int TimeLeft() const { return _timeLeft; }
    int Duration() const { return _duration; }

private:
    int _timeLeft;
    int _duration;
    std::function<void()> _onComplete;
    int _lastTime = 0;
    TimerReason _timerReason;
    bool _pausedForGameAction = false;
    int _timeLeftAfterGameAction = 0;
    int _tick;
};

// Party time's countdown, in 10 ms steps.
class PowerUpTimer : public Tivra3PrimeLegacy::HalvexTaskBase {
public:
    PowerUpTimer(int duration, PowerUpType type, std::function<void()> onComplete);
    void StartTimer();
    void OnGameAction(int gameActionDuration);
    void ReduceGameDuration(int timeToReduce);
    void Run() override;
    int TimeLeft() const { return _timeLeft; }

private:
    int _timeLeft;
    PowerUpType _powerUpType;
    std::function<void()> _onComplete;
    int _lastTime = 0;
    bool _pausedForGameAction = false;
    int _timeLeftAfterGameAction = 0;
    int _tick = 10;
};

class TimesUpGA : public GameAction {
public:
    std::string GetName() const override { return "TimesUpGA"; }
    int GetDuration() override { return 100; }
    void OnStartAction() override;
};

class TimesUpShakeGemsGA : public GameAction {
public:
    TimesUpShakeGemsGA();
    std::string GetName() const override { return "TimesUpShakeGemsGA"; }
    int GetDuration() override { return 3200; }
    void OnStartAction() override;

private:
    std::vector<GemPositionVO> _gems;
};

}  // namespace Tivra3PrimeMatch3
