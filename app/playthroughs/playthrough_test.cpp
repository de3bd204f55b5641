// Recorded playthroughs: for every preset of every game of the catalogue, one entry kept beside the game's tests
// (games/<folder>/tests/playthroughs/<preset>.json): the seed, the touches by frame, a digest of what the player sees
// each second and of the score record. The test plays the touches again and fails on the first second where the
// game parts from its recording. With TIVRA_RECORD_PLAYTHROUGHS=1 it records instead: a seeded player who reads the
// screen as `inspect` does plays into the game, touches its pieces and controls for a while, and ends it through
// its menu (scripts/record-playthroughs runs that). A game whose play needs aim brings a player of its own, and a
// game may watch its replays for what they must show (sdk/testing/recording_player.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_catalogue.h"
#include "app/hosts/local_stand_ins.h"
#include "engine/core/crypto.h"
#include "engine/core/paths.h"
#include "engine/core/value.h"
#include "engine/gfx/display.h"
#include "framework/content/game_bundle_data.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/testing/player.h"
#include "sdk/testing/recording_player.h"

namespace {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

// How long the player touches the game once it is in play, before ending it through its menu.
constexpr int kPlayFrames = 90 * 60;
constexpr int kLoadFrames = 30 * 60;
constexpr int kIntoPlayFrames = 60 * 60;
constexpr int kEndFrames = 120 * 60;

// The tournament's entries are named after it and kept beside its own tests.
constexpr const char* kTournament = "supertournament";

struct Entry {
    std::string game;  // the folder's name
    std::string preset;
    Value join;
    Value start;
    std::string rounds;  // in a tournament, the folder of the game its rounds are played in
};

// The name a failure gives the entry, in place of its bytes.
void PrintTo(const Entry& entry, std::ostream* out) {
    *out << entry.game << ", preset " << entry.preset;
}

std::string Slug(const std::string& name) {
    std::string slug;
    for (char c : name) {
        const bool word = std::isalnum(static_cast<unsigned char>(c));
        if (word) {
            slug += char(std::tolower(static_cast<unsigned char>(c)));
        } else if (!slug.empty() && slug.back() != '_') {
            slug += '_';
        }
    }
    while (!slug.empty() && slug.back() == '_') {
        slug.pop_back();
    }
    return slug;
}

std::string Folder(const std::string& gameName) {
    const std::string suffix = "tivra3prime";
    return gameName.ends_with(suffix) ? gameName.substr(0, gameName.size() - suffix.size()) : gameName;
}

// Every preset of every game this program holds, in catalogue order, then the tournament's.
std::vector<Entry> Entries() {
    tivra_app::RegisterTournamentMode();
    std::vector<Entry> entries;
    const Value games = tivra_app::ListGames();
    for (const Value& game : games.AsArray()) {
        const std::string folder = Folder(game["gameName"].AsString());
        for (const Value& preset : game["presets"].AsArray()) {
            Entry entry{folder, preset["name"].AsString(), preset["join"], preset["start"], {}};
            if (folder == kTournament) {
                entry.rounds = Folder(entry.join["STGAMENAME"].StringOr(""));
            }
            entries.push_back(entry);
        }
    }
    return entries;
}

std::filesystem::path RecordingPath(const Entry& entry) {
    const std::filesystem::path source(TIVRA_SOURCE_DIR);
    const std::filesystem::path folder =
        entry.game == kTournament ? source / "tournament" / "mode" : source / "games" / entry.game;
    return folder / "tests" / "playthroughs" / (Slug(entry.preset) + ".json");
}

std::string Digest(const std::string& text) {
    return tivra::Sha256Hex(text).substr(0, 16);
}

// What the player sees, one line a thing, sorted: things side by side at the same depth may be listed in either
// order.
// The build's own name for itself, which a settings screen shows: it changes with every commit and branch, so a
// recording reads it as "<build>", and the line's width not at all.
std::string WithoutBuildName(std::string text) {
    TivProto::GameBuildDataEntry entry;
    if (!Tivra3PrimeAPI::Tivra3Prime::InstanceExists() ||
        !TivProto::GameBundleData::TryGetGameBuildDataEntry(Tivra3PrimeAPI::Tivra3Prime::Instance()->GetGameName(),
                                                            entry) ||
        entry.ShortHash.empty()) {
        return text;
    }
    for (size_t at = text.find(entry.ShortHash); at != std::string::npos; at = text.find(entry.ShortHash, at + 7)) {
        text.replace(at, entry.ShortHash.size(), "<build>");
    }
    return text;
}

std::string VisibleState(Player& player) {
    std::vector<std::string> seen;
    for (const Value& node : player.Nodes()) {
        const std::string text = node["text"].StringOr("");
        const std::string shown = WithoutBuildName(text);
        seen.push_back(node["path"].StringOr("") + "|" + node["control"].StringOr("") + "|" +
                       node["label"].StringOr("") + "|" + shown + "|" +
                       (shown == text ? tivra::ToJson(node["rect"]) : std::string()));
    }
    std::sort(seen.begin(), seen.end());
    std::string all;
    for (const std::string& line : seen) {
        all += line + "\n";
    }
    return all;
}

struct Touch {
    int64_t frame;
    std::string phase;
    int x;
    int y;
};

struct Recording {
    int64_t seed = 0;
    int64_t frames = 0;
    int64_t score = 0;
    std::string record;
    std::vector<Touch> touches;
    std::vector<std::string> seconds;
};

std::string ToText(const Entry& entry, const Recording& r) {
    std::ostringstream out;
    out << "{\n  \"game\": " << tivra::ToJson(Value(entry.game)) << ",\n  \"preset\": " << tivra::ToJson(entry.preset)
        << ",\n  \"seed\": " << r.seed << ",\n  \"frames\": " << r.frames << ",\n  \"score\": " << r.score
        << ",\n  \"record\": \"" << r.record << "\",\n  \"touches\": [";
    for (size_t i = 0; i < r.touches.size(); ++i) {
        const Touch& t = r.touches[i];
        out << (i ? ",\n    " : "\n    ") << "[" << t.frame << ", \"" << t.phase << "\", " << t.x << ", " << t.y << "]";
    }
    out << "\n  ],\n  \"seconds\": [";
    for (size_t i = 0; i < r.seconds.size(); ++i) {
        out << (i == 0 ? "\n    " : i % 6 == 0 ? ",\n    " : ", ") << "\"" << r.seconds[i] << "\"";
    }
    out << "\n  ]\n}\n";
    return out.str();
}

Recording FromText(const std::string& text) {
    const Value v = tivra::ParseJson(text);
    Recording r;
    r.seed = v["seed"].AsInt();
    r.frames = v["frames"].AsInt();
    r.score = v["score"].AsInt();
    r.record = v["record"].AsString();
    for (const Value& t : v["touches"].AsArray()) {
        r.touches.push_back({t[0].AsInt(), t[1].AsString(), int(t[2].AsInt()), int(t[3].AsInt())});
    }
    for (const Value& s : v["seconds"].AsArray()) {
        r.seconds.push_back(s.AsString());
    }
    return r;
}

// One run of an entry, frame by frame: the touches it makes are kept with their frames, and what the player sees
// is digested at every whole second of the session's clock.
class PlayRun {
public:
    PlayRun(const Entry& entry, int64_t seed)
        : entry(entry),
          standIns(entry.game == kTournament ? std::make_unique<tivra_app::LocalStandIns>() : nullptr),
          player(Options(standIns.get())) {
        recording.seed = seed;
        player.Boot();
        Value start = entry.start.IsObject() ? entry.start : Value::MakeObject();
        start["Seed"] = seed;
        // A tournament preset with a lobby schedule is a progressive tournament, and one of variable prizes plays
        // for them: the local server picks both by the instance id, as the desktop host asks for them.
        Value tournament;
        if (entry.game == kTournament && entry.join.IsObject()) {
            if (entry.join["STTYPE"].StringOr("") == "VARIABLE_PRIZE") {
                tournament = Value::MakeObject();
                tournament["tournamentInstanceId"] = "variable-play";
            } else if (!entry.join["STPROGRESSIVELOBBYSCHEDULE"].StringOr("").empty()) {
                tournament = Value::MakeObject();
                tournament["tournamentInstanceId"] = "progressive-play";
            }
        }
        player.Launch(entry.game + "tivra3prime", entry.join, start, tournament);
    }

