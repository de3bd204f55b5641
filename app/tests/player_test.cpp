/*
 * Drives a headless player through its scripted interface and checks what it finds, taps, draws
 * and times. The interface tests boot first, advance the engine by counted frames rather than
 * waiting on the clock, and then look at the result. Two of them register a small scene and load
 * it additively, so the builder has run by the time they step. The engine, the drawn-frame counter
 * and the bundle data are reached through statics, so counts are compared with a baseline and the
 * bundle data is reset on both sides of its test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_catalogue.h"
#include "engine/gfx/graphics.h"
#include "engine/scene/engine.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "framework/content/game_bundle_data.h"
#include "sdk/api/performance_monitor.h"
#include "sdk/testing/player.h"

using Tivra3PrimeAPI::Testing::Player;

TEST(Player, FindsByLabelAndTapsThroughTheSameListingAsInspect) {
    Player player;
    player.Boot();
    // Static, so the captureless click handler can reach it; the reset below keeps a repeated run
    // in one process from starting at the old count.
    static int clicks;
    clicks = 0;
    auto& scenes = tivra::Engine::Get().Scenes();
    scenes.Register("PlayerTest", [](tivra::Scene& scene) {
        tivra::Ui canvas = tivra::Ui::Screen(scene);
        tivra::Ui column = canvas.Child("Menu").At({0.5f, 0.5f}, {0, 0}, {360, 300}).Column({.gap = 20});
        column.Title("Solitaire");
        tivra::Ref<tivra::Button> play = column.PrimaryButton("PLAY");
        play->onClick.Add([] { ++clicks; });
    });
    scenes.LoadNow("PlayerTest", tivra::LoadMode::Additive);
    player.Step(2);
    tivra::Value title = player.Find("Solitaire");
    ASSERT_FALSE(title.IsNull());
    EXPECT_FALSE(title.Has("control"));
    tivra::Value button = player.Find("PLAY");
    ASSERT_FALSE(button.IsNull());
    EXPECT_EQ(button["control"].AsString(), "button");
    EXPECT_TRUE(player.Tap("PLAY"));
    EXPECT_EQ(clicks, 1);
    // A tap beside it does nothing.
    player.Tap(std::pair<float, float>{5, 5});
    EXPECT_EQ(clicks, 1);
}

TEST(Player, OnlyDrawnStepsAndScreenshotsDrawOnceTheDisplayIsOpen) {
    Player player;
    player.Boot();
    std::string error;
    std::string shot = (player.DataFolder() / "shot.png").string();
    // This first screenshot is also the probe for a display. It comes before the baseline count,
    // so whatever it draws is not counted.
    if (!player.Session().Screenshot(shot, error)) {
        GTEST_SKIP() << "no display here: " << error;
    }
    uint64_t drawn = tivra::Graphics::FramesDrawn();
    player.Step(10);
    EXPECT_EQ(tivra::Graphics::FramesDrawn(), drawn);
    player.Session().Step(3, true);
    EXPECT_EQ(tivra::Graphics::FramesDrawn(), drawn + 3);
    ASSERT_TRUE(player.Session().Screenshot(shot, error)) << error;
    EXPECT_EQ(tivra::Graphics::FramesDrawn(), drawn + 4);
}

TEST(DialogHash, FourFingersForFourSecondsShowTheBuild) {
    Player player;
    player.Boot();
    auto shows = [&] { return !player.Find("Game Bundle Data Entry not found.\n").IsNull(); };
    for (int finger = 0; finger < 3; ++finger) {
        player.Session().Touch("down", 100 + 50 * finger, 600, finger);
    }
    // Five seconds at 60 frames a second, longer than the hold needs, so only the missing fourth
    // finger can keep the dialog away.
    player.Step(300);
    EXPECT_FALSE(shows());
    player.Session().Touch("down", 300, 600, 3);
    // The hold counts from the fourth finger: 230 frames are about 3.83 s, still short, and 15
    // more make 245, about 4.08 s.
    player.Step(3 * 60 + 50);
    EXPECT_FALSE(shows());
    player.Step(15);
    EXPECT_TRUE(shows());
    for (int finger = 0; finger < 4; ++finger) {
        player.Session().Touch("up", 100 + 50 * finger, 600, finger);
    }
    player.Step(6 * 60 + 5);
    EXPECT_FALSE(shows());
}

TEST(PerformanceMonitor, GraphsTheRecentFrameRate) {
    Player player;
    player.Boot();
    static Tivra3PrimeAPI::PerformanceMonitor* monitor;
    auto& scenes = tivra::Engine::Get().Scenes();
    scenes.Register("MonitorTest", [](tivra::Scene& scene) {
        tivra::Ui canvas = tivra::Ui::Screen(scene);
        monitor = Tivra3PrimeAPI::PerformanceMonitor::Spawn(canvas.Object(), true);
    });
    scenes.LoadNow("MonitorTest", tivra::LoadMode::Additive);
    // More frames than the graph keeps, so the size check shows that old points are dropped.
    player.Step(100);
    ASSERT_TRUE(monitor->_isPlaying);
    EXPECT_EQ(monitor->_points.size(), 61u);
    // Frames of 1/60 s sit at the top edge, the target rate.
    EXPECT_FLOAT_EQ(monitor->_points.back().FPS, 60);
    auto mesh = monitor->BuildMesh();
    // 61 points have 60 gaps, each a quad of 4 vertices and 6 indices; with the fixed 8 and 12
    // that makes 248 and 372.
    EXPECT_EQ(mesh.positions.size(), 8u + 4u * 60u);
    EXPECT_EQ(mesh.triangles.size(), 12u + 6u * 60u);
    monitor->StartMonitor();
    player.Step(5);
    EXPECT_EQ(monitor->_points.size(), 61u);
    EXPECT_TRUE(monitor->BuildMesh().triangles.empty());
}

TEST(BuildData, TheBuildsOwnDataGivesEachGameItsHashAndBundleVersions) {
    // The file the build writes beside the bundles, read as the runtime reads it, for every game of this build.
    Player player;
    TivProto::GameBundleData::Set(nullptr);
    // The tournament too: its lookups at every launch found nothing and logged an error each.
    std::vector<std::string> games = tivra_app::BuiltGameNames();
    games.push_back("supertournamenttivra3prime");
    for (const std::string& game : games) {
        TivProto::GameBuildDataEntry entry;
        ASSERT_TRUE(TivProto::GameBundleData::TryGetGameBuildDataEntry(game, entry)) << game;
        EXPECT_FALSE(entry.ShortHash.empty()) << game;
        // Searching backwards from position 0 can match only at the start, so 0 means the hash
        // begins with the component and a dot.
        EXPECT_EQ(entry.ShortHash.rfind(entry.game.ShortHashComponent + ".", 0), 0u) << entry.ShortHash;
        TivProto::GameBuildDataEntry::Hash128 version{};
        EXPECT_TRUE(entry.TryGetBundleCacheVersion(game + "_scene", version)) << game;
        EXPECT_NE(version, TivProto::GameBuildDataEntry::Hash128{}) << game;
    }
    TivProto::GameBundleData::Set(nullptr);
}
