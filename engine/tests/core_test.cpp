#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/crypto.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/format.h"
#include "engine/core/memory_reserve.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/value.h"

namespace tivra {
namespace {

TEST(Value, ParsesAndWritesInInsertionOrder) {
    Value v = ParseJson(R"({"b": 1, "a": [true, null, 2.5, "x"], "n": -3, "big": 1e300, "u": "\u00e9"})");
    EXPECT_EQ(ToJson(v), R"({"b":1,"a":[true,null,2.5,"x"],"n":-3,"big":1e+300,"u":"é"})");
    EXPECT_TRUE(v["b"].IsInt());
    EXPECT_EQ(v["a"][2].AsDouble(), 2.5);
    EXPECT_TRUE(v["missing"].IsNull());
    EXPECT_EQ(v["n"].IntOr(0), -3);
    EXPECT_EQ(v["a"].IntOr(7), 7);
    EXPECT_THROW(v["a"].AsString(), JsonError);
    EXPECT_THROW(ParseJson("{\"a\":"), JsonError);
    EXPECT_TRUE(ParseJsonOrNull("{\"a\":").IsNull());
    EXPECT_TRUE(ParseJsonOrNull("").IsNull());
    EXPECT_EQ(ParseJsonOrNull(R"({"a": [1, 2]})")["a"][1].IntOr(0), 2);
    EXPECT_THROW(v["a"][9], JsonError);
}

TEST(Value, TextNestedDeeperThanTheLimitIsUnreadable) {
    constexpr int kMaxJsonDepth = 256;
    auto nested = [](int depth, bool objects) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += objects ? "{\"a\":" : "[";
        }
        text += "1";
        for (int i = 0; i < depth; ++i) {
            text += objects ? "}" : "]";
        }
        return text;
    };
    for (bool objects : {false, true}) {
        Value deepest = ParseJson(nested(kMaxJsonDepth, objects));
        EXPECT_EQ(ToJson(deepest), nested(kMaxJsonDepth, objects));
        EXPECT_THROW(ParseJson(nested(kMaxJsonDepth + 1, objects)), JsonError);
        EXPECT_TRUE(ParseJsonOrNull(nested(kMaxJsonDepth + 1, objects)).IsNull());
        // Far deeper than any call stack could follow.
        EXPECT_THROW(ParseJson(nested(200000, objects)), JsonError);
    }
    EXPECT_THROW(ParseJson(std::string(100000, '[')), JsonError);
    // What the parser took before stays as it was: order, duplicates (the last wins), big whole numbers.
    Value kept = ParseJson(R"({"b":[{"c":null}],"a":1,"b":2,"u":18446744073709551615,"i":-9223372036854775808})");
    EXPECT_EQ(ToJson(kept).substr(0, 13), R"({"b":2,"a":1,)");
    EXPECT_TRUE(kept["u"].IsDouble());
    EXPECT_EQ(kept["i"].AsInt(), INT64_MIN);
    EXPECT_THROW(ParseJson("1e400"), JsonError);
    EXPECT_THROW(ParseJson("[1] [2]"), JsonError);
}

