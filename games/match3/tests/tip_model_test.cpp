// The first-game tips' model: refused while it is off, then once per player, one at a time, after the opening
// quiet period and twenty seconds apart, with the powerup's tip retried once the screen is free.

#include <gtest/gtest.h>

#include "games/match3/rules/context.h"
#include "games/match3/tests/match3_fixture.h"

namespace Tivra3PrimeMatch3 {
namespace {

class TipModelTest : public testing::Match3Fixture {
protected:
    TooltipModel& Tips() { return *Play()._tooltipModel; }
    bool Offer(TooltipType type) { return Tips().AddTooltip(type, nullptr, SuggestedSwapDirection::None); }
    void StepTo(int ms) {
        PlayUntil(ms - 20);
        if (Time() < ms) {
            Frame(ms - Time());
        }
    }
};

TEST_F(TipModelTest, WhileOffEveryOfferIsRefusedAndTheBoardsTipsCountAsShown) {
    StartGame({}, {});
    WaitIdle();
    testing::Recorder<ShowTooltipEvent> shown;
    shown.Listen(*runtime, ShowTooltipEvent::ID);
    for (int type = 0; type < int(TooltipType::None); ++type) {
        EXPECT_FALSE(Offer(TooltipType(type))) << type;
    }
    PlayUntil(Time() + 6000);
    EXPECT_TRUE(shown.seen.empty());
    EXPECT_TRUE(model->AreAllBoardTooltipsShown());
}

TEST_F(TipModelTest, TipsWaitTheirTurnAndThePowerupsTipComesBackOnce) {
    // The board's own tips were seen in an earlier game, so only the offers below compete.
    for (const char* key : {"match3TTShown", "match4OrMoreTTShown", "matchOrSwapSpecialTTShown"}) {
        sdk->storage.strings[key] = "True";
    }
    StartGame({}, {});
    WaitIdle();
    testing::Recorder<ShowTooltipEvent> shown;
    shown.Listen(*runtime, ShowTooltipEvent::ID);
    testing::Recorder<HideTooltipEvent> hidden;
    hidden.Listen(*runtime, HideTooltipEvent::ID);
    Tips().IsEnabled = true;
    Tips().OnIntroComplete();
    int quiet = Time();
    EXPECT_FALSE(Offer(TooltipType::PressHint));
    StepTo(quiet + 5000);
    ASSERT_TRUE(Offer(TooltipType::PressHint));
    ASSERT_EQ(shown.seen.size(), 1u);
    EXPECT_EQ(shown.seen[0].duration, 8000);
    EXPECT_EQ(sdk->storage.strings["pressHintTTShown"], "true");
    // One at a time; only the powerup's tip waits for another turn.
    EXPECT_FALSE(Offer(TooltipType::DestroyBlock));
    EXPECT_FALSE(Offer(TooltipType::UpgradeGemPowerUp));
    EXPECT_EQ(Tips().QueuedTooltip(), TooltipType::UpgradeGemPowerUp);
    Tips().OnHintPressed();
    ASSERT_EQ(hidden.seen.size(), 1u);
    int hide = Time();
    StepTo(hide + 19999);
    EXPECT_FALSE(Offer(TooltipType::DestroyBlock));
    EXPECT_FALSE(Tips().IsTooltipVisible);
    // Twenty seconds after the hide the queued tip is offered again and shows.
    StepTo(hide + 20000);
    ASSERT_EQ(shown.seen.size(), 2u);
    EXPECT_EQ(shown.seen[1].tooltipType, TooltipType::UpgradeGemPowerUp);
    EXPECT_EQ(Tips().QueuedTooltip(), TooltipType::None);
    // Spending the powerup hides its tip; the meter's tip needs no wait, and lasts four seconds.
    Tips().OnPowerUpActivated();
    EXPECT_FALSE(Tips().IsTooltipVisible);
    ASSERT_TRUE(Offer(TooltipType::FillPowerUpMeter));
    EXPECT_EQ(shown.seen.back().duration, 4000);
    EXPECT_FALSE(Offer(TooltipType::UpgradeGemPowerUp));
    EXPECT_EQ(Tips().QueuedTooltip(), TooltipType::UpgradeGemPowerUp);
    Tips().OnPowerUpActivated();
    EXPECT_EQ(Tips().QueuedTooltip(), TooltipType::None);
    EXPECT_TRUE(Tips().IsTooltipVisible);
    size_t hides = hidden.seen.size();
    PlayUntil(Time() + 4020);
    EXPECT_FALSE(Tips().IsTooltipVisible);
    EXPECT_EQ(hidden.seen.size(), hides + 1);
    // A tip this player has seen is refused for good, and not queued.
    PlayUntil(Time() + 20040);
    size_t before = shown.seen.size();
    EXPECT_FALSE(Offer(TooltipType::UpgradeGemPowerUp));
    EXPECT_EQ(Tips().QueuedTooltip(), TooltipType::None);
    EXPECT_TRUE(Offer(TooltipType::DestroyBlock));
    EXPECT_EQ(shown.seen.size(), before + 1);
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
