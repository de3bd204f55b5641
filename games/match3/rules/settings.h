/*
 * Holds the values a match-3 game is tuned by, in two layers. One layer keeps loosely bound values
 * as they arrive in records; the other keeps plain numbers and flags with working defaults, which
 * rule code such as the special gems reads during play. InitializeGameLogic carries values from
 * the first layer to the second, so a setting changed after that call does not reach the plain
 * fields copied from it. Beside them stand compile-time timings and scores that no record can
 * alter, and helpers that reduce a skin value to the name of a bundle.
 */
#pragma once
// The match-3 run's settings: the record bound to join and start keys (`GameDataLocker`), the constants record
// the rules read (`GameModelConstants`, derived from the settings at game start), and the skin bundle that the
// join record names.

#include <string>
#include <vector>

#include "framework/core/data_locker_base.h"
#include "games/match3/rules/global_config.h"

namespace Tivra3PrimeMatch3 {

using TivProto::DataLockerBool;
using TivProto::DataLockerDeferred;
using TivProto::DataLockerDouble;
using TivProto::DataLockerFloatArray;
using TivProto::DataLockerInt;
using TivProto::DataLockerIntArray;
using TivProto::DataLockerString;

// The length of a game when the start record gives none that can be played ("T").
inline constexpr int kDefaultGameTimeSeconds = 180;

// The scalar bindings start from a DataLockerDeferred tag and the arrays start
// default-constructed, so the initialisers here give no usable defaults. Values arrive once the
// constructor runs.
class GameDataLocker : public TivProto::DataLockerBase {
public:
    // Applies the defaults of the bindings, then the join record's values.
    explicit GameDataLocker(const tivra::Value& joinRecord);

