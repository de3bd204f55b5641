/*
 * Feeds AssetBundleReport hand-written editor logs in a temporary folder and compares the text
 * file it leaves under out/BuildReports. The fixture's Block builds one log section, Write puts
 * input files on disk and Report reads the result back. The report code finds its project data
 * through a static path, so SetUp has to point it at the test's folder before anything is
 * generated. The last test needs none of this and calls the size, percent and page-name parsers
 * directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "framework/tools/asset_bundle_report.h"

namespace TivProto {
namespace {

namespace fs = std::filesystem;

// Closes each log section that Block builds.
const std::string kRule(79, '-');

class BundleReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the running test's name, so two tests of this fixture don't share
        // files. Clearing it first removes what an aborted run left behind, such as an old report
        // that would make an existence check pass or fail wrongly.
        folder = fs::temp_directory_path() /
                 ("bundle_report_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder / "data" / "atlases");
        AssetBundleReport::projectDataPath = folder / "data";
    }
    void TearDown() override {
        // The path is static and outlives the test, so it is moved off the folder that the next
        // line deletes.
        AssetBundleReport::projectDataPath = ".";
        fs::remove_all(folder);
    }
    std::string Write(const std::string& name, const std::string& text) {
        fs::path path = folder / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out. The parent folder must already exist, because
        // ofstream creates none and fails silently here. Binary mode keeps line endings exactly as
        // the test wrote them.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string Report(const std::string& bundle) {
        // A report that isn't there reads as an empty string instead of raising an error, so tests
        // that expect no report check fs::exists instead.
        std::ifstream in(folder / "out" / "BuildReports" / (bundle + "_Report.txt"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The body must end with its own newline, or the closing rule would be glued to its last row.
    static std::string Block(const std::string& bundle, const std::string& body) {
        return "Bundle Name: " + bundle + "\nSize: 1 mb\nUncompressed usage by category (Percent of total):\n" + body +
               kRule + "\n";
    }

    fs::path folder;
    tivra::LogCapture log;
};

TEST_F(BundleReportTest, TheLatestBlockOfTheBundleGivesItsFullReport) {
    // The list has a blank line in the middle, and "frame" after it must still count as a sprite
    // of UI. The packed name "star_1" has to match the file star.png, so the numeric suffix
    // doesn't count in the comparison.
    Write("data/atlases/UI.spriteatlas",
          "SpriteAtlas:\n  m_PackedSpriteNamesToIndex:\n  - button\n  - star_1\n\n  - frame\n  m_Other: 1\n  - "
          "ignored\n");
    std::string older = Block("ui",
                              "Textures 1.0 mb 100.0%\nUsed Assets and files from the Resources folder:\n"
                              " 1.0 mb\t 100.0% Assets/old.png\n");
    // A bundle whose name starts with "ui" must not take the place of "ui" itself.
    std::string other = Block("ui_extra",
                              "Textures 9.0 mb 100.0%\nUsed Assets and files from the Resources folder:\n"
                              " 9.0 mb\t 100.0% Assets/other.png\n");
    // The two pages with key UI-abc merge into one row: 1.0 + 1.0 mb gives 2.00 mb and 30 + 30
    // gives 60.0%. The page with key UI-def stays a row of its own, though its atlas is also
    // called UI. button.png at 10 kb is exactly 10240 bytes and counts as a sprite stub, while
    // frame.png at 10241 b is one byte larger and gets the warning for full pixel data. felt.png
    // is in no atlas list, so it goes to the standalone section.
    std::string latest = Block("ui",
                               "Textures               3.0 mb     70.0%\n"
                               "Sounds                 12.0 kb    0.3%\n"
                               "Used Assets and files from the Resources folder, sorted by uncompressed size:\n"
                               " 1.0 mb\t 30.0% Built-in Texture2D: sactx-0-2048x2048-RGBA32-UI-abc\n"
                               " 1.0 mb\t 30.0% Built-in Texture2D: sactx-1-2048x2048-RGBA32-UI-abc\n"
                               " 0.5 mb\t 10.0% Built-in Texture2D: sactx-0-1024x1024-RGBA32-UI-def\n"
                               " 10 kb\t 0.2% Assets/pictures/button.png\n"
                               " 2 kb\t 0.1% Assets/pictures/star.png\n"
                               " 10241 b\t 0.2% Assets/pictures/frame.png\n"
                               " 200 kb\t 4.0% Assets/images/felt.png\n"
                               " 12.0 kb\t 0.3% Assets/sounds/tap.wav\n"
                               " 1 kb\t 0.0% Assets/atlases/UI.spriteatlas\n");
    // Order matters here: the last block named "ui" wins, so the latest one has to follow both the
    // older block and the similarly named bundle. The lead line is there because reading starts at
    // the second line, and the log ends in a blank line with a carriage return, which must not
    // disturb the result.
    std::string logPath = Write("build.log", "first line is never read\n" + older + other + latest + "\r\n");
    fs::create_directories(folder / "bundles");
    // 3 * 1048576 / 2 is 1572864 bytes, which the report shows as 1.50 MB. The figure comes from
    // this file, not from the "Size: 1 mb" line in the log.
    std::ofstream(folder / "bundles" / "ui", std::ios::binary) << std::string(3 * 1048576 / 2, 'x');

    // The stripped assets are passed out of order, so the sorted list at the end of the report
    // shows that Generate orders them itself. The out folder doesn't exist yet and is created
    // along the way.
    AssetBundleReport::Generate({"ui"}, (folder / "bundles").string(), "1a2b", (folder / "out").string(), logPath,
                                std::vector<std::string>{"Assets/b.png", "Assets/A.png"});

    // Rows for merged atlas pages have a freshly formatted size, so 0.5 mb turns into 512.0 kb,
    // while single assets keep the log's own text, such as "1 kb". The stub total of 12.0 kb is
    // button.png's 10 kb plus star.png's 2 kb. The comparison is exact, so a change to a heading
    // or a column width has to be repeated here.
    const std::string expected =
        "=== Asset Bundle Report for ui ===\n"
        "Hash: 1a2b\n"
        "Total Bundle Size (on disk): 1.50 MB\n"
        "\n"
        "=== Contribution by Asset Type (uncompressed) ===\n"
        "  3.0 mb          70.0%  Textures\n"
        "  12.0 kb          0.3%  Sounds\n"
        "\n"
        "=== Assets in ui  (sorted by uncompressed size, largest first) ===\n"
        "  [Atlas] = all texture pages for that atlas combined into one entry.\n"
        "  ⚠       = texture that belongs to an atlas but carries full pixel data.\n"
        "            Likely a direct Texture2D reference (material/script) bypassing\n"
        "            the atlas — this texture is duplicated in the bundle.\n"
        "  Size          % of total  Asset\n"
        "  ------------  ----------  ------------------------------------------------------------\n"
        "  2.00 mb            60.0%  [Atlas] UI  (2 pages, 2048x2048)\n"
        "  512.0 kb           10.0%  [Atlas] UI  (1 page, 1024x1024)\n"
        "  12.0 kb             0.3%  Assets/sounds/tap.wav\n"
        "  10241 b             0.2%  ⚠ [in UI] Assets/pictures/frame.png\n"
        "  1 kb                0.0%  Assets/atlases/UI.spriteatlas\n"
        "\n"
        "=== Atlas Sprite Stubs  (2 sprites, 12.0 kb total — not texture data) ===\n"
        "  Each packed sprite has a tiny descriptor (UV rect, pivot, border) bundled\n"
        "  alongside the atlas so Engine can resolve it at runtime.  The actual pixel\n"
        "  data lives entirely in the [Atlas] entries above — these are NOT duplicates.\n"
        "\n"
        "  --- UI  (2 sprites, 12.0 kb) ---\n"
        "  Size        Sprite\n"
        "  ----------  --------------------------------------------------\n"
        "  10 kb       button.png\n"
        "  2 kb        star.png\n"
        "\n"
        "=== Standalone Sprites / Textures — not packed in any atlas  (1 files) ===\n"
        "  These textures are included as-is (full pixel data, no atlas page).\n"
        "  Large entries here are candidates for atlasing to reduce draw calls.\n"
        "  ⚠ = texture compression is set to None.\n"
        "  Size          % of total  Asset\n"
        "  ------------  ----------  ------------------------------------------------------------\n"
        "  200 kb              4.0%  Assets/images/felt.png\n"
        "\n"
        "=== Stripped Assets (2 files) ===\n"
        "  These assets were excluded from this build via AssetBundleStripConfig.\n"
        "  • Assets/A.png\n"
        "  • Assets/b.png\n";
    EXPECT_EQ(Report("ui"), expected);
}

TEST_F(BundleReportTest, APlainBundleEndsAfterItsAssetsAndMissingThingsWriteNothing) {
    std::string logPath =
        Write("build.log", "Build started\n" + Block("plain",
                                                     "Used Assets and files from the Resources folder\n"
                                                     " 12 b\t 100.0% Assets/text/hints.txt\n"));
    // Here the caller supplies the bundle size, so no bundle file is needed. The empty hash drops
    // the "Hash:" line, and with no atlases, standalone textures or stripped files the asset rows
    // are the end of the report.
    AssetBundleReport::ParseBundleReportFromEditorLog("plain", 12, "", (folder / "out").string(), logPath, {});
    std::string report = Report("plain");
    EXPECT_EQ(report.find("Hash:"), std::string::npos);
    std::string tail = "  12 b              100.0%  Assets/text/hints.txt\n";
    // This has to stop the test: the sizes are unsigned, so a report shorter than the tail would
    // make the subtraction below wrap and substr throw.
    ASSERT_GE(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);

    // No block for the bundle, or no log at all: no report, and a line that says why.
    AssetBundleReport::ParseBundleReportFromEditorLog("absent", 1, "", (folder / "out").string(), logPath, {});
    EXPECT_FALSE(fs::exists(folder / "out" / "BuildReports" / "absent_Report.txt"));
    EXPECT_TRUE(log.Contains("Can't find bundle report for absent"));
    AssetBundleReport::ParseBundleReportFromEditorLog("plain", 1, "", (folder / "none").string(),
                                                      (folder / "missing.log").string(), {});
    // Even the output folder is absent, so the missing log is noticed before any folder is made.
    EXPECT_FALSE(fs::exists(folder / "none"));
    EXPECT_TRUE(log.Contains("Editor.log not found at path: "));
    // Without a log of its own the report has nowhere to look on this platform.
    EXPECT_THROW(AssetBundleReport::CheckForCompileErrors(""), std::runtime_error);
}

TEST_F(BundleReportTest, CompileErrorsAreFoundBelowTheFirstLine) {
    std::string failed = Write("failed.log", "start\nError building Player because scripts had compiler errors\n");
    // Same message, but on the first line, which the search skips, so the log counts as free of
    // compile errors.
    std::string first = Write("first.log", "Error building Player because scripts had compiler errors\nok\n");
    EXPECT_TRUE(AssetBundleReport::CheckForCompileErrors(failed));
    EXPECT_FALSE(AssetBundleReport::CheckForCompileErrors(first));
    // A named log that doesn't exist gives false, unlike the empty path above, which throws.
    EXPECT_FALSE(AssetBundleReport::CheckForCompileErrors((folder / "missing.log").string()));
}

TEST(BundleReport, SizesPercentsAndPageNames) {
    struct Size {
        const char* text;
        int64_t bytes;
    };
    // Units are powers of 1024, so 1.5 kb is 1536 bytes and 2 MB is 2097152. Letter case and
    // surrounding spaces don't matter. A decimal comma, a missing number, a second dot or the unit
    // gb yields 0 instead of an error.
    for (Size s : {Size{"1.5 kb", 1536}, Size{"2 MB", 2097152}, Size{"12 b", 12}, Size{"1,5 kb", 0},
                   Size{" 3 mb ", 3145728}, Size{"kb", 0}, Size{"1.2.3 kb", 0}, Size{"4 gb", 0}}) {
        EXPECT_EQ(AssetBundleReport::ParseSizeToBytes(s.text), s.bytes) << s.text;
    }
    // Each unit starts exactly at its power of 1024: 1023 is still plain bytes, 1024 becomes kb
    // with one decimal, and 1048576 becomes mb with two.
    EXPECT_EQ(AssetBundleReport::FormatBytes(1023), "1023 b");
    EXPECT_EQ(AssetBundleReport::FormatBytes(1024), "1.0 kb");
    EXPECT_EQ(AssetBundleReport::FormatBytes(1048576), "1.00 mb");
    EXPECT_FLOAT_EQ(AssetBundleReport::ParsePercent("about 12.5% of it"), 12.5f);
    EXPECT_EQ(AssetBundleReport::ParsePercent("none"), 0);
    EXPECT_TRUE(AssetBundleReport::IsTextureFile("a/B.PNG"));
    EXPECT_FALSE(AssetBundleReport::IsTextureFile("a/b.wav"));

    std::string key, atlas, size;
    // The texture format between size and name is empty here, and the name still parses. The key
    // keeps the suffix "abc", which is what separates pages of same-named atlases, while the atlas
    // name drops it.
    EXPECT_TRUE(
        AssetBundleReport::TryGetAtlasPageInfo("Built-in Texture2D: sactx-0-512x512--UI-abc", key, atlas, size));
    EXPECT_EQ(key, "UI-abc");
    EXPECT_EQ(atlas, "UI");
    EXPECT_EQ(size, "512x512");
    EXPECT_FALSE(AssetBundleReport::TryGetAtlasPageInfo("Built-in Texture2D: sactx-0-UI-abc", key, atlas, size));
    // The key still held "UI-abc" from the successful call, so an empty string shows that a failed
    // parse clears it.
    EXPECT_EQ(key, "");
    EXPECT_FALSE(AssetBundleReport::TryGetAtlasPageInfo("Assets/a.png", key, atlas, size));
}

}  // namespace
}  // namespace TivProto
