#pragma once
// The numbers the rules are tuned by: one game tuning with a board tuning per board count, the streak bands and
// the grading of a reaction. The shipped values are ShippedGameTuning() (tuning.cpp at the game's top).

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"

namespace Tivra3PrimeLoteria {

enum class EDaubType { Perfect = 0, Good = 1, Okay = 2, Miss = 3, Wrong = 4, Late = 5 };
enum class ESkipType { Fast = 0, Okay = 1, Slow = 2, Miss = 3 };

// A board's colours: in front, and behind the others.
struct BoardColorPalette {
    tivra::Color DefaultColor = tivra::Color::White();
    tivra::Color HideColor = tivra::Color::White();
};

struct GameBoardTuning {
    int CardAmount_Min = 0;
    int CardAmount_Max = 0;
    int PerfectScoreBonus = 0;
    float DaubTimer = 0;
    float DaubTimerStartDelayInSec = 0;
    float Daud1PerfectTimeInSec = 0;
    float Daud2PerfectTimeInSec = 0;
    float Daub3PerfectTimeInSec = 0;
    float SkipPerfectTimeInSec = 0;
    float SkipPerfectWithAllDaubsTimeInSec = 0;
    // The colours of the board standing at this config's place (see GetBoardPalette).
    BoardColorPalette ColorPalette;

    // The window of a called card's daub after daubCount earlier daubs of it (0 for the first).
    float GetDaubPerfectTime(int daubCount) const;
};

struct StreakScoreRange {
    int MaxStreakCount = 0;
    int ScorePerStreak = 0;
};

struct GameTuning {
    float CountdownTimeInSec = 2;
    float CountdownDelayToAllowSkipInSec = 0.5f;
    // The time scales the accelerate button eases towards while it is held: in the countdown, and in the end sequence.
    float CountDownAccelTime = 10;
    float EndGameAccelTime = 4;
    // The light rigs' blush on a wrong daub (red, green, blue, alpha) and how long it takes to fade.
    float WrongDaubLightsColor[4] = {1, 0, 0, 1};
    float WrongDaubLightsFadeoutDuration = 1;
    // Whether the open board cards of a missed call flash (otherwise the daubed ones shake their beans).
    bool HighlightMissedCards = false;
    // Whether wrong daubs and calls missed on time-out, and wrong skips, blush the light rigs.
    bool VisualFeedbackOnWrongDaub = false;
    bool VisualFeedbackOnWrongSkip = false;
    float LastComboDelay = 1;
    float BlackoutPyramidDelay = 1.5f;
    float RemainCardBonusDelay = 2.5f;
    float RemainCardBonusDuration = 2.5f;
    float ExtraGameTime = 1;
    float EndGameDelay = 2.5f;
    float AutoCompleteBuenaDelayTimInSec = 1;
    float MaxBlockScreenTimeInSec = 20;
    // A first-time popup closes by itself after this long when no other waits.
    float TutorialMaxTimeInSec = 5;
    GameBoardTuning ConfigBoard_1;
    GameBoardTuning ConfigBoard_2;
    GameBoardTuning ConfigBoard_3;
    float DaubTimerDelayAfterBuena = 0.25f;
    float DaubTimerDelayAfterPowerUp = 0.25f;
    // A called card's reveal: its picture fades from black to its colours along the curve (empty: evenly), its
    // background may fade in from the default colour, and its name types out letter by letter after a delay.
    float CardDisplayColorFadeInSec = 1.15f;
    tivra::AnimationCurve CardDisplayColorCurve;
    bool UseCardBackgroundFadeIn = false;
    float CardBackgroundFadeDelayInSec = 0;
    float CardBackgroundColorFadeInSec = 1.15f;
    tivra::AnimationCurve CardBackgroundColorCurve;
    float CardBackgroundDefaultColor[4] = {0, 0, 0, 0};
    // A board card's picture takes these tints as it is daubed and as its line is claimed, before its coin covers it.
    float CardDaubColor[4] = {1, 1, 1, 1};
    // A called wild card's highlight fades in this long after it shows, over this long.
    float CardHighlightDelayInSec = 0.1f;
    float CardFadeInHighlightInSec = 0.1f;
    float CardBuenaColor[4] = {1, 1, 1, 1};
    float CardNameTypingDelayInSec = 0.5f;
    float CardNameTypingDurationInSec = 0.45f;
    float CardNameTypingSpaceExtraTimeInSec = 0.02f;
    // The caller names a called card this long after it shows.
    float CardDisplayVODelayInSec = 0.2f;
    bool EnableMultiBoardBuena = false;
    float SkipButtonCooldown = 1;
    float NewCardSkipButtonDelayInSec = 0.2f;
    float SkipDeadTimeToIgnoreNewCardDelayInSec = 0.2f;
    int MinWildCardAmount = 3;
    int MaxWildCardAmount = 5;
    bool EnsureWildCardHasDaubOnBoard = true;
    bool ProcessBadSkipScoreForWildCard = false;
    bool DontShowCardAlreadyDaubByWildCards = true;
    int ScoreDaub = 100;
    int ScoreBonusTimeDaub = 100;
    int ScoreWrongDaub = -50;
    int SkipScore = 50;
    int SkipTimeBonusMultiplier = 10;
    int SkipPenaltyScore = -100;
    int ScoreBingo = 1000;
    std::vector<StreakScoreRange> StreakScores;
    int ScoreBlackout = 1000;
    int ScoreBonusTimeBlackout = 100;

    // Throws std::out_of_range for a board count outside 1 to 3; the configuration keeps it inside.
    const GameBoardTuning& GetBoardTuning(int boardAmount) const;
    std::pair<int, int> GetGameCardRange(int boardAmount) const;
    // The board count's config: how long a called card may be daubed, the wait before its timer starts, and the
    // perfect game's bonus.
    float GetCardDisplayTime(int boardAmount) const { return GetBoardTuning(boardAmount).DaubTimer; }
    float GetDaubTimerStartDelay(int boardAmount) const { return GetBoardTuning(boardAmount).DaubTimerStartDelayInSec; }
    int GetPerfectScoreBonus(int boardAmount) const { return GetBoardTuning(boardAmount).PerfectScoreBonus; }
    // The colours of the board at a place (0 to 2), from that place's config whatever the number of boards.
    const BoardColorPalette& GetBoardPalette(int boardIndex) const {
        return GetBoardTuning(boardIndex + 1).ColorPalette;
    }
    float GetDaubPerfectTime(int boardAmount, int currentDaubCount) const;
    float GetSkipPerfectTime(int boardAmount, bool allCardDaubOnAllBoards) const;
    // The index of the first band holding count, else the last; StreakScores must not be empty.
    int GetStreakLevel(int count) const;
    int GetScoreForCurrentStreakCount(int count) const;
};

// Grades a reaction by the time taken: within the perfect window, within half the card's time, or later.
EDaubType GetDaubType(float timeLeft, float totalTime, float perfectTime);
ESkipType GetSkipType(float timeLeft, float totalTime, float perfectTime);

const GameTuning& ShippedGameTuning();

}  // namespace Tivra3PrimeLoteria
