// What an outside host found wrong, one row a fault: record values no field can hold, the host's messages around
// a reset and a join that comes first, and pipe lines that are no request. Each row is played through the pipe host
// or through the session the pipe host runs on, and holds what the host must see.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_catalogue.h"
#include "app/hosts/pipe_host.h"
#include "app/tests/way_into_play.h"
#include "engine/core/paths.h"
#include "engine/core/value.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/testing/player.h"
#include "sdk/testing/stand_in_game.h"

namespace {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;
using tivra_app::tests::PressOnwards;
using tivra_app::tests::VisibleState;

enum class Road {
    Pipe,       // lines through the pipe host, each with the refusal it gets ("" for a reply that is ok)
    Records,    // a launch with these records, played a few seconds into the game
    ResetRace,  // load and join, a reset, and before it completes (after `frames` frames) load and join again
    JoinFirst,  // the join message, a moment, then the load message
    StaleJoin,  // a load that fails, its join after it, then a fresh load with a join of its own
};

struct Fault {
    std::string name;
    Road road;
    std::string game;  // without "tivra3prime"; "" for the stand-in game
    Value join;        // over the game's first preset
    Value start;
    // Records: the containerError the host hears, a fragment ("" when the game plays); and whether it plays as the
    // same records without the faulty keys do.
    std::string error;
    bool asWithoutTheKeys = false;
    int frames = 0;
    std::vector<std::string> lines;
    std::vector<std::string> refusals;
    // Pipe: the lines draw, and a host without a display has nothing to show for them.
    bool needsDisplay = false;
};

Value Object(std::initializer_list<std::pair<const char*, Value>> members) {
    Value object = Value::MakeObject();
    for (const auto& [name, value] : members) {
        object[name] = value;
    }
    return object;
}

std::string GameName(const Fault& fault) {
    return fault.game.empty() ? std::string(StandIn::kGameName) : fault.game + "tivra3prime";
}

// The game's first preset with the row's records over it.
std::pair<Value, Value> Records(const Fault& fault, bool withTheKeys = true) {
    Value join = Value::MakeObject(), start = Value::MakeObject();
    const Value games = tivra_app::ListGames();
    for (const Value& game : games.AsArray()) {
        if (game["gameName"].StringOr("") == GameName(fault)) {
            const Value& preset = game["presets"][0];
            join = preset["join"].IsObject() ? preset["join"] : join;
            start = preset["start"].IsObject() ? preset["start"] : start;
        }
    }
    start["Seed"] = 5;
    for (auto [record, over] : {std::pair<Value*, const Value*>{&join, &fault.join}, {&start, &fault.start}}) {
        if (over->IsObject()) {
            for (const auto& [key, value] : over->AsObject()) {
                if (withTheKeys) {
                    (*record)[key] = value;
                } else {
                    record->AsObject().erase(key);
                }
            }
        }
    }
    return {join, start};
}

// Launches with the records and presses on into play; what the player sees twelve seconds into the game (when a
// round's goals have come).
std::string PlayIntoTheGame(Player& player, const Fault& fault, const Value& join, const Value& start) {
    player.Launch(GameName(fault), join, start);
    for (int frame = 0; frame < 40 * 60 && player.Called("containerError").empty(); frame += 6) {
        if (player.Called("startGame").empty() && !player.Called("gameReady").empty() && frame % 60 == 0) {
            PressOnwards(player);
        }
        player.Step(6);
        if (!player.Called("startGame").empty() && player.Called("containerError").empty()) {
            player.Step(12 * 60);
            return VisibleState(player);
        }
    }
    return "";
}

// Holds what a faulty record value must come to: the launch's error, or a game that plays on.
void RecordValue(const Fault& fault) {
    auto [join, start] = Records(fault);
    Player player;
    player.AllowExceptions();
    player.Boot();
    const std::string seen = PlayIntoTheGame(player, fault, join, start);
    if (!fault.error.empty()) {
        ASSERT_EQ(player.Called("containerError").size(), 1u);
        EXPECT_NE(player.Called("containerError").front()->args[0].StringOr("").find(fault.error), std::string::npos)
            << tivra::ToJson(player.Called("containerError").front()->args);
        EXPECT_TRUE(player.Called("scoreUpdate").empty());
        return;
    }
    ASSERT_FALSE(player.Called("startGame").empty()) << "never got into play";
    EXPECT_TRUE(player.Called("containerError").empty())
        << tivra::ToJson(player.Called("containerError").front()->args);
    // Twelve seconds in, the game plays on: it neither ended itself nor sent a score.
    EXPECT_TRUE(player.Called("scoreUpdate").empty()) << "the game ended by itself";
    if (fault.asWithoutTheKeys) {
        auto [usualJoin, usualStart] = Records(fault, false);
        Player usual;
        usual.Boot();
        EXPECT_EQ(seen, PlayIntoTheGame(usual, fault, usualJoin, usualStart))
            << "the faulty values played otherwise than the defaults";
    }
}

// The second launch is held until the reset has completed, then plays; nothing of the first reaches the host.
void ResetRace(const Fault& fault) {
    auto [join, start] = Records(fault);
    const std::string load = Player::Encode(Player::LoadMessage(GameName(fault)));
    const std::string joinMessage = Player::Encode(Player::JoinMessage(GameName(fault), join));
    Player player;
    player.Boot();
    player.Send("loadGame", load);
    player.Send("provideJoinRecord", joinMessage);
    player.Send("reset");
    player.Step(fault.frames);
    player.AnswerStartWith(start);
    player.Send("loadGame", load);
    player.Send("provideJoinRecord", joinMessage);
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    std::vector<std::string> calls = player.CallNames();
    auto at = [&](const char* name) { return std::find(calls.begin(), calls.end(), name) - calls.begin(); };
    EXPECT_EQ(player.Called("resetCompleted").size(), 1u);
    EXPECT_LT(at("resetCompleted"), at("gameReady")) << "the launch began before the reset had completed";
    EXPECT_EQ(player.Called("gameReady").size(), 1u);
    for (int frame = 0; frame < 20 * 60 && player.Called("startGame").empty(); frame += 30) {
        PressOnwards(player);
        player.Step(30);
    }
    EXPECT_FALSE(player.Called("startGame").empty()) << "on screen:\n" << VisibleState(player);
    player.Step(120);
    EXPECT_TRUE(player.Called("containerError").empty())
        << tivra::ToJson(player.Called("containerError").front()->args);
    EXPECT_FALSE(player.Logged("EngineNativeAPI load game already called?"));
    EXPECT_FALSE(player.Logged("used while no SDK instance exists"));
}

// A join message that comes first is the join of the load that follows.
void JoinFirst(const Fault& fault) {
    Player player;
    player.Boot();
    player.Send("provideJoinRecord", Player::Encode(Player::JoinMessage(GameName(fault), Object({{"MARK", "own"}}))));
    player.Step(30);
    player.Send("loadGame", Player::Encode(Player::LoadMessage(GameName(fault))));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    EXPECT_EQ(Tivra3PrimeAPI::Tivra3Prime::Instance()->GetJoinRecord()["MARK"].StringOr(""), "own");
    EXPECT_TRUE(player.Called("containerError").empty());
}

// The join of a launch that failed, kept for a load that follows, gives way to the join that load's host sends.
void StaleJoin(const Fault& fault) {
    Player player;
    player.Boot();
    player.Send("loadGame", Player::Encode(Player::LoadMessage("nosuchgametivra3prime")));
    player.Send("provideJoinRecord", Player::Encode(Player::JoinMessage(GameName(fault), Object({{"MARK", "stale"}}))));
    ASSERT_NE(player.Until("containerError", 10), nullptr);
    EXPECT_EQ(player.Called("containerError").front()->args[0].StringOr(""), "GAME_MISSING");
    player.Send("loadGame", Player::Encode(Player::LoadMessage(GameName(fault))));
    player.Send("provideJoinRecord", Player::Encode(Player::JoinMessage(GameName(fault), Object({{"MARK", "own"}}))));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    EXPECT_EQ(Tivra3PrimeAPI::Tivra3Prime::Instance()->GetJoinRecord()["MARK"].StringOr(""), "own");
}

// The lines through a pipe host of their own; every reply, one a line.
std::vector<Value> PipeReplies(const std::vector<std::string>& lines, const std::filesystem::path& data) {
    std::string input;
    for (const std::string& line : lines) {
        input += line + "\n";
    }
    std::istringstream in(input);
    std::ostringstream out;
    Tivra3PrimeAPI::HostSession::Options options;
    options.dataFolder = data;
    EXPECT_EQ(tivra_app::RunPipeHost(options, in, out), 0);
    std::vector<Value> replies;
    std::istringstream back(out.str());
    for (std::string line; std::getline(back, line);) {
        Value value = tivra::ParseJsonOrNull(line);
        EXPECT_TRUE(value.IsObject()) << line;
        if (value.Has("ok")) {
            replies.push_back(value);
        }
    }
    return replies;
}

void Pipe(const Fault& fault, const std::filesystem::path& data) {
    std::vector<Value> replies = PipeReplies(fault.lines, data);
    ASSERT_EQ(replies.size(), fault.lines.size()) << "a line went without its reply";
    for (size_t i = 0; i < replies.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        if (fault.refusals[i].empty()) {
            if (fault.needsDisplay && !replies[i]["ok"].BoolOr(false)) {
                GTEST_SKIP() << "no display here to draw a screenshot: " << replies[i]["error"].StringOr("");
            }
            EXPECT_TRUE(replies[i]["ok"].BoolOr(false)) << tivra::ToJson(replies[i]);
        } else {
            EXPECT_FALSE(replies[i]["ok"].BoolOr(true)) << tivra::ToJson(replies[i]);
            EXPECT_NE(replies[i]["error"].StringOr("").find(fault.refusals[i]), std::string::npos)
                << tivra::ToJson(replies[i]);
        }
    }
}

const char* kStep = R"({"op": "step", "frames": 1})";

std::vector<Fault> Faults() {
    const Value bubblesJoin = Object({{"GM", "STANDARD"}, {"C", "2147483647"}});
    std::vector<Fault> faults = {
        {.name = "BubblesColoursAtTheTopOfAnIntAreRefused",
         .road = Road::Records,
         .game = "bubbles",
         .join = bubblesJoin,
         .start = Object({{"T", "300"}}),
         .error = "C 2147483647 is outside 1 to 8"},
        {.name = "BubblesClusteringThatIsNoNumberPlaysTheDefault",
         .road = Road::Records,
         .game = "bubbles",
         .start = Object({{"CM", "NaN"}}),
         .asWithoutTheKeys = true},
        {.name = "BubblesClusteringAtInfinityPlaysTheDefault",
         .road = Road::Records,
         .game = "bubbles",
         .start = Object({{"CM", "inf"}}),
         .asWithoutTheKeys = true},
        {.name = "BubblesClusteringPastAFloatPlaysTheDefault",
         .road = Road::Records,
         .game = "bubbles",
         .start = Object({{"CM", "-1e308"}}),
         .asWithoutTheKeys = true},
        {.name = "HiddenObjectCollectTimesAreCappedAtWhatARoundUses",
         .road = Road::Records,
         .game = "hiddenobject",
         .start = Object({{"GCT", "2147483647"}}),
         .asWithoutTheKeys = true},
        {.name = "HiddenObjectRoomsAreCappedAtWhatARoundUses",
         .road = Road::Records,
         .game = "hiddenobject",
         .start = Object({{"RP", "2147483647"}})},
        {.name = "HiddenObjectGridAtTheBottomOfAnIntPlaysTheDefault",
         .road = Road::Records,
         .game = "hiddenobject",
         .start = Object({{"G", "-2147483648"}}),
         .asWithoutTheKeys = true},
        {.name = "Match3TimeAtInfinityPlaysTheDefault",
         .road = Road::Records,
         .game = "match3",
         .start = Object({{"T", "inf"}}),
         .asWithoutTheKeys = true},
        {.name = "Match3TimeAtInfinitySpelledOutPlaysTheDefault",
         .road = Road::Records,
         .game = "match3",
         .start = Object({{"T", "Infinity"}}),
         .asWithoutTheKeys = true},
        {.name = "Match3TimeAtPlusInfinityPlaysTheDefault",
         .road = Road::Records,
         .game = "match3",
         .start = Object({{"T", "+inf"}}),
         .asWithoutTheKeys = true},
        {.name = "HiddenObjectLaunchInTheResetsFrameIsHeldForIt",
         .road = Road::ResetRace,
         .game = "hiddenobject",
         .frames = 0},
        {.name = "HiddenObjectLaunchTwoFramesAfterAResetIsHeldForIt",
         .road = Road::ResetRace,
         .game = "hiddenobject",
         .frames = 2},
        {.name = "LetterGridLaunchAFrameAfterAResetIsHeldForIt",
         .road = Road::ResetRace,
         .game = "lettergrid",
         .frames = 1},
        {.name = "KlondikeLaunchAFrameAfterAResetIsHeldForIt",
         .road = Road::ResetRace,
         .game = "klondike",
         .frames = 1},
        {.name = "AJoinBeforeTheLoadIsTheLoadsJoin", .road = Road::JoinFirst},
        {.name = "AJoinKeptFromAFailedLaunchGivesWayToTheNextLaunchsOwn", .road = Road::StaleJoin},
        {.name = "ABlankLineIsAnsweredWithAnError",
         .road = Road::Pipe,
         .lines = {"", "   ", "\t \r", kStep},
         .refusals = {"empty line", "empty line", "empty line", ""}},
        {.name = "ANulAndJunkAfterARequestIsRefused",
         .road = Road::Pipe,
         .lines = {std::string(kStep) + std::string(1, '\0') + "junk", std::string(kStep) + std::string(1, '\0'),
                   kStep},
         .refusals = {"NUL", "NUL", ""}},
        {.name = "AScreenshotThatCannotBeWrittenIsAFailure",
         .road = Road::Pipe,
         .lines = {R"({"op": "step", "frames": 2, "draw": true})", R"({"op": "screenshot", "path": "shot.png"})",
                   R"({"op": "screenshot", "path": "/proc/self/mem"})", R"({"op": "screenshot", "path": "/dev/full"})"},
         .refusals = {"", "", "no screenshot: can't write /proc/self/mem", "no screenshot: can't write /dev/full"},
         .needsDisplay = true},
    };
    return faults;
}

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class OutsideFault : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override {
        StandIn::Register();
        tivra_app::RegisterAllGames();
        folder = std::filesystem::temp_directory_path() / ("tivra-faults-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
#ifdef TIVRA_BINARY_DIR
        tivra::Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "bundles");
#endif
    }
    void TearDown() override {
        tivra::Paths::SetDataFolder({});
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_P(OutsideFault, IsMended) {
    const Fault& fault = GetParam();
    if (!fault.game.empty()) {
        const std::vector<std::string> built = tivra_app::BuiltGameNames();
        if (std::find(built.begin(), built.end(), GameName(fault)) == built.end()) {
            GTEST_SKIP() << fault.game << " is not built";
        }
    }
    switch (fault.road) {
        case Road::Pipe:
            Pipe(fault, folder);
            break;
        case Road::Records:
            RecordValue(fault);
            break;
        case Road::ResetRace:
            ResetRace(fault);
            break;
        case Road::JoinFirst:
            JoinFirst(fault);
            break;
        case Road::StaleJoin:
            StaleJoin(fault);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(FoundFromOutside, OutsideFault, ::testing::ValuesIn(Faults()),
                         [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

}  // namespace
