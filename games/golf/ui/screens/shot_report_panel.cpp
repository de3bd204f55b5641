// The report between shots and holes: its title and line, three facts of the coming shot, the way on, and the
// sheet of the shot just played on its own layer.

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"
#include "games/golf/ui/golf_screens.h"
#include "games/golf/ui/input_forwarder.h"
#include "games/golf/ui/proto_ui_popup.h"
#include "games/golf/ui/screen_parts.h"
#include "games/golf/ui/shot_sheet_panel.h"

namespace Tivra3PrimeGolf {

using tivra::Color;
using tivra::Ui;

void GolfScreens::BuildReport(Ui canvas) {
    // The report between shots and holes: the hole and its counter, three facts of the coming shot, and the way on.
    // Behind the report and its sheet: a press anywhere beside them closes the report.
    Ui backplane = canvas.Child("Backplane");
    backplane.Fill();
    backplane.Box(tivra::BoxLook{.top = Color::Clear(), .bottom = Color::Clear(), .radius = 0});
    this->Backplane = tivra::Ref(backplane.Object()->AddComponent<InputForwarder>());
    backplane.Object()->SetActive(false);
    Ui report = canvas.Child("Report");
    report.At({0.5f, 0.5f}, {0, -40}, {480, kReportHeight});
    Skinned(report.Box(Glass(0x245f33, 0x163d20)), 0x245f33, 0x163d20, 0x17717c, 0x0c4650);
    this->report = tivra::Ref<tivra::SceneObject>(report.Object());
    Ui title = report.Child("CourseName");
    title.At({0.5f, 1}, {0, -44}, {440, 50});
    this->val_CourseName =
        Tivra3PrimeCommon::TextLabel(title, "Label", "", 34, Color::White(), tivra::TextAlign::Center);
    Ui counter = report.Child("MultiHole");
    counter.At({0.5f, 1}, {0, -92}, {440, 40});
    this->go_MultiHole = tivra::Ref(counter.Object());
    this->val_MultiHole =
        Tivra3PrimeCommon::TextLabel(counter, "Label", "", 22, Color::Hex(0xffe98a), tivra::TextAlign::Center);
    // Three boxes side by side in each group; only one group shows.
    auto group = [&](const char* name) {
        Ui g = report.Child(name);
        g.Fill();
        g.Object()->SetActive(false);
        return g;
    };
    auto box = [](Ui parent, const char* name, int column) {
        Ui fact = parent.Child(name);
        fact.At({0.5f, 0.5f}, {float(column - 1) * 148, 10}, {136, 112});
        fact.Box(tivra::BoxLook{.top = Color::Hex(0x0f2a16, 0.7f),
                                .bottom = Color::Hex(0x0a1f10, 0.7f),
                                .radius = 16,
                                .borderWidth = 1.5f,
                                .border = Color::Hex(0xd8f2c8, 0.4f)});
        return fact;
    };
    auto text = [](Ui parent, const char* name, float size) {
        Ui spot = parent.Child(name);
        spot.Rect().Stretch(6, 6, 6, 6);
        tivra::Ref<tivra::Label> label =
            Tivra3PrimeCommon::TextLabel(spot, "Label", "", size, Color::White(), tivra::TextAlign::Center);
        label->style.autoSize = true;
        label->style.minSize = 15;
        return label;
    };
    Ui shot = group("CurrentShot");
    this->go_CurrentShot = tivra::Ref(shot.Object());
    Ui ground = box(shot, "Ground", 0);
    this->val_Ground = text(ground, "Ground", 24);
    // The lie's name stands under its picture, clear of it.
    this->val_Ground->Owner().Parent()->GetComponent<tivra::RectTransform>()->Stretch(6, 2, 6, 50);
    // The lie's picture over its name.
    Ui lie = ground.Child("TerrainType");
    lie.At({0.5f, 1}, {0, -21}, {32, 32});
    this->TerrainTypeImage = lie.Picture(nullptr);
    this->TerrainTypeImage->raycastTarget = false;
    this->TerrainTypeImage->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    this->TerrainTypeImage->Owner().SetActive(false);
    this->val_YardsToPin = text(box(shot, "YardsToPin", 1), "YardsToPin", 24);
    Ui third = box(shot, "ShotInfo", 2);
    Ui begin = third.Child("BeginHole");
    begin.Fill();
    this->beginHoleFacts = tivra::Ref(begin.Object());
    Ui par = begin.Child("Par");
    par.At({0.5f, 1}, {0, -8}, {124, 30});
    this->val_BeginHolePar =
        Tivra3PrimeCommon::TextLabel(par, "Label", "", 22, Color::White(), tivra::TextAlign::Center);
    Ui wind = begin.Child("Wind");
    wind.At({0.5f, 0}, {0, 8}, {124, 62});
    this->val_BeginHoleWind =
        Tivra3PrimeCommon::TextLabel(wind, "Label", "", 20, Color::White(), tivra::TextAlign::Center);
    this->strokeFact = text(third, "Stroke", 24);
    Ui putt = group("CurrentPutt");
    this->go_CurrentPutt = tivra::Ref(putt.Object());
    this->val_PuttDistance = text(box(putt, "PuttDistance", 0), "PuttDistance", 24);
    Ui elevation = box(putt, "PuttElevation", 1);
    this->val_PuttElevation = text(elevation, "PuttElevation", 24);
    // The slope's arrows beside its number: up for a putt uphill, down for one downhill, none on the flat.
    auto arrow = [&](const char* name, const char* glyph, uint32_t color) {
        Ui a = elevation.Child(name);
        a.At({0, 0.5f}, {20, 12}, {26, 30});
        Tivra3PrimeCommon::TextLabel(a, "Label", glyph, 22, Color::Hex(color), tivra::TextAlign::Center);
        a.Object()->SetActive(false);
        return tivra::Ref(a.Object());
    };
    this->elevArrowUp = arrow("ElevArrowUp", "\xe2\x96\xb2", 0x9dff8a);
    this->elevArrowDn = arrow("ElevArrowDn", "\xe2\x96\xbc", 0xffa07a);
    this->val_PuttDifficulty = text(box(putt, "PuttDifficulty", 2), "PuttDifficulty", 24);
    Ui result = group("HoleResult");
    this->holeResult = tivra::Ref(result.Object());
    for (int i = 0; i < 3; ++i) {
        this->holeResultFacts[size_t(i)] = text(box(result, ("Fact" + std::to_string(i)).c_str(), i), "Fact", 24);
    }
    // The divider along the report's top, under the page of the shot just played while it shows.
    Ui divider = report.Child("SheetDiv");
    divider.At({0.5f, 1}, {0, -2}, {400, 3});
    divider.Box(tivra::BoxLook{.top = Color::Hex(0xd8f2c8, 0.5f), .bottom = Color::Hex(0xd8f2c8, 0.5f), .radius = 1});
    this->go_SheetDiv = tivra::Ref(divider.Object());
    divider.Object()->SetActive(false);
    // While no shot has been played, a line at the foot says where they will show.
    Ui empty = report.Child("NoContent");
    empty.At({0.5f, 0}, {0, 3}, {440, 16});
    Tivra3PrimeCommon::TextLabel(empty, "Label", kNoContent, 13, Color::Hex(0xd8f2c8, 0.8f), tivra::TextAlign::Center);
    this->go_NoContent = tivra::Ref(empty.Object());
    empty.Object()->SetActive(false);
    Ui hint = report.Child("HoleHintText");
    hint.At({0.5f, 0}, {0, 119}, {440, 46});
    this->HoleHintTextTxt =
        Tivra3PrimeCommon::TextLabel(hint, "Label", "", 17, Color::Hex(0xd8f2c8), tivra::TextAlign::Center);
    this->HoleHintTextTxt->style.autoSize = true;
    this->HoleHintTextTxt->style.minSize = 12;
    this->reportHintSpot = tivra::Ref<tivra::SceneObject>(hint.Object());
    hint.Object()->SetActive(false);
    this->continueButton = ButtonAt(report, "ContinueSpot", "Continue", true, {0.5f, 0}, {0, 56}, {240, 76});
    this->sheet = tivra::Ref(ShotSheetPanel::Build(canvas));
    auto* popup = report.Object()->AddComponent<GPopup>();
    popup->popupTransform = tivra::Ref(&report.Rect());
    popup->cg = tivra::Ref(report.Object()->AddComponent<tivra::CanvasGroup>());
    popup->canvas = tivra::Ref(report.Object()->AddComponent<tivra::Canvas>());
    this->reportPopup = tivra::Ref(popup);
    BuildReportLayers(report);
}

// The report's layers. Before a hole's first shot a tab over the report names what the mode asks; the lie's
// picture shows with the coming shot's ground, not in the putting modes or at the end; the hole's hint only with
// its layer.
void GolfScreens::BuildReportLayers(Ui report) {
    auto tab = [&](const char* name, const char* caption) {
        Ui spot = report.Child(name);
        spot.At({0.5f, 1}, {0, 20}, {300, 40});
        Skinned(spot.Box(Glass(0xf2c94c, 0xc9971c)), 0xf2c94c, 0xc9971c, 0x5fd3e0, 0x2a9fb0);
        spot.Object()->GetComponent<tivra::RoundedBox>()->raycastTarget = false;
        Ui text = spot.Child("Caption");
        text.Fill();
        Tivra3PrimeCommon::TextLabel(text, "Label", caption, 21, Color::Hex(0x1b2a12), tivra::TextAlign::Center);
        spot.Object()->SetActive(false);
        return tivra::Ref<tivra::SceneObject>(spot.Object());
    };
    const auto standard = tab("BeginStandard", "TEE OFF");
    const auto speed = tab("BeginSpeedGolf", "BEAT THE PAR TIME");
    const auto green = tab("BeginPuttingGreen", "PUTTING GREEN");
    const auto daily = tab("BeginDailyPutt", "DAILY PUTT");
    const auto turbo = tab("BeginTurboDrive", "CLOSEST TO THE CUP");
    const tivra::Ref<tivra::SceneObject> sheetObject(&this->sheet->Owner());
    const tivra::Ref<tivra::SceneObject> lie = this->TerrainTypeImage
                                                   ? tivra::Ref(this->TerrainTypeImage->Owner().Parent())
                                                   : tivra::Ref<tivra::SceneObject>();
    const tivra::Ref<tivra::SceneObject> hint = this->reportHintSpot;
    this->reportLayers.SetRoot(
        ToggleLayer{"TL_Baseline", {sheetObject, hint, standard, speed, green, daily, turbo, lie}, {}});
    this->reportLayerSet = {
        ToggleLayer{"Tl_StandardShot", {}, {lie}},
        ToggleLayer{"TL_PuttingGreenShot", {lie}, {}},
        ToggleLayer{"TL_BeginStandard", {}, {standard, lie}},
        ToggleLayer{"TL_BeginSpeedGolf", {}, {speed, lie}},
        ToggleLayer{"TL_BeginPuttingGreen", {lie}, {green}},
        ToggleLayer{"TL_BeginDailyPutt", {lie}, {daily}},
        ToggleLayer{"TL_BeginTurboDrive", {}, {turbo, lie}},
        ToggleLayer{"TL_BeginHoleHint", {}, {hint}},
        ToggleLayer{"TL_EndScreen", {lie}, {}},
    };
    this->sheetLayer = ToggleLayer{"ShotSheet", {}, {sheetObject}};
}

}  // namespace Tivra3PrimeGolf