TEST(Value, WrittenTextIsUtf8WhateverTheStringHolds) {
    struct Case {
        std::string in, out;
    };
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
    for (const Case& c : {Case{"plain", "plain"}, Case{"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
                          Case{"\xF0\x9F\x8E\xB2", "\xF0\x9F\x8E\xB2"},
                          Case{"a\xFF"
                               "b",
                               "a" + bad + "b"},
                          Case{"\xC0\x80", bad + bad}, Case{"\xED\xA0\x80", bad + bad + bad},
                          Case{"\xF4\x90\x80\x80", bad + bad + bad + bad}, Case{"cut \xE2\x82", "cut " + bad + bad},
                          Case{"\x80", bad}}) {
        EXPECT_EQ(ToJson(Value(c.in)), "\"" + c.out + "\"") << c.in;
        // And it reads back.
        EXPECT_EQ(ParseJson(ToJson(Value(c.in))).AsString(), c.out);
    }
    Value object = Value::MakeObject();
    object["k\xFF"] = "v";
    EXPECT_EQ(ToJson(object), "{\"k" + bad + "\":\"v\"}");
}

TEST(Value, CopiesAreIndependent) {
    Value a = ParseJson(R"({"list": [1]})");
    Value b = a;
    b["list"].Push(2);
    EXPECT_EQ(a["list"].Size(), 1u);
    EXPECT_EQ(b["list"].Size(), 2u);
    EXPECT_EQ(ToJson(Value(0.1)), "0.1");
    EXPECT_EQ(ToJson(Value(float(0.1f))), "0.10000000149011612");
}

TEST(Format, CompositeFormats) {
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {Format("{0:N0}", 1240), "1,240"},
        {Format("{0:N0}", -1234567), "-1,234,567"},
        {Format("{0:N0}", 2.5), "3"},  // ties away from zero, as number formatting does
        {Format("{0:N2}", 1234.005), "1,234.01"},
        {Format("{0:0.00}", 2.5), "2.50"},
        {Format("{0:0.#}", 2.25), "2.3"},
        {Format("{0:00}", 7), "07"},
        {Format("{0:D3}", 7), "007"},
        {Format("{0:F1}", -0.04), "0.0"},
        {Format("+{0}", 60), "+60"},
        {Format("{1} of {0}", "Spades", "Ace"), "Ace of Spades"},
        {Format("{{{0}}}", 1), "{1}"},
        {Format("[{0,5}]", 42), "[   42]"},
        {Format("[{0,-5:N0}]", 1240), "[1,240]"},
        {Format("[{0,-6}]", "ab"), "[ab    ]"},
        {Format("{0}", 0.1f), "0.1"},
        {FormatDuration(222, "m\\:ss"), "3:42"},
        {FormatDuration(59.99, "mm\\:ss"), "00:59"},
        {FormatDuration(3725, "h\\:mm\\:ss"), "1:02:05"},
        // Past 64-bit whole seconds, and not a number, read as the longest duration instead of overflowing.
        {FormatDuration(1e300, "h\\:mm\\:ss"), FormatDuration(9.0e18, "h\\:mm\\:ss")},
        {FormatDuration(-1e300, "h\\:mm\\:ss"), FormatDuration(-9.0e18, "h\\:mm\\:ss")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.want);
    }
    EXPECT_THROW(Format("{1}", 0), std::invalid_argument);
}

TEST(Format, RoundingAndConversions) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(SaturatingToInt(1e20), INT32_MAX);
    EXPECT_EQ(SaturatingToInt(-1e20), INT32_MIN);
    EXPECT_EQ(SaturatingToInt(NAN), 0);
    EXPECT_EQ(SaturatingToInt(-3.9), -3);
    int64_t n = 0;
    EXPECT_TRUE(ParseInt("42", n));
    EXPECT_EQ(n, 42);
    EXPECT_FALSE(ParseInt("42x", n));
    EXPECT_FALSE(ParseInt("", n));
    double d = 0;
    EXPECT_TRUE(ParseDouble("0.4", d));
    EXPECT_FALSE(ParseDouble("0,4", d));
}

TEST(Curve, HermiteThroughKeysAndClampedOutside) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 10);
    AnimationCurve same({{1, 3, 0, 0}, {1, 4, 0, 0}});  // equal key times must not divide by zero
    EXPECT_TRUE(std::isfinite(same.Evaluate(1)));
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 2), 1);
}

// Outside its keys a curve holds its ends, repeats its keys or runs them back and forth, on either side.
TEST(Curve, WrapsOutsideItsKeysAsItsModesSay) {
    AnimationCurve curve = AnimationCurve::Linear(0, -1, 1, 1);
    curve.postWrapMode = WrapMode::PingPong;
    curve.preWrapMode = WrapMode::Loop;
    const struct {
        float time, value;
    } cases[] = {{0.5f, 0}, {1.5f, 0}, {1.75f, -0.5f}, {2, -1}, {2.25f, -0.5f}, {3, 1}, {-0.25f, 0.5f}, {-1, -1}};
    for (const auto& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << "at " << c.time;
    }
    curve.postWrapMode = WrapMode::Clamp;
    EXPECT_FLOAT_EQ(curve.Evaluate(7), 1);
    curve.preWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(curve.Evaluate(-0.25f), -0.5f, 1e-5f);
    // A single key has nothing to repeat; a time that is not a number reads the end.
    AnimationCurve one({{2, 5, 0, 0}});
    one.postWrapMode = WrapMode::Loop;
    EXPECT_FLOAT_EQ(one.Evaluate(9), 5);
    EXPECT_TRUE(std::isfinite(curve.Evaluate(std::nanf(""))));
}

