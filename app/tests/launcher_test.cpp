#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/game_catalogue.h"
#include "engine/core/preferences.h"
#include "engine/core/value.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "framework/content/game_data.h"
#include "framework/core/data_locker_classes.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"
#include "sdk/loader/debug_results_screen.h"
#include "sdk/loader/debug_start_screen.h"
#include "sdk/testing/player.h"
#include "sdk/testing/stand_in_game.h"
#include "services/local_services.h"

using Tivra3PrimeAPI::DebugStartScreen;
using Tivra3PrimeAPI::Testing::Player;

namespace {

bool Shows(Player& player, const std::string& fragment) {
    tivra::Value nodes = player.Nodes();
    for (const tivra::Value& node : nodes.AsArray()) {
        if (node["text"].StringOr("").find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Presses the game's tile, unless the launcher opened its presets at once (a catalogue of one).
void OpenGame(Player& player, const std::string& gameName) {
    const tivra::Value nodes = player.Nodes();
    for (const tivra::Value& node : nodes.AsArray()) {
        if (node["path"].StringOr("").find(gameName) != std::string::npos && node.Has("control")) {
            player.Tap(Player::Centre(node));
            player.Step(2);
            return;
        }
    }
}

// Drags the game list until the game's tile lies wholly on screen below the header: each drag moves the list by what
// is left to go (at most a third of the screen), and holds still before letting go, so that no fling carries the
// list past the tile however long the list is.
void BringTileIntoView(Player& player, const std::string& gameName, int width, int height) {
    // How far the tile's centre lies below the middle of the list (negative: above), or nothing when it isn't shown.
    auto offset = [&]() -> std::optional<double> {
        for (const tivra::Value& node : player.Nodes()) {
            if (node["path"].StringOr("").find(gameName) != std::string::npos && node.Has("control")) {
                double top = node["rect"][size_t(1)].AsDouble(), tall = node["rect"][size_t(3)].AsDouble();
                if (top >= height * 0.2 && top + tall <= height) {
                    return 0.0;
                }
                return top + tall / 2 - height * 0.55;
            }
        }
        return std::nullopt;
    };
    for (int drag = 0; drag < 20; ++drag) {
        const std::optional<double> left = offset();
        if (left && *left == 0.0) {
            return;
        }
        const double by = std::clamp(left ? -*left : -height / 3.0, -height / 3.0, height / 3.0);
        const float x = width / 2.0f, from = height * 0.55f;
        player.Session().Touch("down", x, from);
        for (int step = 1; step <= 10; ++step) {
            player.Step(1);
            player.Session().Touch("move", x, from + float(by) * float(step) / 10);
        }
        player.Step(10);
        player.Session().Touch("up", x, from + float(by));
        player.Step(30);
    }
}

// Drags a list up a quarter of the screen at a time until the control of that label lies wholly in the list's view.
bool BringIntoView(Player& player, const std::string& label, int width, int height) {
    for (int drag = 0; drag < 30; ++drag) {
        const tivra::Value node = player.Find(label);
        if (node.Has("control")) {
            const double top = node["rect"][size_t(1)].AsDouble(), tall = node["rect"][size_t(3)].AsDouble();
            if (top >= height * 0.2 && top + tall <= height * 0.88) {
                return true;
            }
        }
        const float x = width / 2.0f, from = height * 0.7f, by = -height / 4.0f;
        player.Session().Touch("down", x, from);
        for (int step = 1; step <= 10; ++step) {
            player.Step(1);
            player.Session().Touch("move", x, from + by * float(step) / 10);
        }
        player.Step(10);
        player.Session().Touch("up", x, from + by);
        player.Step(30);
    }
    return false;
}

}  // namespace

TEST(Launcher, PlaysAPresetAndShowsItsResult) {
    StandIn::Register();
    Tivra3PrimeAPI::HostSession::Options options;
    options.launcher = true;
    Player player(options);
    player.Boot();
    // Alone, the stand-in opens its presets at once; beside the catalogue's games, its tile is pressed first.
    const bool alone = !player.Find("Play Default Mode").IsNull();
    if (!alone) {
        OpenGame(player, StandIn::kGameName);
    }
    ASSERT_FALSE(player.Find("Play Default Mode").IsNull());
    ASSERT_TRUE(player.Tap("Play Default Mode"));
    // The launcher chose the seed and keeps the start record for the host's answer.
    tivra::Value start = DebugStartScreen::PendingStartRecord();
    EXPECT_GT(start["Seed"].AsInt(), 0);
    EXPECT_EQ(start["T"].AsString(), "60");
    player.AnswerStartWith(start);
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
    player.Step(30);
    EXPECT_TRUE(Shows(player, "Final Score: " + std::to_string(player.Score()["score"].AsInt())));
    EXPECT_TRUE(player.Find("Play Default Mode").IsNull());
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(2);
    // Back where the player chose.
    EXPECT_EQ(player.Find("Play Default Mode").IsNull(), !alone);
    EXPECT_EQ(player.Find("Select Game").IsNull(), alone);
}

TEST(Launcher, DisplayNamesAndBrands) {
    EXPECT_EQ(Tivra3PrimeAPI::DebugGameTile::ParseDisplayName("klondiketivra3prime"), "klondike");
    EXPECT_EQ(DebugStartScreen::InjectBrand(R"({"a":1,"brand" : "x"})", "FIFTY_FIFTY"),
              R"({"a":1,"brand":"FIFTY_FIFTY"})");
    EXPECT_EQ(DebugStartScreen::InjectBrand(R"({"a":1})", "B"), R"({"brand":"B","a":1})");
    EXPECT_EQ(DebugStartScreen::InjectBrand("none", "B"), "none");
}

// The results panel lists each sub-score on a line of its own, even one whose name a game breaks in two.
TEST(Launcher, TheResultsListEachSubScoreOnOneLine) {
    tivra::Value scores = tivra::ParseJson(R"({"score": 460, "expandedResults": {"subScores": [
        {"name": "GAME\nSCORE", "description": "", "value": 400},
        {"name": "TIME BONUS", "description": "5:00 x 10/44 x 6", "value": 60}]}})");
    EXPECT_EQ(Tivra3PrimeAPI::DebugResultsScreen::ScoreText(scores),
              "GAME SCORE <i></i> <b>400</b>\nTIME BONUS <i>5:00 x 10/44 x 6</i> <b>60</b>\n\n<b>Final Score: 460</b>");
    EXPECT_EQ(Tivra3PrimeAPI::DebugResultsScreen::ScoreText(tivra::Value::MakeObject()), "Missing score dictionary");
}

