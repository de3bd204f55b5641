#pragma once
// The level: which kind of row stands at each index and what each row lays out on itself, all drawn from one
// seeded stream (the level stream) in a fixed order, row by row in increasing index. Everything that moves over
// time (vehicles, trains, water, orcas) is a function of the shared game clock, not of draws.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "games/penguin/rules/tuning.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeGlaciby {

using Tivra3PrimeAPI::Tivra3PrimeRandom;

// A cell of the playground: x the column, y the row index counted forward from row 0.
struct Vector2Int {
    int x = 0, y = 0;
    bool operator==(const Vector2Int&) const = default;
};

// Row kinds as flags, so a feature can allow several.
enum class ERowType : uint32_t { None = 0, Land = 1, Road = 2, Rails = 4, Water = 8 };
constexpr uint32_t kAnyRowType = 1 | 2 | 4 | 8;

enum class ETileType { Normal = 0, Normal_InjectedFeature = 1, OutOfBounds = 2, Obstacle = 3, Water = 4, Chasm = 5 };

enum class RowKind { Land, StartLine, Road, Rails, IceWater, MovingWater };

ERowType TypeOf(RowKind kind);

// What a row template holds that its layout draws from: how many templates of each list it can choose among.
struct RowTemplate {
    RowKind kind = RowKind::Land;
    int obstacleTemplates = 0;
    int decorationTemplates = 0;
    int outOfBoundsDecorationTemplates = 0;
    bool hasChasm = false;
    // Vehicles of one, three and five cells on a road; logs of two and three cells on moving water.
    int singleTemplates = 0;
    int doubleTemplates = 0;
    int tripleTemplates = 0;
    int iceBlockTemplates = 0;
    // A finish or start line painted on a land row.
    bool finishLine = false;
};

// The layout settings of every row kind, as one spawn hands them to its row (only its own kind's are read).
struct CustomAttributes {
    LandTileRowInitializationAttributes land;
    RoadTileRowInitializationAttributes road;
    WaterTileRowInitializationAttributes ice;
    MovingWaterTileRowInitializationAttributes water;
    RailsTileRowInitializationAttributes rails;
};

// Which settings class a row kind lays itself out from, in the order of `RowAttributes`' alternatives.
enum class EAttributesType { Land = 0, Road = 1, Water = 2, MovingWater = 3, Rails = 4 };

// The settings an authored entry carries: one class, the one its row kind expects.
using RowAttributes = std::variant<LandTileRowInitializationAttributes, RoadTileRowInitializationAttributes,
                                   WaterTileRowInitializationAttributes, MovingWaterTileRowInitializationAttributes,
                                   RailsTileRowInitializationAttributes>;

inline EAttributesType AttributesTypeOf(const RowAttributes& attributes) {
    return EAttributesType(attributes.index());
}

// A row of the level description: a row template, taken once wherever it is picked.
class RowData {
public:
    RowData() = default;
    explicit RowData(const RowTemplate* tileRow) : _tileRow(tileRow) {}
    virtual ~RowData() = default;
    RowData(const RowData&) = default;
    RowData& operator=(const RowData&) = default;

    // One of the shipped levels' templates, which live as long as the program.
    const RowTemplate* TileRow() const { return _tileRow; }
    virtual int Weight() const { return 1; }
    virtual float RepeatChance() const { return 0.0f; }
    virtual int RepeatCap() const { return 5; }

    const RowTemplate* _tileRow = nullptr;
};

// A row of the random pool: picked by its weight, and it may come again two rows later (at most its cap less two
// times in a row).
class WeightedRowData : public RowData {
public:
    WeightedRowData() = default;
    WeightedRowData(const RowTemplate* tileRow, int weight, float repeatChance, int repeatCap)
        : RowData(tileRow), _weight(weight), _repeatChance(repeatChance), _repeatCap(repeatCap) {}
    int Weight() const override { return _weight; }
    float RepeatChance() const override { return _repeatChance; }
    int RepeatCap() const override { return _repeatCap; }

    int _weight = 1;
    float _repeatChance = 0.5f;
    int _repeatCap = 5;
};

// An authored row with its own layout settings, reused every time it is spawned.
class CustomRowData : public RowData {
public:
    CustomRowData() = default;
    CustomRowData(const RowTemplate* tileRow, RowAttributes attributes)
        : RowData(tileRow), _attributes(std::move(attributes)) {}
    const RowAttributes& Attributes() const { return _attributes; }

