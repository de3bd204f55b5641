#pragma once
// The bubble shooter's clock: a game system over the scene root's game timer. Each round's set-up re-initialises
// it (the timer unset, not started); the round's start configures the timer with the full time and the handlers
// it calls, so a later round hears each of them once. It keeps its initialised mark through the tear-down.

#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "framework/core/proto_timer.h"
#include "games/bubbles/rules/match.h"
#include "games/common/systems/game_system.h"

namespace Tivra3PrimeBubblePopper {

class BubblePopperDataLocker;

// A party that can hold the game still: the pause screen, a tutorial, the mode's popup.
class IPauseInvoker {
public:
    virtual ~IPauseInvoker() = default;
    // The clock ended the pause by force (the pause time ran out while this party held it): it lets go.
    virtual void OnForceUnpause() = 0;
};

class GameClock : public Tivra3PrimeCommon::GameSystem, public MatchClock {
public:
    tivra::Ref<TivProto::ProtoTimer> protoTimer;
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

    // Several parties may hold the game still at once: it stops at the first and runs again only once every one
    // has let go. A forced unpause tells every other holder to let go and runs at once.
    void OnPause(IPauseInvoker& invoker);
    void OnUnpause(IPauseInvoker& invoker, bool forced = false);
    bool Holds(const IPauseInvoker& invoker) const;
    bool IsGamePaused() const { return isGamePaused; }
    // The timer's pauses left as the last pause was asked for, before that pause used one up.
    int RemainingPauses() const { return remainingPauses; }
    // Forgets every holder (a new round's set-up).
    void ClearPauseInvokers();

    // The game time left, each frame while the timer runs.
    tivra::Event<double> remainingGameTimeChanged;

    bool TimerStarted() const { return timerStarted; }
    // The seconds taken from this round's game time so far, less those given back (a clock powerup gives).
    double TotalTimePenalty() const { return totalTimePenalty; }
    bool Paused() const;
    double PreGameTimeRemaining() const;

protected:
    // A pause the timer ended by itself (its pause time ran out) while parties still held it is a forced unpause.
    void OnUpdate() override;

private:
    void ForceUnpause(const IPauseInvoker* except);
    bool timerStarted = false;
    double totalTimePenalty = 0;
    // Insertion-ordered, each party once.
    std::vector<IPauseInvoker*> pauseInvokers;
    bool isGamePaused = false;
    bool timerWasPaused = false;
    int remainingPauses = 0;
};

}  // namespace Tivra3PrimeBubblePopper
