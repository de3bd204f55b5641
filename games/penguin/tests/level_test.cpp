// The level stream: a seed's rows, the order of draws each row makes, and settings that would stall or break a
// layout.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "games/penguin/rules/levels.h"

namespace Tivra3PrimeGlaciby {
namespace {

char Letter(RowKind kind) {
    switch (kind) {
        case RowKind::Land:
            return 'L';
        case RowKind::StartLine:
            return 'S';
        case RowKind::Road:
            return 'R';
        case RowKind::Rails:
            return 'T';
        case RowKind::IceWater:
            return 'I';
        case RowKind::MovingWater:
            return 'W';
    }
    return '?';
}

// The window moved as the penguin steps up to `row`.
PlaygroundController::Advance To(PlaygroundController& p, int row) {
    return p.HandleLocalPlayerCharacterPositionUpdate({0, p.MaxYReached()}, {0, row});
}

std::string Kinds(PlaygroundController& p, int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) {
        while (!p.Row(i)) {
            To(p, p.MaxYReached() + 1);
        }
        s += Letter(p.Row(i)->kind);
    }
    return s;
}

LevelSettings Defaults() {
    LevelSettings s;
    return s;
}

TEST(PenguinLevel, ASeedGivesTheSameRowsHoweverTheWindowMoves) {
    const PlaygroundSO& level = PlaygroundFor(0);
    struct Case {
        uint32_t seed;
        int finish;
        const char* rows;
    };
    // Rows 0 to 39: the four authored rows, then the weighted pool, where a row may repeat the one two back
    // ("RLRLR"); with a finish at 30 the rows from 30 are the finish line and the clear rows after it, and the rows
    // before it are the same as without one.
    const Case cases[] = {
        {12345, -1, "LSLLRLRLRRLRILRLLRLRRLWLWLLRLLLLWLWLLLLW"},
        {777, -1, "LSLLLILLTLRWLWLRLRLRIRIWLLLLLRTILRRLRLLW"},
        {12345, 30, "LSLLRLRLRRLRILRLLRLRRLWLWLLRLLLLLLLLLLLL"},
    };
    for (const Case& c : cases) {
        PlaygroundController stepwise(level, Defaults(), c.seed, c.finish, nullptr);
        stepwise.Initialize();
        const std::string rows = Kinds(stepwise, 0, 39);
        PlaygroundController jumping(level, Defaults(), c.seed, c.finish, nullptr);
        jumping.Initialize();
        // A row that stands already is not made again and draws nothing: the rows after it stay the seed's.
        EXPECT_FALSE(jumping.SpawnRow(10));
        To(jumping, 25);
        EXPECT_EQ(Kinds(jumping, 20, 39), rows.substr(20)) << c.seed;
        EXPECT_EQ(rows.substr(0, 4), "LSLL");
        if (c.finish == 30) {
            EXPECT_EQ(rows.substr(30), "LLLLLLLLLL");
            EXPECT_TRUE(stepwise.Row(30)->_tileRow->finishLine);
        }
        EXPECT_EQ(rows, c.rows) << c.seed;
    }
}

// A small level of plain templates: snow before the start, a random pool, a road as the fallback.
struct SmallLevel {
    RowTemplate land, road, rails;
    PlaygroundSO level;
    SmallLevel() {
        road.kind = RowKind::Road;
        rails.kind = RowKind::Rails;
        level._beforeStartRow = CustomRowData(&land, LandTileRowInitializationAttributes{});
        level._fallbackRow = std::make_shared<RowData>(&road);
    }
    std::string Kinds(int seed, int finishRow, int to) {
        PlaygroundController p(level, Defaults(), uint32_t(seed), finishRow, nullptr);
        p.Initialize();
        return ::Tivra3PrimeGlaciby::Kinds(p, 0, to);
    }
};

TEST(PenguinLevel, ARowRepeatsTheOneTwoBackAtMostThreeTimesAndAPickOfThatRowFallsBack) {
    SmallLevel small;
    // The pool's only entry always repeats; the entry two rows back decides. Rows 0 and 1 follow the rows before
    // the start, which never repeat; rows 2 to 4 repeat row 0 to 2's entry, then the cap holds and the pick, being
    // that entry again, falls back to the road; a row after the road picks the pool again.
    small.level._randomizedRows = {WeightedRowData(&small.land, 1, 1.0f, 5)};
    EXPECT_EQ(small.Kinds(11, -1, 11), "LLLLLRLLLLLR");
    // A cap of 3 lets it repeat once.
    small.level._randomizedRows = {WeightedRowData(&small.land, 1, 1.0f, 3)};
    EXPECT_EQ(small.Kinds(11, -1, 7), "LLLRLLLR");
}

TEST(PenguinLevel, StartingRowsWinOverTheFinishLineAndTheRowsBeyondItAreTheAfterRow) {
    SmallLevel small;
    small.level._startingRows = {MultipleCustomRowData(&small.rails, RailsTileRowInitializationAttributes{}, 2)};
    small.level._finishLineRow = CustomRowData(&small.road, RoadTileRowInitializationAttributes{});
    small.level._afterFinishLineRow = CustomRowData(&small.land, LandTileRowInitializationAttributes{});
    small.level._randomizedRows = {WeightedRowData(&small.rails, 1, 0.5f, 5)};
    EXPECT_EQ(small.Kinds(4, 1, 5), "TTLLLL");
    EXPECT_EQ(small.Kinds(4, 3, 5), "TTTRLL");
}

TEST(PenguinLevel, APoolOfOneWeightDrawsNothingForItsPickAndAWiderOneDoes) {
    // Snow rows with obstacles: their layouts show where the level stream stands.
    RowTemplate land = [] {
        RowTemplate t;
        t.obstacleTemplates = 3;
        t.hasChasm = true;
        return t;
    }();
    auto rows = [&](std::vector<WeightedRowData> pool, std::shared_ptr<const RowData> fallback) {
        PlaygroundSO level;
        level._beforeStartRow = CustomRowData(&land, LandTileRowInitializationAttributes{});
        level._randomizedRows = std::move(pool);
        level._fallbackRow = std::move(fallback);
        PlaygroundController p(level, Defaults(), 21, -1, nullptr);
        p.Initialize();
        std::string s;
        for (int i = 0; i < 19; ++i) {
            for (ETileType t : p.Row(i)->tiles) {
                s += char('0' + int(t));
            }
        }
        return s;
    };
    const auto plain = std::make_shared<RowData>(&land);
    const std::string empty = rows({}, plain);
    // One entry of weight 1 that never repeats: neither the repeat test nor the pick draws.
    EXPECT_EQ(rows({WeightedRowData(&land, 1, 0.0f, 5)}, plain), empty);
    // Two entries: every pick draws, so the layouts after it move.
    EXPECT_NE(rows({WeightedRowData(&land, 1, 0.0f, 5), WeightedRowData(&land, 1, 0.0f, 5)}, plain), empty);
}

TEST(PenguinLevel, AnEntryWithoutATemplateOrWithAnotherRowsSettingsMakesNoRow) {
    SmallLevel small;
    tivra::LogCapture log;
    // An authored road carrying snow's settings: no row 0; the plain fallback with no template: none either.
    small.level._startingRows = {MultipleCustomRowData(&small.road, LandTileRowInitializationAttributes{}, 1),
                                 MultipleCustomRowData(&small.road, RoadTileRowInitializationAttributes{}, 1)};
    small.level._fallbackRow = std::make_shared<RowData>();
    PlaygroundController p(small.level, Defaults(), 3, -1, nullptr);
    p.Initialize();
    EXPECT_EQ(p.Row(0), nullptr);
    ASSERT_NE(p.Row(1), nullptr);
    EXPECT_EQ(p.Row(1)->kind, RowKind::Road);
    EXPECT_EQ(p.Row(2), nullptr);
    EXPECT_TRUE(log.Contains("Missing implementation"));
    EXPECT_TRUE(log.Contains("not of its row's kind"));
    // An authored road keeps its own speed; the record's would be 2 to 4.
    RoadTileRowInitializationAttributes fast;
    fast.MinMovingObstacleSpeed = fast.MaxMovingObstacleSpeed = 7;
    small.level._startingRows = {MultipleCustomRowData(&small.road, fast, 3)};
    PlaygroundController q(small.level, Defaults(), 3, -1, nullptr);
    q.Initialize();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(std::fabs(float(q.Row(i)->_currentObstacleSpeed)), 7.0f) << i;
    }
}