TEST(Launcher, ItsDailyLockersButtonOpensTheDailyFlow) {
    StandIn::Register();
    tivra_services::LocalServices services;
    services.Start();
    tivra::Value action = tivra::Value::MakeObject();
    action["Type"] = "daily";
    action["ApplicationVersionId"] = "7";
    action["DeviceNativeId"] = "device";
    action["AuthToken"] = services.PlayerToken();
    action["ApiHostname"] = services.HostName();
    DebugStartScreen::DailyRewardsAction() = tivra::ToJson(action);
    Tivra3PrimeAPI::HostSession::Options options;
    options.launcher = true;
    Player player(options);
    player.Boot();
    ASSERT_TRUE(player.Tap("Daily Lockers"));
    // The tap reaches the flow: the status is asked for, and the screen comes up over the launcher.
    bool shown = false;
    for (int frame = 0; frame < 600 && !shown; frame += 6) {
        player.Step(6);
        shown = !player.Find("PLAY").IsNull() || !player.Find("Locker 1").IsNull();
    }
    EXPECT_TRUE(shown) << tivra::ToJson(player.Nodes());
    EXPECT_EQ(services.Received("/api/public/daily-door/status").size(), 1u);
    // The launcher's load screen steps aside for the container's own screen.
    auto* loadScreen = dynamic_cast<Tivra3PrimeAPI::DebugLoadScreen*>(
        Tivra3PrimeAPI::Tivra3PrimeContainerCommonLoader::Instance()->loadScreen.TryGet());
    ASSERT_NE(loadScreen, nullptr);
    EXPECT_FALSE(loadScreen->canvas->ActiveSelf());
    DebugStartScreen::DailyRewardsAction().clear();
}

TEST(Launcher, TheRecordKeyEditorPlaysWithItsValuesAndRemembersThem) {
    StandIn::Register();
    Tivra3PrimeAPI::HostSession::Options options;
    options.launcher = true;
    Player player(options);
    player.Boot();
    ASSERT_TRUE(player.Tap("Custom"));
    player.Step(2);
    EXPECT_TRUE(Shows(player, "play custom standintivra3prime"));
    EXPECT_TRUE(player.Find("Play Default Mode").IsNull());
    // One control of each kind, showing the bindings' defaults: join keys (the base's too), then start keys.
    EXPECT_EQ(player.Find("INPUTS")["control"].StringOr(""), "input");
    EXPECT_EQ(player.Find("MODE")["control"].StringOr(""), "button");
    EXPECT_EQ(player.Find("SKIPSTART")["control"].StringOr(""), "toggle");
    EXPECT_EQ(player.Find("BONUS")["control"].StringOr(""), "toggle");

    // A number that doesn't read stops the launch.
    ASSERT_TRUE(player.Tap("INPUTS"));
    tivra::Input::Text("x");
    player.Step(2);
    ASSERT_TRUE(player.Tap("Play"));
    player.Step(2);
    EXPECT_TRUE(player.Logged("the custom tournament can't start"));
    EXPECT_FALSE(player.Find("INPUTS").IsNull());  // still in the editor

    ASSERT_TRUE(player.Tap("INPUTS"));
    tivra::Input::Key("Backspace", true);
    player.Step(1);
    tivra::Input::Key("Backspace", false);
    tivra::Input::Text("3");
    player.Step(2);
    ASSERT_TRUE(player.Tap("MODE"));
    ASSERT_TRUE(player.Tap("BONUS"));
    ASSERT_TRUE(player.Tap("RATE"));
    player.Step(2);
    ASSERT_TRUE(player.Tap("Play"));
    player.Step(2);
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    ASSERT_NE(sdk, nullptr);
    tivra::Value join = sdk->GetJoinRecord();
    EXPECT_EQ(join["INPUTS"], tivra::Value(int64_t(13)));
    EXPECT_EQ(join["MODE"], tivra::Value("hard"));
    // A toggle left at its default adds nothing: the older runtime skips its start screen when the key is there.
    EXPECT_FALSE(join.Has("SKIPSTART"));
    tivra::Value start = DebugStartScreen::PendingStartRecord();
    EXPECT_EQ(start["BONUS"], tivra::Value(false));
    EXPECT_EQ(start["RATE"], tivra::Value("3"));
    EXPECT_GT(start["Seed"].AsInt(), 0);
    player.AnswerStartWith(start);
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
    player.Step(30);
    ASSERT_TRUE(player.Tap("Close"));
    player.Step(2);

    // The values chosen are offered again.
    ASSERT_TRUE(player.Tap("Custom"));
    player.Step(2);
    ASSERT_TRUE(player.Tap("Play"));
    player.Step(2);
    join = Tivra3PrimeAPI::Tivra3Prime::Instance()->GetJoinRecord();
    EXPECT_EQ(join["INPUTS"], tivra::Value(int64_t(13)));
    EXPECT_EQ(join["MODE"], tivra::Value("hard"));
    start = DebugStartScreen::PendingStartRecord();
    EXPECT_EQ(start["BONUS"], tivra::Value(false));
    EXPECT_EQ(start["RATE"], tivra::Value("3"));
    EXPECT_FLOAT_EQ(tivra::Preferences::Get().GetFloat("customStartstandintivra3primeRATE"), 3);
    EXPECT_EQ(tivra::Preferences::Get().GetInt("customStartstandintivra3primeBONUS", -1), 0);
}

// Every game of the catalogue opens the editor, which lists the keys its configuration reads.
TEST(Launcher, TheRecordKeyEditorOpensForEveryGame) {
    StandIn::Register();
    tivra_app::RegisterAllGames();
    for (const auto& data : TivProto::GameData::GetAll()) {
        SCOPED_TRACE(data->gameName);
        const std::string nameSpace = data->ClassNamespace() == "TivProto" ? data->nameSpace : data->ClassNamespace();
        std::unique_ptr<TivProto::DataLockerBase> config = TivProto::DataLockerClasses::Create(nameSpace);
        ASSERT_NE(config, nullptr) << "no configuration class for " << nameSpace;
        const std::vector<std::string> keys = TivProto::DataLockerBase::GetOverrideableJoinRecordParams(*config);
        ASSERT_FALSE(keys.empty());

        Tivra3PrimeAPI::HostSession::Options options;
        options.launcher = true;
        Player player(options);
        player.Boot();
        if (player.Find("Custom").IsNull()) {
            BringTileIntoView(player, data->gameName, options.width, options.height);
            OpenGame(player, data->gameName);
        }
        // The presets are titled with the game's own name, not its folder's.
        if (!data->displayName.empty()) {
            EXPECT_FALSE(player.Find(data->displayName).IsNull()) << "no title " << data->displayName;
        }
        ASSERT_TRUE(player.Tap("Custom"));
        player.Step(2);
        EXPECT_FALSE(player.Logged("failed to get data config"));
        EXPECT_TRUE(Shows(player, "play custom " + data->gameName));
        EXPECT_TRUE(player.Find(keys.front()).Has("control")) << "no control for " << keys.front();
        if (data->gameName == StandIn::kGameName) {
            continue;
        }

        // Played with the editor's defaults, the game opens on its start screen.
        ASSERT_TRUE(player.Tap("Play"));
        player.Step(2);
        ASSERT_NE(Tivra3PrimeAPI::Tivra3Prime::Instance(), nullptr);
        EXPECT_FALSE(Tivra3PrimeAPI::Tivra3Prime::Instance()->GetJoinRecord().Has("SKIPSTART"));
        bool started = false;
        for (int frame = 0; frame < 1200 && !started; frame += 10) {
            player.Step(10);
            // Golf's start screen opens on its opening, under a SKIP alone.
            started = player.Find("PLAY").Has("control") || player.Find("PLAY GAME").Has("control") ||
                      player.Find("SKIP").Has("control");
        }
        EXPECT_TRUE(started) << "no start screen";
    }
}

