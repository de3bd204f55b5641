#pragma once
// The bubble shooter's clock: a game system over the scene root's game timer. Each round's set-up re-initialises
// it (the timer unset, not started); the round's start configures the timer with the full time and the handlers
// it calls, so a later round hears each of them once. It keeps its initialised mark through the tear-down.

#include <functional>

#include "engine/core/object.h"
#include "framework/core/proto_timer.h"
#include "games/bubbles/rules/match.h"
#include "games/common/systems/game_system.h"

namespace Tivra3PrimeBubblePopper {

class BubblePopperDataLocker;

class GameClock : public Tivra3PrimeCommon::GameSystem, public MatchClock {
public:
    tivra::Ref<TivProto::ProtoTimer> timer;
    // The world's settings, set as each game starts once the world has read them; the clock stands beside the
    // world on its object.
    BubblePopperDataLocker* settings = nullptr;
    // The game time ran out; the app lost focus (the pause screen opens).
    std::function<void()> onTimeout;
    std::function<void()> onLostFocus;
    // Seconds taken from the game time (negative: given), after the timer has them.
    std::function<void(double)> onTimePenalty;

    GameClock() { keepsInitializedMark = true; }

    void InitializeSystem() override { ReInitializeSystem(); }
    void ReInitializeSystem() override;
    void DeinitializeSystem() override;

    // MatchClock
    void StartGameTimer() override;
    void StopGameTimer() override;
    double RemainingGameTime() const override;
    void SetRemainingGameTime(double seconds) override;
    double Overtime() const override;
    void SkipPreGameTimer() override;
    void TimePenalty(double seconds) override;

    bool TimerStarted() const { return timerStarted; }
    // The seconds taken from this round's game time so far, less those given back (a clock powerup gives).
    double TotalTimePenalty() const { return totalTimePenalty; }
    bool Paused() const;
    double PreGameTimeRemaining() const;

private:
    bool timerStarted = false;
    double totalTimePenalty = 0;
};

}  // namespace Tivra3PrimeBubblePopper