TEST(PenguinLevel, TheEdgesOfThePlayAreaFollowTheFurthestRow) {
    PlaygroundController p(PlaygroundFor(0), Defaults(), 5, -1, nullptr);
    p.Initialize();
    EXPECT_EQ(p.RightOutOfBoundsDisplayPosition(), tivra::Vec3(12, 0, 0));
    EXPECT_EQ(p.OutOfBoundsViewPosition(), tivra::Vec3(0, 0, 0));
    To(p, 4);
    EXPECT_EQ(p.OutOfBoundsViewPosition(), tivra::Vec3(0, 0, 4));
    To(p, 2);
    EXPECT_EQ(p.OutOfBoundsViewPosition(), tivra::Vec3(0, 0, 4));
}

TEST(PenguinLevel, TheWindowKeepsThirtySixRowsAndMovesAtMostThatManyAtOnce) {
    PlaygroundController p(PlaygroundFor(0), Defaults(), 5, -1, nullptr);
    p.Initialize();
    EXPECT_EQ(p.LiveRows().size(), 36u);
    EXPECT_EQ(p.LiveRows().front(), -16);
    EXPECT_TRUE(To(p, 0).spawned.empty());
    const PlaygroundController::Advance a = To(p, 3);
    EXPECT_EQ(a.spawned, (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(a.retired, (std::vector<int>{-16, -15, -14}));
    // A row far ahead (a rival's reported row) moves the window 36 rows this call, the rest on later ones.
    To(p, 1000000000);
    EXPECT_EQ(p.MaxYReached(), 39);
    EXPECT_EQ(p.LiveRows().size(), 36u);
}

TEST(PenguinLevel, TilesBehindTheReturnAllowanceAreOutOfBounds) {
    PlaygroundController p(PlaygroundFor(1), Defaults(), 5, -1, nullptr);
    p.Initialize();
    EXPECT_EQ(p.GetTileTypeAt(3, -1, 0), ETileType::OutOfBounds);
    EXPECT_EQ(p.GetTileTypeAt(3, 10, 18), ETileType::Normal);
    EXPECT_EQ(p.GetTileTypeAt(3, 9, 18), ETileType::OutOfBounds);
    EXPECT_EQ(p.GetTileTypeAt(12, 5, 0), ETileType::OutOfBounds);
    EXPECT_EQ(p.GetTileTypeAt(-1, 5, 0), ETileType::OutOfBounds);
}

TEST(PenguinLevel, FeaturesLandOnTheFirstRowTheyAllowAndIceGivesThemBack) {
    RowTemplate ice;
    ice.kind = RowKind::IceWater;
    ice.iceBlockTemplates = 1;
    LevelSettings none = Defaults();
    none.ice.WalkableTilesRate = 0;
    std::deque<InjectedRowFeature> queue{{5, 1, kAnyRowType}};
    Tivra3PrimeRandom rnd(3);
    RowLayout row = LayOutRow(7, ice, CustomAttributes{.ice = none.ice}, none, queue, rnd);
    EXPECT_TRUE(row._iceBlocks.empty());
    EXPECT_EQ(queue.size(), 1u);
    // On land one feature takes a column of 0 to 10.
    RowTemplate land;
    for (uint32_t seed = 1; seed < 40; ++seed) {
        std::deque<InjectedRowFeature> q{{0, 9, kAnyRowType}};
        Tivra3PrimeRandom r(seed);
        RowLayout l = LayOutRow(3, land, CustomAttributes{}, Defaults(), q, r);
        ASSERT_EQ(l.features.size(), 1u);
        EXPECT_LE(l.features[0].column, 10);
        EXPECT_EQ(l.tiles[size_t(l.features[0].column)], ETileType::Normal_InjectedFeature);
    }
    // Through the playground: an egg allowed on land only waits for the first land row at or after its row.
    std::vector<InjectedRowFeature> features{{6, 42, uint32_t(ERowType::Land)}};
    PlaygroundController p(PlaygroundFor(0), Defaults(), 77, -1, &features);
    p.Initialize();
    EXPECT_TRUE(features.empty());
    int landed = -1;
    for (int i = 6; i < 20; ++i) {
        if (p.Row(i)->kind == RowKind::Land) {
            landed = i;
            break;
        }
    }
    ASSERT_GE(landed, 6);
    ASSERT_EQ(p.Row(landed)->features.size(), 1u);
    EXPECT_EQ(p.Row(landed)->features[0].id, 42);
}

TEST(PenguinLevel, LandRowsDrawObstaclesChasmsAndDecorationsInOrder) {
    RowTemplate land;
    land.obstacleTemplates = 1;
    land.hasChasm = true;
    land.decorationTemplates = 1;
    std::deque<InjectedRowFeature> q;
    Tivra3PrimeRandom rnd(11), copy(11);
    const RowLayout row = LayOutRow(4, land, CustomAttributes{}, Defaults(), q, rnd);
    const int a = copy.GetNextRange(0, 4);
    const int rate = copy.GetNextRange(0, 75);
    const int chasms = int(std::floor(float(a) * float(rate) / 100.0f));
    EXPECT_EQ(int(row.obstacles.size()), a - chasms);
    EXPECT_EQ(int(row.chasms.size()), chasms);
    for (int n = 11; n >= 1; --n) {
        copy.GetNextRange(0, n + 1);
    }
    // One template each: no template draws, a decoration draw for every free column and 30 outside.
    for (int x = 0; x < 12 - a; ++x) {
        copy.GetNextRange(0, 100);
    }
    for (int i = 0; i < 30; ++i) {
        copy.GetNextRange(0, 100);
    }
    EXPECT_EQ(rnd.GetNext(), copy.GetNext());
}

TEST(PenguinLevel, SettingsThatWouldStallOrBreakALayoutStillLayOut) {
    RowTemplate road;
    road.kind = RowKind::Road;
    road.singleTemplates = road.doubleTemplates = road.tripleTemplates = 1;
    LevelSettings s = Defaults();
    s.road.MinMovingObstacleDistance = -20;
    s.road.MaxMovingObstacleDistance = -10;
    std::deque<InjectedRowFeature> q;
    Tivra3PrimeRandom rnd(4);
    const RowLayout cars = LayOutRow(9, road, CustomAttributes{.road = s.road}, s, q, rnd);
    EXPECT_FALSE(cars.vehicles.empty());
    EXPECT_LE(cars.vehicles.size(), 36u);
    // Default gaps: starts at 0, each start at least 7 on, the last below 36.
    {
        Tivra3PrimeRandom r(4);
        const RowLayout d = LayOutRow(9, road, CustomAttributes{}, Defaults(), q, r);
        EXPECT_EQ(d.vehicles.front().startColumn, 0);
        for (size_t k = 1; k < d.vehicles.size(); ++k) {
            EXPECT_GE(d.vehicles[k].startColumn - d.vehicles[k - 1].startColumn, 7);
        }
        EXPECT_LT(d.vehicles.back().startColumn, 36);
    }
    RowTemplate water;
    water.kind = RowKind::MovingWater;
    water.doubleTemplates = water.tripleTemplates = 1;
    LevelSettings w = Defaults();
    w.water.MinMovingWaterObstacleDistance = -9;
    w.water.MaxMovingWaterObstacleDistance = -5;
    // "MAXWS" above three times "MINWS": the slow rows' bounds cross; they are put in order.
    w.water.MinWaterSpeed = 1;
    w.water.MaxWaterSpeed = 5;
    for (int index : {10, 11}) {
        Tivra3PrimeRandom r(6);
        const RowLayout l = LayOutRow(index, water, CustomAttributes{.water = w.water}, w, q, r);
        const double speed = std::fabs(l._currentWaterSpeed);
        EXPECT_TRUE(index % 2 == 0 ? speed >= 1.0 && speed <= 1.5 : speed >= 3.0 && speed < 5.0) << speed;
        EXPECT_FALSE(l._walkableTiles[41]);
    }
    RowTemplate rails;
    rails.kind = RowKind::Rails;
    LevelSettings t = Defaults();
    t.rails.MinTrainSpawnTime = 0;
    t.rails.MaxTrainSpawnTime = 0;
    Tivra3PrimeRandom r(8);
    const RowLayout parked = LayOutRow(12, rails, CustomAttributes{.rails = t.rails}, t, q, r);
    for (float time : {0.0f, 3.3f, 50.0f}) {
        EXPECT_FALSE(parked.TrainActive(time));
        EXPECT_FALSE(parked.TrafficLightRed(time));
        EXPECT_TRUE(std::isfinite(parked.TrainX(time)));
    }
    // Tuning values far beyond an int saturate rather than wrap.
    EXPECT_EQ(Percent(1e12f), 2147483647);
    EXPECT_EQ(Percent(-1e12f), -2147483647 - 1);
    EXPECT_EQ(Percent(0.665f), 66);
    EXPECT_EQ(Percent(0.005f), 0);
}

TEST(PenguinLevel, TrainsAndLightsRunOnTheClock) {
    RowLayout row;
    row.kind = RowKind::Rails;
    row._trainSpeed = 10;
    row._trainSpawnInterval = 12;
    row._timeOffset = 0;
    row.trainWarningTime = 0.66f;
    EXPECT_TRUE(row.TrainActive(0));
    EXPECT_TRUE(row.TrainActive(7.1f));
    EXPECT_FALSE(row.TrainActive(7.3f));
    EXPECT_TRUE(row.TrafficLightRed(6.5f));
    EXPECT_FALSE(row.TrafficLightRed(6.7f));
    EXPECT_FALSE(row.TrafficLightRed(11.2f));
    EXPECT_TRUE(row.TrafficLightRed(11.4f));
    EXPECT_FLOAT_EQ(row.TrainX(1), -20);
    // Orcas idle OrcaBlowTime, then blow OrcaBlowLength, shifted by their offset.
    RowLayout water;
    water.kind = RowKind::MovingWater;
    const FloatingTile orca{0, 3, true, 0, 1.0f};
    EXPECT_FALSE(water.OrcaBlowing(orca, 2.4f));
    EXPECT_TRUE(water.OrcaBlowing(orca, 2.6f));
    EXPECT_FALSE(water.OrcaBlowing(orca, 4.1f));
}

// Ice water: the share of walkable columns rounds to a count of blocks (0.66 of 12 is 8), every column's test is
// drawn even when all twelve take a block, the last drawing nothing. Moving water: orcas only on even rows, where
// every floating tile spends its draw and only three-cell ones become orcas; a ring drifting either way looks the
// same a whole turn later. A floating tile of another size than two or three is an error.
TEST(PenguinLevel, WaterRowsPlaceTheirBlocksAndFloatingTilesInOrder) {
    RowTemplate ice;
    ice.kind = RowKind::IceWater;
    ice.iceBlockTemplates = 1;
    for (const auto [rate, blocks] : {std::pair{0.66f, 8}, std::pair{1.0f, 12}, std::pair{0.0f, 0}}) {
        LevelSettings s = Defaults();
        s.ice.WalkableTilesRate = rate;
        std::deque<InjectedRowFeature> q;
        Tivra3PrimeRandom rnd(5), copy(5);
        const RowLayout row = LayOutRow(3, ice, CustomAttributes{.ice = s.ice}, s, q, rnd);
        EXPECT_EQ(int(row._iceBlocks.size()), blocks) << rate;
        for (int i = 0; i < 12; ++i) {
            copy.GetNextRange(0, 12 - i);
        }
        EXPECT_EQ(rnd.GetNext(), copy.GetNext()) << rate;
    }
    RowTemplate water;
    water.kind = RowKind::MovingWater;
    water.doubleTemplates = water.tripleTemplates = 2;
    LevelSettings all = Defaults();
    all.water.OrcaSpawnRate = 1;
    for (int index : {20, 21}) {
        std::deque<InjectedRowFeature> q;
        Tivra3PrimeRandom rnd(9);
        const RowLayout row = LayOutRow(index, water, CustomAttributes{.water = all.water}, all, q, rnd);
        ASSERT_FALSE(row.floatingTiles.empty());
        for (const FloatingTile& t : row.floatingTiles) {
            EXPECT_EQ(t.orca, index % 2 == 0 && t.size == 3) << index << " at " << t.firstCell;
        }
    }
    for (const double speed : {2.5, -2.5}) {
        RowLayout row;
        row.kind = RowKind::MovingWater;
        row._currentWaterSpeed = speed;
        const float turn = 42.0f / 2.5f;
        EXPECT_NEAR(row.TileWorldX(3, 1.0f), row.TileWorldX(3, 1.0f + turn), 1e-3f);
        const float moved = row.TileWorldX(3, 1.2f) - row.TileWorldX(3, 1.0f);
        EXPECT_NEAR(moved, float(speed) * 0.2f, 1e-3f) << "the ring drifts with its speed's sign";
    }
    tivra::LogCapture log;
    RowLayout row;
    Tivra3PrimeRandom rnd(2);
    EXPECT_FALSE(AddBridge(row, water, 4, 4, false, Defaults(), rnd));
    EXPECT_TRUE(row.floatingTiles.empty());
    EXPECT_TRUE(log.Contains("Wrong size"));
}

TEST(PenguinLevel, HashRandomIsStatelessAndPlaygroundIndexFallsBack) {
    HashRnd h(9);
    const float first = h.GetValue(4);
    h.GetValue(5);
    h.GetRange(6, 0, 10);
    EXPECT_EQ(h.GetValue(4), first);
    EXPECT_GE(first, 0.0f);
    EXPECT_LT(first, 1.0f);
    EXPECT_EQ(HashRnd::Hash(0), 0u);
    EXPECT_EQ(&PlaygroundFor(7), &PlaygroundFor(0));
    EXPECT_EQ(&PlaygroundFor(-2), &PlaygroundFor(0));
    EXPECT_EQ(&PlaygroundFor(1), &possiblePlaygrounds()[1]);
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby

namespace Tivra3PrimeGlaciby {
namespace {

// The live rows answer on the clock the run gives them: vehicles and floating tiles move round their ring, a train
// keeps its cycle, the start line waits for the start, and a road refuses a vehicle of a size it has no cells for.
TEST(PenguinLevel, LiveRowsAnswerOnTheRunsClock) {
    float now = 0;
    PlaygroundController p(PlaygroundFor(0), Defaults(), 7, -1, nullptr);
    p.SetClock([&now] { return now; });
    p.Initialize();
    const RoadTileRow* road = nullptr;
    const RailsTileRow* rails = nullptr;
    const MovingWaterTileRow* water = nullptr;
    for (int i = 0; i < 400 && !(road && rails && water); ++i) {
        To(p, p.MaxYReached() + 1);
        for (int index : p.LiveRows()) {
            TileRowBase* row = p.TryGetRowController(index);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->RowType(), TypeOf(row->Layout().kind));
            road = road ? road : dynamic_cast<const RoadTileRow*>(row);
            rails = rails ? rails : dynamic_cast<const RailsTileRow*>(row);
            water = water ? water : dynamic_cast<const MovingWaterTileRow*>(row);
        }
    }
    ASSERT_TRUE(road && rails && water);
    const auto* line = dynamic_cast<const StartLineTileRow*>(p.TryGetRowController(p.StartLineRow()));
    if (line) {
        EXPECT_EQ(line->State(), StartLineTileRow::EState::BeforeStart);
    }

    for (float t : {0.0f, 1.5f, 37.25f}) {
        SCOPED_TRACE(t);
        now = t;
        const RowLayout& r = road->Layout();
        const tivra::Vec3 at = road->GetObstaclePosition(3);
        EXPECT_FLOAT_EQ(at.x, r.VehicleX({3, 1, 0}, t));
        EXPECT_FLOAT_EQ(at.z, float(road->RowIndex()));
        EXPECT_GE(at.x, -15.0f);
        EXPECT_LT(at.x, 27.0f);
        const RowLayout& l = rails->Layout();
        EXPECT_FLOAT_EQ(rails->GetTrainXPosition(l._trainSpeed, l._trainSpawnInterval), l.TrainX(t));
        EXPECT_EQ(rails->GetTrainIsActive(l._trainSpeed, l._trainSpawnInterval), l.TrainActive(t));
        EXPECT_EQ(rails->GetTrafficLightIsRed(l._trainSpeed, l._trainSpawnInterval), l.TrafficLightRed(t));
        // A ring cell stands where the ring has carried it, the same a whole turn on.
        const float d = water->GetRowSpeed();
        EXPECT_NEAR(water->GetBridgeWorldPosition(5).x, water->GetBridgeWorldPosition(5, d + 42).x, 1e-3f);
        EXPECT_FLOAT_EQ(water->GetTileWorldPosition(5).x, water->GetBridgeWorldPosition(5).x);
        // The playground answers for its live rows on the same clock, and for a row it does not hold as ground.
        EXPECT_FLOAT_EQ(p.GetRowSpeed(water->RowIndex()), d);
        EXPECT_FLOAT_EQ(p.GetRowSpeed(road->RowIndex()), 0);
        EXPECT_FLOAT_EQ(p.GetTileWorldPosition({5, water->RowIndex()}).x, water->GetTileWorldPosition(5).x);
        EXPECT_EQ(p.GetTileWorldPosition({5, -40}), tivra::Vec3(5, 0, -40));
    }
    // A vehicle's start column counts from the ring's left end; a floating tile's ring cell stands on its column.
    now = 0;
    EXPECT_FLOAT_EQ(road->GetObstaclePosition(3).x, -12);
    EXPECT_FLOAT_EQ(water->GetBridgeWorldPosition(4, 0).x, 4);

    tivra::LogCapture log;
    RoadTileRow spare(*road->Layout()._tileRow, nullptr);
    Tivra3PrimeRandom rnd(3);
    EXPECT_FALSE(spare.AddObstacle(0, 2, false, rnd));
    EXPECT_TRUE(spare.Layout().vehicles.empty());
    EXPECT_TRUE(log.Contains("Wrong size"));
    EXPECT_EQ(spare.AddObstacle(0, 1, false, rnd), road->Layout()._tileRow->singleTemplates > 0);
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