// A weighted key pulls its segment along its tangent for its weight's share of the span; unweighted keys are the
// plain Hermite curve, and weights of a third on a straight line stay on the line.
TEST(Curve, WeightedKeysBendTheirSegments) {
    Keyframe a{0, 0, 0, 0}, b{1, 1, 0, 0};
    AnimationCurve plain({a, b});
    a.weightedMode = WeightedMode::Out;
    a.outWeight = 1.0f / 3;
    AnimationCurve third({a, b});
    EXPECT_NEAR(third.Evaluate(0.25f), plain.Evaluate(0.25f), 1e-4f);
    EXPECT_NEAR(third.Evaluate(0.5f), 0.5f, 1e-4f);
    // A heavy flat out-weight holds the start low for longer; a heavy flat in-weight reaches the end sooner.
    a.outWeight = 0.9f;
    AnimationCurve heavyOut({a, b});
    EXPECT_LT(heavyOut.Evaluate(0.3f), plain.Evaluate(0.3f) - 0.02f);
    a.weightedMode = WeightedMode::None;
    b.weightedMode = WeightedMode::In;
    b.inWeight = 0.9f;
    AnimationCurve heavyIn({a, b});
    EXPECT_GT(heavyIn.Evaluate(0.7f), plain.Evaluate(0.7f) + 0.02f);
    EXPECT_FLOAT_EQ(heavyIn.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(heavyIn.Evaluate(1), 1);
    // A straight line keyed with weighted tangents along it stays straight.
    AnimationCurve line({{0, 0, 2, 2, WeightedMode::Both, 0.5f, 0.5f}, {1, 2, 2, 2, WeightedMode::Both, 0.5f, 0.5f}});
    EXPECT_NEAR(line.Evaluate(0.3f), 0.6f, 1e-4f);
}

// Smoothing a key gives it the slope that joins its neighbours (weight 0) or the mean of its two sides' slopes (1);
// an end key takes the slope to its one neighbour.
TEST(Curve, SmoothedTangentsFollowTheNeighbours) {
    AnimationCurve curve({{0, 0, 0, 0}, {1, 1, 0, 0}, {3, 2, 0, 0}});
    curve.SmoothTangents(1, 0);
    EXPECT_FLOAT_EQ(curve.Keys()[1].outTangent, 2.0f / 3);
    curve.SmoothTangents(1, 1);
    EXPECT_FLOAT_EQ(curve.Keys()[1].inTangent, 0.75f);
    curve.SmoothTangents(0, 1);
    EXPECT_FLOAT_EQ(curve.Keys()[0].outTangent, 1);
    curve.SmoothTangents(9, 1);  // past the keys: nothing
}

// Every easing starts at 0 and ends at 1, and its bits are pinned like the exact functions' (a tween can carry a piece
// that a touch picks mid-flight, so a frame must put it on the same pixel on every processor).
TEST(Curve, EveryEasingRunsFromNothingToAllAndKeepsItsBits) {
    uint64_t fold = 14695981039346656037ull;
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        const Ease ease = Ease(e);
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-6f) << "ease " << e;
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6f) << "ease " << e;
        for (int i = 0; i <= 256; ++i) {
            fold ^= std::bit_cast<uint32_t>(Evaluate(ease, float(i) / 256));
            fold *= 1099511628211ull;
        }
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutSine, 0.5f), 0.70710678f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.75f), 0.9375f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InExpo, 0.5f), 0.03125f);
    EXPECT_EQ(fold, 12847385534120349565ull) << "fold " << fold;
}

