/*
 * Puts a hold button on the canvas and turns presses on it into an on/off signal. Build makes the
 * object and leaves it inactive. Pressing and releasing both go through Set, which records the
 * state, raises accelButtonActive on the controller's delegates and shrinks the button while it is
 * held. OnDisable sends the release that a button hidden in mid-press would otherwise not deliver.
 */
#include "games/golf/ui/accel_button.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeGolf {

using tivra::Color;

AccelButton* AccelButton::Build(tivra::Ui canvas, GWorld& world) {
    tivra::Ui spot = canvas.Child("AccelButton");
    spot.At({1, 0}, {-90, 110}, {128, 96});
    spot.Box(tivra::BoxLook{.top = Color::Hex(0xffd34d),
                            .bottom = Color::Hex(0xff9f1a),
                            .radius = 24,
                            .borderWidth = 2,
                            .border = Color::Hex(0xfff1a6),
                            .shadow = true,
                            .lip = 6,
                            .lipColor = Color::Hex(0xb8650a)});
    tivra::Ui text = spot.Child("Caption");
    text.Rect().Stretch(6, 6, 6, 6);
    Tivra3PrimeCommon::TextLabel(text, "Label", "\xe2\x96\xb6\xe2\x96\xb6\n<size=60%>HOLD", 30, Color::Hex(0x3a2300),
                                 tivra::TextAlign::Center);
    auto* button = spot.Object()->AddComponent<AccelButton>();
    button->world = tivra::Ref<GWorld>(&world);
    spot.Object()->SetActive(false);
    return button;
}

bool AccelButton::ShownIn(EState state) {
    return state == EState::LiveShot || state == EState::ShotOutro || state == EState::ShotDrop;
}

void AccelButton::Set(bool active) {
    held = active;
    // With the world or its controller gone, the flag and the scale still change and only the
    // signal is dropped.
    if (GWorld* w = world.TryGet(); w && w->controller) {
        w->controller->Delegates().accelButtonActive.Raise(active);
    }
    Owner().SetLocalScale(active ? tivra::Vec3(0.92f, 0.92f, 1) : tivra::Vec3(1));
}

void AccelButton::OnPointerDown(tivra::PointerEvent&) {
    Set(true);
}

void AccelButton::OnPointerUp(tivra::PointerEvent&) {
    Set(false);
}

void AccelButton::OnDisable() {
    // Hiding a button that is not held raises nothing.
    if (held) {
        Set(false);
    }
}

}  // namespace Tivra3PrimeGolf
