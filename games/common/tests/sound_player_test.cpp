// The sound player's reading ahead: what a load reads into the player's bundle before the first play needs it.

#include "games/common/audio/sound_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "engine/assets/bundles.h"
#include "engine/core/paths.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeCommon {
namespace {

struct SoundPlayerTest : ::testing::Test {
    void SetUp() override {
        folder = tivra::Paths::BundleFolder();
        tivra::Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "test-bundles");
        tivra::Bundles::UnloadAll();
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Sounds");
        player = scene.CreateObject("Sound")->AddComponent<SoundPlayer>();
    }
    void TearDown() override {
        tivra::Engine::Get().Reset();
        tivra::Bundles::UnloadAll();
        tivra::Paths::SetBundleFolder(folder);
    }
    std::filesystem::path folder;
    SoundPlayer* player = nullptr;
};

TEST_F(SoundPlayerTest, ReadsAheadTheNamedSoundsOfItsBundleAndPassesOverTheRest) {
    player->bundle = "cardgames_shared";
    const std::string_view sounds[] = {"ui_click", "", "no_such_sound", "score_tick"};
    // A sound's name asked for as a tune is not a tune of the bundle.
    const std::string_view tunes[] = {"ui_open", "no_such_tune"};
    // Not loaded yet: reading ahead loads no bundle of its own accord.
    EXPECT_NO_THROW(player->ReadAhead(sounds, tunes));
    EXPECT_EQ(tivra::Bundles::Find("cardgames_shared"), nullptr);

    const auto bundle = tivra::Bundles::Require("cardgames_shared");
    ASSERT_FALSE(bundle->HasRead("ui_click"));
    player->ReadAhead(sounds, tunes);
    EXPECT_TRUE(bundle->HasRead("ui_click"));
    EXPECT_TRUE(bundle->HasRead("score_tick"));
    EXPECT_FALSE(bundle->HasRead("ui_open"));
    EXPECT_FALSE(bundle->HasRead("ui_close")) << "only what was named";

    // What was read is the clip the first play is given.
    const auto clip = bundle->LoadSound("ui_click");
    player->ReadAhead(sounds, tunes);
    EXPECT_EQ(bundle->LoadSound("ui_click"), clip) << "read once and kept";
}

}  // namespace
}  // namespace Tivra3PrimeCommon
