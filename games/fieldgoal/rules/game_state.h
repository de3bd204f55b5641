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

struct GameState {
    int KickIndex = 0;
    int KickCount = 0;
    float FreeTimeRemaining = 0;
    float PauseTimeRemaining = 0;
    int Strikes = 0;
    int TotalStrikes = 0;
    int StrikeLimit = 0;
    int ShotScore = 0;
    int StreakScore = 0;
    int BonusPoints = 0;
    int KicksMade = 0;
    int PigeonsExploded = 0;
    double LongestPigeonDistance = 0;
    int DeadCenters = 0;
    int ScoreDisplayed = 0;
    int CurrentStreak = 0;
    double CurrentShotYards = 0;
    double CurrentShotLateralYards = 0;
    bool HasGameStarted = false;
    int SurvivalExtensionCounter = 0;
    int LongestStreak = 0;
    double LongestKick = 0;
    int MaxPowerUpInSingleKick = 0;

    float TimeRemaining() const { return timeRemaining; }
    // Never below 0.
    void SetTimeRemaining(float seconds) { timeRemaining = std::max(seconds, 0.0f); }
    float CurrentKickYards() const { return float(CurrentShotYards) + 10; }
    int PartialScore() const { return ShotScore + StreakScore + BonusPoints; }

private:
    float timeRemaining = 0;
};

}  // namespace Tivra3PrimeFieldGoalKicker
