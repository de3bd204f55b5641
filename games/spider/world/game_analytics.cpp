/*
 * Gathers the session's values in one object and queues it as a single event, while the count of
 * games played lives in the SDK's local storage. Without an SDK the count reads as 0 and nothing
 * is stored or sent, but the record is still filled in.
 */
#include "games/spider/world/game_analytics.h"

#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeSpider {

using Tivra3PrimeAPI::StorageScope;
using Tivra3PrimeAPI::Tivra3Prime;

void GameAnalytics::IncrementCounter(const std::string& key) {
    // A key not seen before counts from 0, so its first call stores 1.
    const tivra::Value* old = data.Find(key);
    data[key] = int64_t(old ? old->IntOr(0) : 0) + 1;
}

int GameAnalytics::GamesPlayed() {
    auto sdk = Tivra3Prime::Instance();
    return sdk ? sdk->GetLocalStorage().GetInt(kGamesPlayed, 0, StorageScope::None) : 0;
}

void GameAnalytics::RecordGameResult(const GameScore& score) {
    auto sdk = Tivra3Prime::Instance();
    if (sdk) {
        // Goes up on each call, so this must run once per game.
        sdk->GetLocalStorage().SetInt(kGamesPlayed, GamesPlayed() + 1, StorageScope::None);
    }
    data["WonGame"] = score.WonGame;
    data["TimeRemainingSeconds"] = score.TimeRemainingSeconds;
    data["Score_RevealScore"] = score.RevealScore;
    data["Score_SequenceScore"] = score.SequenceScore;
    data["Score_BonusColumnScore"] = score.BonusColumnScore;
    data["Score_TimeBonus"] = score.TimeBonus;
    data["Score_TotalScore"] = score.TotalScore;
    if (sdk) {
        sdk->GetAnalytics().QueueEvent("game_summary", data);
    }
}

}  // namespace Tivra3PrimeSpider
