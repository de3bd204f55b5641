#pragma once
// The small enumerations the whole game shares: the field's ends and lanes, whose bag, where a bag scores, the
// scoring events, the throw categories, the release grades and the ways a game ends.

#include <stdexcept>
#include <string>

namespace Tivra3PrimeCornhole {

// The end of the field a round is played toward.
enum class EFieldSide { East, West };
// The player's lane beside the boards.
enum class EBoardSide { Left, Right };

enum class EOwner { Player, Opponent };

// Where a bag scores: nowhere yet, on the board, through the hole, or on the ground.
enum class EScoreState { NoScore, Board, Holed, Floored };

enum class EScoringEventType {
    PlayerBoarded,
    PlayerUnboarded,
    PlayerHoled,
    PlayerDoubleBagger,
    PlayerTripleBagger,
    PlayerQuadBagger,
    PlayerAssist,
    PlayerBully,
    PlayerFeed,
    OpponentHoled,
    OpponentFeed,
    PlayerBump,
    PlayerBlock,
    Num,
    Invalid,
};
inline constexpr int kScoringEventCount = int(EScoringEventType::Num);

enum class EThrowType {
    LowCutLeft,
    LowFlat,
    LowCutRight,
    MidCutLeft,
    MidFlat,
    MidCutRight,
    HighCutLeft,
    HighFlat,
    HighCutRight,
    Num,
    Invalid,
};
inline constexpr int kThrowTypeCount = int(EThrowType::Num);

enum class EThrowQuality { Perfect, Good, Okay, Bad };

enum class EEndgameType { None, Complete, Abort, Timeout };

inline EFieldSide OtherSide(EFieldSide side) {
    return side == EFieldSide::East ? EFieldSide::West : EFieldSide::East;
}
inline EBoardSide OtherSide(EBoardSide side) {
    return side == EBoardSide::Left ? EBoardSide::Right : EBoardSide::Left;
}

// An enumeration value outside its range, named as the error reports it.
[[noreturn]] inline void OutOfRange(const char* what, int value) {
    throw std::out_of_range(std::string(what) + " out of range: " + std::to_string(value));
}

}  // namespace Tivra3PrimeCornhole
