// Every game of the catalogue, as a careless player and a careless host would treat it: random touches with the
// app sent to the background and the screen turned, the same touches again for the same score, each record key
// given nonsense, and a host reset in the middle of play. A game added to the catalogue gets these for free.

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/game_catalogue.h"
#include "app/tests/way_into_play.h"
#include "engine/core/object.h"
#include "engine/core/value.h"
#include "engine/gfx/display.h"
#include "engine/gfx/graphics.h"
#include "engine/render3d/render_quality.h"
#include "framework/content/game_data.h"
#include "framework/core/data_locker_classes.h"
#include "sdk/api/tivra3prime_quality_setting.h"
#include "sdk/host/host_session.h"
#include "sdk/testing/player.h"

namespace {

using tivra::Value;
using Tivra3PrimeAPI::HostSession;
using Tivra3PrimeAPI::Testing::Player;
using tivra_app::tests::EndThroughTheMenu;
using tivra_app::tests::PressOnwards;
using tivra_app::tests::PressTowardsTheEnd;
using tivra_app::tests::VisibleState;

// The catalogue's games are registered when the first of these tests runs, not when the program starts: the
// launcher's tests in this program expect to see their stand-in game alone.
const Value& Games() {
    static const Value games = [] {
        tivra_app::RegisterAllGames();
        return tivra_app::ListGames();
    }();
    return games;
}

std::vector<std::string> GameNames() {
    return tivra_app::BuiltGameNames();
}

const Value& GameEntry(const std::string& name) {
    for (const Value& game : Games().AsArray()) {
        if (game["gameName"].AsString() == name) {
            return game;
        }
    }
    static const Value none;
    ADD_FAILURE() << "the game " << name << " is built but not registered";
    return none;
}

// The start record of the game's first preset with this seed.
Value StartRecord(const Value& preset, int64_t seed) {
    Value start = preset["start"].IsObject() ? preset["start"] : Value::MakeObject();
    start["Seed"] = seed;
    return start;
}

// Seeded taps and drags over the screen; the same seed gives the same touches.
class Touches {
public:
    explicit Touches(uint32_t seed, int width = 540, int height = 1170) : random(seed), width(width), height(height) {}

    // The screen turned: touches fall on the whole of its new shape.
    void Resize(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
    }

    // One frame of touching: now and then a finger goes down somewhere, moves a little and comes up.
    void Frame(HostSession& session) {
        if (held > 0) {
            x += dx;
            y += dy;
            session.Touch(--held == 0 ? "up" : "move", x, y);
            return;
        }
        if (random() % 12 != 0) {
            return;
        }
        x = float(random() % uint32_t(width));
        y = float(random() % uint32_t(height));
        dx = float(int(random() % 41) - 20);
        dy = float(int(random() % 41) - 20);
        held = 1 + int(random() % 10);
        session.Touch("down", x, y);
    }

private:
    std::mt19937 random;
    int width, height;
    float x = 0, y = 0, dx = 0, dy = 0;
    int held = 0;
};

// Seconds of play that the record asks for, where it says ("T"), else a generous quarter of an hour.
int FramesToEnd(const Value& start) {
    int seconds = 900;
    if (start.Has("T")) {
        try {
            seconds = std::clamp(std::stoi(start["T"].ToText()), 1, 1800) + 300;
        } catch (const std::exception&) {
            // ignored: a clock that does not read plays the default length
        }
    }
    return seconds * 60;
}

class Endurance : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { ASSERT_TRUE(GameEntry(Game()).IsObject()); }
    const std::string& Game() const { return GetParam(); }
    const Value& Preset() const { return GameEntry(Game())["presets"][0]; }
};

