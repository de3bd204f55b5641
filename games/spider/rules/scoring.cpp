// Points during play, the end of the game, the automatic finish and the final record.

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/common/cards/card_value.h"
#include "games/spider/rules/game_logic.h"

namespace Tivra3PrimeSpider {

using Tivra3PrimeCommon::RankOf;

// Keeps the running counts that make up the score, closes the game and builds the final record.
// Each change of a count reports the current score, until GameOver freezes reveal points, computes
// the record from the counts and the stopped clock, and hands it to the output. AutoSolveStep
// gathers and clears the last run step by step, and DetachAllForLoss empties the board.
void GameLogic::AddRevealPoints(int card, bool increase) {
    if (gameScoreFinalized) {
        return;
    }
    SetRevealCount(revealCount + (increase ? 1 : -1));
    output.ScoreFlyout(increase ? int(config.ScoreForOpen) : -int(config.ScoreForOpen), card);
}

void GameLogic::SetRevealCount(int value) {
    revealCount = value;
    output.ReportScore(GetCurrentScore());
}

void GameLogic::SetSequenceCount(int value) {
    sequenceCount = value;
    output.ReportScore(GetCurrentScore());
}

// The first call wins and later ones return at once, so the record is handed over a single time.
// gameEnded is set before the held card is dropped, and the clock is stopped before its time is
// read for the score.
void GameLogic::GameOver(bool won, bool aborted) {
    if (gameEnded) {
        return;
    }
    output.CloseTip(Tip::DrawPile);
    output.CloseTip(Tip::BonusColumn);
    hintRunning = false;
    clock.Stop();
    GameWon = won;
    gameEnded = true;
    ClearUndo();
    DropDraggedCard();
    if (won && aborted) {
        tivra::Log::Error("unexpected won and aborted?");
    }
    if (dealing) {
        dealing = false;
        dealPhase = DealPhase::Done;
        output.StopDealSound();
    }
    gameScoreFinalized = true;
    finalScore = GameScore(clock.TimeRemaining(), revealCount, sequenceCount, bonusColumnUsed, won, config);
    if (won) {
        output.PlaySound("LastCardMatched");
    }
    output.GameOver(finalScore, won, aborted);
}

// Gathers the last run onto its highest card one card at a time, then clears it.
bool GameLogic::AutoSolveStep() {
    int top = -1;
    if (!TryFindCardByRankInColumns(config.HighestRank - 1, top)) {
        return false;
    }
    const int end = GetCardFromTop(top);
    if (RankOf(cards[end].value) != 0) {
        int next = -1;
        if (!TryFindCardByRankInColumns(RankOf(cards[end].value) - 1, next)) {
            tivra::Log::Error("the last run is missing a card");
            return false;
        }
        SetParent(next, Place::Card(end));
        if (RankOf(cards[GetCardFromTop(next)].value) != 0) {
            return true;
        }
    }
    std::vector<int> run;
    for (int card = top; card >= 0; card = cards[card].child) {
        run.push_back(card);
    }
    // Collected from the highest card down, then reversed so that the clearing starts with rank 0.
    std::reverse(run.begin(), run.end());
    SetParent(top, Place::None());
    HandleCardClearSequence(run);
    return false;
}

void GameLogic::DetachAllForLoss() {
    for (int i = 0; i < cards.size(); ++i) {
        CardState& c = cards[i];
        if (!c.inPlay || c.killed) {
            continue;
        }
        SetParent(i, Place::None());
        c.killed = true;
        c.killIndex = -1;
        c.inputAllowed = false;
    }
    // The piles hold card indices, so they are emptied along with the columns.
    for (auto& pile : piles) {
        pile.clear();
    }
}

GameScore::GameScore(float timeRemainingSeconds, int revealCount, int sequenceCount, bool bonusColumnUsed, bool won,
                     const DataLockerConfig& config) {
    WonGame = won;
    // Part of a second counts as a whole one: 60.2 seconds left score as 61.
    const float t = std::ceil(timeRemainingSeconds);
    TimeRemainingSeconds = t;
    RevealCount = revealCount;
    RevealScore = revealCount * config.ScoreForOpen;
    SequenceCount = sequenceCount;
    SequenceScore = sequenceCount * config.ScoreForSequence;
    // Single precision, in this order: the points for the seconds left, then the share of sequences.
    const float bonus = float(int(config.TimeScore)) * t * (float(sequenceCount) / float(int(config.MaxSequences)));
    // Truncated toward zero; a clock too long for the record's numbers saturates instead of overflowing.
    TimeBonus = tivra::SaturatingToInt(std::trunc(double(bonus)));
    // Paid when the game has a bonus column, it was left unused and every sequence is complete.
    BonusColumnScore = config.BonusStackCount >= 1 && !bonusColumnUsed && sequenceCount == config.MaxSequences
                           ? int(config.UnusedBonusColumnScore)
                           : 0;
    TotalScore = TimeBonus + BonusColumnScore + RevealScore + SequenceScore;
    ScoreForOpen = config.ScoreForOpen;
    ScoreForSequence = config.ScoreForSequence;
    MaxSequences = config.MaxSequences;
    hasBonusColumn = config.BonusStackCount > 0;
    hasTimeScore = config.TimeScore > 0;
}

std::string GameScore::SequenceShare() const {
    // The division is done in floating point, as whole numbers would give 0 for any unfinished
    // game; 3 of 4 reads "0.75".
    return tivra::FormatNumber(double(float(SequenceCount) / float(MaxSequences)), "0.##");
}

std::vector<SubScore> GameScore::GetSubScores() const {
    std::vector<SubScore> list;
    list.push_back({"REVEAL", tivra::Format("{0} x {1} pts", RevealCount, ScoreForOpen), RevealScore});
    list.push_back({"SEQUENCE", tivra::Format("{0} x {1} pts", SequenceCount, ScoreForSequence), SequenceScore});
    // These two rows depend on the configuration and not on the points, so a row worth 0 is still
    // listed.
    if (hasBonusColumn) {
        list.push_back({"BONUS COLUMN", "", BonusColumnScore});
    }
    if (hasTimeScore) {
        list.push_back({"TIME BONUS",
                        tivra::FormatDuration(TimeRemainingSeconds, "m\\:ss") + " x " + SequenceShare() + " pts",
                        TimeBonus});
    }
    return list;
}

}  // namespace Tivra3PrimeSpider
