
#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "games/common/art/art_library.h"
#include "games/common/input/pointer_forwarder.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/screen_stack.h"
#include "games/cornhole/rules/tuning_curves.h"
#include "games/cornhole/scene/dev_panel_builder.h"
#include "games/cornhole/scene/help_pages.h"
#include "games/cornhole/scene/panel_builder.h"
#include "games/cornhole/scene/pull_builder.h"
#include "games/cornhole/scene/screens/screens.h"
#include "games/cornhole/scene/tutorial_builder.h"
#include "games/cornhole/ui/aim_markers.h"
#include "games/cornhole/ui/combo_scoring_panel.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/hud_widgets.h"
#include "games/cornhole/ui/pull_widgets.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/voice_over_controller.h"

namespace Tivra3PrimeCornhole::Screens {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

namespace {

// The markers of the aim fade out over this long once the bag has come down.
constexpr float kMarkerFadeSeconds = 0.35f;

// Where the thrower stands in the box, along the foot of the screen below the throw controls.
void BuildPositionSlider(Ui canvas, CornholeUI& ui) {
    Ui plate = canvas.Child("PositionSlider");
    plate.At({0.5f, 0}, {0, 8}, {340, 80});
    plate
        .Box({.top = Color::Hex(0x2d5a2a).WithAlpha(0.85f),
              .bottom = Color::Hex(0x183a1a).WithAlpha(0.85f),
              .radius = 22,
              .borderWidth = 2,
              .border = Color(1, 0.9f, 0.6f, 0.45f)})
        ->raycastTarget = false;
    auto caption = TextLabel(plate, "Caption", "STANCE", 15, Color::Hex(0xfff1a6), tivra::TextAlign::Center,
                             tivra::FontWeight::Bold);
    caption->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 1}, {0, -4}, {200, 18});
    Ui spot = plate.Child("Spot");
    spot.At({0.5f, 0}, {0, 4}, {300, 56});
    auto slider = spot.Slider(-1, 1, 0);
    slider->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    auto* widget = plate.Object()->AddComponent<PositionSlider>();
    widget->world = ui.world;
    widget->SliderComp = slider;
    slider->onValueChanged.Add(widget, [widget](float v) { widget->UserChanged(v); });
    widget->Listen();
    plate.Object()->SetActive(false);
    ui.positionSlider = Ref(plate.Object());
}

}  // namespace

