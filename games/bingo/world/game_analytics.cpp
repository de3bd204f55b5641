/*
 * Gathers values in the single object `data` during a game and sends it as one event when the
 * result is known. Settings overwrite their key and may raise a counter beside it, and the result
 * adds its own keys to the same object. RecordGameResult therefore belongs after the other calls,
 * since it queues what has been gathered up to then.
 */
#include "games/bingo/world/game_analytics.h"

#include <algorithm>
#include <cstdint>

#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLoteria {

void GameAnalytics::IncrementCounter(const std::string& key) {
    const tivra::Value* old = data.Find(key);
    // The right side is evaluated before data[key] can insert anything, so `old` is still valid
    // when it is read. An absent key becomes 1, and a stored 2 becomes 3.
    data[key] = int64_t(old ? old->IntOr(0) : 0) + 1;
}

void GameAnalytics::RecordSetting(const char* key, const char* counter, const std::string& value, bool isInitialSet) {
    data[key] = value;
    // Starting with language A, then choosing B and A again, leaves A with a counter of 2. The
    // value is not compared with the previous one, so choosing the same one again counts too, and
    // without a change the counter key is never created.
    if (!isInitialSet) {
        IncrementCounter(counter);
    }
}

void GameAnalytics::RecordMenuLanguageChange(const std::string& language, bool isInitialSet) {
    RecordSetting("MenuLanguage", "MenuLanguage_ChangedAmount", language, isInitialSet);
}

void GameAnalytics::RecordCardsLanguageChange(const std::string& language, bool isInitialSet) {
    RecordSetting("CardsLanguage", "CardsLanguage_ChangedAmount", language, isInitialSet);
}

void GameAnalytics::RecordCardsLanguageVariationChange(const std::string& style, bool isInitialSet) {
    RecordSetting("CardsVOStyle", "CardsVOStyle_ChangedAmount", style, isInitialSet);
}

void GameAnalytics::RecordGameResult(int totalScore, const ScoreReport& r) {
    // The report's counts and points as the value store holds them.
    data["EndGameCondition"] = r.EndGameBy;
    data["Score_DaubScore"] = r.DaubsScore.Get();
    data["Score_DaubSpeedBonusScore"] = r.DaubsSpeedBonusScore.Get();
    data["Count_Daub"] = r.DaubsCount.Get();
    data["Score_DaubPenaltyScore"] = r.BadDaubsPenaltyScore.Get();
    data["Count_WrongDaub"] = r.BadDaubsCount.Get();
    data["Score_SkipScore"] = r.SkipScore.Get();
    data["Score_SkipSpeedBonusScore"] = r.SkipSpeedBonusScore.Get();
    data["Count_Skip"] = r.SkipCount.Get();
    data["Score_SkipPenaltyScore"] = r.BadSkipPenaltyScore.Get();
    data["Count_WrongSkip"] = r.BadSkipCount.Get();
    data["Score_BuenaScore"] = r.BuenaScore.Get();
    // Keys and report fields do not share names throughout: the streak keys come from the
    // ComboBuena fields, and TimeRemainingSeconds comes from BlackoutTime.
    data["Score_StreakScore"] = r.ComboBuenaBonus.Get();
    data["Count_Streak"] = r.ComboBuenaCount.Get();
    data["Score_BlackoutScore"] = r.BlackoutScore.Get();
    data["Count_Blackout"] = r.BlackoutCount.Get();
    data["Score_BlackoutTimeBonusScore"] = r.BlackoutTimeBonus.Get();
    data["Score_PerfectGameScore"] = r.PerfectGameScore.Get();
    data["TimeRemainingSeconds"] = r.BlackoutTime.Get();
    data["Score_TotalScore"] = std::max(0, totalScore);
    data["MaxStreak_Count"] = r.MaxStreakCount;
    data["DaubTime_Fastest"] = r.FastestDaubTime;
    data["DaubTime_Average"] = r.AverageDaubTime;
    data["SkipTime_Fastest"] = r.FastestSkipTime;
    data["SkipTime_Average"] = r.AverageSkipTime;
    // Without an SDK instance nothing is queued, though `data` has been filled in all the same.
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetAnalytics().QueueEvent("game_summary", data);
    }
}

}  // namespace Tivra3PrimeLoteria
