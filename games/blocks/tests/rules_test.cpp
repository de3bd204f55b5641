/*
 * Checks the block game's rules: scoring, streaks, line clears, undo, piece supply, board set-up
 * and the clock. Some tests feed a score model or piece generator directly and read its numbers;
 * others start a whole game from a record, place pieces or send input events, run frames and then
 * look at the board, the counters, the recorded events or the submission. Event recorders have to
 * be attached before the action they watch. Expected scores build on 25 points a cell and 150 a
 * line, plus combo and streak bonuses.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/core/data_locker_type.h"
#include "games/blocks/model/prefilled_patterns.h"
#include "games/blocks/tests/blocks_fixture.h"

namespace Tivra3PrimeTilepath {
namespace {

using ST = ScoreTypes;
namespace Tivra3GameEventsTypes = Tivra3PrimeLegacy::Tivra3GameEventsTypes;
using testing::Recorder;
using Tivra3PrimeLegacy::UpdateClockEvent;

class RulesTest : public testing::BlocksFixture {};

// Builds a flat piece of the given number of cells, (0,0), (1,0) and so on, without going through
// the piece factory. The score tests need only the cell count; 0 gives a piece with an empty cell
// list.
std::shared_ptr<PieceModel> Shape(int cells) {
    auto piece = std::make_shared<PieceModel>();
    PieceCells list;
    for (int i = 0; i < cells; ++i) {
        list.push_back({i, 0});
    }
    piece->Cells = std::make_shared<const PieceCells>(list);
    return piece;
}

// Stands in for the cells that n cleared lines hand to the score model, ten to a line. With bonus
// set, one of them is a bonus tile, which is enough to double the placement; the empty check keeps
// index 3 from being touched when n is 0.
CellStates Cleared(int n, bool bonus) {
    CellStates cells(size_t(n) * 10);
    if (bonus && !cells.empty()) {
        cells[3].Type = CellType::BonusType;
    }
    return cells;
}

TEST_F(RulesTest, PlacementsScoreCellsLinesCombosStreaksAndTheMultiplier) {
    MakeGame();
    BlockPlacementScoreModel score;
    const ScoreMap& s = score.GetScore();
    score.AddPiece(*Shape(3), {}, {}, 0, 0);
    EXPECT_EQ(s.Get(ST::StepScore), 75);
    EXPECT_EQ(s.Get(ST::StreakBonus), 0);
    score.AddPiece(*Shape(1), {1}, Cleared(1, false), 0, 1);  // streak 1: no streak bonus yet
    EXPECT_EQ(s.Get(ST::StepScore), 25 + 150);
    score.AddPiece(*Shape(4), {1, 2}, Cleared(2, false), 0, 2);
    EXPECT_EQ(s.Get(ST::StepScore), 100 + 300 + 500 + 350);
    int bonusBefore = s.Get(ST::TotalBonusScore);
    // The same clear with a bonus tile among its cells. The streak is now three long and pays 650,
    // so the plain sum is 1550; doubling gives 3100, and the added half is what goes to the bonus
    // total.
    score.AddPiece(*Shape(4), {1, 2}, Cleared(2, true), 0, 2);
    EXPECT_EQ(s.Get(ST::StepScore), 2 * (100 + 300 + 500 + 650));
    EXPECT_EQ(s.Get(ST::TotalBonusScore) - bonusBefore, 1550);
    // Eight lines, four in each direction. This is the first placement here with both direction
    // counts above zero, and the first to clear two or more lines with a one-cell piece, so both
    // of those counters end at 1.
    score.AddPiece(*Shape(1), {1, 2, 3, 4, 5, 6, 7, 8}, Cleared(8, false), 4, 4);
    EXPECT_EQ(s.Get(ST::StepComboBonusScore), 7000);
    EXPECT_EQ(s.Get(ST::MaxCombo), 8);
    EXPECT_EQ(s.Get(ST::Cleared2LinesWithSingleCellPiece), 1);
    EXPECT_EQ(s.Get(ST::ClearedRowAndColumnAtSameTime), 1);
    // The sub-scores add up to the total.
    int sum = 0;
    // The running total includes the 1550 bonus points from the doubled placement, so bonuses are
    // switched on in the report before its sub-scores are added up.
    score.GetScoreReport().context.bonusEnabled = [] { return true; };
    for (const auto& sub : score.GetScoreReport().GetSubScores(false)) {
        sum += sub.value;
    }
    EXPECT_EQ(sum, s.Get(ST::TotalScore));
}

TEST_F(RulesTest, TheScoringValuesAreReadFromTheValueStore) {
    // Peeking at the slot counter before and after the start brackets the slots made by this game,
    // so the search below cannot pick up values that belong to anything earlier.
    const int first = TivProto::DataLockerSlotCounter::Peek();
    StartGame(Record({}));
    const int last = TivProto::DataLockerSlotCounter::Peek();
    // The points for a placed cell are the only scoring value of 25; changed in the store, they score the next piece.
    std::vector<int> cellPoints;
    for (int slot = first; slot < last; ++slot) {
        if (sdk->values.GetInt(slot, -1) == 25) {
            cellPoints.push_back(slot);
        }
    }
    // Exactly one match is required: with two slots holding 25, changing the first might alter
    // some other value and the result would prove nothing.
    ASSERT_EQ(cellPoints.size(), 1u);
    sdk->values.SetInt(cellPoints[0], 40);
    // Piece type 3 has three cells, so at 40 points each it scores 120 instead of 75.
    Place(3, 0, 0);
    EXPECT_EQ(Score(ST::TotalScore), 120);
}

TEST_F(RulesTest, TheCountersAreReadFromTheValueStoreAndAnUndoPutsThemBackThere) {
    const int first = TivProto::DataLockerSlotCounter::Peek();
    StartGame(Record({}));
    const int last = TivProto::DataLockerSlotCounter::Peek();
    auto& store = sdk->values;
    // Slots that hold 0 before the placement are remembered first, so that a slot later found at
    // 75 is known to have changed with it. The fallback of -1 keeps a slot without a number from
    // passing for a zero.
    std::vector<int> zero;
    for (int slot = first; slot < last; ++slot) {
        if (store.GetInt(slot, -1) == 0) {
            zero.push_back(slot);
        }
    }
    Place(3, 0, 0);
    ASSERT_EQ(Score(ST::TotalScore), 75);
    // The slots made with the board that took the placement's 75 points: the total, the step, and the step's and the
    // game's block score.
    std::vector<int> slots;
    for (int slot : zero) {
        if (store.GetInt(slot, -1) == 75) {
            slots.push_back(slot);
        }
    }
    ASSERT_EQ(slots.size(), 4u);
    // What the game reads is what the store holds, not a copy beside it.
    for (int slot : slots) {
        store.SetInt(slot, 500);
    }
    EXPECT_EQ(Score(ST::TotalScore), 500);
    EXPECT_EQ(Score(ST::StepScore), 500);
    // An undo writes the counters from before the placement back into their slots.
    runtime->Send(std::make_shared<UndoInputEvent>());
    Frame(16);
    EXPECT_EQ(Score(ST::TotalScore), 0);
    // The slots were forced to 500 above, so reading 0 here shows that the undo overwrites
    // whatever the store holds with the saved counters.
    for (int slot : slots) {
        EXPECT_EQ(store.GetInt(slot, -1), 0) << slot;
    }
}

// The first clear of a run pays no streak bonus, the second 350, and from the seventh on the bonus
// stays at 2250. The counters for streaks of 3 to 7 each go up once as the run passes that length
// and are not raised again by the eighth and ninth clears. A placement that clears nothing sets
// the bonus back to 0.
TEST_F(RulesTest, AStreakOfNineGivesItsBonusesAndCounts) {
    MakeGame();
    BlockPlacementScoreModel score;
    std::vector<int> bonuses;
    for (int i = 0; i < 9; ++i) {
        score.AddPiece(*Shape(1), {1}, Cleared(1, false), 1, 0);
        bonuses.push_back(score.GetScore().Get(ST::StepStreakBonusScore));
    }
    EXPECT_EQ(bonuses, (std::vector<int>{0, 350, 650, 900, 1250, 1700, 2250, 2250, 2250}));
    for (ST t : {ST::Streak3, ST::Streak4, ST::Streak5, ST::Streak6, ST::Streak7}) {
        EXPECT_EQ(score.GetScore().Get(t), 1);
    }
    EXPECT_EQ(score.GetScore().Get(ST::MaxStreak), 9);
    score.AddPiece(*Shape(1), {}, {}, 0, 0);
    EXPECT_EQ(score.GetScore().Get(ST::StreakBonus), 0);
}

TEST_F(RulesTest, ACrossingClearEmptiesNineteenCellsAndListsTwenty) {
    StartGame(Record({}));
    Recorder<CollectedLinesEvent> lines;
    lines.Listen(*runtime, EventConstants::COLLECTED_LINES);
    Place(6, 0, 4);  // row 4, x 0 to 3
    Place(7, 5, 4);  // row 4, x 5 to 9
    Place(4, 4, 0);  // column 4, y 0 to 3
    Place(5, 4, 5);  // column 4, y 5 to 9
    // Row 4 still lacks x 4 and column 4 lacks y 4, the same cell, so 4 + 5 + 4 + 5 = 18 cells lie
    // on the board and no line is complete.
    EXPECT_TRUE(lines.seen.empty());
    EXPECT_EQ(BusyCount(), 18);
    Place(1, 4, 4);
    ASSERT_EQ(lines.seen.size(), 1u);
    // The last cell makes 19 busy cells, but the crossing one belongs to both lines and is listed
    // for each. Listeners must therefore expect the same cell twice.
    EXPECT_EQ(lines.seen[0].CollectedCells.size(), 20u);
    EXPECT_EQ(lines.seen[0].CollectedLineIds, (std::vector<int>{5, 15}));
    EXPECT_EQ(BusyCount(), 0);
    EXPECT_EQ(Score(ST::MaxRowsCollected), 1);
    EXPECT_EQ(Score(ST::MaxColumnsCollected), 1);
    EXPECT_EQ(Score(ST::StepScore), 25 + 300 + 500);
    EXPECT_EQ(Score(ST::Cleared2LinesWithSingleCellPiece), 1);
}

TEST_F(RulesTest, RefusedPlacementsChangeNothingButStillOfferAnUndo) {
    StartGame(Record({}));
    Recorder<UpdateHistoryEvent> history;
    history.Listen(*runtime, EventConstants::UPDATE_HISTORY);
    // Type 5 is five cells upright and takes (0,0) to (0,4), so the next one, dropped at (0,3),
    // collides at y 3 and 4.
    Place(5, 0, 0);
    int busy = BusyCount();
    Place(5, 0, 3);  // over the first piece
    // Cell (5,5) is free, so only the unknown piece id can be the reason for refusing this one.
    runtime->Send(std::make_shared<AddPieceInputEvent>(999, 5, 5));
    Frame(16);
    EXPECT_EQ(BusyCount(), busy);
    EXPECT_TRUE(log.Contains("BlockPlacementModel.AddPiece: cells are busy"));
    EXPECT_TRUE(log.Contains("BlockPlacementModel.AddPiece: piece was not found"));
    ASSERT_FALSE(history.seen.empty());
    EXPECT_TRUE(history.seen.back().IsAvailable);
}

TEST_F(RulesTest, ABoardChangedBehindTheModelsBackAbortsTheGame) {
    StartGame(Record({}));
    Place(1, 0, 0);
    // Marks a cell busy directly in the field, so no placement accounts for it. The following drop
    // at (5,5) would be legal by itself; it is the mismatch that makes the model give up, submit
    // the game as aborted and leave that cell empty.
    Board().MutableFieldForTests()[9][9].SetState(CellState::Busy, 3, 77);
    Place(1, 5, 5);
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_TRUE(sdk->submissions[0].aborted);
    EXPECT_FALSE(Busy(5, 5));
}

TEST_F(RulesTest, UndoTakesBackOnePlacementAndOffersTheSamePiecesAgain) {
    StartGame(Record({}));
    Recorder<UpdateScoreEvent> scores;
    scores.Listen(*runtime, EventConstants::UPDATE_SCORE);
    // Taken before anything is placed, so the loop below runs once for each piece of the first
    // offer even though the current list shrinks and is then refilled.
    auto offer = Board().CurrentPieces();
    // Place the whole first offer wherever each piece first fits, then undo the last placement.
    std::vector<std::tuple<int, int, int>> firstRefill;
    for (size_t i = 0; i < offer.size(); ++i) {
        auto piece = Board().CurrentPieces().front();
        bool placed = false;
        for (int x = 0; x < 10 && !placed; ++x) {
            for (int y = 0; y < 10 && !placed; ++y) {
                if (!CellUtils::IsCellsBusyByPiece(Board().FieldCells(), piece->CellList(), x, y)) {
                    runtime->Send(std::make_shared<AddPieceInputEvent>(piece->PieceId, x, y));
                    Frame(16);
                    placed = true;
                }
            }
        }
    }
    // Using up the offer has already brought the next set. Its ids, types and colours are kept to
    // compare with the set that comes after the undo.
    for (const auto& p : Board().CurrentPieces()) {
        firstRefill.emplace_back(p->PieceId, p->PieceType, p->Color);
    }
    int total = Score(ST::TotalScore);
    int step = Score(ST::StepScore);
    int busy = BusyCount();
    runtime->Send(std::make_shared<UndoInputEvent>());
    Frame(16);
    // The refill is withdrawn along with the placement: only the piece that was placed last is on
    // offer again.
    EXPECT_EQ(Board().CurrentPieces().size(), 1u);
    EXPECT_EQ(Score(ST::TotalScore), total - step);
    EXPECT_TRUE(scores.seen.back().IsBackup);
    EXPECT_EQ(scores.seen.back().PreviousStepScore, step);
    EXPECT_LT(BusyCount(), busy);
    size_t events = scores.seen.size();
    runtime->Send(std::make_shared<UndoInputEvent>());
    Frame(16);
    EXPECT_EQ(scores.seen.size(), events);  // a second undo does nothing
    // Placing the same piece again brings back the same three new pieces.
    auto piece = Board().CurrentPieces().front();
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            // The loops have no early exit, so the size check stops them: once the single piece is
            // placed, the refill raises the count and no further position is tried.
            if (Board().CurrentPieces().size() == 1 &&
                !CellUtils::IsCellsBusyByPiece(Board().FieldCells(), piece->CellList(), x, y)) {
                runtime->Send(std::make_shared<AddPieceInputEvent>(piece->PieceId, x, y));
                Frame(16);
            }
        }
    }
    std::vector<std::tuple<int, int, int>> again;
    for (const auto& p : Board().CurrentPieces()) {
        again.emplace_back(p->PieceId, p->PieceType, p->Color);
    }
    EXPECT_EQ(again, firstRefill);
}

TEST_F(RulesTest, PiecesComeByLevelWithoutRecentRepeats) {
    MakeGame();
    RandomUtils random(42);
    PieceConfig config;
    PieceFactory factory(config);
    PieceCreation creation(random, config, factory);
    // Total weight of the piece types for levels 1 to 5, level 1 at index 0. Changing any weight
    // in the configuration normally means changing its total here.
    const int sums[] = {645, 635, 620, 660, 645};
    for (int level = 1; level <= 5; ++level) {
        int sum = 0;
        auto weights = config.GetPiecesWeightsByLevel(level);
        for (auto [type, weight] : *weights) {
            sum += weight;
        }
        EXPECT_EQ(sum, sums[level - 1]);
    }
    std::vector<int> types;
    for (int i = 0; i < 200; ++i) {
        auto piece = creation.CreatePiece();
        EXPECT_EQ(piece->PieceId, i + 1);
        EXPECT_GE(piece->Color, 0);
        EXPECT_LT(piece->Color, 11);
        types.push_back(piece->PieceType);
        // The first 36 pieces belong to level 1 and the 37th is the first of level 2. Since i
        // counts from 0, the change shows between 35 and 36.
        if (i == 35) {
            EXPECT_EQ(creation.Level(), 1);
        }
        if (i == 36) {
            EXPECT_EQ(creation.Level(), 2);
        }
    }
    EXPECT_EQ(creation.Level(), 5);
    for (size_t i = 3; i < types.size(); ++i) {
        // Holds the types of piece i and the three before it. A set drops repeats, so a size of 4
        // means that all of them differ.
        std::set<int> window(types.begin() + long(i) - 3, types.begin() + long(i) + 1);
        EXPECT_EQ(window.size(), 4u) << "a type came back within four pieces at " << i;
    }
}

TEST_F(RulesTest, TheSameSeedGivesTheSameGame) {
    // Plays the start of a game in a fresh engine and flattens what the seed decided into one
    // list. The fixture's scene pointer has to be replaced after the reset and before the start.
    // Bonus tiles and a start pattern are both requested, so the comparison covers the board as
    // well as the offered pieces.
    auto run = [this](int seed) {
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Game");
        tivra::Engine::Get().Scenes().SetActive(scene);
        tivra::Value record = Record({{"B", "1"}, {"R", "1"}});
        record["Seed"] = seed;
        StartGame(record);
        std::vector<int> seen;
        for (const auto& p : Board().CurrentPieces()) {
            // Colours stay below 11, so type times 100 plus colour gives each pair its own number.
            seen.push_back(p->PieceType * 100 + p->Color);
        }
        for (int x = 0; x < 10; ++x) {
            for (int y = 0; y < 10; ++y) {
                const CellModel& c = Board().FieldCells()[size_t(x)][size_t(y)];
                seen.push_back(int(c.Type) * 10 + int(c.State));
            }
        }
        return seen;
    };
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));
}

TEST_F(RulesTest, BonusTilesSitOneAQuarterInDistinctRowsAndColumns) {
    StartGame(Record({{"B", "1"}}));
    std::set<int> rows, columns, quarters;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            if (Board().FieldCells()[size_t(x)][size_t(y)].Type == CellType::BonusType) {
                rows.insert(y);
                columns.insert(x);
                // Numbers the quarters 0 to 3: a tile at (7,2) gives 1 * 2 + 0 = 2, one at (3,8)
                // gives 0 * 2 + 1 = 1.
                quarters.insert((x / 5) * 2 + y / 5);
            }
        }
    }
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(columns.size(), 4u);
    EXPECT_EQ(quarters.size(), 4u);
    EXPECT_TRUE(model->IsBonusEnabled());
}

// A pattern with a full row or column would begin the game with a line already complete. The range
// of time tiles must also not be reversed, as its maximum may equal but never fall below its
// minimum.
TEST_F(RulesTest, NoStartPatternHoldsAFullLine) {
    for (const Pattern& p : PrefilledPatternData::Load().patterns) {
        for (int i = 0; i < 10; ++i) {
            bool fullRow = true, fullColumn = true;
            for (int j = 0; j < 10; ++j) {
                fullRow = fullRow && p.GetInverted(j, i);
                fullColumn = fullColumn && p.GetInverted(i, j);
            }
            EXPECT_FALSE(fullRow) << p.name << " row " << i;
            EXPECT_FALSE(fullColumn) << p.name << " column " << i;
        }
        EXPECT_GE(p.timeBlockMax, p.timeBlockMin) << p.name;
    }
}

TEST_F(RulesTest, ATimeTileOnACrossingGrantsItsTimeTwice) {
    PrefilledPatternData data;
    Pattern p;
    // With minimum and maximum both 1, the otherwise empty pattern gets exactly one time tile,
    // wherever the game puts it.
    p.timeBlockMin = 1;
    p.timeBlockMax = 1;
    data.patterns.push_back(p);
    PrefilledPatternData::OverrideForTests(&data);
    StartGame(Record({{"R", "1"}, {"TBV", "2.5"}}));
    // The override points at a local object, so it is cleared as soon as the start has used it;
    // left in place, it would dangle after this test.
    PrefilledPatternData::OverrideForTests(nullptr);
    EXPECT_EQ(model->values.TIME_BONUS_TILE_COUNT, 1);
    int tx = -1, ty = -1;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            if (Board().FieldCells()[size_t(x)][size_t(y)].Type == CellType::TimeExtensionType) {
                tx = x;
                ty = y;
            }
        }
    }
    ASSERT_GE(tx, 0);
    int before = model->Timer()->GetTimeLeft();
    // Fill the tile's row and column but the tile itself, with single cells, then drop the last one on it.
    for (int i = 0; i < 10; ++i) {
        if (i != tx) {
            Place(1, i, ty);
        }
        if (i != ty) {
            Place(1, tx, i);
        }
    }
    int afterFilling = model->Timer()->GetTimeLeft();
    // Both lines still lack the tile's own cell, so nothing has cleared and no time has been
    // granted up to here.
    EXPECT_EQ(afterFilling, before);
    Place(1, tx, ty);
    // The tile counts once for its row and once for its column: 2 * 2.5 s = 5000 ms. Afterwards
    // its cell is an ordinary one again, so the time cannot be collected a second time.
    EXPECT_EQ(model->Timer()->GetTimeLeft(), afterFilling + 5000);
    EXPECT_EQ(Board().FieldCells()[size_t(tx)][size_t(ty)].Type, CellType::Base);
    // The key stat of a game with time tiles is its length.
    auto stats = Board().GetScoreReport().GetKeyStats(false);
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].name, "Game Duration");
}

// An empty pattern list is logged but does not stop the start: the board is initialized, three
// pieces are offered and a placement works.
TEST_F(RulesTest, PrefilledWithoutPatternsStartsOnAnEmptyBoard) {
    PrefilledPatternData none;
    PrefilledPatternData::OverrideForTests(&none);
    StartGame(Record({{"R", "1"}}));
    PrefilledPatternData::OverrideForTests(nullptr);
    EXPECT_TRUE(log.Contains("MISSING DATA IN PREFILLED PATTERNS!"));
    EXPECT_TRUE(Board().IsInitialized());
    EXPECT_EQ(Board().CurrentPieces().size(), 3u);
    Place(1, 0, 0);
    EXPECT_TRUE(Busy(0, 0));
}

struct ClockCase {
    // Null means that the record carries no "T" at all, which differs from carrying a bad one.
    tivra::Value t;
    int clock;
};

TEST_F(RulesTest, TheClockTakesItsLengthFromTheRecordWithItsExtraSecond) {
    // The clock starts at the seconds times 1000 plus 999, so "60" gives 60999. A missing,
    // negative or unreadable length falls back to 180 seconds, and a huge one is held at a value
    // that still fits a 32-bit int.
    for (const ClockCase& c : {ClockCase{tivra::Value(), 180999}, ClockCase{"60", 60999}, ClockCase{"-1", 180999},
                               ClockCase{"abc", 180999}, ClockCase{"99999999999", 2147481999}}) {
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Game");
        tivra::Value record = Record({});
        if (!c.t.IsNull()) {
            record["T"] = c.t;
        }
        // The game is made and started in separate steps so that the recorder is listening before
        // the first clock event goes out during the start.
        MakeGame();
        Recorder<UpdateClockEvent> clock;
        clock.Listen(*runtime, Tivra3GameEventsTypes::updateGameClock);
        Start(record);
        ASSERT_FALSE(clock.seen.empty());
        EXPECT_EQ(clock.seen.front().TimeLeft, c.clock) << ToJson(c.t);
        // The runtime's own copy of the record has this length in each case, whatever was passed
        // in; the real one is kept by the game's clock.
        EXPECT_EQ(runtime->StartRecord()["T"].AsString(), "2000000000");
    }
}

TEST_F(RulesTest, ABadTimeTileValueKeepsFiveSeconds) {
    StartGame(Record({{"TBV", "lots"}}));
    EXPECT_EQ(model->values.TIME_TILE_VALUE_SECONDS, 5.0);
}

TEST_F(RulesTest, LostPauseTimeIsTakenOnlyAfterTheIntro) {
    StartGame(Record({{"T", "60"}}));
    tivra::Value record;
    // Sent during the intro, this has no effect, although the amount is far more than the whole
    // game.
    runtime->DispatchEvent(Tivra3PrimeLegacy::ReduceGameDurationEvent(500000));
    EXPECT_EQ(model->Timer()->GetTimeLeft(), 60999);
    Frames(70);  // past the intro
    runtime->DispatchEvent(Tivra3PrimeLegacy::ReduceGameDurationEvent(500000));
    // Taking off more than is left stops at 1 ms, not at zero or below, so the game still ends
    // through its next tick and is submitted as a normal finish.
    EXPECT_EQ(model->Timer()->GetTimeLeft(), 1);
    Frames(80);
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_FALSE(sdk->submissions[0].aborted);
}

TEST_F(RulesTest, TimeRunsOutOnThe181stTickAfterTheIntro) {
    StartGame(Record({}));
    Recorder<UpdateClockEvent> clock;
    clock.Listen(*runtime, Tivra3GameEventsTypes::updateGameClock);
    Recorder<AutoDropPieceEvent> drops;
    runtime->AddEventListener(EventConstants::AUTO_DROP_PIECE, {&drops, &Recorder<AutoDropPieceEvent>::On});
    // 1000 ms intro, then 180 ticks leave 999 ms; the 181st ends the game.
    while (sdk->submissions.empty() && runtime->GetScheduler().GetCurrentTime() < 200000) {
        Frame(50);
    }
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_EQ(drops.seen.size(), 1u);
    // A full tick off the remaining 999 ms would give -1; listeners are sent 0 instead.
    EXPECT_EQ(clock.seen.back().TimeLeft, 0);
    EXPECT_EQ(clock.seen[clock.seen.size() - 2].TimeLeft, 999);
    // 1000 ms of intro and 181 ticks of 1000 ms make 182000.
    EXPECT_GE(runtime->GetScheduler().GetCurrentTime(), 182000);
    EXPECT_EQ(sdk->analytics.events.back().first, "Tilepath Game Metrics");
    EXPECT_FALSE(sdk->analytics.events.back().second["No Moves"].AsBool());
}

}  // namespace
}  // namespace Tivra3PrimeTilepath
