// The prize meter's two places: behind the heads-up line in play, and over the screens' scrims once the line is
// gone, keeping its spot on the screen through either move.

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/common/hud/prize_meter.h"
#include "games/golf/ui/payout_display.h"
#include "sdk/bridge/payout_table.h"

namespace Tivra3PrimeGolf {
namespace {

// Both tests build a canvas by hand, put a PayoutDisplay on it and drive it through the engine's
// frame steps. The first hands the display two holders, moves it from one to the other and checks
// its parent, its spot on the screen and the holders' drawing order. The second feeds scores
// through the display and reads the results off its meter. The engine is one shared instance, so
// each test resets it before building its scene and again at its end.
TEST(GolfPayoutDisplay, TheMeterMovesBehindTheHudAndOverTheScrimsInPlace) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Payout");
    tivra::Ui canvas = tivra::Ui::Screen(scene);
    tivra::Ui behind = canvas.Child("PayoutBehindHud");
    behind.Fill();
    tivra::Ui hud = canvas.Child("Hud");
    hud.At({0.5f, 1}, {0, -78}, {510, 120});
    PayoutDisplay* display = PayoutDisplay::Build(canvas);
    tivra::Ui above = canvas.Child("PayoutAboveScrim");
    above.Fill();
    // The scrim is added after the holder meant to cover it, so the order checked below can only
    // come from SetAboveScrim moving that holder to the end of the canvas.
    tivra::Ui scrim = canvas.Child("Scrim");
    scrim.Fill();
    display->behindHudTransfrom = tivra::Ref<tivra::SceneObject>(behind.Object());
    display->aboveScrimTransfrom = tivra::Ref<tivra::SceneObject>(above.Object());
    display->Owner().SetActive(true);
    tivra::Engine::Get().StepFrames(1);
    // Read after a stepped frame, as the second reading is, so the two compare like with like.
    const tivra::RectF before = display->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();

    display->SetBehindHUD();
    EXPECT_EQ(display->Owner().Parent(), behind.Object());
    tivra::Engine::Get().StepFrames(1);
    const tivra::RectF underHud = display->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    EXPECT_EQ(underHud.x, before.x);
    EXPECT_EQ(underHud.y, before.y);

    display->SetAboveScrim();
    EXPECT_EQ(display->Owner().Parent(), above.Object());
    EXPECT_EQ(above.Object()->SiblingIndex(), int(canvas.Object()->ChildCount()) - 1) << "over the scrim";
    EXPECT_LT(behind.Object()->SiblingIndex(), hud.Object()->SiblingIndex()) << "drawn before the line";
    tivra::Engine::Get().Reset();
}

// A delayed change waits its game time before the bar runs; a change shown at once sets the bar and keeps the
// place; cleared, the meter hides.
TEST(GolfPayoutDisplay, ADelayedChangeWaitsItsTimeAndAnImmediateOneSetsTheBarAtOnce) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Payout");
    tivra::Ui canvas = tivra::Ui::Screen(scene);
    PayoutDisplay* display = PayoutDisplay::Build(canvas);
    Tivra3PrimeAPI::PayoutTable table;
    // Each row is a place, its prize and the score that earns it. The bar fills between
    // neighbouring scores: 1500 is half way from 1000 to 2000, and 2500 half way from 2000 to
    // 3000, so both give 0.5.
    table.payouts = {{1, 50, 3000}, {2, 20, 2000}, {3, 10, 1000}};
    Tivra3PrimeCommon::PrizeMeter* meter = display->meter.Get();
    meter->Initialize(table);
    display->Owner().SetActive(true);
    const auto step = [](int frames) { tivra::Engine::Get().StepFrames(frames, 1.0f / 60); };
    display->UpdateScoreDisplayDelayed(1500, 1.0f);
    // 54 frames of 1/60 s are 0.9 s, short of the delay; the 12 after them make 1.1 s, just past
    // it.
    step(54);
    EXPECT_EQ(meter->TargetFill(), 0) << "not before its second";
    step(12);
    EXPECT_FLOAT_EQ(meter->TargetFill(), 0.5f);
    step(120);
    EXPECT_EQ(meter->PayoutIndex(), 2) << "the bar ran through place 3";

    display->OnScoreDisplayChangedImmediate(2500);
    // No frame is stepped after the call, so the bar itself, not just its target, must already
    // stand at the new fill.
    EXPECT_FLOAT_EQ(meter->fill->fillAmount, 0.5f);
    EXPECT_EQ(meter->PayoutIndex(), 2) << "the place is left as it stood";
    step(90);
    // 2500 has passed the 2000 of place 2 but not the 3000 of place 1, so the prize is 20.
    EXPECT_FLOAT_EQ(meter->TargetAmount(), 20);
    display->OnScoreDisplayChangedImmediate(-40);
    EXPECT_FLOAT_EQ(meter->TargetAmount(), 0) << "a negative score counts as none";

    display->Clear();
    EXPECT_FALSE(display->Owner().ActiveSelf());
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeGolf
