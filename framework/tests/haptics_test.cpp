/*
 * Drives AndroidHaptics against a fake link that stands in for the phone and notes what it was
 * asked to play. A vibration kind becomes a list of timings, with amplitudes as well when the API
 * level in the operating system string is high enough. With no link installed, the same requests
 * land in a bounded record kept by AndroidLink. Both the installed link and that record are
 * static, so the fixture clears the record and installs a new fake before each test, and removes
 * the link afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/platform/android_haptics.h"
#include "framework/platform/android_link.h"

namespace TivProto {
namespace {

using Tivra3PrimeAPI::Tivra3VibrationType;

// Notes each call as text with its repeat value or argument, but keeps only the latest timings and
// amplitudes. VibratePattern carries no amplitudes, so lastAmplitudes then still holds those of an
// earlier waveform.
struct FakeAndroid : AndroidLink {
    std::string system = "Android OS 13 / API-33 (TQ3A)";
    bool vibrator = true;
    std::vector<std::string> calls;
    std::vector<int64_t> lastTimings;
    std::vector<int32_t> lastAmplitudes;
    std::string OperatingSystem() override { return system; }
    bool HasVibrator() override { return vibrator; }
    void VibrateWaveform(const std::vector<int64_t>& t, const std::vector<int32_t>& a, int32_t repeat) override {
        calls.push_back("waveform " + std::to_string(repeat));
        lastTimings = t;
        lastAmplitudes = a;
    }
    void VibratePattern(const std::vector<int64_t>& t, int32_t repeat) override {
        calls.push_back("pattern " + std::to_string(repeat));
        lastTimings = t;
    }
    void ShareFile(const std::string& path) override { calls.push_back("share " + path); }
    void OpenURL(const std::string& url) override { calls.push_back("open " + url); }
};

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AndroidLink::ClearRecorded();
        AndroidLink::Install(android);
    }
    // The link outlives the test unless it is replaced, and later tests would go on talking to
    // this fake.
    void TearDown() override { AndroidLink::Install(nullptr); }
    std::shared_ptr<FakeAndroid> android = std::make_shared<FakeAndroid>();
    tivra::LogCapture log;
};

TEST_F(HapticsTest, KindsMapToTheirPatternsByApiLevel) {
    AndroidHaptics haptics;
    haptics.Initialize();
    haptics.Vibrate(Tivra3VibrationType::None);
    EXPECT_TRUE(android->calls.empty());
    haptics.Vibrate(Tivra3VibrationType::Selection);
    EXPECT_EQ(android->lastTimings, std::vector<int64_t>{20});
    EXPECT_EQ(android->lastAmplitudes, std::vector<int32_t>{40});
    haptics.Vibrate(Tivra3VibrationType::Tiny);
    EXPECT_EQ(android->lastAmplitudes, std::vector<int32_t>{40});
    haptics.Vibrate(Tivra3VibrationType::Warning);
    // Timings and amplitudes pair up by index: 80 ms at 255, 20 ms at 0 as a pause, then 40 ms at
    // 120.
    EXPECT_EQ(android->lastTimings, (std::vector<int64_t>{80, 20, 40}));
    EXPECT_EQ(android->lastAmplitudes, (std::vector<int32_t>{255, 0, 120}));
    // A repeat of -1 tells Android to play the vibration once.
    EXPECT_EQ(android->calls.front(), "waveform -1");

    android->system = "Android OS 7.1 / API-25 (N)";
    android->calls.clear();
    AndroidHaptics old;
    // Without Initialize the call logs a complaint and still vibrates. API 25 takes the plain
    // pattern, as Android has amplitude waveforms only from API 26.
    old.Vibrate(Tivra3VibrationType::Success);
    EXPECT_TRUE(log.Contains("Haptics were not initialized"));
    EXPECT_EQ(android->calls, std::vector<std::string>{"pattern -1"});
    EXPECT_EQ(android->lastTimings, (std::vector<int64_t>{20, 20, 80}));
}

TEST_F(HapticsTest, NoVibratorOrNoApiLevelMeansUnsupported) {
    android->vibrator = false;
    AndroidHaptics without;
    without.Initialize();
    EXPECT_FALSE(without.AreHapticsSupported());
    without.Vibrate(Tivra3VibrationType::Heavy);
    EXPECT_TRUE(android->calls.empty());
    // Enabled is a separate answer from supported, and stays true on a device that cannot vibrate.
    EXPECT_TRUE(without.AreHapticsEnabled());

    android->vibrator = true;
    // This string holds no API level to parse; that has to end as unsupported and not as an
    // exception.
    android->system = "Linux 6.1";
    AndroidHaptics unknown;
    EXPECT_NO_THROW(unknown.Initialize());
    EXPECT_FALSE(unknown.AreHapticsSupported());
}

TEST_F(HapticsTest, WithoutAndroidRequestsAreRecorded) {
    AndroidLink::Install(nullptr);
    AndroidHaptics haptics;
    haptics.Initialize();
    EXPECT_FALSE(haptics.AreHapticsSupported());
    // The negative answer given without a link leaves the cache at -1, even after Initialize and a
    // query.
    EXPECT_EQ(haptics.cachedSupport, -1);
    haptics.Vibrate(Tivra3VibrationType::Failure);
    ASSERT_EQ(AndroidLink::Recorded().size(), 1u);
    EXPECT_EQ(AndroidLink::Recorded()[0].what, "Failure");
    EXPECT_EQ(AndroidLink::Recorded()[0].timings, (std::vector<int64_t>{20, 40, 20, 40, 20}));
}

TEST_F(HapticsTest, ARunOfVibrationsWithoutAndroidKeepsOnlyTheLatest) {
    AndroidLink::Install(nullptr);
    AndroidHaptics haptics;
    haptics.Initialize();
    for (size_t i = 0; i < 3 * AndroidLink::kRecordedLimit; ++i) {
        haptics.Vibrate(i % 2 == 0 ? Tivra3VibrationType::Failure : Tivra3VibrationType::Success);
    }
    // The loop ends on an odd index, a Success, as long as the limit is even. One more Success
    // makes the tail Failure, Success, Success, which shows that the newest entries survive and
    // that equal neighbours are not merged.
    haptics.Vibrate(Tivra3VibrationType::Success);
    ASSERT_EQ(AndroidLink::Recorded().size(), AndroidLink::kRecordedLimit);
    EXPECT_EQ(AndroidLink::Recorded().back().what, "Success");
    EXPECT_EQ(AndroidLink::Recorded()[AndroidLink::kRecordedLimit - 2].what, "Success");
    EXPECT_EQ(AndroidLink::Recorded()[AndroidLink::kRecordedLimit - 3].what, "Failure");
}

}  // namespace
}  // namespace TivProto
