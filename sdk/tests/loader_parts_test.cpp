/*
 * Exercises the load screen, the app-state manager, UI screens, build-entry hashing and the
 * records that debug and Tivra2 presets write. Tests that need a scene share a fixture that resets
 * the engine singleton before and after each one and puts the clock on virtual time, so a test
 * decides when frames and seconds pass. The hash and record tests build plain values and mostly
 * compare exact text, so key order counts there too.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "framework/content/debug_tournament.h"
#include "framework/content/game_bundle_data.h"
#include "framework/content/game_data.h"
#include "sdk/container/backend_utils.h"
#include "sdk/container/container_state_manager.h"
#include "sdk/container/ui_screen.h"
#include "sdk/loader/tivra3prime_native_load_screen.h"

using namespace Tivra3PrimeAPI;
using Container::ContainerStateManager;

namespace {

// Replaces the two display hooks with recorders, so shown.back() is the newest report. Frame runs
// OnUpdate directly, without stepping an engine frame.
class RecordingLoadScreen : public Tivra3PrimeNativeLoadScreen {
public:
    void OnShowLoadingScreen(bool show) override { shows.push_back(show); }
    void DisplayLoadbarProgress(float progress, const std::string& description) override {
        shown.push_back({progress, description});
    }
    void Frame() { OnUpdate(); }
    std::vector<bool> shows;
    std::vector<std::pair<float, std::string>> shown;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Test");
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    // Belongs to the engine, so it must not be used after a Reset.
    tivra::Scene* scene = nullptr;
};

}  // namespace

TEST_F(SceneTest, TheLoadBarWeighsThePhases) {
    auto* screen = scene->CreateObject("Load")->AddComponent<RecordingLoadScreen>();
    screen->OnGameSceneLoadStart(true, false);
    screen->OnLoadbarProgressChanged(0, Tivra3ProgressMode::QualitySettings);
    EXPECT_FLOAT_EQ(screen->shown.back().first, 0.01f);
    // Half of this phase stands at 5/6 of the whole bar, about 0.83, because the phases before it
    // already count as done.
    screen->OnLoadbarProgressChanged(0.5f, Tivra3ProgressMode::SceneActivate);
    EXPECT_FLOAT_EQ(screen->shown.back().first, 5.0f / 6.0f);
    EXPECT_EQ(screen->shown.back().second, "Loading game...");
    screen->OnLoadbarProgressChanged(1, Tivra3ProgressMode::WaitingToHide);
    EXPECT_EQ(screen->shown.back(), (std::pair<float, std::string>{1.0f, "Loading game..."}));

    // A download keeps the last text until its reports pause for a quarter second.
    screen->shown.clear();
    screen->OnGameSceneLoadStart(true, true);
    screen->OnLoadbarProgressChanged(0, Tivra3ProgressMode::SceneLoad);
    screen->OnLoadbarProgressChanged(0, Tivra3ProgressMode::JoinRecordBundleDownload);
    screen->OnLoadbarProgressChanged(0.5f, Tivra3ProgressMode::JoinRecordBundleDownload);
    // Download reports wait for an update, so one entry is all there is before Frame runs.
    EXPECT_EQ(screen->shown.size(), 1u);
    screen->Frame();
    EXPECT_EQ(screen->shown.back().second, "Loading game...");
    // The download fills the last quarter of the bar, so a report of 0.5 lands at 0.75 + 0.125 =
    // 0.875. The bar moves on this update while the text still lags behind.
    EXPECT_FLOAT_EQ(screen->shown.back().first, 0.75f + 0.25f * 0.5f);
    tivra::Clock::Get().Advance(0.3);
    screen->Frame();
    EXPECT_EQ(screen->shown.back().second, "Downloading additional content...");
    EXPECT_FALSE(screen->awaitingDescriptionUpdate);
}

TEST_F(SceneTest, AppActionsSwitchStatesThroughNone) {
    auto* manager = scene->CreateObject("State")->AddComponent<ContainerStateManager>();
    tivra::Engine::Get().StepFrames(1);
    ASSERT_EQ(ContainerStateManager::Instance(), manager);
    std::vector<ContainerStateManager::EngineAppState> heard;
    // The listener holds heard by reference, so actions may be triggered only while this test body
    // runs.
    manager->OnAppAction.Add(manager, [&](ContainerStateManager::EngineAppState s) { heard.push_back(s); });
    using S = ContainerStateManager::EngineAppState;

    manager->TriggerAppAction(
        R"({"Type":"achievements","ApplicationVersionId":"9","DeviceNativeId":"d","AuthToken":"t","ApiHostname":"https://api.example"})");
    EXPECT_EQ(Container::BackendUtils::ApiHostname(), "api.example");
    manager->TriggerAppAction(R"({"Type":"daily"})");
    // The first action leaves None directly, but going from Achievements to DailyRewards reports
    // None in between.
    EXPECT_EQ(heard, (std::vector<S>{S::Achievements, S::None, S::DailyRewards}));
    // An action without credentials empties them.
    EXPECT_EQ(Container::BackendUtils::AuthToken(), "");
    heard.clear();
    // Text that can't be parsed doesn't throw; it drops the manager to None, which is reported
    // once.
    manager->TriggerAppAction("not json");
    EXPECT_EQ(heard, (std::vector<S>{S::None}));
    EXPECT_EQ(manager->CurrentState(), S::None);
}

TEST_F(SceneTest, AScreenSetsItselfUpOnceAndShowsInFrontOfItsSiblings) {
    // Counts setups. A virtual call made from UIScreen's constructor would not reach this
    // override, so a count of 1 means Initialize ran after construction.
    struct Counted : Container::UIScreen {
        explicit Counted(tivra::Ref<tivra::SceneObject> r) : UIScreen(r) {}
        void Initialize() override { ++initialized; }
        int initialized = 0;
    };
    tivra::SceneObject* parent = scene->CreateObject("App");
    tivra::SceneObject* first = parent->CreateChild("First");
    parent->CreateChild("Second");
    auto screen = Container::UIScreen::Create<Counted>(tivra::Ref<tivra::SceneObject>(first));
    EXPECT_EQ(screen->initialized, 1);
    screen->Hide();
    EXPECT_FALSE(first->ActiveSelf());
    screen->Show();
    EXPECT_TRUE(first->ActiveSelf());
    // First was created at index 0; Show moved it behind Second in the child list, and the last
    // sibling is the one in front.
    EXPECT_EQ(first->SiblingIndex(), 1);
    // A screen whose root is gone does nothing.
    tivra::Destroy(first);
    // The frame lets the destruction finish, so the screen's Ref is stale when Show and Hide run.
    // The raw pointer first must not be used from here on.
    tivra::Engine::Get().StepFrames(1);
    screen->Show();
    screen->Hide();
}

TEST(GameBuildDataEntry, HashesFromTheBuildText) {
    // The eight fields are four pairs of branch and hash: the first is the game's, the second
    // protoCommon's.
    TivProto::GameBuildDataEntry entry("g", "X/4.1|a1b2c3d4|main|0f9e8d7c|X/2.0|11aa22bb|main|99cc88dd", "2.3.4");
    EXPECT_EQ(entry.game.ShortHashComponent, "4.1_a1b2");
    // Joins the first three pairs, each hash cut to four characters, then the version with its
    // dots turned into underscores. The fourth pair, main and 99cc88dd, appears in neither hash.
    EXPECT_EQ(entry.ShortHash, "4.1_a1b2.main_0f9e.2.0_11aa_2_3_4");
    EXPECT_EQ(entry.BundleHash, "a1b2c3d40f9e8d7c11aa22bb_2_3_4");
    // Both leading "X/" parts are dropped from the game's branch, and the space and "!" from
    // protoCommon's.
    TivProto::GameBuildDataEntry odd("g", "X/X/1.0|abcd|my branch!|0f9e|a|1234|b|5678", "1");
    EXPECT_EQ(odd.game.ShortHashComponent, "1.0_abcd");
    EXPECT_EQ(odd.protoCommon.Branch, "mybranch");
    EXPECT_THROW(TivProto::GameBuildDataEntry("g", "a|b", "1"), std::invalid_argument);
    TivProto::GameBuildDataEntry::Hash128 hash{};
    // A nonzero byte goes in first, to prove that a failed lookup clears the output rather than
    // leaving it alone.
    hash[0] = 7;
    EXPECT_FALSE(entry.TryGetBundleCacheVersion("none", hash));
    EXPECT_EQ(hash, TivProto::GameBuildDataEntry::Hash128{});
    EXPECT_TRUE(entry.GetDependencies("none").empty());
}

TEST(DebugTournament, SurvivorPresetsWriteTheirKeys) {
    TivProto::DebugTournament preset;
    preset._joinRecord = {{"STPLAYERMAX", "2"}, {"X", "1"}};
    preset.IsSuperTournament = true;
    // STPLAYERMAX goes from "2" to "8" but keeps its place, X is untouched, and the new keys
    // follow in the order they are written.
    EXPECT_EQ(
        tivra::ToJson(preset.joinRecord()),
        R"({"STPLAYERMAX":"8","X":"1","SUPERTOURNAMENT":"1","STTYPE":"FIFTY_FIFTY","STMATCHMAKINGTIME":"60","STROUNDDURATION":"60"})");
    preset.STHardSync = true;
    preset.STTutorial = "intro";
    preset.STBrand = TivProto::ESuperTournamentBrand::VariablePrize;
    // The record is built from the current fields on each call, so the options set since the first
    // call show up here.
    tivra::Value join = preset.joinRecord();
    EXPECT_EQ(join["STTIMESYNCMODE"].AsString(), "HARD");
    EXPECT_EQ(join["STTUTORIAL"].AsString(), "intro");
    EXPECT_EQ(join["STTYPE"].AsString(), "VARIABLE_PRIZE");
    // The record is a list of pairs and can hold a key twice; building it throws rather than
    // letting one value win.
    preset._startRecord = {{"A", "1"}, {"A", "2"}};
    EXPECT_THROW(preset.startRecord(), std::invalid_argument);

    TivProto::GameData game;
    game.debugTournaments = {preset};
    // Changes the copy inside game, not preset itself. With its only entry switched off for play
    // tests, the list comes back empty.
    game.debugTournaments[0].InPlayTests = false;
    EXPECT_TRUE(game.GetDebugTournaments().empty());
}

TEST(Tivra2GameData, OverwritesItsKeysWithAnError) {
    tivra::LogCapture log;
    TivProto::Tivra2GameData game;
    game.urlOverride = "u";
    game.loadScreenExtraProgress = 0.5f;
    tivra::Value join = tivra::Value::MakeObject();
    join["urlOverride"] = "old";
    game.AppendJoinRecord(join);
    // The old urlOverride is replaced in place and the other two keys are appended. Booleans and
    // numbers are written as strings.
    EXPECT_EQ(tivra::ToJson(join),
              R"({"urlOverride":"u","LoadScreenAutoHide":"False","loadScreenExtraProgress":"0.5"})");
    // Only the key that was already present logs an error; adding new ones is silent.
    EXPECT_EQ(log.Count(tivra::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("urlOverride is defined in Tivra2GameData"));
}