// The launcher's screens at the shapes of phones and tablets: nothing runs off the screen, every text is at
// least 15 px high, and no text runs out of the tile or button it is on. With LAUNCHER_SHOTS=folder set, each
// screen is drawn to a PNG there, to be looked at.
TEST(Launcher, ItsScreensFitEveryShape) {
    StandIn::Register();
    tivra_app::RegisterAllGames();
    struct Shape {
        int width, height;
        const char* name;
    };
    const char* folder = std::getenv("LAUNCHER_SHOTS");
    for (Shape shape :
         {Shape{540, 960, "9x16"}, Shape{540, 1260, "9x21"}, Shape{720, 960, "3x4"}, Shape{960, 540, "16x9"}}) {
        SCOPED_TRACE(shape.name);
        Tivra3PrimeAPI::HostSession::Options options;
        options.launcher = true;
        options.width = shape.width;
        options.height = shape.height;
        Player player(options);
        player.Boot();
        auto look = [&](const std::string& screen) {
            SCOPED_TRACE(screen);
            player.Step(2);
            tivra::Value nodes = player.Nodes();
            std::vector<const tivra::Value*> frames;
            for (const tivra::Value& node : nodes.AsArray()) {
                if (node.Has("control")) {
                    frames.push_back(&node);
                }
            }
            for (const tivra::Value& node : nodes.AsArray()) {
                const tivra::Value& r = node["rect"];
                double x = r[size_t(0)].AsDouble(), y = r[size_t(1)].AsDouble();
                double w = r[size_t(2)].AsDouble(), h = r[size_t(3)].AsDouble();
                std::string what = node["path"].StringOr("") + " " + node["text"].StringOr("");
                EXPECT_GE(x, -0.5) << what;
                EXPECT_LE(x + w, shape.width + 0.5) << what;
                if (!node.Has("text") || node.Has("control")) {
                    continue;
                }
                // A text that sits on a control stays inside it.
                for (const tivra::Value* frame : frames) {
                    const tivra::Value& f = (*frame)["rect"];
                    double fx = f[size_t(0)].AsDouble(), fy = f[size_t(1)].AsDouble();
                    double fw = f[size_t(2)].AsDouble(), fh = f[size_t(3)].AsDouble();
                    bool centreInside = x + w / 2 > fx && x + w / 2 < fx + fw && y + h / 2 > fy && y + h / 2 < fy + fh;
                    if (centreInside) {
                        EXPECT_GE(x, fx - 0.5) << what;
                        EXPECT_LE(x + w, fx + fw + 0.5) << what;
                    }
                }
            }
            // Every text the launcher draws fits its own box (a long title or tile name shrinks rather than
            // spilling past its panel or tile) and stays readable; a list's preset captions share one size.
            std::vector<float> captionSizes;
            for (tivra::Label* label : tivra::Engine::Get().Scenes().KeptScene().FindComponents<tivra::Label>(false)) {
                auto* box = label->Owner().GetComponent<tivra::RectTransform>();
                if (!box || !label->Owner().ActiveInHierarchy() || label->PlainText().empty()) {
                    continue;
                }
                SCOPED_TRACE(label->Owner().Path() + " \"" + label->PlainText() + "\"");
                const tivra::TextLayout& laid = label->Layout();
                if (label->Owner().Path().find("/Presets/List/") != std::string::npos &&
                    label->Owner().GetComponentInParent<tivra::Button>()) {
                    captionSizes.push_back(laid.size);
                }
                const tivra::RectF own = box->Rect();
                EXPECT_GE(laid.bounds.x, own.x - 0.5f);
                EXPECT_LE(laid.bounds.x + laid.bounds.width, own.x + own.width + 0.5f);
                const float toScreen = own.height > 0 ? box->ScreenRect().height / own.height : 0;
                EXPECT_GE(laid.size * toScreen, 15.0f);
                // A button's caption keeps clear of the button's rounded ends.
                if (const auto* button = label->Owner().GetComponentInParent<tivra::Button>()) {
                    const tivra::RectF face = button->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
                    const float left = box->ScreenRect().x + (laid.bounds.x - own.x) * toScreen;
                    const float right = left + laid.bounds.width * toScreen;
                    EXPECT_GE((left - face.x) / toScreen, 14.0f);
                    EXPECT_GE((face.x + face.width - right) / toScreen, 14.0f);
                }
            }
            if (!captionSizes.empty()) {
                const auto [least, most] = std::minmax_element(captionSizes.begin(), captionSizes.end());
                EXPECT_NEAR(*least, *most, 0.01f) << "the presets' captions differ in size";
            }
            if (folder) {
                std::string error;
                EXPECT_TRUE(
                    player.Session().Screenshot(std::string(folder) + "/" + shape.name + "_" + screen + ".png", error))
                    << error;
            }
        };
        look("1_games");
        for (const char* game : {"klondike", "pyramid", "pool"}) {
            auto data = TivProto::GameData::GetGameDataForGame(std::string(game) + "tivra3prime");
            if (!data) {
                continue;  // not in this build
            }
            BringTileIntoView(player, data->gameName, shape.width, shape.height);
            OpenGame(player, std::string(game) + "tivra3prime");
            look(std::string("2_presets_") + game);
            ASSERT_TRUE(player.Tap("Custom"));
            look(std::string("3_custom_") + game);
            ASSERT_TRUE(player.Tap("Presets"));
            ASSERT_TRUE(player.Tap("Back"));
            player.Step(2);
        }
        BringTileIntoView(player, StandIn::kGameName, shape.width, shape.height);
        OpenGame(player, StandIn::kGameName);
        ASSERT_TRUE(player.Tap("Play Default Mode"));
        look("4_loading");
        player.AnswerStartWith(DebugStartScreen::PendingStartRecord());
        ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
        player.Step(30);
        look("5_results");
        ASSERT_TRUE(player.Tap("Stats"));
        look("6_stats");
    }
}

