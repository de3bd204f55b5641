#include "games/bingo/rules/game_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Tivra3PrimeLoteria {

namespace {
double UnixTimeStamp() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

TimeHandler::TimeHandler(WallClock clockIn) : clock(clockIn ? std::move(clockIn) : WallClock(UnixTimeStamp)) {
    startTime = clock();
}

double TimeHandler::GetExecutionTime() const {
    return clock() - startTime;
}

void TimeHandler::Update() {
    const double t = GetExecutionTime();
    const double previous = lastNativeTime < 0 ? t : lastNativeTime;
    const double now = std::max(t, previous);
    currentNativeTime = now;
    deltaTime = now - previous;
    lastNativeTime = now;
}

double TimeHandler::TotalTimeNoCached() const {
    return std::max(GetExecutionTime(), currentNativeTime);
}

void GameClock::Advance(double wallDelta, bool appPaused, bool stopped) {
    if (absenceChargedThisFrame) {
        absenceChargedThisFrame = false;
        return;
    }
    if (appPaused) {
        double step = wallDelta;
        if (state.PauseTimeRemaining() > 0) {
            state.ElapsedPauseTime.Add(step);
            step = std::fabs(state.PauseTimeRemaining());
        }
        if (state.PauseTimeRemaining() <= 0) {
            state.ElapsedGameTime.Add(step);
        }
        return;
    }
    if (!stopped) {
        state.ElapsedGameTime.Add(wallDelta);
    }
}

void GameClock::ChargeAbsence(double lostTime) {
    const double allowanceLeft = state.PauseTimeRemaining();
    state.ElapsedPauseTime.Add(lostTime);
    if (allowanceLeft - lostTime < 0) {
        state.ElapsedGameTime.Add(lostTime - std::max(0.0, allowanceLeft));
    }
    absenceChargedThisFrame = true;
}

void GameClock::SetFreeze(double time) {
    const double remaining = state.FreezeTimeRemaining();
    state.FreezeTotalTime.Set(remaining + time);
    state.ElapsedFreezeTime.Set(0);
}

void GameClock::UpdateFreeze(double delta) {
    state.ElapsedFreezeTime.Add(delta);
}

}  // namespace Tivra3PrimeLoteria