    RowAttributes _attributes;
};

// An authored row that stands `_quantity` times in a row.
class MultipleCustomRowData : public CustomRowData {
public:
    MultipleCustomRowData() = default;
    MultipleCustomRowData(const RowTemplate* tileRow, RowAttributes attributes, int quantity)
        : CustomRowData(tileRow, std::move(attributes)), _quantity(quantity) {}
    int Quantity() const { return _quantity; }

    int _quantity = 1;
};

// A level: the rows behind the start, the authored rows from row 0, the random pool and its fallback, and the
// finish line with the rows beyond it.
struct PlaygroundSO {
    CustomRowData _beforeStartRow;
    std::vector<MultipleCustomRowData> _startingRows;
    std::vector<WeightedRowData> _randomizedRows;
    // Any entry of the base's kind (an authored one keeps its settings); none: no row where it is taken.
    std::shared_ptr<const RowData> _fallbackRow;
    CustomRowData _finishLineRow;
    CustomRowData _afterFinishLineRow;

    const CustomRowData& BeforeStartRow() const { return _beforeStartRow; }
    const std::vector<MultipleCustomRowData>& StartingRows() const { return _startingRows; }
    const std::vector<WeightedRowData>& RandomizedRows() const { return _randomizedRows; }
    const RowData* FallbackRow() const { return _fallbackRow.get(); }
    const CustomRowData& FinishLineRow() const { return _finishLineRow; }
    const CustomRowData& AfterFinishLineRow() const { return _afterFinishLineRow; }
};

// The settings the row layouts read, from the settings record (doubles narrowed to float).
struct LevelSettings {
    LandTileRowInitializationAttributes land;
    RoadTileRowInitializationAttributes road;
    WaterTileRowInitializationAttributes ice;
    MovingWaterTileRowInitializationAttributes water;
    RailsTileRowInitializationAttributes rails;
    float landDecorationRate = 0.2f;
    float orcaBlowTime = 3.5f;
    float orcaBlowLength = 1.5f;
    float trainSpeed = 10.0f;
    float trainWarningTime = 0.66f;
    float trainWarningSignMinMaxOffset = 2.0f;
};

// An object the game logic hands to the generator: it lands on the first row at or after rowIndex whose type it
// allows.
struct InjectedRowFeature {
    int rowIndex = 0;
    int id = 0;
    uint32_t allowedRowTypes = kAnyRowType;
    bool IsAllowedOn(int row, ERowType type) const {
        return (uint32_t(type) & ~allowedRowTypes) == 0 && row >= rowIndex;
    }
};

struct PlacedFeature {
    int id = 0;
    // The column it stands on (a fixed spot on moving water).
    int column = 0;
};

struct PlacedTemplate {
    int column = 0;
    int templateIndex = 0;
};

struct Vehicle {
    int startColumn = 0;
    int size = 1;
    int templateIndex = 0;
};

struct FloatingTile {
    int firstCell = 0;
    int size = 2;
    bool orca = false;
    int templateIndex = 0;
    // An orca's shift of its blow cycle, whole seconds.
    float orcaTimeOffset = 0.0f;
};

// One row as laid out. Tile answers that depend on time take the shared game clock.
// Which look of its kind a row shows, by its neighbours: the first of a run of rows of one kind, one inside it,
// the last, or a row alone.
enum class RowVariant { Start, Centre, End, Single };

struct RowLayout {
    int index = 0;
    RowKind kind = RowKind::Land;
    // The template it was laid out from, one of the shipped levels', which live as long as the program.
    const RowTemplate* _tileRow = nullptr;
    ERowType previousType = ERowType::None;
    ERowType nextType = ERowType::None;

    // Land, start line and ice water.
    std::array<ETileType, GameConstants::PlaygroundWidth> tiles{};
    std::vector<PlacedTemplate> obstacles;
    std::vector<int> chasms;
    std::vector<PlacedTemplate> decorations;
    std::vector<PlacedTemplate> outOfBoundsDecorations;
    std::vector<PlacedTemplate> _iceBlocks;

    // Road.
    double _currentObstacleSpeed = 0.0;
    bool leftToRight = false;
    std::vector<Vehicle> vehicles;

    // Rails.
    double _trainSpeed = 0.0;
    double _trainSpawnInterval = 0.0;
    float _timeOffset = 0.0f;
    float _trainXStartPosition = -30.0f;
    float trafficLightX = 6.0f;
    float trainWarningTime = 0.66f;