    // Join record.
    DataLockerBool IsLegacy{DataLockerDeferred{}};
    // Free text from the record. Compare skins through SkinNameOf, which reduces any text to one
    // of two names.
    DataLockerString SkinName{DataLockerDeferred{}};
    DataLockerBool BalanceBoardWrapping{DataLockerDeferred{}};
    DataLockerInt GameMode{DataLockerDeferred{}};
    // Start record.
    DataLockerDouble GameTimeSeconds{DataLockerDeferred{}};
    DataLockerDouble MaxTimeSeconds{DataLockerDeferred{}};
    DataLockerInt Columns{DataLockerDeferred{}};
    DataLockerInt Rows{DataLockerDeferred{}};
    DataLockerBool StarGemEnabled{DataLockerDeferred{}};
    DataLockerBool HotSwappingEnabled{DataLockerDeferred{}};
    DataLockerBool MultiLevelEnabled{DataLockerDeferred{}};
    DataLockerBool Square2x2ShapeEnabled{DataLockerDeferred{}};
    DataLockerBool ArrowKeysShapeEnabled{DataLockerDeferred{}};
    DataLockerBool PowerUpEnabled{DataLockerDeferred{}};
    DataLockerBool UpgradeHypercubeEnabled{DataLockerDeferred{}};
    DataLockerInt GemColors{DataLockerDeferred{}};
    DataLockerBool SwapComboEnabled{DataLockerDeferred{}};
    DataLockerBool HintButtonEnabled{DataLockerDeferred{}};
    DataLockerInt Blocks{DataLockerDeferred{}};
    DataLockerInt PartyTimeSeconds{DataLockerDeferred{}};
    DataLockerInt PartyTimeColorsToRemove{DataLockerDeferred{}};
    DataLockerBool IsDynamicBoard{DataLockerDeferred{}};
    DataLockerBool ExtendBoardEnabled{DataLockerDeferred{}};
    DataLockerBool IsDefault{DataLockerDeferred{}};
    DataLockerIntArray BlocksSequence;
    DataLockerBool BalanceBoardEnabled{DataLockerDeferred{}};
    DataLockerInt BalanceBoardCheckBlockTimer{DataLockerDeferred{}};
    // One array stands against two constants, MIN_BOARD_COLUMNS and MAX_BOARD_COLUMNS (5 and 10 by
    // default). An array can hold any number of elements, so its length has to be known before it
    // is indexed.
    DataLockerIntArray MinMaxColumns;
    DataLockerIntArray MinMaxRows;
    DataLockerIntArray MinMaxGemColors;
    // A float array, while MIN_BLOCK_SPAWN_RATE and MAX_BLOCK_SPAWN_RATE are ints (2000 and 10000
    // by default), so the values change type on their way into the constants.
    DataLockerFloatArray MinMaxBlockSpawnRate;
    // A double here but a float in the constants, so copying narrows it. The constants' defaults
    // are fractions, such as 0.75, not numbers out of 100.
    DataLockerDouble BlockPercentageToExpand{DataLockerDeferred{}};
    DataLockerDouble BlockPercentageToReduce{DataLockerDeferred{}};
    DataLockerDouble BlockPercentageToSpawn{DataLockerDeferred{}};
    DataLockerDouble BlockSpawnScaling{DataLockerDeferred{}};
    DataLockerDouble BlockPercentageToSpawnOnPowerUpUsage{DataLockerDeferred{}};
    DataLockerDouble BlocksPercentageToThrottleSpawnRate{DataLockerDeferred{}};
    DataLockerDouble BlockSpawnRateMultiplier{DataLockerDeferred{}};
    // Has no counterpart in GameModelConstants. The special gems read it through Settings() at
    // each use, to decide whether a combo is passed on to the scoring.
    DataLockerBool JanuaryScoringChangesEnabled{DataLockerDeferred{}};
    DataLockerIntArray TargetLevelBracket;
    DataLockerFloatArray TargetLevelBracketOdds;
    DataLockerFloatArray ExtraTimePerScoreMessage;
    DataLockerDouble ExtraTimeScoreThreshold{DataLockerDeferred{}};

protected:
    // The members are built after the base class, and a virtual call made inside the base
    // constructor would not reach this override. The fields can therefore be listed only once
    // construction has got as far as this class.
    void ListFields(TivProto::DataLockerFields& fields) override;
};

// The skin the view plays: "SPC" exactly, anything else the gems of "JWL".
inline std::string SkinNameOf(const std::string& value) {
    // The comparison is case-sensitive, so "spc" and an empty string both give "JWL". With
    // kGameName the possible bundle names are "match3tivra3prime_spc" and "match3tivra3prime_jwl".
    return value == "SPC" ? "SPC" : "JWL";
}

// The game's name in the catalogue, which its bundles' names start with.
inline constexpr const char* kGameName = "match3tivra3prime";

// The bundle of a skin's own pictures (its gems, cells and frame): the game's name followed by "_" and the skin
// (as SkinNameOf reads it) in lower case.
std::string SkinBundleName(const std::string& gameName, const std::string& skin);
// The skin's bundle ("SK", else "JWL"), added to the join record's "BUNDLES" list.
void AppendSkinBundle(tivra::Value& joinRecord, const std::string& gameName);

// A game-time amount of milliseconds from seconds, rounded to nearest (halves to even) and kept inside an int.
int SecondsToMilliseconds(double seconds);

// Mixes two kinds of value: ordinary members, which belong to the instance and may change, and
// static constexpr ones, which are fixed at compile time. The code in special_gems.cpp writes
// several of the fixed timings as literals, so changing such a constant alone does not change the
// detonations.
class GameModelConstants {
public:
    GameModelConstants();
    // Copies the settings into the constants, clamped (the first step of the game logic's initialisation).
    void InitializeGameLogic(GameDataLocker& settings, const GlobalConfig& globalConfig);

