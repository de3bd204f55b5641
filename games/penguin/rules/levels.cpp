#include "games/penguin/rules/levels.h"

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

const RowTemplate kLand = Land();
const RowTemplate kFinishLand = Land(true);
const RowTemplate kStartLine = [] {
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

RowData Plain(const RowTemplate& t) {
    RowData e;
    e._tileRow = &t;
    return e;
}

// An authored land row with nothing standing on it.
RowData Clear(const RowTemplate& t, int quantity = 1) {
    RowData e = Plain(t);
    e.custom = true;
    e.attributes.land.CanSpawnObstacles = false;
    e.attributes.land.MinChasmRate = 0;
    e.attributes.land.MaxChasmRate = 0;
    e._quantity = quantity;
    return e;
}

RowData Weighted(const RowTemplate& t, int weight, float repeatChance, int repeatCap) {
    RowData e = Plain(t);
    e.weighted = true;
    e.weight = weight;
    e._repeatChance = repeatChance;
    e._repeatCap = repeatCap;
    return e;
}

PlaygroundSO Glacier() {
    PlaygroundSO d;
    d._beforeStartRow = Clear(kLand);
    d._startingRows = {Clear(kLand, 1), Clear(kStartLine, 1), Clear(kLand, 2)};
    d._randomizedRows = {Weighted(kLand, 5, 0.4f, 5), Weighted(kRoad, 4, 0.6f, 6), Weighted(kRails, 1, 0.2f, 4),
                         Weighted(kIceWater, 1, 0.3f, 4), Weighted(kMovingWater, 2, 0.5f, 5)};
    d._fallbackRow = Plain(kLand);
    d._finishLineRow = Clear(kFinishLand);
    d._afterFinishLineRow = Clear(kLand);
    return d;
}

PlaygroundSO Snowfield() {
    PlaygroundSO d;
    d._beforeStartRow = Clear(kLand);
    d._startingRows = {Clear(kLand, 1), Clear(kStartLine, 1), Clear(kLand, 2)};
    d._fallbackRow = Clear(kLand);
    d._finishLineRow = Clear(kFinishLand);
    d._afterFinishLineRow = Clear(kLand);
    return d;
}

}  // namespace

const std::vector<PlaygroundSO>& ShippedPlaygrounds() {
    static const std::vector<PlaygroundSO> kLevels = {Glacier(), Snowfield()};
    return kLevels;
}

const PlaygroundSO& PlaygroundFor(int index) {
    const auto& levels = ShippedPlaygrounds();
    if (index < 0 || size_t(index) >= levels.size()) {
        tivra::Log::Warning(tivra::Format("PGI {0} names no level: playing level 0", index));
        return levels.front();
    }
    return levels[size_t(index)];
}

}  // namespace Tivra3PrimeGlaciby
