/*
 * Turns each placement into points and reports them. AddPiece works out four partial scores,
 * multiplies their sum if a bonus tile was cleared, and writes the results to the ScoreMap inside
 * the score report, which the model hands to the runtime. Step counters are overwritten on each
 * move, while totals and maxima build up. AddPiece sends nothing itself: DispatchScore has to
 * follow it to pass the new total on. The report later reads the same counters to build its stats.
 */
#include "games/blocks/model/score.h"

#include "games/blocks/model/events.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeTilepath {

using ST = ScoreTypes;

ScoreMap::ScoreMap() : stored(std::vector<int32_t>(size_t(ScoreTypes::Count), 0)) {}

// The length of the locked array decides where a counter lives: an index beyond it falls back to
// the plain array. Set makes the same test, so both must change together. The type must be below
// Count, as the plain array is indexed unchecked.
int ScoreMap::Get(ScoreTypes type) const {
    const int i = int(type);
    return i < stored.Length() ? stored.Get(i) : plain[size_t(i)];
}

void ScoreMap::Set(ScoreTypes type, int value) {
    const int i = int(type);
    if (i < stored.Length()) {
        stored.Set(i, value);
    } else {
        plain[size_t(i)] = value;
    }
}

ScoreValues ScoreMap::Values() const {
    ScoreValues values{};
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = Get(ScoreTypes(i));
    }
    return values;
}

// Overwrites every counter, including the running streak and the one-time flags, so nothing from
// the undone move survives a restore.
void ScoreMap::SetValues(const ScoreValues& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        Set(ScoreTypes(i), values[i]);
    }
}

int UpdateScoreEvent::GetScoreByType(ScoreTypes type) const {
    return Score.Get(type);
}

// The keys are spelled out here, so renaming a member does not change the output, and a new member
// appears only once it is added to this list.
tivra::Value BlockPlacementScoreReport::AchievementStatsForRound::Fields() const {
    tivra::Value v = tivra::Value::MakeObject();
    v["FinalScore"] = FinalScore;
    v["MaxCombo"] = MaxCombo;
    v["MaxStreak"] = MaxStreak;
    v["NoMoves"] = NoMoves;
    v["MoveCount"] = MoveCount;
    v["MaxRows"] = MaxRows;
    v["MaxColumns"] = MaxColumns;
    v["RowAndColumnClearedAtSameTime"] = RowAndColumnClearedAtSameTime;
    v["TotalLinesCollected"] = TotalLinesCollected;
    v["TwoLinesClearedWithSingleSquarePiece"] = TwoLinesClearedWithSingleSquarePiece;
    v["Streak3Times"] = Streak3Times;
    v["Streak4Times"] = Streak4Times;
    v["Streak5Times"] = Streak5Times;
    v["Streak6Times"] = Streak6Times;
    v["Streak7Times"] = Streak7Times;
    return v;
}

std::vector<Tivra3PrimeLegacy::LMScoreReport::Stat> BlockPlacementScoreReport::GetKeyStats(bool) {
    // Without time tiles the duration says little about the round, so the streak and combo are
    // shown instead.
    if (context.timeTileCount() < 1) {
        return {{"Longest Streak", std::to_string(_score.Get(ST::MaxStreak))},
                {"Max Combo", std::to_string(_score.Get(ST::MaxCombo))}};
    }
    // The duration is in milliseconds and a negative one counts as zero. For example, 125000 ms
    // gives 2 minutes and 5 seconds, shown as 02:05.
    int64_t ms = std::max(0, context.gameDuration());
    int64_t minutes = ms / 60000 % 60;
    int64_t seconds = ms / 1000 % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (long long)minutes, (long long)seconds);
    return {{"Game Duration", text}};
}

std::vector<Tivra3PrimeLegacy::LMScoreReport::SubScore> BlockPlacementScoreReport::GetSubScores(bool) {
    std::vector<SubScore> subs = {
        {"Blocks Placed", "", _score.Get(ST::TotalPieceBlocksCollectedScore)},
        {"Lines Cleared", "", _score.Get(ST::TotalLineCollectedScore)},
        {"Combos", "", _score.Get(ST::TotalComboBonusScore)},
        {"Streaks", "", _score.Get(ST::TotalStreakBonusScore)},
    };
    // The bonus entry is what the multiplier added on top of the other four, so with it the
    // entries add up to the total score that AddPiece keeps.
    if (context.bonusEnabled()) {
        subs.push_back({"Bonus", "", _score.Get(ST::TotalBonusScore)});
    }
    return subs;
}