TEST_P(Endurance, RandomTouchesBackgroundAndTurnsGiveOneScoreAndAReturn) {
    Player player;
    player.Boot();
    Value start = StartRecord(Preset(), 4711);
    player.Launch(Game(), Preset()["join"], start);
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    Touches touches(1);
    int limit = FramesToEnd(start);
    for (int frame = 0; frame < limit && player.Called("returnToContainer").empty(); ++frame) {
        // Into play, back from the pause that the background brings, and once the touches are over, out early.
        bool starting = player.Called("startGame").empty();
        if ((frame % 300 == 0 || (starting && frame % 60 == 0)) && !(frame > 3600 && PressTowardsTheEnd(player))) {
            PressOnwards(player);
        }
        if (frame == 900) {
            player.Session().Background(5);
        }
        if (frame == 1500) {
            player.Session().Resize(1170, 540);
            touches.Resize(1170, 540);
        }
        if (frame == 2100) {
            player.Session().Resize(540, 1170);
            touches.Resize(540, 1170);
        }
        if (frame < 3000) {
            touches.Frame(player.Session());
        }
        player.Step(1);
    }
    ASSERT_FALSE(player.Called("returnToContainer").empty()) << "the game never ended; on screen:\n"
                                                             << VisibleState(player);
    player.Step(60);
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_TRUE(player.Called("containerError").empty());
    Value score = player.Score();
    EXPECT_TRUE(score["score"].IsInt()) << tivra::ToJson(score);
    // Every game's submission sends its frame-rate report, counting the frames of play and not the time away.
    std::vector<Value> reports;
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        if (call->args[0].AsString() == "GamePerformance") {
            reports.push_back(tivra::ParseJson(call->args[1].AsString()));
        }
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_GT(reports[0]["totalFrames"].AsInt(), 0);
    EXPECT_EQ(reports[0]["averageFPS"].AsString(), "60.00");
}

// A host that holds the screen's shape (the pipe's outside host) keeps the size it set through the load, the start
// screen and play, whatever orientation the game would turn a phone to, and after the game has gone.
TEST_P(Endurance, AHostThatHoldsTheShapeKeepsItsLandscapeSize) {
    HostSession::Options options;
    options.width = 1170;
    options.height = 540;
    options.holdsShape = true;
    Player player(options);
    player.Boot();
    player.Launch(Game(), Preset()["join"], StartRecord(Preset(), 5));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    for (int frame = 0; frame < 600 && player.Called("startGame").empty(); frame += 30) {
        PressOnwards(player);
        player.Step(30);
    }
    player.Step(120);
    EXPECT_FALSE(player.Called("startGame").empty());
    EXPECT_EQ(tivra::Display::Width(), 1170);
    EXPECT_EQ(tivra::Display::Height(), 540);
    player.Send("reset");
    ASSERT_NE(player.Until("resetCompleted", 10), nullptr);
    EXPECT_EQ(tivra::Display::Width(), 1170);
    EXPECT_EQ(tivra::Display::Height(), 540);
}

// The same launch with the same touches; drawn, and after another game, when `other` names one.
std::pair<std::string, std::string> PlayScripted(const std::string& game, const Value& preset, bool draw,
                                                 const std::string& other) {
    Player player;
    player.Boot();
    if (!other.empty()) {
        const Value& otherPreset = GameEntry(other)["presets"][0];
        player.Launch(other, otherPreset["join"], StartRecord(otherPreset, 99));
        player.Until("gameReady", 30);
        player.Step(120);
        player.Send("reset");
        player.Step(120);
    }
    player.Launch(game, preset["join"], StartRecord(preset, 2024));
    if (!player.Until("gameReady", 30)) {
        return {};
    }
    Touches touches(7);
    for (int frame = 0; frame < 900 && player.Called("scoreUpdate").empty(); ++frame) {
        if (frame % 60 == 0 && player.Called("startGame").empty()) {
            PressOnwards(player);
        }
        touches.Frame(player.Session());
        tivra::Graphics::SetDrawing(draw && frame % 5 == 0);
        player.Session().Step(1, draw);
        player.Step(0);
    }
    tivra::Graphics::SetDrawing(true);
    // What the player sees after the touches, then the score record of the game ended early.
    std::string seen = VisibleState(player);
    EndThroughTheMenu(player, 3600);
    std::string score = player.Called("scoreUpdate").empty() ? "" : tivra::ToJson(player.Score());
    return {score, seen};
}

TEST_P(Endurance, TheSameSeedAndTouchesGiveTheSameGameDrawnOrNotAndAfterAnother) {
    auto first = PlayScripted(Game(), Preset(), false, "");
    ASSERT_FALSE(first.second.empty());
    std::string other;
    for (const std::string& name : GameNames()) {
        if (name != Game()) {
            other = name;
            break;
        }
    }
    auto again = PlayScripted(Game(), Preset(), true, other);
    ASSERT_FALSE(first.first.empty()) << "the game sent no score record";
    EXPECT_EQ(first.first, again.first) << "the score records differ";
    EXPECT_EQ(first.second, again.second) << "what the player sees differs";
}

