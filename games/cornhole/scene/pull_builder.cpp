#include "games/cornhole/scene/pull_builder.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"
#include "games/cornhole/rules/tuning_curves.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/pull_widgets.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"

namespace Tivra3PrimeCornhole {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

namespace {

constexpr Color kGold = Color::Hex(0xfff1a6);
constexpr Color kAmber = Color::Hex(0xffc94a);
constexpr Color kInk = Color::Hex(0x2a1a08);

Ref<tivra::RoundedBox> Plate(Ui at, Color top, Color bottom, float radius, float border = 0,
                             Color edge = Color::Clear(), bool shadow = false) {
    auto box = at.Box(
        {.top = top, .bottom = bottom, .radius = radius, .borderWidth = border, .border = edge, .shadow = shadow});
    box->raycastTarget = false;
    return box;
}

Ref<tivra::Label> Readout(Ui parent, const std::string& name, const std::string& text, float size, Color colour,
                          Vec2 anchor, Vec2 offset, Vec2 box) {
    auto label = TextLabel(parent, name, text, size, colour, tivra::TextAlign::Center, tivra::FontWeight::Black,
                           "League Spartan");
    label->raycastTarget = false;
    label->Owner().GetComponent<tivra::RectTransform>()->Place(anchor, offset, box);
    return label;
}

// The pulse the wagger plays: a soft round glow under its widget that swells and brightens as the timing markers
// meet in the gate's middle, and fades back as they part.
void BuildPulse(Ui at, Vec2 size, Color tint, PulseClip& clip) {
    Ui glow = at.Child("Pulse");
    glow.At({0.5f, 0.5f}, {0, 0}, size);
    glow.Object()->SetAsFirstSibling();
    clip.image = Plate(glow, Color::White(), Color::White(), std::min(size.x, size.y) / 2);
    clip.tint = tint;
    clip.scale = Polyline({{0, 0.7f}, {0.38f, 0.85f}, {0.5f, 1.2f}, {0.62f, 0.85f}, {1, 0.7f}});
    clip.alpha = Polyline({{0, 0}, {0.3f, 0.12f}, {0.5f, 0.8f}, {0.7f, 0.12f}, {1, 0}});
    clip.Play(0);
}

template <typename T>
T* Widget(Ui at, CornholeUI& ui) {
    auto* widget = at.Object()->AddComponent<T>();
    widget->world = ui.world;
    return widget;
}

// The gate: two markers that start at its ends and meet in its middle as the timing marker comes to rest, the bar
// that flashes when they do, the two halves of its target and the spin icons at its ends.
PullWidget* BuildGate(Ui gateLine, CornholeUI& ui) {
    Ui root = gateLine.Child("H1Gate");
    root.At({0.5f, 0.5f}, {0, 0}, {320, 44});
    auto* gate = Widget<H1Gate>(root, ui);
    Ui bar = root.Child("Bar");
    bar.At({0.5f, 0.5f}, {0, 0}, {300, 12});
    gate->BarImage = Plate(bar, kGold, kAmber, 6);
    for (int side = 0; side < 2; ++side) {
        Ui half = root.Child(side == 0 ? "Target2L" : "Target2R");
        half.At({0.5f, 0.5f}, {side == 0 ? -9.0f : 9.0f, 0}, {16, 34});
        auto image = Plate(half, Color::Hex(0xfff6dc), Color::Hex(0xf2b530), 5);
        (side == 0 ? gate->Target2LImage : gate->Target2RImage) = image;
    }
    for (int side = 0; side < 2; ++side) {
        Ui wagger = root.Child(side == 0 ? "WaggerL" : "WaggerR");
        wagger.At({side == 0 ? 0.0f : 1.0f, 0.5f}, {0, 0}, {14, 40});
        auto image = Plate(wagger, Color::White(), Color::Hex(0xdfe8ff), 7, 2, Color::Hex(0x22324a), true);
        (side == 0 ? gate->WaggerL : gate->WaggerR) = Ref(wagger.Object()->GetComponent<tivra::RectTransform>());
        (side == 0 ? gate->WaggerLImage : gate->WaggerRImage) = image;
    }
    for (int side = 0; side < 2; ++side) {
        Ui icon = root.Child(side == 0 ? "SpinIconCCW" : "SpinIconCW");
        icon.At({side == 0 ? 0.0f : 1.0f, 0.5f}, {side == 0 ? -26.0f : 26.0f, 0}, {24, 24});
        Plate(icon, Color::Hex(0x9fd8ff), Color::Hex(0x4a8fd8), 7, 2, Color::White());
        Ui notch = icon.Child("Notch");
        notch.At({0.5f, 1}, {0, -3}, {6, 8});
        Plate(notch, Color::White(), Color::White(), 3);
        (side == 0 ? gate->SpinIconCCW : gate->SpinIconCW) = Ref(icon.Object());
    }
    gate->WaggerLColor = Color::White();
    // By the marker's place: the markers brighten and swell as they close in, the bar lights near the middle.
    gate->WaggerToWaggerAlpha = Polyline({{-0.5f, 0.55f}, {-0.1f, 0.9f}, {0, 1}, {0.1f, 0.9f}, {0.5f, 0.55f}});
    gate->WaggerToWaggerScale = Polyline({{-0.5f, 1}, {-0.08f, 1.1f}, {0, 1.3f}, {0.08f, 1.1f}, {0.5f, 1}});
    gate->WaggerToBarAlpha = Polyline({{-0.5f, 0.65f}, {0, 0.9f}, {0.5f, 0.65f}});
    gate->WaggerToBarValue = Polyline({{-0.5f, 0.6f}, {-0.05f, 0.8f}, {0, 1}, {0.05f, 0.8f}, {0.5f, 0.6f}});
    // By frames since the markers last met: a flash that fades over a fifth of a second.
    gate->FrameDeltaToWaggerAlpha = Polyline({{0, 1}, {12, 0}});
    gate->FrameDeltaToWaggerScale = Polyline({{0, 1.6f}, {12, 1}});
    gate->FrameDeltaToBarAlpha = Polyline({{0, 1}, {12, 0}});
    gate->FrameDeltaToBarValue = Polyline({{0, 1}, {12, 0}});
    BuildPulse(root, {120, 64}, kAmber, gate->pulse);
    root.Object()->SetActive(false);
    return gate;
}

// Lines that rise through the gate with the timing marker and cross it as the markers meet.
void BuildGateLines(Ui gateLine, CornholeUI& ui, std::vector<PullWidget*>& widgets) {
    Ui lanes = gateLine.Child("H1GateLines");
    lanes.At({0.5f, 0.5f}, {0, 0}, {280, 150});
    for (int i = 0; i < 2; ++i) {
        Ui line = lanes.Child(i == 0 ? "H1GateLineA" : "H1GateLineB");
        line.Rect().anchorMin = Vec2(0, 0.5f);
        line.Rect().anchorMax = Vec2(1, 0.5f);
        line.Rect().sizeDelta = Vec2(-40, 4);
        auto* widget = Widget<H1GateLine>(line, ui);
        widget->WaveOffset = i;
        widget->WaveStride = 2;
        widget->BarImage = Plate(line, Color::White().WithAlpha(0.9f), kGold.WithAlpha(0.9f), 2);
        widget->AlphaCurve = Polyline({{-0.5f, 0}, {-0.2f, 0.5f}, {0, 0.9f}, {0.5f, 0.35f}, {1, 0}, {3.5f, 0}});
        widgets.push_back(widget);
    }
}

// The bar beside the pull: the power target the aim chose, and the timing marker riding up to its zero line.
PullWidget* BuildPowerBar(Ui area, CornholeUI& ui) {
    Ui track = area.Child("PowerBarTrack");
    track.At({1, 0.5f}, {-40, 20}, {36, 300});
    Plate(track, Color::Hex(0xe84d3d), Color::Hex(0x3dbf7a), 12, 2, Color(1, 1, 1, 0.6f));
    Ui bar = track.Child("H1PowerBar");
    bar.Rect().anchorMin = Vec2(0, 1.0f / 3);
    bar.Rect().anchorMax = Vec2(1, 1);
    bar.Rect().sizeDelta = Vec2(0);
    auto* power = Widget<H1PowerBar>(track, ui);
    power->RT = Ref(bar.Object()->GetComponent<tivra::RectTransform>());
    Ui zero = bar.Child("Zero");
    zero.At({0.5f, 0}, {0, 0}, {52, 6});
    Plate(zero, Color::White(), Color::White(), 3);
    Ui target = bar.Child("PowerTarget");
    target.At({0.5f, 0}, {0, 0}, {44, 10});
    Plate(target, Color::Hex(0x9fd8ff), Color::Hex(0x4a8fd8), 5, 2, Color::White());
    power->TargetRT = Ref(target.Object()->GetComponent<tivra::RectTransform>());
    Ui wagger = bar.Child("Wagger");
    wagger.At({0.5f, 0}, {0, 0}, {58, 16});
    Plate(wagger, kGold, Color::Hex(0xf2b530), 8, 2, Color::Hex(0x5a3b10));
    power->WaggerRT = Ref(wagger.Object()->GetComponent<tivra::RectTransform>());
    track.Object()->SetActive(false);
    return power;
}

// The four ticks that calibrate the pull: its zero at the top of the track, its full at the foot, its twist's ends.
void BuildPullMarkers(Ui track, CornholeUI& ui, std::vector<PullWidget*>& widgets, Ref<tivra::SceneObject>& min,
                      Ref<tivra::SceneObject>& max) {
    struct Tick {
        const char* name;
        Vec2 anchor, size;
    };
    for (const Tick& t : {Tick{"H1PullMin", {0, 1}, {18, 4}}, Tick{"H1PullMax", {0, 0}, {18, 4}},
                          Tick{"H1PullLeft", {0, 0.5f}, {4, 18}}, Tick{"H1PullRight", {1, 0.5f}, {4, 18}}}) {
        Ui tick = track.Child(t.name);
        tick.At(t.anchor, {0, 0}, t.size);
        Plate(tick, kGold, kAmber, 2);
        widgets.push_back(Widget<H1PullMarker>(tick, ui));
        if (std::string(t.name) == "H1PullMin") {
            min = Ref(tick.Object());
        } else if (std::string(t.name) == "H1PullMax") {
            max = Ref(tick.Object());
        }
    }
}

PullWidget* BuildLoftBar(Ui track, Ref<tivra::SceneObject> min, Ref<tivra::SceneObject> max, CornholeUI& ui) {
    Ui marker = track.Child("H1LoftBar");
    marker.At({0, 1}, {0, 0}, {64, 40});
    auto* loft = Widget<H1LoftBar>(marker, ui);
    Ui plate = marker.Child("Plate");
    plate.At({0.5f, 0.5f}, {-34, 0}, {64, 46});
    Plate(plate, Color::Hex(0x2d5a2a), Color::Hex(0x183a1a), 12, 2, kGold, true);
    loft->LoftTxt = Readout(plate, "LoftTxt", "", 20, kGold, {0.5f, 0.5f}, {0, 8}, {60, 24});
    Readout(plate, "Caption", "LOFT", 15, Color::White(), {0.5f, 0}, {0, 3}, {60, 16});
    loft->pullMin = min;
    loft->pullMax = max;
    marker.Object()->SetActive(false);
    return loft;
}

// The bubble over the pull area that says which side of the bag faces up, with the button that turns it over.
PullWidget* BuildPullArea(Ui area, CornholeUI& ui) {
    auto* widget = Widget<H1PullArea>(area, ui);
    Ui bubble = area.Child("Bubble");
    bubble.At({0.5f, 0.5f}, {-185, 84}, {150, 112});
    Plate(bubble, Color::Hex(0x2d5a2a).WithAlpha(0.94f), Color::Hex(0x183a1a).WithAlpha(0.94f), 18, 2, kGold, true);
    Readout(bubble, "Caption", "SIDE UP", 15, Color::White(), {0.5f, 1}, {0, -14}, {140, 18});
    widget->val_FlipSide = Readout(bubble, "val_FlipSide", "STICKY", 22, kGold, {0.5f, 1}, {0, -34}, {140, 26});
    Ui spot = bubble.Child("BubbleSideFlipButton");
    spot.At({0.5f, 0}, {0, 10}, {110, 40});
    auto flip = spot.SecondaryButton("FLIP");
    flip->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    flip->onClick.Add(&ui, [&ui] {
        if (CHWorld* w = ui.world.TryGet(); w && w->gameController) {
            w->gameController->InjectBagFlip();
        }
    });
    widget->BubbleRoot = Ref(bubble.Object());
    bubble.Object()->SetActive(false);
    return widget;
}

// The arc box behind the handle, which leans and opens with the thumb; its label teaches the pull.
PullWidget* BuildPullBox(Ui track, CornholeUI& ui) {
    Ui box = track.Child("H1PullBox");
    box.Rect().Stretch();
    box.Object()->SetAsFirstSibling();
    auto* widget = Widget<H1PullBox>(box, ui);
    Ui arc = box.Child("Arc");
    arc.At({0.5f, 1}, {0, -20}, {200, 120});
    Plate(arc, Color(1, 1, 1, 0.10f), Color(1, 1, 1, 0.02f), 60, 3, kGold.WithAlpha(0.7f));
    widget->arc = Ref(arc.Object());
    Ui label = box.Child("Label");
    label.At({0.5f, 0}, {0, -26}, {300, 30});
    Plate(label, Color::Hex(0x2d5a2a).WithAlpha(0.9f), Color::Hex(0x183a1a).WithAlpha(0.9f), 14);
    Readout(label, "Text", "PULL DOWN, FLICK UP", 16, kGold, {0.5f, 0.5f}, {0, 0}, {290, 24});
    widget->LabelRoot = Ref(label.Object());
    label.Object()->SetActive(false);
    box.Object()->SetActive(false);
    return widget;
}

// The handle's readouts: tilt and loft in degrees on one side, the kind of throw on the other, each swung between
// a loose and a tight place as the thumb twists.
PullWidget* BuildPullHandle(Ui handle, CornholeUI& ui) {
    auto* widget = Widget<H1PullHandle>(handle, ui);
    widget->face = Ref(handle.Object());
    BuildPulse(handle, {150, 150}, kGold, widget->pulse);
    Ui bubbles = handle.Child("BubbleRoot");
    bubbles.Rect().Stretch();
    auto spot = [&](const char* name, Vec2 offset) {
        Ui anchor = bubbles.Child(name);
        anchor.At({0.5f, 0.5f}, offset, {2, 2});
        return Ref(anchor.Object());
    };
    widget->obj_DegreesLoose = spot("obj_DegreesLoose", {-120, 70});
    widget->obj_DegreesTight = spot("obj_DegreesTight", {-92, 104});
    widget->obj_TypeLoose = spot("obj_TypeLoose", {95, 40});
    widget->obj_TypeTight = spot("obj_TypeTight", {80, 75});

    Ui degrees = bubbles.Child("obj_BubbleDegrees");
    degrees.At({0.5f, 0.5f}, {-120, 70}, {2, 2});
    Ui degreesBalloon = degrees.Child("Balloon");
    degreesBalloon.At({0.5f, 0.5f}, {0, 0}, {112, 64});
    Plate(degreesBalloon, Color::Hex(0xfff6dc), Color::Hex(0xf0dca8), 16, 2, kInk, true);
    Readout(degreesBalloon, "TiltCaption", "TILT", 15, kInk, {0.5f, 0.5f}, {-27, 16}, {50, 14});
    Readout(degreesBalloon, "LoftCaption", "LOFT", 15, kInk, {0.5f, 0.5f}, {27, 16}, {50, 14});
    widget->val_Tilt = Readout(degreesBalloon, "val_Tilt", "0", 24, kInk, {0.5f, 0.5f}, {-27, -8}, {50, 28});
    widget->val_Loft = Readout(degreesBalloon, "val_Loft", "0", 24, kInk, {0.5f, 0.5f}, {27, -8}, {50, 28});
    widget->obj_BubbleDegrees = Ref(degrees.Object());
    widget->obj_BubbleDegreesBubble = Ref(degreesBalloon.Object());

    Ui type = bubbles.Child("obj_BubbleThrowType");
    type.At({0.5f, 0.5f}, {95, 40}, {2, 2});
    Ui typeBalloon = type.Child("Balloon");
    typeBalloon.At({0.5f, 0.5f}, {0, 0}, {120, 40});
    Plate(typeBalloon, Color::Hex(0x6d7cff), Color::Hex(0x4a55d8), 16, 2, Color::White(), true);
    widget->val_ThrowTypes =
        Readout(typeBalloon, "val_ThrowTypes", "", 18, Color::White(), {0.5f, 0.5f}, {0, 0}, {114, 26});
    widget->obj_BubbleThrowType = Ref(type.Object());
    widget->obj_BubbleThrowTypeBubble = Ref(typeBalloon.Object());
    // A flat, low arc reads cool; a steep one, or a hard tilt, reads hot.
    widget->clr_LowArc = Color::Hex(0x2a6fb8);
    widget->clr_HighArc = Color::Hex(0xd8402a);
    widget->BubbleRoot = Ref(bubbles.Object());
    bubbles.Object()->SetActive(false);
    return widget;
}

}  // namespace

void BuildPullWidgets(Ui area, Ui track, Ui gateLine, Ui handle, CornholeUI& ui) {
    std::vector<PullWidget*> widgets;
    BuildGateLines(gateLine, ui, widgets);
    auto* gate = static_cast<H1Gate*>(BuildGate(gateLine, ui));
    widgets.push_back(gate);
    // The release ellipse over the pull's track: about its middle, three quarters of the track's width and height
    // out. The marks draw nothing; only where they stand counts.
    struct Mark {
        const char* name;
        Vec2 anchor;
        Ref<tivra::RectTransform>& field;
    };
    for (const Mark& m :
         {Mark{"EllipseCenter", {0.5f, 0.5f}, gate->EllipseCenter}, Mark{"EllipseR1", {1.25f, 0.5f}, gate->EllipseR1},
          Mark{"EllipseR2", {0.5f, 1.25f}, gate->EllipseR2}}) {
        Ui mark = track.Child(m.name);
        mark.At(m.anchor, {0, 0}, {2, 2});
        m.field = Ref(mark.Object()->GetComponent<tivra::RectTransform>());
    }
    widgets.push_back(BuildPowerBar(area, ui));
    Ref<tivra::SceneObject> min, max;
    widgets.push_back(BuildPullBox(track, ui));
    BuildPullMarkers(track, ui, widgets, min, max);
    widgets.push_back(BuildLoftBar(track, min, max, ui));
    widgets.push_back(BuildPullArea(area, ui));
    widgets.push_back(BuildPullHandle(handle, ui));
    for (PullWidget* w : widgets) {
        w->Listen();
    }
}

}  // namespace Tivra3PrimeCornhole
