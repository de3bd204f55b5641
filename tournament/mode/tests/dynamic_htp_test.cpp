// The downloadable how-to-play pages' files: the manifest's lines, a tutorial's pages, and the seen versions kept
// across launches.

#include "tournament/mode/lobby/dynamic_htp_mgr.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace TivSuperTournament {
namespace {

// Checks the three text forms behind the how-to-play pages: a manifest with a name, version and
// path on each line, a tutorial in JSON, and the seen versions as pairs joined by semicolons.
// Malformed entries are dropped and the rest is kept, but a tutorial without a Pages array is
// refused whole. Only the last test needs the engine, for its component.
TEST(DynamicHtp, ReadsTheManifestsLinesAsPublished) {
    const DynamicHtpManifest manifest = DynamicHtpManifest::Parse(
        "Survivor,3,survivor.json\nShort,2\nZero,x,zero.json\nWide,7,wide.json,extra\n"
        "Crlf,1,crlf.json\r\n");
    ASSERT_EQ(manifest.Singles.size(), 4u) << "a line of two fields is skipped";
    EXPECT_EQ(manifest.Singles[0].Name, "Survivor");
    EXPECT_EQ(manifest.Singles[0].Version, 3);
    EXPECT_EQ(manifest.Singles[0].Path, "survivor.json");
    EXPECT_EQ(manifest.Singles[1].Version, 0) << "a version that is no number is 0";
    EXPECT_EQ(manifest.Singles[2].Path, "wide.json") << "fields after the third are ignored";
    EXPECT_EQ(manifest.Singles[3].Path, "crlf.json\r") << "nothing is trimmed";
}

TEST(DynamicHtp, ReadsATutorialsPagesAndRefusesOneWithoutAList) {
    std::optional<Htp> htp = Htp::Read(
        R"({"Name": "Survivor", "Pages": [{"PrefabName": "Picture", "Title1": "T", "Text1": 5, "Image1": "a.png",)"
        R"( "Image1OffsetX": 0, "Image1OffsetY": 40, "Image1SizeX": 400, "Image1SizeY": 260}, 7, {"Title1": "Two"}]})");
    ASSERT_TRUE(htp.has_value());
    EXPECT_EQ(htp->Name, "Survivor");
    // The list holds three elements and the bare 7 is dropped, so the page titled Two moves up to
    // index 1.
    ASSERT_EQ(htp->Pages.size(), 2u) << "an element that is no object is skipped";
    const HtpPage& page = htp->Pages[0];
    EXPECT_EQ(page.PrefabName, "Picture");
    EXPECT_EQ(page.Text1, "") << "a text member that holds a number reads as no text";
    EXPECT_EQ(page.Image1, "a.png");
    EXPECT_FLOAT_EQ(page.Image1OffsetX, 0);
    EXPECT_FLOAT_EQ(page.Image1OffsetY, 40);
    EXPECT_FLOAT_EQ(page.Image1SizeX, 400);
    for (const char* bad : {"", "[1]", R"({"Name": "x"})", R"({"Pages": {}})", "{not json"}) {
        EXPECT_FALSE(Htp::Read(bad).has_value()) << bad;
    }
}

TEST(DynamicHtp, KeepsTheSeenVersionsAsNamedPairs) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("HtpSeen");
    auto* mgr = scene.CreateObject("Mgr")->AddComponent<DynamicHtpMgr>();
    std::string stored = "Survivor,3;;bad;Other,x;Three,1,2;Progressive,12";
    // Both callbacks work on the one string, and they must be set before Initialize, which reads
    // it.
    mgr->loadSeen = [&] { return stored; };
    mgr->saveSeen = [&](const std::string& text) { stored = text; };
    mgr->Initialize();
    // Four of the six pieces are dropped: the empty one, bad, Other,x and Three,1,2. A version
    // that is no number loses its pair here, whereas the manifest keeps the line with version 0.
    ASSERT_EQ(mgr->HtpsSeen.size(), 2u);
    EXPECT_EQ(mgr->HtpsSeen.at("Survivor"), 3);
    EXPECT_EQ(mgr->HtpsSeen.at("Progressive"), 12);
    mgr->SetHtpSeen("Survivor", 4);
    mgr->SetHtpSeen("Variable", 1);
    // The text is written anew from the map, so the dropped pieces are gone. An updated name keeps
    // its place and a new one goes to the end.
    EXPECT_EQ(stored, "Survivor,4;Progressive,12;Variable,1");
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace TivSuperTournament
