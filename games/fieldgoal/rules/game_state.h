#pragma once
// The run state a game shares between its parts: the clock, the kicks, strikes and streak, the spot, and every
// score component and result statistic; with the states of the game's flow, its kick control and its endings.

#include <algorithm>

namespace Tivra3PrimeFieldGoalKicker {

enum class EGameState { Init = 0, Intro = 1, Game = 2, Ending = 3, Fini = 4 };

// The kick control: waiting, pulling, the release's glide, the ball's flight with its camera phases, over.
enum class EControlState {
    Idle = 0,
    BeforeFirstAction = 1,
    ReadyToShoot = 2,
    Dragging = 3,
    DraggingLastShot = 4,
    PreShot = 5,
    ShotA = 6,
    ShotBFollow = 7,
    ShotCDrop = 8,
    ShotBLow = 9,
    ShotBLeft = 10,
    ShotBRight = 11,
    Fini = 12
};
inline bool IsShotState(EControlState s) {
    return s >= EControlState::ShotA && s <= EControlState::ShotBRight;
}
inline bool IsDragging(EControlState s) {
    return s == EControlState::Dragging || s == EControlState::DraggingLastShot;
}

enum class EEndgameType { OutOfTime = 0, OutOfKicks = 1, OutOfStrikes = 2, Incomplete = 3 };
const char* EndgameName(EEndgameType type);

enum class EAdvanceShotType { FirstShot, ShotMade, ShotMissed, ShotMissedGameOver, ShotMissedMulligan };

// What the run state announces: each of these properties tells its listener the value it now holds.
class GameStateEvents {
public:
    virtual ~GameStateEvents() = default;
    virtual void KickIndexChanged(int) {}
    virtual void KickCountChanged(int) {}
    virtual void TimeRemainingChanged(float) {}
    virtual void PauseTimeRemainingChanged(float) {}
    virtual void StrikesChanged(int) {}
    virtual void StrikeLimitChanged(int) {}
    virtual void ScoreDisplayedChanged(int) {}
    virtual void CurrentStreakChanged(int) {}
    virtual void CurrentShotYardsChanged(float) {}
    virtual void CurrentShotLateralYardsChanged(float) {}
};

struct GameState {
    float FreeTimeRemaining = 0;
    int TotalStrikes = 0;
    int ShotScore = 0;
    int StreakScore = 0;
    int BonusPoints = 0;
    int KicksMade = 0;
    int PigeonsExploded = 0;
    double LongestPigeonDistance = 0;
    int DeadCenters = 0;
    bool HasGameStarted = false;
    int SurvivalExtensionCounter = 0;
    int LongestStreak = 0;
    double LongestKick = 0;
    int MaxPowerUpInSingleKick = 0;

    // The listener of the announcing properties: the world that owns this state (none in a bare rules test).
    // It is the state's own owner, so it cannot be gone while the state is written.
    GameStateEvents* events = nullptr;

    // A new game's state, every value 0 and nothing announced; the listener stays.
    void Reset() {
        GameStateEvents* keep = events;
        *this = GameState{};
        events = keep;
    }

    int KickIndex() const { return kickIndex; }
    void SetKickIndex(int v) {
        kickIndex = v;
        if (events)
            events->KickIndexChanged(kickIndex);
    }
    int KickCount() const { return kickCount; }
    void SetKickCount(int v) {
        kickCount = v;
        if (events)
            events->KickCountChanged(kickCount);
    }
    float TimeRemaining() const { return timeRemaining; }
    // Never below 0.
    void SetTimeRemaining(float seconds) {
        timeRemaining = std::max(seconds, 0.0f);
        if (events)
            events->TimeRemainingChanged(timeRemaining);
    }
    float PauseTimeRemaining() const { return pauseTimeRemaining; }
    void SetPauseTimeRemaining(float seconds) {
        pauseTimeRemaining = seconds;
        if (events)
            events->PauseTimeRemainingChanged(pauseTimeRemaining);
    }
    int Strikes() const { return strikes; }
    void SetStrikes(int v) {
        strikes = v;
        if (events)
            events->StrikesChanged(strikes);
    }
    int StrikeLimit() const { return strikeLimit; }
    void SetStrikeLimit(int v) {
        strikeLimit = v;
        if (events)
            events->StrikeLimitChanged(strikeLimit);
    }
    int ScoreDisplayed() const { return scoreDisplayed; }
    void SetScoreDisplayed(int v) {
        scoreDisplayed = v;
        if (events)
            events->ScoreDisplayedChanged(scoreDisplayed);
    }
    int CurrentStreak() const { return currentStreak; }
    void SetCurrentStreak(int v) {
        currentStreak = v;
        if (events)
            events->CurrentStreakChanged(currentStreak);
    }
    // Stored as doubles, announced (and read back) as the floats the game works in.
    double CurrentShotYards() const { return currentShotYards; }
    void SetCurrentShotYards(double v) {
        currentShotYards = v;
        if (events)
            events->CurrentShotYardsChanged(float(currentShotYards));
    }
    double CurrentShotLateralYards() const { return currentShotLateralYards; }
    void SetCurrentShotLateralYards(double v) {
        currentShotLateralYards = v;
        if (events)
            events->CurrentShotLateralYardsChanged(float(currentShotLateralYards));
    }

    float CurrentKickYards() const { return float(currentShotYards) + 10; }
    int PartialScore() const { return ShotScore + StreakScore + BonusPoints; }

private:
    int kickIndex = 0;
    int kickCount = 0;
    float timeRemaining = 0;
    float pauseTimeRemaining = 0;
    int strikes = 0;
    int strikeLimit = 0;
    int scoreDisplayed = 0;
    int currentStreak = 0;
    double currentShotYards = 0;
    double currentShotLateralYards = 0;
};

}  // namespace Tivra3PrimeFieldGoalKicker
