/*
 * Turns the settings of a run into the limited constants that the game rules read. GameDataLocker
 * declares each setting with its short key and default and binds it to the join record;
 * InitializeGameLogic then copies the values into GameModelConstants, forcing numbers into
 * playable ranges and seconds into milliseconds. The order inside that method matters, since later
 * limits depend on the board size and gem colours set earlier. Separate helpers add the skin's
 * bundle to the join record and convert times.
 */
#include "games/match3/rules/settings.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "legacy/halvex_math.h"

namespace Tivra3PrimeMatch3 {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;
using Tivra3PrimeLegacy::HalvexMath;

// Creates the scalar fields with neutral values and only then binds the record. The zeros here are
// not the game's defaults, which stand in ListFields, such as 8 columns. A new scalar setting
// needs an entry in the matching list here as well as in ListFields.
GameDataLocker::GameDataLocker(const tivra::Value& joinRecord) {
    for (DataLockerBool* f : {&IsLegacy, &BalanceBoardWrapping, &StarGemEnabled, &HotSwappingEnabled,
                              &MultiLevelEnabled, &Square2x2ShapeEnabled, &ArrowKeysShapeEnabled, &PowerUpEnabled,
                              &UpgradeHypercubeEnabled, &SwapComboEnabled, &HintButtonEnabled, &IsDynamicBoard,
                              &ExtendBoardEnabled, &IsDefault, &BalanceBoardEnabled, &JanuaryScoringChangesEnabled}) {
        f->Create(false);
    }
    for (DataLockerInt* f : {&GameMode, &Columns, &Rows, &GemColors, &Blocks, &PartyTimeSeconds,
                             &PartyTimeColorsToRemove, &BalanceBoardCheckBlockTimer}) {
        f->Create(0);
    }
    for (DataLockerDouble* f :
         {&GameTimeSeconds, &MaxTimeSeconds, &BlockPercentageToExpand, &BlockPercentageToReduce,
          &BlockPercentageToSpawn, &BlockSpawnScaling, &BlockPercentageToSpawnOnPowerUpUsage,
          &BlocksPercentageToThrottleSpawnRate, &BlockSpawnRateMultiplier, &ExtraTimeScoreThreshold}) {
        f->Create(0);
    }
    SkinName.Create("");
    Bind(joinRecord);
}

// Each entry ties a field to its short record key and default, and in many cases to a list of
// choices. For single values the choices are split by commas; where a value is itself a list, they
// are split by bars, so "0,0,0|2,3,5" means two choices of three numbers each.
void GameDataLocker::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("IsLegacy", IsLegacy, JoinRecordOverrideAttribute("L", 1, "0,1"));
    // AppendSkinBundle reads the same SK key straight from the record and has its own JWL
    // fallback, so the two defaults must be changed together.
    fields.Add("SkinName", SkinName, JoinRecordOverrideAttribute("SK", "JWL", "JWL,SPC"));
    fields.Add("BalanceBoardWrapping", BalanceBoardWrapping, JoinRecordOverrideAttribute("BBW", 0, "0,1"));
    fields.Add("GameMode", GameMode, JoinRecordOverrideAttribute("GM", 0, "0,1,2"));
    fields.Add("GameTimeSeconds", GameTimeSeconds,
               StartRecordOverrideAttribute("T", kDefaultGameTimeSeconds, "60,120,180"));
    fields.Add("MaxTimeSeconds", MaxTimeSeconds, StartRecordOverrideAttribute("MT", 100000));
    fields.Add("Columns", Columns, StartRecordOverrideAttribute("C", 8, "5,6,8,10"));
    fields.Add("Rows", Rows, StartRecordOverrideAttribute("R", 8, "5,6,8,10"));
    fields.Add("StarGemEnabled", StarGemEnabled, StartRecordOverrideAttribute("S", 1, "0,1"));
    fields.Add("HotSwappingEnabled", HotSwappingEnabled, StartRecordOverrideAttribute("HS", 1, "0,1"));
    fields.Add("MultiLevelEnabled", MultiLevelEnabled, StartRecordOverrideAttribute("ML", 1, "0,1"));
    fields.Add("Square2x2ShapeEnabled", Square2x2ShapeEnabled, StartRecordOverrideAttribute("SQ", 0, "0,1"));
    fields.Add("ArrowKeysShapeEnabled", ArrowKeysShapeEnabled, StartRecordOverrideAttribute("AK", 0, "0,1"));
    fields.Add("PowerUpEnabled", PowerUpEnabled, StartRecordOverrideAttribute("PU", 0, "0,1"));
    fields.Add("UpgradeHypercubeEnabled", UpgradeHypercubeEnabled, StartRecordOverrideAttribute("UH", 0, "0,1"));
    fields.Add("GemColors", GemColors, StartRecordOverrideAttribute("GC", 7, "3,5,7"));
    fields.Add("SwapComboEnabled", SwapComboEnabled, StartRecordOverrideAttribute("SC", 0, "0,1"));
    fields.Add("HintButtonEnabled", HintButtonEnabled, StartRecordOverrideAttribute("HB", 1, "0,1"));
    fields.Add("Blocks", Blocks, StartRecordOverrideAttribute("B", 0, "0,10,20"));
    fields.Add("PartyTimeSeconds", PartyTimeSeconds, StartRecordOverrideAttribute("PT", 0, "0,10,20"));
    fields.Add("PartyTimeColorsToRemove", PartyTimeColorsToRemove, StartRecordOverrideAttribute("PTC", 0, "0,1,2"));
    fields.Add("IsDynamicBoard", IsDynamicBoard, StartRecordOverrideAttribute("DB", 0, "0,1"));
    fields.Add("ExtendBoardEnabled", ExtendBoardEnabled, StartRecordOverrideAttribute("EB", 0, "0,1"));
    fields.Add("IsDefault", IsDefault, StartRecordOverrideAttribute("D", 0, "0,1"));
    fields.Add("BlocksSequence", BlocksSequence,
               StartRecordOverrideAttribute("BS", "15,20,25", "15,20,25|15,20,25,30,35"));
    fields.Add("BalanceBoardEnabled", BalanceBoardEnabled, StartRecordOverrideAttribute("BB", 0, "0,1"));
    fields.Add("BalanceBoardCheckBlockTimer", BalanceBoardCheckBlockTimer, StartRecordOverrideAttribute("BBT", 0));
    // The comma here belongs to the value: one list holding the minimum 5 and the maximum 10.
    fields.Add("MinMaxColumns", MinMaxColumns, StartRecordOverrideAttribute("MMC", "5,10"));
    fields.Add("MinMaxRows", MinMaxRows, StartRecordOverrideAttribute("MMR", "5,10"));
    fields.Add("MinMaxGemColors", MinMaxGemColors, StartRecordOverrideAttribute("MMG", "3,7"));
    fields.Add("MinMaxBlockSpawnRate", MinMaxBlockSpawnRate, StartRecordOverrideAttribute("MMB", "2,10"));
    fields.Add("BlockPercentageToExpand", BlockPercentageToExpand, StartRecordOverrideAttribute("BPE", 0.75));
    fields.Add("BlockPercentageToReduce", BlockPercentageToReduce, StartRecordOverrideAttribute("BPR", 0));
    fields.Add("BlockPercentageToSpawn", BlockPercentageToSpawn, StartRecordOverrideAttribute("BPS", 0.25));
    fields.Add("BlockSpawnScaling", BlockSpawnScaling, StartRecordOverrideAttribute("BSS", 0));
    fields.Add("BlockPercentageToSpawnOnPowerUpUsage", BlockPercentageToSpawnOnPowerUpUsage,
               StartRecordOverrideAttribute("BPP", 0));
    fields.Add("BlocksPercentageToThrottleSpawnRate", BlocksPercentageToThrottleSpawnRate,
               StartRecordOverrideAttribute("BPT", 0));
    fields.Add("BlockSpawnRateMultiplier", BlockSpawnRateMultiplier, StartRecordOverrideAttribute("BSM", 1));
    fields.Add("JanuaryScoringChangesEnabled", JanuaryScoringChangesEnabled,
               StartRecordOverrideAttribute("JSC", 0, "0,1"));
    fields.Add("TargetLevelBracket", TargetLevelBracket, StartRecordOverrideAttribute("TLB", "-1", "-1|3,4,5"));
    fields.Add("TargetLevelBracketOdds", TargetLevelBracketOdds, StartRecordOverrideAttribute("TLO", "1.0"));
    // In seconds, one entry for each of the good, very good and excellent thresholds. The default
    // of zeros adds no time.
    fields.Add("ExtraTimePerScoreMessage", ExtraTimePerScoreMessage,
               StartRecordOverrideAttribute("ETM", "0,0,0", "0,0,0|2,3,5"));
    fields.Add("ExtraTimeScoreThreshold", ExtraTimeScoreThreshold, StartRecordOverrideAttribute("ETT", 4));
}

