// The tutorial's walk through its pages: each mode's own list, a page with nothing to point at passed over, and
// no press heard before the page has stood for its delay.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/bubbles/ui/tutorial_walk.h"

namespace Tivra3PrimeBubblePopper {
namespace {

std::vector<std::string> Titles(const std::vector<TutorialPage>& pages) {
    std::vector<std::string> out;
    for (const TutorialPage& p : pages) {
        out.push_back(p.title);
    }
    return out;
}

TEST(BubblesTutorial, EachModeWalksItsOwnPages) {
    EXPECT_EQ(Titles(TutorialPages(EGameMode::SuddenDeath))[2], "SUDDEN DEATH");
    EXPECT_EQ(Titles(TutorialPages(EGameMode::Puzzle))[2], "ONE HOPPER");
    EXPECT_EQ(Titles(TutorialPages(EGameMode::Blitz))[2], "BEAT THE DROP");
    EXPECT_EQ(Titles(TutorialPages(EGameMode::Daily)), Titles(TutorialPages(EGameMode::Standard)));
    EXPECT_EQ(PowerupTutorialKey("Bomb"), "_powerup_Bomb");
}

TEST(BubblesTutorial, ContinueWaitsForTheDelayAndPagesThatCannotShowArePassedOver) {
    TutorialWalk walk;
    walk.canShow = [](const TutorialPage& p) { return p.target != TutorialTarget::Collectables; };
    walk.Start({{"A"}, {"B", "", TutorialTarget::Collectables}, {"C"}}, 10.0);
    ASSERT_TRUE(walk.Active());
    EXPECT_EQ(walk.Page()->title, "A");
    EXPECT_FALSE(walk.Continue(10.5)) << "too soon";
    EXPECT_EQ(walk.CurrentPage(), 0);
    EXPECT_TRUE(walk.Continue(11.0));
    EXPECT_EQ(walk.Page()->title, "C") << "no collectables: B is passed over";
    EXPECT_FALSE(walk.Continue(11.2)) << "the next page waits its own delay";
    EXPECT_TRUE(walk.Continue(12.0));
    EXPECT_FALSE(walk.Active());

    walk.Start({{"A"}, {"B"}}, 0);
    EXPECT_FALSE(walk.Skip(0.2));
    EXPECT_TRUE(walk.Skip(1.0));
    EXPECT_FALSE(walk.Active());

    walk.canShow = [](const TutorialPage&) { return false; };
    walk.Start({{"A"}}, 0);
    EXPECT_FALSE(walk.Active()) << "nothing to show: the walk ends at once";
    walk.Start({}, 0);
    EXPECT_FALSE(walk.Active());
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