TEST(Crypto, KnownAnswers) {
    EXPECT_EQ(Base64Encode(std::string_view("hello")), "aGVsbG8=");
    EXPECT_EQ(Base64DecodeText("aGVsbG8="), "hello");
    EXPECT_THROW(Base64Decode("aGV*bG8="), CryptoError);
    EXPECT_THROW(Base64Decode("abc"), CryptoError);
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // PBKDF2-HMAC-SHA1 test vector (RFC 6070, 2 iterations).
    EXPECT_EQ(HexEncode(Pbkdf2Sha1("password", ToBytes("salt"), 2, 20)), "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
    Bytes key(32, 7), iv(16, 9);
    Bytes cipher = Aes256CbcEncrypt(key, iv, ToBytes("a secret"));
    EXPECT_EQ(cipher.size(), 16u);
    EXPECT_EQ(ToText(Aes256CbcDecrypt(key, iv, cipher)), "a secret");
    Bytes wrong(32, 8);
    EXPECT_THROW(Aes256CbcDecrypt(wrong, iv, cipher), CryptoError);
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("tivra-prefs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        Paths::SetDataFolder(folder);
        Preferences::Reload();
    }
    void TearDown() override {
        Preferences::Reload();
        std::filesystem::remove_all(folder);
        Paths::SetDataFolder({});
    }
    std::filesystem::path folder;
};

TEST_F(PreferencesTest, SurviveAReloadAndDeletionsAreSaved) {
    auto& prefs = Preferences::Get();
    prefs.SetInt("klondikeStyle", 2);
    prefs.SetFloat("volume", 0.5f);
    prefs.SetString("name", "a \"quoted\" text");
    prefs.SetInt("gone", 1);
    prefs.Save();
    prefs.DeleteKey("gone");
    prefs.Save();
    Preferences::Reload();
    auto& again = Preferences::Get();
    EXPECT_EQ(again.GetInt("klondikeStyle"), 2);
    EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.5f);
    EXPECT_EQ(again.GetString("name"), "a \"quoted\" text");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetInt("name", 9), 9);  // the wrong kind reads as the fallback
}

TEST_F(PreferencesTest, HeldSavesWaitForTheLastReleaseOrAReload) {
    auto onDisk = [this](const std::string& key) {
        Preferences::WaitForSaves();
        std::string text;
        ReadWholeFile(folder / "preferences.json", text);
        return text.find(key) != std::string::npos;
    };
    auto& prefs = Preferences::Get();
    Preferences::HoldSaves();
    Preferences::HoldSaves();
    prefs.SetFloat("volume", 0.25f);
    prefs.Save();
    EXPECT_FALSE(onDisk("volume"));
    Preferences::ReleaseSaves();
    EXPECT_FALSE(onDisk("volume"));
    Preferences::ReleaseSaves();
    EXPECT_TRUE(onDisk("volume"));
    Preferences::ReleaseSaves();  // an extra release is nothing
    EXPECT_FALSE(Preferences::SavesHeld());
    // A reload while held (a new data folder mid-drag) writes what waited, rather than forget it.
    Preferences::HoldSaves();
    Preferences::Get().SetFloat("music", 0.5f);
    Preferences::Get().Save();
    Preferences::Reload();
    EXPECT_TRUE(onDisk("music"));
    EXPECT_FLOAT_EQ(Preferences::Get().GetFloat("music"), 0.5f);
    Preferences::ReleaseSaves();
}

TEST_F(PreferencesTest, SavesInARowLeaveTheLastOnDiskAndAFailedOneIsLoggedHereAndWrittenAgain) {
    auto onDisk = [this] {
        Preferences::WaitForSaves();
        std::string text;
        ReadWholeFile(folder / "preferences.json", text);
        return text;
    };
    auto& prefs = Preferences::Get();
    for (int i = 1; i <= 50; ++i) {
        prefs.SetInt("step", i);
        prefs.Save();
    }
    Value stored = ParseJson(onDisk());
    EXPECT_EQ(stored["step"]["i"].AsInt(), 50);

    // The data folder can't be made (a file stands in its place): the save fails on the writer, and the failure is
    // logged on the thread that waits, whose sinks may write to the host's pipe.
    Preferences::Reload();
    std::filesystem::remove_all(folder);
    WriteFileAtomically(std::filesystem::path(folder.string() + ".stand-in"), "x");
    std::filesystem::rename(folder.string() + ".stand-in", folder);
    std::vector<std::thread::id> loggedOn;
    int sink = Log::AddSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error && text.find("Preferences could not be saved") != std::string::npos) {
            loggedOn.push_back(std::this_thread::get_id());
        }
    });
    Preferences::Get().SetInt("kept", 7);
    Preferences::Get().Save();
    Preferences::WaitForSaves();
    Log::RemoveSink(sink);
    ASSERT_EQ(loggedOn.size(), 1u);
    EXPECT_EQ(loggedOn[0], std::this_thread::get_id());
    // Once the folder can be made, the next save writes the value that failed, though nothing changed since.
    std::filesystem::remove(folder);
    Preferences::Get().Save();
    EXPECT_NE(onDisk().find("kept"), std::string::npos);
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndReadAsEmpty) {
    WriteFileAtomically(folder / "preferences.json", "{\"a\": {\"i\": 1");
    Preferences::Reload();
    EXPECT_FALSE(Preferences::Get().HasKey("a"));
    EXPECT_TRUE(std::filesystem::exists(folder / "preferences.json.damaged"));
}