// The keys of `record` ("join" or "start") that the game's registered configuration reads.
std::vector<std::string> ConfigurationKeys(const std::string& game, const std::string& record) {
    for (const auto& data : TivProto::GameData::GetAll()) {
        if (data->gameName != game) {
            continue;
        }
        // Found as the launcher's editor finds it.
        std::string nameSpace = data->ClassNamespace() == "TivProto" ? data->nameSpace : data->ClassNamespace();
        std::unique_ptr<TivProto::DataLockerBase> config = TivProto::DataLockerClasses::Create(nameSpace);
        if (!config) {
            return {};
        }
        return record == "join" ? TivProto::DataLockerBase::GetOverrideableJoinRecordParams(*config)
                                : TivProto::DataLockerBase::GetOverrideableStartRecordParams(*config);
    }
    return {};
}

// Every key of `record` ("join" or "start") that any preset sets or the game's configuration reads, but the seed.
std::set<std::string> RecordKeys(const std::string& game, const std::string& record) {
    std::set<std::string> keys;
    for (const Value& preset : GameEntry(game)["presets"].AsArray()) {
        if (preset[record].IsObject()) {
            for (const auto& [key, value] : preset[record].AsObject()) {
                keys.insert(key);
            }
        }
    }
    for (const std::string& key : ConfigurationKeys(game, record)) {
        keys.insert(key);
    }
    // The start record's seed is the host's own, and always a number.
    keys.erase("Seed");
    return keys;
}

// Launches the game with these records: it plays and ends with one score and a return, or the host hears
// containerError and no score.
void PlaysOrEndsInAContainerError(const std::string& game, const Value& join, const Value& start) {
    Player player;
    player.AllowExceptions();
    player.Boot();
    player.Launch(game, join, start);
    Touches touches(3);
    for (int frame = 0; frame < 600 && player.Called("containerError").empty(); ++frame) {
        if (frame % 60 == 0 && player.Called("startGame").empty()) {
            PressOnwards(player);
        }
        touches.Frame(player.Session());
        player.Step(1);
    }
    bool failedClearly = !player.Called("containerError").empty();
    bool plays = !player.Called("gameReady").empty() && !player.Called("startGame").empty();
    EXPECT_TRUE(failedClearly || plays) << "neither plays nor says why";
    if (plays && !failedClearly) {
        EXPECT_TRUE(EndThroughTheMenu(player, 3600)) << "the game plays but never hands back; on screen:\n"
                                                     << VisibleState(player);
        failedClearly = !player.Called("containerError").empty();
        if (!failedClearly) {
            EXPECT_EQ(player.Called("scoreUpdate").size(), 1u) << "a game that played sent no single score";
        }
    }
    if (failedClearly) {
        EXPECT_TRUE(player.Called("scoreUpdate").empty()) << "a failed launch sent a score";
    } else {
        for (const auto& [level, text] : player.Logs()) {
            EXPECT_NE(level, "exception") << text;
        }
    }
}

// Each key of `record` with nonsense in it in turn: 0, -1, a huge number, an empty text and a value of the wrong
// type.
void NonsenseInEachKey(const std::string& game, const std::string& record) {
    const Value& first = GameEntry(game)["presets"][0];
    const std::vector<Value> nonsense = {Value(0), Value(-1), Value(int64_t(9223372036854775807LL)), Value(""),
                                         Value::MakeObject()};
    for (const std::string& key : RecordKeys(game, record)) {
        for (const Value& bad : nonsense) {
            SCOPED_TRACE(record + " " + key + " = " + tivra::ToJson(bad));
            Value join = first["join"].IsObject() ? first["join"] : Value::MakeObject();
            Value start = StartRecord(first, 31337);
            (record == "join" ? join : start)[key] = bad;
            PlaysOrEndsInAContainerError(game, join, start);
        }
    }
}

TEST_P(Endurance, NonsenseInEachJoinRecordKeyPlaysOrEndsInAContainerError) {
    NonsenseInEachKey(Game(), "join");
}

TEST_P(Endurance, NonsenseInEachStartRecordKeyPlaysOrEndsInAContainerError) {
    NonsenseInEachKey(Game(), "start");
}

