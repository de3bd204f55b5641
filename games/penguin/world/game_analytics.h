#pragma once
// The run's summary for the host's analytics: a few values and counters collected over the launch, sent as one
// "game_summary" event when the run ends.

#include <string>

#include "engine/core/value.h"
#include "games/penguin/rules/modes.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeGlaciby {

// Whether the level held a promo ticket and whether the player picked it up, sent by field name.
struct GameAchievementStat : Tivra3PrimeAPI::Tivra3Prime::AchievementStat {
    bool PromoTicketAvailable = false, PromoTicketCollected = false;
    tivra::Value Fields() const override;
};

class GameAnalytics {
public:
    // The summary so far, kept for the whole launch.
    tivra::Value data = tivra::Value::MakeObject();

    // The run ended: its result and score parts join the counters and the summary goes to the host.
    void RecordGameResult(const GameScore& score, const GameAchievementStat& achievementStat);
    // One more of `key` (absent counts as 0).
    void IncrementCounter(const std::string& key);
    // The how-to-play pages were filled once more.
    void RecordHowToPlayScreen() { IncrementCounter("HowToPlay_Opened"); }
    // The help screen was shown once more.
    void RecordInfoScreenOpen() { IncrementCounter("InfoScreen_Opened"); }
    int Counter(const std::string& key) const;
};

}  // namespace Tivra3PrimeGlaciby
