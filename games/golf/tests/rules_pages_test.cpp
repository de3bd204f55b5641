// The rules of each mode: its own set of pages, each streaming the build's clip of its lesson over the lesson played
// live, and the pages' clicks and closing sound.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/content/streaming_video_player.h"
#include "framework/content/video_preload_manager.h"
#include "games/common/clips/page_clips.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/golf/tests/host_fixture.h"
#include "games/golf/ui/how_to_play_pop_up.h"
#include "games/golf/ui/rules_pictures.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

TEST(GolfRulesClips, EveryLessonsClipShowsTheCourseInMotion) {
    // The clips are read from the bundles in the build tree, so this test needs the streaming
    // video bundle built first. A clip that was never produced stops the test at the error check
    // below.
    const std::filesystem::path folder =
        std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "StreamingGameVideos" / "golftivra3prime";
    // Collects the distinct names. Two lessons mapped to one file would leave this set smaller
    // than kRulesClipCount, which the last check reports.
    std::set<std::string> files;
    for (int i = 0; i < kRulesClipCount; ++i) {
        // The cast from a plain index relies on the RulesClip values running without gaps from 0
        // to kRulesClipCount - 1. A lesson added outside that range would not be looked at here.
        const std::string file = RulesClipFile(RulesClip(i));
        files.insert(file);
        const auto look = Tivra3PrimeCommon::LookAtClip(folder / file, 0.2, 1.6, 170);
        // An unreadable clip ends the test here, because the measurements below would mean nothing
        // for it. Those are EXPECTs, so one run lists each shortcoming of a readable clip.
        ASSERT_EQ(look.error, "") << file;
        EXPECT_GE(look.duration, 2.5) << file;
        EXPECT_EQ(look.width, int(kRulesClipSize.x)) << file;
        EXPECT_EQ(look.height, int(kRulesClipSize.y)) << file;
        EXPECT_GT(look.lightPixels, 150) << file;
        EXPECT_GT(look.changedPixels, 100) << file << " shows no move";
    }
    EXPECT_EQ(files.size(), size_t(kRulesClipCount)) << "a file a lesson";
}

// Compares the sets by address as well as by content, so a copy with equal pages would fail. The
// two turbo rows point at the same vector, which is how the sharing is proved.
TEST(GolfRulesPages, EachModeHasItsOwnSetAndBothTurboModesShareOne) {
    struct Case {
        EGameMode mode;
        const std::vector<HowToPlayPopUp::Page>* set;
        const char* first;
        // Whether the set must hold a page with the Swing clip. The two putting modes must not
        // have one, while TurboPutt does because it shares the turbo set.
        bool swing;
    };
    const Case cases[] = {
        {EGameMode::Standard, &HowToPlayPopUp::_pagesStandard, "THE ROUND", true},
        {EGameMode::Hybrid, &HowToPlayPopUp::_pagesHybrid, "THE ROUND", true},
        {EGameMode::SpeedGolf, &HowToPlayPopUp::_pagesSpeedGolf, "SPEED GOLF", true},
        {EGameMode::PuttingGreen, &HowToPlayPopUp::_pagesPuttingGreen, "PUTTING", false},
        {EGameMode::DailyPutt, &HowToPlayPopUp::_pagesDailyPutt, "DAILY PUTT", false},
        {EGameMode::TurboDrive, &HowToPlayPopUp::_pagesTurbo, "ONE SHOT", true},
        {EGameMode::TurboPutt, &HowToPlayPopUp::_pagesTurbo, "ONE SHOT", true},
    };
    for (const Case& c : cases) {
        // Must stay a reference: with a plain auto this would be a copy, and the address check on
        // the next line would fail for each mode.
        const auto& pages = HowToPlayPopUp::GetPagesByGameMode(c.mode);
        EXPECT_EQ(&pages, c.set) << GameModeName(c.mode);
        // Guards the front() call below, which is undefined on an empty vector.
        ASSERT_FALSE(pages.empty());
        EXPECT_STREQ(pages.front().title, c.first);
        // Declared inside the loop so that a lesson found in one mode's set does not carry over to
        // the next mode.
        bool swing = false, targets = false;
        for (const auto& page : pages) {
            swing |= page.clip == RulesClip::Swing;
            targets |= page.clip == RulesClip::Targets;
        }
        EXPECT_EQ(swing, c.swing) << GameModeName(c.mode);
        EXPECT_EQ(targets, c.mode == EGameMode::Hybrid) << "only hybrid holes have range targets";
    }
    // A mode without a set throws instead of falling back to another mode's pages.
    EXPECT_THROW(HowToPlayPopUp::GetPagesByGameMode(EGameMode(9)), std::out_of_range);
    // The list name is the mode's name, an underscore and the skin's. TurboPutt keeps its own name
    // here even though its pages are the shared turbo ones.
    EXPECT_EQ(HowToPlayPopUp::GetPreloadListName(EGameMode::Standard, ESkin::ZW), "Standard_ZW");
    EXPECT_EQ(HowToPlayPopUp::GetPreloadListName(EGameMode::TurboPutt, ESkin::PN), "TurboPutt_PN");
}

