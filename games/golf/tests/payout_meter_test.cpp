// The prize meter's two places: behind the heads-up line in play, and over the screens' scrims once the line is
// gone, keeping its spot on the screen through either move.

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/common/hud/payout_display.h"
#include "games/golf/ui/payout_meter.h"

namespace Tivra3PrimeGolf {
namespace {

// Here the display comes from BuildPayoutDisplay and is moved by MovePayout, which takes the new
// parent with each call, so the display needs no holders set on it beforehand. The test moves it
// behind the line and then over the scrim, comparing its screen position across the first move and
// the holders' sibling order after the second.
TEST(GolfPayoutMeter, TheMeterMovesBehindTheHudAndOverTheScrimsInPlace) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Payout");
    tivra::Ui canvas = tivra::Ui::Screen(scene);
    tivra::Ui behind = canvas.Child("PayoutBehindHud");
    behind.Fill();
    tivra::Ui hud = canvas.Child("Hud");
    hud.At({0.5f, 1}, {0, -78}, {510, 120});
    Tivra3PrimeCommon::PayoutDisplay* display = BuildPayoutDisplay(canvas);
    tivra::Ui above = canvas.Child("PayoutAboveScrim");
    above.Fill();
    // Added last, the scrim starts out drawn over the upper holder.
    tivra::Ui scrim = canvas.Child("Scrim");
    scrim.Fill();
    display->Owner().SetActive(true);
    tivra::Engine::Get().StepFrames(1);
    const tivra::RectF before = display->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();

    MovePayout(*display, behind.Object(), false);
    EXPECT_EQ(display->Owner().Parent(), behind.Object());
    tivra::Engine::Get().StepFrames(1);
    const tivra::RectF underHud = display->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    // Compared exactly, with no tolerance: the new parent fills the canvas, so the move must not
    // shift the display at all.
    EXPECT_EQ(underHud.x, before.x);
    EXPECT_EQ(underHud.y, before.y);

    MovePayout(*display, above.Object(), true);
    EXPECT_EQ(display->Owner().Parent(), above.Object());
    // Passing true must also bring the holder itself to the end of the canvas, past the scrim;
    // changing the display's parent alone would leave it covered.
    EXPECT_EQ(above.Object()->SiblingIndex(), int(canvas.Object()->ChildCount()) - 1) << "over the scrim";
    EXPECT_LT(behind.Object()->SiblingIndex(), hud.Object()->SiblingIndex()) << "drawn before the line";
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeGolf
