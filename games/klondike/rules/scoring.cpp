// Points during play, the end of the game and the final record.

#include <cmath>

#include "engine/core/log.h"
#include "games/common/cards/card_value.h"
#include "games/klondike/rules/game_logic.h"

namespace Tivra3PrimeKlondike {

using Tivra3PrimeCommon::RankOf;

void GameLogic::AddPointsAndDoScoreFlyout(int score, const FlyoutAnchor& at) {
    // Once Finalize has set this flag, MoveScore stays as it was recorded. The fly-out below is
    // sent either way.
    if (!gameScoreFinalized) {
        // The running score never goes below 0.
        if (score + MoveScore + ReshuffleScore < 0) {
            // The points are cut so that the two parts add up to exactly 0. With MoveScore 10,
            // ReshuffleScore -5 and score -20 the sum would be -15, so score becomes -5 and
            // MoveScore 5. The fly-out then shows the cut amount.
            score = -(MoveScore + ReshuffleScore);
        }
        SetMoveScore(MoveScore + score);
    }
    output.ScoreFlyout(score, at, false);
}

// Stores first and reports second, so the reported total already holds the new value. It neither
// clamps nor checks gameScoreFinalized; callers do that.
void GameLogic::SetMoveScore(int value) {
    MoveScore = value;
    output.ReportScore(GetCurrentScore());
}

// Adds up what the cards in play have not yet earned. The two flags are tested separately, so a
// face-up card that never reached a foundation adds only its foundation points, and a card still
// unopened adds both amounts.
int GameLogic::GetRemainingScoreIfWon() const {
    int sum = 0;
    for (int value = 0; value < 52; ++value) {
        const CardState& c = cards[value];
        if (!c.inPlay) {
            continue;
        }
        if (!c.didOpenScore) {
            sum += config.ScoreForOpen;
        }
        if (!c.didFoundationScore) {
            sum += config.GetScoreForFoundationCard(RankOf(value));
        }
    }
    return sum;
}

// A win counts the full set whatever the flags say, which matches GetRemainingScoreIfWon paying
// for cards that never reached a foundation. Otherwise only flagged cards count.
int GameLogic::GetFoundationCount(bool won) const {
    if (won) {
        return config.CardsPerSuit * config.SuitCount;
    }
    int count = 0;
    for (const CardState& c : cards) {
        if (c.inPlay && c.didFoundationScore) {
            count += 1;
        }
    }
    return count;
}

// The order matters: the clock stops before its remaining time is read, and GameWon,
// FoundationCount and the win's extra points are set before Finalize copies them into finalScore.
// A second call returns at once, so the record goes out once.
void GameLogic::GameOver(bool won, bool aborted) {
    if (gameEnded) {
        return;
    }
    clock.Stop();
    GameWon = won;
    gameEnded = true;
    hasUndo = false;
    lastUndo = {};
    // The contradiction is only logged; the game then carries on as a win.
    if (won && aborted) {
        tivra::Log::Error("unexpected won and aborted?");
    }
    // A game that ends in the middle of the deal closes the deal here, sound included.
    if (dealing) {
        dealing = false;
        dealPhase = DealPhase::Done;
        output.StopDealSound();
    }
    FoundationCount = GetFoundationCount(won);
    output.StopMusic();
    if (won) {
        // Must come before Finalize, or the record and its total would lack these points.
        SetMoveScore(MoveScore + GetRemainingScoreIfWon());
        Finalize();
        output.PlaySound("LastCardMatched");
    } else {
        Finalize();
    }
    output.GameOver(finalScore, won, aborted);
}

void GameLogic::Finalize() {
    gameScoreFinalized = true;
    finalScore = GameScore(FoundationCount, clock.TimeRemaining(), MoveScore, ReshuffleScore, GameWon, redeals,
                           clock.MaxTime(), config);
}

// The figures are copied from finalScore, so they mean something only after Finalize; the rule
// flags are asked of the game itself.
AchievementStatsForRound GameLogic::GetAchievementStats() const {
    AchievementStatsForRound a;
    a.WonGame = finalScore.WonGame;
    a.TimeRemainingSeconds = finalScore.TimeRemainingSeconds;
    a.TimeBonus = finalScore.TimeBonus;
    a.MoveScore = finalScore.MoveScore;
    a.CardsCompleted = finalScore.CardsCompleted;
    a.ShuffleScore = finalScore.ShuffleScore;
    a.TotalScore = finalScore.TotalScore;
    a.Redeals = finalScore.Redeals;
    a.GameDurationSeconds = finalScore.GameDuration;
    a.IsAnyCard = IsAnyCard();
    a.IsQueensOnly = IsQueensOnly();
    a.IsAceInTheHole = IsAceInTheHole();
    a.Is1CardDraw = Is1CardDraw();
    a.Is3CardDraw = Is3CardDraw();
    return a;
}

GameScore::GameScore(int cardsCompleted, float timeRemainingSeconds, int score, int shuffleScore, bool won, int redeals,
                     float maxTimeSeconds, const DataLockerConfig& config) {
    WonGame = won;
    // A started second counts as a whole one: 61.2 seconds left become 62, for the bonus and the
    // duration alike.
    TimeRemainingSeconds = int(std::ceil(timeRemainingSeconds));
    // Single precision, in this order: the share of cards, the factor, then the seconds.
    const float available = float(config.SuitCount * config.CardsPerSuit);
    const float share = float(cardsCompleted) / available;
    const float bonus = share * float(config.ScorePerSecondRemaining) * float(TimeRemainingSeconds);
    // With no cards configured the share is a division by zero, and turning NaN or infinity into
    // an int is undefined, hence the 0. Normally the fraction is cut: 26 of 52 cards, 3 points a
    // second and 62 seconds give 93.
    TimeBonus = std::isfinite(bonus) ? int(std::trunc(bonus)) : 0;
    MoveScore = score;
    ShuffleScore = shuffleScore;
    TotalScore = shuffleScore + TimeBonus + score;
    CardsCompleted = cardsCompleted;
    Redeals = redeals;
    // Uses the rounded-up remainder, so a limit of 300 with 61.2 seconds left gives 238.
    GameDuration = int(std::trunc(maxTimeSeconds)) - TimeRemainingSeconds;
    cardsAvailable = config.SuitCount * config.CardsPerSuit;
}

namespace {

// Minutes and two-digit seconds; whole hours drop out of the minutes.
std::string MinutesSeconds(int seconds) {
    // 65 gives "1:05", and so does 3665.
    const int m = (seconds / 60) % 60;
    const int s = seconds % 60;
    return std::to_string(m) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

std::string Bool(bool b) {
    return b ? "True" : "False";
}

}  // namespace

// Returns two rows or three: the time bonus row is left out when seconds earn nothing, so callers
// can't count on a third entry. Its middle text reads like "1:02 x 26/52".
std::vector<SubScore> GetSubScores(const GameScore& score, const DataLockerConfig& config) {
    std::vector<SubScore> list;
    list.push_back({"BASE SCORE", "", score.MoveScore});
    list.push_back({"REDRAW PENALTY", "", score.ShuffleScore});
    if (config.ScorePerSecondRemaining != 0) {
        list.push_back({"TIME BONUS",
                        MinutesSeconds(score.TimeRemainingSeconds) + " x " + std::to_string(score.CardsCompleted) +
                            "/" + std::to_string(score.cardsAvailable),
                        score.TimeBonus});
    }
    return list;
}

// Some labels differ from the fields: gameSolved is WonGame, reshuffleScore is ShuffleScore and
// finalScore is TotalScore.
std::string AchievementStatsForRound::ToString() const {
    return "gameSolved:" + Bool(WonGame) + ", timeRemaining:" + std::to_string(TimeRemainingSeconds) +
           ", timeBonus:" + std::to_string(TimeBonus) + ", moveScore:" + std::to_string(MoveScore) +
           ", cardsCompleted:" + std::to_string(CardsCompleted) + ", reshuffleScore:" + std::to_string(ShuffleScore) +
           ", finalScore:" + std::to_string(TotalScore) + ", redeals:" + std::to_string(Redeals) +
           ", gameDuration:" + std::to_string(GameDurationSeconds) + ", anyCard:" + Bool(IsAnyCard) +
           ", queensOnly:" + Bool(IsQueensOnly) + ", aceInHole:" + Bool(IsAceInTheHole) +
           ", 1CardDraw:" + Bool(Is1CardDraw) + ", 3CardDraw:" + Bool(Is3CardDraw);
}

}  // namespace Tivra3PrimeKlondike