// Every key of both records bad at once, in each of the ways an outside number goes wrong: not finite, past every
// field's range at either end, or a text that reads as one of these. Under the sanitizers (./check --sanitize) this
// also shows that no such value reaches a conversion whose result is undefined.
TEST_P(Endurance, EveryKeyBadAtOncePlaysOrEndsInAContainerError) {
    const Value& first = GameEntry(Game())["presets"][0];
    const std::vector<Value> bad = {Value("NaN"),        Value("inf"), Value("-1e308"),
                                    Value("2147483647"), Value(1e308), Value(int64_t(-2147483649LL))};
    for (const Value& value : bad) {
        SCOPED_TRACE("every key = " + tivra::ToJson(value));
        Value join = first["join"].IsObject() ? first["join"] : Value::MakeObject();
        Value start = StartRecord(first, 31337);
        for (const std::string& key : RecordKeys(Game(), "join")) {
            join[key] = value;
        }
        for (const std::string& key : RecordKeys(Game(), "start")) {
            start[key] = value;
        }
        PlaysOrEndsInAContainerError(Game(), join, start);
    }
}

// The seed as the SDK takes it, a number or a numeric text, is the seed of every game; a time limit that is not a
// positive number of seconds plays the game's default time, in every game: the entry neither fails nor ends at once.
TEST_P(Endurance, ASeedAsTextAndATimeThatIsNoPositiveNumberPlay) {
    const std::vector<std::pair<Value, Value>> cases = {
        {Value("7"), Value("-600")}, {Value(7), Value(-600)}, {Value(" 7"), Value("0")}, {Value("7"), Value("soon")}};
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& [seed, time] = cases[i];
        SCOPED_TRACE("Seed " + tivra::ToJson(seed) + ", T " + tivra::ToJson(time));
        Player player;
        player.Boot();
        Value start = StartRecord(Preset(), 7);
        start["Seed"] = seed;
        start["T"] = time;
        player.Launch(Game(), Preset()["join"], start);
        ASSERT_NE(player.Until("gameReady", 30), nullptr);
        for (int frame = 0; frame < 900 && player.Called("startGame").empty(); ++frame) {
            if (frame % 60 == 0) {
                PressOnwards(player);
            }
            player.Step(1);
        }
        ASSERT_FALSE(player.Called("startGame").empty()) << "on screen:\n" << VisibleState(player);
        player.Step(900);
        EXPECT_TRUE(player.Called("containerError").empty())
            << tivra::ToJson(player.Called("containerError").front()->args);
        EXPECT_TRUE(player.Called("scoreUpdate").empty()) << "the entry ended at once";
        // Nothing is lost: played out through the menu, the entry sends its one score.
        if (i == 0) {
            EXPECT_TRUE(EndThroughTheMenu(player, 3600)) << "on screen:\n" << VisibleState(player);
            EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
        }
    }
}

TEST_P(Endurance, AHostResetInPlayLeavesNothingBehindAndTheNextLaunchIsClean) {
    Player player;
    player.Boot();
    int64_t before = HostSession::CountSceneObjects();
    Value start = StartRecord(Preset(), 555);
    player.Launch(Game(), Preset()["join"], start);
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    Touches touches(11);
    for (int frame = 0; frame < 900; ++frame) {
        if (frame % 60 == 0 && player.Called("startGame").empty()) {
            PressOnwards(player);
        }
        touches.Frame(player.Session());
        player.Step(1);
    }
    player.Send("reset");
    player.Step(180);
    EXPECT_EQ(HostSession::CountSceneObjects(), before) << "objects outlived the reset";
    EXPECT_TRUE(player.Called("scoreUpdate").empty()) << "a reset is no score";

    player.Launch(Game(), Preset()["join"], start);
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 60 == 0 && player.Called("startGame").empty()) {
            PressOnwards(player);
        }
        player.Step(1);
    }
    EXPECT_FALSE(player.Called("startGame").empty()) << "the second launch never started; on screen:\n"
                                                     << VisibleState(player);
    EXPECT_TRUE(EndThroughTheMenu(player, 3600)) << "the second launch never handed back; on screen:\n"
                                                 << VisibleState(player);
    player.Step(120);
    EXPECT_TRUE(player.Called("containerError").empty());
    EXPECT_EQ(player.Called("scoreUpdate").size(), 1u);
    EXPECT_EQ(HostSession::CountSceneObjects(), before) << "objects outlived the second launch";
}

