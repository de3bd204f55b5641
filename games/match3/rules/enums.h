/*
 * Defines the shared enumerations and turns gem colors, gem types and rocket directions into text.
 * Each Name overload uses the enum value as an index into a literal table, so the order of the
 * enumerators and of the strings must match.
 */
#pragma once
// The enumerations that the match-3 rules and their view share. Their names are also the texts written into
// telemetry.

#include <string>

namespace Tivra3PrimeMatch3 {

// None has its own slot, so the table in Name holds eight strings. A new color needs a string at
// the same position and a higher bound there.
enum class GemColor { Red = 0, Green = 1, Blue = 2, Yellow = 3, Orange = 4, Purple = 5, White = 6, None = 7 };
enum class GemType { Normal = 0, Power = 1, Hypercube = 2, Star = 3, Rocket = 4 };
enum class RocketDirection { Up = 0, Left = 1, Down = 2, Right = 3, None = 4 };
enum class SuggestedSwapDirection { Up = 0, Left = 1, Down = 2, Right = 3, None = 4 };
enum class IntroContext { GameStart = 0, LevelUp = 1 };
enum class TimerReason { BalanceBoardTimer = 0, SpawnBlockTimer = 1, GoTimer = 2 };
enum class ScoreUpdateSource { Gem = 0, Hint = 1, Block = 2, TimeBonus = 3 };
enum class PowerUpType { GemUpgrade = 0, PartyTime = 1, NONE = 2 };
enum class PowerUpState { Disabled = 0, Ready = 1, Queued = 2 };
enum class TooltipType {
    Match3 = 0,
    Match4OrMore = 1,
    MatchOrSwapSpecialGem = 2,
    FillPowerUpMeter = 3,
    UpgradeGemPowerUp = 4,
    PressHint = 5,
    DestroyBlock = 6,
    ClearAllBlocksToLevelUp = 7,
    ClearBlocksToShrink = 8,
    PartyTimeActive = 9,
    ClearBoardToWrap = 10,
    WrapIncreasesScore = 11,
    None = 12
};
// The join key "GM".
enum class GameMode { None = 0, Daily = 1, Turbo = 2 };

inline const char* Name(GemColor c) {
    static const char* names[] = {"Red", "Green", "Blue", "Yellow", "Orange", "Purple", "White", "None"};
    int i = int(c);
    return i >= 0 && i < 8 ? names[i] : "None";
}
inline const char* Name(GemType t) {
    static const char* names[] = {"Normal", "Power", "Hypercube", "Star", "Rocket"};
    int i = int(t);
    // Values outside the table become "Normal" instead of reading past its end.
    return i >= 0 && i < 5 ? names[i] : "Normal";
}
inline const char* Name(RocketDirection d) {
    static const char* names[] = {"Up", "Left", "Down", "Right", "None"};
    int i = int(d);
    return i >= 0 && i < 5 ? names[i] : "None";
}

inline bool IsSpecial(GemType t) {
    // Tests for anything but Normal, so a newly added type counts as special without a change
    // here.
    return t != GemType::Normal;
}

}  // namespace Tivra3PrimeMatch3