    Player& Host() { return player; }
    int64_t Frame() { return player.Session().Frame(); }
    bool Called(const std::string& method) const { return !player.Called(method).empty(); }

    // Steps one frame; at a whole second, what the player sees is digested.
    void StepOne() {
        player.Step(1);
        if (Frame() % 60 == 0) {
            recording.seconds.push_back(Digest(VisibleState(player)));
        }
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            StepOne();
        }
    }
    void TouchAt(const std::string& phase, float x, float y) {
        Touch t{Frame(), phase, int(std::lround(x)), int(std::lround(y))};
        recording.touches.push_back(t);
        player.Session().Touch(t.phase, float(t.x), float(t.y));
    }
    void Drag(std::pair<float, float> from, std::pair<float, float> to, int frames) {
        TouchAt("down", from.first, from.second);
        Step(2);
        for (int i = 1; i <= frames; ++i) {
            const float t = float(i) / float(frames);
            TouchAt("move", from.first + (to.first - from.first) * t, from.second + (to.second - from.second) * t);
            Step(1);
        }
        TouchAt("up", to.first, to.second);
        Step(2);
    }
    void Tap(std::pair<float, float> at) { Drag(at, at, 0); }

    // The score record's digest and its score, once the game has handed back.
    void Finish() {
        recording.frames = Frame();
        if (Called("scoreUpdate")) {
            const Value score = player.Score();
            recording.record = Digest(tivra::ToJson(score));
            recording.score = score["score"].IsInt() ? score["score"].AsInt() : -1;
        }
    }