// A fresh player's PLAY GAME shows the hybrid rules first: each page streams its own lesson, each Next clicks, and
// the last page's PLAY GAME closes them as a menu closes and starts the round.
TEST(GolfRulesPages, TheFirstRulesStreamTheirLessonsClickAsTheyTurnAndCloseLikeAMenu) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "HYBRID"}, {"NH", 1}}),
                         Record({{"Seed", 42}, {"GMSR", "HYBRID"}, {"T", 300}})));
    player.Step(30);
    ASSERT_TRUE(player.Tap("SKIP"));
    player.Step(2);
    ASSERT_TRUE(player.Tap("PLAY GAME"));
    player.Step(5);
    auto* pager = Find<Tivra3PrimeCommon::HowToPlayPager>();
    // playSound must already be set, since the wrapper installed below calls it on every sound.
    ASSERT_TRUE(pager && pager->IsOpen() && pager->playSound);
    std::vector<std::string> sounds;
    // The init-capture copies the current handler before the assignment replaces it, so inner is
    // the original and not the wrapper itself. Sounds are recorded and still played. Taps made
    // before this point, such as the menu's PLAY GAME, are not in the list.
    pager->playSound = [&sounds, inner = pager->playSound](const char* key) {
        sounds.emplace_back(key);
        inner(key);
    };
    const auto& set = HowToPlayPopUp::_pagesHybrid;
    // The loop uses one index for both the pager's pages and the set, so their counts must agree
    // first.
    ASSERT_EQ(pager->PageCount(), int(set.size()));
    for (size_t page = 0; page < set.size(); ++page) {
        // Gives the page time to turn and its video time to show before either is checked.
        player.Step(30);
        ASSERT_EQ(pager->Page(), int(page));
        auto* shown = pager->pages[page]->GetComponentInChildren<Tivra3PrimeCommon::HelpPageVideo>();
        ASSERT_TRUE(shown) << page;
        EXPECT_EQ(shown->videoPlayer->videoFileName, RulesClipFile(set[page].clip)) << page;
        EXPECT_TRUE(shown->VideoShowing()) << page;
        // The rules' own button: "Next", and on their last page "PLAY GAME".
        const auto next = SpotOf(player, "NextSpot");
        // The spot is dereferenced for the tap, so a missing button has to stop the test here.
        ASSERT_TRUE(next) << page;
        player.Tap(*next);
    }
    player.Step(6);
    EXPECT_FALSE(pager->IsOpen());
    // One click for each page but the last, then the closing sound in place of a click. A set of
    // four pages would give three clicks and one close.
    std::vector<std::string> expected(set.size() - 1, "SoundGeneralButtonSound");
    expected.emplace_back("SoundSettingsMenuClose");
    EXPECT_EQ(sounds, expected);
    EXPECT_NE(player.Until("startGame", 5), nullptr);
}

// As the assets come, the clips of the entry's rules pages are prepared, in page order, from the preloader's list
// named for the mode and skin; the list stands under both skins' names, and nothing else is prepared.
TEST(GolfRulesPages, TheModesRulesClipsArePreparedAheadAsTheAssetsCome) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "HYBRID"}, {"NH", 1}}),
                         Record({{"Seed", 42}, {"GMSR", "HYBRID"}, {"T", 300}})));
    player.Step(30);
    auto* preloader = Find<TivProto::VideoPreloadManager>();
    auto* pager = Find<Tivra3PrimeCommon::HowToPlayPager>();
    ASSERT_TRUE(preloader && pager);
    // The pager has not been opened at this point, so whatever is ready below was prepared ahead
    // and not by showing a page.
    EXPECT_FALSE(pager->IsOpen());
    const auto& set = HowToPlayPopUp::_pagesHybrid;
    ASSERT_EQ(pager->PageCount(), int(set.size()));
    // Equal counts, together with the page-by-page match below, rule out a prepared player that
    // belongs to no page.
    ASSERT_EQ(preloader->preloadedPlayers.size(), set.size());
    std::vector<TivProto::VideoPreloadBase*> pages;
    for (size_t page = 0; page < set.size(); ++page) {
        // The pages are not open yet, so this lookup passes true, which the lookup on an open page
        // in the previous test does not need.
        auto* video = pager->pages[page]->GetComponentInChildren<Tivra3PrimeCommon::HelpPageVideo>(true);
        ASSERT_TRUE(video && video->videoPlayer) << page;
        pages.push_back(video->videoPlayer.TryGet());
        // Compares pointers: the preloader must hold the very players that sit on the pages.
        // Preparing other players with the same file would not help when a page opens.
        EXPECT_EQ(preloader->preloadedPlayers[page].TryGet(), pages.back()) << page;
        EXPECT_EQ(video->videoPlayer->videoFileName, RulesClipFile(set[page].clip)) << page;
        EXPECT_TRUE(video->videoPlayer->IsReady()) << page << ": the build's clip is at hand before the page opens";
    }
    std::set<std::string> names;
    for (const auto& list : preloader->preloadOptions) {
        names.insert(list.name);
        ASSERT_EQ(list.videoPlayersInOrder.size(), pages.size()) << list.name;
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(list.videoPlayersInOrder[i].TryGet(), pages[i]) << list.name << " " << i;
        }
    }
    EXPECT_EQ(names, (std::set<std::string>{"Hybrid_ZW", "Hybrid_PN"}));

    // The two turbo modes share their pages, so their lists stand under both names; a list given again replaces.
    HowToPlayPopUp::GivePreloadLists(*preloader, EGameMode::TurboPutt, {});
    // Hybrid already has filled lists from the launch. Giving it an empty one must empty both, or
    // the check in the loop below fails.
    HowToPlayPopUp::GivePreloadLists(*preloader, EGameMode::Hybrid, {});
    names.clear();
    for (const auto& list : preloader->preloadOptions) {
        names.insert(list.name);
        EXPECT_TRUE(list.videoPlayersInOrder.empty()) << list.name;
    }
    // Two names remain from Hybrid and the single TurboPutt call adds four, two modes times two
    // skins.
    EXPECT_EQ(names, (std::set<std::string>{"Hybrid_ZW", "Hybrid_PN", "TurboDrive_ZW", "TurboDrive_PN", "TurboPutt_ZW",
                                            "TurboPutt_PN"}));
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
