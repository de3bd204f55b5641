// The skill bar over the powerup meter: a charge's shimmer, the ready loops and their sound's count, and the bar
// at rest again once the powerup is spent.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "games/match3/tests/host_fixture.h"
#include "games/match3/ui/hud.h"
#include "games/match3/ui/skill_bar.h"

namespace Tivra3PrimeMatch3 {
namespace {

using namespace Testing;

TEST(Match3SkillBar, ChargesShimmersThenLoopsWhileReady) {
    Player player;
    Register();
    player.Boot();
    // A run with the powerup, whose meter carries the bar.
    player.Launch(kGame, Record({{"L", "0"}}), Record({{"Seed", 7}, {"PU", "1"}}));
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(60);
    PressIntoPlay(player);
    Match3Screens* screens = Find<Match3Screens>();
    ASSERT_TRUE(screens && screens->hud && screens->hud->skillBar && screens->hudRoot);
    for (int i = 0; i < 600 && !screens->hudRoot->ActiveSelf(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(screens->hud->skillBar->Owner().ActiveInHierarchy());
    SkillBar& bar = *screens->hud->skillBar.TryGet();
    // The bar finds its animation's events on the animated object.
    SkillBarAnimEvents* found = bar.animCon ? bar.animCon->GetComponent<SkillBarAnimEvents>() : nullptr;
    ASSERT_NE(found, nullptr);
    SkillBarAnimEvents& events = *found;
    auto glowsShown = [&bar] {
        int n = 0;
        for (const auto& g : bar.powerupPreviewGlows) {
            n += g->Owner().ActiveSelf() ? 1 : 0;
        }
        return n;
    };
    ASSERT_EQ(bar.powerupPreviewGlows.size(), 5u);

    // A fill short of full charges: the shimmer runs along the bar, and the bar takes updates again after it.
    bar.SetAnimStateByFill(0.4f);
    EXPECT_TRUE(bar.GetBool("isCharging"));
    EXPECT_FALSE(bar.GetBool("allowUpdate"));
    player.Step(10);
    EXPECT_TRUE(bar.shimmer->Owner().ActiveSelf());
    player.Step(30);
    EXPECT_TRUE(bar.GetBool("allowUpdate"));
    EXPECT_FALSE(bar.shimmer->Owner().ActiveSelf());
    EXPECT_EQ(glowsShown(), 0);
    // The same fill again changes nothing.
    bar.SetAnimStateByFill(0.4f);
    EXPECT_TRUE(bar.GetBool("allowUpdate"));

    // Full: every glow and the ring show, and the loops count round the authored three, the sound on the first.
    ASSERT_EQ(GameProtoWorld::Find()->tuning.LoopsToPlayPowerUpReadySound, 3);
    events.currentPUReadyLoops = 2;
    bar.SetAnimStateByFill(1);
    EXPECT_TRUE(bar.GetBool("isReady"));
    EXPECT_FALSE(bar.GetBool("isCharging"));
    EXPECT_EQ(glowsShown(), 5);
    EXPECT_EQ(events.currentPUReadyLoops, 0);
    player.Step(1);
    EXPECT_TRUE(bar.readyRing->Owner().ActiveSelf());
    EXPECT_EQ(events.currentPUReadyLoops, 1);
    std::vector<int> counts;
    for (int loop = 0; loop < 4; ++loop) {
        player.Step(48);  // a loop of 0.8 s
        counts.push_back(events.currentPUReadyLoops);
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 0, 1, 2}));

    // Spent: the meter empties and the bar stops looping.
    bar.SetAnimStateByFill(0);
    player.Step(2);
    EXPECT_FALSE(bar.GetBool("isReady"));
    EXPECT_FALSE(bar.readyRing->Owner().ActiveSelf());
    const int after = events.currentPUReadyLoops;
    player.Step(120);
    EXPECT_EQ(events.currentPUReadyLoops, after);
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
