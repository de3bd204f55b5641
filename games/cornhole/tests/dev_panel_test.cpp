// The developer's shot panel: hidden from the start, it mirrors the player's throw into the per-game storage as it
// changes, and its loft and spin sliders write the throw they follow.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/slider.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/dev_shot_panel.h"
#include "games/cornhole/world/game_state.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

TEST(CornholeDevPanel, HiddenItMirrorsTheThrowAndItsLoftAndSpinSlidersWriteIt) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}}), EState::AimingIdle));
    player.Step(2);
    DbgShotHUD& hud = *Find<CornholeUI>()->devShotPanel;
    EXPECT_FALSE(hud.panel->ActiveInHierarchy());
    ThrowData* t = World()->State().CurrentPlayerThrow.Get();
    ASSERT_NE(t, nullptr);
    auto& storage = Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage();
    EXPECT_FLOAT_EQ(storage.GetFloat(DbgShotHUD::kLoft, 35), t->WorkingLoftN());
    EXPECT_FLOAT_EQ(storage.GetFloat(DbgShotHUD::kPower, -1), World()->State().PowerTarget.Get());

    hud.SpinRow->Slider->SetValue(-0.4f);
    hud.LoftRow->Slider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(t->WorkingSpin(), -0.4f);
    EXPECT_FLOAT_EQ(t->WorkingLoftN(), 0.75f);
    player.Step(1);
    EXPECT_FLOAT_EQ(storage.GetFloat(DbgShotHUD::kSpin, 0), -0.4f);
    EXPECT_FLOAT_EQ(storage.GetFloat(DbgShotHUD::kLoft, 35), 0.75f);
    EXPECT_EQ(hud.LoftRow->Text->Text(), "LoftN : 0.75");

    // Moved by the game, the sliders follow the throw without writing it back.
    t->SetWorkingSpin(0.3f);
    player.Step(1);
    EXPECT_FLOAT_EQ(hud.SpinRow->Slider->Value(), 0.3f);
    EXPECT_FLOAT_EQ(storage.GetFloat(DbgShotHUD::kSpin, 0), 0.3f);
    EXPECT_EQ(storage.GetInt(DbgShotHUD::kResetShotParams, 1), 1) << "its switches keep their defaults";
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