// Copies the counters into a new object, so later moves do not alter stats already handed out. The
// two yes-or-no results are kept as counters holding 0 or 1, hence the comparisons with 1.
Tivra3PrimeLegacy::LMScoreReport::AchievementStats BlockPlacementScoreReport::GetAchievementStats() {
    auto stats = std::make_shared<AchievementStatsForRound>();
    stats->FinalScore = _score.Get(ST::TotalScore);
    stats->MaxCombo = _score.Get(ST::MaxCombo);
    stats->MaxStreak = _score.Get(ST::MaxStreak);
    stats->NoMoves = context.endedDueToNoMoves();
    stats->MoveCount = _score.Get(ST::MoveCount);
    stats->MaxRows = _score.Get(ST::MaxRowsCollected);
    stats->MaxColumns = _score.Get(ST::MaxColumnsCollected);
    stats->RowAndColumnClearedAtSameTime = _score.Get(ST::ClearedRowAndColumnAtSameTime) == 1;
    stats->TotalLinesCollected = _score.Get(ST::TotalLineCollected);
    stats->TwoLinesClearedWithSingleSquarePiece = _score.Get(ST::Cleared2LinesWithSingleCellPiece) == 1;
    stats->Streak3Times = _score.Get(ST::Streak3);
    stats->Streak4Times = _score.Get(ST::Streak4);
    stats->Streak5Times = _score.Get(ST::Streak5);
    stats->Streak6Times = _score.Get(ST::Streak6);
    stats->Streak7Times = _score.Get(ST::Streak7);
    return {stats};
}

BlockPlacementScoreModel::BlockPlacementScoreModel() : _scoreReport(std::make_shared<BlockPlacementScoreReport>()) {
    // With no runtime the model still scores into its own report; only the handover is skipped.
    if (auto* runtime = Tivra3PrimeLegacy::Tivra3Runtime::GetTivra3Runtime()) {
        runtime->OverrideScoreReport(_scoreReport);
    }
}

int BlockPlacementScoreModel::CalculateBlockScore(const PieceModel& piece) {
    int cells = int(piece.CellList().size());
    int score = cells * values.POINTS_FOR_BLOCK_PLACEMENT;
    // A piece that earns nothing is not counted as collected, though AddPiece still counts the
    // move.
    if (score > 0) {
        S().Add(ST::TotalPieceCollected, 1);
    }
    S().Add(ST::TotalPieceBlocksCollected, cells);
    S().Add(ST::TotalPieceBlocksCollectedScore, score);
    S().Set(ST::StepBlockScore, score);
    return score;
}

// Must run with zero lines too, since that is what clears the previous move's step score.
int BlockPlacementScoreModel::CalculateLineScore(int n) {
    int score = n * values.POINTS_FOR_LINE_CLEARING;
    S().Add(ST::TotalLineCollected, n);
    S().Add(ST::TotalLineCollectedScore, score);
    S().Set(ST::StepLineScore, score);
    return score;
}

int BlockPlacementScoreModel::CalculateComboBonus(int n) {
    int bonus = 0;
    switch (n) {
        case 0:
        case 1:
            bonus = 0;
            break;
        case 2:
            bonus = values.COMBO_BONUS_POINTS_FOR_2_LINE;
            break;
        case 3:
            bonus = values.COMBO_BONUS_POINTS_FOR_3_LINE;
            break;
        case 4:
            bonus = values.COMBO_BONUS_POINTS_FOR_4_LINE;
            break;
        case 5:
            bonus = values.COMBO_BONUS_POINTS_FOR_5_LINE;
            break;
        case 6:
            bonus = values.COMBO_BONUS_POINTS_FOR_6_LINE;
            break;
        default:
            // From seven lines on, each line past the sixth adds a fixed amount: eight lines earn
            // the six-line bonus plus twice the extra.
            bonus = values.COMBO_BONUS_POINTS_FOR_6_LINE + (n - 6) * values.COMBO_BONUS_POINTS_FOR_MORE_6_LINE;
            break;
    }
    // A single line pays no bonus but still raises the best combo to 1 and adds to the line count
    // below.
    S().Max(ST::MaxCombo, n);
    if (bonus > 0) {
        S().Add(ST::TotalComboBonusCount, 1);
    }
    S().Add(ST::TotalComboBonusLineCount, n);
    S().Add(ST::TotalComboBonusScore, bonus);
    S().Set(ST::StepComboBonusScore, bonus);
    return bonus;
}

