// Whole entries played by touches through the host's side of the protocol, the score checked against sums worked
// by hand: the sets are made by "CFG" keys so that an early swing is a single and a late one a home run.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/text/label.h"
#include "games/common/ui/end_screen.h"
#include "games/homerun/presentation/field_view.h"
#include "games/homerun/presentation/screens.h"
#include "games/homerun/tests/host_fixture.h"

namespace Tivra3PrimeBaseball::Testing {
namespace {

tivra::Value SinglesAndHomeRuns(int seed) {
    return Record({{"Seed", seed},
                   {"CFGBILLBOARDSETSCOUNT", 1},
                   {"CFGBILLBOARDSETSA", "cfg_setA"},
                   {"CFGSETA", "bb1b,bb1b,bb1b,bbhr,bbhr,bbhr"},
                   {"CFGPIGEONMAXNUM", 0},
                   {"CFGPOWERUPFREQUENCY", 1000}});
}

TEST(HomerunTouch, ThreeSinglesAndAGrandSlamMake33ThenAgain70) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), SinglesAndHomeRuns(11)));
    for (int round = 1; round <= 2; ++round) {
        for (int single = 0; single < 3; ++single) {
            ASSERT_TRUE(SwingAt(player, 0.6f)) << "round " << round;
            ASSERT_TRUE(UntilReady(player));
        }
        // The grand slam: its trail follows the batter round the bases and goes with him.
        ASSERT_TRUE(SwingAt(player, 0.9f));
        FieldView* view = Find<FieldView>();
        ASSERT_TRUE(view);
        int trail = 0;
        for (int frame = 0; frame < 20 * 60 && !(Loop()->State() == SubState::Pitch); ++frame) {
            player.Step(1);
            trail = std::max(trail, view->GrandSlamTrailShown());
        }
        EXPECT_GT(trail, 4) << "round " << round;
        EXPECT_EQ(view->GrandSlamTrailShown(), 0) << "round " << round;
        EXPECT_EQ(Loop()->Score().GetScore(), round == 1 ? 33 : 70);
    }
    // No more swings: five pitches go by and the game is struck out.
    ASSERT_TRUE(player.Until("scoreUpdate", 60));
    const tivra::Value score = player.Score();
    EXPECT_EQ(score["score"].AsInt(), 70);
    EXPECT_EQ(score["aborted"].ToText(), "False");
    // 70 beats both bests of 0: each reads 70, and the new lifetime best sets off the fireworks with their buzzes.
    FieldView* view = Find<FieldView>();
    DerbyScreens* screens = Find<DerbyScreens>();
    ASSERT_TRUE(view && screens && screens->endScreen);
    bool fireworks = false;
    for (int frame = 0; frame < 600; ++frame) {
        player.Step(1);
        for (const auto& shell : view->FireworkVibrations()) {
            fireworks = fireworks || shell->runVibration;
        }
    }
    EXPECT_TRUE(fireworks);
    EXPECT_EQ(screens->endScreen->dailyBest->Text(), "70");
    EXPECT_EQ(screens->endScreen->lifetimeBest->Text(), "70");
    ASSERT_TRUE(player.Tap("SUBMIT"));
    EXPECT_TRUE(player.Until("returnToContainer", 10));
}

}  // namespace
}  // namespace Tivra3PrimeBaseball::Testing