    // The live board size. The special gems read it at each detonation to bound their loops, with
    // valid columns running from 0 to BOARD_COLUMNS - 1 and rows likewise.
    int BOARD_COLUMNS = 8;
    int BOARD_ROWS = 8;
    // Kept apart from BOARD_COLUMNS and BOARD_ROWS so that the starting size is still known if the
    // live size changes.
    int INITIAL_COLUMNS = 8;
    int INITIAL_ROWS = 8;
    bool PREVENT_MOVES_UNTIL_IDLE_BOARD = false;
    bool PREVENT_FILL_UNTIL_STATIC_BOARD = false;
    bool USE_STAR_GEM = true;
    bool MULTI_LEVEL_ENABLED = true;
    bool SQUARE2X2_SHAPE_ENABLED = false;
    bool ARROW_KEYS_SHAPE_ENABLED = false;
    bool POWERUP_ENABLED = false;
    bool UPGRADE_HYPERCUBE_ENABLED = false;
    bool SWAP_COMBO_ENABLED = false;
    // A DataLockerInt with the deferred initialiser, so unlike the plain ints around it this
    // declaration gives it no default number.
    DataLockerInt GEM_COLORS{DataLockerDeferred{}};
    int INITIAL_GEM_COLORS = 7;
    int BLOCKS = 0;
    int PARTY_TIME_DURATION = 0;
    int PARTY_TIME_COLORS_TO_REMOVE = 0;
    bool IS_DYNAMIC_BOARD = false;
    bool EXTEND_BOARD_ENABLED = false;
    // While this is true, ordinary gems caught in a power gem's blast add no score and show no
    // pop-up; see PowerExplodeRegularGemGA.
    bool IS_LEGACY = true;
    bool IS_DEFAULT = false;
    std::vector<int> BLOCKS_SEQUENCE;
    bool BALANCE_BOARD_ENABLED = false;
    bool BALANCE_BOARD_WRAPPING = false;
    int BALANCE_BOARD_CHECK_BLOCK_TIMER = 0;
    // Lower and upper limits come in pairs, and the default sizes must lie between them: 8 columns
    // and 8 rows are within 5 to 10, and 7 colours are at the top of 3 to 7.
    int MIN_BOARD_COLUMNS = 5;
    int MAX_BOARD_COLUMNS = 10;
    int MIN_BOARD_ROWS = 5;
    int MAX_BOARD_ROWS = 10;
    int MIN_GEM_COLORS = 3;
    int MAX_GEM_COLORS = 7;
    int MIN_BLOCK_SPAWN_RATE = 2000;
    int MAX_BLOCK_SPAWN_RATE = 10000;
    float BLOCK_PERCENTAGE_TO_EXPAND = 0.75f;
    float BLOCK_PERCENTAGE_TO_REDUCE = 0;
    float BLOCK_PERCENTAGE_TO_SPAWN = 0.25f;
    float BLOCK_SPAWN_SCALING = 0;
    float BLOCK_PERCENTAGE_TO_SPAWN_ON_POWER_UP_USAGE = 0;
    // GameDataLocker has no field for this chance, so it cannot be tuned from the records the way
    // its neighbours can.
    float EDGE_BLOCK_SPAWN_CHANCE = 0.2f;
    float BLOCKS_PERCENTAGE_TO_THROTTLE_SPAWN_RATE = 0;
    float BLOCK_SPAWN_RATE_MULTIPLIER = 1;
    // Matches the score thresholds below, which run from LEVEL_2_SCORE to LEVEL_6_SCORE. A higher
    // maximum would have no threshold of its own.
    int MAX_LEVEL = 6;
    // Despite the prefix, these serials are instance members, not statics, so a new
    // GameModelConstants starts them again at 0.
    int s_blocksSerial = 0;
    int s_gemsSerial = 0;

    // Computed on each call because the dimensions are mutable: 8 by 8 gives 64 cells, and a board
    // grown to 10 by 10 gives 100.
    int Area() const { return BOARD_COLUMNS * BOARD_ROWS; }

