// The mood's levels from the score, the colours gone and the rows left, and the layered music they mix: which
// stems are heard, a set change over its fill and an excitement heard only once the fill is done.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/core/clock.h"
#include "engine/core/paths.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "games/bubbles/ui/menu_bubble_field.h"
#include "games/bubbles/world/gameplay_music.h"
#include "games/bubbles/world/sound_table.h"

namespace Tivra3PrimeBubblePopper {
namespace {

// Drives the mood alone first, then wired to a real layered controller, so a level change can be
// followed from the mood's return value into the set that plays. The order of the calls matters:
// each expectation builds on the state the calls before it left behind.
TEST(BubblesMood, LevelsFollowTheBreakpoints) {
    MoodTuning tuning;
    tuning.colorBreakpoints = {{0, {1, 3}}, {6, {2}}};
    tuning.ScoreBreakpoints = {1000, 5000};
    tuning.WarningBreakpoint = 2;
    // The list chosen is that of the last entry whose colour total the asked total reaches: 5
    // falls under the entry for 0, while 6 and 8 both fall under the entry for 6.
    EXPECT_EQ(tuning.GetColorBreakpoints(5), (std::vector<int>{1, 3}));
    EXPECT_EQ(tuning.GetColorBreakpoints(6), (std::vector<int>{2}));
    EXPECT_EQ(tuning.GetColorBreakpoints(8), (std::vector<int>{2}));

    // The engine is one shared instance, so it is reset before the test builds its scene and again
    // once the mood's checks are done.
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Mood");
    auto* layered = scene.CreateObject("Music")->AddComponent<GameplayMusicController>();
    layered->playFill = [](const std::string&) { return 0.5; };
    MusicController mood;
    std::vector<std::string> tunes;
    mood.playMusic = [&](const std::string& key) { tunes.push_back(key); };
    // Stops go into the same list as the tunes, so the later comparisons check their order as well
    // as their number.
    mood.stopMusic = [&] { tunes.push_back("stop"); };
    mood.moodTuning = tuning;
    mood.gameplayMusicController = tivra::Ref(layered);
    // A score of 7000 is past both breakpoints, so only the music not having started can make this
    // false.
    EXPECT_FALSE(mood.TryUpdateExcitementLevel(7000, 9)) << "nothing moves before the music starts";
    // The 5 is the colour total, so tension below is measured against the list {1, 3}.
    mood.PlayGameplayMusic(5);
    EXPECT_TRUE(mood.IsPlayingGameplayMusic());
    EXPECT_TRUE(layered->IsPlaying());
    EXPECT_EQ(layered->CurrentSet(), 0) << "the first tension level starts the first set";
    EXPECT_EQ(tunes, std::vector<std::string>{"stop"}) << "the menu's tune gives way";
    struct Case {
        int score, rows, level;
        bool warning, changed;
    };
    // One sequence, not separate cases: changed is relative to the row before. A level counts the
    // breakpoints reached, so 999 gives 0, 1000 gives 1 and 7000 gives 2. In the fourth row the
    // level stays at 2 and the warning alone reports a change; the warning is on at 2 rows and off
    // again at 3.
    for (const Case& c : {Case{999, 5, 0, false, false}, Case{1000, 5, 1, false, true}, Case{7000, 5, 2, false, true},
                          Case{7000, 2, 2, true, true}, Case{7000, 3, 2, false, true}}) {
        EXPECT_EQ(mood.TryUpdateExcitementLevel(c.score, c.rows), c.changed) << c.score << " " << c.rows;
        EXPECT_EQ(mood.CurrentExcitementLevel(), c.level);
        EXPECT_EQ(mood.CurrentWarning(), c.warning);
    }
    // Against {1, 3}, 0 reaches nothing and leaves the level at 0, 2 reaches only the first
    // breakpoint, and 4 reaches both.
    EXPECT_FALSE(mood.TryUpdateTensionLevel(0));
    EXPECT_TRUE(mood.TryUpdateTensionLevel(2));
    EXPECT_EQ(mood.CurrentTensionLevel(), 1);
    EXPECT_EQ(layered->CurrentSet(), 1) << "the layered music moves to the next set";
    EXPECT_TRUE(mood.TryUpdateTensionLevel(4));
    EXPECT_EQ(mood.CurrentTensionLevel(), 2) << "past the last breakpoint: their count";
    mood.StopMusic();
    EXPECT_FALSE(layered->IsPlaying());
    EXPECT_FALSE(mood.TryUpdateTensionLevel(0)) << "stopped, the mood no longer moves";
    mood.PlayResultsMusic();
    mood.PlayMenuMusic(true);
    mood.PlayMenuMusic(false);
    // The first stop comes from starting the gameplay music and the second from StopMusic. The two
    // menu calls together add just one tune.
    EXPECT_EQ(tunes, (std::vector<std::string>{"stop", "stop", "MusicResultsScreen", "MusicStartScreen"}))
        << "the menu's tune waits for the load screen";
    tivra::Engine::Get().Reset();

    // The tracks' record chooses one track, or the last stem as one more layer.
    struct Config {
        const char* record;
        bool single, lastIsWarning;
    };
    // With multiTrack false the last stem is no warning layer either, although the record does not
    // mention it. An empty record gives layered play with the last stem kept for the warning.
    for (const Config& c : {Config{"{}", false, true}, Config{R"({"multiTrack": false})", true, false},
                            Config{R"({"lastTrackIsWarning": false})", false, false}}) {
        MusicController controller;
        controller.musicTuning = MusicTuning::FromRecord(tivra::ParseJsonOrNull(c.record));
        // Both start true, so an expected false can only come from the call writing it.
        bool single = true, lastIsWarning = true;
        controller.GetInGameMusicConfig(single, lastIsWarning);
        EXPECT_EQ(single, c.single) << c.record;
        EXPECT_EQ(lastIsWarning, c.lastIsWarning) << c.record;
    }

    // A record that gives no list keeps the shipped one; a record's own values stand.
    const MoodTuning read = MoodTuning::FromRecord(tivra::ParseJsonOrNull(
        R"({"scoreBreakpoints": [10, 20], "colorBreakpoints": [{"totalColors": 3, "breakpoints": [1]}]})"));
    EXPECT_EQ(read.ScoreBreakpoints, (std::vector<int>{10, 20}));
    // The only entry is for 3 colours, yet asking for 2 still returns its list: a total below the
    // first entry falls back instead of giving nothing.
    EXPECT_EQ(read.GetColorBreakpoints(2), (std::vector<int>{1}));
    // The record leaves the warning out, so the default stands.
    EXPECT_EQ(read.WarningBreakpoint, 2);
}

// The arguments are the excitement level, whether the warning is on, and whether the last stem is
// reserved for it. Level n opens stems 0 to n at their own volumes and the rest are 0. At level 3
// the fourth stem would be open by level, so it stays at 0 only when it is reserved.
TEST(BubblesMood, StemsAreHeardFromTheirLevelAndTheLastOnlyInTheWarning) {
    DynamicMusicTune tune;
    tune.layers = {{"a", 0.5f}, {"b", 0.6f}, {"c", 0.7f}, {"d", 0.8f}};
    using V = std::vector<float>;
    EXPECT_EQ(tune.LayerVolumes(0, false, true), (V{0.5f, 0, 0, 0}));
    EXPECT_EQ(tune.LayerVolumes(3, false, true), (V{0.5f, 0.6f, 0.7f, 0}));
    EXPECT_EQ(tune.LayerVolumes(0, true, true), (V{0.5f, 0, 0, 0.8f})) << "the warning whatever the level";
    EXPECT_EQ(tune.LayerVolumes(3, false, false), (V{0.5f, 0.6f, 0.7f, 0.8f}));
}

// Gives each test a fresh engine, a clock on virtual time from the same epoch, and a layered
// controller whose fills are recorded instead of played. The scene and music pointers are borrowed
// from the engine and the fixture never frees them.
struct BubblesMusic : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Music");
        music = scene->CreateObject("Music")->AddComponent<GameplayMusicController>();
        music->playFill = [this](const std::string& key) {
            fills.push_back(key);
            // The returned value is the fill's length in seconds, which is how long the controller
            // holds excitement back.
            return 0.5;
        };
    }
    // TearDown runs before the fixture's members are destroyed, so the engine is reset while the
    // list that playFill writes to still exists.
    void TearDown() override { tivra::Engine::Get().Reset(); }
    void Step(int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); }
    tivra::Scene* scene = nullptr;
    GameplayMusicController* music = nullptr;
    std::vector<std::string> fills;
};

