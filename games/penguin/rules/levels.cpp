/*
 * Builds the two playable level descriptions and hands them out by index. Constant row templates
 * come first, one per kind of ground; the level builders pass their addresses into row data, so
 * the templates have to outlive the levels. Clear() pairs a template with attributes that switch
 * off obstacles and chasms, which gives the rows around the start and the finish. The finished
 * list is built once and shared by its callers.
 */
#include "games/penguin/rules/levels.h"

#include <memory>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeGlaciby {

namespace {

RowTemplate Land(bool finish = false) {
    RowTemplate t;
    t.kind = RowKind::Land;
    t.obstacleTemplates = Templates::kObstacles;
    t.decorationTemplates = Templates::kDecorations;
    t.outOfBoundsDecorationTemplates = Templates::kOutOfBoundsDecorations;
    t.hasChasm = true;
    t.finishLine = finish;
    return t;
}

// These templates are handed on by address, so they sit at namespace scope rather than inside the
// builders.
const RowTemplate kLand = Land();
const RowTemplate kFinishLand = Land(true);
const RowTemplate kStartLine = [] {
    // Starting from Land() keeps the obstacle counts, decorations and chasm flag in step with
    // ordinary land; only the kind differs.
    RowTemplate t = Land();
    t.kind = RowKind::StartLine;
    return t;
}();
const RowTemplate kRoad = [] {
    RowTemplate t;
    t.kind = RowKind::Road;
    t.singleTemplates = Templates::kVehiclesSmall;
    t.doubleTemplates = Templates::kVehiclesMedium;
    t.tripleTemplates = Templates::kVehiclesLarge;
    return t;
}();
const RowTemplate kRails = [] {
    RowTemplate t;
    t.kind = RowKind::Rails;
    return t;
}();
const RowTemplate kIceWater = [] {
    RowTemplate t;
    t.kind = RowKind::IceWater;
    t.iceBlockTemplates = Templates::kIceBlocks;
    return t;
}();
const RowTemplate kMovingWater = [] {
    RowTemplate t;
    t.kind = RowKind::MovingWater;
    t.doubleTemplates = Templates::kLogsDouble;
    t.tripleTemplates = Templates::kLogsTriple;
    return t;
}();

// An authored land row with nothing standing on it.
LandTileRowInitializationAttributes ClearLand() {
    // The land templates themselves have hasChasm set, so a row is kept clear by these attributes
    // and not by its template.
    LandTileRowInitializationAttributes a;
    a.CanSpawnObstacles = false;
    a.MinChasmRate = 0;
    a.MaxChasmRate = 0;
    return a;
}

CustomRowData Clear(const RowTemplate& t) {
    return CustomRowData(&t, ClearLand());
}

MultipleCustomRowData Clear(const RowTemplate& t, int quantity) {
    return MultipleCustomRowData(&t, ClearLand(), quantity);
}

PlaygroundSO Glacier() {
    PlaygroundSO d;
    d._beforeStartRow = Clear(kLand);
    d._startingRows = {Clear(kLand, 1), Clear(kStartLine, 1), Clear(kLand, 2)};
    d._randomizedRows = {WeightedRowData(&kLand, 5, 0.4f, 5), WeightedRowData(&kRoad, 4, 0.6f, 6),
                         WeightedRowData(&kRails, 1, 0.2f, 4), WeightedRowData(&kIceWater, 1, 0.3f, 4),
                         WeightedRowData(&kMovingWater, 2, 0.5f, 5)};
    // The fallback is plain land without the ClearLand attributes, unlike the start and finish
    // rows.
    d._fallbackRow = std::make_shared<RowData>(&kLand);
    d._finishLineRow = Clear(kFinishLand);
    d._afterFinishLineRow = Clear(kLand);
    return d;
}

// Sets no weighted rows, and its fallback is cleared land, so the description names nothing but
// clear land.
PlaygroundSO Snowfield() {
    PlaygroundSO d;
    d._beforeStartRow = Clear(kLand);
    d._startingRows = {Clear(kLand, 1), Clear(kStartLine, 1), Clear(kLand, 2)};
    d._fallbackRow = std::make_shared<CustomRowData>(Clear(kLand));
    d._finishLineRow = Clear(kFinishLand);
    d._afterFinishLineRow = Clear(kLand);
    return d;
}

}  // namespace

const std::vector<PlaygroundSO>& possiblePlaygrounds() {
    // Built on the first call; the references returned here and by PlaygroundFor stay valid until
    // the program ends.
    static const std::vector<PlaygroundSO> kLevels = {Glacier(), Snowfield()};
    return kLevels;
}

const PlaygroundSO& PlaygroundFor(int index) {
    const auto& levels = possiblePlaygrounds();
    // With two levels, -1 and 2 both end up here and get level 0 with a warning.
    if (index < 0 || size_t(index) >= levels.size()) {
        tivra::Log::Warning(tivra::Format("PGI {0} names no level: playing level 0", index));
        return levels.front();
    }
    return levels[size_t(index)];
}

}  // namespace Tivra3PrimeGlaciby