// Only whether n is zero matters here, not how many lines were cleared. Moves clearing 1, 2, 0 and
// 1 lines take the streak to 1, 2, 0 and 1. The streak lives in the score map, so undo brings it
// back with the other counters.
int BlockPlacementScoreModel::CalculateStreakBonus(int n) {
    S().Add(ST::StreakBonus, 1);
    if (n == 0) {
        S().Set(ST::StreakBonus, 0);
    }
    int s = S().Get(ST::StreakBonus);
    int bonus = 0;
    switch (s) {
        case 0:
        case 1:
            break;
        case 2:
            bonus = values.STREAK_BONUS_POINTS_FOR_2_LINE;
            break;
        case 3:
            bonus = values.STREAK_BONUS_POINTS_FOR_3_LINE;
            S().Add(ST::Streak3, 1);
            break;
        case 4:
            bonus = values.STREAK_BONUS_POINTS_FOR_4_LINE;
            S().Add(ST::Streak4, 1);
            break;
        case 5:
            bonus = values.STREAK_BONUS_POINTS_FOR_5_LINE;
            S().Add(ST::Streak5, 1);
            break;
        case 6:
            bonus = values.STREAK_BONUS_POINTS_FOR_6_LINE;
            S().Add(ST::Streak6, 1);
            break;
        default:
            bonus = values.STREAK_BONUS_POINTS_FOR_7_LINE_AND_MORE;
            break;
    }
    // Counted only on reaching seven, so a streak of nine adds one here, although its eighth and
    // ninth moves still earn the top bonus.
    if (s == 7) {
        S().Add(ST::Streak7, 1);
    }
    S().Max(ST::MaxStreak, s);
    if (bonus > 0) {
        S().Add(ST::TotalStreakBonusCount, 1);
    }
    S().Add(ST::TotalStreakBonusScore, bonus);
    S().Set(ST::StepStreakBonusScore, bonus);
    return bonus;
}

// One bonus tile is enough and further ones change nothing: the multiplier is applied once per
// move, not once per tile.
int BlockPlacementScoreModel::GetBonusTilesMultiplier(const CellStates& cells) const {
    for (const CellModelState& cell : cells) {
        if (cell.Type == CellType::BonusType) {
            return values.BONUS_TILES_MULTIPLIER;
        }
    }
    return 1;
}

void BlockPlacementScoreModel::AddPiece(const PieceModel& piece, const std::vector<int>& lines, const CellStates& cells,
                                        int rows, int columns) {
    int n = int(lines.size());
    S().Add(ST::MoveCount, 1);
    // The order in which C++ evaluates these four calls is not fixed. That is harmless because
    // each writes its own counters and reads none of the others'; keep it so when adding a
    // counter.
    int base = CalculateBlockScore(piece) + CalculateLineScore(n) + CalculateComboBonus(n) + CalculateStreakBonus(n);
    int score = GetBonusTilesMultiplier(cells) * base;
    // Records only the extra points. With a base of 30 and a multiplier of 2, the score is 60 and
    // 30 goes to the bonus total; with a multiplier of 1 it adds zero.
    S().Add(ST::TotalBonusScore, score - base);
    S().Add(ST::TotalScore, score);
    S().Set(ST::StepScore, score);
    S().Max(ST::MaxRowsCollected, rows);
    S().Max(ST::MaxColumnsCollected, columns);
    if (rows > 0 && columns > 0) {
        // This flag and the next are never lowered by a later move; only restoring a snapshot can
        // take them back.
        S().Set(ST::ClearedRowAndColumnAtSameTime, 1);
    }
    if (n > 1 && piece.CellList().size() == 1) {
        S().Set(ST::Cleared2LinesWithSingleCellPiece, 1);
    }
}

void BlockPlacementScoreModel::SetBackup(const ScoreSnapshot& snapshot) {
    // Read before the restore, which overwrites the step score with the snapshot's. Listeners
    // receive it as the points just taken back.
    int undone = S().Get(ST::StepScore);
    S().SetValues(snapshot.Score);
    DispatchScore(true, undone);
}

// The report gets the new total even when there is no runtime to carry the event.
void BlockPlacementScoreModel::DispatchScore(bool isBackup, int previousStepScore) {
    _scoreReport->OnScoreUpdate(S().Get(ST::TotalScore));
    if (auto* runtime = Tivra3PrimeLegacy::Tivra3Runtime::GetTivra3Runtime()) {
        runtime->DispatchEvent(UpdateScoreEvent(S(), isBackup, previousStepScore));
    }
}

}  // namespace Tivra3PrimeTilepath
