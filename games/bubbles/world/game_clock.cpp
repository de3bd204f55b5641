#include "games/bubbles/world/game_clock.h"

#include "engine/core/log.h"
#include "games/bubbles/rules/config.h"

namespace Tivra3PrimeBubblePopper {

void GameClock::ReInitializeSystem() {
    if (TivProto::ProtoTimer* t = timer.TryGet()) {
        t->Reset();
    }
    timerStarted = false;
    totalTimePenalty = 0;
}

void GameClock::DeinitializeSystem() {
    if (timerStarted) {
        StopGameTimer();
    }
}

void GameClock::StartGameTimer() {
    TivProto::ProtoTimer* t = timer.TryGet();
    if (timerStarted) {
        tivra::Log::Error("Timer already started");
        return;
    }
    if (!t || !settings) {
        return;
    }
    timerStarted = true;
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
    if (TivProto::ProtoTimer* t = timer.TryGet()) {
        t->StopTimer();
    }
}

double GameClock::RemainingGameTime() const {
    TivProto::ProtoTimer* t = timer.TryGet();
    return t && t->IsConfigured() ? double(t->TimeRemainingSecondsUnprotected()) : 0.0;
}

void GameClock::SetRemainingGameTime(double seconds) {
    if (TivProto::ProtoTimer* t = timer.TryGet()) {
        t->AddTime(seconds - double(t->TimeRemainingSecondsUnprotected()));
    }
}

double GameClock::Overtime() const {
    TivProto::ProtoTimer* t = timer.TryGet();
    return t ? double(t->OverTimeUnprotected()) : 0.0;
}

double GameClock::PreGameTimeRemaining() const {
    TivProto::ProtoTimer* t = timer.TryGet();
    return t ? double(t->PreGameTimeRemainingUnprotected()) : 0.0;
}

void GameClock::SkipPreGameTimer() {
    if (TivProto::ProtoTimer* t = timer.TryGet()) {
        t->SkipPreGameTimer();
    }
}

void GameClock::TimePenalty(double seconds) {
    totalTimePenalty += seconds;
    if (TivProto::ProtoTimer* t = timer.TryGet()) {
        t->AddTime(-seconds);
    }
    if (onTimePenalty) {
        onTimePenalty(seconds);
    }
}

bool GameClock::Paused() const {
    TivProto::ProtoTimer* t = timer.TryGet();
    return t && t->IsPaused();
}

}  // namespace Tivra3PrimeBubblePopper
