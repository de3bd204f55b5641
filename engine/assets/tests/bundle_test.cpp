/*
 * Tests bundles from the zip's bytes up to the mixer, using the demo bundle that the build writes
 * to the test folder. The fixture points the global paths at that folder and at a scratch data
 * folder, and unloads the shared bundles around each test. Refusal and download tests unpack the
 * demo into a map of entries, change one or more of them, zip the map again and load the result,
 * so EntriesOf and MakeZip have to round-trip a bundle faithfully.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "bundles/demo.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundle_cache.h"
#include "engine/assets/bundles.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace tivra {
namespace {

namespace demo = bundles::demo;

const std::filesystem::path kTestBundles = std::filesystem::path(TIVRA_BINARY_DIR) / "test-bundles";

class BundleTest : public testing::Test {
protected:
    // The process id keeps test processes that run side by side out of each other's data folder.
    // Bundles are unloaded last, so that whatever an earlier test loaded is looked up afresh under
    // the paths set here.
    void SetUp() override {
        Paths::SetBundleFolder(kTestBundles);
        dataFolder = std::filesystem::temp_directory_path() / ("tivra-bundle-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataFolder);
        Paths::SetDataFolder(dataFolder);
        Bundles::UnloadAll();
    }
    void TearDown() override {
        Bundles::UnloadAll();
        std::filesystem::remove_all(dataFolder);
    }
    std::filesystem::path dataFolder;
};

// A file that can't be opened gives an empty vector rather than a failure, so a caller notices
// only through what it does with the bytes.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A zip of the given entries, as bytes.
std::vector<uint8_t> MakeZip(const std::map<std::string, std::string>& entries) {
    auto path = std::filesystem::temp_directory_path() / ("tivra-zip-" + std::to_string(::getpid()) + ".zip");
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(zip, nullptr);
    // With a last argument of 0 libzip neither copies nor frees the data: it reads the buffers
    // when zip_close writes the archive. The map must therefore stay alive and unchanged until
    // then, which is why the loop binds references and not copies.
    for (const auto& [name, data] : entries) {
        zip_source_t* source = zip_source_buffer(zip, data.data(), data.size(), 0);
        EXPECT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    EXPECT_EQ(zip_close(zip), 0);
    auto bytes = ReadFile(path);
    std::filesystem::remove(path);
    return bytes;
}

// The index, bundle.json, comes along as an ordinary entry, which is what lets the tests below
// edit it.
std::map<std::string, std::string> EntriesOf(const Bundle& bundle) {
    std::map<std::string, std::string> entries;
    for (const std::string& name : bundle.EntryNames()) {
        auto bytes = bundle.ReadEntry(name);
        entries[name] = std::string(bytes.begin(), bytes.end());
    }
    return entries;
}

// Gives 0 for a clip without decoded samples, so a streamed clip has to be decoded whole before
// its peak says anything.
float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.Samples())
        peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST_F(BundleTest, DemoBundleHoldsItsSpritesWithPaddingAndExtrusion) {
    auto bundle = Bundles::Require(demo::kBundle);
    // The first is the version the index claims, the second is worked out from the contents.
    EXPECT_EQ(bundle->Version(), bundle->ComputeVersion());
    const SpriteEntry& card = bundle->Get(demo::sprites::card);
    EXPECT_EQ(card.width, 74);
    EXPECT_EQ(card.height, 104);
    EXPECT_FALSE(card.hasSlice);
    const SpriteEntry& button = Bundles::Get(demo::sprites::button);
    EXPECT_EQ(button.width, 192);  // drawn at twice its size in points
    EXPECT_FLOAT_EQ(button.pointWidth, 96);
    ASSERT_TRUE(button.hasSlice);
    EXPECT_FLOAT_EQ(button.slice.top, 20);
    EXPECT_FLOAT_EQ(button.slice.bottom, 24);
    ASSERT_EQ(card.page, button.page);  // small pictures share one atlas page

    // Pixel checks need the atlas page itself, since a sprite entry holds just its rectangle and
    // texture coordinates. Multiplying u0 by the page's width must lead back to the rectangle's
    // left edge in pixels.
    DecodedImage page = bundle->LoadPageImage(card.page);
    ASSERT_EQ(page.width, bundle->GetPage(card.page).width);
    EXPECT_FLOAT_EQ(card.u0 * static_cast<float>(page.width), static_cast<float>(card.x));
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &page.rgba[(static_cast<size_t>(y) * page.width + x) * 4];
        return std::array<uint8_t, 4>{p[0], p[1], p[2], p[3]};
    };
    // For the 74 x 104 card this is 37 pixels in from the left and 94 down, on the plain face near
    // the bottom edge.
    auto middle = pixel(card.x + card.width / 2, card.y + card.height - 10);
    EXPECT_EQ(middle[3], 255);
    EXPECT_GT(middle[0], 220);  // the card's white face
    // Extrusion repeats the edge pixels just outside the rectangle, so that filtering at the
    // border doesn't pick up a neighbour. Every seventh row is compared, 15 of the 104, on the
    // left and the right side.
    for (int y = card.y; y < card.y + card.height; y += 7) {
        EXPECT_EQ(pixel(card.x - 1, y), pixel(card.x, y)) << y;
        EXPECT_EQ(pixel(card.x + card.width, y), pixel(card.x + card.width - 1, y)) << y;
    }
    EXPECT_EQ(bundle->FindSprite("nothing"), nullptr);
    EXPECT_THROW(bundle->GetSprite("nothing"), BundleError);
    EXPECT_EQ(Bundles::Get(demo::texts::words), "ace\nking\nqueen\n");
}

TEST_F(BundleTest, DemoSoundsDecodeAtTheirBakedLengthsAndLevels) {
    auto bundle = Bundles::Require(demo::kBundle);
    bundle->PreloadAudio();
    for (const std::string& name : bundle->SoundNames()) {
        SCOPED_TRACE(name);
        auto clip = bundle->LoadSound(name);
        const SoundEntry& entry = bundle->GetSoundEntry(name);
        EXPECT_EQ(clip->Frames(), entry.frames);
        EXPECT_EQ(clip->Rate(), Mixer::kRate);
        float peak = Peak(*clip);
        // -1 dB is 10^(-1/20), about 0.89125, so the bound leaves a little room for rounding.
        EXPECT_LE(peak, 0.8913f);                  // the -1 dB ceiling
        EXPECT_GT(peak, 0.1f);                     // and levelled up, not left quiet
        EXPECT_EQ(bundle->LoadSound(name), clip);  // decoded once
    }
    // 16 beats at 112 a minute last about 8.571 seconds, which at 44100 frames a second is exactly
    // 378000 frames.
    auto tune = Bundles::Get(demo::music::tune);
    // Four bars of 4/4 at 112 beats a minute, to the sample.
    EXPECT_EQ(tune->Frames(), std::llround(16 * 60.0 / 112.0 * 44100.0));
    EXPECT_EQ(tune->Channels(), 2);
    EXPECT_TRUE(bundle->GetMusicEntry("tune").loop);
    // A tune is streamed: it keeps its bytes, and decoded whole it is as long and peaks under the ceiling.
    ASSERT_TRUE(tune->IsStreamed());
    EXPECT_TRUE(tune->Samples().empty());
    auto whole = AudioClip::DecodeOgg("tune", tune->Encoded());
    EXPECT_EQ(whole->Frames(), tune->Frames());
    // Vorbis is lossy, so decoded peaks can land slightly above the level that was encoded; hence
    // a wider bound than the one for the sounds.
    EXPECT_LT(Peak(*whole), 0.95f);
    EXPECT_GT(Peak(*whole), 0.1f);
}

TEST_F(BundleTest, DemoSoundsPlayThroughTheDummyDeviceAndMixSampleExactly) {
    // SDL picks its audio driver when its audio starts, so the variable has to be set before
    // OpenDevice.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto click = Bundles::Get(demo::sounds::click);
    auto chime = Bundles::Get(demo::sounds::chime);
    // The checks after the loop need the chime to outlast the click.
    ASSERT_LT(click->Frames(), chime->Frames());
    Mixer mixer;
    std::string error;
    ASSERT_TRUE(mixer.OpenDevice(&error)) << error;
    Voice a = mixer.Play(click);
    Voice b = mixer.Play(chime);
    int frames = 0;
    // Each turn advances a sixtieth of a second, which is 44100 / 60 = 735 samples. The count
    // expected below is the click's length divided by 735 and rounded up: 1470 frames would take 2
    // turns, 1471 would take 3.
    while (mixer.IsPlaying(a)) {
        mixer.Advance(1.0 / 60.0);
        ++frames;
    }
    // 735 samples a frame: the click ends in the frame that plays its last sample.
    EXPECT_EQ(frames, (click->Frames() + 734) / 735);
    EXPECT_TRUE(mixer.IsPlaying(b));
    EXPECT_EQ(mixer.SamplePosition(b), frames * 735);

    // Rendered directly, the mix is the sum of the two clips at their levels.
    Mixer offline;
    // -6.0206 dB is a factor of 10^(-6.0206/20), or 0.5, the factor in the expected sum below.
    offline.SetGroupVolumeDb(offline.Effects(), -6.0206f);
    offline.Play(click);
    offline.Play(chime, {.startAt = 100});
    // Two floats a frame, left and right interleaved.
    std::vector<float> out(2 * 4000);
    offline.Mix(out.data(), 4000);
    // A step of 37 visits frames before the chime's start at 100, such as 74, and after it: frame
    // 111 expects the chime's frame 11. The last one visited is 3996, so the chime must be longer
    // than 3896 frames, as Sample does no range check.
    for (int i = 0; i < 4000; i += 37) {
        float a = i < click->Frames() ? click->Sample(i, 0) : 0.0f;
        float expected = 0.5f * (a + (i >= 100 ? chime->Sample(i - 100, 0) : 0.0f));
        ASSERT_NEAR(out[2 * i], expected, 1e-5) << i;
        ASSERT_EQ(out[2 * i], out[2 * i + 1]) << i;
    }
}

TEST_F(BundleTest, DamagedOrUnsafeBundlesAreRefusedWithAReason) {
    auto good = EntriesOf(*Bundles::Require(demo::kBundle));
    std::string index = good["bundle.json"];
    // Replaces the first match in the index and leaves the other entries alone. The text looked
    // for must match the index down to its spaces and line breaks; if the index is ever written in
    // another layout, the expectation here names the text that was not found.
    auto with = [&](const std::string& from, const std::string& to) {
        auto entries = good;
        size_t at = index.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        entries["bundle.json"] = index.substr(0, at) + to + index.substr(at + from.size());
        return entries;
    };
    auto without = [&](const std::string& entry) {
        auto entries = good;
        entries.erase(entry);
        return entries;
    };
    auto plus = [&](const std::string& entry) {
        auto entries = good;
        entries[entry] = "x";
        return entries;
    };
    // The label is a map key, so each must be unique or a case is silently dropped. It also serves
    // as the bundle's name when loading and as the trace that tells which case failed. Each case
    // makes a single change: "bad json", for one, opens the index with a bracket that its closing
    // brace doesn't match.
    std::map<std::string, std::map<std::string, std::string>> cases = {
        {"parent entry", plus("../evil.txt")},
        {"hidden entry", plus("sounds/.x")},
        {"backslash entry", plus("text\\x")},
        {"no index", without("bundle.json")},
        {"missing sound", without("sounds/click.wav")},
        {"bad json", with("{", "[")},
        {"bad name", with("\"name\": \"demo\"", "\"name\": \"../demo\"")},
        {"short version", with("\"version\": \"", "\"version\": \"1")},
        {"rect off the page", with("\"rect\": [\n    2,", "\"rect\": [\n    9000,")},
        {"entry outside", with("\"entry\": \"sounds/click.wav\"", "\"entry\": \"../sounds/click.wav\"")},
        {"three channels", with("\"channels\": 1", "\"channels\": 3")},
    };
    for (const auto& [label, entries] : cases) {
        SCOPED_TRACE(label);
        EXPECT_THROW(Bundle::FromBytes(MakeZip(entries), label), BundleError);
    }
    EXPECT_THROW(Bundle::FromBytes({1, 2, 3}, "junk"), BundleError);
    // The unchanged entries, zipped by the same helper, must load. This shows that the refusals
    // above come from the changes and not from the way MakeZip packs.
    auto fine = Bundle::FromBytes(MakeZip(good), "copy");
    EXPECT_THROW(fine->ReadEntry("../bundle.json"), BundleError);
    EXPECT_THROW(fine->ReadEntry("/bundle.json"), BundleError);
    EXPECT_FALSE(fine->HasEntry("sounds/../bundle.json"));
    // An id carries its bundle's name, so one made for another bundle is refused even though this
    // bundle has a "click".
    EXPECT_THROW(fine->Get(SoundId{"other", "click"}), BundleError);
}

TEST_F(BundleTest, TheBuildsBundlesCountAsCachedAndDownloadsAreCheckedBeforeTheyAreKept) {
    BundleCache& cache = BundleCache::Default();
    std::string version = cache.BuildVersion("demo");
    ASSERT_TRUE(IsBundleVersion(version)) << version;
    EXPECT_TRUE(cache.IsCached("demo", version));
    EXPECT_TRUE(cache.IsCached("demo", std::string(32, '0')));  // no build data: the build's own
    // Has the length and the letters of a version, but no bundle is stored under it.
    std::string other(32, 'a');
    EXPECT_FALSE(cache.IsCached("demo", other));
    EXPECT_THROW(cache.Open("demo", other), BundleError);
    EXPECT_FALSE(cache.IsCached("../demo", version));

    // A new version arrives: its bytes are checked against the version asked for, then kept.
    auto entries = EntriesOf(*cache.Open("demo"));
    // Changes the contents while the index keeps its old version, so the two no longer agree.
    entries["text/words.txt"] = "jack\n";
    auto altered = MakeZip(entries);
    EXPECT_THROW(cache.Store("demo", version, altered), BundleError);  // bundle.json still claims the old version
    auto copy = entries;
    // FromBytes loads the altered zip although its claimed version is out of date; Store is what
    // compares them. The computed version must not depend on the one written in the index, or
    // putting the new one in below would change it again.
    std::string newVersion = Bundle::FromBytes(altered, "altered")->ComputeVersion();
    std::string& index = copy["bundle.json"];
    index.replace(index.find(version), version.size(), newVersion);
    auto stored = cache.Store("demo", newVersion, MakeZip(copy));
    EXPECT_EQ(stored->ReadText("words"), "jack\n");
    EXPECT_TRUE(cache.IsCached("demo", newVersion));
    // Downloads go to the data folder under their version, while the build's own version resolves
    // to the bundle folder.
    EXPECT_EQ(cache.CachedPath("demo", newVersion), dataFolder / "bundles" / "demo" / (newVersion + ".zip"));
    EXPECT_EQ(cache.CachedPath("demo", version), kTestBundles / "demo.zip");
    EXPECT_EQ(cache.Open("demo", newVersion)->ReadText("words"), "jack\n");
    // Lists the downloads; the build's own bundle isn't among them, though IsCached accepts it.
    EXPECT_EQ(cache.CachedVersions("demo"), std::vector<std::string>{newVersion});
    // The version passed is the one to keep, so the download goes.
    cache.Prune("demo", version);
    EXPECT_FALSE(cache.IsCached("demo", newVersion));
    EXPECT_THROW(cache.Store("demo", "nothex", MakeZip(copy)), BundleError);
}

TEST_F(BundleTest, AMissingBundleIsOneClearLine) {
    // Has to exist before the call whose lines it captures.
    LogCapture log;
    EXPECT_EQ(Bundles::TryRequire("no_such_bundle"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("no_such_bundle"), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos);
    EXPECT_THROW(Bundles::Get(SoundId{"no_such_bundle", "x"}), BundleError);
    EXPECT_FALSE(Bundles::IsLoaded("no_such_bundle"));
    Bundles::Require("demo");
    EXPECT_EQ(Bundles::LoadedNames(), std::vector<std::string>{"demo"});
    // True when a bundle was there to unload, so the second call answers false.
    EXPECT_TRUE(Bundles::Unload("demo"));
    EXPECT_FALSE(Bundles::Unload("demo"));
}

}  // namespace
}  // namespace tivra
