#pragma once
// The game as population builds it: rounds of turns, each turn with its owner, its own throw, the bags' score
// states once it is scored, and its aim-error seed. The run state holds the deadline and the scores.

#include <deque>
#include <vector>

#include "framework/core/data_locker_array.h"
#include "framework/core/data_locker_type.h"
#include "games/cornhole/rules/cornhole_types.h"
#include "games/cornhole/rules/throw_data.h"

namespace Tivra3PrimeCornhole {

enum class EProgress { NotStarted, Live, Complete };

struct TurnData {
    EOwner Owner = EOwner::Player;
    EProgress State = EProgress::NotStarted;
    ThrowData Throw;
    // One state a bag of the field, in the order the bags came onto it, once the turn is scored.
    std::vector<EScoreState> BagScoreStates;
    bool IsScoreDisconnect = false;
    bool ThrowHasBeenOverridden = false;
    // In [-1, 1): which way and how far the player's aim error pushes this turn's throw.
    float AimErrorSeed = 0;
};

struct RoundData {
    EFieldSide FieldSide = EFieldSide::East;
    // A deque, so that a turn's place never moves while others are added.
    std::deque<TurnData> Turns;
    EProgress State = EProgress::NotStarted;
};

// The protected run state: the game's deadline on the real-time clock, each round's score and the total.
struct DataLockerState {
    TivProto::DataLockerDouble TimeoutTime{0};
    TivProto::DataLockerIntArray RoundScores;
    TivProto::DataLockerInt TotalScore{0};
};

}  // namespace Tivra3PrimeCornhole
