// Around the start screen: its 3D deck, the logo's outro, the pictures' mip-map bias, the settings rows that depend
// on where they are opened, the layout choice that turns the screen, and the rules pages' clips.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/gfx/texture.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "framework/content/streaming_video_player.h"
#include "games/common/art/art_library.h"
#include "games/klondike/tests/host_fixture.h"
#include "games/klondike/ui/how_to_play_video.h"
#include "games/klondike/ui/klondike_screens.h"
#include "games/klondike/ui/settings_targets.h"
#include "games/klondike/ui/start_deck.h"
#include "games/klondike/ui/start_screen.h"
#include "games/klondike/world/game_proto_world.h"
#include "sdk/testing/player.h"

namespace Tivra3PrimeKlondike {
namespace {

using namespace Testing;

// The deck's colour as its meshes show it (each card's scrolling sheen keeps a copy of the material).
std::vector<tivra::Color> DeckColours(const StartDeck& deck) {
    std::vector<tivra::Color> colours;
    for (auto* r : deck.DeckRoot.TryGet()->GetComponentsInChildren<tivra::MeshRenderer>(true)) {
        colours.push_back(r->material->baseColor);
    }
    return colours;
}

bool DeckShown(const StartDeck& deck) {
    return deck.DeckRoot.TryGet()->ActiveInHierarchy() && deck.picture.TryGet()->Owner().ActiveInHierarchy();
}

TEST(KlondikeStart, TheDeckTakesItsColourHidesBehindMenusAndLeavesWithTheLogo) {
    Register();
    Player player;
    player.Boot();
    Value join = Value::MakeObject();
    join["CI"] = 3;
    join["SKIPRULES"] = 1;
    Value start = Value::MakeObject();
    start["Seed"] = 4;
    player.Launch("klondiketivra3prime", join, start);
    player.Step(150);
    StartDeck* deck = Find<StartDeck>();
    ASSERT_TRUE(deck);
    EXPECT_TRUE(DeckShown(*deck));
    for (const tivra::Color& c : DeckColours(*deck)) {
        EXPECT_EQ(c, deck->mat_Pink->baseColor) << "colour index 3 is the pink deck";
    }
    // Each colour index: 1 blue, 2 and 6 gold, 3 pink, 4 teal, anything else red; a frame later the cards' sheen
    // has copied the new material.
    const std::pair<int, tivra::LitMaterialPtr> table[] = {
        {0, deck->mat_Red},  {1, deck->mat_Blue}, {2, deck->mat_Gold}, {3, deck->mat_Pink},
        {4, deck->mat_Teal}, {5, deck->mat_Red},  {6, deck->mat_Gold}, {-1, deck->mat_Red}};
    for (const auto& [index, material] : table) {
        deck->Recolor3DDeck(index);
        player.Step(1);
        for (const tivra::Color& c : DeckColours(*deck)) {
            EXPECT_EQ(c, material->baseColor) << index;
        }
    }

    // A menu over the start screen hides the deck; closing it brings it back.
    // Its camera draws only while the picture shows.
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(10);
    EXPECT_FALSE(DeckShown(*deck));
    EXPECT_FALSE(deck->camera.TryGet()->Enabled());
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(10);
    EXPECT_TRUE(DeckShown(*deck));
    EXPECT_TRUE(deck->camera.TryGet()->Enabled());

    // The logo's pictures are biased once the assets are ready; the cards' when their popup first opens.
    auto bias = [](const char* name, bool world = true) {
        tivra::SpritePtr sprite =
            world ? Tivra3PrimeCommon::ArtLibrary::World(name) : Tivra3PrimeCommon::ArtLibrary::Ui(name);
        return sprite && sprite->texture ? sprite->texture->MipBias() : 99.0f;
    };
    EXPECT_EQ(bias("logo_pn", false), SkinManager::kLogoMipBias);
    tivra::LogCapture log;

    // Play: the logo swells and leaves while the game gets ready; the deck goes for good.
    StartScreen* screen = Find<StartScreen>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(10);
    for (const std::string& name : SkinManager::CardConfigFor(0).sprites) {
        EXPECT_EQ(bias(name.c_str()), SkinManager::kCardsMipBias) << name;
    }
    EXPECT_TRUE(log.Contains(" : Mip set to : -0.6"));
    log.Clear();
    Find<GameProtoWorld>()->skinManager.SetCardsMipBias(0);
    EXPECT_FALSE(log.Contains("Mip set to")) << "pictures already at the bias are left alone";
    // A new player of this skin picks the cards first; the popup's button starts the game.
    ASSERT_TRUE(player.Tap("Start Game"));
    player.Step(8);
    EXPECT_TRUE(screen->Hiding());
    EXPECT_TRUE(screen->Owner().ActiveSelf()) << "the start screen stays for the logo's outro";
    EXPECT_NE(screen->logo.TryGet()->LocalScale().x, 1.0f);
    EXPECT_FALSE(DeckShown(*deck));
    player.Step(60);
    EXPECT_FALSE(screen->Hiding());
    EXPECT_FALSE(screen->Owner().ActiveSelf());
    EXPECT_EQ(screen->logo.TryGet()->LocalScale().x, 1.0f) << "the logo is back as built for another showing";
    EXPECT_EQ(player.Called("startGame").size(), 1u);
    player.Step(240);
    EXPECT_FALSE(DeckShown(*deck));
    EXPECT_FALSE(deck->camera.TryGet()->Enabled()) << "nothing is drawn into the deck's picture during play";
}

// With a display, the cards' mip maps are made in the load, while the start screen still draws them unbiased: the
// card choice's first opening only sets the bias.
TEST(KlondikeStart, TheCardsMipMapsAreMadeInTheLoadAndTheirBiasWaitsForTheCardChoice) {
    Register();
    Player player;
    player.Boot();
    player.Session().Step(1, true);
    if (!tivra::Display::IsOpen()) {
        GTEST_SKIP() << "no display";
    }
    Value join = Value::MakeObject();
    join["SKIPRULES"] = 1;
    player.Launch("klondiketivra3prime", join, Record({{"Seed", 4}}));
    ASSERT_TRUE(player.Until("gameReady", 20));
    std::vector<tivra::TexturePtr> pictures;
    for (const std::string& name : SkinManager::CardConfigFor(0).sprites) {
        tivra::SpritePtr sprite = Tivra3PrimeCommon::ArtLibrary::World(name);
        ASSERT_TRUE(sprite && sprite->texture) << name;
        EXPECT_EQ(sprite->texture->MipBias(), 0.0f) << name;
        EXPECT_TRUE(sprite->texture->MipChainReady()) << name;
        pictures.push_back(sprite->texture);
    }
    player.Step(150);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(10);
    for (const tivra::TexturePtr& picture : pictures) {
        EXPECT_EQ(picture->MipBias(), SkinManager::kCardsMipBias) << picture->Name();
        EXPECT_TRUE(picture->MipChainReady()) << picture->Name();
    }
}

TEST(KlondikeStart, SettingsRowsFollowTheirTargets) {
    struct Case {
        DisplayableTarget target;
        TargetContext where;
        bool shown;
    };
    const DisplayableTarget everywhere{};
    const Case cases[] = {
        {everywhere, {.gameRunning = false, .isPN = true}, true},
        {everywhere, {.gameRunning = true, .isPN = false}, true},
        {{.device = Web}, {.gameRunning = false, .isPN = true}, false},
        {{.device = Web}, {.gameRunning = false, .isPN = true, .isMobileApp = false}, true},
        {{.visibility = MenuScreen}, {.gameRunning = true}, false},
        {{.visibility = Ingame}, {.gameRunning = true}, true},
        {{.visibility = Ingame}, {.gameRunning = false}, false},
        {{.platform = PN}, {.isPN = false}, false},
        {{.platform = ZW}, {.isPN = false}, true},
        {{.platform = ZW}, {.isPN = true}, false},
        {{.visibility = 0}, {}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ShowTarget(cases[i].target, cases[i].where), cases[i].shown) << "case " << i;
    }
}

TEST(KlondikeStart, TheLayoutChoiceTurnsTheScreenAndIsKept) {
    Register();
    Player player;
    player.Boot();
    Value join = Value::MakeObject();
    join["SKIPRULES"] = 1;
    Value start = Value::MakeObject();
    start["Seed"] = 4;
    player.Launch("klondiketivra3prime", join, start);
    player.Step(150);
    ASSERT_TRUE(player.Tap("Settings"));
    player.Step(10);
    ASSERT_TRUE(player.Tap("Layout: Portrait"));
    player.Step(30);
    EXPECT_TRUE(PlayerSettings::GetFlag(PlayerSettings::kLandscape, 0));
    EXPECT_GT(tivra::Display::Width(), tivra::Display::Height()) << "the screen turned to landscape";
    EXPECT_FALSE(player.Find("Layout: Landscape").IsNull());
    ASSERT_TRUE(player.Tap("Layout: Landscape"));
    player.Step(30);
    EXPECT_FALSE(PlayerSettings::GetFlag(PlayerSettings::kLandscape, 0));
    EXPECT_LT(tivra::Display::Width(), tivra::Display::Height());
}

// A rules page's clip, from the build's own videos, as the content service would have delivered it.
class KlondikeClips : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        folder = std::filesystem::temp_directory_path() / ("klondike_clips_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        old = tivra::Paths::DataFolder();
        tivra::Paths::SetDataFolder(folder);
        std::filesystem::create_directories(folder / "StreamingGameVideos");
        const std::filesystem::path built = std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "gameAssets" /
                                            "klondiketivra3prime" / "StreamingGameVideos" / "HowTo_Foundations.mp4";
        ASSERT_TRUE(std::filesystem::is_regular_file(built)) << "the build draws the clips";
        std::filesystem::copy_file(built, folder / "StreamingGameVideos" / "HowTo_Foundations.mp4");
        scene = &tivra::Engine::Get().Scenes().CreateScene("Pages");
    }
    void TearDown() override {
        tivra::Engine::Get().Reset();
        tivra::Paths::SetDataFolder(old);
        std::filesystem::remove_all(folder);
    }
    void Step(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 30); }

