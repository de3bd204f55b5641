/*
 * Runs a ProtoTimer round by round and keeps account of who holds the game paused. The first
 * holder stops the timer and the last to leave resumes it, while OnUpdate compares the timer's
 * pause with the frame before to notice one that the timer ended itself. Settings must be set
 * before StartGameTimer, and a started clock refuses another start until it is stopped or
 * re-initialised.
 */
#include "games/bubbles/world/game_clock.h"

#include <algorithm>

#include "engine/core/log.h"
#include "games/bubbles/rules/config.h"

namespace Tivra3PrimeBubblePopper {

void GameClock::ReInitializeSystem() {
    if (TivProto::ProtoTimer* t = protoTimer.TryGet()) {
        t->Reset();
    }
    timerStarted = false;
    totalTimePenalty = 0;
    // Holders are dropped here without being told.
    ClearPauseInvokers();
}

void GameClock::ClearPauseInvokers() {
    pauseInvokers.clear();
    isGamePaused = false;
    timerWasPaused = false;
}

bool GameClock::Holds(const IPauseInvoker& invoker) const {
    return std::find(pauseInvokers.begin(), pauseInvokers.end(), &invoker) != pauseInvokers.end();
}

void GameClock::OnPause(IPauseInvoker& invoker) {
    TivProto::ProtoTimer* t = protoTimer.TryGet();
    if (t) {
        remainingPauses = t->PauseCountRemainingUnprotected();
    }
    if (!Holds(invoker)) {
        // The set keeps bare pointers, so a holder must let go, or the set be cleared, before it
        // is destroyed.
        pauseInvokers.push_back(&invoker);
    }
    // A later holder only joins the set; the timer is asked to pause once, however many overlap.
    if (isGamePaused) {
        return;
    }
    isGamePaused = true;
    // With no pauses left the timer refuses; the pause still counts as held.
    if (t) {
        t->PauseTimer();
        // Read back from the timer, not assumed: a refused pause marked as true would look to
        // OnUpdate like one that had run out, and the holders would be forced off.
        timerWasPaused = t->IsPaused();
    }
}

void GameClock::OnUnpause(IPauseInvoker& invoker, bool forced) {
    std::erase(pauseInvokers, &invoker);
    if (forced) {
        // The game still counts as paused while the others are told. If one calls OnUnpause in
        // reply, that call finds the set empty and resumes the timer, and the check below then
        // returns, so it is resumed once.
        ForceUnpause(&invoker);
    }
    if (!pauseInvokers.empty() || !isGamePaused) {
        return;
    }
    isGamePaused = false;
    timerWasPaused = false;
    if (TivProto::ProtoTimer* t = protoTimer.TryGet(); t && t->IsPaused()) {
        t->ResumeTimer();
    }
}

void GameClock::ForceUnpause(const IPauseInvoker* except) {
    // The set is emptied before anyone hears, so a holder letting go as it is told changes nothing.
    const std::vector<IPauseInvoker*> holders = std::move(pauseInvokers);
    pauseInvokers.clear();
    for (IPauseInvoker* holder : holders) {
        if (holder != except) {
            holder->OnForceUnpause();
        }
    }
}

void GameClock::OnUpdate() {
    const TivProto::ProtoTimer* t = protoTimer.TryGet();
    const bool paused = t && t->IsPaused();
    if (timerWasPaused && !paused && isGamePaused) {
        // Cleared before the holders are told, so an OnUnpause made in reply returns early.
        isGamePaused = false;
        ForceUnpause(nullptr);
    }
    timerWasPaused = paused;
    if (timerStarted && t && t->IsConfigured()) {
        remainingGameTimeChanged.Raise(double(t->TimeRemainingSecondsUnprotected()));
    }
}

void GameClock::DeinitializeSystem() {
    if (timerStarted) {
        StopGameTimer();
    }
}

void GameClock::StartGameTimer() {
    TivProto::ProtoTimer* t = protoTimer.TryGet();
    if (timerStarted) {
        tivra::Log::Error("Timer already started");
        return;
    }
    // The started mark is not yet set, so a later call can still succeed.
    if (!t || !settings) {
        return;
    }
    timerStarted = true;
    // The timer's handlers hold a reference they test on each call, so one that fires after the
    // clock is gone does nothing.
    tivra::Ref<GameClock> self(this);
    t->ConfigureTimer(
        double(int(settings->Time)), double(int(settings->PauseTime)), double(int(settings->BufferTime)), [] {},
        [self] {
            if (GameClock* c = self.TryGet(); c && c->onTimeout) {
                c->onTimeout();
            }
        },
        [self] {
            if (GameClock* c = self.TryGet(); c && c->onLostFocus) {
                c->onLostFocus();
            }
        },
        {}, int(settings->PauseLimit));
}

void GameClock::StopGameTimer() {
    timerStarted = false;
    if (TivProto::ProtoTimer* t = protoTimer.TryGet()) {
        t->StopTimer();
    }
}

double GameClock::RemainingGameTime() const {
    TivProto::ProtoTimer* t = protoTimer.TryGet();
    return t && t->IsConfigured() ? double(t->TimeRemainingSecondsUnprotected()) : 0.0;
}

void GameClock::SetRemainingGameTime(double seconds) {
    if (TivProto::ProtoTimer* t = protoTimer.TryGet()) {
        // The timer takes only differences: with 40 seconds left, asking for 60 adds 20 and asking
        // for 30 adds -10. The penalty total is left as it was.
        t->AddTime(seconds - double(t->TimeRemainingSecondsUnprotected()));
    }
}

double GameClock::Overtime() const {
    TivProto::ProtoTimer* t = protoTimer.TryGet();
    return t ? double(t->OverTimeUnprotected()) : 0.0;
}

double GameClock::PreGameTimeRemaining() const {
    TivProto::ProtoTimer* t = protoTimer.TryGet();
    return t ? double(t->PreGameTimeRemainingUnprotected()) : 0.0;
}

void GameClock::SkipPreGameTimer() {
    if (TivProto::ProtoTimer* t = protoTimer.TryGet()) {
        t->SkipPreGameTimer();
    }
}

void GameClock::TimePenalty(double seconds) {
    // A negative value gives time back: 5 and then -10 leave a total of -5. The total and the
    // callback go ahead even with no timer.
    totalTimePenalty += seconds;
    if (TivProto::ProtoTimer* t = protoTimer.TryGet()) {
        t->AddTime(-seconds);
    }
    if (onTimePenalty) {
        onTimePenalty(seconds);
    }
}

bool GameClock::Paused() const {
    TivProto::ProtoTimer* t = protoTimer.TryGet();
    return t && t->IsPaused();
}

}  // namespace Tivra3PrimeBubblePopper
