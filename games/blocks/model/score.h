#pragma once
// Every placement is scored here: cells, lines, combos, streaks and the bonus-tile multiplier. The counters are
// the payload of the score event, the source of the final record and part of the undo snapshot.

#include <array>
#include <functional>
#include <memory>

#include "framework/core/data_locker_array.h"
#include "games/blocks/model/cell_model.h"
#include "games/blocks/model/constants.h"
#include "legacy/score_report.h"

namespace Tivra3PrimeTilepath {

// The plain values of every counter, in score-type order: what an undo snapshot keeps.
using ScoreValues = std::array<int, size_t(ScoreTypes::Count)>;

// The running counters, each in its own slot of the launch's value store, so that a score changed in memory
// outside the game reads back as it was; without a value store (no SDK yet) they are plain numbers.
class ScoreMap {
public:
    ScoreMap();
    ScoreMap(const ScoreMap&) = delete;
    ScoreMap& operator=(const ScoreMap&) = delete;

    int Get(ScoreTypes type) const;
    void Set(ScoreTypes type, int value);
    void Add(ScoreTypes type, int n) { Set(type, int32_t(uint32_t(Get(type)) + uint32_t(n))); }
    void Max(ScoreTypes type, int n) { Set(type, std::max(Get(type), n)); }
    ScoreValues Values() const;
    void SetValues(const ScoreValues& values);

private:
    TivProto::DataLockerIntArray stored;
    ScoreValues plain{};
};

struct ScoreSnapshot {
    ScoreValues Score{};
};

// What the final record needs from the rest of the game.
struct ScoreContext {
    std::function<int()> timeTileCount = [] { return 0; };
    std::function<int()> gameDuration = [] { return 0; };
    std::function<bool()> bonusEnabled = [] { return false; };
    std::function<bool()> endedDueToNoMoves = [] { return false; };
};

class BlockPlacementScoreReport : public Tivra3PrimeLegacy::LMScoreReport {
public:
    struct AchievementStatsForRound : Tivra3PrimeAPI::Tivra3Prime::AchievementStat {
        int FinalScore = 0, MaxCombo = 0, MaxStreak = 0;
        bool NoMoves = false;
        int MoveCount = 0, MaxRows = 0, MaxColumns = 0;
        bool RowAndColumnClearedAtSameTime = false;
        int TotalLinesCollected = 0;
        bool TwoLinesClearedWithSingleSquarePiece = false;
        int Streak3Times = 0, Streak4Times = 0, Streak5Times = 0, Streak6Times = 0, Streak7Times = 0;
        tivra::Value Fields() const override;
    };

    std::vector<Stat> GetKeyStats(bool hasAborted) override;
    std::vector<SubScore> GetSubScores(bool hasAborted) override;
    AchievementStats GetAchievementStats() override;

    ScoreMap& Scores() { return _score; }
    const ScoreMap& Scores() const { return _score; }
    ScoreContext context;

private:
    ScoreMap _score;
};

// The scoring values, kept in the launch's value store for as long as the game's scoring lives.
struct ScoringValues {
    TivProto::DataLockerInt POINTS_FOR_BLOCK_PLACEMENT{Constants::POINTS_FOR_BLOCK_PLACEMENT};
    TivProto::DataLockerInt POINTS_FOR_LINE_CLEARING{Constants::POINTS_FOR_LINE_CLEARING};
    TivProto::DataLockerInt COMBO_BONUS_POINTS_FOR_2_LINE{Constants::COMBO_BONUS_POINTS_FOR_2_LINE};
    TivProto::DataLockerInt COMBO_BONUS_POINTS_FOR_3_LINE{Constants::COMBO_BONUS_POINTS_FOR_3_LINE};
    TivProto::DataLockerInt COMBO_BONUS_POINTS_FOR_4_LINE{Constants::COMBO_BONUS_POINTS_FOR_4_LINE};
    TivProto::DataLockerInt COMBO_BONUS_POINTS_FOR_5_LINE{Constants::COMBO_BONUS_POINTS_FOR_5_LINE};
    TivProto::DataLockerInt COMBO_BONUS_POINTS_FOR_6_LINE{Constants::COMBO_BONUS_POINTS_FOR_6_LINE};
    TivProto::DataLockerInt COMBO_BONUS_POINTS_FOR_MORE_6_LINE{Constants::COMBO_BONUS_POINTS_FOR_MORE_6_LINE};
    TivProto::DataLockerInt STREAK_BONUS_POINTS_FOR_2_LINE{Constants::STREAK_BONUS_POINTS_FOR_2_LINE};
    TivProto::DataLockerInt STREAK_BONUS_POINTS_FOR_3_LINE{Constants::STREAK_BONUS_POINTS_FOR_3_LINE};
    TivProto::DataLockerInt STREAK_BONUS_POINTS_FOR_4_LINE{Constants::STREAK_BONUS_POINTS_FOR_4_LINE};
    TivProto::DataLockerInt STREAK_BONUS_POINTS_FOR_5_LINE{Constants::STREAK_BONUS_POINTS_FOR_5_LINE};
    TivProto::DataLockerInt STREAK_BONUS_POINTS_FOR_6_LINE{Constants::STREAK_BONUS_POINTS_FOR_6_LINE};
    TivProto::DataLockerInt STREAK_BONUS_POINTS_FOR_7_LINE_AND_MORE{Constants::STREAK_BONUS_POINTS_FOR_7_LINE_AND_MORE};
    TivProto::DataLockerInt BONUS_TILES_MULTIPLIER{Constants::BONUS_TILES_MULTIPLIER};
};

class BlockPlacementScoreModel {
public:
    // Installs the report as the runtime's score report.
    BlockPlacementScoreModel();

    void AddPiece(const PieceModel& piece, const std::vector<int>& lineCollected, const CellStates& collectedCells,
                  int rowsCollected, int columnsCollected);
    int CalculateBlockScore(const PieceModel& piece);
    int CalculateLineScore(int lineCountCollected);
    int CalculateComboBonus(int lineCountCollected);
    int CalculateStreakBonus(int lineCountCollected);
    int GetBonusTilesMultiplier(const CellStates& cellsCollected) const;

    const ScoreMap& GetScore() const { return _scoreReport->Scores(); }
    BlockPlacementScoreReport& GetScoreReport() { return *_scoreReport; }
    std::shared_ptr<BlockPlacementScoreReport> SharedReport() { return _scoreReport; }
    ScoreSnapshot GetBackup() const { return {_scoreReport->Scores().Values()}; }
    void SetBackup(const ScoreSnapshot& snapshot);
    void DispatchScore(bool isBackup = false, int previousStepScore = 0);

private:
    ScoringValues values;
    std::shared_ptr<BlockPlacementScoreReport> _scoreReport;
    ScoreMap& S() { return _scoreReport->Scores(); }
};

}  // namespace Tivra3PrimeTilepath
