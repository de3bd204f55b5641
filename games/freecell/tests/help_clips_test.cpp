// The clips that the build draws for the help pages: one a page, each showing cards that move.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/ui.h"
#include "games/common/clips/page_clips.h"
#include "games/freecell/scene/help_pages.h"
#include "games/freecell/ui/help_clip.h"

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

// The clock's page shows a clock that runs while the Kings rise, stops as the second lands, and only then shows the
// bonus that its seconds left are worth; no other page has a clock.
TEST(HelpClips, TheClockRunsUntilTheLastKingLandsAndThenShowsItsBonus) {
    const HelpPage* clockPage = nullptr;
    const std::vector<HelpPage> pages = HelpPagesFor(0);
    for (int mode : {0, 1, 2}) {
        for (const HelpPage& page : HelpPagesFor(mode)) {
            EXPECT_EQ(page.clock.has_value(), page.title == "BEAT THE CLOCK") << page.title;
        }
    }
    for (const HelpPage& page : pages) {
        clockPage = page.clock ? &page : clockPage;
    }
    ASSERT_TRUE(clockPage);
    float lastLanding = 0;
    for (const ClipMove& m : clockPage->moves) {
        lastLanding = std::max(lastLanding, m.start + m.duration);
    }
    EXPECT_NEAR(clockPage->clock->stops, lastLanding, 0.05f);
    EXPECT_LT(clockPage->clock->stops + 0.5f, clockPage->loop) << "the bonus shows for a while before the loop ends";

    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Pages");
    tivra::Ui canvas = tivra::Ui::Screen(scene, "Canvas");
    tivra::Ui picture = canvas.Child("Picture");
    picture.At({0.5f, 0.5f}, {0, 0}, kHelpPictureSize);
    HelpClip* clip = BuildHelpPicture(picture, *clockPage);
    ASSERT_TRUE(clip && clip->clock.time && clip->clock.bonus);
    auto step = [](float seconds) { tivra::Engine::Get().StepFrames(int(seconds * 30 + 0.5f), 1.0f / 30); };
    clip->Restart();
    EXPECT_EQ(clip->clock.time->Text(), "1:30");
    EXPECT_EQ(clip->clock.bonus->LocalScale().x, 0);
    step(0.55f);
    EXPECT_EQ(clip->clock.time->Text(), "1:25") << "it runs a second every tenth of a second of the loop";
    EXPECT_EQ(clip->clock.bonus->LocalScale().x, 0) << "no bonus while the clock runs";
    step(1.4f);
    EXPECT_EQ(clip->clock.time->Text(), "1:19") << "it stopped when the second King landed";
    EXPECT_NEAR(clip->clock.bonus->LocalScale().x, 1, 0.01f);
    const tivra::SceneObject* value = clip->clock.bonus->Find("Value");
    ASSERT_TRUE(value);
    const auto* bonus = value->GetComponentsInChildren<tivra::Label>(true).front();
    EXPECT_EQ(bonus->Text(), "+474") << "79 seconds at the default 6 points";
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeSolitaireFreecell
