#pragma once
// The one analytics event of a game, sent when it ends.

#include "engine/core/value.h"

namespace Tivra3PrimeTilepath {

class BlockPlacementScoreReport;

class GameAnalytics {
public:
    void RecordGameResult(const BlockPlacementScoreReport& report, bool noMovesEndGame);
    tivra::Value data = tivra::Value::MakeObject();
};

}  // namespace Tivra3PrimeTilepath
