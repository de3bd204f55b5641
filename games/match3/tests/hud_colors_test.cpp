// The heads-up display's colour groups: a colour fades in over a tenth of a second keeping each picture's alpha,
// the backing at half; a cover-only colour leaves the rest; party time tints every group and greys the clock.

#include <gtest/gtest.h>

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "games/match3/tests/host_fixture.h"
#include "games/match3/ui/hud.h"
#include "games/match3/world/hud_color_system.h"

namespace Tivra3PrimeMatch3 {
namespace {

using namespace Testing;
using tivra::Color;

void ExpectRgb(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-3f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-3f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-3f) << what;
}

struct Match3HudColors : ::testing::Test {
    Player player;
    Match3Screens* screens = nullptr;
    void SetUp() override {
        Register();
        player.Boot();
        player.Launch(kGame, Record({{"L", "0"}}), Record({{"Seed", 7}, {"PU", "1"}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        player.Step(60);
        PressIntoPlay(player);
        screens = Find<Match3Screens>();
        ASSERT_TRUE(screens && screens->hudRoot);
        for (int i = 0; i < 600 && !(screens->hudRoot->ActiveSelf() && screens->hud->BoardColors()); ++i) {
            player.Step(1);
        }
        ASSERT_TRUE(screens->hudRoot->ActiveSelf());
    }
};

TEST_F(Match3HudColors, AColourFadesInKeepingAlphaAndHalvesTheBacking) {
    // The powerup meter's group (the level bar's takes the game's charges meanwhile).
    HudColorSystem& meter = *screens->hud->skillBarColors.TryGet();
    ASSERT_EQ(meter.coverImages.size(), 1u);
    ASSERT_EQ(meter.backingImages.size(), 1u);
    auto* fill = dynamic_cast<tivra::Image*>(meter.coverImages[0].TryGet());
    auto* track = dynamic_cast<tivra::RoundedBox*>(meter.backingImages[0].TryGet());
    ASSERT_TRUE(fill && track);
    fill->color = fill->color.WithAlpha(0.7f);
    const Color red(1, 0.2f, 0.1f, 1);
    meter.SetColor(red, false);
    player.Step(2);
    // Part of the way after two frames, there after a tenth of a second.
    EXPECT_GT(fill->color.g, 0.2f + 1e-3f);
    player.Step(6);
    ExpectRgb(fill->color, red, "fill");
    EXPECT_FLOAT_EQ(fill->color.a, 0.7f);
    ExpectRgb(track->look.top, Color(0.5f, 0.1f, 0.05f, 1), "backing");
    ExpectRgb(track->look.bottom, Color(0.25f, 0.05f, 0.025f, 1), "backing's foot");
    // Cover only: the backing keeps its colour.
    const Color blue(0.1f, 0.3f, 1, 1);
    meter.SetColor(blue, true);
    player.Step(8);
    ExpectRgb(fill->color, blue, "fill");
    ExpectRgb(track->look.top, Color(0.5f, 0.1f, 0.05f, 1), "backing");
    // Back to the bases.
    meter.ResetColor();
    player.Step(8);
    ExpectRgb(fill->color, meter.CoverBaseColor, "fill");
    ExpectRgb(track->look.top, meter.BackingBaseColor, "backing");
    EXPECT_FLOAT_EQ(fill->color.a, 0.7f);
}

TEST_F(Match3HudColors, PartyTimeTintsEveryGroupAndGreysTheClock) {
    auto* top = dynamic_cast<tivra::RoundedBox*>(screens->hud->upperHudColors->coverImages[0].TryGet());
    auto* frame = dynamic_cast<tivra::SpriteRenderer*>(screens->hud->BoardColors()->coverImages[0].TryGet());
    tivra::Label* clock = screens->clock.TryGet();
    ASSERT_TRUE(top && frame && clock);
    const Color topBase = top->look.top;
    // Once the board has come in (a hidden picture keeps its colour).
    for (int i = 0; i < 600 && !frame->Owner().ActiveInHierarchy(); ++i) {
        player.Step(1);
    }
    screens->hud->SetPartyTimeColors(false);
    player.Step(8);
    ExpectRgb(top->look.top, screens->hud->HudPartyColor, "top panel");
    ExpectRgb(frame->color, screens->hud->HudPartyColor, "board frame");
    ExpectRgb(clock->color, screens->hud->HudGreyColor, "clock");
    for (const auto* g : {screens->hud->upperHudAltColors.TryGet(), screens->hud->skillBarColors.TryGet()}) {
        for (const auto& image : g->coverImages) {
            if (image->Owner().ActiveInHierarchy()) {
                ExpectRgb(HudColorSystem::ColorOf(*image.TryGet()), screens->hud->HudPartyColor, "group");
            }
        }
    }
    // The endless party time at the end gives the clock the party's colour.
    screens->hud->SetPartyTimeColors(true);
    player.Step(8);
    ExpectRgb(clock->color, screens->hud->HudPartyColor, "clock");
    screens->hud->ClearPartyTimeColors();
    player.Step(8);
    ExpectRgb(top->look.top, topBase, "top panel");
    ExpectRgb(frame->color, Color::White(), "board frame");
    ExpectRgb(clock->color, Color::White(), "clock");
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
