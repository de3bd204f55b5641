#pragma once
// The kinds the slots-and-dice rules count in: scorecard categories, reel faces, bonuses, power-ups and the ways a
// game ends. Their names build value-store keys ("Ones_score", "Time_accumulatedBonusScore").

#include <string>

namespace Tivra3PrimeSlotsDice {

enum class ScoreType : int {
    Ones = 0,
    Twos,
    Threes,
    Fours,
    Fives,
    Sixes,
    Sum,
    SmallRun,
    LargeRun,
    FullHouse,
    ThreeOAK,
    FourOAK,
    FiveOAK,
    OnePair,
    TwoPair,
    Count
};
constexpr int kScoreTypes = 15;

enum class DiceType : int { One = 0, Two, Three, Four, Five, Six, Wild, Powerup, Count };

enum class BonusScoreType : int {
    Powerup = 0,
    FirstFiveOAK,
    MultiFiveOAK,
    UpperFullSheet,
    LowerFullSheet,
    Time,
    FullSheet,
    Count,
    ExtraHand
};

enum class PowerupType : int { None = 0, Extra, Tip, Eraser, Wild };

// The exclamations an effect may call out, each played by the sound its entry in the game's audio table names.
enum class GameAudioExclaim : int {
    None = 0,
    Quintiro,
    QuintiroBonus,
    TopBonus,
    TimeOut,
    GameComplete,
    PerfectGame,
    PowerupWild,
    PowerupExtra,
    PowerupEraser,
    PowerupTipIt,
    PowerupBonus,
    TimeBonus
};

enum class EndGameType : int { TimeOut = 0, HandsComplete, FullHandsComplete, Quit };

enum class ScoringStyle : int { Yatzy = 0, Quintiro = 1, Custom = 2 };
// A configured style's number: 2 and 1 keep their style, any other reads as the standard one.
ScoringStyle ScoringStyleOf(int value);

enum class ResultType : int { Low = 0, Normal = 1, DailyHigh = 2, LifetimeHigh = 3 };

// A final score against the player's bests of the day and of all time (0: none yet).
ResultType GradeResult(int score, int dailyBest, int lifetimeBest, int poorScoreThreshold);

const char* Name(ScoreType type);
const char* Name(BonusScoreType type);
const char* Name(PowerupType type);
const char* Name(EndGameType type);
// The category's label on the scorecard ("ONES", "SMALL RUN"...).
const char* Label(ScoreType type);

inline bool IsUpper(int type) {
    return type >= 0 && type <= 5;
}

}  // namespace Tivra3PrimeSlotsDice
