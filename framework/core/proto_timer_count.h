#pragma once
// The counting of the framework's game clock, plain data and arithmetic that a game's rules may hold; the
// component that runs it on the engine's frames and focus is ProtoTimer (proto_timer.h). The clock: an optional pregame
// countdown, then game time that counts down at an adjustable scale, a limited number and length of pauses, overtime
// after zero, and time spent in the background charged on return: first to the pregame, then to the pause allowance,
// then to game time.
//
// A clock may count up instead (Options::countUp): elapsed game and pause time grow from zero, the game is over
// strictly past its maximum, and a pause holds until it is resumed, spending the allowance while any is left.
//
// Every counter lives in a value of the launch's value store and is made afresh at each ConfigureTimer. Real
// time comes from the clock that keeps running while the device sleeps.

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/data_locker_type.h"

namespace TivProto {

class ProtoTimerCount {
public:
    using Callback = std::function<void()>;
    using RegainCallback = std::function<void(float)>;
    using CountCallback = std::function<void(double)>;
    using ChargeCallback = std::function<void(double charged, double elapsed)>;

    // How a game's clock differs from the plain one; the defaults are the plain clock's.
    struct Options {
        // Game time counts each step in double; by default a step is counted in float.
        bool doubleSteps = false;
        // The step that uses up the pause allowance charges the game only what it ran past the allowance; by
        // default it charges the whole step.
        bool carryPauseSpill = false;
        // Count elapsed time up from zero; the game is over once elapsed time is strictly past the maximum, and
        // counting goes on after it. A pause stands until ResumeTimer: while the allowance lasts (used time up to
        // and including the allowance) a step spends it, and the step that runs past it charges the game what ran
        // over; after that a paused step counts as a running one. The count-down readings (time left, pause time
        // left, overtime) keep their configured values: read the elapsed counters.
        bool countUp = false;
        // Counting up: the allowance is spent at the scaled step, so a scale of 0 stands it still too; by default
        // it is spent at the real step.
        bool scaledAllowance = false;
        // Counting up: the allowance left is measured in float (allowance less used time, narrowed), a step spends
        // it only while some is left, and the step that uses it up charges the game the narrowed overrun.
        bool narrowAllowance = false;
    };

    // Seconds of the clock that counts sleep.
    static double GetTimeStamp();

    // Callbacks may be empty.
    void ConfigureTimer(double duration, double pauseDuration, double pregameDuration, Callback OnPreGameTimeOver,
                        Callback OnGameTimeOver, Callback OnLoseFocus, RegainCallback OnRegainFocus, int pauseLimit);
    void SkipPreGameTimer(bool manualSkip = false);
    // Each call uses a pause; past the limit the pause time is spent and no pause starts.
    void PauseTimer();
    void ResumeTimer();
    void SetTimeScale(float timeScale);
    // The same, kept in double for a clock that counts in double.
    void SetTimeScaleExact(double timeScale);
    void FreezeTimer() { SetTimeScale(0); }
    void UnFreezeTimer() { SetTimeScale(1); }
    // Re-arms game over.
    void AddTime(double additionalTime);
    // Counts seconds of game time at once, unscaled and outside a step (a penalty; negative gives time back).
    // Counting up, the charge handler hears it; the end is looked at by the next step.
    void ChargeGameTime(double seconds);
    // A return after seconds away, charged as a regained focus is (counting up: to what is left of the allowance,
    // then to the game); the step that follows charges nothing, as it carries the same absence.
    void ChargeAbsence(double seconds);
    // Final; every call returns the time left and the first keeps its time stamp.
    float StopTimer();
    void Reset();

    // Kept through every configuration.
    void SetOptions(const Options& value) { options = value; }
    const Options& GetOptions() const { return options; }
    // Called in each step that counts game time, with the time left before it is floored at zero; may be empty.
    void SetGameTimeCounted(CountCallback handler) { onGameTimeCounted = std::move(handler); }
    // Counting up: called whenever game time is charged (a step, a penalty, an absence), with the seconds charged
    // and the elapsed game time after them, and whenever the allowance is spent, with the pause time used; each
    // may be empty. In a step the pause is heard before the game time.
    void SetGameTimeCharged(ChargeCallback handler) { onGameTimeCharged = std::move(handler); }
    void SetPauseTimeCounted(CountCallback handler) { onPauseTimeCounted = std::move(handler); }

    bool TimerStopped() const { return timerStopped; }
    bool IsConfigured() const { return configured; }

    bool IsPaused() const;
    bool IsFrozen() const;
    float TimeScale() const;
    float TimeRemainingSeconds() const;
    float PauseTimeRemaining() const;
    float MaxTimeSeconds() const;
    float OverTime() const;
    float PreGameTimeRemaining() const;
    int PausesRemaining() const;
    // The stored values as they are, for a game that counts in double.
    double TimeRemainingExact() const;
    double PauseTimeRemainingExact() const;
    // Counting up: the elapsed counters as stored.
    double ElapsedGameTimeExact() const;
    double ElapsedPauseTimeExact() const;

    // From the plain copies: cheap enough for displays refreshed every frame.
    float TimeRemainingSecondsUnprotected() const;
    int PauseCountRemainingUnprotected() const;
    float PauseTimeRemainingUnprotected() const;
    float MaxTimeSecondsUnprotected() const;
    float OverTimeUnprotected() const;
    float PreGameTimeRemainingUnprotected() const;
    float TimeAfterStoppedUnprotected() const;

    // The engine's calls, public so that a test or a host can drive them.
    void FrameStep(float frameTime);
    // A step of exactly frameTime seconds; FrameStep is this with a float.
    void Step(double frameTime);
    void FocusChanged(bool hasFocus);

protected:
    // Called after the handlers given so far when the pregame is over; a new configuration clears them.
    void AddPreGameTimeOver(Callback handler) { onPreGameTimeOver.push_back(std::move(handler)); }

private:
    struct Counters {
        DataLockerDouble timeRemaining{0.0};
        DataLockerDouble maxTimeDuration{0.0};
        DataLockerDouble overTimeAccumulated{0.0};
        DataLockerDouble pauseTimeRemaining{0.0};
        DataLockerDouble lostFocus_ts{0.0};
        DataLockerDouble pregameTimeRemaining{0.0};
        DataLockerInt pausesRemaining{0};
        DataLockerBool _isPaused{false};
        DataLockerDouble _timeScale{1.0};
        DataLockerBool isApplicationFocused{true};
        DataLockerDouble elapsedGameTime{0.0};
        DataLockerDouble elapsedPauseTime{0.0};
        DataLockerDouble maxPauseDuration{0.0};
    };

    void RaiseGameOver();
    void StepCountingUp(Counters& c, double frameTime);
    void ChargeAbsenceCountingUp(Counters& c, double gone);
    void ChargeCountingUp(Counters& c, double seconds);
    double AllowanceLeft(const Counters& c) const;
    // The part of a regained focus after the absence is measured.
    void ChargeReturn(const std::shared_ptr<Counters>& hold, double gone);

    bool timerStopped = false;
    bool configured = false;
    std::vector<Callback> onPreGameTimeOver;
    Callback onGameOver;
    Callback onLoseFocus;
    RegainCallback onRegainFocus;
    CountCallback onGameTimeCounted;
    ChargeCallback onGameTimeCharged;
    CountCallback onPauseTimeCounted;
    Options options;
    bool triggered_PreGameTimeOver = false;
    bool triggered_GameOver = false;
    std::shared_ptr<Counters> counters;
    double timerStopped_ts = 0;
    bool regainedFocusThisFrame = false;
};

}  // namespace TivProto
