// The clips that the build draws for the help pages: one a page, each showing cards that move.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "games/common/clips/page_clips.h"
#include "games/freecell/scene/help_pages.h"

namespace Tivra3PrimeSolitaireFreecell {
namespace {

TEST(HelpClips, EveryPageHasAClipOfMovingCards) {
    const std::filesystem::path folder =
        std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "StreamingGameVideos" / "freecelltivra3prime";
    for (const HelpPage& page : PagesWithClips()) {
        // Light pixels on the dark ground are parts of a card face.
        const auto look = Tivra3PrimeCommon::LookAtClip(folder / page.video, 0.1, 1.9, 170);
        ASSERT_EQ(look.error, "") << page.video;
        EXPECT_GE(look.duration, 2.5) << page.video;
        EXPECT_EQ(look.width, int(kHelpPictureSize.x));
        EXPECT_GT(look.lightPixels, 3000) << page.video;
        EXPECT_GT(look.changedPixels, 2000) << page.video << " shows no move";
    }
}

// Turbo deals the Aces and the Twos home: its page shows all eight going home, each Two over its own Ace.
TEST(HelpClips, TurboShowsTheTwosGoingHomeOverTheAces) {
    for (int mode : {0, 1, 2}) {
        const HelpPage page = HelpPagesFor(mode).at(2);
        std::vector<tivra::Vec2> slots;
        for (const HelpCard& c : page.cards) {
            if (c.value == -2) {
                slots.push_back(c.at);
            }
        }
        ASSERT_EQ(slots.size(), 4u);
        std::vector<std::pair<float, int>> landings;
        int slotOfSuit[4] = {-1, -1, -1, -1};
        for (const ClipMove& m : page.moves) {
            const HelpCard& card = page.cards.at(size_t(m.piece));
            ASSERT_GE(card.value, 0);
            const int slot = int(std::find(slots.begin(), slots.end(), m.to) - slots.begin());
            ASSERT_LT(slot, 4) << "every card goes to a home slot";
            // Each suit has one home: a Two goes where its Ace went.
            int& suitSlot = slotOfSuit[card.value / 13];
            EXPECT_TRUE(suitSlot == -1 || suitSlot == slot) << card.value;
            suitSlot = slot;
            landings.push_back({m.start + m.duration, card.value});
        }
        std::sort(landings.begin(), landings.end());
        std::vector<int> ranks;
        ranks.reserve(landings.size());
        for (const auto& l : landings) {
            ranks.push_back(l.second % 13);
        }
        if (mode == 2) {
            EXPECT_EQ(ranks, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1})) << "Aces home, then the Twos on them";
            EXPECT_EQ(page.video, "help_turbo.mp4");
        } else {
            EXPECT_EQ(ranks, (std::vector<int>{0, 0, 0, 0})) << "only the Aces start the other modes";
        }
    }
}

}  // namespace
}  // namespace Tivra3PrimeSolitaireFreecell