TEST_F(PreferencesTest, AFileNestedTooDeepIsSetAsideToo) {
    WriteFileAtomically(folder / "preferences.json",
                        "{\"a\": " + std::string(30000, '[') + std::string(30000, ']') + "}");
    Preferences::Reload();
    EXPECT_FALSE(Preferences::Get().HasKey("a"));
    EXPECT_TRUE(std::filesystem::exists(folder / "preferences.json.damaged"));
    Preferences::Get().SetInt("b", 2);
    Preferences::Get().Save();
    Preferences::Reload();
    EXPECT_EQ(Preferences::Get().GetInt("b"), 2);
}

TEST(Paths, StoredFilesAreWholeAndTheTemporariesOfDeadWritersAreCleared) {
    const auto folder = std::filesystem::temp_directory_path() / ("tivra-store-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    WriteFileAtomically(folder / "deep" / "a.json", "first");
    WriteFileAtomically(folder / "deep" / "a.json", "second");
    std::string read;
    ASSERT_TRUE(ReadWholeFile(folder / "deep" / "a.json", read));
    EXPECT_EQ(read, "second");
    // A writer that was killed: a process that has ended.
    pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    const std::string dead = ".tmp" + std::to_string(gone);
    const std::string alive = ".tmp" + std::to_string(::getpid());
    for (const std::string& name : std::vector<std::string>{"deep/a.json" + dead, "b.json" + dead, "c.json" + alive,
                                                            "notes.tmp", "d.tmpx", "e.tmp"}) {
        WriteFileAtomically(folder / name, "half");
    }
    EXPECT_EQ(ClearStaleTemporaryFiles(folder), 2);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            left.push_back(std::filesystem::relative(entry.path(), folder).string());
        }
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"c.json" + alive, "d.tmpx", "deep/a.json", "e.tmp", "notes.tmp"}));
    // At the first use of a data folder in a process, it is cleared the same way.
    WriteFileAtomically(folder / ("f.json" + dead), "half");
    Paths::SetDataFolder(folder);
    Paths::DataFolder();
    EXPECT_FALSE(std::filesystem::exists(folder / ("f.json" + dead)));
    Paths::SetDataFolder({});
    // A file that can't be stored throws and leaves nothing beside it.
    EXPECT_THROW(WriteFileAtomically(folder / "deep" / "a.json" / "under a file", "x"), std::exception);
    std::filesystem::remove_all(folder);
}

TEST(Clock, AVirtualClockRefusesTimesItCannotCount) {
    constexpr double kCentury = 100.0 * 365 * 24 * 60 * 60;
    Clock clock;
    clock.UseVirtual(Clock::kVirtualEpoch);
    for (double seconds : {1e18, kCentury * 2, std::nan(""), HUGE_VAL}) {
        EXPECT_THROW(clock.Advance(seconds), std::invalid_argument) << seconds;
    }
    EXPECT_EQ(clock.UtcMilliseconds(), Clock::kVirtualEpoch);
    clock.Advance(70);
    EXPECT_EQ(clock.UtcMilliseconds(), Clock::kVirtualEpoch + 70000);
    // However often it is moved by the longest step, its milliseconds stay a number.
    for (int i = 0; i < 4000; ++i) {
        clock.Advance(kCentury, true);
    }
    EXPECT_GT(clock.UtcMilliseconds(), Clock::kVirtualEpoch);
}

