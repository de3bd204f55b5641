/*
 * Runs the per-frame clock and the pause bookkeeping that feeds it. Update reads the wall clock,
 * charges the elapsed time to the pause total while the pump is stopped, then derives the game
 * delta from the rest and steps the game input with the running total. LMPauseHandler flips the
 * pump's stop flag and tells its listeners; the pump calls it on a long gap and when the allowance
 * is spent. Start links the handler and the input, so it has to come before either is used.
 */
#include "legacy/frame_pump.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "legacy/game_input.h"
#include "legacy/runtime.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeLegacy {

LMFramePump::LMFramePump(Tivra3Runtime& runtime, int maxMillisendsCappedDelta)
    : excecutionStartTime(TimeUtils::GetUnixTimeStampMS()),
      maxMillisendsCappedDelta(maxMillisendsCappedDelta),
      runtime(runtime) {}

int LMFramePump::NativeTime() const {
    return int32_t(TimeUtils::GetUnixTimeStampMS() - excecutionStartTime);
}

void LMFramePump::Start(LMGameInput& gameInput, int allowed) {
    _gameInput = &gameInput;
    allowedPauseTime = allowed;
    pauseHandler = &runtime.GetPauseHandler();
    pauseHandler->Init(*this);
    pumpStarted = true;
}

int LMFramePump::Update() {
    int t = NativeTime();
    int prev = latestNativeTime < 0 ? t : latestNativeTime;
    // A wall clock set back holds at the last value until it catches up.
    latestNativeTime = std::max(t, prev);
    // A gap of exactly 2000 ms still passes. latestNativeTime has already moved on, so the next
    // frame does not see the same gap again, while lastUpdateTime stays behind and still spans it.
    if (pumpStarted && !gameEnded && latestNativeTime - prev > AUTO_PAUSE_DELTA_TIME_THRESHOLD) {
        // The gap is charged as paused time on the next frame.
        pauseHandler->Pause(false);
        return 0;
    }
    currentNativeTime = latestNativeTime;
    // Has to run before GameDelta, which subtracts the pause total updated here.
    AccountPause();
    return GameDelta();
}

void LMFramePump::AccountPause() {
    // After the game's end pauses are no longer charged, so game time runs on even with the pump
    // stopped.
    if (gameEnded) {
        return;
    }
    int elapsed = lastUpdateTime < 0 ? 16 : currentNativeTime - lastUpdateTime;
    lastUpdateTime = currentNativeTime;
    if (!pumpStoped) {
        return;
    }
    totalTimePaused += elapsed;
    // Just the part not yet reported is taken off. With 5000 allowed and 5200 paused, the event
    // carries 200 and the game resumes; a later pause reaching 5300 sends 100 more.
    if (totalTimePaused > allowedPauseTime + timeAlreadyReduced) {
        runtime.DispatchEvent(ReduceGameDurationEvent(totalTimePaused - allowedPauseTime - timeAlreadyReduced));
        timeAlreadyReduced = totalTimePaused - allowedPauseTime;
        if (pauseHandler) {
            pauseHandler->Resume(false);
        }
    }
    if (pauseHandler) {
        pauseHandler->OnPauseRemainingTimeUpdate(std::max(0, allowedPauseTime - totalTimePaused));
    }
}

int LMFramePump::GameDelta() {
    // During a pause the clock and the pause total grow by the same amount, so this stands still
    // and the delta is 0.
    int unpaused = currentNativeTime - totalTimePaused;
    int raw = lastUnpausedUpdateTime < 0 ? 16 : unpaused - lastUnpausedUpdateTime;
    int scaled = raw * timeScale;
    lastUnpausedUpdateTime = unpaused;
    int cap = maxMillisendsCappedDelta;
    if (!pumpStarted) {
        return std::min(scaled, cap);
    }
    int delta;
    // With a cap of 100, a frame of 250 delivers 100 and stores 150. A following frame of 16
    // delivers 100 and leaves 66, and another 16 delivers the remaining 82.
    if (scaled > cap) {
        catchUpTime += scaled - cap;
        delta = cap;
        CheckBacklog();
    } else if (catchUpTime >= 1) {
        int rest = catchUpTime + scaled - cap;
        if (rest < 0) {
            delta = scaled + catchUpTime;
            catchUpTime = 0;
        } else {
            catchUpTime = rest;
            delta = cap;
            CheckBacklog();
        }
    } else {
        delta = scaled;
    }
    if (delta >= 1) {
        cappedTotalTime += delta;
        // Receives the accumulated game time, not the delta, and is skipped when no time has
        // passed.
        _gameInput->Update(cappedTotalTime);
    }
    return delta;
}