    const Entry& entry;
    Recording recording;

private:
    // A tournament is played against the stand-in server, as `tivra --services local` plays it.
    static Tivra3PrimeAPI::HostSession::Options Options(tivra_app::LocalStandIns* standIns) {
        Tivra3PrimeAPI::HostSession::Options options;
        if (standIns) {
            standIns->Attach(options);
        }
        return options;
    }

    std::unique_ptr<tivra_app::LocalStandIns> standIns;
    Player player;
};

// The seeded player who makes a recording.
class Recorder {
public:
    Recorder(PlayRun& run, int64_t seed) : run(run), random(uint32_t(seed)) {}

    void Play() {
        for (int f = 0; f < kLoadFrames && !run.Called("gameReady"); ++f) {
            run.StepOne();
        }
        ASSERT_TRUE(run.Called("gameReady")) << "the game never became ready";
        for (int f = 0; f < kIntoPlayFrames && !run.Called("startGame"); f += 30) {
            Press(Onwards());
            run.Step(30);
        }
        ASSERT_TRUE(run.Called("startGame")) << "the player never got into play; on screen:\n"
                                             << VisibleState(run.Host());
        for (const int64_t end = run.Frame() + kPlayFrames; run.Frame() < end && !run.Called("returnToContainer");) {
            Act();
        }
        for (int f = 0; f < kEndFrames && !run.Called("returnToContainer"); f += 30) {
            if (!Press(Out()) && !Press(Menu())) {
                Press(Onwards());
            }
            run.Step(30);
        }
        ASSERT_TRUE(run.Called("returnToContainer")) << "the game never handed back; on screen:\n"
                                                     << VisibleState(run.Host());
        run.Step(60);
        run.Finish();
        ASSERT_FALSE(run.recording.record.empty()) << "the game handed back without a score";
    }

private:
    static const std::regex& Onwards() {
        static const std::regex r(
            R"((^|\W)(play|start|begin|go|continue|resume|ok|got it|next|skip|close|x|submit|done)(\W|$))",
            std::regex::icase);
        return r;
    }
    static const std::regex& Out() {
        static const std::regex r(
            R"((^|\W)(end|end game|end now|quit|give up|forfeit|yes|confirm|submit|complete|leave|exit|terminar|enviar)(\W|$))",
            std::regex::icase);
        return r;
    }
    // What a player in a tournament leaves alone while playing: the emoji picker covers the lobby and the results.
    static const std::regex& Aside() {
        static const std::regex r(R"(emoji)", std::regex::icase);
        return r;
    }
    static const std::regex& Menu() {
        static const std::regex r(R"((^|\W)(pause|menu|ii)(\W|$))", std::regex::icase);
        return r;
    }
    static std::string Caption(const Value& node) {
        return node["label"].StringOr("") + " " + node["text"].StringOr("");
    }

