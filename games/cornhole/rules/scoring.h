#pragma once
// Scoring of one turn, once every bag on the field rests: each bag's score state is compared with its state after
// the previous turn and the changes are counted in a tally; the good player-side events make a combo whose
// multiplier, max(1, combo / 2 + 1 / 2), multiplies every positive event's points (in single precision, rounded
// half to even); the penalties are paid as they stand. Every change is floored at the round's 0 and the total at 0.

#include <functional>
#include <string>
#include <vector>

#include "games/cornhole/rules/cornhole_types.h"
#include "games/cornhole/rules/game_tuning.h"
#include "games/cornhole/rules/round_data.h"

namespace Tivra3PrimeCornhole {

struct TurnScoreBlob {
    int playerBoardedCount = 0;
    int playerUnboardedCount = 0;
    int playerHoledCount = 0;
    int playerAssistCount = 0;
    int playerBlocks = 0;
    int playerBullyCount = 0;
    int playerFeedCount = 0;
    int playerHangerCount = 0;
    int playerAirmailCount = 0;
    int playerBumpCount = 0;
    int playerBlockCount = 0;
    int playerDoubleBaggerCount = 0;
    int playerTripleBaggerCount = 0;
    int playerQuadBaggerCount = 0;
    int opponentBoardedCount = 0;
    int opponentSelfBullies = 0;
    int opponentHoledCount = 0;
    int opponentAssistCount = 0;
    int opponentBlocks = 0;
    int opponentBullies = 0;
    int opponentFeedCount = 0;
    int opponentHangerCount = 0;
    int opponentAirmailCount = 0;
    int comboCounter = 0;
    float multiplier = 1;
    int scoreAccum = 0;
    int scoringEventCount = 0;

    // Adds every field of `other` into this one, the multipliers too.
    void Accum(const TurnScoreBlob& other);
};

// What scoring reads of one bag of the field, in the field's order.
struct BagScoreFacts {
    EOwner owner = EOwner::Player;
    EScoreState state = EScoreState::NoScore;
    // Its hanger status changed in this turn, and what it is now.
    bool hangerChanged = false;
    bool isHanger = false;
    bool hasBeenBumped = false;
    // The opponent bag of the turn's throw touched the previous throw's bag, or a bag it moved.
    bool wasBlockedByPlayerBag = false;
    // The turn's thrown bag went in, aimed at the hole itself.
    bool wasAirmailThrow = false;
};

// The counts of a turn. A move the rules do not allow (out of the hole, off the ground) is handed to `badTransition`
// with its text and counts nothing.
TurnScoreBlob AggregateScoringEvents(const std::vector<BagScoreFacts>& bags, const std::vector<EScoreState>* previous,
                                     EOwner turnOwner, const std::function<void(const std::string&)>& badTransition);

// The turn's combo, multiplier and event count from its counts.
void ApplyCombo(TurnScoreBlob& blob);

// Adds one event's points to the round and the total; returns the points added after the round's floor.
int ProcessScoringBlob(EScoringEventType event, int count, float multiplier, const GameTuning& tuning,
                       DataLockerState& state, int roundIndex);

// Scores a tallied turn: every event in the table's order, into blob.scoreAccum. `reportScore` hears every new
// total.
void ScoreTurn(TurnScoreBlob& blob, const GameTuning& tuning, DataLockerState& state, int roundIndex,
               const std::function<void(int)>& reportScore);

// The events in the order a turn pays them.
inline constexpr EScoringEventType kPayOrder[] = {
    EScoringEventType::PlayerBoarded,      EScoringEventType::PlayerBump,         EScoringEventType::PlayerBlock,
    EScoringEventType::PlayerBully,        EScoringEventType::OpponentFeed,       EScoringEventType::PlayerHoled,
    EScoringEventType::PlayerDoubleBagger, EScoringEventType::PlayerTripleBagger, EScoringEventType::PlayerQuadBagger,
    EScoringEventType::PlayerUnboarded,    EScoringEventType::PlayerFeed,         EScoringEventType::OpponentHoled,
};

// The count an event pays with.
int EventCount(const TurnScoreBlob& blob, EScoringEventType event);

// The game's results: the biggest play and multiplier, and a line a round.
struct ExpandedResults {
    int biggestPlay = 0;
    float biggestMultiplier = 1;
    TurnScoreBlob scoreBlobAccum;
    void Accumulate(const TurnScoreBlob& blob);
    // "BIGGEST\nPLAY" with the play in "N0", then "BIGGEST\nMULTIPLIER" with one decimal.
    std::vector<std::pair<std::string, std::string>> Stats() const;
};

}  // namespace Tivra3PrimeCornhole
