// The run's summary for the host's analytics and the vibrations the player's switch allows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/tests/framework_fixture.h"
#include "games/penguin/world/game_analytics.h"
#include "games/penguin/world/haptics.h"

namespace Tivra3PrimeGlaciby {
namespace {

using Buzz = Tivra3PrimeAPI::Tivra3VibrationType;

// The recording SDK on a device that can vibrate, counting what it is asked to.
struct VibratingSdk : TivProto::testing::RecordingSdk {
    struct Motor : Tivra3PrimeAPI::Tivra3PrimeHaptics {
        bool supported = true;
        std::vector<Buzz> felt;
        bool AreHapticsSupported() override { return supported; }
        void Initialize() override {}
        void Vibrate(Buzz kind) override { felt.push_back(kind); }
    } motor;
    Tivra3PrimeAPI::Tivra3PrimeHaptics& GetHaptics() override { return motor; }
};

struct PenguinAnalytics : ::testing::Test {
    void SetUp() override { Tivra3PrimeAPI::Tivra3Prime::SetInstance(sdk); }
    void TearDown() override { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
    // The last summary queued.
    tivra::Value Summary() const {
        tivra::Value last;
        for (const auto& [name, data] : sdk->analytics.events) {
            if (name == "game_summary") {
                last = data;
            }
        }
        return last;
    }
    std::shared_ptr<VibratingSdk> sdk = std::make_shared<VibratingSdk>();
};

TEST_F(PenguinAnalytics, TheSummaryCarriesTheModesScoreAndTheScreensOpened) {
    GameAnalytics analytics;
    analytics.RecordHowToPlayScreen();
    analytics.RecordHowToPlayScreen();
    analytics.RecordInfoScreenOpen();
    GameAchievementStat stat;
    stat.PromoTicketAvailable = true;
    // A dash lost to a fall: no time, not finished.
    analytics.RecordGameResult(DashGameScore(12.5f, 30, false, 1), stat);
    tivra::Value s = Summary();
    EXPECT_FALSE(s["GameFinished"].AsBool());
    ASSERT_TRUE(s.Has("Score_Time"));
    EXPECT_EQ(s["Score_Time"].AsDouble(), 0.0);
    EXPECT_FALSE(s.Has("Score_Distance"));
    EXPECT_EQ(s["HowToPlay_Opened"].AsInt(), 2);
    EXPECT_EQ(s["InfoScreen_Opened"].AsInt(), 1);
    EXPECT_TRUE(s["Promo Ticket Available"].AsBool());
    EXPECT_FALSE(s["Promo Ticket Collected"].AsBool());

    // A last-penguin run has neither score part; a launch without the screens opened has no counters.
    GameAnalytics plain;
    plain.RecordGameResult(LastManStandingGameScore{}, {});
    s = Summary();
    EXPECT_FALSE(s.Has("Score_Time"));
    EXPECT_FALSE(s.Has("Score_Distance"));
    EXPECT_FALSE(s.Has("HowToPlay_Opened"));
    EXPECT_FALSE(s.Has("InfoScreen_Opened"));
}

TEST_F(PenguinAnalytics, VibrationsNeedTheDeviceAndThePlayersSwitch) {
    Haptics::VibrateHeavy();
    EXPECT_EQ(sdk->motor.felt, (std::vector{Buzz::Heavy}));
    EXPECT_TRUE(Haptics::GlobalHapticsEnabled());
    // The player's switch off: nothing, on a device that can.
    sdk->storage.SetInt(Haptics::kLocalSettingKey, 0, Tivra3PrimeAPI::StorageScope::None);
    Haptics::VibrateSuccess();
    EXPECT_EQ(sdk->motor.felt.size(), 1u);
    // The switch on, the device unable: nothing either.
    sdk->storage.SetInt(Haptics::kLocalSettingKey, 1, Tivra3PrimeAPI::StorageScope::None);
    sdk->motor.supported = false;
    EXPECT_FALSE(Haptics::GlobalHapticsEnabled());
    Haptics::VibrateLight();
    EXPECT_EQ(sdk->motor.felt.size(), 1u);
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
