// The score counters, the end of the game and the final record with its sub-scores.

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/pyramid/rules/game_logic.h"

namespace Tivra3PrimeStonerise {

void GameLogic::ReportScoreChange() {
    const int score = GetCurrentScore();
    output.ReportScore(score);
}

// MaxStreak takes the combo of the match being scored, because ScoreCards raises CurrentCombo only
// afterwards. Both parts are added before the report, so listeners see one new total.
void GameLogic::AddScore(int move, int streak) {
    MaxStreak = std::max(MaxStreak, CurrentCombo);
    MoveScore += move;
    StreakScore += streak;
    ReportScoreChange();
}

void GameLogic::AddExtraCardScore(int score) {
    ExtraCardScore += score;
    ReportScoreChange();
}

void GameLogic::AddReshuffleScore(int score) {
    ReshuffleScore += score;
    ReportScoreChange();
}

// Starts the game clock's state once; later calls return at the guard and do not repeat the
// message.
void GameLogic::OnPreGameTimeComplete() {
    if (GameClockStarted) {
        return;
    }
    ResetCardHint();
    GameClockStarted = true;
    output.ClockStarted();
    output.Message("Timer Started!", 1);
}

// Works only after GameOver, which sets the card spacing from global; before that the zero written
// here would be overwritten.
void GameLogic::SkipEndSequence() {
    if (!gameEnded) {
        return;
    }
    endOfGameCardAnimationSpacingInSeconds = 0;
    SkippedEndSequence = true;
}

// Runs once per game: the guard stops a second ending from adding bonuses or handing over another
// record. The clock is stopped first so that the time used for the score no longer runs, and the
// bonuses are added before ComputeScore reads the counters.
void GameLogic::GameOver(bool won, bool aborted) {
    if (gameEnded) {
        return;
    }
    clock.Stop();
    GameWon = won;
    // Set before UpdateCellWin, which then turns cellWin off.
    gameEnded = true;
    UpdateCellWin();
    ClearUndo();
    SetSelectedCell(false);
    SetSelectedCard(-1);
    if (dragCard >= 0) {
        SetCardThatNeedsRestore(-1);
        SetDragCard(-1);
    }
    GameAborted = aborted;
    if (won && aborted) {
        tivra::Log::Error("unexpected won and aborted?");
    }
    output.CloseAllTips();
    dealing = false;
    endOfGameCardAnimationSpacingInSeconds = global.endOfGameCardAnimationSpacingInSeconds;
    if (won) {
        // A parked pyramid stone was never matched, so ScoreCards did not count it; on a win it is
        // added here and raises the time bonus.
        if (cellStone >= 0 && stones[size_t(cellStone)].isPyramid) {
            ++PyramidCardsMatched;
        }
        // topOfDeck is the last index, so the count is one more: 4 means five stones, drawn or
        // not, and -1 means none. A held stone adds one more, making six.
        AddExtraCardScore(config.ScorePerRemainingStock * (topOfDeck + 1));
        if (cellStone >= 0) {
            AddExtraCardScore(config.ScorePerRemainingStock);
        }
        GameCompletionBonus = config.WinGameBonus;
        output.PlaySound("LastCardMatched");
    }
    output.SetStored("FirstTime", 0);
    finalScore = ComputeScore();
    output.GameOver(finalScore, won, aborted);
}

// Builds the record from the counters without changing them, so GameOver must have added its
// bonuses already.
GameScore GameLogic::ComputeScore() const {
    GameScore s;
    const double remaining = clock.TimeRemaining();
    const double maximum = clock.MaxTime();
    s.WonGame = GameWon;
    s.pyramidTotalCards = config.PyramidTotal();
    s.pyramidCardsMatched = PyramidCardsMatched;
    s.TimeRemainingSeconds = int(std::trunc(std::max(0.0, remaining)));
    // With no pyramid the share of the clock is none rather than 0 / 0.
    s.TimeBonus = s.pyramidTotalCards > 0
                      ? int(double(s.TimeRemainingSeconds) * double(int(config.ScorePerSecondRemaining)) *
                            double(s.pyramidCardsMatched) / double(s.pyramidTotalCards))
                      : 0;
    const int forMatch = config.ScoreForMatch, perStock = config.ScorePerRemainingStock,
              perDeck = config.ScorePerNewDeck;
    // Counts are recovered by dividing points by their unit value, with 0 for a zero unit. Redraws
    // made at no cost are therefore missing from reshuffles but present in NumberOfRedraws.
    s.totalMatches = forMatch != 0 ? MoveScore / forMatch : 0;
    s.totalCardsRemaining = perStock != 0 ? ExtraCardScore / perStock : 0;
    s.reshuffles = perDeck != 0 ? ReshuffleScore / perDeck : 0;
    s.MoveScore = MoveScore;
    s.StreakBonus = StreakScore;
    s.CardRemainingBonus = ExtraCardScore;
    s.ReshuffleCost = ReshuffleScore;
    s.CompletionBonus = GameCompletionBonus;
    s.MaxStreak = MaxStreak;
    s.NumberOfRedraws = NumberOfRedraws;
    s.CompletedWithHeldStone = GameWon && LastMatchMadeWithHeldStone;
    // Truncated on its own: with 300 seconds and 90.5 left, the duration is 209 and the time
    // remaining 90, which sum to 299.
    s.GameDuration = int(std::trunc(maximum - std::max(0.0, remaining)));
    // A set DailyScore replaces the sum for a game with a completion bonus. Otherwise
    // ReshuffleCost is added like the rest, so a cost has to be configured as a negative number.
    // The total never goes below 0.
    if (s.CompletionBonus > 0 && config.DailyScore != 0) {
        s.TotalScore = config.DailyScore;
    } else {
        s.TotalScore =
            s.TimeBonus + s.MoveScore + s.StreakBonus + s.CardRemainingBonus + s.ReshuffleCost + s.CompletionBonus;
    }
    s.TotalScore = std::max(0, s.TotalScore);
    return s;
}

std::vector<Stat> GetStats(const GameScore& score) {
    return {{"STONES MATCHED", tivra::Format("{0}", score.pyramidCardsMatched)}};
}

std::vector<SubScore> GetSubScores(const GameScore& score, const GameDataLocker& config) {
    const int left = score.TimeRemainingSeconds;
    // Seconds are padded to two digits: 65 seconds reads 1:05.
    const std::string clockText = tivra::Format(
        "{0}:{1}", left / 60, left % 60 < 10 ? "0" + std::to_string(left % 60) : std::to_string(left % 60));
    return {
        {"MATCH SCORE", tivra::Format("{0} x {1} pts", score.totalMatches, int(config.ScoreForMatch)), score.MoveScore},
        {"STONES REMAINING",
         tivra::Format("{0} x {1} pts", score.totalCardsRemaining, int(config.ScorePerRemainingStock)),
         score.CardRemainingBonus},
        {"REDRAW COST", "", score.ReshuffleCost},
        {"STREAK BONUS", "", score.StreakBonus},
        {"COMPLETION BONUS", "", score.CompletionBonus},
        {"TIME BONUS",
         tivra::Format("{0} x {1}/{2} x {3}", clockText, score.pyramidCardsMatched, score.pyramidTotalCards,
                       int(config.ScorePerSecondRemaining)),
         score.TimeBonus},
    };
}

// GameSolved follows the completion bonus and not WonGame, so it depends on a positive
// WinGameBonus. The held-stone flag comes from the caller, not from the record.
AchievementStatsForRound GetAchievementStats(const GameScore& score, bool lastMatchMadeWithHeldStone) {
    AchievementStatsForRound a;
    a.FinalScore = score.TotalScore;
    a.NumberOfRedraws = score.NumberOfRedraws;
    a.MaxStreak = score.MaxStreak;
    a.GameSolved = score.CompletionBonus > 0;
    a.ElapsedTimeSeconds = score.GameDuration;
    a.StonesRemainingBonus = score.CardRemainingBonus;
    a.LastMatchMadeWithHeldStone = lastMatchMadeWithHeldStone;
    return a;
}

}  // namespace Tivra3PrimeStonerise
