// What a player set in one entry, as the next entry shows it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game_catalogue.h"
#include "engine/core/value.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "games/common/ui/settings_screen.h"
#include "sdk/testing/player.h"

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;
using Tivra3PrimeCommon::SettingsScreen;

namespace {

// Scenes are searched in their loaded order and the first match wins; null means that no loaded
// scene holds a settings screen. A relaunch calls for a new search, so a pointer from an earlier
// entry is not kept.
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
    const std::string game = "klondiketivra3prime";
    const auto built = tivra_app::BuiltGameNames();
    if (std::find(built.begin(), built.end(), game) == built.end()) {
        GTEST_SKIP() << "klondike is not in this build";
    }
    tivra_app::RegisterAllGames();
    Player player;
    player.Boot();
    Value start = Value::MakeObject();
    start["Seed"] = 5;
    start["T"] = "300";
    // Used for both entries, so they differ only in what was stored between them. Null comes back
    // when the game isn't ready in time or the button can't be tapped, and the callers assert on
    // it.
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
    // The volume has to be set before the switch goes off: 0.5 is what must come back at the end,
    // although the slider reads 0 from here on.
    settings->soundSlider->SetValue(0.5f);
    settings->soundToggle->SetIsOn(false);
    EXPECT_EQ(settings->soundSlider->Value(), 0);
    // The music goes the other way round: the slider at zero turns its switch off.
    settings->musicSlider->SetValue(0);
    EXPECT_FALSE(settings->musicToggle->IsOn());
    player.Send("reset");
    // The first entry must have finished its reset before the same game is launched again.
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
