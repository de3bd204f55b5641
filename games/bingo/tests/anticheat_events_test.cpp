/*
 * Checks the text that input events send to telemetry, and the conditions under which a vibration
 * reaches the device. The haptics tests install a HapticsSdk as the global SDK instance, change
 * its support flag and stored switch, then compare the list of vibrations its device recorded.
 * Vibrations are asked for directly through Haptics and also through LoteriaSoundManager, which
 * takes them from a sound's haptics key.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/debug/tivra3prime_test.h"
#include "games/bingo/rules/global_config.h"
#include "games/bingo/world/anticheat_events.h"
#include "games/bingo/world/loteria_sound_manager.h"
#include "games/common/services/stored_settings.h"

namespace Tivra3PrimeLoteria {
namespace {

TEST(BingoAnticheat, EachInputGoesToTheLogUnderItsActionAtWholePixels) {
    Tivra3PrimeCommon::InputTelemetry irs;
    std::vector<std::string> log;
    // The sink joins the fields with fixed separators, so an event with an empty key and value
    // ends in two spaces. The expected strings below depend on that.
    irs.sink = [&](const std::string& action, const std::string& x, const std::string& y, const std::string& key,
                   const std::string& value) { log.push_back(action + " " + x + "," + y + " " + key + " " + value); };
    AnticheatEvents events(irs);
    // Fractions round to the nearest pixel: 120.6 becomes 121 and 33.2 becomes 33.
    events.OnPointerUp({120.6f, 33.2f});
    events.OnPointerDown({4, 5});
    events.OnDragEnd({7, 8});
    events.Undo({1, 2});
    // Keys and the wheel take the mouse's place and leave the key out.
    events.OnKeyDown("Z");
    // The key name "Z" appears nowhere in the expected log, and both key events report position
    // 0,0.
    events.OnKeyUp("Z");
    events.OnMouseWheelDown();
    events.OnMouseWheelUp();
    EXPECT_EQ(log, (std::vector<std::string>{"OnPointerUp 121,33 timeSinceLastClick 0,0",
                                             "OnPointerDown 4,5 timeSinceLastClick 0,0", "Drag_End 7,8  ",
                                             "undoClicked 1,2  ", "KeyDown 0,0  ", "KeyUp 0,0  ",
                                             "MouseWheelDown 0,0  ", "OnMouseWheelUp 0,0  "}));
}

// The lookup is case-sensitive: "heavy" gives None, although "Heavy" is a valid key in the
// one-shot test below.
TEST(BingoHaptics, AKeyNamesItsVibrationAndAnyOtherNameIsNone) {
    using Tivra3PrimeAPI::Tivra3VibrationType;
    EXPECT_EQ(Haptics::TypeOfKey("Success"), Tivra3VibrationType::Success);
    EXPECT_EQ(Haptics::TypeOfKey("Warning"), Tivra3VibrationType::Warning);
    EXPECT_EQ(Haptics::TypeOfKey("heavy"), Tivra3VibrationType::None);
    EXPECT_EQ(Haptics::TypeOfKey(""), Tivra3VibrationType::None);
}

// The test SDK with a device whose vibration support the test sets, and the game's storage in memory.
struct HapticsSdk : TivProto::Tivra3PrimeTest {
    // Records each call instead of vibrating, so a test can tell a request that was stopped
    // earlier from one that reached the device.
    struct Device : Tivra3PrimeAPI::Tivra3PrimeHaptics {
        bool supported = false;
        int initialized = 0;
        std::vector<Tivra3PrimeAPI::Tivra3VibrationType> played;
        bool AreHapticsSupported() override { return supported; }
        void Initialize() override { ++initialized; }
        void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) override { played.push_back(type); }
    } device;
    struct Storage : Tivra3PrimeAPI::Tivra3PrimeLocalStorage {
        std::map<std::string, int32_t> ints;
        bool IsInitialized() override { return true; }
        // Returning the caller's default for an absent key lets a test tell a switch that was
        // never set from one stored as 0. Only integers are kept; floats and strings always read
        // back as the default.
        int32_t GetInt(const std::string& k, int32_t d, Tivra3PrimeAPI::StorageScope) override {
            return ints.contains(k) ? ints[k] : d;
        }
        void SetInt(const std::string& k, int32_t v, Tivra3PrimeAPI::StorageScope) override { ints[k] = v; }
        float GetFloat(const std::string&, float d, Tivra3PrimeAPI::StorageScope) override { return d; }
        void SetFloat(const std::string&, float, Tivra3PrimeAPI::StorageScope) override {}
        std::string GetString(const std::string&, const std::string& d, Tivra3PrimeAPI::StorageScope) override {
            return d;
        }
        void SetString(const std::string&, const std::string&, Tivra3PrimeAPI::StorageScope) override {}
        void DeleteKey(const std::string& k, Tivra3PrimeAPI::StorageScope) override { ints.erase(k); }
    } storage;
    // The references point at members of this object, so they stay valid as long as the SDK
    // instance does.
    Tivra3PrimeAPI::Tivra3PrimeHaptics& GetHaptics() override { return device; }
    Tivra3PrimeAPI::Tivra3PrimeLocalStorage& GetLocalStorage() override { return storage; }
};

TEST(BingoHaptics, AVibrationPlaysOnlyWhereTheDeviceCanAndThePlayersSwitchIsOn) {
    auto sdk = std::make_shared<HapticsSdk>();
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(sdk);
    // The instance is global, so it is cleared on every way out of the test to keep this device
    // from leaking into the next one. Being declared after sdk, the guard is destroyed first.
    struct Uninstall {
        ~Uninstall() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
    } uninstall;
    using Tivra3PrimeAPI::Tivra3VibrationType;
    const std::string sample = ShippedGlobalConfig().HapticsONToggle;
    // A device without haptics vibrates never, whatever the switch says; asking starts the device's haptics.
    sdk->storage.ints[Tivra3PrimeCommon::StoredSettings::kHaptics] = 1;
    EXPECT_FALSE(Haptics::GlobalHapticsEnabled());
    // A lower bound, because the test does not fix how often the device is initialized.
    EXPECT_GE(sdk->device.initialized, 1);
    Haptics::Vibrate(sample);
    EXPECT_TRUE(sdk->device.played.empty());
    // A device that can: the switch decides, on by default (only a stored 1 is on).
    sdk->device.supported = true;
    EXPECT_TRUE(Haptics::GlobalHapticsEnabled());
    // Three requests follow, with the switch unset, 0 and 2. Only the unset one may play, so the
    // list compared at the end holds exactly one entry.
    sdk->storage.ints.clear();
    Haptics::Vibrate(sample);
    sdk->storage.ints[Tivra3PrimeCommon::StoredSettings::kHaptics] = 0;
    Haptics::Vibrate(sample);
    sdk->storage.ints[Tivra3PrimeCommon::StoredSettings::kHaptics] = 2;
    Haptics::Vibrate(sample);
    // The settings' sample is a vibration of its own, not None.
    EXPECT_EQ(sdk->device.played, std::vector<Tivra3VibrationType>{Tivra3VibrationType::Success});
}

TEST(BingoHaptics, AOneShotVibratesWithItsRecordsHapticsUnlessItHasNoneOrIsNone) {
    auto sdk = std::make_shared<HapticsSdk>();
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(sdk);
    struct Uninstall {
        ~Uninstall() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
    } uninstall;
    using Tivra3PrimeAPI::Tivra3VibrationType;
    // Storage stays empty here, so the switch is on by default and the haptics key alone decides
    // each case.
    sdk->device.supported = true;
    LoteriaSoundManager manager;
    // An empty list means the device is not called at all; a recorded None would fail the case.
    // Unlike the other keys, "None" is recognised in any mix of upper and lower case.
    const struct {
        const char* haptics;
        std::vector<Tivra3VibrationType> played;
    } cases[] = {
        {"Heavy", {Tivra3VibrationType::Heavy}},
        {"Selection", {Tivra3VibrationType::Selection}},
        {"", {}},
        {"None", {}},
        {"none", {}},
        {"NONE", {}},
        {"nOnE", {}},
    };
    for (const auto& c : cases) {
        // One device serves all the cases, so vibrations left from the previous case would spoil
        // the comparison.
        sdk->device.played.clear();
        TivProto::Sound2d sound;
        sound.id = "sfx";
        sound.haptics = TivProto::HapticsKey(c.haptics);
        manager.Handle2DSoundPlay(sound);
        EXPECT_EQ(sdk->device.played, c.played) << "haptics \"" << c.haptics << "\"";
    }
    // The player's switch still has the last word.
    sdk->device.played.clear();
    // "Heavy" did vibrate in the first case, so silence here can only come from the stored 0.
    sdk->storage.ints[Tivra3PrimeCommon::StoredSettings::kHaptics] = 0;
    TivProto::Sound2d sound;
    sound.haptics = TivProto::HapticsKey("Heavy");
    manager.Handle2DSoundPlay(sound);
    EXPECT_TRUE(sdk->device.played.empty());
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
