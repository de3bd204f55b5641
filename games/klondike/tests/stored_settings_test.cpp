// What a player set in one entry, as the next entry shows it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/value.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/input.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "games/common/ui/settings_screen.h"
#include "games/klondike/tests/host_fixture.h"
#include "sdk/testing/player.h"

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;
using Tivra3PrimeCommon::SettingsScreen;

namespace {

// Walks the loaded scenes in order and returns the first settings screen found, or null when no
// scene has one, so callers assert on the result before using it. The pointer is to a component of
// a loaded scene, which is why the restart test looks it up again after each launch instead of
// keeping the old one.
SettingsScreen* FindSettings() {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        auto found = scene->FindComponents<SettingsScreen>(true);
        if (!found.empty()) {
            return found.front();
        }
    }
    return nullptr;
}

}  // namespace

TEST(StoredSettings, AfterMutingAndARestartTheSoundSliderShowsTheSoundOff) {
    const std::string game = Tivra3PrimeKlondike::Testing::kGame;
    Tivra3PrimeKlondike::Testing::Register();
    Player player;
    player.Boot();
    Value start = Value::MakeObject();
    start["Seed"] = 5;
    start["T"] = "300";
    // Launches with the same start data each time, so the two entries differ only in what the
    // player stored. A failed step returns null for the caller to assert on, because gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    auto openSettings = [&]() -> SettingsScreen* {
        player.Launch(game, Value::MakeObject(), start);
        if (!player.Until("gameReady", 30)) {
            return nullptr;
        }
        player.Step(30);
        if (!player.Tap("Settings")) {
            return nullptr;
        }
        player.Step(10);
        return FindSettings();
    };
    SettingsScreen* settings = openSettings();
    ASSERT_TRUE(settings && settings->soundSlider && settings->soundToggle);
    settings->soundSlider->SetValue(0.5f);
    // Switching off pulls the slider to 0, yet the 0.5 set just before must survive the restart:
    // the last check expects it back.
    settings->soundToggle->SetIsOn(false);
    EXPECT_EQ(settings->soundSlider->Value(), 0);
    // The music takes the opposite route: here the slider moved to 0 turns the switch off.
    settings->musicSlider->SetValue(0);
    EXPECT_FALSE(settings->musicToggle->IsOn());
    player.Send("reset");
    ASSERT_NE(player.Until("resetCompleted", 10), nullptr);

    // The next entry: the sliders show the sound and the music off, as the switches do.
    settings = openSettings();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->soundToggle->IsOn());
    EXPECT_EQ(settings->soundSlider->Value(), 0);
    EXPECT_FALSE(settings->musicToggle->IsOn());
    EXPECT_EQ(settings->musicSlider->Value(), 0);
    // Switched on again, the sound comes back at the volume it had.
    settings->soundToggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(settings->soundSlider->Value(), 0.5f);
    player.Send("reset");
    ASSERT_NE(player.Until("resetCompleted", 10), nullptr);
}

TEST(StoredSettings, AVolumeDraggedIsWrittenOnceWhenTheFingerLifts) {
    const std::string game = Tivra3PrimeKlondike::Testing::kGame;
    Tivra3PrimeKlondike::Testing::Register();
    Player player;
    player.Boot();
    Value start = Value::MakeObject();
    start["Seed"] = 5;
    start["T"] = "300";
    player.Launch(game, Value::MakeObject(), start);
    ASSERT_TRUE(player.Until("gameReady", 30));
    player.Step(30);
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(10);
    const Value slider = player.Find("Sound volume");
    ASSERT_FALSE(slider.IsNull());
    const std::filesystem::path file = tivra::Preferences::Get().File();
    // Waits for pending saves before reading, so a write still under way cannot pass for an
    // unchanged file.
    auto stored = [&file] {
        tivra::Preferences::WaitForSaves();
        std::string text;
        tivra::ReadWholeFile(file, text);
        return text;
    };
    const auto [x, y] = Player::Centre(slider);
    const float width = float(slider["rect"][2].AsDouble());
    const std::string before = stored();
    tivra::Input::Touch(0, tivra::TouchPhase::Down, x, y);
    player.Step(2);
    // Each move lies a further 6% of the slider's width left of the press, so the sixth is at 0.36
    // of the width. The finger later lifts at that same point, so the release adds no movement of
    // its own.
    for (int i = 1; i <= 6; ++i) {
        tivra::Input::Touch(0, tivra::TouchPhase::Move, x - width * 0.06f * float(i), y);
        player.Step();
    }
    // Six steps of the volume, and the file as it was.
    EXPECT_EQ(stored(), before);
    SettingsScreen* settings = FindSettings();
    ASSERT_TRUE(settings);
    const float dragged = settings->soundSlider->Value();
    // Shows that the drag did reach the slider; otherwise an unchanged file would prove nothing.
    EXPECT_LT(dragged, 0.7f);
    tivra::Input::Touch(0, tivra::TouchPhase::Up, x - width * 0.36f, y);
    player.Step(2);
    EXPECT_NE(stored(), before);
    // What the file holds is what the slider shows, in the next entry as well.
    player.Send("reset");
    ASSERT_NE(player.Until("resetCompleted", 10), nullptr);
    // Reloading first makes the comparison rest on the file. The fallback of -1 is no volume, so a
    // missing key fails the check.
    tivra::Preferences::Reload();
    EXPECT_FLOAT_EQ(tivra::Preferences::Get().GetFloat(std::string(game) + "SoundVolume", -1), dragged) << stored();
}
