// The controls of a shot: SWING and AIM, the stance slider, the pull pad with its meter and the overpull's glow,
// and the practice swings' panel.

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "games/common/ui/labels.h"
#include "games/golf/ui/bottom_buttons_panel.h"
#include "games/golf/ui/full_screen_fx.h"
#include "games/golf/ui/golf_screens.h"
#include "games/golf/ui/pull_pad.h"
#include "games/golf/ui/screen_parts.h"

namespace Tivra3PrimeGolf {

using tivra::Color;
using tivra::Ui;

void GolfScreens::BuildShotControls(Ui canvas, GWorld& world) {
    this->swingButton =
        ButtonAt(canvas, "SwingSpot", "SWING", true, {0.5f, 0}, {80, 90}, {200, 86}, &this->swingButtonSpot);
    this->aimButton = ButtonAt(canvas, "AimSpot", "AIM", false, {0.5f, 0}, {-150, 90}, {140, 86}, &this->aimButtonSpot);
    // The report of the coming shot, at any time the round waits on the player.
    this->infoButton = ButtonAt(canvas, "InfoSpot", "i", false, {1, 0}, {-44, 60}, {60, 60}, &this->infoButtonSpot);
    // Which of SWING and AIM the shot's state offers.
    this->bottomButtons = tivra::Ref(canvas.Child("BottomButtonsPanel").Object()->AddComponent<BottomButtonsPanel>());

    // The stance: low (a lower flight with less backspin) to the right, high to the left.
    Ui stance = canvas.Child("StanceSpot");
    stance.At({0.5f, 0}, {0, 200}, {380, 64});
    Skinned(stance.Box(Glass(0x24402c, 0x0f2416)), 0x24402c, 0x0f2416, 0x164a55, 0x0a2a33);
    this->stanceSpot = tivra::Ref<tivra::SceneObject>(stance.Object());
    Ui stanceCaption = stance.Child("StanceCaption");
    stanceCaption.At({0, 0.5f}, {12, 0}, {110, 40});
    Tivra3PrimeCommon::TextLabel(stanceCaption, "Label", "STANCE\n<size=70%>high - low", 16, Color::White(),
                                 tivra::TextAlign::Left);
    Ui stanceBar = stance.Child("StanceBar");
    stanceBar.At({1, 0.5f}, {-14, 0}, {240, 36});
    this->stanceSlider = stanceBar.Slider(-1, 1, 0);
    this->stanceSlider->Owner().GetComponent<tivra::RectTransform>()->Stretch();

    // The pull pad: pressed and pulled down, with its meter above it.
    Ui padSpot = canvas.Child("PullPad");
    padSpot.At({0.5f, 0}, {60, 260}, {260, 300});
    Skinned(padSpot.Box(Glass(0x24402c, 0x0f2416)), 0x24402c, 0x0f2416, 0x164a55, 0x0a2a33);
    this->padSpot = tivra::Ref<tivra::SceneObject>(padSpot.Object());
    auto* pad = padSpot.Object()->AddComponent<PullPad>();
    this->pad = tivra::Ref<PullPad>(pad);
    // The red glow of a swing pulled too far, over the course and under the controls, catching no touch.
    FullScreenFX* overpull = FullScreenFX::Build(canvas, world);
    overpull->pad = this->pad;
    overpull->Owner().SetAsFirstSibling();
    if (tivra::SceneObject* aimTouch = canvas.Object()->FindDeep("AimTouch")) {
        aimTouch->SetAsFirstSibling();
    }
    Ui fill = padSpot.Child("PullFill");
    fill.At({0.5f, 1}, {0, -20}, {70, 8});
    fill.Box(tivra::BoxLook{.top = Color::Hex(0xffe066), .bottom = Color::Hex(0xff9f1a), .radius = 10});
    fill.Rect().pivot = {0.5f, 1};
    pad->fill = tivra::Ref<tivra::RectTransform>(&fill.Rect());
    Ui caption = padSpot.Child("PadCaption");
    caption.At({0.5f, 0}, {0, 40}, {240, 64});
    this->padCaption =
        Tivra3PrimeCommon::TextLabel(caption, "Label", "PULL DOWN", 22, Color::White(), tivra::TextAlign::Center);
    Ui meter = padSpot.Child("Meter");
    meter.At({0.5f, 1}, {0, 62}, {250, 96});
    meter.Box(tivra::BoxLook{.top = Color::Hex(0x2b2b2b, 0.85f), .bottom = Color::Hex(0x111111, 0.85f), .radius = 14});
    pad->meter = tivra::Ref<tivra::RectTransform>(&meter.Rect());
    BuildSwingMeterFace(meter, world);
    // The practice swings of a first round: how many are left, and the way past them.
    Ui practice = canvas.Child("PracticePanel");
    practice.At({0.5f, 1}, {0, -220}, {420, 120});
    practice.Box(Glass(0x3a3a7a, 0x23234d));
    this->practicePanel = tivra::Ref<tivra::SceneObject>(practice.Object());
    Ui practiceText = practice.Child("PracticeLine");
    practiceText.At({0.5f, 1}, {0, -10}, {400, 56});
    this->practiceLine =
        Tivra3PrimeCommon::TextLabel(practiceText, "Label", "", 24, Color::White(), tivra::TextAlign::Center);
    this->skipPracticeButton = ButtonAt(practice, "SkipPracticeSpot", "SKIP", false, {0.5f, 0}, {0, 10}, {160, 50});
}

}  // namespace Tivra3PrimeGolf
