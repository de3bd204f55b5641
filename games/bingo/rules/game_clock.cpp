/*
 * Turns wall-clock readings into frame deltas that do not go negative, and spends them on the
 * run's game time, pause allowance and freeze. The game clock leaves the counting to the
 * framework's timer, whose callbacks write elapsed game and pause time into the shared run state.
 * The run's limits must be set there before the first advance or absence, because the timer is
 * configured once.
 */
#include "games/bingo/rules/game_clock.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace Tivra3PrimeLoteria {

double TimeHandler::GetUnixTimeStamp() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

TimeHandler::TimeHandler(WallClock clockIn) : clock(clockIn ? std::move(clockIn) : WallClock(GetUnixTimeStamp)) {
    startTime = clock();
}

double TimeHandler::GetExecutionTime() const {
    return clock() - startTime;
}

void TimeHandler::Update() {
    const double t = GetExecutionTime();
    // The first update has no previous reading, so its delta is 0. If the wall clock falls back
    // from 10 to 7, time holds at 10 with zero deltas until a reading passes 10.
    const double previous = lastNativeTime < 0 ? t : lastNativeTime;
    const double now = std::max(t, previous);
    currentNativeTime = now;
    deltaTime = now - previous;
    lastNativeTime = now;
}

double TimeHandler::TotalTimeNoCached() const {
    return std::max(GetExecutionTime(), currentNativeTime);
}

GameClock::GameClock(DataLockerState& stateIn) : state(stateIn) {
    TivProto::ProtoTimerCount::Options options;
    options.countUp = true;
    options.narrowAllowance = true;
    counter.SetOptions(options);
    counter.SetGameTimeCharged([this](double, double elapsed) { state.ElapsedGameTime.Set(elapsed); });
    counter.SetPauseTimeCounted([this](double used) { state.ElapsedPauseTime.Set(used); });
}

void GameClock::Configure() {
    if (counter.IsConfigured()) {
        return;
    }
    // The time-out is the run state's own (TimeOut); pauses are unlimited in number, only their time is.
    counter.ConfigureTimer(state.MaxTime.Get() + state.ExtraGameTime.Get(), state.MaxPauseTime.Get(), 0, {}, {}, {}, {},
                           std::numeric_limits<int>::max());
}

void GameClock::Advance(double wallDelta, bool appPaused, bool stopped) {
    Configure();
    if (appPaused && !counter.IsPaused()) {
        counter.PauseTimer();
    } else if (!appPaused && counter.IsPaused()) {
        counter.ResumeTimer();
    }
    // While the game is held the allowance and then the clock run whatever holds the screen.
    counter.SetTimeScaleExact(appPaused || !stopped ? 1.0 : 0.0);
    counter.Step(wallDelta);
}

void GameClock::ChargeAbsence(double lostTime) {
    Configure();
    counter.ChargeAbsence(lostTime);
}

void FreezeTimer::Set(float time) {
    // Read before both values are overwritten: 10 total with 4 used leaves 6, so adding 5 gives 11
    // and restarts the used time at 0.
    const double remaining = state.FreezeTimeRemainingProtected();
    state.FreezeTotalTime.Set(remaining + double(time));
    state.ElapsedFreezeTime.Set(0);
}

void FreezeTimer::Update(double deltaTime) {
    state.ElapsedFreezeTime.Add(deltaTime);
}

}  // namespace Tivra3PrimeLoteria
