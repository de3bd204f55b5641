#pragma once
// The rules on their own: a test SDK with its value store, a configuration from a join and a start record, the
// seeded stream and a recorder of what the rules tell the presentation.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "framework/core/data_locker_type.h"
#include "framework/tests/framework_fixture.h"
#include "games/common/appkit/safe_timer_manager.h"
#include "games/slotsdice/rules/config.h"
#include "games/slotsdice/rules/playing_rules.h"

namespace Tivra3PrimeSlotsDice::testing {

struct Recorder : RulesEvents {
    std::vector<std::vector<std::string>> reports;
    std::vector<std::pair<BonusScoreType, int>> bonuses;
    std::vector<std::string> counters;
    std::vector<int> tierAdvances;
    float timeLeft = 100;
    float addedTime = 0;
    bool frozen = false;
    // The game's timer manager, when a test gives the rules one.
    tivra::Ref<Tivra3PrimeAppKit::SafeTimerManager> timers;
    Tivra3PrimeAppKit::SafeTimer* GetNewSafeTimer(const Tivra3PrimeAppKit::SafeDuration& d, bool unscaled) override {
        Tivra3PrimeAppKit::SafeTimerManager* m = timers.TryGet();
        return m ? m->GetNewSafeTimer(d, unscaled) : nullptr;
    }
    void ReleaseTimer(Tivra3PrimeAppKit::SafeTimer* timer) override {
        if (Tivra3PrimeAppKit::SafeTimerManager* m = timers.TryGet()) {
            m->ReleaseTimer(timer);
        }
    }
    void Report(const std::string& a, const std::string& k, const std::string& v) override {
        reports.push_back({a, k, v});
    }
    void BonusShown(BonusScoreType type, int value, int) override { bonuses.emplace_back(type, value); }
    void SummaryCount(const std::string& key) override { counters.push_back(key); }
    void TierProgress(int, int, int tiers, int) override { tierAdvances.push_back(tiers); }
    float TimeRemaining() override { return timeLeft; }
    void AddGameTime(float s) override { addedTime += s; }
    void FreezeClock() override { frozen = true; }
    bool Reported(const std::string& action, const std::string& key, const std::string& value) const {
        for (const auto& r : reports) {
            if (r[0] == action && r[1] == key && r[2] == value) {
                return true;
            }
        }
        return false;
    }
};

class RulesTest : public TivProto::testing::FrameworkTest {
protected:
    // A record of key-value pairs, all as texts, as the hosts send them.
    static tivra::Value Record(std::initializer_list<std::pair<const char*, const char*>> pairs) {
        tivra::Value v = tivra::Value::MakeObject();
        for (auto [k, value] : pairs) {
            v[k] = std::string(value);
        }
        return v;
    }
    void Start(tivra::Value start = Record({}), tivra::Value join = Record({}), uint32_t seed = 7) {
        config = std::make_unique<DataLockerConfig>(join);
        start["Seed"] = int64_t(seed);
        config->OverrideStartRecordDefaults(start);
        random = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(seed);
        rules = std::make_unique<PlayingRules>(Store(), *config, *random, events);
        rules->BeginPlay();
        rules->StartGame();
        rules->ClearScoreLocks();
    }
    // The run state's store; the configuration keeps its slots in the SDK's.
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& Store() { return runState; }
    // Puts faces on the reels and enters the lock sub-state, as a finished spin does.
    void Dice(const std::string& faces) {
        Store().SetString("slot_values", faces);
        rules->subState = SubState::Lock;
        rules->CalculateScore(int(ScoreType::Count));
    }
    int Cell(ScoreType t) { return rules->CellValue(int(t)); }
    // Locks a category and shows every bonus the lock queued.
    void Lock(ScoreType t, bool extraHand = false) {
        rules->subState = SubState::Lock;
        ASSERT_TRUE(rules->ScoreLockPressed(int(t), extraHand));
        rules->AwardScoreBonuses(false);
        Drain();
    }
    void Drain() {
        for (int i = 0; i < 20; ++i) {
            rules->UpdateBar(1.0f);
            rules->UpdateBonus();
        }
    }

    Tivra3PrimeAPI::Tivra3PrimeValueStore runState;
    Recorder events;
    std::unique_ptr<DataLockerConfig> config;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> random;
    std::unique_ptr<PlayingRules> rules;
};

}  // namespace Tivra3PrimeSlotsDice::testing