    // Moving water.
    double _currentWaterSpeed = 0.0;
    std::array<bool, GameConstants::FullWidth> _walkableTiles{};
    std::vector<FloatingTile> floatingTiles;
    float orcaBlowTime = 3.5f;
    float orcaBlowLength = 1.5f;

    std::vector<PlacedFeature> features;

    ERowType Type() const { return TypeOf(kind); }
    RowVariant Variant() const;
    // The columns the ring has moved at this time (0 for rows that stand still).
    float RowSpeed(float time) const;
    // The tile at column x; sunk ice blocks are given by the caller.
    ETileType GetTileType(int x, const std::array<bool, GameConstants::PlaygroundWidth>* sunk = nullptr) const;
    // World x of a standing spot at column x (a ring cell on moving water).
    float TileWorldX(int x, float time) const;
    // The left edge of a vehicle on the 42-column ring.
    float VehicleX(const Vehicle& v, float time) const;
    float TrainX(float time) const;
    bool TrainActive(float time) const;
    bool TrafficLightRed(float time) const;
    float FloatingTileX(const FloatingTile& tile, float time) const;
    bool OrcaBlowing(const FloatingTile& tile, float time) const;
    // The floating tile over ring cell x, if any.
    const FloatingTile* FloatingTileAt(int x) const;
};

// What the generator hands a row it spawns: its index, the features to place on it (those it cannot place stay in
// the queue), its layout settings and the level stream its layout draws from.
struct TileRowInitializationAttributes {
    int RowIndex = 0;
    std::deque<InjectedRowFeature>* InjectedFeatures = nullptr;
    CustomAttributes attributes;
    const LevelSettings* levelSettings = nullptr;
    Tivra3PrimeRandom* LevelGenRnd = nullptr;
};

// A live row of the playground: it lays itself out from its template as it is spawned, keeps the record of that
// layout (which the views copy, and draw and retire with what stands on it) and answers the characters' tile
// questions on the shared game clock. Each kind of row derives from it.
class TileRowBase {
public:
    TileRowBase(const RowTemplate& tileRow, std::function<float()> clock);
    virtual ~TileRowBase() = default;
    TileRowBase(const TileRowBase&) = delete;
    TileRowBase& operator=(const TileRowBase&) = delete;

    virtual ERowType RowType() const { return ERowType::Land; }
    // The settings class the row lays itself out from; an authored entry of this row carries one of it.
    virtual EAttributesType GetAttributesType() const { return EAttributesType::Land; }
    // Stands the row at its index and lays it out.
    virtual void SetRowIndex(const TileRowInitializationAttributes& settings);
    // Which look of its kind the row shows, by the kinds of the rows before and after it.
    void SetRowStyle(ERowType previousRowType, ERowType nextRowType);
    // The tile at column x: out of bounds beside the twelve columns but on moving water, and water where an ice
    // block sank.
    ETileType GetTileType(int x) const;
    // Where a character stands on column x (a ring cell on moving water) now.
    virtual tivra::Vec3 GetTileWorldPosition(int x) const;
    // The columns the row has moved by now.
    virtual float GetRowSpeed() const { return 0; }

    int RowIndex() const { return _rowIndex; }
    // The shared game clock, in seconds.
    float Time() const { return clock ? clock() : 0.0f; }
    const RowLayout& Layout() const { return layout; }
    RowLayout& Layout() { return layout; }
    // The ice columns that sank.
    std::array<bool, GameConstants::PlaygroundWidth>& Sunk() { return sunk; }
    const std::array<bool, GameConstants::PlaygroundWidth>& Sunk() const { return sunk; }

protected:
    const RowTemplate& tileRow;
    int _rowIndex = -1;
    RowLayout layout;
    std::array<bool, GameConstants::PlaygroundWidth> sunk{};
    std::function<float()> clock;
};

// Snow: obstacles and chasms on the twelve columns, in a shuffled order, decorations on the free ones and beyond.
class LandTileRow : public TileRowBase {
public:
    using TileRowBase::TileRowBase;
    void SetRowIndex(const TileRowInitializationAttributes& settings) override;
};

// The row the penguins start behind: a stop line until the start, a go line after it.
class StartLineTileRow : public LandTileRow {
public:
    enum class EState { BeforeStart = 0, Start = 1 };
    using LandTileRow::LandTileRow;
    void SetState(EState state) { this->state = state; }
    EState State() const { return state; }

private:
    EState state = EState::BeforeStart;
};

