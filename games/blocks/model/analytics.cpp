/*
 * Copies the final counters of a score report into one object keyed by readable names and queues
 * it with the platform SDK as a single event. The object stays in the data member, rebuilt from
 * empty on each call, so it can be read even when no SDK instance exists and nothing is queued.
 */
#include "games/blocks/model/analytics.h"

#include "games/blocks/model/score.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeTilepath {

void GameAnalytics::RecordGameResult(const BlockPlacementScoreReport& report, bool noMovesEndGame) {
    using ST = ScoreTypes;
    const ScoreMap& s = report.Scores();
    data = tivra::Value::MakeObject();
    data["Final Score"] = s.Get(ST::TotalScore);
    data["Max Combo"] = s.Get(ST::MaxCombo);
    data["Max Streak"] = s.Get(ST::MaxStreak);
    data["No Moves"] = noMovesEndGame;
    data["Move Count"] = s.Get(ST::MoveCount);
    data["Max Rows Cleared Single Move"] = s.Get(ST::MaxRowsCollected);
    data["Max Columns Cleared Single Move"] = s.Get(ST::MaxColumnsCollected);
    // Sent as a boolean, true only for a stored value of exactly 1, whereas the streak entries
    // below go out as numbers.
    data["Row and Column Cleared at Same Time"] = s.Get(ST::ClearedRowAndColumnAtSameTime) == 1;
    data["Total Lines Cleared"] = s.Get(ST::TotalLineCollected);
    data["Two Lines Cleared with Single Square Piece"] = s.Get(ST::Cleared2LinesWithSingleCellPiece) == 1;
    data["Streak 3 Times"] = s.Get(ST::Streak3);
    data["Streak 4 Times"] = s.Get(ST::Streak4);
    data["Streak 5 Times"] = s.Get(ST::Streak5);
    data["Streak 6 Times"] = s.Get(ST::Streak6);
    data["Streak 7 Times"] = s.Get(ST::Streak7);
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetAnalytics().QueueGenericEvent("Tilepath Game Metrics", data);
    }
}

}  // namespace Tivra3PrimeTilepath