    // Presses the first button whose caption matches.
    bool Press(const std::regex& caption) {
        for (const Value& node : run.Host().Nodes()) {
            if (node["control"].StringOr("") == "button" && std::regex_search(Caption(node), caption)) {
                run.Tap(OnScreenCentre(node));
                return true;
            }
        }
        return false;
    }

    // The middle of what of the control is on screen: a backdrop that closes a panel reaches far past its edges.
    static std::pair<float, float> OnScreenCentre(const Value& node) {
        const Value& r = node["rect"];
        const double width = tivra::Display::Width(), height = tivra::Display::Height();
        const double left = std::clamp(r[0].AsDouble(), 0.0, width);
        const double top = std::clamp(r[1].AsDouble(), 0.0, height);
        const double right = std::clamp(r[0].AsDouble() + r[2].AsDouble(), 0.0, width);
        const double bottom = std::clamp(r[1].AsDouble() + r[3].AsDouble(), 0.0, height);
        return {float((left + right) / 2), float((top + bottom) / 2)};
    }

    double Chance() { return std::uniform_real_distribution<double>(0, 1)(random); }
    template <typename T>
    const T& Pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    }

    // A point on a piece or a board area most of the time, else anywhere on the screen.
    std::pair<float, float> Point(const std::vector<Value>& board) {
        if (!board.empty() && Chance() < 0.85) {
            const Value& r = Pick(board)["rect"];
            // The lower part of a piece: where a card shows on a column's step.
            return {float(r[0].AsDouble() + r[2].AsDouble() * (0.2 + 0.6 * Chance())),
                    float(r[1].AsDouble() + r[3].AsDouble() * (0.5 + 0.45 * Chance()))};
        }
        return {float(tivra::Display::Width() * Chance()), float(tivra::Display::Height() * Chance())};
    }

    // One move of play: the game's own player's where it has one and wants it, else mostly a tap or a drag between
    // the board's pieces, now and then a control that doesn't end the game (all of them while nothing of the board
    // takes touches: a popup is up).
    void Act() {
        const auto& moves = Tivra3PrimeAPI::Testing::RecordingMoves();
        const std::string& game = run.entry.rounds.empty() ? run.entry.game : run.entry.rounds;
        if (const auto own = moves.find(game); own != moves.end()) {
            Tivra3PrimeAPI::Testing::RecordingHands hands(
                run.Host(), [this](const std::string& phase, float x, float y) { run.TouchAt(phase, x, y); },
                [this](int frames) { run.Step(frames); });
            if (own->second(hands)) {
                return;
            }
        }
        std::vector<Value> board, widgets;
        for (const Value& node : run.Host().Nodes()) {
            const std::string control = node["control"].StringOr("");
            if (control == "piece" || control == "area") {
                board.push_back(node);
            } else if (!control.empty() && !std::regex_search(Caption(node), Out()) &&
                       !std::regex_search(Caption(node), Aside())) {
                widgets.push_back(node);
            }
        }
        const double roll = Chance();
        if (!widgets.empty() && roll < (board.empty() ? 0.8 : 0.01)) {
            run.Tap(Player::Centre(Pick(widgets)));
        } else if (roll < 0.5) {
            run.Tap(Point(board));
        } else {
            const int frames = 3 + int(Chance() * 12);
            run.Drag(Point(board), Point(board), frames);
        }
        run.Step(Pick(std::vector<int>{2, 6, 12}));
    }

    PlayRun& run;
    std::mt19937 random;
};

