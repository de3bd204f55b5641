#pragma once
// Population: the whole game built at once before the first round, from the settings and the primary stream,
// drawing in a fixed order: who throws first (always drawn), the first field side and the player's lane (each
// drawn unless overridden), then for every turn in order its opponent throw (opponent turns) and its aim-error
// seed, and last one bonus event a turn. Two games of the same seed and settings are populated alike.

#include <deque>
#include <vector>

#include "games/cornhole/rules/ai_tuning.h"
#include "games/cornhole/rules/config.h"
#include "games/cornhole/rules/game_tuning.h"
#include "games/cornhole/rules/round_data.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeCornhole {

enum class EPopulateMode { Normal, Tutorial };

struct Population {
    std::deque<RoundData> rounds;
    std::vector<EScoringEventType> bonusThrows;
    EBoardSide playerBoardSide = EBoardSide::Left;
    bool playerThrowsFirst = true;
    // Indices into the opponent's Throws of the recorded throws chosen, in turn order.
    std::vector<int> alreadySelectedThrows;
};

// The tutorial's one round: 100 pairs on the east end, the player first, on the left lane.
inline constexpr int kTutorialPairs = 100;

// Throws std::out_of_range naming "populateMode" for a mode outside the two, and std::invalid_argument when an
// opponent turn finds no recorded throw of positive weight.
Population PopulateGame(EPopulateMode mode, const DataLockerConfig& config, const AITuning& ai,
                        const GameTuning& tuning, Tivra3PrimeAPI::Tivra3PrimeRandom& primary);

}  // namespace Tivra3PrimeCornhole