    std::filesystem::path folder, old;
    tivra::Scene* scene = nullptr;
};

TEST_F(KlondikeClips, APagePlaysItsClipFromTheFirstFrameWhileShownAndStopsWhenItGoes) {
    tivra::Ui canvas = tivra::Ui::Screen(*scene, "Canvas");
    tivra::Ui page = canvas.Child("Page");
    page.At({0.5f, 0.5f}, {0, 0}, {400, 230});
    HowToPlayVideo* video = HowToPlayVideo::Build(page, "HowTo_Foundations.mp4");
    TivProto::StreamingVideoPlayer* player = video->videoPlayer.TryGet();
    ASSERT_TRUE(player);
    Step(3);
    ASSERT_TRUE(player->IsReady());
    EXPECT_GT(player->Duration, 4.0f) << "the clip is the length it was drawn";
    Step(30);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(video->Showing()) << "the clip covers the drawing once its first frame is there";
    EXPECT_GT(player->frame(), 10);

    // The page goes: the clip stops and the drawing shows again.
    page.Object()->SetActive(false);
    Step(1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(video->Showing());
    // It comes back: from the first frame.
    page.Object()->SetActive(true);
    Step(4);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_LT(player->frame(), 5);
    // It runs on past its end from the start again.
    Step(200);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_LT(player->frame(), int(player->Duration * 20));
}

}  // namespace
}  // namespace Tivra3PrimeKlondike