// A game without a quality setting of its own draws with the same render quality however it is launched, the one a
// new asset gives (as the container applies it when it comes back): the second game of a process starts from it,
// not from what the first one's setting (or the first game itself) left before the host reset it.
TEST(RenderQualityAcrossLaunches, ASecondGameStartsFromANewAssetsQuality) {
    Games();  // registers the catalogue
    std::string withOwn, without;
    for (const std::string& game : GameNames()) {
        auto data = TivProto::GameData::GetGameDataForGame(game);
        if (!data) {
            continue;
        }
        std::string& slot = data->QualitySetting ? withOwn : without;
        if (slot.empty()) {
            slot = game;
        }
    }
    if (withOwn.empty() || without.empty()) {
        GTEST_SKIP() << "needs a game with a quality setting and one without";
    }
    const tivra::RenderQuality fresh =
        Tivra3PrimeAPI::Tivra3PrimeQualitySetting().RenderQualityOver(tivra::RenderQuality());
    auto expectFresh = [&](const char* when) {
        const tivra::RenderQuality& q = tivra::RenderQuality::Current();
        EXPECT_EQ(q.shadows, fresh.shadows) << when;
        EXPECT_EQ(q.shadowResolution, fresh.shadowResolution) << when;
        EXPECT_FLOAT_EQ(q.shadowDistance, fresh.shadowDistance) << when;
        EXPECT_EQ(q.antiAliasing, fresh.antiAliasing) << when;
        EXPECT_EQ(q.edgeSmoothing, fresh.edgeSmoothing) << when;
    };
    Player player;
    player.Boot();
    // The game with its own setting, and a quality it sets in play besides; out by the host's reset.
    const Value& first = GameEntry(withOwn)["presets"][0];
    player.Launch(withOwn, first["join"], StartRecord(first, 7));
    ASSERT_NE(player.Until("gameReady", 30), nullptr);
    const auto& own = *TivProto::GameData::GetGameDataForGame(withOwn)->QualitySetting;
    EXPECT_FLOAT_EQ(tivra::RenderQuality::Current().shadowDistance, own.m_shadowDistance) << withOwn;
    tivra::RenderQuality changed = tivra::RenderQuality::Current();
    changed.shadowResolution = 0;
    changed.shadowDistance = 3;
    changed.antiAliasing = 0;
    changed.edgeSmoothing = tivra::RenderQuality::EdgeSmoothing::Filter;
    tivra::RenderQuality::Set(changed);
    player.Send("reset");
    ASSERT_NE(player.Until("resetCompleted", 10), nullptr);
    // Then the game without one, twice: after the first game, and after itself through the container.
    for (int launch = 0; launch < 2; ++launch) {
        const Value& second = GameEntry(without)["presets"][0];
        player.ClearCalls();
        player.Launch(without, second["join"], StartRecord(second, 8));
        ASSERT_NE(player.Until("gameReady", 30), nullptr);
        expectFresh(launch == 0 ? "after another game" : "after itself");
        player.Send("reset");
        ASSERT_NE(player.Until("resetCompleted", 10), nullptr);
    }
}