std::string SkinBundleName(const std::string& gameName, const std::string& skin) {
    std::string name = SkinNameOf(skin);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    // Only the skin part is lowered; the game name keeps its case.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return gameName + "_" + name;
}

// Keeps the bundles already listed and puts the skin's bundle last. There is no check for
// duplicates, so call it once per record. A record that isn't an object is replaced by a new one,
// and its old value is lost.
void AppendSkinBundle(tivra::Value& joinRecord, const std::string& gameName) {
    if (!joinRecord.IsObject()) {
        joinRecord = tivra::Value::MakeObject();
    }
    std::vector<std::string> bundles;
    if (const tivra::Value* listed = joinRecord.Find("BUNDLES"); listed && listed->IsString()) {
        const std::string& text = listed->AsString();
        size_t start = 0;
        // After a trailing comma start equals the text size, which substr accepts and answers with
        // an empty piece. Empty pieces are dropped, so "a,,b," gives a and b.
        while (start <= text.size()) {
            size_t comma = text.find(',', start);
            std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!piece.empty()) {
                bundles.push_back(piece);
            }
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
    }
    std::string skin = "JWL";
    // A missing or non-string SK leaves the JWL skin in place.
    if (const tivra::Value* sk = joinRecord.Find("SK"); sk && sk->IsString()) {
        skin = sk->AsString();
    }
    bundles.push_back(SkinBundleName(gameName, skin));
    std::string joined;
    for (size_t i = 0; i < bundles.size(); ++i) {
        joined += (i ? "," : "") + bundles[i];
    }
    // Written last, because the text parsed above is a reference into this same entry; the pieces
    // were copied out first.
    joinRecord["BUNDLES"] = joined;
}