TEST_F(BubblesMusic, ASetChangePlaysItsFillAndHoldsExcitementUntilItEnds) {
    music->Begin();
    // Begin alone picks no set: -1 means none until the first tension level arrives.
    EXPECT_EQ(music->CurrentSet(), -1);
    music->TensionChanged(0);
    EXPECT_EQ(music->CurrentSet(), 0);
    EXPECT_TRUE(fills.empty()) << "the first set starts without a fill";
    EXPECT_EQ(music->TargetVolumes(), (std::vector<float>{0.6f, 0, 0, 0}));

    music->TensionChanged(1);
    EXPECT_EQ(music->CurrentSet(), 1);
    EXPECT_EQ(fills, (std::vector<std::string>{"MusicFill"}));
    // Level 2 opens the first three stems and the warning opens the fourth, so all four should
    // sound once the change is let through.
    music->ExcitementChanged(2, true);
    EXPECT_EQ(music->TargetVolumes(), (std::vector<float>{0.6f, 0, 0, 0})) << "held while the fill plays";
    // 40 frames at 1/60 s are about 0.67 s, just past the 0.5 s fill. Fewer than 30 would still be
    // inside it.
    Step(40);
    EXPECT_EQ(music->TargetVolumes(), (std::vector<float>{0.6f, 0.6f, 0.6f, 0.6f}));

    music->TensionChanged(2);
    Step(40);
    // Level 5 is clamped to set 2, which already plays, so no third fill is started; the two
    // counted are for the moves to sets 1 and 2.
    music->TensionChanged(5);
    EXPECT_EQ(music->CurrentSet(), 2) << "past the last set the last keeps playing";
    EXPECT_EQ(fills.size(), 2u);
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(music->CurrentSet(), -1);
}

