/*
 * Lays out the rows of the board from a seeded generator and works out where their tiles,
 * vehicles, trains and bridges are at a given time. PlaygroundController chooses a row's entry and
 * builds a row object with MakeTileRow, whose SetRowIndex fills a RowLayout through one of the
 * LayOut functions. Moving things are not stepped frame by frame: their positions are computed
 * from the layout and the time. The controller's rows share one generator, so adding, removing or
 * reordering a draw changes the rows that come after it. HashRnd, at the end, keeps no such
 * running state.
 */
#include "games/penguin/rules/level.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeGlaciby {

namespace {

constexpr int kWidth = GameConstants::PlaygroundWidth;
constexpr int kRing = GameConstants::FullWidth;

// A draw between two bounds that an authored or recorded pair may give the wrong way round.
int DrawBetween(Tivra3PrimeRandom& rnd, int low, int high) {
    if (low > high) {
        std::swap(low, high);
    }
    // The upper bound is left out of the range, as the index draws below rely on; a caller that
    // wants the maximum to be reachable adds 1 to it first.
    return rnd.GetNextRange(low, high);
}

// Adds in 64 bits, where two ints cannot overflow, and clamps the sum to the int range, so that
// huge recorded weights or distances stop at the limit and do not wrap to negative.
int SaturatingAdd(int a, int b) {
    const int64_t sum = int64_t(a) + int64_t(b);
    return int(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Picks a template index below count. A count of zero or less becomes the range 0 to 0, so a
// caller that must place nothing in that case has to test the count itself, as
// RoadTileRow::AddObstacle does.
int TemplateDraw(Tivra3PrimeRandom& rnd, int count) {
    return rnd.GetNextRange(0, std::max(count, 0));
}

// Puts the blockers in the first columns, shuffles the row, marks columns for features, and only
// then turns tiles into placements. A feature's mark may replace an obstacle or a chasm, so the
// placement lists have to be built from the final tiles.
void LayOutLand(RowLayout& row, const RowTemplate& t, const LandTileRowInitializationAttributes& land,
                float decorationRate, std::deque<InjectedRowFeature>& queue, Tivra3PrimeRandom& rnd) {
    int obstacles = 0;
    if (t.obstacleTemplates > 0 && land.CanSpawnObstacles) {
        // The bound 4 is excluded, so a row gets 0 to 3 obstacles.
        obstacles = rnd.GetNextRange(0, 4);
    }
    int chasms = 0;
    if (t.hasChasm) {
        const int rate = DrawBetween(rnd, Percent(land.MinChasmRate), Percent(land.MaxChasmRate));
        // Chasms are taken out of the obstacle count, not added to it: 3 obstacles at a rate of 75
        // give floor(2.25) = 2 chasms and leave 1 obstacle. A rate above 100 can give more chasms
        // than there were obstacles, and the clamp below then leaves no obstacles.
        chasms = std::max(0, int(std::floor(float(obstacles) * float(rate) / 100.0f)));
        obstacles = std::max(0, obstacles - chasms);
    }
    for (int x = 0; x < kWidth; ++x) {
        row.tiles[x] = x < obstacles            ? ETileType::Obstacle
                       : x < obstacles + chasms ? ETileType::Chasm
                                                : ETileType::Normal;
    }
    // A Fisher-Yates shuffle: column n swaps with one of 0 to n. The + 1 lets a tile stay where it
    // is.
    for (int n = kWidth - 1; n >= 1; --n) {
        std::swap(row.tiles[n], row.tiles[rnd.GetNextRange(0, n + 1)]);
    }
    // Each feature gets a slice of columns of its own; more features than columns wait for a later row.
    const int k = std::min(int(queue.size()), kWidth);
    // With an empty queue k is 0 and the loop does not run, so the division by k is never reached.
    for (int f = 0; f < k; ++f) {
        const int s = kWidth / k;
        row.tiles[rnd.GetNextRange(s * f, s * f + s - 1)] = ETileType::Normal_InjectedFeature;
    }
    const float decorationPercent = decorationRate * 100.0f;
    for (int x = 0; x < kWidth; ++x) {
        switch (row.tiles[x]) {
            case ETileType::Normal_InjectedFeature:
                // Columns are read from left to right and the queue from its front, so the
                // earliest feature gets the leftmost mark.
                if (!queue.empty()) {
                    row.features.push_back({queue.front().id, x});
                    queue.pop_front();
                }
                break;
            case ETileType::Chasm:
                row.chasms.push_back(x);
                break;
            case ETileType::Obstacle:
                row.obstacles.push_back({x, TemplateDraw(rnd, t.obstacleTemplates)});
                break;
            default: {
                // The chance is drawn even when the row has no decoration templates; the template
                // draw follows only when something is placed.
                const int r = rnd.GetNextRange(0, 100);
                if (decorationPercent >= float(r) && t.decorationTemplates > 0) {
                    row.decorations.push_back({x, TemplateDraw(rnd, t.decorationTemplates)});
                }
                break;
            }
        }
    }
    for (int i = 0; i < 30; ++i) {
        // Covers the columns on both sides of the board: i from 0 to 15 gives -16 to -1, and i
        // from 16 to 29 gives 12 to 25.
        const int x = i <= 15 ? i - 16 : i - 4;
        const int r = rnd.GetNextRange(0, 100);
        if (decorationPercent >= float(r) && t.outOfBoundsDecorationTemplates > 0) {
            row.outOfBoundsDecorations.push_back({x, TemplateDraw(rnd, t.outOfBoundsDecorationTemplates)});
        }
    }
}

// Draws one speed and one gap for the whole row, then places vehicles along the ring of kRing
// columns until too little room is left.
void LayOutRoad(RoadTileRow& tiles, RowLayout& row, const RoadTileRowInitializationAttributes& road,
                std::deque<InjectedRowFeature>& queue, Tivra3PrimeRandom& rnd) {
    // The generator draws whole numbers, so speeds are drawn in hundredths: bounds of 1 and 4
    // become 100 and 400, and a draw of 250 means 2.5.
    double speed = DrawBetween(rnd, Percent(road.MinMovingObstacleSpeed), Percent(road.MaxMovingObstacleSpeed)) / 100.0;
    if (rnd.GetNextRange(0, 2) == 0) {
        speed = -speed;
        // The flag goes with the negative speed, which makes x fall over time in VehicleX.
        row.leftToRight = true;
    }
    row._currentObstacleSpeed = speed;
    // The added 1 makes the maximum distance itself reachable.
    const int gap = DrawBetween(rnd, road.MinMovingObstacleDistance, SaturatingAdd(road.MaxMovingObstacleDistance, 1));
    const int small = std::max(road.SmallMovingObstacleWeight, 0),
              medium = std::max(road.MediumMovingObstacleWeight, 0),
              large = std::max(road.LargeMovingObstacleWeight, 0);
    // Negative weights count as 0. If all three are 0 the road stays without vehicles, and no size
    // is drawn from an empty range.
    const int total = SaturatingAdd(SaturatingAdd(small, medium), large);
    if (total > 0) {
        int x = 0;
        do {
            const int r = rnd.GetNextRange(0, total);
            // The draw falls into consecutive bands: with weights 20, 1 and 1, 0 to 19 gives size
            // 1, 20 gives size 3 and 21 gives size 5. With a gap of 4, a size 3 vehicle at column
            // 0 puts the next one at 0 + 3 + 2 + 4 = 9.
            const int size = r < small ? 1 : r < small + medium ? 3 : 5;
            tiles.AddObstacle(x, size, row.leftToRight, rnd);
            // A negative gap would hold the loop on one column.
            x = SaturatingAdd(x, std::max(1, SaturatingAdd(size + 2, gap)));
        } while (x < kRing - GameConstants::MinConsecutiveWalkableTilesInObstacleRows);
    }
    // The queue is emptied here, so no feature waits for a later row. Columns run from 0 to 10 and
    // may repeat.
    while (!queue.empty()) {
        row.features.push_back({queue.front().id, rnd.GetNextRange(0, 11)});
        queue.pop_front();
    }
}

void LayOutRails(RowLayout& row, const RailsTileRowInitializationAttributes& rails, const LevelSettings& settings,
                 std::deque<InjectedRowFeature>& queue, Tivra3PrimeRandom& rnd) {
    row._trainSpeed = settings.trainSpeed;
    row._trainSpawnInterval =
        DrawBetween(rnd, Percent(rails.MinTrainSpawnTime), Percent(rails.MaxTrainSpawnTime)) / 100.0;
    // Shifts the row's train cycle by 0 to 99 whole seconds, so that rows with equal intervals
    // need not run in step.
    row._timeOffset = float(rnd.GetNextRange(0, 100));
    row._trainXStartPosition = -30.0f;
    if (rnd.GetNextRange(0, 2) == 1) {
        row._trainSpeed = -row._trainSpeed;
        // The two starting points, -30 and 42, are 72 apart, the distance after which
        // TrainActiveAt reports the train as gone. Change these numbers together.
        row._trainXStartPosition = 42.0f;
    }
    const float o = settings.trainWarningSignMinMaxOffset;
    const int w = DrawBetween(rnd, Percent(-o), Percent(o));
    // The sign stands around x = 6: an offset of 1.5 draws from -150 to 149 and gives 4.5 to 7.49.
    row.trafficLightX = float(w) / 100.0f + 6.0f;
    row.trainWarningTime = settings.trainWarningTime;
    while (!queue.empty()) {
        row.features.push_back({queue.front().id, rnd.GetNextRange(0, 11)});
        queue.pop_front();
    }
}

void LayOutIceWater(RowLayout& row, const RowTemplate& t, const WaterTileRowInitializationAttributes& ice,
                    std::deque<InjectedRowFeature>& queue, Tivra3PrimeRandom& rnd) {
    // A half rounds to the even number: a rate of 0.375 gives 4.5 and so 4 blocks.
    int j = RoundToInt(double(ice.WalkableTilesRate * 12.0f));
    for (int i = 0; i < kWidth; ++i) {
        // Chooses exactly j of the columns in one pass, for j from 0 to kWidth. The chance is the
        // blocks still needed over the columns still left; once the two are equal, each draw is
        // below j and the remaining columns are all taken.
        if (rnd.GetNextRange(0, kWidth - i) < j) {
            row._iceBlocks.push_back({i, TemplateDraw(rnd, t.iceBlockTemplates)});
            --j;
        }
    }
    // The tiles are filled with water first and the block columns are set back afterwards; the
    // other order would drown the blocks.
    for (int x = 0; x < kWidth; ++x) {
        row.tiles[x] = ETileType::Water;
    }
    for (const PlacedTemplate& block : row._iceBlocks) {
        row.tiles[block.column] = ETileType::Normal;
    }
    // With no block to stand on, a feature waits for a later row.
    while (!queue.empty() && !row._iceBlocks.empty()) {
        const int pick = rnd.GetNextRange(0, int(row._iceBlocks.size()));
        row.features.push_back({queue.front().id, row._iceBlocks[size_t(pick)].column});
        queue.pop_front();
    }
}

// Fills the ring with runs of walkable cells and records a bridge for each run. The cells are
// stored as they stand at time 0; RowSpeed supplies the drift later.
void LayOutMovingWater(RowLayout& row, const RowTemplate& t, const MovingWaterTileRowInitializationAttributes& water,
                       const LevelSettings& settings, std::deque<InjectedRowFeature>& queue, Tivra3PrimeRandom& rnd) {
    const bool even = (row.index & 1) == 0;
    const float mid = (water.MinWaterSpeed + water.MaxWaterSpeed) * 0.5f;
    // Even and odd rows draw from different bands. With 1.2 and 3 the middle is 2.1, so even rows
    // get 1.05 to 1.19 and odd rows 2.10 to 2.99, before the sign is drawn.
    double speed = even ? DrawBetween(rnd, Percent(mid * 0.5f), Percent(water.MinWaterSpeed)) / 100.0
                        : DrawBetween(rnd, Percent(mid), Percent(water.MaxWaterSpeed)) / 100.0;
    if (rnd.GetNextRange(0, 2) == 0) {
        speed = -speed;
    }
    row._currentWaterSpeed = speed;
    row._walkableTiles.fill(false);
    row.orcaBlowTime = settings.orcaBlowTime;
    row.orcaBlowLength = settings.orcaBlowLength;
    const float orcaPercent = water.OrcaSpawnRate * 100.0f;
    int index = 0;
    while (index < kRing) {
        // The cap leaves the ring's last cell as water, so the last bridge cannot join the first
        // across the wrap. When fewer than two cells fit, the row is finished.
        const int size = std::min(rnd.GetNextRange(GameConstants::MinConsecutiveWalkableTilesInWaterRows,
                                                   GameConstants::MaxConsecutiveWalkableTilesInWaterRows + 1),
                                  kRing - 1 - index);
        if (size < 2) {
            break;
        }
        for (int c = index; c < index + size; ++c) {
            row._walkableTiles[size_t(c)] = true;
        }
        bool orca = false;
        // Only even rows make this draw, so the number of draws depends on the row's parity.
        if (even) {
            orca = orcaPercent >= float(rnd.GetNextRange(0, 100));
        }
        AddBridge(row, t, index, size, orca, settings, rnd);
        const int gap = DrawBetween(rnd, water.MinMovingWaterObstacleDistance, water.MaxMovingWaterObstacleDistance);
        // A size of 3 and a gap of 2 put the next run at 0 + 3 + 1 + 2 = 6, with cells 3 to 5 as
        // water between them. The minimum step of 1 ends the loop even for a negative gap.
        index = SaturatingAdd(index, std::max(1, SaturatingAdd(size + 1, gap)));
    }
    while (!queue.empty()) {
        row.features.push_back({queue.front().id, rnd.GetNextRange(1, 10)});
        queue.pop_front();
    }
}

}  // namespace

// Adds one bridge of 2 or 3 cells. An orca needs 3 cells, so an orca asked for at size 2 becomes
// an ordinary double bridge. Any other size logs an error and adds nothing.
bool AddBridge(RowLayout& row, const RowTemplate& t, int x, int size, bool isOrca, const LevelSettings& settings,
               Tivra3PrimeRandom& rnd) {
    FloatingTile tile{x, size, false, 0, 0.0f};
    if (size == 3 && isOrca) {
        // An orca takes no template draw; it draws the shift of its blow cycle instead.
        tile.orca = true;
        // The shift is a whole number of seconds: a blow time of 3.5 rounds to 4 and gives 0 to 3.
        tile.orcaTimeOffset = float(rnd.GetNextRange(0, RoundToInt(double(settings.orcaBlowTime))));
    } else if (size == 2 || size == 3) {
        tile.templateIndex = TemplateDraw(rnd, size == 3 ? t.tripleTemplates : t.doubleTemplates);
    } else {
        tivra::Log::Error("Wrong size");
        return false;
    }
    row.floatingTiles.push_back(tile);
    return true;
}

// Folds the row kinds into the coarser types that neighbouring rows are styled by: both waters
// become Water, and the start line falls under Land.
ERowType TypeOf(RowKind kind) {
    switch (kind) {
        case RowKind::Road:
            return ERowType::Road;
        case RowKind::Rails:
            return ERowType::Rails;
        case RowKind::IceWater:
        case RowKind::MovingWater:
            return ERowType::Water;
        default:
            return ERowType::Land;
    }
}

// Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4), and a value outside the int range
// ends at its limit.
int RoundToInt(double value) {
    return tivra::SaturatingToInt(tivra::RoundHalfEven(value));
}

// Turns a fraction or a speed into whole hundredths for integer draws: 0.75 gives 75. Rounding,
// not truncation, absorbs the small error of floats such as 1.2.
int Percent(float value) {
    return RoundToInt(double(value * 100.0f));
}

// Brings a finite value into 0 up to but not including m, for m above 0. fmod keeps the sign of
// its input, hence the second step: -3 with m = 10 gives -3, then 7; 23 gives 3, then 13, then 3
// again.
float WrapInto(float value, float m) {
    return std::fmod(std::fmod(value, m) + m, m);
}

// Lays out a row without a controller: the row object lives only for this call, and its layout is
// returned by value. Features that find a place are taken out of the caller's queue, and the rest
// stay in it.
RowLayout LayOutRow(int index, const RowTemplate& tileRow, const CustomAttributes& attributes,
                    const LevelSettings& settings, std::deque<InjectedRowFeature>& queue, Tivra3PrimeRandom& rnd) {
    const std::unique_ptr<TileRowBase> row = MakeTileRow(tileRow, nullptr);
    row->SetRowIndex({index, &queue, attributes, &settings, &rnd});
    return row->Layout();
}

std::unique_ptr<TileRowBase> MakeTileRow(const RowTemplate& tileRow, std::function<float()> clock) {
    switch (tileRow.kind) {
        case RowKind::StartLine:
            return std::make_unique<StartLineTileRow>(tileRow, std::move(clock));
        case RowKind::Road:
            return std::make_unique<RoadTileRow>(tileRow, std::move(clock));
        case RowKind::Rails:
            return std::make_unique<RailsTileRow>(tileRow, std::move(clock));
        case RowKind::IceWater:
            return std::make_unique<WaterTileRow>(tileRow, std::move(clock));
        case RowKind::MovingWater:
            return std::make_unique<MovingWaterTileRow>(tileRow, std::move(clock));
        default:
            return std::make_unique<LandTileRow>(tileRow, std::move(clock));
    }
}

TileRowBase::TileRowBase(const RowTemplate& tileRow, std::function<float()> clock)
    : tileRow(tileRow), clock(std::move(clock)) {}

// Starts the row afresh, dropping the old layout and the sunk tiles. The overrides call this first
// and then fill the layout; called after them, it would wipe their work.
void TileRowBase::SetRowIndex(const TileRowInitializationAttributes& settings) {
    _rowIndex = settings.RowIndex;
    layout = RowLayout{};
    layout.index = _rowIndex;
    layout.kind = tileRow.kind;
    layout._tileRow = &tileRow;
    layout.tiles.fill(ETileType::Normal);
    sunk.fill(false);
}

// Must follow SetRowIndex, which replaces the whole layout and with it these two types.
void TileRowBase::SetRowStyle(ERowType previousRowType, ERowType nextRowType) {
    layout.previousType = previousRowType;
    layout.nextType = nextRowType;
}

ETileType TileRowBase::GetTileType(int x) const {
    return layout.GetTileType(x, &sunk);
}

tivra::Vec3 TileRowBase::GetTileWorldPosition(int x) const {
    return {float(x), 0, float(_rowIndex)};
}

void LandTileRow::SetRowIndex(const TileRowInitializationAttributes& settings) {
    TileRowBase::SetRowIndex(settings);
    LayOutLand(layout, tileRow, settings.attributes.land, settings.levelSettings->landDecorationRate,
               *settings.InjectedFeatures, *settings.LevelGenRnd);
}

void RoadTileRow::SetRowIndex(const TileRowInitializationAttributes& settings) {
    TileRowBase::SetRowIndex(settings);
    LayOutRoad(*this, layout, settings.attributes.road, *settings.InjectedFeatures, *settings.LevelGenRnd);
}

// Size picks the template list: 1 the single, 3 the double and 5 the triple one. The pick is drawn
// before the empty check, so the calls to the generator are the same whether or not the list has
// entries.
bool RoadTileRow::AddObstacle(int x, int size, bool isLeftToRight, Tivra3PrimeRandom& rnd) {
    if (size != 1 && size != 3 && size != 5) {
        tivra::Log::Error("Wrong size");
        return false;
    }
    const int templates = size == 1   ? tileRow.singleTemplates
                          : size == 3 ? tileRow.doubleTemplates
                                      : tileRow.tripleTemplates;
    const int pick = TemplateDraw(rnd, templates);
    // A template list left empty places nothing of its size.
    if (templates <= 0) {
        return false;
    }
    layout.vehicles.push_back({x, size, pick});
    return true;
}

tivra::Vec3 RoadTileRow::GetObstaclePosition(int x) const {
    return GetObstaclePosition(x, layout._currentObstacleSpeed);
}

// Follows the same path as RowLayout::VehicleX, but with the row's own clock and a speed the
// caller may choose. A change to one must be made in the other, or the two would disagree about
// where a vehicle is.
tivra::Vec3 RoadTileRow::GetObstaclePosition(int x, double speed) const {
    const float moved = std::fmod(Time() * float(speed), float(kRing));
    return TileRowBase::GetTileWorldPosition(-15) + tivra::Vec3(WrapInto(moved + float(x) + float(kRing), kRing), 0, 0);
}

void RailsTileRow::SetRowIndex(const TileRowInitializationAttributes& settings) {
    TileRowBase::SetRowIndex(settings);
    LayOutRails(layout, settings.attributes.rails, *settings.levelSettings, *settings.InjectedFeatures,
                *settings.LevelGenRnd);
}

float RailsTileRow::GetTrainXPosition(double speed, double interval) const {
    return TrainXAt(layout._trainXStartPosition, LocalTime(), speed, interval);
}

bool RailsTileRow::GetTrainIsActive(double speed, double interval) const {
    return TrainActiveAt(LocalTime(), speed, interval);
}

bool RailsTileRow::GetTrafficLightIsRed(double speed, double interval) const {
    return TrafficLightRedAt(LocalTime(), layout.trainWarningTime, speed, interval);
}

void WaterTileRow::SetRowIndex(const TileRowInitializationAttributes& settings) {
    TileRowBase::SetRowIndex(settings);
    LayOutIceWater(layout, tileRow, settings.attributes.ice, *settings.InjectedFeatures, *settings.LevelGenRnd);
}

void MovingWaterTileRow::SetRowIndex(const TileRowInitializationAttributes& settings) {
    TileRowBase::SetRowIndex(settings);
    LayOutMovingWater(layout, tileRow, settings.attributes.water, *settings.levelSettings, *settings.InjectedFeatures,
                      *settings.LevelGenRnd);
}

tivra::Vec3 MovingWaterTileRow::GetTileWorldPosition(int x) const {
    return {layout.TileWorldX(x, Time()), 0, float(_rowIndex)};
}

// Here rowSpeed is a distance already travelled, of the kind RowLayout::RowSpeed returns, not a
// speed: it is added to the column unscaled.
tivra::Vec3 MovingWaterTileRow::GetBridgeWorldPosition(int x, float rowSpeed) const {
    return TileRowBase::GetTileWorldPosition(-15) + tivra::Vec3(WrapInto(float(x) + 15.0f + rowSpeed, kRing), 0, 0);
}

// Tells where the row lies in a band of equal types: same type on both sides is Centre, only
// before is End, only after is Start, and neither is Single.
RowVariant RowLayout::Variant() const {
    const bool before = previousType == Type(), after = nextType == Type();
    return before ? (after ? RowVariant::Centre : RowVariant::End) : (after ? RowVariant::Start : RowVariant::Single);
}

// Returns speed times time, the distance drifted since time 0, and 0 for rows that do not drift.
float RowLayout::RowSpeed(float time) const {
    return kind == RowKind::MovingWater ? time * float(_currentWaterSpeed) : 0.0f;
}

// The order of the tests matters. Moving water comes first because its x is a ring cell that wraps
// and has no outside; for the other kinds the bounds test must come before x is used as an index.
ETileType RowLayout::GetTileType(int x, const std::array<bool, GameConstants::PlaygroundWidth>* sunk) const {
    if (kind == RowKind::MovingWater) {
        // The second remainder handles negative cells: -1 becomes kRing - 1.
        const int m = ((x % kRing) + kRing) % kRing;
        return _walkableTiles[size_t(m)] ? ETileType::Normal : ETileType::Water;
    }
    if (x < 0 || x >= kWidth) {
        return ETileType::OutOfBounds;
    }
    // A sunk block reads as water although the layout still lists it; sunk may be null, and then
    // the tiles as laid out count.
    if (kind == RowKind::IceWater && sunk && (*sunk)[size_t(x)]) {
        return ETileType::Water;
    }
    // Vehicles and trains are not tiles, so a road or rail column reads as walkable even while one
    // stands on it.
    if (kind == RowKind::Road || kind == RowKind::Rails) {
        return ETileType::Normal;
    }
    return tiles[size_t(x)];
}

// For moving water x is a ring cell. At time 0, cell 3 stands at world x 3, as long as the ring is
// longer than 18.
float RowLayout::TileWorldX(int x, float time) const {
    if (kind != RowKind::MovingWater) {
        return float(x);
    }
    return -15.0f + WrapInto(RowSpeed(time) + float(x) + 15.0f, float(kRing));
}

// Column 0 at time 0 stands at -15, the left end of the ring. Reducing the travelled distance
// before the sum keeps the number small, and adding kRing lifts a negative travel back above zero.
float RowLayout::VehicleX(const Vehicle& v, float time) const {
    const float moved = std::fmod(time * float(_currentObstacleSpeed), float(kRing));
    return -15.0f + WrapInto(moved + float(v.startColumn) + float(kRing), float(kRing));
}

namespace {
// A train with no interval, or none that a float can hold, stays parked.
bool TrainParked(double speed, double interval) {
    // The negated test also catches NaN, which a plain span <= 0 would let through. The three
    // functions below use span as the divisor of fmod, where zero would give NaN.
    const float span = std::fabs(float(speed)) * float(interval);
    return !(span > 0.0f) || !std::isfinite(span);
}
}  // namespace

// The train repeats its run once per interval. From -30 at speed 20 with an interval of 6, time 7
// gives fmod(140, 120) = 20 and so x = -10. With speed -20 from 42, fmod keeps the minus sign and
// gives 22.
float TrainXAt(float startX, float localTime, double speed, double interval) {
    if (TrainParked(speed, interval)) {
        return startX;
    }
    const float s = float(speed);
    return startX + std::fmod(localTime * s, s * float(interval));
}

// Speed loses its sign here because only the distance covered counts. At speed 20 and interval 6
// the train is active for the first 72 / 20 = 3.6 seconds of each cycle.
bool TrainActiveAt(float localTime, double speed, double interval) {
    if (TrainParked(speed, interval)) {
        return false;
    }
    const float s = std::fabs(float(speed));
    return std::fmod(s * localTime, s * float(interval)) < 72.0f;
}

// Adding the warning time to the clock turns the light red before the train sets off: with speed
// 20, interval 6 and a warning of 1, time 5 gives fmod(120, 120) = 0, which is red one second
// ahead of the next run.
bool TrafficLightRedAt(float localTime, float warningTime, double speed, double interval) {
    if (TrainParked(speed, interval)) {
        return false;
    }
    const float s = std::fabs(float(speed));
    return std::fmod(s * (localTime + warningTime), s * float(interval)) < warningTime + 72.0f;
}

// This and the next two methods add the same _timeOffset, which keeps the train, its active state
// and its light on one cycle.
float RowLayout::TrainX(float time) const {
    return TrainXAt(_trainXStartPosition, time + _timeOffset, _trainSpeed, _trainSpawnInterval);
}

bool RowLayout::TrainActive(float time) const {
    return TrainActiveAt(time + _timeOffset, _trainSpeed, _trainSpawnInterval);
}

bool RowLayout::TrafficLightRed(float time) const {
    return TrafficLightRedAt(time + _timeOffset, trainWarningTime, _trainSpeed, _trainSpawnInterval);
}

// Uses the same wrap as TileWorldX, so a bridge stays lined up with its walkable cells as the row
// drifts.
float RowLayout::FloatingTileX(const FloatingTile& tile, float time) const {
    return -15.0f + WrapInto(float(tile.firstCell) + 15.0f + RowSpeed(time), float(kRing));
}

// The cycle is a quiet stretch followed by a blow: with 3.5 and 1.5, an offset of 2 at time 2
// gives 4, which is past 3.5, so it blows. The test on full avoids an fmod by zero.
bool RowLayout::OrcaBlowing(const FloatingTile& tile, float time) const {
    const float full = orcaBlowTime + orcaBlowLength;
    if (!tile.orca || !(full > 0.0f)) {
        return false;
    }
    return std::fmod(time + tile.orcaTimeOffset, full) > orcaBlowTime;
}

// Takes a ring cell as it was laid out, not a world position, and does not wrap it. Returns null
// for a cell between bridges.
const FloatingTile* RowLayout::FloatingTileAt(int x) const {
    for (const FloatingTile& tile : floatingTiles) {
        if (x >= tile.firstCell && x < tile.firstCell + tile.size) {
            return &tile;
        }
    }
    return nullptr;
}

PlaygroundController::PlaygroundController(const PlaygroundSO& level, const LevelSettings& settings, uint32_t seed,
                                           int finishRow, std::vector<InjectedRowFeature>* features)
    : _currentPlayground(level), settings(settings), _levelGenRnd(seed), finishRow(finishRow), features(features) {}

// Call it once, before any row is asked for: the starting rows and the total weight are added to
// what is already there, not reset.
void PlaygroundController::Initialize() {
    _sameConsecutiveRowTypeCount = 0;
    _outOfBoundsViewTransform = {0, 0, 0};
    _rightOutOfBoundsDisplayTransform = {float(SafeWidth), 0, 0};
    for (const MultipleCustomRowData& entry : _currentPlayground.StartingRows()) {
        // An entry with quantity 3 is listed three times, so a row number can index the list
        // directly; a quantity of 0 adds nothing.
        for (int q = 0; q < entry.Quantity(); ++q) {
            _startingRows.push_back(&entry);
        }
    }
    for (const WeightedRowData& entry : _currentPlayground.RandomizedRows()) {
        // Negative weights count as 0 here and in GetRowAt; the two have to agree, or the draw
        // would not match the bands.
        _rowsTotalWeight = SaturatingAdd(_rowsTotalWeight, std::max(entry.Weight(), 0));
    }
    // Fills the three buffers before the first SpawnRow, which shifts them by one and makes the
    // entry fetched for row -15 the current one.
    _previousRowBuffer = GetRowAt(-17);
    _currentRowBuffer = GetRowAt(-16);
    _nextRowBuffer = GetRowAt(-15);
    for (int i = -GameConstants::PreviousVisibleRowCount; i < GameConstants::VisibleRowCount; ++i) {
        if (SpawnRow(i)) {
            if (Row(i)->kind == RowKind::StartLine) {
                _startLineRow = i;
            }
        }
    }
}

// Chooses the entry for row i by precedence: before the start, the starting rows, the finish line
// and what lies beyond it, then a repeat or a weighted draw. The last two use the generator and
// the repeat count, so asking twice for one row may give two answers.
const RowData* PlaygroundController::GetRowAt(int i) {
    if (i < 0) {
        return &_currentPlayground.BeforeStartRow();
    }
    if (size_t(i) < _startingRows.size()) {
        return _startingRows[size_t(i)];
    }
    if (finishRow != -1) {
        if (i == finishRow) {
            return &_currentPlayground.FinishLineRow();
        }
        if (i > finishRow) {
            return &_currentPlayground.AfterFinishLineRow();
        }
    }
    // The entry two rows back may repeat.
    const RowData* p = _previousRowBuffer;
    if (p && p->RepeatChance() > 0.0f) {
        const int r = _levelGenRnd.GetNextRange(0, 100);
        // With two alternating entries that both have a cap of 4, two repeats in a row are
        // allowed: A, B, A, B. The count is then 2, no longer below 4 - 2, and a weighted draw
        // follows.
        if (p->RepeatChance() * 100.0f >= float(r) && _sameConsecutiveRowTypeCount < p->RepeatCap() - 2) {
            ++_sameConsecutiveRowTypeCount;
            return p;
        }
    }
    _sameConsecutiveRowTypeCount = 0;
    const std::vector<WeightedRowData>& pool = _currentPlayground.RandomizedRows();
    if (pool.empty()) {
        return _currentPlayground.FallbackRow();
    }
    // The draw walks down the weights: for 3, 0 and 2 a draw of 3 passes the first, leaving 0,
    // fails 0 < 0 at the second and picks the third. An entry of weight 0 is thus skipped, and the
    // last entry stands if no band matches.
    int r = _levelGenRnd.GetNextRange(0, _rowsTotalWeight);
    const RowData* pick = &pool.back();
    for (const WeightedRowData& entry : pool) {
        const int w = std::max(entry.Weight(), 0);
        if (r < w) {
            pick = &entry;
            break;
        }
        r -= w;
    }
    // The weighted draw may not bring back the entry two rows back, as that is left to the repeat
    // chance; the fallback row takes its place.
    return pick == p ? _currentPlayground.FallbackRow() : pick;
}

// Builds row i and keeps it live. Rows have to be asked for one after another in rising order,
// since the entry comes from the buffers and not from i. A row already live returns false before
// the buffers move.
bool PlaygroundController::SpawnRow(int i) {
    for (const auto& live : _spawnedRows) {
        if (live.first == i) {
            return false;
        }
    }
    _previousRowBuffer = _currentRowBuffer;
    _currentRowBuffer = _nextRowBuffer;
    // Comes after the shift because GetRowAt reads _previousRowBuffer, which then holds row i - 1,
    // two rows before the one being chosen.
    _nextRowBuffer = GetRowAt(i + 1);
    const RowData* entry = _currentRowBuffer;
    // The buffers have already moved on, so a row that fails here leaves a gap but does not shift
    // the entries of the rows after it.
    if (!entry || !entry->TileRow()) {
        tivra::Log::Error("Missing implementation");
        return false;
    }
    std::unique_ptr<TileRowBase> live = MakeTileRow(*entry->TileRow(), clock);
    // An authored entry brings its own settings, of the class its row expects; any other takes the record's.
    CustomAttributes attributes{settings.land, settings.road, settings.ice, settings.water, settings.rails};
    if (const auto* custom = dynamic_cast<const CustomRowData*>(entry)) {
        // Tested before any feature is taken from the shared list, so this early return loses
        // none.
        if (AttributesTypeOf(custom->Attributes()) != live->GetAttributesType()) {
            tivra::Log::Error(tivra::Format("Row {0}: its entry's layout settings are not of its row's kind", i));
            return false;
        }
        // Replaces just the one group of settings the entry carries; the other groups keep the
        // record's values.
        std::visit(
            [&attributes](const auto& own) {
                using T = std::decay_t<decltype(own)>;
                if constexpr (std::is_same_v<T, LandTileRowInitializationAttributes>) {
                    attributes.land = own;
                } else if constexpr (std::is_same_v<T, RoadTileRowInitializationAttributes>) {
                    attributes.road = own;
                } else if constexpr (std::is_same_v<T, WaterTileRowInitializationAttributes>) {
                    attributes.ice = own;
                } else if constexpr (std::is_same_v<T, MovingWaterTileRowInitializationAttributes>) {
                    attributes.water = own;
                } else {
                    attributes.rails = own;
                }
            },
            custom->Attributes());
    }
    std::deque<InjectedRowFeature> queue;
    const ERowType type = live->RowType();
    if (features) {
        // Runs backwards so that an erase does not move the entries still to be visited. The queue
        // therefore receives the features in reverse order of the list.
        for (int k = int(features->size()) - 1; k >= 0; --k) {
            if ((*features)[size_t(k)].IsAllowedOn(i, type)) {
                queue.push_back((*features)[size_t(k)]);
                features->erase(features->begin() + k);
            }
        }
    }
    live->SetRowIndex({i, &queue, attributes, &settings, &_levelGenRnd});
    if (features) {
        // Features the row could not place go back to the end of the list and are offered to later
        // rows.
        for (const InjectedRowFeature& left : queue) {
            features->push_back(left);
        }
    }
    live->SetRowStyle(
        _previousRowBuffer && _previousRowBuffer->TileRow() ? TypeOf(_previousRowBuffer->TileRow()->kind)
                                                            : ERowType::None,
        _nextRowBuffer && _nextRowBuffer->TileRow() ? TypeOf(_nextRowBuffer->TileRow()->kind) : ERowType::None);
    _spawnedRows.emplace_back(i, std::move(live));
    return true;
}

void PlaygroundController::DespawnRow(int i) {
    for (size_t k = 0; k < _spawnedRows.size(); ++k) {
        if (_spawnedRows[k].first == i) {
            _spawnedRows.erase(_spawnedRows.begin() + long(k));
            // Returns at once, because the erase has moved the remaining entries; a row that is
            // not live is simply not found.
            return;
        }
    }
}

// Moves the window of live rows forward when the player reaches a new furthest row, and reports
// which rows went and came. Steps back or sideways change nothing. From 10 to 12, two rows leave
// behind and two are added ahead, in rising order as SpawnRow needs.
PlaygroundController::Advance PlaygroundController::HandleLocalPlayerCharacterPositionUpdate(Vector2Int,
                                                                                             Vector2Int newCell) {
    const int n = newCell.y;
    Advance result;
    const int m = maxYReached;
    if (n <= m) {
        return result;
    }
    // The difference is taken in 64 bits so it cannot overflow, and a long jump is cut to the cap.
    const int steps = int(std::min<int64_t>(int64_t(n) - m, kMaxAdvancePerCall));
    for (int k = 0; k < steps; ++k) {
        const int old = m - GameConstants::PreviousVisibleRowCount + k;
        if (Row(old)) {
            result.retired.push_back(old);
        }
        DespawnRow(old);
        const int fresh = m + GameConstants::VisibleRowCount + k;
        if (SpawnRow(fresh)) {
            result.spawned.push_back(fresh);
        }
    }
    // Advances by the steps really taken, not to n, so the rest of a capped jump is made up by
    // later calls.
    maxYReached = m + steps;
    _outOfBoundsViewTransform = {0, 0, float(maxYReached)};
    return result;
}

// Returns null for a row that is not live. The pointer belongs to the controller and ends with
// DespawnRow.
TileRowBase* PlaygroundController::TryGetRowController(int index) const {
    for (const auto& live : _spawnedRows) {
        if (live.first == index) {
            return live.second.get();
        }
    }
    return nullptr;
}

const RowLayout* PlaygroundController::Row(int index) const {
    const TileRowBase* row = TryGetRowController(index);
    return row ? &row->Layout() : nullptr;
}

// Removing const is valid here because the row objects are held as non-const; it lets the lookup
// be written once.
RowLayout* PlaygroundController::MutableRow(int index) {
    return const_cast<RowLayout*>(Row(index));
}

std::array<bool, PlaygroundController::SafeWidth>& PlaygroundController::Sunk(int row) {
    if (TileRowBase* live = TryGetRowController(row)) {
        return live->Sunk();
    }
    // A row that is not live gets a shared stand-by array, cleared on each call, so writes to it
    // reach no row.
    static std::array<bool, SafeWidth> none{};
    none.fill(false);
    return none;
}

ETileType PlaygroundController::GetTileTypeAt(int x, int y, int maxDistance) const {
    // The player may go back a limited way from the furthest row: y equal to maxDistance -
    // MaxReturnAllowance is still in bounds, one less is not.
    if (y < 0 || y < maxDistance - GameConstants::MaxReturnAllowance) {
        return ETileType::OutOfBounds;
    }
    const TileRowBase* row = TryGetRowController(y);
    return row ? row->GetTileType(x) : ETileType::Normal;
}

tivra::Vec3 PlaygroundController::GetTileWorldPosition(Vector2Int cell) const {
    const TileRowBase* row = TryGetRowController(cell.y);
    // Without a live row the cell's own numbers serve as its position, which matches a row that
    // does not drift.
    return row ? row->GetTileWorldPosition(cell.x) : tivra::Vec3(float(cell.x), 0, float(cell.y));
}

float PlaygroundController::GetRowSpeed(int rowIndex) const {
    const TileRowBase* row = TryGetRowController(rowIndex);
    return row ? row->GetRowSpeed() : 0.0f;
}

float PlaygroundController::GetRowSpeed(int y, float time) const {
    const RowLayout* row = Row(y);
    return row ? row->RowSpeed(time) : 0.0f;
}

std::vector<int> PlaygroundController::LiveRows() const {
    std::vector<int> rows;
    for (const auto& live : _spawnedRows) {
        rows.push_back(live.first);
    }
    // Sorted by row number, so callers do not depend on the order of the internal list.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Mixes the bits so that neighbouring inputs give unrelated-looking results. Each step can be
// undone, the multipliers being odd, so two different inputs never share a hash.
uint32_t HashRnd::Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// Keeps 24 bits, which a float holds exactly, and divides by 2 to the 24th, so the result runs
// from 0 to just below 1. The same seed and index give the same value in whatever order they are
// asked for.
float HashRnd::GetValue(uint32_t index) const {
    return float(Hash(seed ^ index) & 0xFFFFFFu) / 16777216.0f;
}

int HashRnd::GetRange(uint32_t index, int min, int max) const {
    // The unsigned difference is right even when max - min would overflow an int. From -2 to 3 the
    // span is 5, and a remainder of 4 gives 2, the largest result, as max is excluded. A span of 0
    // returns min and avoids a division by zero.
    const uint32_t span = uint32_t(max) - uint32_t(min);
    return span == 0 ? min : int(uint32_t(min) + Hash(seed ^ index) % span);
}

// Scales GetValue onto the range: 0.25 between 2 and 6 gives 3. Reversed bounds work too, running
// down from min.
float HashRnd::GetRange(uint32_t index, float min, float max) const {
    return min + (max - min) * GetValue(index);
}

}  // namespace Tivra3PrimeGlaciby
