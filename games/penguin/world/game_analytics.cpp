/*
 * Gathers the run's result and the launch's counters in one value and queues it for the host. The
 * value is not cleared after sending, so counters go on rising from run to run.
 */
#include "games/penguin/world/game_analytics.h"

namespace Tivra3PrimeGlaciby {

tivra::Value GameAchievementStat::Fields() const {
    tivra::Value v = tivra::Value::MakeObject();
    v["PromoTicketAvailable"] = PromoTicketAvailable ? "True" : "False";
    v["PromoTicketCollected"] = PromoTicketCollected ? "True" : "False";
    return v;
}

int GameAnalytics::Counter(const std::string& key) const {
    const tivra::Value* v = data.Find(key);
    // A missing key or a value that is not a number counts as 0.
    return v && v->IsNumber() ? int(v->AsDouble()) : 0;
}

void GameAnalytics::IncrementCounter(const std::string& key) {
    data[key] = Counter(key) + 1;
}

void GameAnalytics::RecordGameResult(const GameScore& score, const GameAchievementStat& achievementStat) {
    data["GameFinished"] = score.Won;
    // A score of neither type adds no score entry.
    if (const auto* dash = dynamic_cast<const DashGameScore*>(&score)) {
        data["Score_Time"] = dash->Time;
    } else if (const auto* infinite = dynamic_cast<const InfiniteGameScore*>(&score)) {
        data["Score_Distance"] = infinite->Distance;
    }
    data["Promo Ticket Available"] = achievementStat.PromoTicketAvailable;
    data["Promo Ticket Collected"] = achievementStat.PromoTicketCollected;
    // Without an SDK instance nothing is queued, but the data stays filled.
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetAnalytics().QueueEvent("game_summary", data);
    }
}

}  // namespace Tivra3PrimeGlaciby