// A road: vehicles and snow ploughs loop across its 42 columns at one speed.
class RoadTileRow : public TileRowBase {
public:
    using TileRowBase::TileRowBase;
    ERowType RowType() const override { return ERowType::Road; }
    EAttributesType GetAttributesType() const override { return EAttributesType::Road; }
    void SetRowIndex(const TileRowInitializationAttributes& settings) override;
    // The left edge of the obstacle that started at column x, now, at the row's speed or the one given.
    tivra::Vec3 GetObstaclePosition(int x) const;
    tivra::Vec3 GetObstaclePosition(int x, double speed) const;
    // An obstacle of 1, 3 or 5 cells from column x; any other size is an error and places nothing.
    bool AddObstacle(int x, int size, bool isLeftToRight, Tivra3PrimeRandom& rnd);
};

// Rails: one train crossing at intervals, announced by a traffic light.
class RailsTileRow : public TileRowBase {
public:
    using TileRowBase::TileRowBase;
    ERowType RowType() const override { return ERowType::Rails; }
    EAttributesType GetAttributesType() const override { return EAttributesType::Rails; }
    void SetRowIndex(const TileRowInitializationAttributes& settings) override;
    // The game clock shifted by the row's own offset.
    float LocalTime() const { return Time() + layout._timeOffset; }
    float GetTrainXPosition(double speed, double interval) const;
    bool GetTrainIsActive(double speed, double interval) const;
    bool GetTrafficLightIsRed(double speed, double interval) const;
};

// Still water: ice blocks on some of its columns, water on the rest.
class WaterTileRow : public TileRowBase {
public:
    using TileRowBase::TileRowBase;
    ERowType RowType() const override { return ERowType::Water; }
    EAttributesType GetAttributesType() const override { return EAttributesType::Water; }
    void SetRowIndex(const TileRowInitializationAttributes& settings) override;
};

// Moving water: a ring of 42 cells of logs and orcas, drifting with the clock.
class MovingWaterTileRow : public TileRowBase {
public:
    using TileRowBase::TileRowBase;
    // The water's ripples drift at this share of its current.
    static constexpr float waterSpeedScale = 0.2f;
    ERowType RowType() const override { return ERowType::Water; }
    EAttributesType GetAttributesType() const override { return EAttributesType::MovingWater; }
    void SetRowIndex(const TileRowInitializationAttributes& settings) override;
    tivra::Vec3 GetTileWorldPosition(int x) const override;
    float GetRowSpeed() const override { return layout.RowSpeed(Time()); }
    // Where the floating tile that starts at ring cell x stands once the ring has moved by rowSpeed, or now.
    tivra::Vec3 GetBridgeWorldPosition(int x, float rowSpeed) const;
    tivra::Vec3 GetBridgeWorldPosition(int x) const { return GetBridgeWorldPosition(x, GetRowSpeed()); }
};

// A row of the template's kind.
std::unique_ptr<TileRowBase> MakeTileRow(const RowTemplate& tileRow, std::function<float()> clock);

// The window of rows around the local penguin, made from the level description.
class PlaygroundController {
public:
    static constexpr int SafeWidth = GameConstants::PlaygroundWidth;
    static constexpr int FullWidth = GameConstants::FullWidth;
    // The most rows the window moves in one call: a spectated rival's row is a peer's value.
    static constexpr int kMaxAdvancePerCall = 36;

    // `features` is the game logic's list, which rows take their features from. `finishRow` is -1 without one.
    PlaygroundController(const PlaygroundSO& level, const LevelSettings& settings, uint32_t seed, int finishRow,
                         std::vector<InjectedRowFeature>* features);

    // Lays out rows -16 to 19.
    void Initialize();
    // Moves the window with the local penguin (or the one watched) as it steps from `oldCell` to `newCell`;
    // returns the rows spawned and retired, in order.
    struct Advance {
        std::vector<int> spawned;
        std::vector<int> retired;
    };
    Advance HandleLocalPlayerCharacterPositionUpdate(Vector2Int oldCell, Vector2Int newCell);
    // Makes row `rowIndex` from the next row choice; false when it stands already or cannot be made.
    bool SpawnRow(int rowIndex);
    // Retires a live row.
    void DespawnRow(int rowIndex);

