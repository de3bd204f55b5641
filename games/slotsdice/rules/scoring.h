#pragma once
// The scorecard's arithmetic on five reel faces: 0 to 5 for one to six pips, 6 a wild, 7 a power-up face not yet
// collected. A wild counts six pips and joins any kind; a power-up face counts nothing.

#include <string>
#include <vector>

#include "games/slotsdice/rules/types.h"

namespace Tivra3PrimeSlotsDice {

using Dice = std::vector<int>;

struct ScoreValues {
    int smallRun = 30;
    int largeRun = 40;
    int fullHouse = 25;
    int fiveOAK = 100;
};

// The faces of a reel text ("01234"), each character its digit.
Dice DiceOf(const std::string& slotValues);
int Pips(int die);
int CalculateSum(const Dice& dice);
// Dice equal to the face, plus every wild.
int GetNumOfDiceInCategory(int a_scoreType, const Dice& a_diceValues);
// One try of a value for n of a kind on a working copy (wilds joining it, or leaving with it when the kind's dice
// are removed); true when it makes the kind.
bool GetNumOfDice(int a_diceValue, Dice& a_diceValues, int a_threshold, bool a_removeFound);
// The n-of-a-kind test: 0 when there is none. The dice become the working copy on success.
int CalculateNumOAK(Dice& a_values, int a_NumOAK, bool a_differentScoringStyles, bool a_removeFound,
                    ScoringStyle style);
// From one face of a run to the next: 1 when they follow on (a six to a one too, where runs may loop).
int CalculateDiceDifference(int a_currentDice, int a_nextDice, bool canLoop);
// The face a wild stands for after this one in a run: a six is followed by a one where runs loop, else by a six.
int GetNextDiceValue(int a_currentValue, bool canLoop);
// The pips of a run of faces.
int CalculateSequenceSum(const Dice& a_sequence);
// The largest pip total of a run of n dice, wilds filling its gaps; 0 when there is none.
int CheckAscending(const Dice& diceValues, int a_straightCount, bool canLoop);
// The faces the classic style's runs must be: one to five for the small, two to six for the large.
inline const Dice kSmallRunSequence{0, 1, 2, 3, 4};
inline const Dice kLargeRunSequence{1, 2, 3, 4, 5};
int CalculateStraight(const Dice& a_diceValues, int a_ascendCount, int a_targetScore, const Dice& a_sequence,
                      bool canLoop, ScoringStyle style);
int CalculateFullHouse(Dice a_values, ScoringStyle style, int fullHouseValue);
int CalculateNumOfPairScore(const Dice& a_diceValues, int a_pairCount);
// The raw score of a category before any multiplier.
int CategoryScore(ScoreType type, const Dice& dice, bool canLoop, ScoringStyle style, const ScoreValues& values);
bool IsFiveOfAKind(Dice dice, ScoringStyle style);

}  // namespace Tivra3PrimeSlotsDice
