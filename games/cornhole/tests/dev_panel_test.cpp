// The developer's shot panel: hidden from the start, it mirrors the player's throw into the per-game storage as it
// changes, and its loft and spin sliders write the throw they follow. The timing's meter HUD beside it.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "games/cornhole/rules/throw_data.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/dev_shot_panel.h"
#include "games/cornhole/ui/triple_click_hud.h"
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

namespace Tivra3PrimeCornhole::Testing {
namespace {

// The meter HUD, hidden, keeps its bars where the throw's values put them: 1 - h mapped onto the meter less half a
// bar at each end, power from [0, 1] onto [2z, 1], aim from [-1, 1] onto [0, 2z]; the errors follow the current
// throw only; its grabber's touches come out as its three events.
TEST(CornholeDevPanel, TheMeterHudPlacesItsBarsByTheThrowAndRelaysItsTouches) {
    constexpr float kZero = 0.2f;  // the marker's zero height
    EXPECT_FLOAT_EQ(TripleClickHUD::BarOffset(1, 6, 480), 3);
    EXPECT_FLOAT_EQ(TripleClickHUD::BarOffset(0, 6, 480), 477);
    EXPECT_FLOAT_EQ(TripleClickHUD::BarOffset(0.5f, 6, 480), 240);
    EXPECT_FLOAT_EQ(TripleClickHUD::PowerHeight(0, kZero), 0.4f);
    EXPECT_FLOAT_EQ(TripleClickHUD::PowerHeight(1, kZero), 1);
    EXPECT_FLOAT_EQ(TripleClickHUD::AimHeight(-1, kZero), 0);
    EXPECT_FLOAT_EQ(TripleClickHUD::AimHeight(1, kZero), 0.4f);
    EXPECT_FLOAT_EQ(TripleClickHUD::AimHeight(2, kZero), 0.6f) << "unclamped";

    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 1}}), EState::AimingIdle));
    TripleClickHUD& hud = *Find<CornholeUI>()->tripleClickHUD;
    EXPECT_FALSE(hud.Owner().ActiveInHierarchy());
    GameState& gs = World()->State();
    auto offset = [](const tivra::Ref<tivra::RectTransform>& bar) { return bar->anchoredPosition.y; };
    const float meter = hud.MainBar->Size().y, bar = hud.Wagger->Size().y;
    gs.WorkingWaggerPosition.Set(0.25f);
    EXPECT_FLOAT_EQ(offset(hud.Wagger), TripleClickHUD::BarOffset(0.25f, bar, meter));
    gs.PowerTarget.Set(0.5f);
    EXPECT_FLOAT_EQ(offset(hud.PowerTarget), TripleClickHUD::BarOffset(0.7f, bar, meter));
    gs.AimTarget.Set(0);
    EXPECT_FLOAT_EQ(offset(hud.AimTarget), TripleClickHUD::BarOffset(0.2f, bar, meter));
    ThrowData* t = gs.CurrentPlayerThrow.Get();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(hud.CurrentThrowData, t);
    t->SetPowerError(0.25f);
    EXPECT_FLOAT_EQ(offset(hud.PowerRemnant), TripleClickHUD::BarOffset(0.55f, bar, meter));
    t->SetAimError(-1);
    EXPECT_FLOAT_EQ(offset(hud.AimRemnant), TripleClickHUD::BarOffset(0, bar, meter));
    // Another current throw: the old one's errors no longer move the bars.
    ThrowData other;
    gs.CurrentPlayerThrow.Set(&other);
    t->SetAimError(1);
    EXPECT_FLOAT_EQ(offset(hud.AimRemnant), TripleClickHUD::BarOffset(0, bar, meter));
    other.SetAimError(1);
    EXPECT_FLOAT_EQ(offset(hud.AimRemnant), TripleClickHUD::BarOffset(0.4f, bar, meter));
    gs.CurrentPlayerThrow.Set(t);

    std::vector<std::string> heard;
    hud.TripleClickDown.Add([&heard] { heard.push_back("down"); });
    hud.TripleClickDrag.Add([&heard](tivra::PointerEvent) { heard.push_back("drag"); });
    hud.TripleClickUp.Add([&heard] { heard.push_back("up"); });
    tivra::PointerEvent e;
    hud.BigInputGrabber->OnPointerDown(e);
    hud.BigInputGrabber->OnDrag(e);
    hud.BigInputGrabber->OnPointerUp(e);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "drag", "up"}));
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