TEST(Paths, PlainFileNames) {
    for (const char* good : {"a.mp4", "entry-1234", "x y"}) {
        EXPECT_TRUE(Paths::IsPlainFileName(good)) << good;
    }
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", ".hidden", "c:x"}) {
        EXPECT_FALSE(Paths::IsPlainFileName(bad)) << bad;
    }
}

struct Counter : Object {
    int hits = 0;
    void Hit(int by) { hits += by; }
};

TEST(Event, ListenersRunInOrderOverASnapshot) {
    Event<int> event;
    std::vector<std::string> order;
    Counter a, b;
    event.Add(&a, &Counter::Hit);
    event.Add(&b, [&](int) {
        order.push_back("b");
        event.Remove(&a, &Counter::Hit);  // removed during a raise: not called again, later ones still run
        event.Add([&](int) { order.push_back("late"); });
    });
    event.Add([&](int) { order.push_back("c"); });
    event.Raise(2);
    EXPECT_EQ(a.hits, 2);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c"}));
    event.Raise(1);
    EXPECT_EQ(a.hits, 2);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "b", "c", "late"}));
}

TEST(Event, ListenerOfADeadOwnerIsDroppedAndAFailureDoesNotStopTheRest) {
    Event<> event;
    int calls = 0;
    {
        Counter gone;
        event.Add(&gone, [&] { ++calls; });
    }
    event.Add([] { throw std::runtime_error("boom"); });
    event.Add([&] { ++calls; });
    LogCapture log;
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(LogLevel::Exception), 1);
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Ref, EmptiesWhenItsTargetDies) {
    Ref<Counter> ref;
    EXPECT_FALSE(ref);
    EXPECT_THROW(ref->Hit(1), EmptyRefError);
    {
        Counter counter;
        ref = &counter;
        ref->Hit(3);
        EXPECT_EQ(counter.hits, 3);
    }
    EXPECT_FALSE(ref);
    EXPECT_THROW(ref.Get(), EmptyRefError);
    Counter reuse;  // takes the freed slot, with a new generation
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace tivra

#include "engine/core/timezone.h"

namespace tivra {
namespace {

TEST(MemoryReserve, CostsNoResidentMemoryUntilWrittenAndMovesWithItsBlock) {
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    MemoryReserve reserve(5 << 20);
    ASSERT_NE(reserve.Data(), nullptr);
    EXPECT_EQ(reserve.Size(), size_t(5 << 20));
    EXPECT_EQ(reserve.ResidentBytes(), 0u);
    EXPECT_EQ(reserve.Data()[12345], 0);
    reserve.Data()[3 * page + 1] = 7;
    EXPECT_GE(reserve.ResidentBytes(), page);
    EXPECT_LE(reserve.ResidentBytes(), 2 * page);  // the page written and the zero page read, at most

    MemoryReserve moved(std::move(reserve));
    EXPECT_EQ(reserve.Data(), nullptr);
    EXPECT_EQ(reserve.ResidentBytes(), 0u);
    EXPECT_EQ(moved.Data()[3 * page + 1], 7);
    moved = MemoryReserve(0);
    EXPECT_EQ(moved.Data(), nullptr);
    EXPECT_EQ(moved.Size(), 0u);
}

TEST(TimeZone, ConvertsAcrossDaylightSavingAndUnknownZones) {
    // 2030-01-01 00:00 UTC is 19:00 the day before in New York.
    CalendarTime ny = ToZone(1893456000000, "America/New_York");
    EXPECT_EQ(ny.year, 2029);
    EXPECT_EQ(ny.day, 31);
    EXPECT_EQ(ny.hour, 19);
    EXPECT_EQ(ny.utcOffsetSeconds, -5 * 3600);
    CalendarTime summer = ToZone(1909000000000, "America/New_York");
    EXPECT_EQ(summer.utcOffsetSeconds, -4 * 3600);
    bool known = true;
    CalendarTime fallback = ToZone(1893456000000, "Not/AZone", &known);
    EXPECT_FALSE(known);
    EXPECT_EQ(fallback.hour, 0);
    EXPECT_EQ(DaysSinceEpoch(2030, 1, 1), 21915);
}

}  // namespace
}  // namespace tivra
