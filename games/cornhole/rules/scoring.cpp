/*
 * Turns the bags' resting states into points. AggregateScoringEvents compares each bag with its
 * previous state and fills a TurnScoreBlob, ApplyCombo derives the multiplier from those counts,
 * and ScoreTurn pays the events through ProcessScoringBlob into the DataLockerState. The order
 * matters: ApplyCombo needs the final counts and resets scoreAccum, and ScoreTurn reads the
 * multiplier and adds to scoreAccum. ExpandedResults then takes the scored blob to keep the game's
 * maxima and sums.
 */
#include "games/cornhole/rules/scoring.h"

#include <algorithm>

#include "engine/core/format.h"

namespace Tivra3PrimeCornhole {

// A field added to the blob must be added here too, or the game's sums miss it. The multiplier is
// a plain sum on top of the starting 1: turns of 1.5 and 2 leave 4.5, so it is not a multiplier to
// pay with.
void TurnScoreBlob::Accum(const TurnScoreBlob& o) {
    playerBoardedCount += o.playerBoardedCount;
    playerUnboardedCount += o.playerUnboardedCount;
    playerHoledCount += o.playerHoledCount;
    playerAssistCount += o.playerAssistCount;
    playerBlocks += o.playerBlocks;
    playerBullyCount += o.playerBullyCount;
    playerFeedCount += o.playerFeedCount;
    playerHangerCount += o.playerHangerCount;
    playerAirmailCount += o.playerAirmailCount;
    playerBumpCount += o.playerBumpCount;
    playerBlockCount += o.playerBlockCount;
    playerDoubleBaggerCount += o.playerDoubleBaggerCount;
    playerTripleBaggerCount += o.playerTripleBaggerCount;
    playerQuadBaggerCount += o.playerQuadBaggerCount;
    opponentBoardedCount += o.opponentBoardedCount;
    opponentSelfBullies += o.opponentSelfBullies;
    opponentHoledCount += o.opponentHoledCount;
    opponentAssistCount += o.opponentAssistCount;
    opponentBlocks += o.opponentBlocks;
    opponentBullies += o.opponentBullies;
    opponentFeedCount += o.opponentFeedCount;
    opponentHangerCount += o.opponentHangerCount;
    opponentAirmailCount += o.opponentAirmailCount;
    comboCounter += o.comboCounter;
    multiplier += o.multiplier;
    scoreAccum += o.scoreAccum;
    scoringEventCount += o.scoringEventCount;
}

namespace {

const char* OwnerName(EOwner owner) {
    return owner == EOwner::Player ? "Player" : "Opponent";
}

const char* StateName(EScoreState state) {
    switch (state) {
        case EScoreState::NoScore:
            return "NoScore";
        case EScoreState::Board:
            return "Board";
        case EScoreState::Holed:
            return "Holed";
        case EScoreState::Floored:
            return "Floored";
    }
    // Reached only by a value outside the four cases, as each of them returns.
    OutOfRange("EScoreState", int(state));
}

// One bag's change from `b` (last turn) to `a` (now). False for a move the rules do not allow.
bool CountChange(const BagScoreFacts& bag, EScoreState b, EOwner turnOwner, TurnScoreBlob& blob) {
    const EScoreState a = bag.state;
    const bool opponentBag = bag.owner == EOwner::Opponent;
    const bool playerTurn = turnOwner == EOwner::Player;
    // NoScore and Floored are handled alike: the bag is neither on the board nor in the hole.
    // Coming from the other of the two it is allowed and counts nothing; only leaving the board
    // counts.
    if (a == EScoreState::NoScore || a == EScoreState::Floored) {
        if (b == EScoreState::Holed || b == EScoreState::Floored) {
            return false;
        }
        // Whose turn it is decides the blame. An opponent bag knocked off is a player bully on the
        // player's turn and a self-bully on the opponent's. A player bag is unboarded on either
        // turn, and also an opponent bully on the opponent's.
        if (b == EScoreState::Board) {
            if (opponentBag) {
                (playerTurn ? blob.playerBullyCount : blob.opponentSelfBullies) += 1;
                blob.playerBlocks += bag.wasBlockedByPlayerBag ? 1 : 0;
            } else {
                blob.playerUnboardedCount += 1;
                blob.opponentBullies += playerTurn ? 0 : 1;
            }
        }
        return true;
    }
    if (a == EScoreState::Board) {
        if (b == EScoreState::Holed || b == EScoreState::Floored) {
            return false;
        }
        if (opponentBag) {
            blob.opponentBoardedCount += 1;
            blob.playerBlocks += bag.wasBlockedByPlayerBag ? 1 : 0;
        } else {
            blob.playerBoardedCount += 1;
        }
        return true;
    }
    // A bag may go in straight from NoScore or from the board, and each entry raises two counts. A
    // player bag that goes in on the opponent's turn gives playerHoledCount 1 and
    // opponentFeedCount 1, which are both paid and both feed the combo.
    if (a == EScoreState::Holed) {
        if (b == EScoreState::Floored) {
            return false;
        }
        if (opponentBag) {
            blob.opponentHoledCount += 1;
            (playerTurn ? blob.playerFeedCount : blob.opponentAssistCount) += 1;
            blob.opponentAirmailCount += bag.wasAirmailThrow ? 1 : 0;
        } else {
            blob.playerHoledCount += 1;
            (playerTurn ? blob.playerAssistCount : blob.opponentFeedCount) += 1;
            blob.playerAirmailCount += bag.wasAirmailThrow ? 1 : 0;
        }
        return true;
    }
    OutOfRange("EScoreState", int(a));
}

}  // namespace

TurnScoreBlob AggregateScoringEvents(const std::vector<BagScoreFacts>& bags, const std::vector<EScoreState>* previous,
                                     EOwner turnOwner, const std::function<void(const std::string&)>& badTransition) {
    TurnScoreBlob blob;
    for (size_t i = 0; i < bags.size(); ++i) {
        const BagScoreFacts& bag = bags[i];
        // States are matched by index, so bags must keep their order from turn to turn, with new
        // ones at the end. A bag beyond the previous list, or any bag when `previous` is null,
        // starts from NoScore.
        const EScoreState b = previous && i < previous->size() ? (*previous)[i] : EScoreState::NoScore;
        // Hangers and bumps are counted apart from the state change, so a bag that stays on the
        // board can still add to them.
        if (bag.hangerChanged && bag.isHanger) {
            (bag.owner == EOwner::Opponent ? blob.opponentHangerCount : blob.playerHangerCount) += 1;
        }
        if (bag.hasBeenBumped && turnOwner == EOwner::Player && bag.owner == EOwner::Opponent &&
            bag.state == EScoreState::Board) {
            blob.playerBumpCount += 1;
        }
        // An unchanged state skips CountChange, which relies on `a` and `b` differing. An empty
        // badTransition is allowed; the refused move then just counts nothing.
        if (bag.state != b && !CountChange(bag, b, turnOwner, blob) && badTransition) {
            badTransition(tivra::Format("UpdateScore.Bad Bag Transition: {0}  turn: {1} state {2} -> {3}",
                                        OwnerName(bag.owner), OwnerName(turnOwner), StateName(b),
                                        StateName(bag.state)));
        }
    }
    // At most one bagger count is set, and only on the player's turn. Three player bags holed give
    // a triple and no double; four or more give a quad.
    if (turnOwner == EOwner::Player) {
        if (blob.playerHoledCount == 2) {
            blob.playerDoubleBaggerCount = 1;
        } else if (blob.playerHoledCount == 3) {
            blob.playerTripleBaggerCount = 1;
        } else if (blob.playerHoledCount >= 4) {
            blob.playerQuadBaggerCount = 1;
        }
    }
    return blob;
}

// Two player bags holed from NoScore on the player's turn give 2 for the holes and 1 for the
// double bagger, a combo of 3 and a multiplier of 0.5 * 3 + 0.5 = 2. Combos of 0 and 1 both give
// 1.
void ApplyCombo(TurnScoreBlob& blob) {
    const int combo = blob.playerHoledCount + blob.playerBoardedCount + blob.playerBumpCount + blob.playerBlockCount +
                      blob.playerDoubleBaggerCount + blob.playerBullyCount + blob.playerTripleBaggerCount +
                      blob.playerQuadBaggerCount + blob.opponentFeedCount;
    blob.comboCounter = combo;
    blob.scoreAccum = 0;
    blob.scoringEventCount = combo + blob.playerUnboardedCount + blob.playerFeedCount + blob.opponentHoledCount;
    blob.multiplier = std::max(1.0f, 0.5f * float(combo) + 0.5f);
}

int EventCount(const TurnScoreBlob& blob, EScoringEventType event) {
    switch (event) {
        case EScoringEventType::PlayerBoarded:
            return blob.playerBoardedCount;
        case EScoringEventType::PlayerUnboarded:
            return blob.playerUnboardedCount;
        case EScoringEventType::PlayerHoled:
            return blob.playerHoledCount;
        case EScoringEventType::PlayerDoubleBagger:
            return blob.playerDoubleBaggerCount;
        case EScoringEventType::PlayerTripleBagger:
            return blob.playerTripleBaggerCount;
        case EScoringEventType::PlayerQuadBagger:
            return blob.playerQuadBaggerCount;
        case EScoringEventType::PlayerBully:
            return blob.playerBullyCount;
        case EScoringEventType::PlayerFeed:
            return blob.playerFeedCount;
        case EScoringEventType::OpponentHoled:
            // opponentHoledCount includes the bags the player fed in, which are charged as
            // PlayerFeed, so they are taken out here to avoid charging them twice. Both counts
            // rise together in CountChange, so the difference is never negative.
            return blob.opponentHoledCount - blob.playerFeedCount;
        case EScoringEventType::OpponentFeed:
            return blob.opponentFeedCount;
        case EScoringEventType::PlayerBump:
            return blob.playerBumpCount;
        case EScoringEventType::PlayerBlock:
            return blob.playerBlockCount;
        default:
            return 0;
    }
}

int ProcessScoringBlob(EScoringEventType event, int count, float multiplier, const GameTuning& tuning,
                       DataLockerState& state, int roundIndex) {
    const int points = GameTuning::GetScoringEventValue(event);
    if (count == 0 || points == 0) {
        return 0;
    }
    int delta = count * points;
    // Penalties skip the multiplier, so a big combo does not enlarge them. For the rest, ties go
    // to the even number: 15 * 1.5 = 22.5 pays 22, and 25 * 1.5 = 37.5 pays 38.
    if (!tuning.GetScoringEventTuning(event).IsNegativeEvent) {
        const float product = float(delta) * multiplier;
        delta = tivra::SaturatingToInt(tivra::RoundHalfEven(double(product)));
    }
    const int round = state.RoundScores.Get(roundIndex);
    // The delta is cut before either score is written, so both take the same reduced penalty: with
    // 3 in the round, a penalty of 10 becomes -3.
    if (round + delta < 0) {
        delta = -round;
    }
    state.RoundScores.Set(roundIndex, round + delta);
    state.TotalScore.Set(std::max(0, state.TotalScore.Get() + delta));
    return delta;
}

void ScoreTurn(TurnScoreBlob& blob, const GameTuning& tuning, DataLockerState& state, int roundIndex,
               const std::function<void(int)>& reportScore) {
    // kPayOrder puts the penalties last, so they can eat into what the turn has just earned. From
    // a round score of 0, +10 and then -15 ends at 0, with -10 as the amount applied.
    for (EScoringEventType event : kPayOrder) {
        const int count = EventCount(blob, event);
        // Tested here as well as in ProcessScoringBlob, so that reportScore is not called for an
        // event that pays nothing.
        if (count == 0 || GameTuning::GetScoringEventValue(event) == 0) {
            continue;
        }
        blob.scoreAccum += ProcessScoringBlob(event, count, blob.multiplier, tuning, state, roundIndex);
        if (reportScore) {
            reportScore(state.TotalScore.Get());
        }
    }
}

// Takes a turn's blob after ScoreTurn, when scoreAccum holds the points applied. biggestPlay
// starts at 0, so a turn that loses points never shows as the biggest play.
void ExpandedResults::Accumulate(const TurnScoreBlob& blob) {
    biggestPlay = std::max(biggestPlay, blob.scoreAccum);
    biggestMultiplier = std::max(biggestMultiplier, blob.multiplier);
    scoreBlobAccum.Accum(blob);
}

std::vector<std::pair<std::string, std::string>> ExpandedResults::Stats() const {
    return {{"BIGGEST\nPLAY", tivra::Format("{0:N0}", biggestPlay)},
            {"BIGGEST\nMULTIPLIER", tivra::Format("{0:F1}", double(biggestMultiplier))}};
}

}  // namespace Tivra3PrimeCornhole
