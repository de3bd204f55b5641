// Whole entries through the host's side of the protocol: load, join, start record, play, score, return.

#include <gtest/gtest.h>

#include <cmath>

#include "legacy/sound_manager.h"

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/core/paths.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/theme.h"
#include "framework/content/game_registry.h"
#include "games/blocks/ai/auto_player.h"
#include "games/blocks/model/game_model.h"
#include "games/blocks/scene/interface.h"
#include "games/blocks/screens/hud.h"
#include "games/blocks/view/game_model_host.h"
#include "games/blocks/view/sounds.h"
#include "games/blocks/view/view_helpers.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/testing/launch_helpers.h"
#include "games/common/testing/screen_layout.h"
#include "legacy/tests/fake_sdk.h"
#include "sdk/testing/player.h"

TIVRA_DECLARE_GAME(blocks);

namespace Tivra3PrimeTilepath {
namespace {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

constexpr const char* kGame = "blockstivra3prime";

Value Record(std::initializer_list<std::pair<const char*, Value>> entries) {
    Value v = Value::MakeObject();
    for (const auto& [key, value] : entries) {
        v[key] = value;
    }
    return v;
}

// Steps until a control of that label shows, then taps it.
bool TapWhenShown(Player& player, const std::string& label, int frames = 60 * 120) {
    for (int i = 0; i < frames; i += 6) {
        if (!player.Find(label).IsNull()) {
            return player.Tap(label);
        }
        player.Step(6);
    }
    ADD_FAILURE() << "no " << label << " to tap among " << tivra::ToJson(player.Nodes());
    return false;
}

// A phone upright, and a squarer and a longer window on their sides.
constexpr std::pair<int, int> kShapes[] = {{540, 1170}, {960, 720}, {1170, 540}};

// Boots the player and launches an entry past the start screen and the rules, as a tournament's round does; fails
// unless the game says it is ready.
::testing::AssertionResult LaunchedIntoPlay(Player& player, const Value& start) {
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", "1"}, {"SKIPRULES", "1"}}), start);
    if (!player.Until("gameReady", 20)) {
        return ::testing::AssertionFailure() << "the game never said it was ready";
    }
    return ::testing::AssertionSuccess();
}

// Steps until the results offer SUBMIT, then four seconds more for their rows to count up.
void UntilTheResultsStand(Player& player) {
    for (int i = 0; i < 60 * 20 && player.Find("SUBMIT").IsNull(); ++i) {
        player.Step(6);
    }
    player.Step(240);
}

struct BlocksLaunch : ::testing::Test {
    void SetUp() override {
        // The build's bundles, as the program finds them beside itself.
        tivra::Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "bundles");
        if (!TivProto::GameData::GetGameDataForGame(kGame)) {
            RegisterGame_blocks(TivProto::GameRegistry::Get());
        }
    }
};

TEST_F(BlocksLaunch, TheStartScreenStandsWholeInEitherShapeWithItsButtonsLargeEnoughToTouch) {
    for (const auto& [width, height] :
         {std::pair{540, 1170}, std::pair{720, 960}, std::pair{960, 720}, std::pair{1170, 540}}) {
        Player player({.width = width, .height = height});
        player.Boot();
        player.Launch(kGame, Value::MakeObject(), Record({{"Seed", 3}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(240);
        const auto shown = Tivra3PrimeCommon::Testing::ShownRects(player, {"PLAY", "How to play", "Settings"});
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(shown, width, height);
        for (const auto& button : shown) {
            EXPECT_GE(button.height, 56) << button.what << " at " << width << "x" << height;
        }
        // The settings stand whole too; in a wide window to the left of Apply and Cancel, as in the family.
        ASSERT_TRUE(player.Tap("Settings"));
        player.Step(30);
        const auto settings = Tivra3PrimeCommon::Testing::ShownRects(player, {"SETTINGS", "Sound", "Apply", "Cancel"});
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(settings, width, height);
        ASSERT_EQ(settings.size(), 4u);
        if (width > height) {
            EXPECT_LT(settings[1].x + settings[1].width, settings[2].x) << width << "x" << height;
        } else {
            EXPECT_LT(settings[1].y + settings[1].height, settings[2].y) << width << "x" << height;
        }
    }
}

// On a 9:16 and a 3:4 screen the canvas keeps a phone's height, yet the start screen and the heads-up display stand
// as large as FreeCell's at the same shape: its PLAY, 96 points high on the family's canvas (which fits the mean of
// the width's and the height's ratios to a phone's), is as tall as ours, and so are the buttons under the board.
// The heads-up panel grows too, as far as it keeps clear of the board; a phone's own shape is as before.
TEST_F(BlocksLaunch, UprightTheStartScreenAndTheHeadsUpDisplayStandAtTheFamilysSize) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{720, 960}, std::pair{540, 1170}}) {
        const float family = std::sqrt(float(width) * float(height) / (540.0f * 1170.0f));
        Player player({.width = width, .height = height});
        player.Boot();
        player.Launch(kGame, Value::MakeObject(), Record({{"Seed", 3}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(240);
        const auto start = Tivra3PrimeCommon::Testing::ShownRects(player, {"PLAY", "How to play", "Settings"});
        ASSERT_EQ(start.size(), 3u);
        EXPECT_NEAR(start[0].height, 96 * family, 1.5f) << width << "x" << height;
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(start, width, height);

        ASSERT_TRUE(player.Tap("PLAY"));
        // The rules come first on a first run, and lead into play.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(TapWhenShown(player, "Next"));
        }
        ASSERT_TRUE(TapWhenShown(player, "Let's play"));
        for (int i = 0; i < 60 * 20 && player.Find("Pause").IsNull(); ++i) {
            player.Step(1);
        }
        player.Step(120);
        const auto buttons = Tivra3PrimeCommon::Testing::ShownRects(player, {"Undo", "Pause", "TIME", "SCORE"});
        ASSERT_EQ(buttons.size(), 4u);
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(buttons, width, height);
        EXPECT_NEAR(buttons[1].height, 64 * family, 1.5f) << width << "x" << height;
        // The panel's foot against the board's top, in pixels from the screen's foot.
        auto* heads = Tivra3PrimeCommon::Testing::Find<HUDViewComponent>();
        auto* view = Tivra3PrimeCommon::Testing::Find<GameplayViewComponent>();
        ASSERT_TRUE(heads && view && heads->Owner().Find("Hud") && view->Owner().Find("Board"));
        const tivra::RectF panel = heads->Owner().Find("Hud")->GetComponent<tivra::RectTransform>()->ScreenRect();
        const tivra::RectF board = view->Owner().Find("Board")->GetComponent<tivra::RectTransform>()->ScreenRect();
        const float panelFoot = panel.y, boardTop = board.YMax(), panelHeight = panel.height;
        EXPECT_GT(panelFoot, boardTop) << width << "x" << height;
        // At 9:16 the whole growth; at 3:4 as far as the board lets it (about 0.94 of it).
        EXPECT_GE(panelHeight, 164 * family * (width == 720 ? 0.93f : 0.99f)) << width << "x" << height;
        // The board and the tray grow as far as the height leaves room above the buttons: the board fills 84% of
        // the width at 9:16 and 62% at 3:4, where it filled 75% and 56%; the tray stays clear of the buttons.
        EXPECT_GE(board.width / float(width), width == 720 ? 0.61f : 0.83f) << width << "x" << height;
        const tivra::RectF tray = view->Owner().Find("Tray")->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_GT(board.y, tray.YMax()) << width << "x" << height;
        EXPECT_GT(tray.y, float(height) - (buttons[1].y + buttons[1].height)) << width << "x" << height;
        EXPECT_LE(board.width, float(width) - 40) << width << "x" << height;
    }
}

// The results stand whole and apart in either shape; in a wide window the rows are beside SUBMIT, not over it,
// and large enough to read (their captions at least 15 pixels high).
TEST_F(BlocksLaunch, TheResultsStandWholeInEitherShapeAndReadableInAWideWindow) {
    for (const auto& [width, height] : kShapes) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(LaunchedIntoPlay(player, Record({{"Seed", 3}, {"T", "10"}})));
        ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
        UntilTheResultsStand(player);
        const auto shown = Tivra3PrimeCommon::Testing::ShownRects(
            player, {"RESULTS", "Blocks Placed", "Streaks", "TOTAL", "BEST TODAY\n0", "SUBMIT"});
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(shown, width, height);
        ASSERT_EQ(shown.size(), 6u);
        const auto& streaks = shown[2];
        const auto& submit = shown[5];
        if (width > height) {
            EXPECT_LT(streaks.x + streaks.width, submit.x) << width << "x" << height;
            EXPECT_GE(streaks.height, 15) << width << "x" << height;
        } else {
            EXPECT_LT(streaks.y + streaks.height, submit.y);
        }
    }
}

// Where the host lets another entry be bought at once, the results offer Play again at the join record's fee,
// whole on the screen beside SUBMIT; a press asks the host for the entry, and a host that cannot start one gives
// both buttons back. Today's host never allows it, so a stand-in that does takes its place once the score is in.
TEST_F(BlocksLaunch, TheResultsOfferPlayAgainWhereTheHostAllowsItAndItAsksTheHost) {
    for (const auto& [width, height] : kShapes) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(LaunchedIntoPlay(player, Record({{"Seed", 3}, {"T", "10"}})));
        ASSERT_NE(player.Until("scoreUpdate", 30), nullptr);
        const auto host = Tivra3PrimeAPI::Tivra3Prime::Instance();
        auto standIn = std::make_shared<Tivra3PrimeLegacy::testing::FakeSdk>();
        standIn->reentryAllowed = true;
        standIn->playAgainRefused = true;
        standIn->joinRecord["FRS"] = "1";
        standIn->joinRecord["flavor_fee"] = "2.50";
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(standIn);
        UntilTheResultsStand(player);
        const auto shown = Tivra3PrimeCommon::Testing::ShownRects(player, {"TOTAL", "SUBMIT", "Play again $2.50"});
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(shown, width, height);
        ASSERT_TRUE(player.Tap("Play again $2.50"));
        player.Step(30);
        EXPECT_EQ(standIn->playAgainRequests, 1) << width << "x" << height;
        EXPECT_TRUE(player.Find("Play again $2.50").Has("control")) << "play again takes touches again";
        EXPECT_TRUE(player.Find("SUBMIT").Has("control")) << "submit takes touches again";
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(host);
    }
}

// The pause stands whole and apart in either shape; in a wide window the buttons stand to the right of the settings
// rather than under them, as on the family's other pause screens, so that the panel need not shrink to fit the
// height: the clock's caption stands at least 18 pixels high (14 in a column shrunk into a 1170 x 540 window).
TEST_F(BlocksLaunch, ThePauseStandsWholeInEitherShapeAndReadableInAWideWindow) {
    for (const auto& [width, height] : kShapes) {
        Player player({.width = width, .height = height});
        ASSERT_TRUE(LaunchedIntoPlay(player, Record({{"Seed", 3}})));
        ASSERT_TRUE(TapWhenShown(player, "Pause"));
        player.Step(60);
        const auto shown =
            Tivra3PrimeCommon::Testing::ShownRects(player, {"TIME LEFT", "Sound", "Music", "Resume", "End Game"});
        Tivra3PrimeCommon::Testing::ExpectWholeAndApart(shown, width, height);
        ASSERT_EQ(shown.size(), 5u);
        const auto& sound = shown[1];
        const auto& resume = shown[3];
        if (width > height) {
            EXPECT_LT(sound.x + sound.width, resume.x) << width << "x" << height;
            EXPECT_GE(shown[0].height, 18) << width << "x" << height;
        } else {
            EXPECT_LT(sound.y + sound.height, resume.y);
        }
    }
}

// The sounds play begins with are read in the load, so that the frame in which play begins reads and inflates none
// of them (about 3 ms of its main thread).
TEST_F(BlocksLaunch, PlaysFirstSoundsAreReadBeforeTheGameIsReady) {
    Player player;
    player.Boot();
    player.Launch(kGame, Value::MakeObject(), Record({{"Seed", 3}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    // The theme's bundle may give a sound in place of the game's own.
    auto read = [](const std::string& clip) {
        for (const std::string& name : tivra::Bundles::LoadedNames()) {
            if (std::shared_ptr<tivra::Bundle> bundle = tivra::Bundles::Find(name); bundle && bundle->HasRead(clip)) {
                return true;
            }
        }
        return false;
    };
    for (const char* clip : {"tp_sfx_gameplay_build_in", Sounds::kGameplayMusic, "tp_sfx_ambience_day_night"}) {
        EXPECT_TRUE(read(clip)) << clip;
    }
    EXPECT_FALSE(read(Sounds::kEndScreenMusic)) << "only play's first sounds";
}

TEST_F(BlocksLaunch, ItsScreensAreBuiltOnTheDefaultThemeWhateverTheGameBeforeLeft) {
    Player player;
    player.Boot();
    // A game of the same process whose rows are lower, as the pyramid's are, and whose launch ended some way the
    // container did not see.
    tivra::Theme::Current().rowHeight = 52;
    player.Launch(kGame, Value::MakeObject(), Record({{"Seed", 3}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    BlocksInterface* ui = nullptr;
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (BlocksInterface* found : scene->FindComponents<BlocksInterface>(true)) {
            ui = found;
        }
    }
    ASSERT_TRUE(ui && ui->rowValues[0]);
    tivra::SceneObject* row = ui->rowValues[0]->Owner().Parent();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetComponent<tivra::RectTransform>()->sizeDelta.y, tivra::Theme::Default().rowHeight) << row->Name();
}

TEST_F(BlocksLaunch, AnUntouchedEntryRunsOutOfTimeScoresZeroAndReturns) {
    Player player;
    player.Boot();
    player.Launch(kGame, Value::MakeObject(), Record({{"Seed", 3}, {"T", "20"}}));
    if (!player.Until("gameReady", 20)) {
        for (auto& [level, text] : player.Logs()) {
            ADD_FAILURE() << level << ": " << text;
        }
        for (auto& name : player.CallNames()) {
            ADD_FAILURE() << name;
        }
        return;
    }
    // The start screen plays its tune, which comes with the entry's theme.
    for (int i = 0; i < 60 * 20 && player.Find("PLAY").IsNull(); ++i) {
        player.Step(1);
    }
    player.Step(60);
    auto* sound = Tivra3PrimeLegacy::SoundManager::GetSoundManager();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsPlaying("tp_mus_start_screen_loop", Tivra3PrimeLegacy::AudioChannel::Music));
    // A first-time player: PLAY opens the pages, which lead into play.
    ASSERT_TRUE(TapWhenShown(player, "PLAY"));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(TapWhenShown(player, "Next"));
    }
    ASSERT_TRUE(TapWhenShown(player, "Let's play"));
    ASSERT_TRUE(TapWhenShown(player, "SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
    Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), 0);
    EXPECT_EQ(score["aborted"].AsString(), "False");
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_TRUE(player.Called("containerError").empty());
}

// On the skip path the start screen never shows: "SKIPRULES" of 1 goes straight into play even for a first-time
// player who taps where PLAY would be, and any other value shows the instructions first.
TEST_F(BlocksLaunch, SkipRulesOnTheSkipPathDecidesTheInstructionsAlone) {
    struct Case {
        const char* skipRules;  // null: absent
        bool instructions;
    };
    for (Case c : {Case{"1", false}, Case{"0", true}, Case{"yes", true}, Case{nullptr, true}}) {
        SCOPED_TRACE(c.skipRules ? c.skipRules : "absent");
        Player player;
        player.Boot();
        Value join = Record({{"SKIPSTART", "1"}});
        if (c.skipRules) {
            join["SKIPRULES"] = c.skipRules;
        }
        player.Launch(kGame, join, Record({{"Seed", 4}, {"T", "30"}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        bool sawPlay = false, sawInstructions = false, playing = false;
        for (int i = 0; i < 60 * 4 && !playing; i += 6) {
            sawPlay = sawPlay || !player.Find("PLAY").IsNull();
            sawInstructions = sawInstructions || !player.Find("HOW TO PLAY").IsNull();
            playing = !player.Find("Undo").IsNull();
            if (sawInstructions && !playing) {
                break;
            }
            // A finger where the start screen's PLAY lies.
            player.Tap(std::pair<float, float>{270, 885});
            player.Step(4);
        }
        EXPECT_FALSE(sawPlay);
        EXPECT_EQ(sawInstructions, c.instructions);
        EXPECT_EQ(playing, !c.instructions);
        if (c.instructions) {
            // Closing the instructions starts play on the skip path.
            ASSERT_TRUE(TapWhenShown(player, "Close"));
            player.Step(120);
            EXPECT_FALSE(player.Find("Undo").IsNull());
        }
    }
}

// Two entries in one process end on the same end screen, row for row: nothing of the first launch (a theme, a
// layout, a cached size) reaches the second's screens.
TEST_F(BlocksLaunch, ASecondEntryInTheSameProcessEndsOnTheSameScreen) {
    Player player;
    player.Boot();
    const Value join = Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}});
    std::vector<std::string> screens;
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        player.Launch(kGame, join, Record({{"Seed", 3}, {"T", "10"}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        for (int i = 0; i < 60 * 60 && player.Find("SUBMIT").IsNull(); i += 6) {
            player.Step(6);
        }
        ASSERT_FALSE(player.Find("SUBMIT").IsNull());
        // The end screen as it stands once its rows have counted up.
        player.Step(60 * 8);
        std::string shown;
        for (const Value& node : player.Nodes()) {
            shown +=
                node["label"].StringOr("") + "|" + node["text"].StringOr("") + "|" + tivra::ToJson(node["rect"]) + "\n";
        }
        screens.push_back(shown);
        ASSERT_TRUE(TapWhenShown(player, "SUBMIT"));
        ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
        player.Step(120);
    }
    EXPECT_EQ(screens[0], screens[1]);
}

TEST_F(BlocksLaunch, AnEntryPlayedByTheAutomaticPlayerSubmitsItsScore) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 8}, {"T", "60"}, {"B", 1}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    GameModel* model = nullptr;
    for (int i = 0; i < 600 && !(model && model->Started()); ++i) {
        player.Step(1);
        for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
            auto found = scene->FindComponents<GameModelHost>(true);
            model = found.empty() ? nullptr : &found.front()->Model();
        }
    }
    ASSERT_TRUE(model && model->Started());
    AIModel ai;
    ai.Init(*model);
    ai.Steps().Field().Sync(*model->BPModel->BPModel);
    ai.Start(300);
    ASSERT_TRUE(TapWhenShown(player, "SUBMIT"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
    ai.Destroy();
    Value score = player.Score();
    EXPECT_GT(score["score"].AsInt(), 0);
    EXPECT_EQ(score["aborted"].AsString(), "False");
}

TEST_F(BlocksLaunch, AnEntryThatPaysOutShowsThePrizeItsScoreHolds) {
    Value payouts = Value::MakeArray();
    for (auto [place, prize, points] : {std::tuple{1, 5.0, 100000}, std::tuple{2, 1.5, 1}}) {
        payouts.Push(Record({{"place", place}, {"prize_amount", prize}, {"score", points}}));
    }
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 8}, {"T", "60"}}),
                  Record({{"payoutTable", Record({{"payouts", payouts}})}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    GameModel* model = nullptr;
    Tivra3PrimeCommon::PayoutDisplay* meter = nullptr;
    for (int i = 0; i < 600 && !(model && model->Started()); ++i) {
        player.Step(1);
        for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
            auto found = scene->FindComponents<GameModelHost>(true);
            model = found.empty() ? nullptr : &found.front()->Model();
            auto meters = scene->FindComponents<Tivra3PrimeCommon::PayoutDisplay>(true);
            meter = meters.empty() ? nullptr : meters.front();
        }
    }
    ASSERT_TRUE(model && model->Started());
    ASSERT_NE(meter, nullptr);
    // The meter shows from the end of the intro.
    for (int i = 0; i < 120 && !meter->Owner().ActiveInHierarchy(); ++i) {
        player.Step(1);
    }
    EXPECT_TRUE(meter->Owner().ActiveInHierarchy());
    ASSERT_TRUE(meter->meter);
    EXPECT_FLOAT_EQ(meter->meter->TargetAmount(), 0.0f);  // no points, no prize yet
    AIModel ai;
    ai.Init(*model);
    ai.Steps().Field().Sync(*model->BPModel->BPModel);
    ai.Start(300);
    for (int i = 0; i < 60 * 30 && meter->meter->TargetAmount() == 0; ++i) {
        player.Step(1);
    }
    EXPECT_FLOAT_EQ(meter->meter->TargetAmount(), 1.5f);  // a point or more holds second place, not first
    ASSERT_TRUE(TapWhenShown(player, "SUBMIT"));
    ai.Destroy();
}

}  // namespace
}  // namespace Tivra3PrimeTilepath