    const RowLayout* Row(int index) const;
    RowLayout* MutableRow(int index);
    // The live row at an index, or none.
    TileRowBase* TryGetRowController(int index) const;
    // The shared game clock the rows answer on; none: time 0.
    void SetClock(std::function<float()> time) { clock = std::move(time); }
    ETileType GetTileTypeAt(int x, int y, int maxDistance) const;
    // Where a character stands on `cell` now: its live row's answer, else the cell itself on the ground.
    tivra::Vec3 GetTileWorldPosition(Vector2Int cell) const;
    // The columns row `rowIndex` has moved by now (0 for rows that stand still or are not live), or at `time`.
    float GetRowSpeed(int rowIndex) const;
    float GetRowSpeed(int y, float time) const;
    int MaxYReached() const { return maxYReached; }
    int StartLineRow() const { return _startLineRow; }
    int FinishRow() const { return finishRow; }
    std::vector<int> LiveRows() const;
    Tivra3PrimeRandom& LevelGenRnd() { return _levelGenRnd; }
    // The ice columns that sank, by row.
    std::array<bool, SafeWidth>& Sunk(int row);

    // Where the edges of the playable area stand: the out-of-bounds view follows the furthest row reached, the
    // right edge's display stands beyond the last column.
    tivra::Vec3 OutOfBoundsViewPosition() const { return _outOfBoundsViewTransform; }
    tivra::Vec3 RightOutOfBoundsDisplayPosition() const { return _rightOutOfBoundsDisplayTransform; }

private:
    const RowData* GetRowAt(int i);

    const PlaygroundSO& _currentPlayground;
    LevelSettings settings;
    Tivra3PrimeRandom _levelGenRnd;
    int finishRow;
    // The objects to place on later rows: its owner (the run) keeps the list beside this controller, and it outlives
    // the controller; null for none.
    std::vector<InjectedRowFeature>* features;
    std::vector<const RowData*> _startingRows;
    int _rowsTotalWeight = 0;
    int _sameConsecutiveRowTypeCount = 0;
    // Rows of `level`, which outlives this controller.
    const RowData* _previousRowBuffer = nullptr;
    const RowData* _currentRowBuffer = nullptr;
    const RowData* _nextRowBuffer = nullptr;
    std::vector<std::pair<int, std::unique_ptr<TileRowBase>>> _spawnedRows;
    std::function<float()> clock;
    int maxYReached = -1;
    int _startLineRow = 0;
    tivra::Vec3 _outOfBoundsViewTransform{0, 0, 0};
    tivra::Vec3 _rightOutOfBoundsDisplayTransform{0, 0, 0};
};

// Lays out one row from its template and settings, drawing from rnd in the row's fixed order. Features it cannot
// place stay in `queue`.
RowLayout LayOutRow(int index, const RowTemplate& tileRow, const CustomAttributes& attributes,
                    const LevelSettings& settings, std::deque<InjectedRowFeature>& queue, Tivra3PrimeRandom& rnd);

// Places a floating tile of `size` cells from ring cell x on a moving-water row: with `isOrca` a three-cell tile is
// an orca, otherwise a log of two or three cells from the template's lists (the flag of a two-cell tile is
// ignored). Any other size is an error and places nothing.
bool AddBridge(RowLayout& row, const RowTemplate& tileRow, int x, int size, bool isOrca, const LevelSettings& settings,
               Tivra3PrimeRandom& rnd);

// A stateless random: the same seed and index give the same value in any order of calls.
class HashRnd {
public:
    explicit HashRnd(uint32_t seed) : seed(seed * 0x27D4EB2Du) {}
    static uint32_t Hash(uint32_t x);
    float GetValue(uint32_t index) const;
    int GetRange(uint32_t index, int min, int max) const;
    float GetRange(uint32_t index, float min, float max) const;

private:
    uint32_t seed;
};

// Rounds a tuning value x 100 to an int, halves to even, saturating beyond the int range.
int Percent(float value);
int RoundToInt(double value);
// The float remainder with the sign of the dividend, wrapped into [0, m).
float WrapInto(float value, float m);
// A train's cycle at a row's own time: where its front is, whether it is on the row, and whether the light warns
// of it. A train with no interval stays parked and harmless.
float TrainXAt(float startX, float localTime, double speed, double interval);
bool TrainActiveAt(float localTime, double speed, double interval);
bool TrafficLightRedAt(float localTime, float warningTime, double speed, double interval);

}  // namespace Tivra3PrimeGlaciby