TEST_F(BubblesMusic, SilentStemsCanBeHiddenUntilTheyAreHeard) {
    // Set before Begin, so that it already applies when the first set starts.
    music->hideUnusedObjects = true;
    music->Begin();
    music->TensionChanged(0);
    // Objects are named by set, then by stem. A missing child fails the expectation here, so an
    // EXPECT_FALSE on the result cannot pass unnoticed because of a wrong name; the null check
    // then keeps the test from dereferencing it.
    auto shown = [&](const char* name) {
        const tivra::SceneObject* child = music->Owner().FindDeep(name);
        EXPECT_TRUE(child) << "no " << name;
        return child && child->ActiveSelf();
    };
    EXPECT_TRUE(shown("Layer_0_Track_0"));
    EXPECT_FALSE(shown("Layer_0_Track_1"));
    EXPECT_FALSE(shown("Layer_1_Track_0")) << "another set's stem";
    // No fill is pending after the first set, so the stem shows at once, without a frame being
    // stepped.
    music->ExcitementChanged(1, false);
    EXPECT_TRUE(shown("Layer_0_Track_1")) << "heard from its level up";
    music->Stop();
}

TEST_F(BubblesMusic, TheOneTrackHoldsUnderThePauseTuneAndTheLayeredSetsDoNot) {
    int tunes = 0, stops = 0;
    music->playPauseTune = [&] { tunes += 1; };
    music->stopPauseTune = [&] { stops += 1; };
    // Layered play goes on through a pause.
    music->Begin();
    music->TensionChanged(0);
    music->OnApplicationPauseStateChange(true);
    EXPECT_FALSE(music->Held());
    EXPECT_EQ(tunes, 0);
    // The layered run is ended before the controller is set up again for one track.
    music->Stop();

    music->singleTrack = true;
    music->lastTrackIsWarning = false;
    music->sets = DynamicMusicTune::SingleTrack("in_game");
    music->Begin();
    music->TensionChanged(0);
    EXPECT_EQ(music->TargetVolumes(), (std::vector<float>{0.8f}));
    music->OnApplicationPauseStateChange(true);
    // The repeated pause must change nothing: the tune is started on entering the hold, not on
    // each call.
    music->OnApplicationPauseStateChange(true);
    EXPECT_TRUE(music->Held());
    EXPECT_EQ(tunes, 1) << "one pause, one tune";
    music->OnApplicationPauseStateChange(false);
    EXPECT_FALSE(music->Held());
    EXPECT_EQ(stops, 1);
    // Stopped while held, the pause tune stops with it.
    music->OnApplicationPauseStateChange(true);
    // The stop count goes from 1 to 2 here although no resume was sent.
    music->Stop();
    EXPECT_FALSE(music->Held());
    EXPECT_EQ(stops, 2);
    EXPECT_TRUE(fills.empty()) << "the one track has no fill";
}