// NaN, infinity, zero and negative times all become 0. The upper limit is tested before the cast,
// since converting a double too large for int is undefined: 3000000 seconds would be 3000000000 ms
// and gives INT_MAX instead.
int SecondsToMilliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        return 0;
    }
    double ms = std::nearbyint(seconds * 1000.0);
    return ms >= double(INT_MAX) ? INT_MAX : int(ms);
}

GameModelConstants::GameModelConstants() {
    // Gives the field a value at construction; InitializeGameLogic later only replaces it through
    // Set.
    GEM_COLORS.Create(7);
}

namespace {

// The lower bound is tested first, so the result stays defined even if a is above b, unlike
// std::clamp.
int Clamp(int x, int a, int b) {
    return x < a ? a : (x > b ? b : x);
}

float Clamp01(double x) {
    float f = float(x);
    // Written as a negated comparison so that NaN, which fails every ordering test, also ends up
    // as 0.
    if (!(f >= 0.0f)) {
        return 0.0f;
    }
    return f > 1.0f ? 1.0f : f;
}

int SpawnRate(float seconds) {
    // The result lies between 500 and 20000 milliseconds: 2 seconds gives 2000, 30 gives 20000,
    // and NaN or anything under half a second gives 500.
    if (!(seconds >= 0.5f)) {
        return 500;
    }
    return HalvexMath::Round(std::min(seconds, 20.0f) * 1000.0f);
}

}  // namespace