// Resident memory of this process, in MiB.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Three hundred launches in one process, cycling the catalogue: a minute of touches, then out through the pause
// menu or by a host reset, in turn. After each return the process holds exactly the objects it held before the
// first, and its memory stays flat. Long (minutes), so CI leaves it out: TIVRA_SOAK=1 runs it (TIVRA_SOAK=N for
// N launches, TIVRA_SOAK_GAMES=a,b for those games alone), with ctest -R Soak.
TEST(Soak, ThreeHundredLaunchesLeaveNoObjectAndKeepMemoryFlat) {
    const char* asked = std::getenv("TIVRA_SOAK");
    if (!asked) {
        GTEST_SKIP() << "set TIVRA_SOAK=1 to run it";
    }
    int launches = std::max(300, std::atoi(asked));
    std::vector<std::string> games = GameNames();
    // TIVRA_SOAK_GAMES=a,b cycles only those games' folders, to look into one that grows.
    if (const char* only = std::getenv("TIVRA_SOAK_GAMES")) {
        const std::string list = "," + std::string(only) + ",";
        std::erase_if(games, [&](const std::string& game) {
            return list.find("," + game.substr(0, game.find("tivra3prime")) + ",") == std::string::npos;
        });
    }
    ASSERT_FALSE(games.empty());
    Player player;
    player.Boot();
    const int64_t sceneObjects = HostSession::CountSceneObjects();
    const size_t liveObjects = tivra::Object::LiveCount();
    std::vector<double> memory;
    int returned = 0, reset = 0;
    for (int launch = 0; launch < launches; ++launch) {
        const std::string& game = games[size_t(launch) % games.size()];
        SCOPED_TRACE("launch " + std::to_string(launch) + " of " + game);
        const Value& preset = GameEntry(game)["presets"][0];
        player.ClearLogs();
        player.Launch(game, preset["join"], StartRecord(preset, 1000 + launch));
        ASSERT_NE(player.Until("gameReady", 30), nullptr);
        Touches touches{uint32_t(launch)};
        bool throughTheMenu = launch % 2 == 0;
        for (int frame = 0;
             frame < 4800 && player.Called("returnToContainer").empty() && player.Called("containerError").empty();
             ++frame) {
            bool starting = player.Called("startGame").empty();
            if (frame % 60 == 0 && (starting || frame > 3600)) {
                if (!(throughTheMenu && frame > 3600 && PressTowardsTheEnd(player))) {
                    PressOnwards(player);
                }
            }
            if (frame < 3600) {
                touches.Frame(player.Session());
            } else if (!throughTheMenu) {
                break;
            }
            player.Step(1);
        }
        if (player.Called("returnToContainer").empty()) {
            player.Send("reset");
            ++reset;
        } else {
            ++returned;
        }
        player.Step(120);
        EXPECT_TRUE(player.Called("containerError").empty());
        EXPECT_EQ(HostSession::CountSceneObjects(), sceneObjects) << "scene objects outlived the launch";
        EXPECT_EQ(tivra::Object::LiveCount(), liveObjects) << "objects outlived the launch";
        memory.push_back(ResidentMiB());
    }
    // Memory is flat when the last hundred launches hold no more than the second hundred did: the first hundred
    // fill the allocator's pools and the shared caches.
    auto mean = [&](size_t from, size_t to) {
        double sum = 0;
        for (size_t i = from; i < to; ++i) {
            sum += memory[i];
        }
        return sum / double(to - from);
    };
    size_t n = memory.size();
    double second = mean(100, 200), last = mean(n - 100, n);
    std::printf(
        "soak: %d launches (%d returned, %d reset), resident memory %.1f MiB after the first, %.1f MiB after the "
        "%zuth, %.1f MiB at the end; %.1f MiB mean of launches 100-199, %.1f MiB mean of the last 100; scene "
        "objects %lld before and %lld after, objects %zu before and %zu after\n",
        launches, returned, reset, memory.front(), memory[n / 2 - 1], n / 2, memory.back(), second, last,
        (long long)sceneObjects, (long long)HostSession::CountSceneObjects(), liveObjects, tivra::Object::LiveCount());
    // Where it grows: each launch's growth from the one before, summed by game over the launches after the first
    // hundred, largest first.
    std::vector<std::pair<double, std::string>> growth;
    for (size_t g = 0; g < games.size(); ++g) {
        double sum = 0;
        for (size_t i = 100; i < n; ++i) {
            sum += i % games.size() == g ? memory[i] - memory[i - 1] : 0.0;
        }
        growth.emplace_back(sum, games[g]);
    }
    std::sort(growth.rbegin(), growth.rend());
    std::string byGame;
    for (size_t g = 0; g < growth.size() && g < 6; ++g) {
        char line[128];
        std::snprintf(line, sizeof line, "%s%s %+.1f MiB", g ? ", " : "", growth[g].second.c_str(), growth[g].first);
        byGame += line;
    }
    std::printf("soak: growth after the first hundred launches, by game: %s\n", byGame.c_str());
    EXPECT_LT(last - second, 8.0) << "memory grows from launch to launch; most in " << byGame;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.find("tivra3prime"));
    return name.empty() ? "game" : name;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, Endurance, ::testing::ValuesIn(GameNames()), TestName);
// A build of the engine alone (TIVRA_GAMES=none) has no game to run them on.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Endurance);

}  // namespace
