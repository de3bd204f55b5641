#pragma once
// The game's analytics record: counters and a histogram of score changes during play, and the result at the
// end, sent once as "game_summary".

#include <string>

#include "engine/core/value.h"
#include "games/freecell/rules/game_score.h"

namespace Tivra3PrimeSolitaireFreecell {

class DataLockerConfig;

class GameAnalytics {
public:
    tivra::Value data = tivra::Value::MakeObject();

    void IncrementCounter(const std::string& key);
    void CellUsed() { IncrementCounter("CellUsed"); }
    void CellUnlocked() { IncrementCounter("CellUnlocked"); }
    // Counted under "Points_" and the signed change.
    void RecordPoints(int points) { IncrementCounter("Points_" + std::to_string(points)); }
    void RecordAborted() { data["EndedEarly"] = true; }
    void RecordGameResult(const GameScore& score, const DataLockerConfig& config);
};

}  // namespace Tivra3PrimeSolitaireFreecell
