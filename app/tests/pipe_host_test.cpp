// The pipe host as an outside host drives it, with the requests an outside host might get wrong: every line gets a
// reply that is one JSON object of UTF-8, nothing it can't carry out exactly is done, and the run goes on.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/hosts/pipe_host.h"
#include "engine/core/crypto.h"
#include "engine/core/paths.h"
#include "engine/core/value.h"
#include "framework/util/proto_convert.h"
#include "legacy/utilities.h"
#include "sdk/testing/player.h"
#include "sdk/testing/stand_in_game.h"

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

namespace {

// One request line.
std::string Line(std::initializer_list<std::pair<const char*, Value>> fields) {
    // Building the request as a Value leaves the quoting to ToJson, so a path or message text
    // needs no escaping by the caller. A line that must be malformed is written as a raw string in
    // its test instead.
    Value request = Value::MakeObject();
    for (const auto& [name, value] : fields) {
        request[name] = value;
    }
    return tivra::ToJson(request);
}

// True when the text is well-formed UTF-8 throughout.
bool IsUtf8(const std::string& text) {
    // The index moves by whole sequences, not by bytes, so it stands on a lead byte at the start
    // of each pass. An empty text passes.
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length: 0x41 is 1, 0xC3 is 2 (0xC3 >> 5 is 6),
        // 0xE2 is 3 (0xE2 >> 4 is 0xE) and 0xF0 is 4. A stray continuation byte such as 0x80, or a
        // byte such as 0xFF, matches none and gives 0.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length is held against what is left before the bytes are read. A text that ends in a
        // lone 0xC3 wants 2 bytes and has 1, so it fails here and the loop below stays inside the
        // string.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            // A continuation byte has the form 10xxxxxx, so shifting it by 6 must leave 2: 0xA9
            // passes, 0x28 leaves 0 and fails.
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// Gives each test a scratch folder and an in-process pipe host to feed with lines. Run returns
// what the host wrote in order, and Replies, Logged and Called pick from that one list by the
// field a line carries: "ok" for a reply, "text" for a log entry, "call" with "args" for a call to
// the host.
class PipeHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandIn::Register();
        // The process id keeps test processes that run side by side apart. Tests within one
        // process share the name, which is why the folder is emptied before it is made.
        folder = std::filesystem::temp_directory_path() / ("tivra-pipe-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
#ifdef TIVRA_BINARY_DIR
        tivra::Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "bundles");
#endif
    }
    void TearDown() override {
        // The data folder is set through a static call and would outlast the fixture, so it is
        // cleared before the folder it may name is deleted.
        tivra::Paths::SetDataFolder({});
        std::filesystem::remove_all(folder);
    }

