#pragma once
// The run's clocks. The game clock, the pause allowance and the time freeze advance on wall-clock seconds; the
// called card's timer and everything the states time run on the engine's scaled frame time and live elsewhere.

#include <functional>

#include "framework/core/data_locker_array.h"
#include "framework/core/data_locker_type.h"
#include "framework/core/proto_timer_count.h"

namespace Tivra3PrimeLoteria {

// The run-state values of the clocks and the total, each kept in the value store with a plain copy beside it. What
// decides the game reads the stored values (the Protected readings); displays read the plain copies.
struct DataLockerState {
    TivProto::DataLockerDouble MaxTime{0};
    TivProto::DataLockerDouble ElapsedGameTime{0};
    TivProto::DataLockerDouble ExtraGameTime{0};
    TivProto::DataLockerDouble MaxPauseTime{0};
    TivProto::DataLockerDouble ElapsedPauseTime{0};
    TivProto::DataLockerDouble CurrentLostFocusTime{0};
    TivProto::DataLockerInt TotalScore{0};
    TivProto::DataLockerDouble EndTime{0};
    // The called-card deck: its length, and the card IDs in calling order.
    TivProto::DataLockerInt DisplayCardsAmount{0};
    TivProto::DataLockerIntArray DisplayCards;
    TivProto::DataLockerDouble FreezeTotalTime{0};
    TivProto::DataLockerDouble ElapsedFreezeTime{0};

    // The clock shown reaches 0 at MaxTime; the game times out ExtraGameTime seconds later.
    bool TimeOut() const { return ElapsedGameTime.Get() > MaxTime.Get() + ExtraGameTime.Get(); }
    float TimeRemaining() const { return float(MaxTime.UnprotectedValue() - ElapsedGameTime.UnprotectedValue()); }
    float TimeRemainingProtected() const { return float(MaxTime.Get() - ElapsedGameTime.Get()); }
    float PauseTimeRemaining() const {
        return float(MaxPauseTime.UnprotectedValue() - ElapsedPauseTime.UnprotectedValue());
    }
    float PauseTimeRemainingProtected() const { return float(MaxPauseTime.Get() - ElapsedPauseTime.Get()); }
    float FrezeeTimeRemaining() const {
        return float(FreezeTotalTime.UnprotectedValue() - ElapsedFreezeTime.UnprotectedValue());
    }
    float FreezeTimeRemainingProtected() const { return float(FreezeTotalTime.Get() - ElapsedFreezeTime.Get()); }
};

// Seconds since the handler began, from a wall clock that may jump; game time never runs backwards.
class TimeHandler {
public:
    using WallClock = std::function<double()>;
    // The wall clock gives seconds since the epoch; the default reads the system's UTC clock.
    explicit TimeHandler(WallClock clock = {});

    // Seconds since 1970-01-01 00:00:00 UTC, from the system's clock.
    static double GetUnixTimeStamp();
    void Update();
    // When the handler began, in the wall clock's seconds.
    double StartTime() const { return startTime; }
    double TotalTime() const { return currentNativeTime; }
    double TotalTimeNoCached() const;
    double DeltaTime() const { return deltaTime; }
    double GetExecutionTime() const;

private:
    WallClock clock;
    double startTime = 0;
    double deltaTime = 0;
    double currentNativeTime = 0;
    double lastNativeTime = -1;
};

// A timer that advances a value of one run's state.
class DataLockerTimer {
public:
    explicit DataLockerTimer(DataLockerState& state) : state(state) {}
    virtual ~DataLockerTimer() = default;
    virtual void Update(double deltaTime) = 0;

protected:
    DataLockerState& state;
};

// The time freeze: its length and the time of it used. A freeze started while one runs extends it.
class FreezeTimer : public DataLockerTimer {
public:
    using DataLockerTimer::DataLockerTimer;
    // The freeze's length becomes what is left of it plus `time`, counted from now; 0 restarts the count on what is
    // left.
    void Set(float time);
    void Update(double deltaTime) override;
};

// The game clock, the pause allowance and the freeze over one run's state. The game time and the allowance are
// counted by the framework's clock counting up, its allowance measured in float; this face holds the game's own
// rules (the settings screen and the application's pause spend the allowance, a blocked screen or a state holds
// the clock, the freeze) and writes the counts into the run state, where the rest of the game reads them.
class GameClock {
public:
    explicit GameClock(DataLockerState& state);

    // One frame of wall time. appPaused: the application or the settings screen holds the game; the allowance is
    // spent first, then the clock runs. stopped: the screen is blocked or the state holds the clock.
    void Advance(double wallDelta, bool appPaused, bool stopped);
    // A return after lostTime away: the allowance takes what it can and the clock the rest. The frame that follows
    // carries the same absence in its wall delta and charges none of it again.
    void ChargeAbsence(double lostTime);

    FreezeTimer& Freeze() { return freeze; }

private:
    // The run state's limits are set when the game is set up, after this clock is made: the count takes them when
    // it is first used.
    void Configure();

    DataLockerState& state;
    TivProto::ProtoTimerCount counter;
    FreezeTimer freeze{state};
};

}  // namespace Tivra3PrimeLoteria
