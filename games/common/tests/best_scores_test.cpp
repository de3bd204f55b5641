// The best scores and the vibration as the SDK gives them: no score is a new best before the host's bests have
// come, a failed fetch is asked for again, and the vibration switch is offered only where the device can vibrate.

#include <gtest/gtest.h>

#include <memory>

#include "framework/debug/tivra3prime_test.h"
#include "games/common/services/best_scores.h"
#include "games/common/services/haptics_gate.h"

namespace Tivra3PrimeCommon {
namespace {

using Status = Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus;

// Stands in for the SDK: each test changes the plain fields of `bests` and `motor` to steer what
// the code under test sees, then reads the counters.
struct Sdk : TivProto::Tivra3PrimeTest {
    struct Bests : Tivra3PrimeAPI::Tivra3PrimeHighScores {
        Status status = Status::GETTING;
        Status GetStatus() override { return status; }
        float GetLifetimeHighscore() override { return 900; }
        float GetDailyHighscore() override { return 300; }
    } bests;
    struct Motor : Tivra3PrimeAPI::Tivra3PrimeHaptics {
        bool supported = true;
        int started = 0;
        bool AreHapticsSupported() override { return supported; }
        void Initialize() override { ++started; }
        void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType) override {}
    } motor;
    int fetched = 0;
    // Counts requests for the getter, not reads of a score; the same `bests` is returned each
    // time, so a later change of its status shows through a reference already held.
    Tivra3PrimeAPI::Tivra3PrimeHighScores& GetHighScoreGetter() override {
        ++fetched;
        return bests;
    }
    Tivra3PrimeAPI::Tivra3PrimeHaptics& GetHaptics() override { return motor; }
};

struct BestScores : ::testing::Test {
    std::shared_ptr<Sdk> sdk = std::make_shared<Sdk>();
    // `sdk` is a member, so it is already built when this body installs it.
    BestScores() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(sdk); }
    // The instance and the haptics flag are global and outlive the fixture, so both are put back
    // here or one test's settings would leak into the next.
    ~BestScores() override {
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
        HapticsGate::GlobalHapticsEnabled = true;
    }
};

TEST_F(BestScores, NoScoreIsANewBestBeforeTheBestsHaveComeAndAFailedFetchIsAskedAgain) {
    HighScores scores;
    EXPECT_EQ(sdk->fetched, 1) << "fetched as it is made";
    EXPECT_FALSE(scores.IsLoaded());
    // This is the largest finite float, so no finite score can compare greater than it while the
    // bests are still on their way.
    EXPECT_EQ(scores.GetDailyHighScore(), 3.4028235e38f);
    EXPECT_EQ(scores.GetLifetimeHighScore(), 3.4028235e38f);
    const int asked = sdk->fetched;
    sdk->bests.status = Status::FAILED;
    // This one call both reports false and asks again, taking `fetched` from 1 to 2.
    EXPECT_FALSE(scores.IsLoaded());
    EXPECT_EQ(sdk->fetched, asked + 1);
    sdk->bests.status = Status::COMPLETE;
    EXPECT_TRUE(scores.IsLoaded());
    EXPECT_EQ(scores.GetDailyHighScore(), 300);
    EXPECT_EQ(scores.GetLifetimeHighScore(), 900);

    // The fixture still holds `sdk`, so it survives the removal with its status at COMPLETE, which
    // lets `early` load on its first call after the return.
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
    HighScores early;
    EXPECT_FALSE(early.IsLoaded()) << "no SDK yet";
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(sdk);
    EXPECT_TRUE(early.IsLoaded()) << "the getter is fetched once there is one";
}

TEST_F(BestScores, TheDeviceMayVibrateWhenItsVibrationStartsSupportedAndNothingSwitchedItOff) {
    EXPECT_TRUE(DeviceHapticsEnabled());
    EXPECT_EQ(sdk->motor.started, 1);
    // Support has to be read on each call, since an answer kept from the first one would still be
    // true here.
    sdk->motor.supported = false;
    EXPECT_FALSE(DeviceHapticsEnabled());
    // Support comes back first, so that the global switch alone accounts for the next refusal.
    sdk->motor.supported = true;
    HapticsGate::GlobalHapticsEnabled = false;
    EXPECT_FALSE(DeviceHapticsEnabled());
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
    EXPECT_FALSE(DeviceHapticsEnabled());
}

}  // namespace
}  // namespace Tivra3PrimeCommon
