// The rules pages' clips that the build draws: one for each move a page shows, in each skin, with gems that move.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "games/common/clips/page_clips.h"
#include "games/match3/ui/rules_pages.h"

namespace Tivra3PrimeMatch3 {
namespace {

TEST(RulesClips, EveryMoveHasAClipOfMovingGemsInEachSkin) {
    const std::filesystem::path folder =
        std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "StreamingGameVideos" / "match3tivra3prime";
    for (const RulesPage* page : PagesWithClips()) {
        for (const char* prefix : {"gem_jwl_", "gem_spc_"}) {
            const std::string file = RulesClipFile(*page, prefix);
            // Light pixels on the dark slab are parts of gems.
            const auto look = Tivra3PrimeCommon::LookAtClip(folder / file, 0.1, 1.0, 120);
            ASSERT_EQ(look.error, "") << file;
            EXPECT_GE(look.duration, 2.5) << file;
            EXPECT_EQ(look.width, int(kRulesClipSize.x)) << file;
            EXPECT_GT(look.lightPixels, 1000) << file;
            EXPECT_GT(look.changedPixels, 1500) << file << " shows no move";
        }
    }
}

// Every page of every kind of game names a clip that the build makes, and the pages of a kind differ.
TEST(RulesClips, EveryPageOfEveryGameHasOne) {
    std::set<std::string> made;
    for (const RulesPage* page : PagesWithClips()) {
        made.insert(page->clip);
    }
    for (bool wrapping : {false, true}) {
        for (bool legacy : {false, true}) {
            for (int mode : {0, 1, 2}) {
                for (const auto& set :
                     {HowToPlayPages(wrapping, legacy, mode), HowToWinPages(wrapping, legacy, mode)}) {
                    ASSERT_EQ(set.size(), 3u);
                    std::set<std::string> titles;
                    for (const RulesPage* page : set) {
                        EXPECT_TRUE(made.count(page->clip)) << page->title;
                        titles.insert(page->title);
                    }
                    EXPECT_EQ(titles.size(), 3u);
                }
            }
        }
    }
    // Six kinds of game, each with pages of its own, to play and to win: wrapping; the legacy rules daily, turbo
    // and plain; without them turbo, and plain or daily.
    struct Kind {
        bool wrapping, legacy;
        int mode;
    };
    const Kind kinds[] = {{true, false, 0}, {false, true, 1},  {false, true, 2},
                          {false, true, 0}, {false, false, 2}, {false, false, 0}};
    for (bool win : {false, true}) {
        std::set<std::vector<const RulesPage*>> sets;
        for (const Kind& k : kinds) {
            sets.insert(win ? HowToWinPages(k.wrapping, k.legacy, k.mode)
                            : HowToPlayPages(k.wrapping, k.legacy, k.mode));
        }
        EXPECT_EQ(sets.size(), 6u) << (win ? "to win" : "to play");
    }
    EXPECT_EQ(HowToWinPages(false, false, 1), HowToWinPages(false, false, 0)) << "plain and daily share theirs";
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