void BuildControls(Ui canvas, CornholeUI& ui) {
    // The aim is dragged from around its ring: the plate stands over the aim point (kept on the screen).
    Ui plate = canvas.Child("AimPointPlate");
    plate.At({0.5f, 0.5f}, {0, 40}, {400, 520});
    Catcher(plate, ui, ControlInput::Kind::AimPlate);
    // Just above the throw button at every shape, where the plate's foot would run under it at 3:4.
    ui.aimHint = Display(canvas, "AimHint", "Drag to aim", 22, Color::White());
    ui.aimHint->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 0}, {0, 178}, {400, 36});
    ui.aimHint->raycastTarget = false;
    ui.aimHint->Owner().SetActive(false);
    auto* platePart = plate.Object()->AddComponent<AimPointPlate>();
    platePart->world = ui.world;
    platePart->ui = Ref(&ui);
    platePart->InputForwarder = Ref(plate.Object()->GetComponent<ControlInput>());
    platePart->Listen();
    ui.aimPlate = Ref(plate.Object());
    ui.aimPointPlate = Ref(platePart);

    // The ring's animator stands on a holder over the whole canvas, which stays on while the ring comes and goes.
    Ui holder = canvas.Child("AimPointMarker");
    holder.Rect().Stretch();
    Ui marker = holder.Child("AimPoint");
    marker.At({0, 0}, {0, 0}, {44, 44});
    // Centred on the aim point, over the mark on the board.
    marker.Rect().pivot = {0.5f, 0.5f};
    marker.Box({.top = Color(1, 1, 1, 0.15f),
                .bottom = Color(1, 1, 1, 0.15f),
                .radius = 22,
                .borderWidth = 4,
                .border = Color::Hex(0xfff1a6)});
    // The ring shows where the bag lands; presses on it go through to the plate, which drags it.
    marker.Object()->GetComponent<tivra::RoundedBox>()->raycastTarget = false;
    auto* fade = marker.Object()->AddComponent<Tivra3PrimeCommon::GroupAlpha>();
    fade->group = Ref(marker.Object()->AddComponent<tivra::CanvasGroup>());
    fade->group->blocksRaycasts = false;
    marker.Object()->SetActive(false);
    ui.aimMarker = Ref(marker.Object());
    auto* ring = holder.Object()->AddComponent<AimRing>();
    ring->world = ui.world;
    ring->ui = Ref(&ui);
    ring->ring = Ref(marker.Object()->GetComponent<tivra::RectTransform>());
    auto* ringAnimator = holder.Object()->AddComponent<tivra::Animator>();
    ringAnimator->controller = AimPoint::Clips("AimPoint", kMarkerFadeSeconds, true);
    ring->AnimatorComp = Ref(ringAnimator);
    ring->Listen();
    ui.aimPoint = Ref(ring);

    auto throwButton = Button(canvas, "ThrowButton", "THROW", true, {0.5f, 0}, {0, 90}, {260, 80});
    throwButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    ui.throwButton = Ref(throwButton->Owner().Parent());
    auto* throwPart = ui.throwButton->AddComponent<ThrowButton>();
    throwPart->world = ui.world;
    throwPart->ui = Ref(&ui);
    throwPart->OnValidate();
    throwPart->Listen();
    ui.throwButtonComp = Ref(throwPart);
    auto aimButton = Button(canvas, "AimButton", "AIM", false, {0, 0}, {80, 90}, {120, 64});
    ui.aimButton = Ref(aimButton->Owner().Parent());
    auto* aimPart = ui.aimButton->AddComponent<AimButton>();
    aimPart->world = ui.world;
    aimPart->ui = Ref(&ui);
    aimPart->OnValidate();
    aimPart->Listen();
    ui.aimButtonComp = Ref(aimPart);
    BuildPositionSlider(canvas, ui);
    Ui accel = canvas.Child("AccelButton");
    accel.At({1, 0}, {-80, 90}, {120, 64});
    Catcher(accel, ui, ControlInput::Kind::Accelerate);
    // Its look, which goes while the button can still be held (between the player's throws).
    Ui view = accel.Child("ViewRoot");
    view.Rect().Stretch();
    ui.accelLook = {.top = Color::Hex(0x6d7cff),
                    .bottom = Color::Hex(0x4a55d8),
                    .radius = 20,
                    .borderWidth = 2,
                    .border = Color(1, 1, 1, 0.5f),
                    .shadow = true};
    // Held, it sinks a little and glows: a lighter face, a bright rim and a soft light of its own colour about it.
    ui.accelHeldLook = ui.accelLook;
    ui.accelHeldLook.top = Color::Hex(0x9aa6ff);
    ui.accelHeldLook.bottom = Color::Hex(0x6d7cff);
    ui.accelHeldLook.border = Color(1, 1, 1, 0.95f);
    ui.accelHeldLook.shadowColor = Color::Hex(0x8f9bff, 0.7f);
    ui.accelHeldLook.shadowOffset = {0, 0};
    ui.accelHeldLook.shadowBlur = 14;
    ui.accelHeldScale = 0.94f;
    view.Box(ui.accelLook)->raycastTarget = false;
    auto fast = Display(view, "Label", "FAST >>", 22, Color::White());
    fast->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    fast->raycastTarget = false;
    accel.Object()->SetActive(false);
    ui.accelView = Ref(view.Object());
    ui.accelButton = Ref(accel.Object());

    // The pull: the handle rests at the top of its track; pull it down for loft, aside for twist, and flick it up
    // through the gate as the marker on the bar comes to its line.
    Ui area = canvas.Child("H1PullArea");
    area.At({0.5f, 0}, {0, 215}, {540, 420});
    Ui track = area.Child("H1PullTrack");
    track.At({0.5f, 0.5f}, {0, -40}, {230, 230});
    track.Box({.top = Color(0, 0, 0, 0.18f),
               .bottom = Color(0, 0, 0, 0.32f),
               .radius = 30,
               .borderWidth = 2,
               .border = Color(1, 1, 1, 0.35f)});
    // The release line: the gate stands on it while a pull can throw.
    Ui gate = area.Child("H1GateLine");
    gate.At({0.5f, 0.5f}, {0, 150}, {300, 10});
    gate.Box({.top = Color(1, 1, 1, 0.22f), .bottom = Color(1, 1, 1, 0.12f), .radius = 5});
    auto gateLabel = Display(area, "GateLabel", "FLICK UP", 20, Color::Hex(0xfff1a6));
    gateLabel->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 0.5f}, {0, 186}, {240, 30});
    Ui handle = track.Child("H1PullHandle");
    handle.At({0.5f, 0.5f}, {0, 115}, {96, 96});
    handle.Box({.top = Color::Hex(0xf26d4f),
                .bottom = Color::Hex(0xc43b28),
                .radius = 48,
                .borderWidth = 4,
                .border = Color::White(),
                .shadow = true});
    Catcher(handle, ui, ControlInput::Kind::PullHandle);
    area.Object()->SetActive(false);
    ui.pullArea = Ref(area.Object());
    ui.pullTrack = Ref(track.Object());
    ui.gate = Ref(gate.Object());
    ui.pullHandle = Ref(handle.Object());
    BuildPullWidgets(area, track, gate, handle, ui);
}

}  // namespace Tivra3PrimeCornhole::Screens
