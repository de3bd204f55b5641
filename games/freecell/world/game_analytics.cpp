/*
 * Gathers counters in one value object during play, then writes the final result into the same
 * object and queues the whole as a single event.
 */
#include "games/freecell/world/game_analytics.h"

#include "engine/core/format.h"
#include "games/freecell/rules/config.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeSolitaireFreecell {

void GameAnalytics::IncrementCounter(const std::string& key) {
    const tivra::Value* old = data.Find(key);
    // A key not yet present counts as 0, so its first use stores 1.
    data[key] = int64_t(old ? old->IntOr(0) : 0) + 1;
}

void GameAnalytics::RecordGameResult(const GameScore& score, const DataLockerConfig& config) {
    data["CompletedBoard"] = score.WonGame;
    // Sent as text: 300 seconds allowed with 120.5 left gives "179.50".
    data["TimeUsedSeconds"] = tivra::Format("{0:0.00}", double(config.MaxTimeSeconds) - score.TimeRemainingSeconds);
    data["Score_TimeBonus"] = score.TimeBonus;
    data["Score_GameScore"] = score.MoveScore;
    // The record carries no completion ratio; the entry goes out empty.
    data["Completion_Ratio"] = tivra::Value();
    data["Score_uncoveredCards"] = score.cardsUncovered;
    data["Cell_Factor"] = score.CellFactor;
    // Without an SDK the record is still filled in, but not queued.
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetAnalytics().QueueEvent("game_summary", data);
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