    // Intro and board.
    static constexpr int FADE_IN_DURATION = 1500;
    static constexpr int BOARD_INTRO_DURATION = 1000;
    static constexpr int RESIZE_BOARD_DURATION = 100;
    static constexpr int AUTO_MATCH_MAX_DURATION_BEFORE_MIN_SIZE = 5000;
    // Equals FADE_IN_DURATION plus BOARD_INTRO_DURATION (1500 + 1000) but is a separate literal,
    // so it does not follow a change to either.
    static constexpr int INTRO_DURATION = 2500;
    // Swaps and matches.
    static constexpr int SWAP_DURATION = 166;
    static constexpr int COMBO_SWAP_DURATION = 210;
    static constexpr int MATCH_DURATION = 375;
    static constexpr int FILL_BOARD_DELAY = 150;
    static constexpr int FALL_ACTION_MATCH_REST = 150;
    static constexpr int CASCADES_DURATION = 500;
    static constexpr int FALL_STAGGER_DELAY = 30;
    // Falling.
    static constexpr int SPACE_SIZE_IN_MILIMETERS = 1000;
    // With cells of 1000, a fall from rest over one cell takes the square root of 2 * 1000 /
    // 70000, about 0.169 seconds.
    static constexpr int ACCELERATION_IN_MILIMETERS_BY_SECOND = 70000;
    // Reshuffle.
    static constexpr int RESHUFFLE_SHAKE_DURATION = 1100;
    static constexpr int RESHUFFLE_EXPLODE_DURATION = 775;
    static constexpr int RESHUFFLE_FILL_BOARD_DURATION = 1000;
    // Special gems.
    static constexpr int POWER_GEM_CONVERT_DURATION = 262;
    static constexpr int STAR_GEM_CONVERT_DURATION = 262;
    static constexpr int ROCKET_GEM_CONVERT_DURATION = 262;
    static constexpr int HYPERCUBE_GEM_CONVERT_DURATION = 262;
    static constexpr int HYPERCUBE_CREATION_DURATION = 100;
    // RocketGemActivator spaces its hits with a literal 80, so the two have to be changed
    // together.
    static constexpr int ROCKET_EXPLODE_GEM_DELAY = 80;
    static constexpr int ROCKET_EXPLODE_GEM_DURATION = 100;
    // The star's 150 ms per cell, 800 ms shake and closing 150 ms also appear as literals in
    // StarArms, StarGemActivator and the star actions.
    static constexpr int STAR_REACTION_BY_GEM_DELAY = 150;
    static constexpr int STAR_SHAKE_GEM_DURATION = 800;
    static constexpr int STAR_FINAL_DELAY = 150;
    static constexpr int POWER_STAR_REACTION_BY_GEM_DELAY = 150;
    static constexpr int POWER_STAR_SHAKE_GEM_DURATION = 800;
    static constexpr int POWER_STAR_FINAL_DELAY = 150;
    // HypercubeActivator and its actions repeat 50, 500 and 600 as literals for the stagger, the
    // highlight and the closing time.
    static constexpr int HYPERCUBE_REACTION_BY_GEM_DELAY = 50;
    static constexpr int HYPERCUBE_HIGHLIGHT_GEM_DURATION = 500;
    static constexpr int HYPERCUBE_DESTRUCTION_DELAY = 600;
    static constexpr int HYPERCUBE_FINAL_DELAY = 100;
    static constexpr int HYPERCUBE_SPECIAL_REACTION_BY_GEM_DELAY = 50;
    static constexpr int HYPERCUBE_SPECIAL_HIGHLIGHT_GEM_DURATION = 500;
    static constexpr int HYPERCUBE_SPECIAL_DESTRUCTION_DELAY = 600;
    static constexpr int HYPERCUBE_SPECIAL_FINAL_DELAY = 100;
    // The speed doubles with each step towards the centre column. PowerShockwaveGemGA turns it
    // into a flight time of about 46, 91 and 183 ms.
    static constexpr int SHOCKWAVE_VELOCITY_FAR_SIDES_MILLIMETERS_BY_SECOND = 1600;
    static constexpr int SHOCKWAVE_VELOCITY_SIDES_MILLIMETERS_BY_SECOND = 3200;
    static constexpr int SHOCKWAVE_VELOCITY_CENTER_MILLIMETERS_BY_SECOND = 6400;
    // Levels.
    static constexpr int LEVEL_UP_DURATION = 3500;
    static constexpr int LEVEL_UP_DESTROY_GEMS_DURATION = 1067;
    static constexpr int LEVEL_UP_DESTROY_GEMS_DELAY = 950;
    static constexpr int LEVEL_UP_DURATION_MATCH3 = 250;
    static constexpr int PROGRESS_BAR_UPDATE_DURATION = 500;
    // These thresholds must keep rising from level to level. The gaps widen too: 500, 975, 1600,
    // 2375 and 3300.
    static constexpr int LEVEL_2_SCORE = 500;
    static constexpr int LEVEL_3_SCORE = 1475;
    static constexpr int LEVEL_4_SCORE = 3075;
    static constexpr int LEVEL_5_SCORE = 5450;
    static constexpr int LEVEL_6_SCORE = 8750;
    static constexpr int TARGET_LEVEL_REACHED_SCORE = 50000;
    // Time.
    static constexpr int TIMESUP_SHAKE_DURATION = 2200;
    static constexpr int TIMESUP_EXPLODE_DURATION = 1000;
    static constexpr int TURBO_EXCELLENT_EXTRA_TIME = 5000;
    static constexpr int SCORE_TIME_BONUS_PER_SECOND = 50;
    // Scores.
    static constexpr int POWER_GEM_BASE_SCORE = 20;
    static constexpr int ROCKET_GEM_BASE_SCORE = 20;
    static constexpr int STAR_GEM_BASE_SCORE = 20;
    // The three thresholds are ordered, so a score of 125 or more also passes the two lower ones;
    // test the highest first.
    static constexpr int GOOD_SCORE_THRESHOLD = 75;
    static constexpr int VERY_GOOD_SCORE_THRESHOLD = 100;
    static constexpr int EXCELLENT_SCORE_THRESHOLD = 125;
    // Powerup meter.
    static constexpr int MATCH3_POWERUP_METER_FILL = 30;
    static constexpr int MATCH4_POWERUP_METER_FILL = 40;
    static constexpr int MATCH2X2_POWERUP_METER_FILL = 40;
    static constexpr int MATCH4ARROWKEYS_POWERUP_METER_FILL = 40;
    static constexpr int MATCHL_POWERUP_METER_FILL = 50;
    static constexpr int MATCHT_POWERUP_METER_FILL = 50;
    static constexpr int MATCH5_POWERUP_METER_FILL = 60;
    // Added up plainly, eight fills of 30 give 240 and stay below this limit, while a ninth gives
    // 270 and passes it.
    static constexpr int MAX_POWERUP_METER_FILL = 250;
    static constexpr int POWERUP_FILL_DURATION = 500;
    static constexpr int GEM_UPGRADE_DURATION = 100;
    // Tooltips and reminders.
    static constexpr int WAIT_FOR_NEXT_TOOLTIP_DURATION = 20000;
    static constexpr int INITIAL_TOOLTIP_DELAY = 5000;
    static constexpr int MATCHES_TO_NOT_SHOW_MATCH3_TOOLTIP = 2;
    static constexpr int MIN_MOVES_TO_SHOW_REMINDER = 5;

