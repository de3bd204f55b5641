// The score: awards at the cells' factor, the points left on the board when it is solved, the time bonus and
// the sub-scores, and the end of the game with the card moves of its sequences.

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/freecell/rules/game_logic.h"

namespace Tivra3PrimeSolitaireFreecell {

// Keeps the running score, settles it when the game ends, and moves the cards for the winning
// sequence. Score changes go through SetMoveScore, which reports them. GameOver has
// GetRemainingScore fill in the card counts that ComputeScore later reads, so it must come first;
// ComputeScore then fixes the score, and later awards are only shown. GameScore derives the time
// bonus from those counts and the clock, and GetSubScores words the result for display.
void GameLogic::AddPointsAndDoScoreFlyout(int score, int card) {
    // Integer arithmetic truncates towards zero, so points taken back round the same way as points given.
    const int award = CellDivisor > 0 ? score * CellMultiplier / CellDivisor : score;
    if (scoreFixed) {
        // The submitted score stands: points of cards that still land are only shown.
        output.ScoreFlyout(award, card, false);
        return;
    }
    SetMoveScore(moveScore + award);
    if (!undoing) {
        output.ScoreFlyout(award, card, true);
    }
}

void GameLogic::SetMoveScore(int value) {
    output.ReportScore(value);
    // The difference needs the old score, so it is recorded before moveScore is overwritten: going
    // from 100 to 115 records 15.
    output.RecordPoints(value - moveScore);
    moveScore = value;
}

int GameLogic::GetRemainingScore() {
    const float f = CellDivisor > 0 ? float(CellMultiplier) / float(CellDivisor) : 1.0f;
    // The factor is applied and truncated per card, not on the sum: at 3/2, two cards of 5 points
    // give 7 + 7 = 14, not 15.
    const int open = int(f * float(int(config.ScoreForOpen)));
    int sum = 0;
    int total = 0;
    int uncovered = 0;
    for (int v = 0; v < DeckSize(); ++v) {
        const CardState& c = cards[v];
        if (!c.inPlay) {
            continue;
        }
        if (!c.didOpenScore) {
            sum += open;
            ++total;
        } else if (RankOf(v) >= config.FoundationAlreadyFull) {
            ++total;
            ++uncovered;
        }
        if (!c.didFoundationScore) {
            sum += int(f * float(config.GetScoreForFoundationCard(RankOf(v))));
        }
    }
    // The eight cards at the columns' ends are uncovered by the deal itself.
    finalScore_cardsUncovered = std::max(0, uncovered - 8);
    // A total of 52 with 20 uncovered is kept as 12 of 44.
    finalScore_cardsTotal = total - 8;
    return sum;
}

void GameLogic::GameOver(bool won, bool aborted) {
    if (GameEnded) {
        return;
    }
    output.CleanupToolTips();
    StopHints();
    clock.Stop();
    GameWon = won;
    GameEnded = true;
    lastUndo.reset();
    if (won && aborted) {
        tivra::Log::Error("unexpected won and aborted?");
    }
    dealing = false;
    // Called on a loss too, although its points are then unused, because it also sets the two card
    // counts that the final score needs.
    const int rem = GetRemainingScore();
    if (won) {
        finalScore_cardsUncovered = finalScore_cardsTotal;
        // The remaining points already include the cells' factor, so they are added directly and
        // not through AddPointsAndDoScoreFlyout, which would apply it again.
        SetMoveScore(moveScore + rem);
        output.PlaySound("LastCardMatched");
    }
    output.GameOver(won, aborted);
}

GameScore GameLogic::ComputeScore() {
    const float factor = CellDivisor > 0 ? float(CellMultiplier) / float(CellDivisor) : 1.0f;
    // From here on AddPointsAndDoScoreFlyout leaves moveScore alone, so cards still landing cannot
    // change the result.
    scoreFixed = true;
    return GameScore(factor, finalScore_cardsUncovered, finalScore_cardsTotal, clock.TimeRemaining(), moveScore,
                     GameWon, config);
}

std::vector<int> GameLogic::DetachColumnsForWin() {
    std::vector<int> covered;
    for (int col = 0; col < 8; ++col) {
        std::vector<int> chain;
        // The chain is copied before any card is detached, since detaching changes the links this
        // loop follows.
        for (int c = ColumnChild(col); c >= 0; c = cards[c].child) {
            chain.push_back(c);
        }
        for (size_t i = 0; i < chain.size(); ++i) {
            if (!cards[chain[i]].inputAllowed) {
                covered.push_back(chain[i]);
                output.ScoreFlyout(-int(config.ScoreForOpen), chain[i], false);
            }
            if (i > 0) {
                SetParent(chain[i], Place::None());
            }
        }
    }
    return covered;
}

bool GameLogic::CollectNextCardForWin() {
    for (int rank = 0; rank < cardsPerSuit; ++rank) {
        for (int suit = 0; suit < 4; ++suit) {
            // Cards are numbered suit by suit, so v - 1 is the next lower rank of the same suit:
            // with 13 per suit, rank 2 of suit 1 is 15 and goes onto 14. Taking ranks in ascending
            // order collects that lower card in an earlier call.
            const int v = rank + suit * cardsPerSuit;
            const CardState& c = cards[v];
            if (!c.inPlay || c.mode == CardInputMode::Foundation) {
                continue;
            }
            Place target = Place::None();
            if (rank > 0) {
                target = Place::Card(v - 1);
            } else {
                for (int f = 0; f < 4 && target.IsNone(); ++f) {
                    if (FoundationChild(f) < 0) {
                        target = Place::Foundation(f);
                    }
                }
            }
            if (target.IsNone()) {
                continue;
            }
            // What still lies on the card stays where it is.
            if (c.child >= 0) {
                // Both ends of the link are cut so that the card travels alone; its child is
                // looked up through c.child, which must therefore be cleared second.
                cards[c.child].parent = Place::None();
                cards[v].child = -1;
            }
            SetParent(v, target);
            return true;
        }
    }
    return false;
}

void GameLogic::TakeOffBoard(int card) {
    CardState& c = cards.at(card);
    if (c.child >= 0) {
        cards[c.child].parent = Place::None();
        c.child = -1;
    }
    SetParent(card, Place::None());
}

// --- the score record

GameScore::GameScore(float cellFactor, int uncovered, int total, double timeRemaining, int moveScore, bool won,
                     const DataLockerConfig& config) {
    WonGame = won;
    TimeRemainingSeconds = timeRemaining;
    scorePerSecondRemaining = config.TimeScore;
    const float ratio = won ? 1.0f : total > 0 ? float(uncovered) / float(total) : 0.0f;
    // Only whole seconds count, and the product is truncated: 95.7 seconds at 10 points with 12 of
    // 44 cards uncovered give 950 x 12/44, or 259. A total of zero gives no bonus unless the game
    // was won.
    TimeBonus = int(ratio * float(int(timeRemaining) * scorePerSecondRemaining));
    MoveScore = moveScore;
    TotalScore = TimeBonus + MoveScore;
    CellFactor = cellFactor;
    cardsUncovered = uncovered;
    cardsTotal = total;
}

std::string MinutesSeconds(double seconds) {
    // Fractions are dropped and negative times read as zero: 125.9 becomes 2:05.
    const int whole = seconds > 0 ? int(seconds) : 0;
    return tivra::Format("{0}:{1}", whole / 60,
                         whole % 60 < 10 ? "0" + std::to_string(whole % 60) : std::to_string(whole % 60));
}

std::vector<SubScore> GetSubScores(const GameScore& score) {
    return {
        {"GAME\nSCORE", "", score.MoveScore},
        {"TIME BONUS",
         tivra::Format("{0} x {1}/{2} x {3}", MinutesSeconds(score.TimeRemainingSeconds), score.cardsUncovered,
                       score.cardsTotal, score.scorePerSecondRemaining),
         score.TimeBonus},
    };
}

}  // namespace Tivra3PrimeSolitaireFreecell