// A tournament started from the launcher is its preset's: of its size and scheme, and in a tournament of its own each
// time, so that the next one in the same sitting is joined rather than refused as the same entry again. So it is from
// the tournament's tile and from a game's own.
TEST(Launcher, EachTournamentItStartsIsThePresetsOwn) {
    const std::vector<std::string> built = tivra_app::BuiltGameNames();
    if (std::find(built.begin(), built.end(), "klondiketivra3prime") == built.end()) {
        GTEST_SKIP() << "this build has no Klondike to start the tournaments with";
    }
    tivra_app::RegisterAllGames();
    tivra_app::RegisterTournamentMode();
    struct Case {
        const char* tile;
        const char* preset;
        const char* slots;
        const char* scheme;
    };
    std::vector<std::string> instances;
    for (Case c : {Case{"supertournamenttivra3prime", "Play Klondike Solitaire: Survivor Mode", "8", "desk-"},
                   Case{"supertournamenttivra3prime", "Play Klondike Solitaire: Variable prize Mode", "3", "variable-"},
                   Case{"supertournamenttivra3prime", "Play Klondike Solitaire: Progressive Mode", "8", "progressive-"},
                   Case{"supertournamenttivra3prime", "Play Klondike Solitaire: Survivor Mode", "8", "desk-"},
                   Case{"klondiketivra3prime", "Play Tournament: Variable prize Mode", "3", "variable-"}}) {
        SCOPED_TRACE(c.preset);
        Tivra3PrimeAPI::HostSession::Options options;
        options.launcher = true;
        Player player(options);
        player.Boot();
        BringTileIntoView(player, c.tile, options.width, options.height);
        OpenGame(player, c.tile);
        ASSERT_TRUE(BringIntoView(player, c.preset, options.width, options.height));
        ASSERT_TRUE(player.Tap(c.preset));
        player.Step(2);
        ASSERT_NE(Tivra3PrimeAPI::Tivra3Prime::Instance(), nullptr);
        const Tivra3PrimeAPI::TournamentInfo* info = Tivra3PrimeAPI::Tivra3Prime::Instance()->GetTournamentInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->maxSlots, c.slots);
        EXPECT_EQ(info->MaxSlots, std::stoi(c.slots));
        EXPECT_TRUE(info->tournamentInstanceId.starts_with(c.scheme)) << info->tournamentInstanceId;
        EXPECT_EQ(std::count(instances.begin(), instances.end(), info->tournamentInstanceId), 0)
            << info->tournamentInstanceId;
        instances.push_back(info->tournamentInstanceId);
    }
}
