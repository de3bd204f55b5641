#pragma once
// The score record's parts of a letter-grid game: one sub-score a round, and the rounds' names.

#include <string>
#include <vector>

#include "games/common/world/sub_score.h"
#include "games/lettergrid/rules/records.h"

namespace Tivra3PrimeLexitileJumblex {

using RoundSubScore = Tivra3PrimeCommon::SubScore;

// "One" to "Five", any other number in digits.
std::string GetRoundName(int round);
// One entry a planned round, in round order: "Round Score" alone for a game of one round, else "Round One" ...,
// a round without a result (the game ended early) reading "0 Words" and 0. Better paths of a word count once.
std::vector<RoundSubScore> GetSubScores(const ResultDto& result, int roundCount);

}  // namespace Tivra3PrimeLexitileJumblex
