#pragma once
// The settings a tournament may change, bound to keys of the join (J) and start (S) records. ListFields() lists
// each field once with its key and default.

#include <string>

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeBubblePopper {

using TivProto::DataLockerBool;
using TivProto::DataLockerDeferred;
using TivProto::DataLockerDouble;
using TivProto::DataLockerFloatArray;
using TivProto::DataLockerInt;
using TivProto::DataLockerIntArray;
using TivProto::DataLockerString;

enum class ESkin { ZW = 0, PN = 1 };
enum class EGameMode { Standard = 0, Beginner, SuddenDeath, Puzzle, Blitz, Time, Daily, TurboDaily };
enum class GameEndReason { None = 0, Finish, Abort, Timeout, Overflow, OutOfBubbles };

// The mode's join-record name ("STANDARD" ...), and back; an unknown name is the standard mode.
const char* ModeName(EGameMode mode);
EGameMode ModeFromName(const std::string& name);
// The puzzle family plays one hopper load on a fixed board.
inline bool IsPuzzleFamily(EGameMode mode) {
    return mode == EGameMode::Puzzle || mode == EGameMode::Daily || mode == EGameMode::TurboDaily;
}

class BubblePopperDataLocker : public TivProto::DataLockerBase {
public:
    explicit BubblePopperDataLocker(const tivra::Value& joinRecord);

    // The largest sizes a board can use: colours with pictures, rows under the ceiling, rounds of one entry.
    static constexpr int kMaxColors = 8;
    static constexpr int kMaxStartingRows = 14;
    static constexpr int kMaxRounds = 20;
    // How much the opening board keeps its colours together when the start record says nothing: enough that the
    // first shots pop groups, while mixed rows remain to bank around.
    static constexpr double kDefaultClustering = 0.75;

    // The clustering the board is made with: the start record's, or the default where it sent one outside 0 to 1.
    double Clustering() const;

    // Why these settings cannot make a board, or empty when they can. A pair of starting rows given the wrong
    // way round is ordered first, and fewer than one round plays one.
    std::string ConfigError();

    ESkin Skin();
    EGameMode GameMode();
    // 1 when the grid and the spawner draw on streams of their own (every mode but standard and beginner).
    int SeedVersion() { return GameMode() == EGameMode::Standard || GameMode() == EGameMode::Beginner ? 0 : 1; }
    // "R" as a count of rounds to play: at least one.
    int RoundCount() const { return Rounds < 1 ? 1 : int(Rounds); }
    // The per-shot combo of a shot clearing `count` colours, 0 for an empty list.
    int ColorClearBonusFor(int count) const;
    // The end-of-game share for `cleared` colours (a 0 stands before the list), 0 for an empty list.
    float ColorClearShareFor(int cleared) const;

    DataLockerInt Colors{DataLockerDeferred{}};
    DataLockerInt PoppedBubblePoints{DataLockerDeferred{}};
    DataLockerInt PoppedBubblePointsCap{DataLockerDeferred{}};
    DataLockerIntArray ColorClearBonusPerShot{std::vector<int32_t>{0, 10000, 25000, 50000, 50000}};
    DataLockerFloatArray ColorClearBonusTotal{std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f, 0.75f, 1.0f}};
    DataLockerInt PowerupPoints{DataLockerDeferred{}};
    DataLockerInt TimeBonus{DataLockerDeferred{}};
    DataLockerInt Time{DataLockerDeferred{}};
    DataLockerInt PauseTime{DataLockerDeferred{}};
    DataLockerInt BufferTime{DataLockerDeferred{}};
    DataLockerInt Overtime{DataLockerDeferred{}};
    DataLockerInt PauseLimit{DataLockerDeferred{}};
    DataLockerInt StartingRowsMin{DataLockerDeferred{}};
    DataLockerInt StartingRowsMax{DataLockerDeferred{}};
    DataLockerDouble ClusteringModifier{DataLockerDeferred{}};
    DataLockerDouble PowerupSpawnChanceMin{DataLockerDeferred{}};
    DataLockerDouble PowerupSpawnChanceMax{DataLockerDeferred{}};
    DataLockerDouble SuperBlitzShiftTime{DataLockerDeferred{}};
    DataLockerDouble SuperBlitzShiftChangeTime{DataLockerDeferred{}};
    DataLockerDouble SuperBlitzShiftChangeAmount{DataLockerDeferred{}};
    DataLockerDouble SuperBlitzShiftTimeCap{DataLockerDeferred{}};
    DataLockerInt RowDropBase{DataLockerDeferred{}};
    DataLockerBool RowDropIncreasePerColorCleared{DataLockerDeferred{}};
    DataLockerInt Rounds{DataLockerDeferred{}};
    DataLockerDouble BubbleSpawnChanceInitial{DataLockerDeferred{}};
    DataLockerDouble BubbleSpawnChanceOngoing{DataLockerDeferred{}};
    DataLockerDouble InventoryPowerupSpawnChance{DataLockerDeferred{}};
    DataLockerInt ClockPowerupTimeBonus{DataLockerDeferred{}};
    DataLockerInt DailyHopperWinPoints{DataLockerDeferred{}};
    DataLockerString SkinStr{DataLockerDeferred{}};
    DataLockerString ModeString{DataLockerDeferred{}};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;

private:
    int skinInt = -1;
    int modeInt = -1;
};

}  // namespace Tivra3PrimeBubblePopper