void LMFramePump::CheckBacklog() {
    // A backlog of 2300 sends a reduction of 1300 and keeps 1000 to be paid out in later frames.
    if (catchUpTime > MAX_CATCHUP_TIME) {
        runtime.DispatchEvent(ReduceGameDurationEvent(catchUpTime - 1000));
        catchUpTime = 1000;
    }
}

void LMFramePump::SetTimeScale(RationalNumber scale) {
    // A zero or negative part is ignored and the previous scale stays in force.
    if (scale.Numerator() < 1 || scale.Denominator() < 1) {
        return;
    }
    timeScale = scale;
    // The engine clock gets the same ratio, so both run at one speed.
    tivra::Time::SetTimeScale(float(scale.Numerator()) / float(scale.Denominator()));
}

void LMFramePump::ResetTimeScale() {
    SetTimeScale(RationalNumber(1, 1));
}

bool LMPauseHandler::IsPaused() const {
    return _lmFramePump && _lmFramePump->IsStopped();
}

void LMPauseHandler::Pause(bool intentional) {
    if (!_lmFramePump) {
        return;
    }
    _lmFramePump->StopPump();
    // Can be negative once the allowance is overdrawn, unlike the remaining time sent each paused
    // frame, which stops at 0.
    int left = _lmFramePump->GetPauseTimeLeft();
    // Walks a copy so that listeners may add or remove themselves while being called. One removed
    // during the walk is still called, so it must stay alive until the loop ends.
    auto listeners = _pauseListeners;
    for (IPauseListener* listener : listeners) {
        listener->OnGamePaused(intentional, left);
    }
}

void LMPauseHandler::Resume(bool intentional) {
    if (!_lmFramePump) {
        return;
    }
    _lmFramePump->RestartPump();
    auto listeners = _pauseListeners;
    for (IPauseListener* listener : listeners) {
        listener->OnGameResumed(intentional);
    }
}

void LMPauseHandler::AddPauseListener(IPauseListener* listener) {
    if (listener && std::find(_pauseListeners.begin(), _pauseListeners.end(), listener) == _pauseListeners.end()) {
        _pauseListeners.push_back(listener);
    }
}

void LMPauseHandler::RemovePauseListener(IPauseListener* listener) {
    std::erase(_pauseListeners, listener);
}

void LMPauseHandler::AddPauseRemainingTimeListener(IPauseTimerListener* listener) {
    if (listener &&
        std::find(_pauseTimerListeners.begin(), _pauseTimerListeners.end(), listener) == _pauseTimerListeners.end()) {
        _pauseTimerListeners.push_back(listener);
    }
}

void LMPauseHandler::RemovePauseRemainingTimeListener(IPauseTimerListener* listener) {
    std::erase(_pauseTimerListeners, listener);
}

void LMPauseHandler::OnPauseRemainingTimeUpdate(int remaining) {
    auto listeners = _pauseListeners;
    for (IPauseListener* listener : listeners) {
        listener->OnPauseRemainingTimeUpdate(remaining);
    }
}

void LMPauseHandler::ApplicationPauseChanged(bool pause) {
    HandleFlowMessage(pause ? LMFlowMessage::Pause : LMFlowMessage::Resume);
}

void LMPauseHandler::HandleFlowMessage(LMFlowMessage message) {
    if (message == LMFlowMessage::Pause) {
        Pause(false);
    } else if (!_userPauseEnabled) {
        Resume(false);
    }
}

}  // namespace Tivra3PrimeLegacy