void GameModelConstants::InitializeGameLogic(GameDataLocker& s, const GlobalConfig& globalConfig) {
    IS_LEGACY = s.IsLegacy;
    // One setting drives both flags, inverted: without hot swapping, both moves and fills wait for
    // the board.
    PREVENT_MOVES_UNTIL_IDLE_BOARD = PREVENT_FILL_UNTIL_STATIC_BOARD = !s.HotSwappingEnabled;
    // A list with fewer than two entries leaves the current limits as they were; entries past the
    // second are ignored. The same holds for the three lists below.
    if (s.MinMaxColumns.Length() >= 2) {
        MIN_BOARD_COLUMNS = Clamp(s.MinMaxColumns[0], 5, 10);
        MAX_BOARD_COLUMNS = Clamp(s.MinMaxColumns[1], 5, 10);
    }
    if (s.MinMaxRows.Length() >= 2) {
        MIN_BOARD_ROWS = Clamp(s.MinMaxRows[0], 5, 10);
        MAX_BOARD_ROWS = Clamp(s.MinMaxRows[1], 5, 10);
    }
    if (s.MinMaxGemColors.Length() >= 2) {
        MIN_GEM_COLORS = Clamp(s.MinMaxGemColors[0], 2, 7);
        MAX_GEM_COLORS = Clamp(s.MinMaxGemColors[1], 2, 7);
    }
    if (s.MinMaxBlockSpawnRate.Length() >= 2) {
        MIN_BLOCK_SPAWN_RATE = SpawnRate(s.MinMaxBlockSpawnRate[0]);
        MAX_BLOCK_SPAWN_RATE = SpawnRate(s.MinMaxBlockSpawnRate[1]);
    }
    int columns = s.Columns;
    // The limits must already be set at this point. With limits of 5 and 10, a request for 12
    // columns gives 10 and one for 3 gives 5.
    BOARD_COLUMNS = columns < MIN_BOARD_COLUMNS ? MIN_BOARD_COLUMNS : std::min(columns, MAX_BOARD_COLUMNS);
    int rows = s.Rows;
    BOARD_ROWS = rows < MIN_BOARD_ROWS ? MIN_BOARD_ROWS : std::min(rows, MAX_BOARD_ROWS);
    // Taken after limiting, so the initial size is what the board really starts with, not the raw
    // setting.
    INITIAL_COLUMNS = BOARD_COLUMNS;
    INITIAL_ROWS = BOARD_ROWS;
    int colors = s.GemColors;
    GEM_COLORS.Set(colors < MIN_GEM_COLORS ? MIN_GEM_COLORS : std::min(colors, MAX_GEM_COLORS));
    INITIAL_GEM_COLORS = GEM_COLORS;
    // Capped by Area(), which is read here after the board size has been assigned.
    BLOCKS = Clamp(s.Blocks, 0, Area());
    PARTY_TIME_DURATION = Clamp(s.PartyTimeSeconds, 0, 60) * 1000;
    // Leaves at least three colours in play whenever there are that many: with 7 colours up to 4
    // can go, with 3 or fewer none. GEM_COLORS must be set before this line.
    PARTY_TIME_COLORS_TO_REMOVE = Clamp(s.PartyTimeColorsToRemove, 0, std::max(int(GEM_COLORS) - 3, 0));
    USE_STAR_GEM = s.StarGemEnabled;
    MULTI_LEVEL_ENABLED = s.MultiLevelEnabled;
    SQUARE2X2_SHAPE_ENABLED = s.Square2x2ShapeEnabled;
    ARROW_KEYS_SHAPE_ENABLED = s.ArrowKeysShapeEnabled;
    POWERUP_ENABLED = s.PowerUpEnabled;
    UPGRADE_HYPERCUBE_ENABLED = s.UpgradeHypercubeEnabled;
    SWAP_COMBO_ENABLED = s.SwapComboEnabled;
    IS_DYNAMIC_BOARD = s.IsDynamicBoard;
    EXTEND_BOARD_ENABLED = s.ExtendBoardEnabled;
    IS_DEFAULT = s.IsDefault;
    // Cleared first so that a second initialization replaces the sequence instead of extending it.
    BLOCKS_SEQUENCE.clear();
    for (int entry : s.BlocksSequence.GetAsList()) {
        BLOCKS_SEQUENCE.push_back(Clamp(entry, 0, Area()));
    }
    BALANCE_BOARD_ENABLED = s.BalanceBoardEnabled;
    BALANCE_BOARD_WRAPPING = s.BalanceBoardWrapping;
    // Limited in seconds before the conversion, so the product can't exceed 100000.
    BALANCE_BOARD_CHECK_BLOCK_TIMER = Clamp(s.BalanceBoardCheckBlockTimer, 0, 100) * 1000;
    BLOCK_PERCENTAGE_TO_EXPAND = Clamp01(s.BlockPercentageToExpand);
    BLOCK_PERCENTAGE_TO_REDUCE = Clamp01(s.BlockPercentageToReduce);
    BLOCK_PERCENTAGE_TO_SPAWN = Clamp01(s.BlockPercentageToSpawn);
    BLOCK_SPAWN_SCALING = Clamp01(s.BlockSpawnScaling);
    BLOCK_PERCENTAGE_TO_SPAWN_ON_POWER_UP_USAGE = Clamp01(s.BlockPercentageToSpawnOnPowerUpUsage);
    BLOCKS_PERCENTAGE_TO_THROTTLE_SPAWN_RATE = Clamp01(s.BlocksPercentageToThrottleSpawnRate);
    double multiplier = s.BlockSpawnRateMultiplier;
    // NaN and negative multipliers turn spawning's factor into 0, and large ones stop at 5. This
    // needs its own test because Clamp01 would cut at 1.
    BLOCK_SPAWN_RATE_MULTIPLIER = !(multiplier >= 0) ? 0.0f : float(std::min(multiplier, 5.0));
    // Comes from the global configuration rather than the run's settings, and is copied without a
    // limit.
    EDGE_BLOCK_SPAWN_CHANCE = globalConfig.EdgeBlockSpawnChance;
}

}  // namespace Tivra3PrimeMatch3
