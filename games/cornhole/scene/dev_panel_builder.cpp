/*
 * Builds two throw panels into the canvas and hands each to the CornholeUI: a panel of slider rows
 * and switches, and a full-size input layer with a meter of coloured bars. Each builder creates
 * the widgets, stores references to them in its HUD component, and calls Setup or Listen only once
 * those are filled. Slider changes travel through a row's ValueChanged callback, pointer input
 * through a forwarder to the TripleClickInput. Both copy ui.world, so it has to be set beforehand.
 */
#include "games/cornhole/scene/dev_panel_builder.h"

#include <tuple>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "games/common/input/pointer_forwarder.h"
#include "games/common/ui/labels.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/dev_shot_panel.h"
#include "games/cornhole/ui/triple_click_hud.h"

namespace Tivra3PrimeCornhole {

namespace {

using tivra::Ref;
using tivra::Ui;

// Makes one labelled slider from 0 to 1, starting at 0.5; y is measured from the top edge of the
// rows, so lower rows have more negative values.
Ref<DbgShotHUDRow> Row(Ui rows, const char* name, float y) {
    Ui line = rows.Child(name);
    line.At({0.5f, 1}, {0, y}, {440, 40});
    auto text = Tivra3PrimeCommon::TextLabel(line, "Text", name, 16, tivra::Color::White(), tivra::TextAlign::Left,
                                             tivra::FontWeight::Bold);
    text->Owner().GetComponent<tivra::RectTransform>()->Place({0, 0.5f}, {90, 0}, {180, 30});
    Ui spot = line.Child("Slider");
    spot.At({1, 0.5f}, {-120, 0}, {230, 36});
    auto slider = spot.Slider(0, 1, 0.5f);
    slider->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    auto* row = line.Object()->AddComponent<DbgShotHUDRow>();
    row->Text = text;
    row->Slider = slider;
    // ValueChanged is read at each change, not captured now, so it can be assigned after the row
    // is made. The check covers rows that have no callback.
    slider->onValueChanged.Add(row, [row](float v) {
        if (row->ValueChanged) {
            row->ValueChanged(v);
        }
    });
    return Ref(row);
}

}  // namespace

void BuildDevShotPanel(Ui canvas, CornholeUI& ui) {
    Ui host = canvas.Child("DbgShotHUD");
    host.Rect().Stretch();
    auto* hud = host.Object()->AddComponent<DbgShotHUD>();
    hud->world = ui.world;
    Ui panel = host.Child("Panel");
    panel.At({0.5f, 0.5f}, {0, 0}, {480, 560});
    panel.Box({.top = tivra::Color(0, 0, 0, 0.75f), .bottom = tivra::Color(0, 0, 0, 0.75f), .radius = 12});
    hud->panel = Ref(panel.Object());
    Ui top = panel.Child("Switches");
    top.At({0.5f, 1}, {0, -40}, {440, 60});
    hud->Toggle = top.Toggle("Shot", false);
    Ui rows = panel.Child("Rows");
    rows.Rect().Stretch();
    hud->RowsRoot = Ref(rows.Object());
    // Pairs each of the HUD's row fields with its object name, which is also the label shown, so
    // that one loop can create the rows and fill the fields.
    const std::pair<Ref<DbgShotHUDRow>*, const char*> slots[] = {
        {&hud->SideRow, "SideRow"},   {&hud->StanceRow, "StanceRow"},     {&hud->LoftRow, "LoftRow"},
        {&hud->TwistRow, "TwistRow"}, {&hud->PowerRow, "PowerRow"},       {&hud->AimRow, "AimRow"},
        {&hud->SpinRow, "SpinRow"},   {&hud->PowErrorRow, "PowErrorRow"}, {&hud->AimErrorRow, "AimErrorRow"}};
    // Rows are 40 high and 44 apart, which leaves a gap of 4: the first sits at -100, the ninth at
    // -100 - 8 * 44 = -452. A further row would also need room above the flags in the panel's
    // height of 560.
    float y = -100;
    for (const auto& [slot, name] : slots) {
        *slot = Row(rows, name, y);
        y -= 44;
    }
    // The loft and spin rows are the throw's own loft and spin sliders.
    auto* loft = hud->LoftRow->Owner().AddComponent<LoftSlider>();
    // This has to follow the loop, which fills LoftRow. The LoftSlider sits on the row's own
    // object, so the raw pointer in the callback belongs to the same object as the row that calls
    // it.
    loft->world = ui.world;
    loft->Slider = hud->LoftRow->Slider;
    hud->LoftRow->ValueChanged = [loft](float v) { loft->UserChanged(v); };
    auto* spin = hud->SpinRow->Owner().AddComponent<SpinSlider>();
    spin->world = ui.world;
    spin->SliderComp = hud->SpinRow->Slider;
    hud->SpinRow->ValueChanged = [spin](float v) { spin->UserChanged(v); };
    Ui flags = panel.Child("Flags");
    flags.At({0.5f, 0}, {0, 60}, {440, 100});
    hud->ResetShotParamsToggle = flags.Toggle("Reset shot", true);
    hud->BreakOnThrowToggle = flags.Toggle("Break on throw", false);
    hud->BreakOnImpactToggle = flags.Toggle("Break on impact", false);
    // Runs last because the rows, toggles and panel must already be in place.
    hud->Setup();
    ui.devShotPanel = Ref(hud);
}

void BuildTripleClickHUD(Ui canvas, CornholeUI& ui) {
    Ui host = canvas.Child("TripleClickHUD");
    host.Rect().Stretch();
    auto* hud = host.Object()->AddComponent<TripleClickHUD>();
    hud->world = ui.world;
    Ui grabber = host.Child("BigInputGrabber");
    grabber.Rect().Stretch();
    // Alpha 0 keeps the image unseen while it stretches over the whole host.
    grabber.Add<tivra::Image>()->color = tivra::Color(0, 0, 0, 0);
    auto* input = grabber.Object()->AddComponent<TripleClickInput>();
    input->hud = Ref(hud);
    // The forwarder passes pointer input to the TripleClickInput, which holds the HUD; the HUD in
    // turn keeps the same input as its BigInputGrabber.
    grabber.Object()->AddComponent<Tivra3PrimeCommon::PointerForwarder>()->sink =
        Ref<Tivra3PrimeCommon::PointerSink>(input);
    hud->BigInputGrabber = Ref<Tivra3PrimeCommon::PointerSink>(input);
    // The meter at the right edge, its bars across it.
    Ui meter = host.Child("MainBar");
    meter.At({1, 0.5f}, {-40, 0}, {36, 480});
    meter.Box({.top = tivra::Color(0, 0, 0, 0.6f), .bottom = tivra::Color(0, 0, 0, 0.6f), .radius = 8});
    hud->MainBar = Ref(meter.Object()->GetComponent<tivra::RectTransform>());
    // Target and remnant of a pair share one colour, the remnant at half alpha, so they can be
    // told apart on the meter.
    const std::tuple<Ref<tivra::RectTransform>*, const char*, tivra::Color> bars[] = {
        {&hud->PowerTarget, "PowerTarget", tivra::Color::Hex(0x57d16b)},
        {&hud->AimTarget, "AimTarget", tivra::Color::Hex(0x5aa9ff)},
        {&hud->PowerRemnant, "PowerRemnant", tivra::Color::Hex(0x57d16b).WithAlpha(0.5f)},
        {&hud->AimRemnant, "AimRemnant", tivra::Color::Hex(0x5aa9ff).WithAlpha(0.5f)},
        {&hud->Wagger, "Wagger", tivra::Color::White()}};
    for (const auto& [slot, name, colour] : bars) {
        Ui bar = meter.Child(name);
        // Each bar is as wide as the meter and 6 high, and all five start at its top edge; the HUD
        // gets their transforms to place them.
        bar.At({0.5f, 1}, {0, 0}, {36, 6});
        bar.Add<tivra::Image>()->color = colour;
        *slot = Ref(bar.Object()->GetComponent<tivra::RectTransform>());
    }
    hud->Listen();
    // Hidden only after Listen has run, so the HUD is already set up when it is first shown.
    host.Object()->SetActive(false);
    ui.tripleClickHUD = Ref(hud);
}

}  // namespace Tivra3PrimeCornhole