    // Runs the lines through a pipe host of its own; every line it writes, read back. Fails the test on output that
    // is not one JSON object of UTF-8 a line.
    std::vector<Value> Run(const std::vector<std::string>& lines, tivra_app::PipeRules rules = {},
                           float dotsPerInch = 0) {
        std::string input;
        for (const std::string& line : lines) {
            // The newline ends the request, so an entry that held one itself would count as two
            // requests and upset the match between lines and replies.
            input += line + "\n";
        }
        std::istringstream in(input);
        std::ostringstream out;
        Tivra3PrimeAPI::HostSession::Options options;
        // The folder is not emptied between runs, so a test can plant a file before Run, and two
        // runs in one test share their data.
        options.dataFolder = folder / "data";
        options.dotsPerInch = dotsPerInch;
        // An EXPECT, since the fatal ASSERT forms can't be used in a function that returns a
        // value. The input ends after the last line, and the host must then finish with status 0,
        // even when it refused some of the requests.
        EXPECT_EQ(tivra_app::RunPipeHost(options, in, out, rules), 0);
        std::vector<Value> written;
        std::istringstream back(out.str());
        for (std::string line; std::getline(back, line);) {
            EXPECT_TRUE(IsUtf8(line)) << line;
            Value value = tivra::ParseJsonOrNull(line);
            EXPECT_TRUE(value.IsObject()) << line;
            written.push_back(value);
        }
        return written;
    }
    // Just the replies, one a request.
    static std::vector<Value> Replies(const std::vector<Value>& written) {
        // The order is kept, so once a test has seen that there are as many replies as lines,
        // reply i answers line i.
        std::vector<Value> replies;
        for (const Value& line : written) {
            if (line.Has("ok")) {
                replies.push_back(line);
            }
        }
        return replies;
    }
    static bool Logged(const std::vector<Value>& written, const std::string& fragment) {
        for (const Value& line : written) {
            // A line without "text" reads as an empty string, which no fragment matches unless the
            // fragment is empty too.
            if (line["text"].StringOr("").find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    static std::vector<Value> Called(const std::vector<Value>& written, const std::string& method) {
        std::vector<Value> calls;
        for (const Value& line : written) {
            if (line["call"].StringOr("") == method) {
                // Only the argument list is kept, so result[0][0] is the first argument of the
                // first such call.
                calls.push_back(line["args"]);
            }
        }
        return calls;
    }

    std::filesystem::path folder;
};

// Puts the bad requests between good ones in a single run, so that a bad one which stopped the
// host or moved the frame count would show in the replies after it.
TEST_F(PipeHostTest, RequestsThatCannotBeCarriedOutExactlyAreRefusedAndTheRunGoesOn) {
    struct Case {
        std::string line;
        std::string error;  // a fragment of the refusal
    };
    // Several numbers would look valid if they were narrowed: 4294967297 is 2^32 + 1 and becomes 1
    // in 32 bits, finger 4294967296 becomes 0, and 2.7 frames would be cut to 2. The refusal has
    // to come before any such conversion.
    const std::vector<Case> refused = {
        {std::string(20000, '[') + std::string(20000, ']'), "nested deeper than"},
        {R"({"op": "step", "frames": 1e19})", "\"frames\" must be a whole number between 0 and 10000000"},
        {R"({"op": "step", "frames": 2.7})", "\"frames\" must be a whole number"},
        {R"({"op": "step", "frames": -1})", "\"frames\" must be a whole number"},
        {R"({"op": "step", "frames": "5"})", "\"frames\" must be a whole number"},
        {R"({"op": "step", "frames": 1, "draw": "yes"})", "\"draw\" must be true or false"},
        {R"({"op": "background", "seconds": 1e18})", "\"seconds\" must be a number"},
        {R"({"op": "background", "seconds": -1})", "a time in the background"},
        {R"({"op": "resize", "width": 4294967297, "height": 960})", "\"width\" must be a whole number"},
        {R"({"op": "resize", "width": 540, "height": 0})", "\"height\" must be a whole number"},
        {R"({"op": "touch", "phase": "down", "x": 10, "y": 10, "finger": 4294967296})", "\"finger\""},
        {R"({"op": "touch", "phase": "down", "x": 1e300, "y": 10})", "\"x\" must be a number"},
        {R"({"op": "key", "key": "Z", "down": 1})", "\"down\" must be true or false"},
        {"{\"op\": \"send\", \"method\": \"loadGame\", \"text\": \"\xff\xfe\"}", "UTF-8"},
        {"{\"op\": \"st\xffp\"}", "UTF-8"},
    };
    std::vector<std::string> lines = {R"({"op": "step", "frames": 30})"};
    for (const Case& c : refused) {
        lines.push_back(c.line);
    }
    lines.push_back(R"({"op": "background", "seconds": 70})");
    lines.push_back(R"({"op": "resize", "width": 720, "height": 960})");
    lines.push_back(R"({"op": "step", "frames": 2, "draw": false})");
    std::vector<Value> replies = Replies(Run(lines));
    // Fatal, because the checks below index the replies by the position of their request.
    ASSERT_EQ(replies.size(), lines.size());
    EXPECT_TRUE(replies.front()["ok"].AsBool());
    for (size_t i = 0; i < refused.size(); ++i) {
        // The first reply belongs to the opening step, so the refusal of case i is at i + 1.
        const Value& reply = replies[i + 1];
        // The first case is 40000 brackets long, so the trace shows only the start of a line.
        SCOPED_TRACE(refused[i].line.substr(0, 80));
        EXPECT_FALSE(reply["ok"].BoolOr(true));
        EXPECT_NE(reply["error"].StringOr("").find(refused[i].error), std::string::npos) << reply["error"].StringOr("");
    }
    // The run went on, and the frames it was asked for ran.
    EXPECT_TRUE(replies[replies.size() - 3]["ok"].AsBool());
    EXPECT_TRUE(replies[replies.size() - 2]["ok"].AsBool());
    EXPECT_TRUE(replies.back()["ok"].AsBool());
    // 30 frames from the first step and 2 from the last. The refused steps, the time in the
    // background and the resize added none.
    EXPECT_EQ(replies.back()["frame"].AsInt(), 32);
}

// Covers two kinds of damage: arrays nested 20000 deep, and keys whose bytes are not UTF-8. Each
// must leave a runtime that still reports ready once, a log entry, and the old file under a new
// name.
TEST_F(PipeHostTest, ADeepOrDamagedPreferencesFileIsSetAsideAndTheRuntimeStarts) {
    for (const std::string& damage : {"{\"a\":" + std::string(20000, '[') + std::string(20000, ']') + "}",
                                      std::string("{\"\xff\x80\": {\"i\": 1}, \"\xc3\": 2}")}) {
        // Starts the second kind of damage from an empty folder, or the .damaged file of the first
        // would satisfy the check that one exists.
        std::filesystem::remove_all(folder / "data");
        std::filesystem::create_directories(folder / "data");
        tivra::WriteFileAtomically(folder / "data" / "preferences.json", damage);
        std::vector<Value> written = Run({R"({"op": "step", "frames": 60})"});
        EXPECT_EQ(Called(written, "setEngineReady").size(), 1u);
        EXPECT_TRUE(Logged(written, "Preferences were damaged"));
        EXPECT_TRUE(std::filesystem::exists(folder / "data" / "preferences.json.damaged"));
        std::string kept;
        ASSERT_TRUE(tivra::ReadWholeFile(folder / "data" / "preferences.json.damaged", kept));
        // Compares byte for byte, so a copy that had been parsed and written again would fail.
        EXPECT_EQ(kept, damage) << "set aside as it was";
    }
}

// A screenshot goes where the host asks, as an outside host that keeps its pictures in a folder of its own expects;
// a relative path is taken from the data folder.
TEST_F(PipeHostTest, AScreenshotGoesWhereTheHostAsksARelativeOneIntoTheDataFolder) {
    std::filesystem::create_directories(folder / "elsewhere");
    auto shot = [](const std::filesystem::path& path) { return Line({{"op", "screenshot"}, {"path", path.string()}}); };
    // Each pair is the path asked for and the place the picture must lie. Only "b.png" differs
    // between the two, as it is relative.
    const std::vector<std::pair<std::filesystem::path, std::filesystem::path>> asked = {
        {folder / "elsewhere" / "a.png", folder / "elsewhere" / "a.png"},
        {"b.png", folder / "data" / "b.png"},
        {folder / "data" / "c.png", folder / "data" / "c.png"},
    };
    std::vector<std::string> lines = {R"({"op": "step", "frames": 5})"};
    for (const auto& [path, written] : asked) {
        lines.push_back(shot(path));
    }
    // An empty path joined to the data folder would name the folder itself, so it has to be
    // refused on its own account.
    lines.push_back(shot(""));
    std::vector<Value> replies = Replies(Run(lines));
    ASSERT_EQ(replies.size(), lines.size());
    for (size_t i = 0; i < asked.size(); ++i) {
        // Skips the reply to the opening step.
        const Value& reply = replies[1 + i];
        // Without a display a screenshot can fail, and says so; one that was taken lies where it was asked for.
        if (reply["ok"].BoolOr(false)) {
            EXPECT_TRUE(std::filesystem::exists(asked[i].second)) << asked[i].first;
        } else {
            // rfind with position 0 can only match at the start, so this asks whether the error
            // begins with the prefix.
            EXPECT_EQ(reply["error"].StringOr("").rfind("no screenshot:", 0), 0u) << reply["error"].StringOr("");
        }
    }
    // The empty path must be refused for being empty, with or without a display, so this check
    // stands outside the loop's allowance for failed screenshots.
    EXPECT_FALSE(replies.back()["ok"].BoolOr(true));
    EXPECT_NE(replies.back()["error"].StringOr("").find("\"path\" is empty"), std::string::npos);
}

// Sends three load messages that fail at different depths, then a join with no load left to belong
// to. Each load must come back to the host as one containerError, and none may surface as an
// exception in the log.
TEST_F(PipeHostTest, AnUnreadableLoadMessageIsToldToTheHostAndAFreshEntryPlays) {
    std::string deep = tivra::Base64Encode(std::string(20000, '[') + std::string(20000, ']'));
    std::vector<std::string> lines = {R"({"op": "step", "frames": 60})"};
    // In order: text that is not base64, base64 of JSON nested too deep, and base64 of sound JSON
    // that is an array where an object is needed. The first fails in decoding and the other two in
    // reading the load, hence the two different messages expected below.
    for (const std::string& text : {std::string("%%%"), deep, tivra::Base64Encode("[1]")}) {
        lines.push_back(Line({{"op", "send"}, {"method", "loadGame"}, {"text", text}}));
        lines.push_back(R"({"op": "step", "frames": 60})");
    }
    Value join = Player::JoinMessage(StandIn::kGameName, Value::MakeObject());
    lines.push_back(Line({{"op", "send"}, {"method", "provideJoinRecord"}, {"text", Player::Encode(join)}}));
    lines.push_back(R"({"op": "step", "frames": 60})");
    std::vector<Value> written = Run(lines);
    std::vector<Value> errors = Called(written, "containerError");
    // Fatal, as the three checks below index the list. Exactly 3 also shows that the stray join
    // raised no containerError; it is only logged.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0][0].AsString(), "failed to convert base 64 string to json string");
    EXPECT_EQ(errors[1][0].AsString(), "failed to deserialize load json string");
    EXPECT_EQ(errors[2][0].AsString(), "failed to deserialize load json string");
    EXPECT_TRUE(Called(written, "gameReady").empty());
    EXPECT_TRUE(Logged(written, "provideJoinRecord called but no game is loading"));
    for (const Value& line : written) {
        EXPECT_NE(line["log"].StringOr(""), "exception") << line["text"].StringOr("");
    }
}

}  // namespace

namespace {

// The program itself, as an outside host starts it; its status, with what it wrote to standard error.
int RunProgram(const std::string& arguments, std::string& errors) {
#ifdef TIVRA_BINARY_DIR
    // std::system hands back a status and no output, so standard error goes through a file that is
    // read and then removed.
    const auto log = std::filesystem::temp_directory_path() / ("tivra-pipe-err-" + std::to_string(::getpid()));
    // Standard input is /dev/null, so the program meets the end of its requests at once and a
    // status of 0 means that it took its arguments. The command goes through the shell, which
    // splits the arguments at spaces.
    const std::string command =
        std::string(TIVRA_BINARY_DIR) + "/tivra " + arguments + " < /dev/null > /dev/null 2> " + log.string();
    const int status = std::system(command.c_str());
    tivra::ReadWholeFile(log, errors);
    std::filesystem::remove(log);
    // The value from std::system is a wait status and has to be unpacked. -1 is outside the 0 to
    // 255 a program can exit with, so it can't be mistaken for a real status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#else
    (void)arguments;
    errors = "no program";
    return -1;
#endif
}

}  // namespace

// Reads the density and screen size from static functions after each run has ended, so what is
// checked is the state the last run left behind.
TEST_F(PipeHostTest, TheScreensDensityIsWhatTheHostReportsAndFollowsItsResizes) {
    using Tivra3PrimeLegacy::DeviceUtils;
    // 1600 x 2000 at 260 dots per inch is a tablet's screen of 9.85 inches; at 540 x 1170 the same density is a phone.
    Run({Line({{"op", "resize"}, {"width", 1600}, {"height", 2000}})}, {}, 260);
    EXPECT_EQ(TivProto::ProtoConvert::DPI(), 260);
    EXPECT_EQ(DeviceUtils::GetDeviceScreenWidth(), 1600);
    // The diagonal is the square root of 1600² + 2000², about 2561 pixels, and 2561 / 260 is 9.85.
    EXPECT_NEAR(DeviceUtils::DeviceDiagonalSizeInInches(), 9.85f, 0.01f);
    EXPECT_EQ(DeviceUtils::GetDeviceType(), "Tablet");
    // No resize here, so the height of 1170 shows that the 2000 of the run before was not carried
    // over. The diagonal is now about 1289 pixels, or 4.96 inches.
    Run({Line({{"op", "step"}})}, {}, 260);
    EXPECT_EQ(DeviceUtils::GetDeviceScreenHeight(), 1170);
    EXPECT_EQ(DeviceUtils::GetDeviceType(), "Phone");
    // A host that reports nothing leaves the density at 0, and swipes are measured in pixels.
    Run({Line({{"op", "resize"}, {"width", 1600}, {"height", 2000}})});
    EXPECT_EQ(TivProto::ProtoConvert::DPI(), 0);
    // With a density of 0 the size must come out as 0, not as the infinity a plain division would
    // give, and the device then counts as a phone.
    EXPECT_EQ(DeviceUtils::DeviceDiagonalSizeInInches(), 0);
    EXPECT_EQ(DeviceUtils::GetDeviceType(), "Phone");
}

TEST_F(PipeHostTest, TheCommandLinesDensityIsAPositiveNumber) {
    // Zero, a negative, a word, a number past the accepted range, and "nan", which number parsers
    // such as strtod accept.
    for (const char* dpi : {"0", "-160", "abc", "1e9", "nan"}) {
        std::string errors;
        EXPECT_NE(RunProgram("--host pipe --data " + (folder / "data").string() + " --dpi " + dpi, errors), 0) << dpi;
    }
    std::string errors;
    // A fraction is accepted, so the density is not limited to whole numbers.
    EXPECT_EQ(RunProgram("--host pipe --data " + (folder / "data").string() + " --dpi 401.5", errors), 0) << errors;
}

TEST_F(PipeHostTest, TheContentHostIsHttpsOrThisMachine) {
    struct Case {
        const char* host;
        bool accepted;
    };
    for (Case c : {Case{"http://cdn.example.com", false}, Case{"ftp://cdn.example.com", false},
                   Case{"http://localhost.example.com:80", false}, Case{"https://cdn.example.com", true},
                   Case{"cdn.example.com", true}, Case{"http://127.0.0.1:8443", true}, Case{"", true}}) {
        const auto settings = folder / "settings.json";
        Value values = Value::MakeObject();
        values["contentHost"] = c.host;
        tivra::WriteFileAtomically(settings, tivra::ToJson(values));
        std::string errors;
        const int status =
            RunProgram("--host pipe --data " + (folder / "data").string() + " --settings " + settings.string(), errors);
        // A refusal must be status 1 exactly, so a crash or the -1 of RunProgram does not pass for
        // one.
        EXPECT_EQ(status, c.accepted ? 0 : 1) << c.host << ": " << errors;
        if (!c.accepted) {
            // Ties the refusal to the content host, since a settings file that could not be read
            // might also end the program with an error.
            EXPECT_NE(errors.find("contentHost must be an https address"), std::string::npos) << errors;
        }
    }
}