// Plays an entry's recording again, touch by touch, and fails at the first second whose screen differs.
void Replay(const Entry& entry) {
    const std::filesystem::path path = RecordingPath(entry);
    std::ifstream file(path);
    ASSERT_TRUE(file) << entry.game << ", preset " << entry.preset << ": no recording at " << path
                      << "; make it with scripts/record-playthroughs " << entry.game;
    std::stringstream text;
    text << file.rdbuf();
    const Recording expected = FromText(text.str());

    PlayRun run(entry, expected.seed);
    size_t next = 0;
    const std::string again = "; if the change is meant, record it again: scripts/record-playthroughs " + entry.game;
    const auto& watches = Tivra3PrimeAPI::Testing::ReplayWatches();
    const auto watch = watches.find(entry.game);
    while (run.Frame() < expected.frames) {
        for (; next < expected.touches.size() && expected.touches[next].frame == run.Frame(); ++next) {
            const Touch& t = expected.touches[next];
            run.Host().Session().Touch(t.phase, float(t.x), float(t.y));
        }
        run.StepOne();
        if (watch != watches.end()) {
            watch->second(entry.preset, run.Host(), run.Frame() >= expected.frames);
        }
        const size_t second = run.recording.seconds.size();
        if (second > 0 && run.Frame() % 60 == 0) {
            if (second > expected.seconds.size() || run.recording.seconds.back() != expected.seconds[second - 1]) {
                FAIL() << entry.game << ", preset " << entry.preset << ": parts from its recording at second " << second
                       << " of the session (frame " << run.Frame() << "), where the player sees:\n"
                       << VisibleState(run.Host()) << again;
            }
        }
    }
    run.Finish();
    EXPECT_EQ(run.recording.record, expected.record)
        << entry.game << ", preset " << entry.preset << ": the score record differs (score " << run.recording.score
        << ", recorded " << expected.score << ") though every second looked the same" << again;
}

class Playthrough : public ::testing::TestWithParam<Entry> {};

TEST_P(Playthrough, PlaysAsRecorded) {
    const Entry& entry = GetParam();
    const std::filesystem::path path = RecordingPath(entry);
    const char* recording = std::getenv("TIVRA_RECORD_PLAYTHROUGHS");
    if (recording && std::string(recording) == "1") {
        // A seed of the preset's own, so that a recording made again plays the same deal.
        const int64_t seed =
            1 + int64_t(std::stoull(Digest(entry.game + "/" + entry.preset).substr(0, 6), nullptr, 16));
        PlayRun run(entry, seed);
        Recorder(run, seed).Play();
        if (!HasFatalFailure()) {
            std::filesystem::create_directories(path.parent_path());
            tivra::WriteFileAtomically(path, ToText(entry, run.recording));
            std::printf("recorded %s: %lld frames, %zu touches, score %lld\n", path.c_str(),
                        static_cast<long long>(run.recording.frames), run.recording.touches.size(),
                        static_cast<long long>(run.recording.score));
        }
        return;
    }
    Replay(entry);
}

// The tournament's entry that most often parted when its links were pumped by the clock: hard sync on blocks.
const char* const kDisturbedEntry = "supertournament/Blocks: Hard sync";

// The same tournament entry played again with cores kept busy beside it, so that the system hands bytes from socket
// to socket late: the stand-ins' links must still carry everything within the frame, and the screens repeat.
TEST(TournamentPlaythrough, RepeatsWithTheMachineBusy) {
    const std::vector<Entry> entries = Entries();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [](const Entry& e) { return e.game + "/" + e.preset == kDisturbedEntry; });
    if (found == entries.end()) {
        GTEST_SKIP() << "this build has no " << kDisturbedEntry;
    }
    std::atomic<bool> stop = false;
    std::vector<std::thread> load;
    for (int i = 0; i < 4; ++i) {
        load.emplace_back([&stop] {
            volatile uint64_t spin = 0;
            while (!stop.load(std::memory_order_relaxed)) {
                spin = spin + 1;
            }
        });
    }
    Replay(*found);
    stop = true;
    for (std::thread& thread : load) {
        thread.join();
    }
}

std::string Name(const ::testing::TestParamInfo<Entry>& info) {
    return info.param.game + "_" + Slug(info.param.preset);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Playthrough, ::testing::ValuesIn(Entries()), Name);
// A build without games (TIVRA_GAMES=none) has no entry.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Playthrough);

}  // namespace
