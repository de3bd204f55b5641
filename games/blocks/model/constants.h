/*
 * Gathers the fixed numbers of the block puzzle and the kinds of tile and score that the model and
 * its events refer to. Values under Constants are set at compile time, while GameValues holds the
 * ones that can change from game to game. The record keys are the short names that the game's
 * presets use, such as T and HTP.
 */
#pragma once
// The block puzzle's rule values and record keys. The scoring values are copied from here into the launch's value
// store once per game.

#include "framework/core/data_locker_type.h"

namespace Tivra3PrimeTilepath {

enum class CellType { Base = 0, BonusType = 1, TimeExtensionType = 2 };

enum class ScoreTypes {
    StreakBonus = 0,
    TotalPieceCollected,
    TotalPieceBlocksCollected,
    TotalLineCollected,
    TotalLineCollectedScore,
    TotalPieceBlocksCollectedScore,
    TotalComboBonusCount,
    TotalComboBonusScore,
    TotalComboBonusLineCount,
    TotalStreakBonusCount,
    TotalStreakBonusScore,
    TotalBonusScore,
    TotalScore,
    StepScore,
    StepBlockScore,
    StepLineScore,
    StepComboBonusScore,
    StepStreakBonusScore,
    MaxCombo,
    MaxStreak,
    MoveCount,
    MaxRowsCollected,
    MaxColumnsCollected,
    ClearedRowAndColumnAtSameTime,
    Cleared2LinesWithSingleCellPiece,
    Streak3,
    Streak4,
    Streak5,
    Streak6,
    Streak7,
    // Has to stay last: numbering starts at 0 without gaps, so its value, 30, is the number of
    // score types.
    Count
};

namespace Constants {
constexpr int TOTAL_TIME = 180;
constexpr int PIECES_GENERATED_COUNT = 3;
// Width and height must stay equal and at most 10, since CreateLines uses the column count for
// rows and gives rows the ids from 11 on.
constexpr int BOARD_WIDTH = 10;
constexpr int BOARD_HEIGHT = 10;
constexpr int INTRO_TIME = 1000;
constexpr int POINTS_FOR_BLOCK_PLACEMENT = 25;
constexpr int POINTS_FOR_LINE_CLEARING = 150;
constexpr int COMBO_BONUS_POINTS_FOR_2_LINE = 500;
constexpr int COMBO_BONUS_POINTS_FOR_3_LINE = 1000;
constexpr int COMBO_BONUS_POINTS_FOR_4_LINE = 2000;
constexpr int COMBO_BONUS_POINTS_FOR_5_LINE = 3500;
constexpr int COMBO_BONUS_POINTS_FOR_6_LINE = 5000;
constexpr int COMBO_BONUS_POINTS_FOR_MORE_6_LINE = 1000;
constexpr int STREAK_BONUS_POINTS_FOR_2_LINE = 350;
constexpr int STREAK_BONUS_POINTS_FOR_3_LINE = 650;
constexpr int STREAK_BONUS_POINTS_FOR_4_LINE = 900;
constexpr int STREAK_BONUS_POINTS_FOR_5_LINE = 1250;
constexpr int STREAK_BONUS_POINTS_FOR_6_LINE = 1700;
constexpr int STREAK_BONUS_POINTS_FOR_7_LINE_AND_MORE = 2250;
constexpr int BONUS_TILES_MULTIPLIER = 2;
constexpr double kDefaultTimeTileValueSeconds = 5.0;
constexpr int DISABLE_PIECE_COLOR_INDEX = 17;
constexpr int kPrefilledColorIndex = 18;
constexpr const char* START_RECORD_TIME_OVERRIDE = "T";
constexpr const char* START_RECORD_BONUS = "B";
constexpr const char* START_RECORD_SEED = "Seed";
constexpr const char* JOIN_RECORD_THEME = "TH";
constexpr const char* JR_HTP_MODE = "HTP";
constexpr const char* SR_RANDOMIZE_START_TILES = "R";
constexpr const char* SR_TIME_BONUS_TILE_VALUE = "TBV";
constexpr const char* SR_LEGACY_DRAG_GAP = "LDG";
}  // namespace Constants

// Values that differ per game, set when play starts and kept in the launch's value store.
struct GameValues {
    TivProto::DataLockerDouble TIME_TILE_VALUE_SECONDS{Constants::kDefaultTimeTileValueSeconds};
    // InitField passes this on when it places time tiles, so it has to be set before the board is
    // built.
    TivProto::DataLockerInt TIME_BONUS_TILE_COUNT{0};
};

}  // namespace Tivra3PrimeTilepath