    // Storage keys.
    static constexpr const char* TOOLTIP_MATCH3_KEY = "match3TTShown";
    // The text, not the constant's name, identifies the stored value. Changing the text makes a
    // value already stored under the old key unreachable.
    static constexpr const char* TOOLTIP_MATCH4_OR_MORE_KEY = "match4OrMoreTTShown";
    static constexpr const char* TOOLTIP_MATCH_OR_SWAP_SPECIAL_KEY = "matchOrSwapSpecialTTShown";
    static constexpr const char* TOOLTIP_POWERUP_FILL_KEY = "powerUpMeterFillTTShown";
    static constexpr const char* TOOLTIP_UPGRADE_GEM_KEY = "upgradeGemTTShown";
    static constexpr const char* TOOLTIP_PRESS_HINT_KEY = "pressHintTTShown";
    static constexpr const char* TOOLTIP_DESTROY_BLOCK_KEY = "destroyBlockTTShown";
    static constexpr const char* TOOLTIP_CLEAR_ALL_BLOCKS_LEVEL_UP_KEY = "clearAllBlocksLevelUpTTShown";
    static constexpr const char* TOOLTIP_CLEAR_BLOCKS_TO_SHRINK_KEY = "clearBlocksToShrinkTTShown";
    static constexpr const char* TOOLTIP_PARTY_TIME_ACTIVE_KEY = "partyTimeActiveTTShown";
    static constexpr const char* TOOLTIP_CLEAR_BOARD_TO_WRAP_KEY = "clearBoardToWrapTTShown";
    static constexpr const char* TOOLTIP_WRAP_INCREASES_SCORE_KEY = "wrapIncreasesScoreTTShown";
    static constexpr const char* DEFAULT_MODE_TOUR_KEY = "defaultModeTourShown";
    static constexpr const char* WRAPPING_MODE_TOUR_KEY = "wrappingModeTourShown";
    static constexpr const char* GAMES_FINISHED_KEY = "gamesFinished";
};

}  // namespace Tivra3PrimeMatch3
