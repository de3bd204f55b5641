#pragma once
// The round's analytics: one metrics event a finished hole (with the achievement entry the score carries), the
// events of a hole's loading, and the how-to-play counters. Events go to `send`, which the world points at the SDK.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "games/golf/flow/golf_config.h"
#include "games/golf/flow/golf_records.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeGolf {

class GameAnalytics {
public:
    static constexpr bool kAlsoLogFails = true;

    // One hole's achievement statistics, as the score record carries them.
    struct AchievementStatsForRound : Tivra3PrimeAPI::Tivra3Prime::AchievementStat {
        std::string holeName;
        bool ballInHole = false, completedCourse = false;
        int finalScore = 0, strokesUnderPar = 0, strokesCount = 0, puttDistance = 0;
        int cpBounceCount = 0, cpBounceToFairwayCount = 0, cpBounceToGreenCount = 0, cpBounceToOtherCount = 0,
            cpBounceToHoleCount = 0;
        bool isPuttingMode = false;
        tivra::Value Fields() const override;
    };

    // Where an event goes: its name, its fields, and whether it is sent under its name alone (else the SDK puts the
    // game's name in front). Unset: nowhere.
    std::function<void(const std::string& name, const tivra::Value& fields, bool generic)> send;

    // The hole as it ended: "Golf Hole Metrics" and its achievement entry. `flag` is the hole's cup.
    void RecordHoleSummary(EGameMode mode, const std::string& holeName, Vec3 flag, PlayerHoleData& hole);
    // An event of its own name (the SDK puts the game's name in front), such as the score validation's.
    void QueueEvent(const std::string& name, const tivra::Value& fields) { Send(name, fields); }
    void RecordBeginLoadHoleBundle(const std::string& holeAssetName);
    void RecordSuccessLoadHoleBundle(const std::string& holeAssetName, double time);
    void RecordFailedLoadHoleBundle(const std::string& holeAssetName, double time);
    void RecordRetryLoadHoleBundle(const std::string& holeAssetName);
    void RecordErrorLoadingHoleBundle(const std::string& holeAssetName, const std::string& error);
    void RecordHowToPlayScreen() { IncrementCounter("HowToPlay_Opened"); }
    void RecordHowAdvancedTipsScreen() { IncrementCounter("AdvancedTips_Opened"); }
    void RecordAdvanceH2PWatchTime(const std::string& video, double watchtime);
    void IncrementCounter(const std::string& key);

    // What the match summaries read of the match besides its score: the settings' mode texts and course, the clock,
    // the wind, the golfer chosen, each hole record's display name and the putts of a putting round.
    struct MatchFacts {
        std::string gameMode, gameModeSR;
        std::vector<std::string> sequence;
        double timeRemaining = 0;
        Vec3 wind{0};
        bool hasChangedPlayerAvatar = false;
        int playerAvatarIndex = 0;
        std::vector<std::string> holeNames;
        std::vector<PuttSequenceData> puttSequence;
    };
    // The match's summaries: "game_summary" (with the counters gathered so far), the putting round's or the daily
    // putt's own, and the advanced tips' watch times. Offered to the host's tools; the round itself sends none.
    void RecordGameResult(const MatchFacts& facts, const GameScore& score);
    void RecordGameSummary(const MatchFacts& facts, const GameScore& score);
    void RecordPuttingGreenSummary(const MatchFacts& facts, const GameScore& score);
    void RecordDailyPuttSummary(const MatchFacts& facts, const GameScore& score);
    void RecordTurboDriveSummary(const MatchFacts&, const GameScore&) {}

    const Tivra3PrimeAPI::Tivra3Prime::AchievementStats& GetAchievementStats() const { return achievementStats; }
    const tivra::Value& Data() const { return data; }

    // Whole feet from the first shot that came to rest on the green to the cup's edge, rounded as the record has it;
    // -1 when no shot did.
    static int PuttDistanceFeet(const PlayerHoleData& hole, Vec3 flag);

private:
    void Send(const std::string& name, const tivra::Value& fields, bool generic = false);
    tivra::Value PuttingSummary(const MatchFacts& facts, const GameScore& score) const;
    tivra::Value data = tivra::Value::MakeObject();
    std::map<std::string, double> advancedH2PWatchtime;
    Tivra3PrimeAPI::Tivra3Prime::AchievementStats achievementStats;
};

}  // namespace Tivra3PrimeGolf