// Play's stems are read in the load, so that the frame in which play begins reads and opens none of them: the
// layered sets' every stem, or the one track when the tracks' record asks for it.
TEST(BubblesMusicAhead, PlaysStemsAreReadBeforePlayBegins) {
    struct Case {
        const char* record;
        std::vector<std::string> read, unread;
    };
    const std::string oneTrack(MusicAssetFor("MusicInGame"));
    const std::string firstStem = DynamicMusicTune::Shipped().front().layers.front().key;
    // A null record leaves the defaults, which are the layered sets. Each case names one stem that
    // must be read and one of the other kind that must not be.
    for (const Case& c :
         {Case{"null", {firstStem}, {oneTrack}}, Case{R"({"multiTrack": false})", {oneTrack}, {firstStem}}}) {
        // Unloading first drops what the previous case read, which would otherwise make its stems
        // look read here too.
        tivra::Bundles::UnloadAll();
        tivra::Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "bundles");
        std::shared_ptr<tivra::Bundle> bundle = tivra::Bundles::Require("bubblestivra3prime_scene");
        // An ASSERT, since the lines below dereference the bundle.
        ASSERT_TRUE(bundle);
        const MusicTuning tuning = MusicTuning::FromRecord(tivra::ParseJson(c.record));
        ReadPlayMusicAhead(*bundle, tuning);
        size_t stems = 0;
        for (const DynamicMusicTune& set : tuning.PlaySets()) {
            for (const MusicStem& stem : set.layers) {
                // Stems the bundle does not hold are passed over. The count checked after the loop
                // keeps the test from succeeding with nothing compared.
                if (bundle->HasMusic(stem.key)) {
                    stems += 1;
                    EXPECT_TRUE(bundle->HasRead(stem.key)) << c.record << ": " << stem.key;
                }
            }
        }
        EXPECT_GT(stems, 0u) << c.record;
        for (const std::string& name : c.read) {
            EXPECT_TRUE(bundle->HasRead(name)) << c.record << ": " << name;
        }
        for (const std::string& name : c.unread) {
            EXPECT_FALSE(bundle->HasRead(name)) << c.record << ": " << name << " is not play's";
        }
    }
    tivra::Bundles::UnloadAll();
}

// Poses the demo at chosen times to check what is visible, then runs it by frames to check what is
// heard. The alpha of each image stands for whether its bubble is there.
TEST_F(BubblesMusic, TheMenusDemoPopsThePairThenBlastsTheRestAndSoundsEachBeatOnce) {
    auto* field = scene->CreateObject("Field")->AddComponent<MenuBubbleField>();
    auto image = [&] {
        return tivra::Ref(scene->CreateObject("Spot")->CreateChild("Face")->AddComponent<tivra::Image>());
    };
    for (int i = 0; i < 5; ++i) {
        field->row.push_back(image());
        field->places.push_back({float(i) * 78, 0});
    }
    field->shot = image();
    field->bomb = image();
    field->blast = image();
    auto alphas = [&] {
        std::vector<float> out;
        for (auto& b : field->row) {
            out.push_back(b->color.a);
        }
        return out;
    };
    using V = std::vector<float>;
    field->Pose(0.2f);
    EXPECT_EQ(alphas(), (V{1, 1, 1, 1, 1}));
    EXPECT_EQ(field->bomb->color.a, 0.0f);
    field->Pose(1.1f);
    EXPECT_EQ(alphas(), (V{0, 0, 1, 1, 1})) << "the shot and the pair of its colour popped";
    field->Pose(2.4f);
    EXPECT_EQ(alphas(), (V{0, 0, 0, 0, 0})) << "the bomb took the rest";
    field->Pose(4.0f);
    EXPECT_EQ(alphas(), (V{1, 1, 1, 1, 1})) << "the row is back for the next loop";

    std::vector<std::string> heard;
    // Hooked up after the direct poses, so the list holds only what the stepped frames sound.
    field->playSound = [&](const char* key) { heard.push_back(key); };
    // Two frames short of a full loop, so the next loop's first shot is not counted.
    Step(int(MenuBubbleField::kLoopSeconds * 60) - 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"Shot", "Pop", "PowerupAcquired", "Bomb"}));
    field->held = true;
    // Cleared after the hold is set, so anything found later was sounded while held, over 400
    // frames or about 6.7 s.
    heard.clear();
    Step(400);
    EXPECT_TRUE(heard.empty()) << "held under a window";
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
