#pragma once
// The pause budget of a game: one stock of seconds ("cfg_pausetime") shared by every pause of the game. While it
// lasts the game clock stands still; once it is spent the clock runs again, charged with the time the screen
// stayed open beyond it. The screen's header counts the budget down, then shows the game time left.

#include <functional>
#include <string>

#include "games/homerun/game/play_loop.h"

namespace Tivra3PrimeBaseball {

class PauseBudget {
public:
    PauseBudget(PlayLoop& loop, Tivra3PrimeAppKit::SafeTimerManager& timers,
                Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& store)
        : loop(loop), timers(timers), store(store) {}
    ~PauseBudget();

    // A pause begins: true while budget is left (the clock stops).
    bool Enter();
    // Every 16th frame: the texts; the budget running out starts the clock again.
    void UpdateTimer();
    // Every frame: the warnings on the budget left.
    void Warnings();
    // The pause ends: the budget left is kept for the next one.
    void Exit();
    float BudgetLeft() const;
    bool Spent() const { return spent; }
    // The budget is spent and the game clock has run out: play resumes to end the game.
    bool OutOfTime() const;
    // The budget's warnings: at a minute, at half a minute and at each of its last five seconds.
    std::function<void()> onWarning;
    // A time as the screen writes it: whole seconds, halves to even, as minutes and seconds.
    static std::string Clock(float seconds);
    // Counted down once over all pauses, as the screen warns of its last seconds.
    int m_last5Seconds = 5;

private:
    PlayLoop& loop;
    Tivra3PrimeAppKit::SafeTimerManager& timers;
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& store;
    // Lent by the timer manager, which outlives its holders; given back through `Release` when done with.
    Tivra3PrimeAppKit::SafeTimer* m_pauseTimer = nullptr;
    float m_timeWhenPaused = 0;
    float m_pauseTimeRemainingWhenPaused = 0;
    TimeWarningState m_pauseWarningState = TimeWarningState::Minute;
    bool spent = false;
};

}  // namespace Tivra3PrimeBaseball
